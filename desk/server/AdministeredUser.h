#pragma once
// Which users the logged-on user of a server administers, as the rights table of user
// profiles has it: a system administrator every user, a department administrator the
// users (level 3) of its own department, a user nobody. Nobody administers itself this
// way; what a user may do with its own profile (update it, change its password) is asked
// apart.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

// Authority levels of a logged-on user; a server that is not logged on reports 0.
inline constexpr std::int16_t kSystemAdministrator = 1;
inline constexpr std::int16_t kDepartmentAdministrator = 2;
inline constexpr std::int16_t kUserLevel = 3;
// Levels 1 and 2 only: the 0 of a server that is not logged on is no administrator.
[[nodiscard]] constexpr bool IsAdministrator(std::int16_t level)
{
    return level == kSystemAdministrator || level == kDepartmentAdministrator;
}

// Whether the logged-on user administers the target; for a department administrator the
// target's profile is read (one request), and a read that fails is Unread, neither answer.
enum class Administration { Administers, DoesNot, Unread };
[[nodiscard]] Administration administrationOf(const clsServer& server, const QString& userId);
// The same, a profile that cannot be read (or a server not logged on) counting as not
// administered: what is offered.
[[nodiscard]] bool administersUser(const clsServer& server, const QString& userId);

// The words of one move of a user in a membership dialog: "assign" / "assigned",
// "remove" / "removed".
struct MoveWords {
    QString verb;
    QString done;
};
// Asked before a user moves in a list a department administrator edits: the box that
// refuses the move, naming why, when the caller does not administer the user (or the
// profile that tells cannot be read); nothing for a system administrator or a user the
// caller administers. The server would refuse the store anyway, but only after every move
// of the dialog, with a box that names none of them.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
departmentMoveRefusal(const clsServer& server, const QString& userId, const MoveWords& words);

} // namespace desk
