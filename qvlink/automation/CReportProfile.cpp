/*
 * Presents one report definition to automation callers as properties, as lists of index
 * definitions and report identifiers, and as search criteria kept in text form. Bind hands over
 * the session and the definition; edits change that local definition and are stored only when Add
 * or Update sends a copy of it through Save. The form overlay needs the most care: its field holds
 * either the server's overlay name or a local path, and OverlayPath, overlayChosen_ and
 * storedOverlay_ together decide what is fetched and what is sent. The First and Next members walk
 * each list with a cursor that First must start.
 */
#include "qvlink/automation/CReportProfile.h"

#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CReportId.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CriteriaConversion.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Bstr.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/transport/LocalFile.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace qvlink {

namespace {

constexpr ObjectIdentity kProfile{CLSID_ReportProfile, IID_IReportProfile};
// Raised by the text properties; ProfileMember and get_FormOverlay raise kNotInitializedWrapper
// for the same state.
constexpr MemberError kDefinitionNotInitialized{"Report definition object not initialized", 0,
                                                false, ErrorCode::Checked};

// A value read back from the criteria text keeps at most this many characters.
constexpr std::size_t kCriteriaValueWidth = 260;

// Save statuses of the client library and what Add and Update make of them.
constexpr std::uint16_t kStatusExists = 45;
constexpr std::uint16_t kStatusNotFound = 46;

// Turns the library's save status into the istat value the caller sees. Statuses 45 and 46 depend
// on the kind of save: an insert that meets 45 and an update that meets 46 both give -2, while 45
// on an update falls through to kIstatFailed. The two local file statuses mean the same for both
// kinds.
std::int32_t saveStatus(std::uint16_t status, std::int32_t insert)
{
    if (status == 0) return kIstatOk;
    if (status == kLocalFileUnreadable) return -3;
    if (status == kLocalFileChanged) return kProfilePictureChanged;
    if (status == kStatusExists && insert == 1) return -2;
    if (status == kStatusNotFound && insert == 0) return -2;
    return kIstatFailed;
}

// Gives a null BSTR for empty text and still returns S_OK. The pointer is written without a check,
// so it must be valid by the time this is called.
HRESULT nullableString(BSTR* result, std::string_view text)
{
    *result = nullptr;
    if (text.empty()) return win::S_OK;
    return newString(result, text);
}

std::int32_t numberAt(std::string_view text)
{
    // The start value is the answer for text without a number, because from_chars leaves it alone
    // on failure. So "12x" gives 12, while "x", an empty word and a number too large for 32 bits
    // all give 0.
    std::int32_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

} // namespace

bool CReportProfile::Bind(SessionRef session, std::unique_ptr<CReportDefinition> definition)
{
    // Checked before anything changes, so a refused Bind keeps the earlier definition, cursors and
    // overlay state.
    if (!session || !definition) return false;
    session_ = std::move(session);
    definition_ = std::move(definition);
    // The value -1 marks a walk that has not started, which the GetNext members refuse.
    indexCursor_ = -1;
    identifierCursor_ = -1;
    overlayChosen_ = false;
    // Taken now because get_FormOverlay and put_FormOverlay may later replace the field with a
    // local path. Save sends this name back when no picture was chosen.
    storedOverlay_ = definition_->FormOverlay();
    return true;
}

// Common body of the plain text getters. The accessors of CReportDefinition are overloaded for
// reading and writing, and the parameter type here picks the reading one from a bare member name;
// the other Get and the two Put overloads work the same way.
HRESULT CReportProfile::Get(BSTR* value, GetText get)
{
    return getterMember(CLSID_ReportProfile, value, [&] {
        if (!definition_) return raise(kProfile, kDefinitionNotInitialized);
        // A unique_ptr has no ->* operator, so the raw pointer is taken first.
        return newString(value, (definition_.get()->*get)());
    });
}

HRESULT CReportProfile::Put(BSTR value, PutText put)
{
    return com::guardedMember(CLSID_ReportProfile, [&] {
        if (!definition_) return raise(kProfile, kDefinitionNotInitialized);
        (definition_.get()->*put)(ansiOf(value));
        return win::S_OK;
    });
}

HRESULT CReportProfile::Get(std::int32_t* value, GetNumber get)
{
    // Without a definition a number reads as 0 and no error is raised, unlike the text properties.
    return giveNumber(value, definition_ ? (definition_.get()->*get)() : 0);
}

HRESULT CReportProfile::Put(std::int32_t value, PutNumber put)
{
    // A write without a definition is dropped and still answers S_OK.
    if (definition_) (definition_.get()->*put)(value);
    return win::S_OK;
}

// Shared frame of most members that report through istat. The bodies set istat only on success; a
// plain S_OK return without it leaves the caller with the kIstatFailed given here.
template <class F> HRESULT CReportProfile::ProfileMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ReportProfile, istat, kIstatFailed, [&]() -> HRESULT {
        if (!definition_) return raise(kProfile, kNotInitializedWrapper);
        return body();
    });
}

