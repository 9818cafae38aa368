/*
 * Works on one CQuivMasterIndex for COM callers: its fields and assigned profile indexes are
 * looked up, made and removed in memory, and InsertDB passes the whole of it to the session.
 * Members with a status go through DefMember or FieldMember, which check the binding, and elements
 * leave through HandOutField or HandOutAssigned, which wrap them in COM objects. The field walk
 * keeps a position in the live list, while the assignment walk runs over its own list and fetches
 * further pieces from the server when it reaches the end. Each walk needs its first call before a
 * next call.
 */
#include "qvlink/automation/CMasterIndexDef.h"

#include "qvlink/automation/CMasterIndexAssignedProfIndex.h"
#include "qvlink/automation/CMasterIndexFld.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kMasterIndex{CLSID_MasterIndexDef, IID_IMasterIndexDef};
constexpr MemberError kCannotBindField{"Unable to intialize master index field interface", 0, false,
                                       ErrorCode::Checked};
// The server sends the assigned profile indexes of a definition nine at a time.
constexpr std::size_t kAssignedPiece = 9;

} // namespace

bool CMasterIndexDef::Bind(SessionRef session, std::unique_ptr<CQuivMasterIndex> index)
{
    // Both arguments are checked before anything changes, so a refused call leaves an earlier
    // binding as it was.
    if (!session || !index) return false;
    // A definition made here comes with no assignments; one the server sent with a full piece
    // of them may have more.
    const bool full = index->GetAssignedProfIndexCount() >= kAssignedPiece;
    // The count above has to be read before this move empties index, and morePieces_ has to be set
    // afterwards because Attach resets it to false. A definition with 9 assignments ends up with
    // true, one with 8 with false.
    Attach(std::move(session), std::move(index));
    morePieces_ = full;
    return true;
}

bool CMasterIndexDef::BindElement(std::shared_ptr<CQuivMasterIndex> index)
{
    if (!index) return false;
    // The null session makes InsertDB raise kNotInitialized, while members that need only the
    // index go on working.
    Attach(nullptr, std::move(index));
    return true;
}

// Both walks belong to the index held before, so they are reset with it: after a new binding a
// next call raises kInvalidSequence until its first call is made again. walkCursor_ may keep its
// old value, since GetFirstAssignedProfileIndex sets it before walkStarted_ lets it be read.
void CMasterIndexDef::Attach(SessionRef session, std::shared_ptr<CQuivMasterIndex> index)
{
    session_ = std::move(session);
    index_ = std::move(index);
    fieldCursor_ = -1;
    walk_.reset();
    walkStarted_ = false;
    morePieces_ = false;
}

// Members that need the master index (and InsertDB the session too): without it they
// raise before the status is touched.
template <class F> HRESULT CMasterIndexDef::DefMember(std::int32_t* istat, F&& body, Needs needs)
{
    return com::guardedMember(CLSID_MasterIndexDef, [&]() -> HRESULT {
        if (!index_ || (needs == Needs::Session && !session_))
            return raise(kMasterIndex, kNotInitialized);
        // kIstatFailed is the status for a body that does not succeed, so a body sets kIstatOk
        // itself or leaves that to the hand-out, and may return S_OK with the status alone to say
        // that nothing was found.
        return istatMember(CLSID_MasterIndexDef, istat, kIstatFailed, body);
    });
}

// The field members set the status first.
template <class F> HRESULT CMasterIndexDef::FieldMember(VARIANT* out, std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_MasterIndexDef, istat, kIstatFailed, [&]() -> HRESULT {
        // The binding is tested before out, so an unbound object raises kNotInitialized even when
        // out is null as well.
        if (!index_) return raise(kMasterIndex, kNotInitialized);
        if (!out) return win::E_POINTER;
        return body();
    });
}

// The lookups give raw pointers, and shared() fetches the counted one from the definition's own
// list, so the object handed out can outlive this one. A null field makes the binder return false
// before the list is asked, which covers a walk step that finds no field.
HRESULT CMasterIndexDef::HandOutField(CMasterIndexField* field, VARIANT* out, std::int32_t* istat)
{
    return handOut<CMasterIndexFld>(
        out, istat,
        [&](CMasterIndexFld& object) {
            return field && object.Bind(index_->IndexFields().shared(field));
        },
        StoreRule::Clear);
}

