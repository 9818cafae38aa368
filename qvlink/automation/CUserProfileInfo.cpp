/*
 * Answers the IUserProfileInfo members from one CQuivUserProfileInfo, which does the reading,
 * changing and sending of the group list. Bind must come first, and GetFirstGroupName before
 * GetNextGroupName. Failures travel two ways: a missing object, a wrong call order or a list that
 * did not arrive raises error information, while the end of the list or a declined change returns
 * S_OK without setting istat to kIstatOk.
 */
#include "qvlink/automation/CUserProfileInfo.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kUserProfileInfo{CLSID_UserProfileInfo, IID_IUserProfileInfo};
constexpr MemberError kUserIdNotInitialized{"User Profile information not initialized.", 0, false,
                                            ErrorCode::Checked};
constexpr MemberError kNoSession{"User Profile Information object not initialized.", 0, false,
                                 ErrorCode::Checked};

} // namespace

void CUserProfileInfo::Bind(SessionRef session, std::unique_ptr<CQuivUserProfileInfo> info)
{
    session_ = std::move(session);
    info_ = std::move(info);
    // info_ is given a plain pointer, so session_ has to stay held as long as info_ uses it. A
    // null info is accepted here and makes the members raise instead.
    if (info_) info_->Initialize(session_.get());
}

template <class F> HRESULT CUserProfileInfo::InfoMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_UserProfileInfo, istat, kIstatFailed, [&]() -> HRESULT {
        // Tested before body runs, so a body may use info_ without checking it again.
        if (!info_) return raise(kUserProfileInfo, kNotInitialized);
        return body();
    });
}

HRESULT CUserProfileInfo::get_UserID(BSTR* value)
{
    return getterMember(CLSID_UserProfileInfo, value, [&] {
        if (!info_) return raise(kUserProfileInfo, kUserIdNotInitialized);
        return newString(value, info_->UserID());
    });
}

HRESULT CUserProfileInfo::GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat)
{
    return istatMember(CLSID_UserProfileInfo, istat, kIstatFailed, [&]() -> HRESULT {
        // Unlike InfoMember, this raises the unbound error with HRESULT -1003 instead of -1002,
        // though the text is the same.
        if (!info_) return raise(kUserProfileInfo, kNotInitializedWrapper);
        if (!info_->Initialized()) return raise(kUserProfileInfo, kNoSession);
        if (!pvarGroupName) return win::E_POINTER;
        const char* name = info_->GetFirstGroupName();
        // A read that failed leaves the list unread: no user without groups.
        switch (fetchedEntry(name,
                             info_->GroupListState() != CQuivUserProfileInfo::ListState::Unread)) {
        case Fetched::NotReceived: return raise(kUserProfileInfo, kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        putByEntryType(pvarGroupName, name);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserProfileInfo::GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat)
{
    return InfoMember(istat, [&]() -> HRESULT {
        // The order check comes before the pointer check, so a call out of turn raises even when
        // pvarGroupName is null.
        if (!info_->GetFirstCalled()) return raise(kUserProfileInfo, kInvalidSequenceInMemberLists);
        if (!pvarGroupName) return win::E_POINTER;
        const char* name = info_->GetNextGroupName();
        // Only a complete list ends: a next page that failed leaves it partial.
        switch (fetchedEntry(name, info_->GroupListState() ==
                                       CQuivUserProfileInfo::ListState::Complete)) {
        case Fetched::NotReceived: return raise(kUserProfileInfo, kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        putByEntryType(pvarGroupName, name);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserProfileInfo::AssignReportGroup(BSTR GroupName, std::int32_t* istat)
{
    // A list that cannot be read is not taken for an empty one: Update would then replace
    // the user's groups with the few just assigned. The assignment fails instead.
    return InfoMember(istat, [&]() -> HRESULT {
        // Any answer but 1 leaves istat without kIstatOk and still returns S_OK, so a caller must
        // look at istat.
        if (info_->AssignReportGroup(ansiOf(GroupName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserProfileInfo::UnassignReportGroup(BSTR GroupName, std::int32_t* istat)
{
    return InfoMember(istat, [&]() -> HRESULT {
        if (info_->UnassignReportGroup(ansiOf(GroupName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CUserProfileInfo::Update(std::int32_t* istat)
{
    return InfoMember(istat, [&]() -> HRESULT {
        // Never read and still unreadable: nothing was changed here, so nothing was sent and
        // nothing is lost.
        const auto status = [&] {
            // Update runs first, so the list state tested is the one it leaves behind. When it
            // does not return 1, an initialized object with an Unread list still gives kIstatOk,
            // and any other list state gives kIstatFailed.
            return info_->Update() == 1 ||
                           (info_->Initialized() &&
                            info_->GroupListState() == CQuivUserProfileInfo::ListState::Unread)
                       ? kIstatOk
                       : kIstatFailed;
        };
        // storeAnswer receives the lambda uncalled, so the send happens inside it; without a
        // session the status is taken directly.
        if (session_) return storeAnswer(kUserProfileInfo, *session_, status, istat);
        *istat = status();
        return win::S_OK;
    });
}

} // namespace qvlink
