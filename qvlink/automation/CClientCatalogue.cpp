// The Client's catalogue members: report groups, report profiles, versions, user ids and
// import file names walked page by page, and OpenReport.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CReportCatalog.h"
#include "qvlink/automation/CReportVersion.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/records/CQuivGroup.h"

#include <algorithm>
#include <limits>

namespace qvlink {

namespace {

// Handed to raise and answerStep throughout these members, so that an error is reported under the
// Client's own class and interface.
constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};
// A page of versions the server answered with a status of its own (a user whose report groups
// do not give it the profile): a refusal, which a caller tells the user in those words, not a
// list that did not come.
constexpr MemberError kVersionsRefused{"The server refused the list of versions", 0, false,
                                       ErrorCode::Refused};
// OpenReport raises this when the report object itself can't be made, which is before the server
// is asked. A version the server refuses is answered quietly instead, with success and no raise.
constexpr MemberError kCannotCreateReport{"Unable to create report interface", 0, false,
                                          ErrorCode::Checked};

// Sent with group, profile and version requests in both directions. Paging backwards changes the
// direction argument alone and leaves the sort order as it is.
constexpr std::int32_t kOrderAscending = 1;
// Start keys of GetLastX: a run of Z as long as the list's name field.
constexpr const char* kLastGroup = "ZZZZZZZZ";
// One Z shorter than the group key, because the two lists have name fields of different length.
// The keys are not interchangeable.
constexpr const char* kLastProfile = "ZZZZZZZ";
// 2147483647, the largest number a caller can name, since versions cross the interface as signed
// 32-bit values. It is held unsigned because that is the type the version walk starts from.
constexpr std::uint32_t kLastVersion = std::numeric_limits<std::int32_t>::max();

// Turns the walk's direction into the number the session's requests take: 1 for forward, 0 for
// backward. The user id request has no such argument and does without it.
std::int32_t directionOf(PageDirection d)
{
    return d == PageDirection::Forward ? 1 : 0;
}

} // namespace

// Reads the user filter from groupFilter_ instead of an argument. GetFirstGroup, GetLastGroup and
// GoToGroup store it before they step, and the next and previous members leave it alone, so later
// pages are asked for with the filter the walk began with.
std::optional<std::vector<std::string>> CClient::FetchGroups(const std::string& start,
                                                             PageDirection direction)
{
    auto page = session_->RetrieveReportGroups(start, directionOf(direction), kOrderAscending,
                                               kNamePage, groupFilter_);
    // No page and a page without names are different results: the first is passed on as an empty
    // optional, the second as an empty vector. Merging them would make a failed request look like
    // the end of the list.
    if (!page) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(page->size());
    // Keeps just the name of each record, in the order the server sent them, because a group step
    // hands out nothing else.
    for (const CQuivGroup& g : *page)
        names.push_back(g.Name());
    return names;
}

// The group and the optional user come from profileGroup_ and profileUser_, so a member must set
// both before it steps profiles_. A value left by an earlier member would go into the request
// unnoticed.
std::optional<std::vector<CQuivProfile>> CClient::FetchProfiles(const std::string& start,
                                                                PageDirection direction)
{
    // An engaged profileUser_ selects the per-user request even when it holds an empty string. It
    // has to be reset, not just emptied, to get the group's plain list.
    auto page = profileUser_
                    ? session_->RetrieveReportProfilesForUser(profileGroup_, *profileUser_, start,
                                                              directionOf(direction),
                                                              kOrderAscending, kNamePage)
                    : session_->RetrieveReportProfiles(profileGroup_, start, directionOf(direction),
                                                       kOrderAscending, kNamePage);
    return page;
}

// Pages are keyed by version number within versionReport_, unlike the lists keyed by name. The
// first, last and go-to members set the report, and next and previous rely on it still being
// there.
std::optional<std::vector<CQuivVersion>> CClient::FetchVersions(const std::uint32_t& start,
                                                                PageDirection direction)
{
    // Backwards the list ends at version 1: nothing is asked below it.
    if (direction == PageDirection::Backward && start == 0) return std::vector<CQuivVersion>{};
    // A forward fetch from 0 does reach the server and is how GetFirstVersion starts. Only the
    // backward fetch from 0 is answered above with an empty page, which counts as received and not
    // as a failure.
    return session_->RetrieveReportVersions(versionReport_, start, directionOf(direction),
                                            kOrderAscending, kVersionPage);
}

