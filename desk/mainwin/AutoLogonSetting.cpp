/*
 * Keeps one per-user setting that is read, compared, written and removed here; the comparison uses
 * the same lookup as the read, so a missing setting matches no server name, not even an empty one.
 */
#include "desk/mainwin/AutoLogonSetting.h"

#include "platform/ui/Settings.h"

namespace desk {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kAutoLogon = QStringLiteral("AutoLogon");

} // namespace

std::optional<QString> StoredAutoLogon()
{
    // The key is matched without regard to case, and the first match wins.
    for (const auto& [key, value] : ui::GetAllSettings(kSettings))
        if (key.compare(kAutoLogon, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

bool IsAutoLogonServer(const QString& serverName)
{
    const std::optional<QString> stored = StoredAutoLogon();
    return stored && stored->compare(serverName, Qt::CaseInsensitive) == 0;
}

bool SaveAutoLogon(const QString& serverName)
{
    return ui::SaveSetting(kSettings, kAutoLogon, serverName);
}

void DeleteAutoLogon()
{
    ui::DeleteSetting(kSettings, kAutoLogon);
}

} // namespace desk
