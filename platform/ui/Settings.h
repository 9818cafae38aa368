#pragma once
// The per-user settings store of the program "QvDesk": string values in sections, kept
// in the registry under HKEY_CURRENT_USER\Software\VB and VBA Program Settings\QvDesk.
// Section and key names match without regard to case; a section may name nested keys
// with "\" ("SERVER1\PAYROLL"). A value in any script comes back as saved; one the code
// page holds is kept in it, as earlier versions keep and read every value.
#include <QString>

#include <utility>
#include <vector>

namespace ui {

inline constexpr const char* kSettingsApp = "QvDesk";

// The stored text, or `defaultValue` when the section, key or a string value is missing.
QString GetSetting(const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// False when the section or key name is empty, the value holds a NUL (the store would keep
// it cut there; nothing is saved) or the registry refuses the write.
bool SaveSetting(const QString& section, const QString& key, const QString& value);
// Several values of one section that belong together (a window's place and size, the
// choices of one dialog) saved as one change of the settings file: all of them or none,
// and another program saving the same keys at the same moment leaves its values or these,
// never a mix of both. False when a name is empty or a value holds a NUL (nothing saved) or
// the write is refused.
bool SaveSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values);
// Deletes one key; false when it was not there.
bool DeleteSetting(const QString& section, const QString& key);
// Deletes the section with its keys and nested sections; false when it was not there.
bool DeleteSetting(const QString& section);
// Every key of the section with its value, in the order they were created.
std::vector<std::pair<QString, QString>> GetAllSettings(const QString& section);

} // namespace ui