HRESULT CMasterIndexDef::HandOutAssigned(std::shared_ptr<CMasterIndexAssignedProfileIndex> entry,
                                         VARIANT* out, std::int32_t* istat)
{
    return handOut<CMasterIndexAssignedProfIndex>(
        out, istat,
        [&](CMasterIndexAssignedProfIndex& object) { return object.Bind(std::move(entry)); },
        StoreRule::Clear);
}

HRESULT CMasterIndexDef::get_FieldCount(std::int32_t* value)
{
    return giveNumber(value, index_ ? static_cast<std::int32_t>(index_->GetFieldCount()) : 0);
}

HRESULT CMasterIndexDef::get_Name(BSTR* value)
{
    return getterMember(CLSID_MasterIndexDef, value,
                        [&] { return newString(value, index_ ? index_->Name() : " "); });
}

HRESULT CMasterIndexDef::put_Name(BSTR value)
{
    if (index_) index_->Name(ansiOf(value));
    return win::S_OK;
}

HRESULT CMasterIndexDef::GetIndexField(std::int32_t FieldNumber, VARIANT* pMasterIndexField,
                                       std::int32_t* istat)
{
    return FieldMember(pMasterIndexField, istat, [&]() -> HRESULT {
        // This looks up by field number, whereas the walk goes by position. A number without a
        // field raises here and does not reach HandOutField as null.
        CMasterIndexField* field = index_->GetIndexFieldForFieldNum(FieldNumber);
        if (!field) return raise(kMasterIndex, kCannotBindField);
        return HandOutField(field, pMasterIndexField, istat);
    });
}

HRESULT CMasterIndexDef::CreateIndexField(VARIANT* pvarInxField, std::int32_t* istat)
{
    return FieldMember(pvarInxField, istat, [&]() -> HRESULT {
        // The new field must already be in the definition's list, because HandOutField takes its
        // counted pointer from there.
        CMasterIndexField* field = index_->NewIndexField();
        if (!field) return raise(kMasterIndex, kCannotBindField);
        return HandOutField(field, pvarInxField, istat);
    });
}

HRESULT CMasterIndexDef::GetFirstIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat)
{
    return FieldMember(pvarMasterIndexField, istat, [&]() -> HRESULT {
        fieldCursor_ = 0;
        return HandOutField(index_->GetIndexField(fieldCursor_), pvarMasterIndexField, istat);
    });
}

HRESULT CMasterIndexDef::GetNextIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat)
{
    return FieldMember(pvarMasterIndexField, istat, [&]() -> HRESULT {
        // The cursor is -1 until GetFirstIndexField sets it to 0, so a walk that was not begun is
        // refused.
        if (fieldCursor_ < 0) return raise(kMasterIndex, kInvalidSequence);
        // The cursor is not put back when no field is found, so further calls go on looking past
        // the end and do not repeat the last field.
        ++fieldCursor_;
        return HandOutField(index_->GetIndexField(fieldCursor_), pvarMasterIndexField, istat);
    });
}

HRESULT CMasterIndexDef::DeleteIndexField(BSTR FieldName, std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        // Only an answer of 1 counts as deleted. Any other answer still returns S_OK, and the
        // status alone shows it.
        if (index_->DeleteIndexField(ansiOf(FieldName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CMasterIndexDef::InsertDB(std::int32_t* istat)
{
    return DefMember(
        istat,
        [&]() -> HRESULT {
            // DefMember has already checked the session for Needs::Session, so it is dereferenced
            // without another test.
            return storeAnswer(
                kMasterIndex, *session_,
                [&] { return acceptedStatus(session_->InsertMasterIndexDef(*index_)); }, istat);
        },
        Needs::Session);
}

HRESULT CMasterIndexDef::GetAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                                 VARIANT* pvarAssignedProfInx, std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        if (!pvarAssignedProfInx) return win::E_POINTER;
        CMasterIndexAssignedProfileIndex* entry =
            index_->GetAssignedProfIndex(ansiOf(ProfileName), IndexNbr);
        // An unknown pair of profile name and index number is no error: the caller learns of it
        // from the status, not from the HRESULT.
        if (!entry) return win::S_OK;
        return HandOutAssigned(index_->AssignedProfileIndexes().shared(entry), pvarAssignedProfInx,
                               istat);
    });
}

HRESULT CMasterIndexDef::NewAssignedProfileIndex(VARIANT* pvarAssignedProfInx, std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        if (!pvarAssignedProfInx) return win::E_POINTER;
        CMasterIndexAssignedProfileIndex* entry = index_->NewProfIndex();
        if (!entry) return win::S_OK;
        return HandOutAssigned(index_->AssignedProfileIndexes().shared(entry), pvarAssignedProfInx,
                               istat);
    });
}

