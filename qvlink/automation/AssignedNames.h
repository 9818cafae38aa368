#pragma once
// A list of names assigned to a server object (the report profiles or the users of a
// report group), read from the server page by page, walked, changed here and sent back
// whole by the owner's Update.
//
// The list is unread, read in part or read in full. A read whose request fails leaves it
// as it was (unread stays unread, names already read stay), and whatever needs the whole
// list fails rather than working on a part: a list sent back after a failed read would
// remove every assignment the read did not bring.
#include "qvlink/automation/PagedList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class AssignedNames {
public:
    // Up to kPage names from `start`, inclusive, in the server's order (none when there is
    // nothing to ask for); nothing when the request fails.
    using Fetch = std::function<std::optional<std::vector<std::string>>(const std::string& start)>;

    static constexpr std::size_t kPage = 1000;

    explicit AssignedNames(Fetch fetch) : fetch_(std::move(fetch)) {}

    // A list known to be empty without asking: the object is not on the server yet.
    void startEmpty();
    // The list was read or changed since the object was made.
    bool touched() const { return touched_; }

    // A step of the walk: a name (Entries), the list's end (None), or a read that failed
    // (NotReceived), which is no end: a later call reads again.
    struct Step {
        Fetched fetched;
        std::string name;
    };
    // The first name (the walk restarts), reading the first page of an unread list.
    Step first();
    // The next name, reading the next page past the names held. Call only after a first()
    // that gave a name.
    Step next();
    bool started() const { return started_; }

    // Appends `name` (exact comparison); false when it is there already or the whole list
    // cannot be read.
    bool assign(std::string_view name);
    // Removes the first entry equal to `name`; false when there is none or the whole list
    // cannot be read.
    bool unassign(std::string_view name);
    // Every name, read to the list's end first; nothing when a read fails.
    const std::vector<std::string>* whole();

private:
    enum class State { Unread, Partial, Full };

    bool readFirst();
    // True when the read worked; the names it added may be none.
    bool readNext();
    bool readWhole();

    Fetch fetch_;
    std::vector<std::string> names_;
    State state_ = State::Unread;
    std::size_t cursor_ = 0;
    bool started_ = false;
    bool touched_ = false;
};

} // namespace qvlink
