#pragma once
// Server registrations written through QvLink's own ServerInfo, as the registration dialog
// writes them; QvLink must be registered (qvtest::registerLibrary).
#include <QString>

#include <cstdint>

namespace desk::test {

// The registration's status (0: added), or a negative number below -99 when QvLink failed
// before it.
[[nodiscard]] std::int32_t addServer(const QString& name, std::uint16_t logonPort = 47110,
                                     std::uint16_t reportPort = 47111);
void registerServer(const QString& name, std::uint16_t logonPort = 47110,
                    std::uint16_t reportPort = 47111);
void removeServer(const QString& name);

} // namespace desk::test
