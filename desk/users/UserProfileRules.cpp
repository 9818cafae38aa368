#include "desk/users/UserProfileRules.h"

#include "desk/common/AutomationText.h"
#include "desk/common/StoredText.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

const QDate kDayZero(1899, 12, 30);

QString text(qvlink::IUserProfile& p, win::HRESULT (qvlink::IUserProfile::*get)(com::BSTR*))
{
    com::Bstr value;
    if (win::FAILED((p.*get)(value.out()))) return {};
    return fromBstr(value);
}

std::int32_t number(qvlink::IUserProfile& p,
                    win::HRESULT (qvlink::IUserProfile::*get)(std::int32_t*))
{
    std::int32_t value = 0;
    if (win::FAILED((p.*get)(&value))) return 0;
    return value;
}

} // namespace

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
        readNames([&](com::VARIANT* d, std::int32_t* s) { return client.GetFirstDepartment(d, s); },
                  [&](com::VARIANT* d, std::int32_t* s) { return client.GetNextDepartment(d, s); });
    if (!listed) return std::nullopt;
    return QStringList{kNoDepartment} + *listed;
}

ui::MessageBoxRequest departmentListFailure(qvlink::IClient* client)
{
    return failedReadBox(client, QStringLiteral("Unable to get department list."));
}

ui::MessageBoxRequest plainBox(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

void writeProfileFields(qvlink::IUserProfile& p, const UserProfileFields& f)
{
    (void)p.put_Department(toBstr(f.department == kNoDepartment ? QString() : f.department).get());
    (void)p.put_Name(toBstr(f.name).get());
    (void)p.put_Phone(toBstr(f.phone).get());
    (void)p.put_Comments(toBstr(f.comments).get());
    (void)p.put_AuthorityLevel(toBstr(QString::number(static_cast<std::int32_t>(f.level))).get());
    (void)p.put_PasswordRequiresChange(f.changePassword ? 1 : 0);
    (void)p.put_PasswordExpires(f.neverExpires ? 0 : 1);
    (void)p.put_AllAccess(f.allAccess ? 1 : 0);
    (void)p.put_Enabled(f.enabled ? 1 : 0);
}

UserProfileFields readProfileFields(qvlink::IUserProfile& p)
{
    UserProfileFields f;
    f.userId = text(p, &qvlink::IUserProfile::get_UserID);
    f.name = text(p, &qvlink::IUserProfile::get_Name);
    f.phone = text(p, &qvlink::IUserProfile::get_Phone);
    f.comments = text(p, &qvlink::IUserProfile::get_Comments);
    f.department = text(p, &qvlink::IUserProfile::get_Department);
    const int level = text(p, &qvlink::IUserProfile::get_AuthorityLevel).trimmed().toInt();
    f.level = level == 1   ? UserLevel::SystemAdmin
              : level == 2 ? UserLevel::DepartmentAdmin
                           : UserLevel::User;
    f.enabled = number(p, &qvlink::IUserProfile::get_Enabled) != 0;
    f.allAccess = number(p, &qvlink::IUserProfile::get_AllAccess) != 0;
    f.changePassword = number(p, &qvlink::IUserProfile::get_PasswordRequiresChange) != 0;
    f.neverExpires = number(p, &qvlink::IUserProfile::get_PasswordExpires) == 0;
    const std::int32_t start = number(p, &qvlink::IUserProfile::get_StartDate);
    const std::int32_t end = number(p, &qvlink::IUserProfile::get_EndDate);
    f.limitSpan = start != 0;
    f.start = start != 0 ? dateOfDay(start) : QDate();
    f.end = end != 0 ? dateOfDay(end) : QDate();
    return f;
}

namespace {

const QString kDepartmentKey = QStringLiteral("Department");
const QString kNameKey = QStringLiteral("Name");
const QString kPhoneKey = QStringLiteral("Phone");
const QString kCommentKey = QStringLiteral("Comment");
const QString kLevelKey = QStringLiteral("Authority Level");
const QString kChangeKey = QStringLiteral("Change Password at Next Logon");
const QString kNeverExpiresKey = QStringLiteral("Password Never Expires");
const QString kAllAccessKey = QStringLiteral("Ignore Page Level Security");
const QString kEnabledKey = QStringLiteral("User Enabled");
const QString kStartKey = QStringLiteral("Start Date");
const QString kEndKey = QStringLiteral("End Date");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

std::optional<QString> brokenRule(const StoredValues& values)
{
    const auto text = [&](const QString& key) {
        const QString* value = valueOf(values, key);
        return value ? *value : QString();
    };
    const QString level = text(kLevelKey);
    const bool department = !text(kDepartmentKey).isEmpty();
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::DepartmentAdmin)) &&
        !department)
        return QStringLiteral("a Department Admin has a department.");
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::SystemAdmin)) && department)
        return QStringLiteral("a System Admin has no department.");
    const bool dated = text(kStartKey).toInt() != 0 || text(kEndKey).toInt() != 0;
    if (text(kEnabledKey) != flag(true) && dated)
        return QStringLiteral("only an enabled user has a time limit.");
    return std::nullopt;
}

StoredValues storedValuesOf(const UserProfileFields& f)
{
    const bool period = f.enabled && f.limitSpan;
    return {
        {kDepartmentKey, f.department == kNoDepartment ? QString() : f.department},
        {kNameKey, f.name},
        {kPhoneKey, f.phone},
        {kCommentKey, f.comments},
        {kLevelKey, QString::number(static_cast<std::int32_t>(f.level))},
        {kChangeKey, flag(f.changePassword)},
        {kNeverExpiresKey, flag(f.neverExpires)},
        {kAllAccessKey, flag(f.allAccess)},
        {kEnabledKey, flag(f.enabled)},
        {kStartKey, QString::number(period ? dayNumber(f.start) : 0)},
        {kEndKey, QString::number(period ? dayNumber(f.end) : 0)},
    };
}

StoredValues storedValuesOf(qvlink::IUserProfile& p)
{
    StoredValues values = storedValuesOf(readProfileFields(p));
    // The period as stored, also one a disabled user keeps.
    setValue(values, kStartKey, QString::number(number(p, &qvlink::IUserProfile::get_StartDate)));
    setValue(values, kEndKey, QString::number(number(p, &qvlink::IUserProfile::get_EndDate)));
    return values;
}

void writeStoredValues(qvlink::IUserProfile& p, const StoredValues& values)
{
    const auto value = [&](const QString& key) {
        const QString* found = valueOf(values, key);
        return found ? *found : QString();
    };
    UserProfileFields f;
    f.department = value(kDepartmentKey);
    f.name = value(kNameKey);
    f.phone = value(kPhoneKey);
    f.comments = value(kCommentKey);
    const int level = value(kLevelKey).toInt();
    f.level = level == 1   ? UserLevel::SystemAdmin
              : level == 2 ? UserLevel::DepartmentAdmin
                           : UserLevel::User;
    f.changePassword = value(kChangeKey) == flag(true);
    f.neverExpires = value(kNeverExpiresKey) == flag(true);
    f.allAccess = value(kAllAccessKey) == flag(true);
    f.enabled = value(kEnabledKey) == flag(true);
    const std::int32_t start = value(kStartKey).toInt();
    const std::int32_t end = value(kEndKey).toInt();
    if (start != 0) (void)p.SetExpDateMarker();
    (void)p.put_StartDate(start);
    (void)p.put_EndDate(end);
    writeProfileFields(p, f);
}

} // namespace desk
