/*
 * Lets an automation caller list the report groups of one profile, change that list and store it.
 * The group names are fetched on demand into one local list, which the walk and the changes share.
 * GetFirstGroupName must succeed before GetNextGroupName, which fetches a further page when its
 * cursor reaches the end of the list. Assigning and unassigning first complete the list and then
 * change only the local copy; Update sends that copy to the server. Members that take istat report
 * "nothing there" or "not done" as S_OK without kIstatOk.
 */
#include "qvlink/automation/CReportProfileInfo.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {

constexpr ObjectIdentity kProfileInfo{CLSID_ReportProfileInfo, IID_IReportProfileInfo};
// Raised by the two property getters; the members that take istat raise kNotInitializedWrapper
// through ProfileMember instead.
constexpr MemberError kProfileInfoNotInitialized{
    "Report Profile Information object not initialized", 0, false, ErrorCode::Checked};

constexpr std::int32_t kForward = 1;
// Asking inclusively is why a following page normally starts with a name already held, which
// LoadNextPage skips.
constexpr std::int32_t kInclusive = 1;

} // namespace

void CReportProfileInfo::Bind(SessionRef session, std::unique_ptr<CQuivProfile> profile)
{
    session_ = std::move(session);
    profile_.bindOwned(std::move(profile));
}

void CReportProfileInfo::BindElement(SessionRef session, std::shared_ptr<CQuivProfile> element)
{
    session_ = std::move(session);
    profile_.bindElement(std::move(element));
}

HRESULT CReportProfileInfo::get_Name(BSTR* name)
{
    return getterMember(CLSID_ReportProfileInfo, name, [&] {
        if (!profile_.bound()) return raise(kProfileInfo, kProfileInfoNotInitialized);
        return newString(name, profile_->Name());
    });
}

HRESULT CReportProfileInfo::get_Description(BSTR* description)
{
    return getterMember(CLSID_ReportProfileInfo, description, [&] {
        if (!profile_.bound()) return raise(kProfileInfo, kProfileInfoNotInitialized);
        return newString(description, profile_->Description());
    });
}

// Keeps two results apart: nullopt means the request failed, an empty vector means there is
// nothing to list. Callers rely on this, since an empty page ends the list while a failure must
// not.
std::optional<std::vector<std::string>> CReportProfileInfo::FetchPage(const std::string& start)
{
    const std::string profile = profile_->Name();
    // A profile without a name or a session has nothing on the server to list.
    if (profile.empty() || !session_) return std::vector<std::string>{};
    auto page = session_->RetrieveReportGroupsAssignedToProfile(start, profile, kForward,
                                                                kInclusive, kGroupPage);
    if (!page) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(page->size());
    for (const auto& group : *page)
        names.push_back(group.Name());
    return names;
}

bool CReportProfileInfo::LoadFirstPage()
{
    std::optional<std::vector<std::string>> page = FetchPage("");
    if (!page) return false;
    // A page may hold fewer names than asked for while more follow, so only a page that
    // brings no new name ends the list.
    complete_ = page->empty();
    // Moved only after complete_ was taken from the page, because a moved-from vector no longer
    // tells whether the page was empty.
    groups_ = std::move(*page);
    return true;
}

// Needs groups_ to be set, which both callers ensure. With A, B, C held, the request starts at C;
// an answer of C, D, E appends D and E, and an answer of C alone sets complete_.
Fetched CReportProfileInfo::LoadNextPage()
{
    if (groups_->empty()) {
        if (!LoadFirstPage()) return Fetched::NotReceived;
        return groups_->empty() ? Fetched::None : Fetched::Entries;
    }
    std::optional<std::vector<std::string>> page = FetchPage(groups_->back());
    if (!page) return Fetched::NotReceived;
    // The page begins with the name it was asked from, unless the server no longer has it.
    auto from = page->begin();
    if (from != page->end() && *from == groups_->back()) ++from;
    if (from == page->end()) {
        complete_ = true;
        return Fetched::None;
    }
    // Appending may reallocate the list, which does no harm to a walk because cursor_ is an index
    // and not an iterator.
    groups_->insert(groups_->end(), from, page->end());
    return Fetched::Entries;
}

