/*
 * Decides whether the logged-on user administers a given user, and words the refusal when a move
 * is not allowed. administrationOf settles what it can from the logon and reads the target's
 * profile only for a department administrator. The other two functions build on its three-way
 * answer: administersUser folds Unread into no, while departmentMoveRefusal gives it a box of its
 * own.
 */
#include "desk/server/AdministeredUser.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// Case and outer blanks do not count: " bob " and "BOB" are the same user.
bool sameUser(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

Administration administrationOf(const clsServer& server, const QString& userId)
{
    if (!server.LoggedOn()) return Administration::Unread;
    // Asked before the level, so even a system administrator gets DoesNot for its own id.
    if (sameUser(userId, server.userID())) return Administration::DoesNot;
    const std::int16_t level = server.AuthorityLevel();
    if (level == kSystemAdministrator) return Administration::Administers;
    if (level != kDepartmentAdministrator) return Administration::DoesNot;
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return Administration::Unread;
    com::Variant made;
    if (!serverCall(client, &qvlink::IClient::GetUserProfile, toBstr(userId).get(), &made)
             .answered())
        return Administration::Unread;
    const auto profile = objectOf<qvlink::IUserProfile>(made);
    if (!profile) return Administration::Unread;
    const auto level3 = serverRead(profile, &qvlink::IUserProfile::get_AuthorityLevel);
    const auto department = serverRead(profile, &qvlink::IUserProfile::get_Department);
    // Both reads must have answered before either value is used; a half-read profile is Unread,
    // not DoesNot.
    if (!allAnswered({&level3, &department})) return Administration::Unread;
    bool number = false;
    const int targetLevel = level3.value().trimmed().toInt(&number);
    const QString ownDepartment = server.Department().trimmed();
    // A level that is no number gives DoesNot. So does a blank department of the caller's own,
    // which would otherwise match every user without one. Unlike user ids, departments are
    // compared with their case.
    return number && targetLevel == kUserLevel && !ownDepartment.isEmpty() &&
                   department.value().trimmed() == ownDepartment
               ? Administration::Administers
               : Administration::DoesNot;
}

bool administersUser(const clsServer& server, const QString& userId)
{
    return administrationOf(server, userId) == Administration::Administers;
}

std::optional<ui::MessageBoxRequest>
departmentMoveRefusal(const clsServer& server, const QString& userId, const MoveWords& words)
{
    // Other levels get no box here, level 3 and the 0 of a missing logon among them.
    if (server.AuthorityLevel() != kDepartmentAdministrator) return std::nullopt;
    switch (administrationOf(server, userId)) {
    case Administration::Administers: return std::nullopt;
    case Administration::DoesNot:
        // The second half adds an "s" to the verb, "remove" becoming "removes", so a new verb must
        // form its ending that way.
        return ui::MessageBoxRequest{
            QStringLiteral("Only a system administrator can ") + words.verb + QLatin1Char(' ') +
                userId + QStringLiteral(": a department administrator ") + words.verb +
                QStringLiteral("s only the users of its own department."),
            ui::vbExclamation, QString()};
    case Administration::Unread: break;
    }
    return ui::MessageBoxRequest{QStringLiteral("The profile of ") + userId +
                                     QStringLiteral(" could not be read, so it is not ") +
                                     words.done + QLatin1Char('.'),
                                 ui::vbCritical, QString()};
}

} // namespace desk
