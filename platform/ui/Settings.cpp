#include "platform/ui/Settings.h"

#include "platform/gdi/AnsiText.h"
#include "platform/win/Registry.h"

#include <QStringDecoder>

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

// Values are kept as UTF-8, so that a path or name in any script comes back as it was
// saved (a file in a folder named in Cyrillic or CJK letters); a value an earlier version
// kept in the code page is not valid UTF-8 (or is plain ASCII) and reads back as before.
std::string storedValue(const QString& value)
{
    return value.toStdString();
}

QString valueText(const std::string& stored)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(QByteArrayView(stored.data(), static_cast<qsizetype>(stored.size())));
    return utf8.hasError() ? gdi::fromAnsi(stored) : text;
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
    if (section.isEmpty() || key.isEmpty()) return false;
    win::RegKey reg;
    if (reg.create(win::HKEY_CURRENT_USER, sectionKey(section)) != win::ERROR_SUCCESS) return false;
    return reg.setString(gdi::toAnsi(key), storedValue(value)) == win::ERROR_SUCCESS;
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
        std::string text = value.data;
        if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
        result.emplace_back(gdi::fromAnsi(value.name), valueText(text));
    }
    return result;
}

} // namespace ui
