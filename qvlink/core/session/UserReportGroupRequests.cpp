// The requests behind a user's list of report groups, kept with the session they go
// through.
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivUserProfileInfo.h"
#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

namespace {

// The most names one read asks for.
constexpr std::int32_t kGroupsPage = 1000;

} // namespace

bool CQuivUserProfileInfo::ReadFirstPage()
{
    // An empty user id would ask for every group of the server.
    if (!Initialized() || userId_.empty()) return false;
    const auto page = Session()->RetrieveReportGroups({}, 1, 1, kGroupsPage, userId_);
    if (!page) return false;
    groups_.clear();
    for (const CQuivGroup& g : *page)
        groups_.push_back(g.Name());
    cursor_ = 0;
    firstCalled_ = false;
    // Only a page that brings nothing says the list has ended: the server's page size is
    // not known here, so a full page proves nothing.
    state_ = groups_.empty() ? ListState::Complete : ListState::Partial;
    return true;
}

bool CQuivUserProfileInfo::ReadNextPage()
{
    if (!Initialized() || groups_.empty()) return false;
    const auto page = Session()->RetrieveReportGroups(groups_.back(), 1, 1, kGroupsPage, userId_);
    if (!page) return false;
    auto from = page->begin();
    // The page begins with the last name held.
    if (from != page->end() && from->Name() == groups_.back()) ++from;
    if (from == page->end()) {
        state_ = ListState::Complete;
        return true;
    }
    for (; from != page->end(); ++from)
        groups_.push_back(from->Name());
    return true;
}

int CQuivUserProfileInfo::Update()
{
    if (!Initialized() || !ReadWhole()) return 0;
    return Session()->UpdateUserProfileGroupsInfo(userId_, groups_);
}

} // namespace qvlink
