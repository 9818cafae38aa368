#pragma once
// The server's logon policy as the record store weighs it: value by value, by the captions
// of the policy dialog's fields, so that what another administrator stored since the
// dialog read it survives or is asked about.
#include "desk/common/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct ILogonDefaults;
} // namespace qvlink

namespace desk {

// The policy's values by the captions of the dialog's fields; nothing when one could not be
// read (a policy missing one is not shown, weighed or stored as if it held 0). Their write
// into a policy object: the first put it refused.
[[nodiscard]] std::optional<StoredValues> logonPolicyValues(qvlink::ILogonDefaults& policy);
[[nodiscard]] ServerResult writeLogonPolicy(qvlink::ILogonDefaults& policy,
                                            const StoredValues& values);

struct LogonPolicyKey {}; // the server holds one policy

// The client, and the policy object the store's read fetched: the write puts into that one,
// so that storing asks the server for no second policy between the read and the save.
struct LogonPolicyContext {
    qvlink::IClient& client;
    com::ComPtr<qvlink::ILogonDefaults> policy;
};

struct LogonPolicyTraits {
    using Record = StoredValues;
    using Key = LogonPolicyKey;
    using Context = LogonPolicyContext;
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }
    static constexpr std::string_view kind = "logon policy";
    // The server holds one policy, never deleted.
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::NotReused, .ownLogon = true};

    [[nodiscard]] static QString what(const Key&) { return QStringLiteral("The logon policy"); }
    // The server always holds a policy: a read that fails is no answer, never "gone".
    [[nodiscard]] static Held<Record> read(Context& context, const Key&);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Into the policy the read fetched.
    [[nodiscard]] static ServerResult write(Context& context, const Key&, const Record& record);
};

} // namespace desk
