#pragma once
// A server's registration as the record store compares it: value by value (the address and the
// two ports, by the captions of the registration dialog's boxes). The library keeps the
// registrations on this machine, where every program of the machine shares them, so another
// program may have changed one since the dialog read it.
#include "desk/server/LogonRegistrationStore.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The registrations as stored by then: a Client keeps the list it read when it was made, so
// each read and write takes a Client of its own.
struct StoredRegistrations {};

struct ServerRegistrationTraits {
    using Record = StoredValues;
    using Key = QString; // the server's name
    using Context = StoredRegistrations;
    static constexpr std::string_view kind = "server registration";
    // A registration is the address and settings this computer keeps for a server's name:
    // one registered anew names the same server, its settings compared as changed ones.
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::AsChanged, .ownLogon = true, .fields = true};
    // Kept on this computer: no logon to end.
    [[nodiscard]] static qvlink::IClient* logon(Context&) { return nullptr; }

    // By the captions of the registration dialog's boxes, whose texts are kept on this
    // computer and have no width of the server's.
    using S = qvlink::IServerInfo;
    static constexpr RecordField<S> fields[] = {
        textField<S, &S::get_Address, &S::put_Address>("IP Address"),
        numberField<S, &S::get_ReportServerPort, &S::put_ReportServerPort>("Report Server Port"),
        numberField<S, &S::get_LogonServerPort, &S::put_LogonServerPort>("Logon Port"),
    };

    [[nodiscard]] static QString what(const Key& name)
    {
        return QStringLiteral("The registration of server ") + name;
    }
    // The library answers "not there" only when it holds no registration of the name: it
    // asks no server for it.
    [[nodiscard]] static ServerRecord<Record> read(Context&, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    // Each value is checked as typed; a merge joins values each of which passed.
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static ServerResult write(Context&, const Key& name, const Record& record);
};

} // namespace desk
