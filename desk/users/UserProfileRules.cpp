#include "desk/users/UserProfileRules.h"

#include "desk/common/AutomationText.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ServerCall.h"
#include "desk/common/StoredText.h"
#include "desk/users/RecordStoreUser.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

const QDate kDayZero(1899, 12, 30);

using P = qvlink::IUserProfile;

// A stored level the dialogs know becomes it; any other is kept as stored.
void setLevel(UserProfileFields& f, const QString& stored)
{
    const QString number = stored.trimmed();
    for (const UserLevel known :
         {UserLevel::SystemAdmin, UserLevel::DepartmentAdmin, UserLevel::User})
        if (number == QString::number(static_cast<std::int32_t>(known))) {
            f.level = known;
            f.unknownLevel.reset();
            return;
        }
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
    if (department.size() <= kDepartmentLength) return false;
    department.truncate(kDepartmentLength);
    return true;
}

bool departmentAllows(UserProfileFields& fields)
{
    if (fields.department.isEmpty()) fields.department = kNoDepartment;
    return !(fields.level == UserLevel::DepartmentAdmin && fields.department == kNoDepartment);
}

std::int32_t dayNumber(const QDate& date)
{
    return static_cast<std::int32_t>(kDayZero.daysTo(date));
}

QDate dateOfDay(std::int32_t day)
{
    return kDayZero.addDays(day);
}

std::optional<ui::MessageBoxRequest> checkPeriod(const QDate& start, const QDate& end,
                                                 const QDate& today)
{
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
    int row = 1;
    for (; row < list.size(); ++row) {
        const int order = QString::compare(list.at(row), department);
        if (order == 0) return std::nullopt;
        if (order > 0) break;
    }
    list.insert(row, department);
    return row;
}

std::optional<QStringList> LoadDepartments(qvlink::IClient& client)
{
    const std::optional<QStringList> listed =
        readNames(NameCall([&](com::VARIANT* d) {
                      return serverCall(client, &qvlink::IClient::GetFirstDepartment, d);
                  }),
                  NameCall([&](com::VARIANT* d) {
                      return serverCall(client, &qvlink::IClient::GetNextDepartment, d);
                  }));
    if (!listed) return std::nullopt;
    return QStringList{kNoDepartment} + *listed;
}

ui::MessageBoxRequest departmentListFailure(qvlink::IClient* client)
{
    return failureBox(QStringLiteral("Unable to get department list."), client);
}

ui::MessageBoxRequest plainBox(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

ServerResult writeProfileFields(qvlink::IUserProfile& p, const UserProfileFields& f)
{
    FirstFailure puts;
    puts.add(serverInvoke(p, &P::put_Department,
                          toBstr(f.department == kNoDepartment ? QString() : f.department).get()));
    puts.add(serverInvoke(p, &P::put_Name, toBstr(f.name).get()));
    puts.add(serverInvoke(p, &P::put_Phone, toBstr(f.phone).get()));
    puts.add(serverInvoke(p, &P::put_Comments, toBstr(f.comments).get()));
    puts.add(serverInvoke(p, &P::put_AuthorityLevel, toBstr(levelText(f)).get()));
    puts.add(serverInvoke(p, &P::put_PasswordRequiresChange, f.changePassword ? 1 : 0));
    puts.add(serverInvoke(p, &P::put_PasswordExpires, f.neverExpires ? 0 : 1));
    puts.add(serverInvoke(p, &P::put_AllAccess, f.allAccess ? 1 : 0));
    puts.add(serverInvoke(p, &P::put_Enabled, f.enabled ? 1 : 0));
    return puts.take();
}

std::optional<UserProfileFields> readProfileFields(qvlink::IUserProfile& p)
{
    auto userId = serverRead(p, &P::get_UserID);
    auto name = serverRead(p, &P::get_Name);
    auto phone = serverRead(p, &P::get_Phone);
    auto comments = serverRead(p, &P::get_Comments);
    auto department = serverRead(p, &P::get_Department);
    const auto level = serverRead(p, &P::get_AuthorityLevel);
    const auto enabled = serverRead(p, &P::get_Enabled);
    const auto allAccess = serverRead(p, &P::get_AllAccess);
    const auto changePassword = serverRead(p, &P::get_PasswordRequiresChange);
    const auto expires = serverRead(p, &P::get_PasswordExpires);
    const auto start = serverRead(p, &P::get_StartDate);
    const auto end = serverRead(p, &P::get_EndDate);
    // A value that could not be read is no value: shown blank it would be stored as the user's.
    if (!allAnswered({&userId, &name, &phone, &comments, &department, &level, &enabled, &allAccess,
                      &changePassword, &expires, &start, &end}))
        return std::nullopt;
    UserProfileFields f;
    f.userId = userId.take();
    f.name = name.take();
    f.phone = phone.take();
    f.comments = comments.take();
    f.department = department.take();
    setLevel(f, level.value());
    f.enabled = enabled.value() != 0;
    f.allAccess = allAccess.value() != 0;
    f.changePassword = changePassword.value() != 0;
    f.neverExpires = expires.value() == 0;
    f.limitSpan = start.value() != 0;
    f.start = start.value() != 0 ? dateOfDay(start.value()) : QDate();
    f.end = end.value() != 0 ? dateOfDay(end.value()) : QDate();
    return f;
}

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString valueText(const StoredValues& values, std::string_view field)
{
    const QString* value = valueOf(values, captionOf(field));
    return value ? *value : QString();
}

} // namespace

std::optional<QString> brokenRule(const StoredValues& values)
{
    const QString level = valueText(values, userfield::Level).trimmed();
    const bool department = !valueText(values, userfield::Department).isEmpty();
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::DepartmentAdmin)) &&
        !department)
        return QStringLiteral("a Department Admin has a department.");
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::SystemAdmin)) && department)
        return QStringLiteral("a System Admin has no department.");
    const bool dated = valueText(values, userfield::Start).toInt() != 0 ||
                       valueText(values, userfield::End).toInt() != 0;
    // Any flag other than 0 shows the user enabled, as the dialogs show it.
    if (valueText(values, userfield::Enabled).toInt() == 0 && dated)
        return QStringLiteral("only an enabled user has a time limit.");
    return std::nullopt;
}

StoredValues storedValuesOf(const UserProfileFields& f)
{
    const bool period = f.enabled && f.limitSpan;
    const auto value = [](std::string_view field, const QString& text) {
        return StoredValue{captionOf(field), text};
    };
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
