/*
 * Converts a user profile between the form the dialogs edit and the form the server stores, and
 * checks it on the way. readProfileFields brings a stored profile in; profileValuesOf and
 * storedValuesOf give the two outgoing forms, one for the put and one by control caption, and must
 * agree on each field they share. Level, department and password expiry differ between the two
 * sides, so a change to one direction needs its counterpart. The functions keep no state and
 * report failure by an empty optional, a box request or a ServerResult.
 */
#include "desk/users/UserProfileRules.h"

#include "desk/common/StoredText.h"
#include "desk/server/UserProfileCalls.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

// Day 1 is 31 December 1899, and 1 January 2000 is day 36526.
const QDate kDayZero(1899, 12, 30);

// A stored level the dialogs know becomes it; any other is kept as stored.
void setLevel(UserProfileFields& f, const QString& stored)
{
    // Trimmed for the comparison only; a level that matches none is kept below with its blanks.
    const QString number = stored.trimmed();
    for (const UserLevel known :
         {UserLevel::SystemAdmin, UserLevel::DepartmentAdmin, UserLevel::User})
        if (number == QString::number(static_cast<std::int32_t>(known))) {
            f.level = known;
            f.unknownLevel.reset();
            return;
        }
    // User is only a placeholder here: levelText sends the unknown text as long as it is set.
    f.level = UserLevel::User;
    f.unknownLevel = stored;
}

} // namespace

QString levelText(const UserProfileFields& f)
{
    return f.unknownLevel ? *f.unknownLevel : QString::number(static_cast<std::int32_t>(f.level));
}

std::optional<std::pair<UserField, ui::MessageBoxRequest>>
unstorableText(const UserProfileFields& f, bool withUserId)
{
    // The id is tested before the passwords and these before the other texts, so the focus goes to
    // the first bad field in that order.
    if (withUserId) {
        if (auto id = firstUnstorable<UserField>({{UserField::UserID, f.userId}})) return id;
        // A password's characters are never shown: its box says which rule it breaks.
        for (const auto& [field, password] :
             {std::pair{UserField::Password, f.password},
              std::pair{UserField::ConfirmPassword, f.confirmPassword}})
            if (!storable(password)) return std::pair{field, unstorablePasswordBox()};
    }
    return firstUnstorable<UserField>({
        {UserField::Department, f.department},
        {UserField::Name, f.name},
        {UserField::Phone, f.phone},
        {UserField::Comment, f.comments},
    });
}

bool cutDepartment(QString& department)
{
    // Exactly kDepartmentLength characters pass uncut; with a length of 20, a text of 25 loses its
    // last 5.
    if (department.size() <= kDepartmentLength) return false;
    department.truncate(kDepartmentLength);
    return true;
}

bool departmentAllows(UserProfileFields& fields)
{
    // Must precede the test below, which knows a missing department only as "None". The change
    // stays in the caller's fields, also when the answer is false.
    if (fields.department.isEmpty()) fields.department = kNoDepartment;
    return !(fields.level == UserLevel::DepartmentAdmin && fields.department == kNoDepartment);
}

std::int32_t dayNumber(const QDate& date)
{
    // daysTo answers 0 for an invalid date, which matches the 0 that stands for no date.
    return static_cast<std::int32_t>(kDayZero.daysTo(date));
}

QDate dateOfDay(std::int32_t day)
{
    return kDayZero.addDays(day);
}

std::optional<ui::MessageBoxRequest> checkPeriod(const QDate& start, const QDate& end,
                                                 const QDate& today)
{
    // Tested first, so an end that is both before the start and in the past gets this message.
    if (end < start)
        return plainBox(QStringLiteral(
            "For time-limited user, the end date is earlier than the starting date"));
    if (end < today)
        return plainBox(QStringLiteral("For time-limited user, the end date is in the past"));
    return std::nullopt;
}