// clang-format off
HRESULT CReportProfile::get_PcRptName(BSTR* v) { return Get(v, &CReportDefinition::PcRptName); }
// The forwarders below check no ranges and touch no other state. The setter of PcRptName and both
// overlay members stand apart further down, because they also keep flags in step.
HRESULT CReportProfile::get_Description(BSTR* v) { return Get(v, &CReportDefinition::Description); }
HRESULT CReportProfile::put_Description(BSTR v) { return Put(v, &CReportDefinition::Description); }
HRESULT CReportProfile::get_ArchGroup(BSTR* v) { return Get(v, &CReportDefinition::ArchGroup); }
HRESULT CReportProfile::put_ArchGroup(BSTR v) { return Put(v, &CReportDefinition::ArchGroup); }
// This is the raw criteria text, the same field that SetReportIDCriteria writes and
// GetReportIDCriteria parses, so a put here replaces the criteria too.
HRESULT CReportProfile::get_DataValue(BSTR* v) { return Get(v, &CReportDefinition::DataValue); }
HRESULT CReportProfile::put_DataValue(BSTR v) { return Put(v, &CReportDefinition::DataValue); }
HRESULT CReportProfile::get_RepSepOnly(BSTR* v) { return Get(v, &CReportDefinition::RepSepOnly); }
HRESULT CReportProfile::put_RepSepOnly(BSTR v) { return Put(v, &CReportDefinition::RepSepOnly); }
HRESULT CReportProfile::get_CurrentExt(BSTR* v) { return Get(v, &CReportDefinition::CurrentExt); }
HRESULT CReportProfile::put_CurrentExt(BSTR v) { return Put(v, &CReportDefinition::CurrentExt); }
HRESULT CReportProfile::get_AutoPurgeOption(BSTR* v) { return Get(v, &CReportDefinition::AutoPurgeOption); }
HRESULT CReportProfile::put_AutoPurgeOption(BSTR v) { return Put(v, &CReportDefinition::AutoPurgeOption); }
HRESULT CReportProfile::get_AutoPurge(BSTR* v) { return Get(v, &CReportDefinition::AutoPurge); }
HRESULT CReportProfile::put_AutoPurge(BSTR v) { return Put(v, &CReportDefinition::AutoPurge); }
HRESULT CReportProfile::get_ResourceID(BSTR* v) { return Get(v, &CReportDefinition::ResourceID); }
HRESULT CReportProfile::put_ResourceID(BSTR v) { return Put(v, &CReportDefinition::ResourceID); }
HRESULT CReportProfile::get_ReportType(BSTR* v) { return Get(v, &CReportDefinition::ReportType); }
HRESULT CReportProfile::put_ReportType(BSTR v) { return Put(v, &CReportDefinition::ReportType); }
HRESULT CReportProfile::get_FontName(BSTR* v) { return Get(v, &CReportDefinition::FontName); }
HRESULT CReportProfile::put_FontName(BSTR v) { return Put(v, &CReportDefinition::FontName); }
HRESULT CReportProfile::get_DateRow(std::int32_t* v) { return Get(v, &CReportDefinition::DateRow); }
HRESULT CReportProfile::put_DateRow(std::int32_t v) { return Put(v, &CReportDefinition::DateRow); }
HRESULT CReportProfile::get_DateColumn(std::int32_t* v) { return Get(v, &CReportDefinition::DateColumn); }
HRESULT CReportProfile::put_DateColumn(std::int32_t v) { return Put(v, &CReportDefinition::DateColumn); }
HRESULT CReportProfile::get_DateLength(std::int32_t* v) { return Get(v, &CReportDefinition::DateLength); }
HRESULT CReportProfile::put_DateLength(std::int32_t v) { return Put(v, &CReportDefinition::DateLength); }
HRESULT CReportProfile::get_TimeRow(std::int32_t* v) { return Get(v, &CReportDefinition::TimeRow); }
HRESULT CReportProfile::put_TimeRow(std::int32_t v) { return Put(v, &CReportDefinition::TimeRow); }
HRESULT CReportProfile::get_TimeColumn(std::int32_t* v) { return Get(v, &CReportDefinition::TimeColumn); }
HRESULT CReportProfile::put_TimeColumn(std::int32_t v) { return Put(v, &CReportDefinition::TimeColumn); }
HRESULT CReportProfile::get_TimeLength(std::int32_t* v) { return Get(v, &CReportDefinition::TimeLength); }
HRESULT CReportProfile::put_TimeLength(std::int32_t v) { return Put(v, &CReportDefinition::TimeLength); }
HRESULT CReportProfile::get_MaxVerToKeep(std::int32_t* v) { return Get(v, &CReportDefinition::MaxVerToKeep); }
HRESULT CReportProfile::put_MaxVerToKeep(std::int32_t v) { return Put(v, &CReportDefinition::MaxVerToKeep); }
HRESULT CReportProfile::get_HeaderRows(std::int32_t* v) { return Get(v, &CReportDefinition::HeaderRows); }
HRESULT CReportProfile::put_HeaderRows(std::int32_t v) { return Put(v, &CReportDefinition::HeaderRows); }
HRESULT CReportProfile::get_FooterRows(std::int32_t* v) { return Get(v, &CReportDefinition::FooterRows); }
HRESULT CReportProfile::put_FooterRows(std::int32_t v) { return Put(v, &CReportDefinition::FooterRows); }
HRESULT CReportProfile::get_MinVers(std::int32_t* v) { return Get(v, &CReportDefinition::MinVers); }
HRESULT CReportProfile::put_MinVers(std::int32_t v) { return Put(v, &CReportDefinition::MinVers); }
HRESULT CReportProfile::get_MaxVers(std::int32_t* v) { return Get(v, &CReportDefinition::MaxVers); }
HRESULT CReportProfile::put_MaxVers(std::int32_t v) { return Put(v, &CReportDefinition::MaxVers); }
HRESULT CReportProfile::get_CacheCount(std::int32_t* v) { return Get(v, &CReportDefinition::CacheCount); }
HRESULT CReportProfile::put_CacheCount(std::int32_t v) { return Put(v, &CReportDefinition::CacheCount); }
HRESULT CReportProfile::get_MaxRptToKeep(std::int32_t* v) { return Get(v, &CReportDefinition::MaxRptToKeep); }
HRESULT CReportProfile::put_MaxRptToKeep(std::int32_t v) { return Put(v, &CReportDefinition::MaxRptToKeep); }
HRESULT CReportProfile::get_AutoPurgeValue(std::int32_t* v) { return Get(v, &CReportDefinition::AutoPurgeValue); }
HRESULT CReportProfile::put_AutoPurgeValue(std::int32_t v) { return Put(v, &CReportDefinition::AutoPurgeValue); }
HRESULT CReportProfile::get_MaxToKeep(std::int32_t* v) { return Get(v, &CReportDefinition::MaxToKeep); }
HRESULT CReportProfile::put_MaxToKeep(std::int32_t v) { return Put(v, &CReportDefinition::MaxToKeep); }
HRESULT CReportProfile::get_CacheType(std::int32_t* v) { return Get(v, &CReportDefinition::CacheType); }
HRESULT CReportProfile::put_CacheType(std::int32_t v) { return Put(v, &CReportDefinition::CacheType); }
HRESULT CReportProfile::get_FontSize(std::int32_t* v) { return Get(v, &CReportDefinition::FontSize); }
HRESULT CReportProfile::put_FontSize(std::int32_t v) { return Put(v, &CReportDefinition::FontSize); }
HRESULT CReportProfile::get_FontBold(std::int32_t* v) { return Get(v, &CReportDefinition::FontBold); }
HRESULT CReportProfile::put_FontBold(std::int32_t v) { return Put(v, &CReportDefinition::FontBold); }
HRESULT CReportProfile::get_OverlayX(std::int32_t* v) { return Get(v, &CReportDefinition::OverlayX); }
HRESULT CReportProfile::put_OverlayX(std::int32_t v) { return Put(v, &CReportDefinition::OverlayX); }
HRESULT CReportProfile::get_OverlayY(std::int32_t* v) { return Get(v, &CReportDefinition::OverlayY); }
HRESULT CReportProfile::put_OverlayY(std::int32_t v) { return Put(v, &CReportDefinition::OverlayY); }
HRESULT CReportProfile::get_OverlayWidth(std::int32_t* v) { return Get(v, &CReportDefinition::OverlayWidth); }
HRESULT CReportProfile::put_OverlayWidth(std::int32_t v) { return Put(v, &CReportDefinition::OverlayWidth); }
HRESULT CReportProfile::get_OverlayHeight(std::int32_t* v) { return Get(v, &CReportDefinition::OverlayHeight); }
HRESULT CReportProfile::put_OverlayHeight(std::int32_t v) { return Put(v, &CReportDefinition::OverlayHeight); }
// clang-format on

