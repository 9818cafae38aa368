/*
 * Builds the lookup keys for a profile's stored values and checks a set of them against the rules
 * on level, department, dates and the enabled flag. Every check reads its value as text through
 * one helper, so a missing caption counts as an empty value.
 */
#include "desk/server/UserStoredValues.h"

namespace desk {

QString userCaption(std::string_view field)
{
    return QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
}

namespace {

QString userValueText(const StoredValues& values, std::string_view field)
{
    const QString* value = valueOf(values, userCaption(field));
    return value ? *value : QString();
}

} // namespace

std::optional<QString> brokenRule(const StoredValues& values)
{
    const QString level = userValueText(values, userfield::Level).trimmed();
    const bool department = !userValueText(values, userfield::Department).isEmpty();
    // Levels are compared as text after trimming: " 2 " matches DepartmentAdmin, while "02"
    // matches no level and skips both department rules.
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::DepartmentAdmin)) &&
        !department)
        return QStringLiteral("a Department Admin has a department.");
    if (level == QString::number(static_cast<std::int32_t>(UserLevel::SystemAdmin)) && department)
        return QStringLiteral("a System Admin has no department.");
    // toInt gives 0 for empty text, so an unset date sets no limit.
    const bool dated = userValueText(values, userfield::Start).toInt() != 0 ||
                       userValueText(values, userfield::End).toInt() != 0;
    // Any flag other than 0 shows the user enabled, as the dialogs show it.
    if (userValueText(values, userfield::Enabled).toInt() == 0 && dated)
        return QStringLiteral("only an enabled user has a time limit.");
    return std::nullopt;
}

} // namespace desk
