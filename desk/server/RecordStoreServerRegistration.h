#pragma once
// A server's registration as the record store weighs it: value by value (the address and the
// two ports, by the captions of the registration dialog's boxes). The library keeps the
// registrations on this machine, where every program of the machine shares them, so another
// program may have changed one since the dialog read it.
#include "desk/server/RecordStore.h"
#include "desk/server/LogonRegistrationStore.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct IServerInfo;
} // namespace qvlink

namespace desk {

// The registration's values; nothing when one could not be read.
[[nodiscard]] std::optional<StoredValues> registrationValues(qvlink::IServerInfo& info);

// The registrations as stored by then: a Client keeps the list it read when it was made, so
// each read and write takes a Client of its own.
struct StoredRegistrations {};

struct ServerRegistrationTraits {
    using Record = StoredValues;
    using Key = QString; // the server's name
    using Context = StoredRegistrations;
    static constexpr std::string_view kind = "server registration";
    // A registration is the address and settings this computer keeps for a server's name:
    // one registered anew names the same server, its settings weighed as changed ones.
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::AsChanged, .ownLogon = true};
    // Kept on this computer: no logon to end.
    [[nodiscard]] static qvlink::IClient* logon(Context&) { return nullptr; }

    [[nodiscard]] static QString what(const Key& name)
    {
        return QStringLiteral("The registration of server ") + name;
    }
    // The library answers "not there" only when it holds no registration of the name: it
    // asks no server for it.
    [[nodiscard]] static Held<Record> read(Context&, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    // Each value is checked as typed; a merge joins values each of which passed.
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static ServerResult write(Context&, const Key& name, const Record& record);
};

} // namespace desk