HRESULT CReportProfile::put_PcRptName(BSTR value)
{
    return com::guardedMember(CLSID_ReportProfile, [&] {
        if (!definition_) return raise(kProfile, kDefinitionNotInitialized);
        const std::string name = ansiOf(value);
        // The old name has to be read before the new one is stored, as the flag compares the two.
        // A first name given to an unnamed definition is no rename: going from empty to "A" leaves
        // the flag at 0, going from "A" to "B" sets it to 1.
        const std::string current = definition_->PcRptName();
        definition_->NameChanged(!current.empty() && current != name ? 1 : 0);
        definition_->PcRptName(name);
        return win::S_OK;
    });
}

HRESULT CReportProfile::get_FormOverlay(BSTR* value)
{
    return getterMember(CLSID_ReportProfile, value, [&] {
        if (!definition_) return raise(kProfile, kNotInitializedWrapper);
        // The field already holds a path, either chosen by the caller or fetched earlier, so the
        // server is not asked again.
        if (definition_->OverlayPath() != 0) {
            const std::string text = definition_->FormOverlay();
            *value = nullptr;
            // A path of nothing but trailing blanks counts as no overlay and gives a null BSTR;
            // any other path is returned untrimmed.
            if (trimRight(text).empty()) return win::S_OK;
            return newString(value, text);
        }
        std::string path;
        // No path (no cache directory, no name, none on the server): the overlay name stays
        // to be sent. A fetch that failed is no "no overlay", and a connection lost under
        // it, or the server's refusal, is no fault of the cache directory.
        const CallRequests<CQuivClient> call(*session_);
        if (!session_->GetFormOverlay(definition_->FormOverlay(), path)) {
            // The causes are tested from the particular to the general: no answer, a lost
            // connection, a refusal by the server, and only then the plain failure to fetch.
            if (call.Unanswered()) return raise(kProfile, cutWhere(kNotAnswered, call.Cut()));
            if (call.Tried() && !session_->Connected())
                return raise(kProfile, cutWhere(kNotAnswered, true));
            // Without a request of its own, the last status would belong to some earlier call, so
            // Tried is asked first.
            if (call.Tried() && session_->LastStatus() != 0) return raise(kProfile, kFileRefused);
            return raise(kProfile, kFileNotFetched);
        }
        // The definition stays as it was with OverlayPath at 0, so the next read tries the fetch
        // again.
        if (path.empty()) return nullableString(value, path);
        // From here on the field holds a local path, and OverlayPath marks it as one.
        // overlayChosen_ is left alone on purpose: a picture fetched only for viewing must not be
        // sent as a new one, and Save then uses storedOverlay_ in place of this path.
        definition_->FormOverlay(path);
        definition_->OverlayPath(1);
        return nullableString(value, path);
    });
}

