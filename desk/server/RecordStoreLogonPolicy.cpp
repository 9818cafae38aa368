/*
 * Reads the logon policy into captioned text values and writes such values back for the record
 * store. The table here binds each position to a getter and setter of the policy object, and the
 * read and write templates reach it by index, so the header's table can refer to them without
 * knowing the object's members. The store's read leaves the policy object in the context, and the
 * write fills that object and saves it.
 */
#include "desk/server/RecordStoreLogonPolicy.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

#include <iterator>

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;

// The policy's numbers as the object holds them, in the order of LogonPolicyTraits::fields.
constexpr RecordField<L> kNumbers[] = {
    numberField<L, &L::get_PasswordMinLength, &L::put_PasswordMinLength>(
        widths::PolicyMinLength.caption),
    numberField<L, &L::get_PasswordDuration, &L::put_PasswordDuration>(
        widths::PolicyExpiration.caption),
    numberField<L, &L::get_LogonAttempts, &L::put_LogonAttempts>(
        widths::PolicyLogonAttempts.caption),
    numberField<L, &L::get_IdleLogoffTime, &L::put_IdleLogoffTime>(
        widths::PolicyIdleLogoff.caption),
    numberField<L, &L::get_UserIdAsPassword, &L::put_UserIdAsPassword>(policyfield::Different),
    numberField<L, &L::get_PasswordNeverExpires, &L::put_PasswordNeverExpires>(
        policyfield::NeverExpires),
};
// Only the number of entries is checked, not their order: two entries swapped in one table would
// still compile and put a value under another's caption.
static_assert(std::size(kNumbers) == std::size(LogonPolicyTraits::fields));

// The policy object the server holds now.
ServerValue<com::ComPtr<L>> fetchPolicy(qvlink::IClient& client)
{
    com::Variant fetched;
    ServerResult result = serverCall(client, &qvlink::IClient::GetLogonDefaults, &fetched);
    com::ComPtr<L> policy;
    if (result.answered()) policy = objectOf<L>(fetched);
    return {std::move(result), policy};
}

} // namespace

namespace policyfield {

template <std::size_t I> FieldValue read(L& policy)
{
    return kNumbers[I].read(policy);
}
template <std::size_t I> ServerResult write(L& policy, const QString& text)
{
    return kNumbers[I].write(policy, text);
}

// The template bodies are visible only in this file, so each index the header's table uses is
// instantiated here for other files to link to. A seventh value would need read<6> and write<6> as
// well as an entry in both tables.
template FieldValue read<0>(L&);
template FieldValue read<1>(L&);
template FieldValue read<2>(L&);
template FieldValue read<3>(L&);
template FieldValue read<4>(L&);
template FieldValue read<5>(L&);
template ServerResult write<0>(L&, const QString&);
template ServerResult write<1>(L&, const QString&);
template ServerResult write<2>(L&, const QString&);
template ServerResult write<3>(L&, const QString&);
template ServerResult write<4>(L&, const QString&);
template ServerResult write<5>(L&, const QString&);

} // namespace policyfield

ServerRecord<StoredValues> LogonPolicyTraits::read(Context& context, const Key&)
{
    // Cleared first, so that after a failed read the write finds no policy and stops.
    context.policy.reset();
    const ServerValue<com::ComPtr<L>> policy = fetchPolicy(context.client);
    std::optional<StoredValues> values;
    if (policy.answered() && policy.value()) values = readFields<L>(*policy.value(), fields);
    if (!values)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Logon Defaults Save Failure")};
    // Kept only once the values were read, so the write never fills a policy that was not
    // compared.
    context.policy = policy.value();
    return {Listing::Listed, std::move(values), QString()};
}

ServerResult LogonPolicyTraits::write(Context& context, const Key&, const Record& record)
{
    // The store writes only after its read answered.
    if (!context.policy) return ServerResult(win::E_POINTER);
    // A value the policy did not take leaves it unsaved: Save would store it without.
    if (ServerResult put = writeFields<L>(*context.policy, fields, record); put.failed())
        return put;
    return recordWrite(context.policy, &L::Save);
}

} // namespace desk