// The direction is left unnamed because the request can't express one. The user id members
// accordingly offer first and next, with no last or previous.
std::optional<std::vector<CQuivUserIDName>> CClient::FetchUserIds(const std::string& start,
                                                                  PageDirection)
{
    return session_->RetrieveUserIDNames("", start, kNamePage);
}

// ---- report groups ----

HRESULT CClient::GroupStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    // The step has already been taken when this is called, so whatever the fetch depends on must
    // be set earlier. The lambda dereferences the current entry and may therefore run only for a
    // step that landed on one.
    return answerStep(kClient, step, kInvalidSequence, istat,
                      [&] { putString(out, *groups_.current()); });
}

HRESULT CClient::GetFirstGroup(VARIANT* pGroup, const VARIANT& UserIDKey, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        // Checked before the filter is stored, so a call with a null output changes neither the
        // filter nor the position of a walk in progress.
        if (!pGroup) return win::E_POINTER;
        // The filter has to be in place before first() runs, because FetchGroups reads it from the
        // member. A key that can't be read ends the call here, with groups_ not moved.
        if (const HRESULT hr = optionalString(UserIDKey, groupFilter_); win::FAILED(hr)) return hr;
        return GroupStep(pGroup, istat, groups_.first(""));
    });
}

HRESULT CClient::GetLastGroup(VARIANT* pGroup, const VARIANT& UserIDKey, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pGroup) return win::E_POINTER;
        if (const HRESULT hr = optionalString(UserIDKey, groupFilter_); win::FAILED(hr)) return hr;
        // Enters the list from its far end with the key of eight Z, after which GetPrevGroup can
        // walk towards the beginning.
        return GroupStep(pGroup, istat, groups_.last(kLastGroup));
    });
}

HRESULT CClient::GoToGroup(BSTR GroupKey, VARIANT* pGroup, const VARIANT& UserIDKey,
                           std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pGroup) return win::E_POINTER;
        if (const HRESULT hr = optionalString(UserIDKey, groupFilter_); win::FAILED(hr)) return hr;
        // Starts the same walk as GetFirstGroup, but at the given key. Nothing here compares the
        // group found with the key, so a caller who needs an exact match has to compare the name
        // returned.
        return GroupStep(pGroup, istat, groups_.first(ansiOf(GroupKey)));
    });
}

HRESULT CClient::GetNextGroup(VARIANT* pGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pGroup) return win::E_POINTER;
        // Takes no user key: the walk goes on under the filter stored by the member that began it.
        return GroupStep(pGroup, istat, groups_.next());
    });
}

HRESULT CClient::GetPrevGroup(VARIANT* pGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pGroup) return win::E_POINTER;
        return GroupStep(pGroup, istat, groups_.prev());
    });
}

// ---- report profiles ----

HRESULT CClient::ProfileStep(VARIANT* name, VARIANT* description, std::int32_t* istat,
                             PageStep step)
{
    // Shared by the plain and the per-user profile members. Both strings are taken from the same
    // current entry, so name and description belong together.
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        putString(name, profiles_.current()->Name());
        putString(description, profiles_.current()->Description());
    });
}

HRESULT CClient::GetFirstReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                       std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        // Clears the user left by a per-user walk. Otherwise FetchProfiles would choose the
        // per-user request and list that user's profiles instead of the group's.
        profileUser_.reset();
        profileGroup_ = ansiOf(GroupName);
        return ProfileStep(pProfile, pDescription, istat, profiles_.first(""));
    });
}

HRESULT CClient::GetLastReportProfile(BSTR GroupName, VARIANT* pProfile, VARIANT* pDescription,
                                      std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        profileUser_.reset();
        profileGroup_ = ansiOf(GroupName);
        return ProfileStep(pProfile, pDescription, istat, profiles_.last(kLastProfile));
    });
}