HRESULT CReportProfile::put_FormOverlay(BSTR value)
{
    return com::guardedMember(CLSID_ReportProfile, [&] {
        if (!definition_) return raise(kProfile, kDefinitionNotInitialized);
        definition_->FormOverlay(ansiOf(value));
        definition_->OverlayPath(1);
        // Separates a picture picked by the caller from one that was merely fetched, since both
        // set OverlayPath. An empty value counts as a choice too, so Save sends it and not the
        // stored name.
        overlayChosen_ = true;
        return win::S_OK;
    });
}

HRESULT CReportProfile::get_IndexDefCnt(std::int32_t* value)
{
    return giveNumber(value, definition_ ? definition_->IndexDefinitionCount() : 0);
}

// The count follows the index definitions held; a put changes nothing, so that no entry
// of the list is ever left without a definition.
HRESULT CReportProfile::put_IndexDefCnt(std::int32_t)
{
    return win::S_OK;
}

HRESULT CReportProfile::get_RptIDCnt(std::int32_t* value)
{
    return giveNumber(value, definition_ ? definition_->ReportIdentifierCount() : 0);
}

// ---- index definitions and report identification fields ----

HRESULT CReportProfile::HandOutIndexDef(CIndexDefinition* entry, VARIANT* out, std::int32_t* istat)
{
    // Wraps the definition's own entry, not a copy, so edits through the new object belong to this
    // profile. A null entry makes the binder answer false, which lets callers pass a lookup result
    // on without checking it.
    return handOut<CIndexDef>(
        out, istat,
        [&](CIndexDef& object) {
            return entry && object.BindElement(definition_->SharedIndexDefinition(entry));
        },
        StoreRule::Clear);
}

