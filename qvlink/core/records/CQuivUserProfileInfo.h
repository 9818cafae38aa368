#pragma once
// A user together with the report groups the user may see; the group list lives on the
// server and is read through the logon session page by page as it is walked, changed here
// and sent back whole by Update. A read that fails leaves the list as it was (unread stays
// unread, names already read stay), and an edit or Update that needs the whole list fails
// and sends nothing when it cannot be read to its end: a save never sends a list that a
// failed read emptied or cut short.
#include "qvlink/core/records/SessionBinding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Assignment is written out because it takes the other's user id alone and keeps this
// object's session; copy and move construction take everything.
class CQuivUserProfileInfo : public SessionBinding {
public:
    // How much of the server's list is held: nothing yet, its first pages, or all of it.
    // A user without groups has a Complete, empty list; a read that failed leaves the
    // state it found.
    enum class ListState { Unread, Partial, Complete };

    // The user id is trimmed; the object is not bound to a session yet.
    explicit CQuivUserProfileInfo(std::string_view userId);
    CQuivUserProfileInfo(const CQuivUserProfileInfo&) = default;
    CQuivUserProfileInfo(CQuivUserProfileInfo&&) = default;
    // Takes the other's user id alone; with no move assignment declared, assigning from a
    // temporary does the same. A list read for another user id is dropped.
    CQuivUserProfileInfo& operator=(const CQuivUserProfileInfo& other);

    // The same object or the same user id.
    bool operator==(const CQuivUserProfileInfo& other) const
    {
        return this == &other || userId_ == other.userId_;
    }

    std::string UserID() const { return userId_; }
    // Removes trailing white space. A list read for another user id is dropped, so it is
    // never saved under this one.
    void UserID(std::string_view v);

    ListState GroupListState() const { return state_; }
    bool GetFirstCalled() const { return firstCalled_; }
    // Reads the first page when nothing is held; the first group name, or null when not
    // initialized, the read fails or the user has no groups (GroupListState tells the
    // last two apart). The text stays valid until the list changes.
    const char* GetFirstGroupName();
    // Null before a successful first call. Past the names held it reads the next page;
    // null at the end of the list or when that read fails.
    const char* GetNextGroupName();
    // Reads the list to its end first. 0 when that fails or the group is assigned already;
    // else adds the trimmed name in name order and returns 1.
    int AssignReportGroup(std::string_view name);
    // Reads the list to its end first. 0 when that fails or the group is not assigned;
    // else removes it and returns 1.
    int UnassignReportGroup(std::string_view name);
    // Reads the list to its end first (0, and nothing sent, when that fails), then sends
    // the user id with every group: the server's answer, 1 or 0.
    int Update();

private:
    // Reads the first page into an unread list; false when the read fails.
    [[nodiscard]] bool ReadFirstPage();
    // Reads the page after the last name held; false when the read fails. A page that
    // brings nothing new completes the list.
    [[nodiscard]] bool ReadNextPage();
    // Reads pages until the list is complete; false when any read fails.
    [[nodiscard]] bool ReadWhole();
    void DropList();

    std::string userId_;
    std::vector<std::string> groups_;
    ListState state_ = ListState::Unread;
    std::size_t cursor_ = 0;
    bool firstCalled_ = false;
};

} // namespace qvlink