HRESULT CClient::GoToReportProfile(BSTR GroupName, BSTR ProfileKey, VARIANT* pProfile,
                                   VARIANT* pDescription, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        profileUser_.reset();
        profileGroup_ = ansiOf(GroupName);
        // As with groups, the key is a starting point and the profile returned may bear another
        // name.
        return ProfileStep(pProfile, pDescription, istat, profiles_.first(ansiOf(ProfileKey)));
    });
}

HRESULT CClient::GetNextReportProfile(VARIANT* pProfile, VARIANT* pDescription, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        // A page fetched from here is asked for without a user. A per-user walk is continued with
        // GetNextReportProfileForUser, which sets the user again.
        profileUser_.reset();
        return ProfileStep(pProfile, pDescription, istat, profiles_.next());
    });
}

HRESULT CClient::GetNextReportProfiles(NameRows* rows, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!rows) return win::E_POINTER;
        profileUser_.reset();
        // Emptied before the step, so a step that fails or finds the end leaves no rows of an
        // earlier call behind.
        rows->clear();
        return answerStep(kClient, profiles_.next(), kInvalidSequence, istat, [&] {
            // The first entry was already reached by the next() passed to answerStep, so the body
            // adds before it steps. atPageEnd() is asked before each further next(), which stops
            // the loop on the page's last entry. With three entries and the first one current, a
            // call adds the second and third and then ends.
            do {
                const CQuivProfile& profile = *profiles_.current();
                rows->add(profile.name(), profile.description());
            } while (!profiles_.atPageEnd() && profiles_.next() == PageStep::Ok);
        });
    });
}

HRESULT CClient::GetPrevReportProfile(VARIANT* pProfile, VARIANT* pDescription, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pProfile || !pDescription) return win::E_POINTER;
        profileUser_.reset();
        return ProfileStep(pProfile, pDescription, istat, profiles_.prev());
    });
}

// ---- versions ----

HRESULT CClient::VersionStep(VARIANT* out, std::int32_t* istat, PageStep step)
{
    // Has to be judged before another request replaces the session's last status. NotReceived with
    // a nonzero status and an answered request is a refusal; with status 0 or no answer it goes on
    // to answerStep like the other steps.
    if (step == PageStep::NotReceived && session_->LastStatus() != 0 &&
        !session_->LastRequestUnanswered())
        return raise(kClient, kVersionsRefused);
    // Each step hands out an object of its own over the entry, which keeps the page alive.
    return answerStep(kClient, step, kInvalidSequence, istat, [&] {
        return handOut<CReportCatalog>(
            out, istat,
            [&](CReportCatalog& entry) { return entry.Bind(versions_.currentShared()); },
            StoreRule::Clear);
    });
}

HRESULT CClient::GetFirstVersion(BSTR ReportName, VARIANT* pvarReportVersion, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        versionReport_ = ansiOf(ReportName);
        // Version numbers start at 1, so 0 lies below the whole list and the forward walk begins
        // with the lowest version.
        return VersionStep(pvarReportVersion, istat, versions_.first(0));
    });
}

HRESULT CClient::GetLastVersion(BSTR ReportName, VARIANT* pvarReportVersion, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        versionReport_ = ansiOf(ReportName);
        return VersionStep(pvarReportVersion, istat, versions_.last(kLastVersion));
    });
}

HRESULT CClient::GoToVersion(BSTR ReportName, std::int32_t VersionNum, VARIANT* pvarReportVersion,
                             std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        versionReport_ = ansiOf(ReportName);
        // Backwards from the number: the highest version not above it.
        const auto from = static_cast<std::uint32_t>(std::max(VersionNum, 0));
        // With versions 3, 5 and 9, a request for 7 lands on 5. A negative number is raised to 0
        // first: cast as it stood, -3 would become 4294967293 and land on the highest version
        // instead of on none.
        return VersionStep(pvarReportVersion, istat, versions_.last(from));
    });
}

HRESULT CClient::GetNextVersion(VARIANT* pvarReportVersion, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        // The report name isn't given again; versionReport_ still holds the one the walk was
        // started with.
        return VersionStep(pvarReportVersion, istat, versions_.next());
    });
}