HRESULT CReportProfile::HandOutReportId(CQuivReportIdentifier* entry, VARIANT* out,
                                        std::int32_t* istat)
{
    return handOut<CReportId>(
        out, istat,
        [&](CReportId& object) {
            // The list lookup gives a raw pointer; the new object needs the counted one, as it may
            // outlive the entry's place in the list.
            return entry && object.Bind(definition_->SharedReportIdentifier(entry));
        },
        StoreRule::Clear);
}

HRESULT CReportProfile::GetIndexDefinition(std::int32_t iIndexNum, VARIANT* ppvarInxDef,
                                           std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarInxDef) return win::E_POINTER;
        // Searches by the number stored in each definition, not by position. When nothing matches,
        // the call returns S_OK but istat does not report success.
        for (int i = 0; i < definition_->IndexDefinitionCount(); ++i) {
            CIndexDefinition* d = definition_->GetIndexDefinition(i);
            if (d->GetIndexNumber() == iIndexNum) return HandOutIndexDef(d, ppvarInxDef, istat);
        }
        return win::S_OK;
    });
}

HRESULT CReportProfile::CreateIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarInxDef) return win::E_POINTER;
        // The new definition gets the lowest free number from 1 up: with 1, 2 and 4 in use it
        // becomes 3, and in an empty list it becomes 1.
        std::set<int> used;
        for (int i = 0; i < definition_->IndexDefinitionCount(); ++i)
            used.insert(definition_->GetIndexDefinition(i)->GetIndexNumber());
        int number = 1;
        while (used.count(number) != 0)
            ++number;
        CIndexDefinition fresh;
        fresh.IndexNumber(number);
        // The object handed out must refer to the entry inside the list, so the returned pointer
        // is used; fresh has been moved from.
        CIndexDefinition* added = definition_->AddIndexDefinition(std::move(fresh));
        if (!added) return win::S_OK;
        return HandOutIndexDef(added, ppvarInxDef, istat);
    });
}

HRESULT CReportProfile::GetReportIdentifier(std::int32_t SeqNum, VARIANT* ppvarRptIdent,
                                            std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarRptIdent) return win::E_POINTER;
        // A caller can change a sequence number through the object handed out, so two entries may
        // share one; the first in list order is then returned.
        for (int i = 0; i < definition_->ReportIdentifierCount(); ++i) {
            CQuivReportIdentifier* id = definition_->GetReportIdentifier(i);
            if (id->SequenceNum() == SeqNum) return HandOutReportId(id, ppvarRptIdent, istat);
        }
        return win::S_OK;
    });
}

