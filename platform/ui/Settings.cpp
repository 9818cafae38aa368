#include "platform/ui/Settings.h"

#include "platform/gdi/AnsiText.h"
#include "platform/win/Registry.h"

#include <string_view>

namespace ui {

namespace {

std::string appKey()
{
    return std::string("Software\\VB and VBA Program Settings\\") + kSettingsApp;
}

std::string sectionKey(const QString& section)
{
    return appKey() + "\\" + gdi::toAnsi(section);
}

// A value the code page holds is kept in it, as earlier versions kept every value, so that
// they read it too. Any other (a path or name in Cyrillic or CJK letters) is kept as UTF-8
// behind the UTF-8 byte order mark: the mark, not the bytes' look, tells the two apart,
// since many code page values are also valid UTF-8 ("\xc3\xa9" is "\u00c3\u00a9" there).
// Only a code page value that itself begins with the mark's three characters would be
// misread, which no earlier version wrote for any setting it keeps.
constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";

std::string storedValue(const QString& value)
{
    if (const auto ansi = win::utf16ToAnsiExact(value.toStdU16String());
        ansi && !ansi->starts_with(kUtf8Mark))
        return *ansi;
    return std::string(kUtf8Mark) + value.toStdString();
}

// The store keeps a value's text up to its first NUL, as every reader of it does: a value
// holding one would come back cut short, so it is not saved at all.
bool storable(const QString& value)
{
    return !value.contains(QChar(u'\0'));
}

QString valueText(const std::string& stored)
{
    if (!stored.starts_with(kUtf8Mark)) return gdi::fromAnsi(stored);
    const std::string_view utf8 = std::string_view(stored).substr(kUtf8Mark.size());
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    if (section.isEmpty() || key.isEmpty()) return defaultValue;
    win::RegKey reg;
    if (reg.open(win::HKEY_CURRENT_USER, sectionKey(section), win::KEY_READ) != win::ERROR_SUCCESS)
        return defaultValue;
    std::string value;
    if (reg.getString(gdi::toAnsi(key), value) != win::ERROR_SUCCESS) return defaultValue;
    return valueText(value);
}

bool SaveSetting(const QString& section, const QString& key, const QString& value)
{
    if (section.isEmpty() || key.isEmpty() || !storable(value)) return false;
    win::RegKey reg;
    if (reg.create(win::HKEY_CURRENT_USER, sectionKey(section)) != win::ERROR_SUCCESS) return false;
    return reg.setString(gdi::toAnsi(key), storedValue(value)) == win::ERROR_SUCCESS;
}

bool SaveSettings(const QString& section, const std::vector<std::pair<QString, QString>>& values)
{
    if (section.isEmpty() || values.empty()) return false;
    // One locked read-change-rename of the file for all the values.
    win::RegTransaction change(win::HKEY_CURRENT_USER);
    const std::string key = sectionKey(section);
    for (const auto& [name, value] : values) {
        if (name.isEmpty() || !storable(value)) return false;
        change.setString(key, gdi::toAnsi(name), storedValue(value));
    }
    return change.commit() == win::ERROR_SUCCESS;
}

bool DeleteSetting(const QString& section, const QString& key)
{
    if (section.isEmpty() || key.isEmpty()) return false;
    win::RegKey reg;
    if (reg.open(win::HKEY_CURRENT_USER, sectionKey(section), win::KEY_READ | win::KEY_SET_VALUE) !=
        win::ERROR_SUCCESS)
        return false;
    return reg.deleteValue(gdi::toAnsi(key)) == win::ERROR_SUCCESS;
}

bool DeleteSetting(const QString& section)
{
    if (section.isEmpty()) return false;
    win::RegKey app;
    if (app.open(win::HKEY_CURRENT_USER, appKey(), win::KEY_ALL_ACCESS) != win::ERROR_SUCCESS)
        return false;
    return win::RegDeleteTree(app.get(), gdi::toAnsi(section)) == win::ERROR_SUCCESS;
}

std::vector<std::pair<QString, QString>> GetAllSettings(const QString& section)
{
    std::vector<std::pair<QString, QString>> result;
    if (section.isEmpty()) return result;
    win::RegKey reg;
    if (reg.open(win::HKEY_CURRENT_USER, sectionKey(section), win::KEY_READ) != win::ERROR_SUCCESS)
        return result;
    std::vector<win::RegValue> values;
    if (reg.values(values) != win::ERROR_SUCCESS) return result;
    for (const win::RegValue& value : values) {
        if (value.type != win::REG_SZ && value.type != win::REG_EXPAND_SZ) continue;
        // A text cut at a NUL inside it is not the value: it is left out as unreadable.
        const std::optional<std::string> text = win::storedString(value.data);
        if (!text) continue;
        result.emplace_back(gdi::fromAnsi(value.name), valueText(*text));
    }
    return result;
}

} // namespace ui
