#pragma once
// The server's users, kept in id order: a user is found by halving, and a page of a user
// list starts where its start id falls, so that finding and listing cost no more than the
// order itself however many users the server holds. The order cannot be broken from
// outside: users join and leave only through the table, which tells each record apart from
// every other it held under the same id.
#include "testserver/User.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

class UserTable {
public:
    using value_type = User;
    using const_iterator = std::vector<User>::const_iterator;

    const_iterator begin() const { return users_.begin(); }
    const_iterator end() const { return users_.end(); }
    std::size_t size() const { return users_.size(); }
    bool empty() const { return users_.empty(); }
    const User& operator[](std::size_t at) const { return users_[at]; }

    // Exact match on the id; null when there is none.
    const User* find(std::string_view id) const;
    // A user found so may be changed in anything but its id.
    User* find(std::string_view id);
    // The record the id names now, a number no other record of the table ever had: a user
    // deleted and made anew under its id is another record. 0 when the id names nobody.
    [[nodiscard]] std::uint64_t record(std::string_view id) const;

    // Adds a user at its place. A user whose id is held already is the caller's fault
    // (std::invalid_argument), never a second entry.
    User& add(User user);
    // Takes a whole list at once (a catalogue read, in any order): the id of a user listed
    // twice, with nothing taken; or nothing, with the list taken.
    [[nodiscard]] std::optional<std::string> assign(std::vector<User> users);
    // False when there was no such user.
    bool erase(std::string_view id);

    bool operator==(const UserTable&) const = default;

private:
    const_iterator lowerBound(std::string_view id) const;

    std::vector<User> users_;
    std::vector<std::uint64_t> records_; // beside users_, in the same order
    std::uint64_t lastRecord_ = 0;
};

} // namespace testserver