HRESULT CReportProfile::CreateReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarRptIdent) return win::E_POINTER;
        // Gaps are not filled here, unlike with index numbers: with 1, 2 and 4 in use the next is
        // 5. Starting from 0 makes the first identifier 1.
        int highest = 0;
        for (int i = 0; i < definition_->ReportIdentifierCount(); ++i)
            highest = std::max(highest, definition_->GetReportIdentifier(i)->SequenceNum());
        CQuivReportIdentifier fresh;
        fresh.SequenceNum(highest + 1);
        CQuivReportIdentifier* added = definition_->AddReportIdentifier(std::move(fresh));
        if (!added) return win::S_OK;
        return HandOutReportId(added, ppvarRptIdent, istat);
    });
}

HRESULT CReportProfile::DeleteIndex(BSTR IndexName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        // Only a result of exactly 1 counts as deleted; anything else returns S_OK without
        // kIstatOk.
        if (definition_->DeleteIndexDefinition(ansiOf(IndexName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfile::DeleteReportIdentifier(BSTR RptIDName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (definition_->DeleteReportIdentifier(ansiOf(RptIDName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfile::GetFirstIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarInxDef) return win::E_POINTER;
        // The cursor is set even when the list is empty, so a GetNext that follows is no sequence
        // error. It is a position in the list as it stands at each call.
        indexCursor_ = 0;
        return HandOutIndexDef(definition_->GetIndexDefinition(indexCursor_), ppvarInxDef, istat);
    });
}

HRESULT CReportProfile::GetNextIndexDefinition(VARIANT* ppvarInxDef, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        // Tested before the cursor moves, so a call without an out pointer does not skip an entry.
        if (!ppvarInxDef) return win::E_POINTER;
        if (indexCursor_ < 0) return raise(kProfile, kInvalidSequence);
        // Moved before the lookup, so the cursor names the entry last asked for: 0 after GetFirst,
        // 1 after one GetNext.
        ++indexCursor_;
        return HandOutIndexDef(definition_->GetIndexDefinition(indexCursor_), ppvarInxDef, istat);
    });
}

HRESULT CReportProfile::GetFirstReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarRptIdent) return win::E_POINTER;
        // Identifiers have a cursor of their own, so this walk does not disturb one over the index
        // definitions.
        identifierCursor_ = 0;
        return HandOutReportId(definition_->GetReportIdentifier(identifierCursor_), ppvarRptIdent,
                               istat);
    });
}

HRESULT CReportProfile::GetNextReportIdentifier(VARIANT* ppvarRptIdent, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!ppvarRptIdent) return win::E_POINTER;
        if (identifierCursor_ < 0) return raise(kProfile, kInvalidSequence);
        ++identifierCursor_;
        return HandOutReportId(definition_->GetReportIdentifier(identifierCursor_), ppvarRptIdent,
                               istat);
    });
}

// ---- profile information and criteria ----

HRESULT CReportProfile::GetReportProfileInfo(VARIANT* pvarReportProfileInfo, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!pvarReportProfileInfo) return win::E_POINTER;
        return handOut<CReportProfileInfo>(
            pvarReportProfileInfo, istat, [&](CReportProfileInfo& info) {
                // The info object gets a new profile record made from the current name and
                // description, so later changes to this definition do not show in it. The name
                // loses its padding on the right; the description is passed as it is.
                info.Bind(session_,
                          std::make_unique<CQuivProfile>(trimRight(definition_->PcRptName()),
                                                         definition_->Description()));
                return true;
            });
    });
}

HRESULT CReportProfile::CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* pstat)
{
    // Goes to istatMember directly and not through ProfileMember, because an empty collection
    // needs no definition; the call works before Bind.
    return istatMember(CLSID_ReportProfile, pstat, kIstatFailed, [&]() -> HRESULT {
        if (!pvarSearchCriteria) return win::E_POINTER;
        return handOut<CSearchCriteriaCollection>(pvarSearchCriteria, pstat,
                                                  [](CSearchCriteriaCollection&) { return true; });
    });
}

