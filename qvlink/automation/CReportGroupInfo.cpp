/*
 * Lets an automation caller read and edit one report group: its name and its two lists of assigned
 * names, profiles and users. First, Next, Assign and Unassign hold the list behaviour once, and
 * the public members only choose which list they run on. The lists get their names through
 * FetchProfiles and FetchUsers, which ask the server about the group bound here. Changes stay in
 * the two lists until Update sends both in one request. One of the two bind calls has to come
 * first, since the members raise a not-initialized error without a group.
 */
#include "qvlink/automation/CReportGroupInfo.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/records/CQuivProfile.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kGroupInfo{CLSID_ReportGroupInfo, IID_IReportGroupInfo};
// Raised by the name property alone; the list members and Update raise kNotInitializedWrapper for
// the same unbound state.
constexpr MemberError kGroupNotInitialized{"Report Group object not initialized", 0, false,
                                           ErrorCode::Checked};

// FetchProfiles passes both values unchanged for each page, so successive pages run through the
// names the same way.
constexpr std::int32_t kForward = 1;
constexpr std::int32_t kAscending = 1;

} // namespace

void CReportGroupInfo::Bind(SessionRef session, std::unique_ptr<CQuivGroup> group, bool created)
{
    session_ = std::move(session);
    group_.bindOwned(std::move(group));
    // For a group that was not created here the lists are left untouched, so the first use of each
    // goes through its fetch function.
    if (created) {
        profiles_.startEmpty();
        users_.startEmpty();
    }
}

void CReportGroupInfo::BindElement(SessionRef session, std::shared_ptr<CQuivGroup> element)
{
    // There is no created case here: both lists start unread and are fetched when first used.
    session_ = std::move(session);
    group_.bindElement(std::move(element));
}

// Reads one page of profile names beginning at start, on behalf of profiles_. The result nullopt
// means the read failed, while an empty vector means there is nothing to list; the two must stay
// apart, because a failed read taken for an empty list could end in an Update that removes
// assignments.
std::optional<std::vector<std::string>> CReportGroupInfo::FetchProfiles(const std::string& start)
{
    const std::string group = group_->Name();
    // A group without a name or a session has nothing on the server to list.
    if (group.empty() || !session_) return std::vector<std::string>{};
    auto page = session_->RetrieveReportProfiles(group, start, kForward, kAscending,
                                                 static_cast<std::int32_t>(AssignedNames::kPage));
    if (!page) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(page->size());
    // Only the names are kept; the profile records go away with the page.
    for (const CQuivProfile& p : *page)
        names.push_back(p.Name());
    return names;
}

std::optional<std::vector<std::string>> CReportGroupInfo::FetchUsers(const std::string& start)
{
    // Keeps the same contract as FetchProfiles, but the session already answers with plain names,
    // so its result is returned directly.
    const std::string group = group_->Name();
    if (group.empty() || !session_) return std::vector<std::string>{};
    return session_->RetrieveUserIDs(group, start, static_cast<std::int32_t>(AssignedNames::kPage));
}

HRESULT CReportGroupInfo::get_Name(BSTR* value)
{
    return getterMember(CLSID_ReportGroupInfo, value, [&] {
        if (!group_.bound()) return raise(kGroupInfo, kGroupNotInitialized);
        return newString(value, group_->Name());
    });
}

HRESULT CReportGroupInfo::put_Name(BSTR value)
{
    // The lists stay: a new group is given its profiles before its name.
    return com::guardedMember(CLSID_ReportGroupInfo, [&] {
        if (!group_.bound()) return raise(kGroupInfo, kGroupNotInitialized);
        // The change is local until Update. The fetch functions take the name at the moment they
        // run, so a list not yet read is read under the new name.
        group_->Name(ansiOf(value));
        return win::S_OK;
    });
}

// Shared frame of the list members. The bodies write istat only when they succeed and rely on the
// kIstatFailed given here for the other ways out.
template <class F> HRESULT CReportGroupInfo::GroupMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ReportGroupInfo, istat, kIstatFailed, [&]() -> HRESULT {
        if (!group_.bound()) return raise(kGroupInfo, kNotInitializedWrapper);
        return body();
    });
}