HRESULT CMasterIndexDef::RemoveAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                                    std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        // A walk under way has a list of its own, so a removal here does not shift walkCursor_.
        if (index_->RemoveAssignedProfIndex(ansiOf(ProfileName), IndexNbr) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CMasterIndexDef::GetFirstAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                      std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        if (!pvarAssignedProfInx) return win::E_POINTER;
        // Cleared first and set again only once there is an element, so after an empty list a next
        // call raises kInvalidSequence.
        walkStarted_ = false;
        walk_ = std::make_shared<ElementList<CMasterIndexAssignedProfileIndex>>(
            index_->GetAssignedProfileIndexes());
        walkCursor_ = 0;
        if (walk_->size() == 0) return win::S_OK;
        walkStarted_ = true;
        return HandOutAssigned(walk_->shared(walk_->at(0)), pvarAssignedProfInx, istat);
    });
}

HRESULT CMasterIndexDef::GetNextAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                                     std::int32_t* istat)
{
    return DefMember(istat, [&]() -> HRESULT {
        if (!pvarAssignedProfInx) return win::E_POINTER;
        if (!walkStarted_) return raise(kMasterIndex, kInvalidSequence);
        ++walkCursor_;
        if (walkCursor_ < walk_->size())
            return HandOutAssigned(walk_->shared(walk_->at(static_cast<long long>(walkCursor_))),
                                   pvarAssignedProfInx, istat);
        // A definition comes with its first nine assignments; a full piece may have more.
        // A collection's definition has no session to ask: its walk ends with its list.
        if (!morePieces_ || walk_->size() < kAssignedPiece || !session_) return win::S_OK;
        // This points into walk_, so it must not be used once walk_ is replaced below.
        const CMasterIndexAssignedProfileIndex* last =
            walk_->at(static_cast<long long>(walk_->size()) - 1);
        const auto more = session_->RetrieveMasterIndexDef(index_->Name(), last->ProfileName(),
                                                           last->IndexNumber());
        // The server answers the last piece with the assignment asked from alone: a piece
        // refused or unanswered is no end of the assignments.
        if (!more) return raise(kMasterIndex, kListNotReceived);
        // The piece begins with the assignment it was asked from, unless another client
        // removed that one meanwhile: only that assignment is left out, never the one
        // after it.
        const auto& piece = more->AssignedProfileIndexes();
        const std::size_t count = more->GetAssignedProfIndexCount();
        // With nine held and a piece of nine that begins with the ninth, from is 1 and eight are
        // appended. If the ninth was removed on the server, from stays 0 and all nine are.
        std::size_t from = 0;
        if (count > 0) {
            const CMasterIndexAssignedProfileIndex* first = piece.at(0);
            if (first->ProfileName() == last->ProfileName() &&
                first->IndexNumber() == last->IndexNumber())
                from = 1;
        }
        // Nothing new came, as with a piece holding just the assignment asked from. Clearing the
        // flag keeps later calls from asking the server again.
        if (from >= count) {
            morePieces_ = false;
            return win::S_OK;
        }
        // Read before the loop adds to the list: it is the position of the first new assignment.
        // With nine held it is 9, and the walk goes on there.
        const std::size_t firstAppended = index_->GetAssignedProfIndexCount();
        for (std::size_t i = from; i < count; ++i)
            index_->AddAssignedProfileIndexes(*piece.at(static_cast<long long>(i)));
        // The old walk list does not hold the appended assignments, so a new one is taken. A full
        // list keeps morePieces_ set, and the next end of the list asks again.
        walk_ = std::make_shared<ElementList<CMasterIndexAssignedProfileIndex>>(
            index_->GetAssignedProfileIndexes());
        walkCursor_ = firstAppended;
        return HandOutAssigned(walk_->shared(walk_->at(static_cast<long long>(walkCursor_))),
                               pvarAssignedProfInx, istat);
    });
}

} // namespace qvlink