// Writes each criterion as field number, compare operator and value, and joins two with a caret
// and the logical operator of the earlier one. Field 1, compare 2, value "AB", operator 1,
// followed by field 3, compare 1, value "X", gives "1 2 AB ^1 3 1 X". The operator of the final
// criterion is not written, and no criteria give empty text. ParseCriteriaText depends on this
// exact spacing.
std::string CReportProfile::CriteriaText(const std::vector<CSearchFieldCriteria>& criteria)
{
    std::string text;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        if (i > 0) {
            // Only the join before the final criterion has its 0 replaced: three criteria with
            // operator 0 are joined by ^0 and then ^1.
            int connector = static_cast<int>(criteria[i - 1].LogicalOperator());
            // The last criterion is always joined by something.
            if (connector == 0 && i + 1 == criteria.size()) connector = 1;
            text += " ^" + std::to_string(connector) + " ";
        }
        text += std::to_string(criteria[i].FieldNumber()) + " " +
                std::to_string(static_cast<int>(criteria[i].CompareOperator())) + " " +
                criteria[i].IndexValue();
    }
    return text;
}

// Reads back what CriteriaText writes. From "1 2 AB ^1 3 1 X" it makes field 1, compare 2, value
// "AB", logical 1, and then field 3, compare 1, value "X". The number after a caret thus belongs
// to the criterion before it, and a value ends at the first caret. Text too short for a criterion
// gives an empty result.
std::vector<CReportProfile::ParsedCriterion>
CReportProfile::ParseCriteriaText(std::string_view text)
{
    std::vector<ParsedCriterion> parsed;
    std::size_t at = 0;
    // Returns the text up to the next space and moves the position just past it, or to the end
    // when there is none. It takes one space only, so two in a row give an empty word, which
    // numberAt reads as 0.
    auto word = [&](std::size_t& from) {
        const std::size_t space = text.find(' ', from);
        const std::string_view w = text.substr(
            from, space == std::string_view::npos ? std::string_view::npos : space - from);
        from = space == std::string_view::npos ? text.size() : space + 1;
        return w;
    };
    // Fewer than five characters hold no criterion, but for the field number and operator
    // of one whose value is empty ("1 1 "), as the criteria text is written for such a value:
    // read as nothing, a stored criterion would be lost.
    const auto emptyValueLast = [&] {
        const std::string_view rest = text.substr(at);
        const std::size_t space = rest.find(' ');
        // Accepts a number, a space, an operator and one closing space. For "1 1 " the first space
        // is at 1 and the size is 4; the next space is at 3, and 3 + 1 equals the size. The size
        // test turns away "1  ", which has no operator between its spaces.
        return !rest.empty() && rest.back() == ' ' && space != std::string_view::npos &&
               space > 0 && space + 2 < rest.size() && rest.find(' ', space + 1) + 1 == rest.size();
    };
    // The position never passes the end of the text, so the unsigned subtraction cannot wrap. Each
    // round either moves beyond a caret or leaves the loop.
    while (text.size() - at >= 5 || (at < text.size() && emptyValueLast())) {
        ParsedCriterion c;
        c.field = numberAt(word(at));
        c.compare = numberAt(word(at));
        // Searched from the start of the value, after both numbers have been consumed.
        const std::size_t caret = text.find('^', at);
        const bool last = caret == std::string_view::npos;
        // An empty value in the middle leaves two spaces before the caret. In "1 1  ^1 2 1 X" the
        // value starts at 4 and the caret is at 5, so dropping one space puts end at 4 and the
        // value is empty.
        std::size_t end = last ? text.size() : caret;
        // The space before the "^" separates; a "^" right at the value's start drops
        // nothing of what came before.
        if (!last && end > at && text[end - 1] == ' ') --end;
        // The length is computed so that it cannot fall below zero and wrap. A longer value is cut
        // at 260 characters, and since reading resumes at the caret, the cut part is not mistaken
        // for the next criterion.
        c.value =
            std::string(text.substr(at, std::min(end - std::min(end, at), kCriteriaValueWidth)));
        // No connector follows the last criterion, so its logical operator keeps the default of
        // ParsedCriterion.
        if (last) {
            parsed.push_back(std::move(c));
            break;
        }
        at = caret + 1;
        // Has to be read before the push below moves the criterion away; it also brings the
        // position to the next field number.
        c.logical = numberAt(word(at));
        parsed.push_back(std::move(c));
    }
    return parsed;
}