HRESULT CReportGroupInfo::First(AssignedNames& list, VARIANT* out, std::int32_t* istat)
{
    return GroupMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        // There are three outcomes: a failed read raises an error, an empty list returns S_OK
        // without kIstatOk, and an entry is written to out with kIstatOk. A group with the single
        // user A gives A here, and the Next call after it ends as Fetched::None.
        const AssignedNames::Step step = list.first();
        switch (step.fetched) {
        case Fetched::NotReceived: return raise(kGroupInfo, kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        putByEntryType(out, step.name);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportGroupInfo::Next(AssignedNames& list, VARIANT* out, std::int32_t* istat)
{
    return GroupMember(istat, [&]() -> HRESULT {
        // Each list keeps its own place, so profiles and users can be walked at the same time, but
        // each needs its own start.
        if (!list.started()) return raise(kGroupInfo, kInvalidSequenceInMemberLists);
        if (!out) return win::E_POINTER;
        const AssignedNames::Step step = list.next();
        switch (step.fetched) {
        case Fetched::NotReceived: return raise(kGroupInfo, kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        putByEntryType(out, step.name);
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportGroupInfo::Assign(AssignedNames& list, BSTR name, std::int32_t* istat)
{
    // A list that cannot be read is not taken for an empty one: Update would then replace
    // the group's assignments with the few just added. The assignment fails instead.
    return GroupMember(istat, [&]() -> HRESULT {
        // A name the list does not take still returns S_OK, so a caller has to look at istat to
        // notice it.
        if (list.assign(ansiOf(name))) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportGroupInfo::Unassign(AssignedNames& list, BSTR name, std::int32_t* istat)
{
    return GroupMember(istat, [&]() -> HRESULT {
        // Only the local list changes here; the server keeps the assignment until Update.
        if (list.unassign(ansiOf(name))) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportGroupInfo::GetFirstReportProfileName(VARIANT* pvarReportProfileName,
                                                    std::int32_t* istat)
{
    return First(profiles_, pvarReportProfileName, istat);
}
HRESULT CReportGroupInfo::GetNextReportProfileName(VARIANT* pvarReportProfileName,
                                                   std::int32_t* istat)
{
    return Next(profiles_, pvarReportProfileName, istat);
}
HRESULT CReportGroupInfo::GetFirstUserID(VARIANT* pvarUserID, std::int32_t* istat)
{
    return First(users_, pvarUserID, istat);
}
HRESULT CReportGroupInfo::GetNextUserID(VARIANT* pvarUserID, std::int32_t* istat)
{
    return Next(users_, pvarUserID, istat);
}
HRESULT CReportGroupInfo::AssignUser(BSTR UserID, std::int32_t* istat)
{
    return Assign(users_, UserID, istat);
}
HRESULT CReportGroupInfo::UnassignUser(BSTR UserID, std::int32_t* istat)
{
    return Unassign(users_, UserID, istat);
}
HRESULT CReportGroupInfo::AssignReportProfile(BSTR ProfileName, std::int32_t* istat)
{
    return Assign(profiles_, ProfileName, istat);
}
HRESULT CReportGroupInfo::UnassignReportProfile(BSTR ProfileName, std::int32_t* istat)
{
    return Unassign(profiles_, ProfileName, istat);
}

HRESULT CReportGroupInfo::Update(std::int32_t* istat)
{
    return istatMember(CLSID_ReportGroupInfo, istat, kIstatFailed, [&]() -> HRESULT {
        if (!group_.bound()) return raise(kGroupInfo, kNotInitializedWrapper);
        // Nothing read or changed: nothing to send.
        if (!profiles_.touched() && !users_.touched()) {
            *istat = kIstatOk;
            return win::S_OK;
        }
        // Both lists go whole; when either cannot be read to its end nothing is sent, as
        // the part read would replace every assignment the server holds.
        const std::vector<std::string>* profiles = profiles_.whole();
        // An untouched list is read here as well: after a change to the users alone, the profiles
        // are still fetched so that both can go. Users are not read once the profiles have failed,
        // since the result could not be used.
        const std::vector<std::string>* users = profiles ? users_.whole() : nullptr;
        if (!profiles || !users || !session_) return win::S_OK;
        // The request uses pointers into the two lists, so neither list may change before it
        // returns.
        return storeAnswer(
            kGroupInfo, *session_,
            [&] {
                return acceptedStatus(
                    session_->UpdateReportGroupInfo(group_->Name(), profiles, users));
            },
            istat);
    });
}

} // namespace qvlink