HRESULT CClient::GetPrevVersion(VARIANT* pvarReportVersion, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReportVersion) return win::E_POINTER;
        return VersionStep(pvarReportVersion, istat, versions_.prev());
    });
}

HRESULT CClient::OpenReport(BSTR ReportName, std::int32_t lVersion, VARIANT* pvarReport,
                            std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarReport) return win::E_POINTER;
        com::ComPtr<CReportVersion> version = com::makeObject<CReportVersion>();
        // Tested before Open, so no connection is opened for an object that doesn't exist.
        if (!version) return raise(kClient, kCannotCreateReport);
        // Each call opens a connection of its own; a refused open leaves none behind. The
        // server refuses a version that is not there as any other: -1 is "not there, or
        // refused", and an open that got no answer raises.
        const auto opened =
            version->Open(session_, ansiOf(ReportName), static_cast<std::uint32_t>(lVersion));
        // Refused returns without touching istat, leaving the failure value there for the caller.
        // The two unanswered cases share one error, and the flag given to cutWhere tells a reply
        // cut short from one that never came.
        switch (opened) {
        case CReportVersion::Opened::Refused: return win::S_OK;
        case CReportVersion::Opened::NotAnswered:
        case CReportVersion::Opened::CutShort:
            return raise(kClient,
                         cutWhere(kNotAnswered, opened == CReportVersion::Opened::CutShort));
        case CReportVersion::Opened::Yes: break;
        }
        // The local pointer drops its reference on return, so the report lives on through the one
        // stored in the caller's VARIANT. istat is set to success only after that store has
        // worked.
        if (const HRESULT hr = storeObject(pvarReport, version.get(), StoreRule::Clear);
            win::FAILED(hr))
            return hr;
        *istat = kIstatOk;
        return win::S_OK;
    });
}

// ---- user ids and import file names ----

HRESULT CClient::GetFirstUserID(VARIANT* pvarUserID, VARIANT* pvarUserName, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarUserID || !pvarUserName) return win::E_POINTER;
        // This walk has no filter or group to set beforehand, so the step can be taken at once.
        const PageStep step = userIds_.first("");
        return answerStep(kClient, step, kInvalidSequence, istat, [&] {
            putString(pvarUserID, userIds_.current()->UserID());
            putString(pvarUserName, userIds_.current()->Name());
        });
    });
}

HRESULT CClient::GetNextUserID(VARIANT* pvarUserID, VARIANT* pvarUserName, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarUserID || !pvarUserName) return win::E_POINTER;
        const PageStep step = userIds_.next();
        return answerStep(kClient, step, kInvalidSequence, istat, [&] {
            putString(pvarUserID, userIds_.current()->UserID());
            putString(pvarUserName, userIds_.current()->Name());
        });
    });
}

HRESULT CClient::GetFirstImportFileName(BSTR szFileMask, VARIANT* pvarFileName, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarFileName) return win::E_POINTER;
        std::string mask = ansiOf(szFileMask);
        // A null or blank mask from the caller is widened to match files of any name before it is
        // sent.
        if (mask.empty()) mask = "*.*";
        // Dropped before the request, so that after a failure GetNextImportFileName can't go on
        // through the list of an earlier mask.
        importFiles_.discard();
        auto names = session_->RetrieveImportFileNames(mask);
        if (!names) return raise(kClient, kListNotReceived);
        // The whole list arrives in one reply and is moved into importFiles_. An empty list is not
        // an error here and is answered as a step, unlike the missing list raised above.
        return answerStep(kClient, importFiles_.firstOf(std::move(*names)), kInvalidSequence, istat,
                          [&] { putString(pvarFileName, *importFiles_.current()); });
    });
}

HRESULT CClient::GetNextImportFileName(VARIANT* pvarFileName, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarFileName) return win::E_POINTER;
        // Needs neither mask nor request, since it steps through the names GetFirstImportFileName
        // stored.
        return answerStep(kClient, importFiles_.next(), kInvalidSequence, istat,
                          [&] { putString(pvarFileName, *importFiles_.current()); });
    });
}

} // namespace qvlink
