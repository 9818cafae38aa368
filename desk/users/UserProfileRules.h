#pragma once
// The rules the two user profile editors share: the fields of a profile as the dialogs hold
// them and as they go into an IUserProfile, the department list and its length, day
// numbers of the validity period and its checks, and the enabling of Add and Update by the
// department. Plain functions over values; the dialogs' logic classes call them.
#include "desk/common/BoxWidth.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/server/UserStoredValues.h"
#include "platform/ui/MessageBox.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace desk {

class clsServer;

// "None" stands for no department: the first entry of the list, never sent.
inline const QString kNoDepartment = QStringLiteral("None");
// The characters a department takes: its field's width.
inline constexpr int kDepartmentLength = static_cast<int>(widths::Department.characters());

// A profile as the editors show it.
struct UserProfileFields {
    QString userId;
    QString password;
    QString confirmPassword;
    QString department = kNoDepartment;
    QString name;
    QString phone;
    QString comments;
    UserLevel level = UserLevel::User;
    // A level stored that is none of the three (another program's, or a later server's), as
    // stored: shown as what it is and kept unless the user picks one of the three.
    std::optional<QString> unknownLevel;
    bool changePassword = true; // "Change Password at Next Logon"
    bool neverExpires = false;  // "Password Never Expires"
    bool allAccess = false;     // "Ignore Page Level Security"
    bool enabled = true;        // "User Enabled"
    bool limitSpan = false;     // "Limit Time Span of User"
    QDate start;
    QDate end;
};

// Which of the editors' controls are offered.
struct UserProfileRights {
    bool department = true;
    bool levels = true;
    bool enabledBox = true;
    bool timeLimit = true;
    bool changePassword = true;
    bool neverExpires = true;
    bool allAccess = true;
    bool allAccessShown = true;
    // The date pickers follow the date rule; without this right they stay disabled.
    bool dates = true;
};

enum class UserField {
    None,
    UserID,
    Password,
    ConfirmPassword,
    Department,
    Name,
    Phone,
    Comment,
    EndDate
};

// What Add or Update answers.
struct UserAnswer {
    std::optional<ui::MessageBoxRequest> message;
    UserField focus = UserField::None;
    bool emptyPasswords = false;
    bool selectUserId = false;
    bool done = false; // added (the form is cleared for the next user) or updated (closes)
    bool gone = false; // the user was deleted elsewhere: only the way out is left
};

// The texts the profile sends that the server cannot store (the user id and passwords
// too, which a paste can bring past their key filter): the first, with its box.
[[nodiscard]] std::optional<std::pair<UserField, ui::MessageBoxRequest>>
unstorableText(const UserProfileFields& fields, bool withUserId);

// The department cut to its first 20 characters; true when it was longer.
[[nodiscard]] bool cutDepartment(QString& department);
// An empty department becomes "None"; false when a department administrator has none.
[[nodiscard]] bool departmentAllows(UserProfileFields& fields);
// Whole days since 30 December 1899, the automation date serial; 0 stands for no date.
[[nodiscard]] std::int32_t dayNumber(const QDate& date);
[[nodiscard]] QDate dateOfDay(std::int32_t day);
// The period's check against today: the box when the end lies before the start or before
// today (the end may equal either; the start may lie in the past).
[[nodiscard]] std::optional<ui::MessageBoxRequest> checkPeriod(const QDate& start, const QDate& end,
                                                               const QDate& today);
// Inserts a new department at its place after "None" (by character code); the row it took,
// or nothing for "None" and a department already listed.
std::optional<int> AddDepartmentToList(QStringList& list, const QString& department);
// "None" and the server's departments in its order; nothing when the list failed, so that
// no department it left out is missing from the choice without a word.
[[nodiscard]] std::optional<QStringList> LoadDepartments(const clsServer& server);
// The box that says the department list could not be read, reported over the logon's connection.
[[nodiscard]] ui::MessageBoxRequest departmentListFailure(CallRoute route);
// A plain box: no icon, the program's title.
[[nodiscard]] ui::MessageBoxRequest plainBox(const QString& text);

// The authority level as the profile stores it: the unknown one kept, else the level's number.
[[nodiscard]] QString levelText(const UserProfileFields& fields);

// The members an update sends as the profile stores them (no validity period: the caller
// sets it around its marker).
[[nodiscard]] UserProfileValues profileValuesOf(const UserProfileFields& fields);
// Sets every member but the user id and password, as the update sends them (the validity
// period is set by the caller around its marker); the first put that failed, when one did,
// after which the profile must not be stored.
[[nodiscard]] ServerResult writeProfileFields(const UserProfileHandle& profile,
                                              const UserProfileFields& fields);
// Reads a stored profile; flags other than 0 show ticked, "Password Never Expires" exactly
// when PasswordExpires is 0. Nothing when a member could not be read.
[[nodiscard]] std::optional<UserProfileFields> readProfileFields(const UserProfileHandle& profile);

// The values Update stores, by the captions of their controls, as the fields would send
// them in the stored form of the profile's field table (RecordStoreUser.h): the validity
// period as day numbers, 0 without one.
[[nodiscard]] StoredValues storedValuesOf(const UserProfileFields& fields);
// The rule of the dialogs that such values break is brokenRule (UserStoredValues.h).

} // namespace desk