// Pages read before a failure stay in the list, so a later call resumes from the last name held.
bool CReportProfileInfo::LoadWholeList()
{
    if (!groups_ && !LoadFirstPage()) return false;
    while (!complete_) {
        switch (LoadNextPage()) {
        case Fetched::NotReceived: return false;
        case Fetched::None: return true;
        case Fetched::Entries: break;
        }
    }
    return true;
}

// The bodies write istat only on success; any other return leaves the kIstatFailed handed over
// here.
template <class F> HRESULT CReportProfileInfo::ProfileMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ReportProfileInfo, istat, kIstatFailed, [&]() -> HRESULT {
        if (!profile_.bound()) return raise(kProfileInfo, kNotInitializedWrapper);
        return body();
    });
}

HRESULT CReportProfileInfo::GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!pvarGroupName) return win::E_POINTER;
        // A list already held is not fetched again, so restarting the walk shows local changes
        // too.
        if (!groups_ && !LoadFirstPage()) return raise(kProfileInfo, kListNotReceived);
        if (groups_->empty()) return win::S_OK;
        cursor_ = 0;
        started_ = true;
        putByEntryType(pvarGroupName, (*groups_)[cursor_]);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfileInfo::GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!pvarGroupName) return win::E_POINTER;
        if (!started_ || !groups_) return raise(kProfileInfo, kInvalidSequenceInMemberLists);
        // Adding to the cursor avoids size() - 1, which would wrap around for an empty list.
        if (cursor_ + 1 >= groups_->size()) {
            if (complete_) return win::S_OK;
            switch (LoadNextPage()) {
            case Fetched::NotReceived: return raise(kProfileInfo, kListNotReceived);
            case Fetched::None: return win::S_OK;
            case Fetched::Entries: break;
            }
        }
        // Advanced only once a next name is known to exist, so after a failed fetch the same step
        // can be repeated. With 1000 names held and the cursor at 999, a new page makes 1000 the
        // first new name.
        ++cursor_;
        putByEntryType(pvarGroupName, (*groups_)[cursor_]);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfileInfo::AssignReportGroup(BSTR GroupName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        // Starting from an empty list after a failed read would have Update remove every
        // assignment the profile has; a failed read is the member's failure instead.
        if (!LoadWholeList()) return win::S_OK;
        const std::string name = ansiOf(GroupName);
        if (std::find(groups_->begin(), groups_->end(), name) != groups_->end()) return win::S_OK;
        groups_->push_back(trimRight(name));
        // Reordering is possible only because the whole list is loaded: LoadNextPage continues
        // from the last name, which could now be the one just added.
        std::sort(groups_->begin(), groups_->end());
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfileInfo::UnassignReportGroup(BSTR GroupName, std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        if (!LoadWholeList()) return win::S_OK;
        const auto found = std::find(groups_->begin(), groups_->end(), ansiOf(GroupName));
        // A name that is not in the list leaves it unchanged and is not reported as success.
        if (found == groups_->end()) return win::S_OK;
        groups_->erase(found);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportProfileInfo::Update(std::int32_t* istat)
{
    return ProfileMember(istat, [&]() -> HRESULT {
        // Nothing read or changed yet: nothing to send.
        if (!groups_) return win::S_OK;
        // Only a walk can leave the list partly read at this point, as both changing members
        // complete it first.
        if (!LoadWholeList() || !session_) return win::S_OK;
        return storeAnswer(
            kProfileInfo, *session_,
            [&] {
                // The list is passed without being moved from, so it remains for another Update
                // whatever the server answers.
                return acceptedStatus(
                    session_->UpdateReportProfileGroupsInfo(profile_->Name(), *groups_));
            },
            istat);
    });
}

} // namespace qvlink
