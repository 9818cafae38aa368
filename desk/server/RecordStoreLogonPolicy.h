#pragma once
// The server's logon policy as the record store compares it: value by value, by the captions
// of the policy dialog's fields, so that what another administrator stored since the
// dialog read it survives or is asked about.
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct ILogonDefaults;
} // namespace qvlink

namespace desk {

// The captions of the policy's two check boxes; its numbers are compared by their fields'.
namespace policyfield {
// UserIdAsPassword as stored: 1 is the box cleared.
inline constexpr std::string_view Different = "Userid and password must be different";
inline constexpr std::string_view NeverExpires = "Enable password never expires";
} // namespace policyfield

// Each value of the policy read and put as the policy object holds it, the I-th of the table
// below (RecordStoreLogonPolicy.cpp, where the object's members are known).
namespace policyfield {
template <std::size_t I> FieldValue read(qvlink::ILogonDefaults& policy);
template <std::size_t I> ServerResult write(qvlink::ILogonDefaults& policy, const QString& text);
template <std::size_t I>
constexpr RecordField<qvlink::ILogonDefaults> mergedField(std::string_view caption)
{
    return {caption, FieldMerge::ValueByValue, false, nullptr, {}, &read<I>, &write<I>};
}
} // namespace policyfield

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
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .fields = true};

    // In the dialog's order, by the captions of its fields and boxes. A policy not read whole
    // is not shown, compared or stored as if it were 0.
    // Each a number, compared as its decimal text.
    static constexpr RecordField<qvlink::ILogonDefaults> fields[] = {
        policyfield::mergedField<0>(widths::PolicyMinLength.caption),
        policyfield::mergedField<1>(widths::PolicyExpiration.caption),
        policyfield::mergedField<2>(widths::PolicyLogonAttempts.caption),
        policyfield::mergedField<3>(widths::PolicyIdleLogoff.caption),
        policyfield::mergedField<4>(policyfield::Different),
        policyfield::mergedField<5>(policyfield::NeverExpires),
    };

    [[nodiscard]] static QString what(const Key&) { return QStringLiteral("The logon policy"); }
    // The server always holds a policy: a read that fails is no answer, never "gone".
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key&);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Into the policy the read fetched.
    [[nodiscard]] static ServerResult write(Context& context, const Key&, const Record& record);
};

} // namespace desk