std::optional<int> AddDepartmentToList(QStringList& list, const QString& department)
{
    if (department == kNoDepartment || department.isEmpty()) return std::nullopt;
    // Row 0 belongs to "None", which the list must already hold. The search stops at the first
    // greater entry and so counts on ascending order: "HR" put into "None", "ACCT", "SALES" passes
    // "ACCT" and takes row 2.
    int row = 1;
    for (; row < list.size(); ++row) {
        const int order = QString::compare(list.at(row), department);
        if (order == 0) return std::nullopt;
        if (order > 0) break;
    }
    list.insert(row, department);
    return row;
}

std::optional<QStringList> LoadDepartments(const clsServer& server)
{
    const std::optional<QStringList> listed = departmentNames(server);
    // A failed read differs from an empty list: a server without departments still gives a list
    // holding just "None".
    if (!listed) return std::nullopt;
    return QStringList{kNoDepartment} + *listed;
}

ui::MessageBoxRequest departmentListFailure(CallRoute route)
{
    return failureBox(QStringLiteral("Unable to get department list."), route);
}

ui::MessageBoxRequest plainBox(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

UserProfileValues profileValuesOf(const UserProfileFields& f)
{
    UserProfileValues v;
    // "None" is a display word only; the server gets an empty text.
    v.department = f.department == kNoDepartment ? QString() : f.department;
    v.name = f.name;
    v.phone = f.phone;
    v.comments = f.comments;
    v.level = levelText(f);
    v.passwordRequiresChange = f.changePassword ? 1 : 0;
    // The box says "never expires" while the stored flag says "expires", so the value is inverted
    // here and turned back in readProfileFields.
    v.passwordExpires = f.neverExpires ? 0 : 1;
    v.allAccess = f.allAccess ? 1 : 0;
    v.enabled = f.enabled ? 1 : 0;
    return v;
}

ServerResult writeProfileFields(const UserProfileHandle& profile, const UserProfileFields& f)
{
    return putUserProfileValues(profile, profileValuesOf(f));
}

std::optional<UserProfileFields> readProfileFields(const UserProfileHandle& profile)
{
    // A value that could not be read is no value: shown blank it would be stored as the user's.
    ServerValue<UserProfileValues> read = userProfileValuesOf(profile);
    if (!read.answered()) return std::nullopt;
    UserProfileValues v = read.take();
    UserProfileFields f;
    f.userId = std::move(v.userId);
    f.name = std::move(v.name);
    f.phone = std::move(v.phone);
    f.comments = std::move(v.comments);
    // An empty stored department stays empty here; departmentAllows is what turns it into "None".
    f.department = std::move(v.department);
    setLevel(f, v.level);
    f.enabled = v.enabled != 0;
    f.allAccess = v.allAccess != 0;
    f.changePassword = v.passwordRequiresChange != 0;
    f.neverExpires = v.passwordExpires == 0;
    // The start day alone decides whether the span counts as limited.
    f.limitSpan = v.startDate != 0;
    // 0 is kept away from dateOfDay, which would make it 30 December 1899 instead of no date.
    f.start = v.startDate != 0 ? dateOfDay(v.startDate) : QDate();
    f.end = v.endDate != 0 ? dateOfDay(v.endDate) : QDate();
    return f;
}

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

StoredValues storedValuesOf(const UserProfileFields& f)
{
    // Dates left in the fields of a disabled or unlimited user do not count: both days then go out
    // as 0.
    const bool period = f.enabled && f.limitSpan;
    const auto value = [](std::string_view field, const QString& text) {
        return StoredValue{userCaption(field), text};
    };
    // NeverExpires is inverted as in profileValuesOf: a ticked box gives "0".
    return {
        value(userfield::Department, f.department == kNoDepartment ? QString() : f.department),
        value(userfield::Name, f.name),
        value(userfield::Phone, f.phone),
        value(userfield::Comment, f.comments),
        value(userfield::Level, levelText(f)),
        value(userfield::ChangeAtNextLogon, flag(f.changePassword)),
        value(userfield::NeverExpires, flag(!f.neverExpires)),
        value(userfield::AllAccess, flag(f.allAccess)),
        value(userfield::Enabled, flag(f.enabled)),
        value(userfield::Start, QString::number(period ? dayNumber(f.start) : 0)),
        value(userfield::End, QString::number(period ? dayNumber(f.end) : 0)),
    };
}

} // namespace desk
