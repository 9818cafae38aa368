#pragma once
// A group whose member list lives on the server: read whole on first use, changed here,
// and sent back whole by Update. A list is either absent (never read, or the last read
// failed) or complete; a partial list never exists, so Update can never send one.
#include "qvlink/core/records/NamedServerObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class MemberGroup : public NamedServerObject {
public:
    // Which of the server's group kinds the members are read from and saved to.
    enum class Kind { Security, Supervisor };

    bool GetFirstCalled() const { return firstCalled_; }
    // Whether the member list is held: false before a read and after one that failed.
    bool MembersRead() const { return members_.has_value(); }
    // Reads the list when it is absent; the first member, or null when not initialized,
    // the read fails or the list is empty. The text stays valid until the list changes.
    const char* GetFirstMemberName();
    // Null before a successful first call and at the end.
    const char* GetNextMemberName();
    // Reads the list when it is absent. 0 when the read fails (nothing is added, so a later
    // Update cannot replace the server's list with this one member) or the user is already
    // a member; else inserts the trimmed id in name order and returns 1.
    int AddMember(std::string_view userId);
    // 0 when the list cannot be read or the user is no member; else removes it and gives 1.
    int RemoveMember(std::string_view userId);
    // Empties a list that was read; a list never read stays unread. Returns 1.
    int RemoveAll();
    // Reads the list when it is absent (0 when that fails) and sends name, description and
    // every member; the server's answer.
    int Update();
    // Reads the whole list when it is absent; false when it stays absent.
    [[nodiscard]] bool Load();

protected:
    explicit MemberGroup(Kind kind) : kind_(kind) {}
    MemberGroup(Kind kind, std::string_view name, std::string_view description)
        : NamedServerObject(name, description), kind_(kind)
    {
    }

private:
    Kind kind_;
    std::optional<std::vector<std::string>> members_;
    std::size_t cursor_ = 0;
    bool firstCalled_ = false;
};

} // namespace qvlink
