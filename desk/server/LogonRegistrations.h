#pragma once
// The server registrations this computer keeps, as the client library lists them. A Client
// keeps the list as it was when the Client was made, so a registration list is read and
// written through a Client of its own: what another program changed since is not in it.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class RegistrationList {
public:
    // A list read now; nothing when no Client can be made.
    [[nodiscard]] static std::optional<RegistrationList> read();

    // The registration of `name`: a registration the list does not hold is a failure, or an
    // answer without one.
    [[nodiscard]] ServerValue<ServerInfoHandle> registration(const QString& name) const;
    // A registration not yet added, to be filled and added.
    [[nodiscard]] ServerValue<ServerInfoHandle> newRegistration() const;

private:
    Handle<qvlink::IClient> client_;
};

[[nodiscard]] ServerValue<QString> registrationAddress(const ServerInfoHandle& registration);
[[nodiscard]] ServerValue<std::int32_t>
registrationReportPort(const ServerInfoHandle& registration);
[[nodiscard]] ServerValue<std::int32_t> registrationLogonPort(const ServerInfoHandle& registration);

[[nodiscard]] ServerResult putRegistrationName(const ServerInfoHandle& registration,
                                               const QString& name);
[[nodiscard]] ServerResult putRegistrationAddress(const ServerInfoHandle& registration,
                                                  const QString& address);
[[nodiscard]] ServerResult putRegistrationReportPort(const ServerInfoHandle& registration,
                                                     std::int32_t port);
[[nodiscard]] ServerResult putRegistrationLogonPort(const ServerInfoHandle& registration,
                                                    std::int32_t port);
// Adds the registration as filled: kept on this computer, so no server is asked. The library
// refuses a name it holds.
[[nodiscard]] ServerResult addRegistration(const ServerInfoHandle& registration);

} // namespace desk