HRESULT CReportProfile::SetReportIDCriteria(const VARIANT& pvarCriteriaCollection,
                                            std::int32_t* pstat)
{
    return ProfileMember(pstat, [&]() -> HRESULT {
        const auto criteria = criteriaFromVariant(pvarCriteriaCollection);
        // An argument that yields no criteria list leaves the stored text alone and does not set
        // kIstatOk. An empty list is different: it writes empty text and so clears the criteria.
        if (!criteria) return win::S_OK;
        definition_->DataValue(CriteriaText(*criteria));
        *pstat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfile::GetReportIDCriteria(VARIANT* pvarCriteriaCollection, std::int32_t* pstat)
{
    return ProfileMember(pstat, [&]() -> HRESULT {
        if (!pvarCriteriaCollection) return win::E_POINTER;
        const auto parsed = ParseCriteriaText(definition_->DataValue());
        return handOut<CSearchCriteriaCollection>(
            pvarCriteriaCollection, pstat, [&](CSearchCriteriaCollection& collection) {
                // One refused criterion makes the binder answer false, so that a partly filled
                // collection is not taken for the whole set.
                for (const ParsedCriterion& c : parsed)
                    if (win::FAILED(collection.AddCriteria(c.field, c.compare, c.logical,
                                                           com::Bstr::fromAnsi(c.value).get())))
                        return false;
                return true;
            });
    });
}

// ---- saving ----

HRESULT CReportProfile::Save(std::int32_t insert, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        // The overlay substitutions below are meant for the server only, so they are made on a
        // copy and the caller's view of the definition stays as it is.
        CReportDefinition sent(*definition_);
        // Set explicitly, so that the flag sent does not depend on the copy constructor carrying
        // it over.
        sent.NameChanged(definition_->NameChanged());
        if (!overlayChosen_) {
            // Nothing chosen here: the server's own overlay name goes back, and no picture
            // is uploaded (the name-changed flag is what tells the library to skip it).
            sent.FormOverlay(storedOverlay_);
            sent.NameChanged(1);
        }
        // Kept outside the lambda because the overlay handling below needs the raw status, while
        // storeAnswer returns only an HRESULT.
        std::uint16_t status = 0;
        const auto store = [&] {
            status = session_->InsertReportDefinition(sent, insert);
            return saveStatus(status, insert);
        };
        // An error leaves here before any overlay state changes, so the caller can repeat the save
        // with the same picture.
        if (const HRESULT hr = storeAnswer(kProfile, *session_, store, istat); win::FAILED(hr))
            return hr;
        // Only a stored definition whose picture went with it makes the chosen picture the
        // server's. After a failure, or a save under a new name (which uploads nothing), the
        // overlay text still names the caller's file, for the view and for the next save.
        if (status == 0) {
            // The chosen text becomes the one that later saves send when nothing new has been
            // chosen.
            if (overlayChosen_) storedOverlay_ = definition_->FormOverlay();
            // With a chosen picture and NameChanged at 1 this block is skipped: overlayChosen_
            // stays set, and the next save sends the chosen path again. With NameChanged at 0 the
            // picture has gone along, so the choice is used up.
            if (definition_->NameChanged() == 0 || !overlayChosen_) {
                overlayChosen_ = false;
                definition_->OverlayPath(0);
            }
        }
        return win::S_OK;
    });
}

HRESULT CReportProfile::Add(std::int32_t* istat)
{
    // The argument reaches both the server request and saveStatus, which reads statuses 45 and 46
    // differently for an insert and an update.
    return Save(1, istat);
}

HRESULT CReportProfile::Update(std::int32_t* istat)
{
    return Save(0, istat);
}

} // namespace qvlink
