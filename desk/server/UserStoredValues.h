#pragma once
// A user profile's values as the store compares them: the captions of the update dialog's
// controls they go by, and the dialogs' rules that such values keep (a department
// administrator has a department, a system administrator none, a validity period belongs to
// an enabled user), which a merge of two changes each allowed alone can break.
#include "desk/server/ChangedElsewhere.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace desk {

enum class UserLevel : std::int32_t { SystemAdmin = 1, DepartmentAdmin = 2, User = 3 };

// The captions the profile's values are compared and asked about by.
namespace userfield {
inline constexpr std::string_view Department = "Department";
inline constexpr std::string_view Name = "Name";
inline constexpr std::string_view Phone = "Phone";
inline constexpr std::string_view Comment = "Comment";
inline constexpr std::string_view Level = "Authority Level";
inline constexpr std::string_view ChangeAtNextLogon = "Change Password at Next Logon";
// PasswordExpires as stored: 0 is "Password Never Expires" ticked.
inline constexpr std::string_view NeverExpires = "Password Never Expires";
inline constexpr std::string_view AllAccess = "Ignore Page Level Security";
inline constexpr std::string_view Enabled = "User Enabled";
// Day numbers; the start is stored behind the profile's marker.
inline constexpr std::string_view Start = "Start Date";
inline constexpr std::string_view End = "End Date";
inline constexpr std::string_view PasswordSet = "Password Changed Time";
} // namespace userfield

// The caption a value goes by, as the store names it.
[[nodiscard]] QString userCaption(std::string_view field);

// The rule of the dialogs that such values break, as a sentence; nothing when they keep
// every one.
[[nodiscard]] std::optional<QString> brokenRule(const StoredValues& values);

} // namespace desk
