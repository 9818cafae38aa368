#pragma once
// The per-user setting "AutoLogon" of section "Settings": the server that logs on when the
// window is first activated. Whether one is stored is told by the setting being there,
// never by comparing its value with a marker: a server may well be named "Empty".
#include <QString>

#include <optional>

namespace desk {

// The stored server name; none when the setting is not there.
[[nodiscard]] std::optional<QString> StoredAutoLogon();
// True when the setting is there and names this server (without regard to case).
[[nodiscard]] bool IsAutoLogonServer(const QString& serverName);
// False when the setting could not be stored.
[[nodiscard]] bool SaveAutoLogon(const QString& serverName);
void DeleteAutoLogon();

} // namespace desk
