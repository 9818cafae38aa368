/*
 * Reads, edits and saves the logon policy. fetchLogonPolicy gets the policy object, the readers
 * take its values by caption or one number at a time, editedLogonPolicy merges the dialog's input
 * into the loaded values, and storeLogonPolicy hands both sets to the record store.
 */
#include "desk/server/LogonPolicyCalls.h"

#include "desk/server/RecordFields.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStoreLogonPolicy.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using L = qvlink::ILogonDefaults;

// Returns a pointer to the member getter rather than the number, so that logonPolicyNumber can
// make the call through serverRead and keep its result.
win::HRESULT (L::*getterOf(LogonPolicyNumber number))(std::int32_t*)
{
    switch (number) {
    case LogonPolicyNumber::MinLength: return &L::get_PasswordMinLength;
    case LogonPolicyNumber::Expiration: return &L::get_PasswordDuration;
    case LogonPolicyNumber::LogonAttempts: return &L::get_LogonAttempts;
    case LogonPolicyNumber::IdleLogoff: return &L::get_IdleLogoffTime;
    case LogonPolicyNumber::UserIdAsPassword: return &L::get_UserIdAsPassword;
    case LogonPolicyNumber::NeverExpires: return &L::get_PasswordNeverExpires;
    }
    // Reached only with a value outside the enum, since each enumerator returns above.
    return &L::get_PasswordMinLength;
}

// The two boxes as the policy stores them.
StoredValues boxValues(const LogonPolicyBoxes& boxes)
{
    // The first flag is stored the other way round from its box: "different" ticked is stored as
    // 0, unticked as 1.
    return {{captionOf(policyfield::Different),
             QString::number(boxes.userIdAndPasswordDifferent ? 0 : 1)},
            {captionOf(policyfield::NeverExpires), QString::number(boxes.neverExpires ? 1 : 0)}};
}

} // namespace

StoredValues editedLogonPolicy(const StoredValues& loaded, const LogonPolicyBoxes& shown,
                               const LogonPolicyBoxes& now,
                               const std::array<std::int32_t, 4>& numbers)
{
    // With neverExpires false in `shown` and true in `now`, the loaded flag becomes "1"; with both
    // the same it stays as loaded.
    StoredValues edited = touchedOnly(loaded, boxValues(shown), boxValues(now));
    // numbers[i] goes under the caption of fields[i], so the first four entries of the field table
    // must keep the order of the caller's array. These are set whether or not the user changed
    // them.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        setValue(edited, captionOf(LogonPolicyTraits::fields[i].caption),
                 QString::number(numbers[i]));
    return edited;
}

ServerValue<LogonDefaultsHandle> fetchLogonPolicy(const clsServer& logon)
{
    com::Variant fetched;
    ServerResult read =
        serverCall(logon.ServerConnection(), &qvlink::IClient::GetLogonDefaults, &fetched);
    // The object is taken out while `read` is still whole; the next line moves it away.
    LogonDefaultsHandle policy = handleOf(answeredObject<L>(read, fetched));
    return {std::move(read), std::move(policy)};
}

// Uses the same field table as putLogonPolicyValues, so the captions that key the values agree
// both ways. The handle must hold a policy.
std::optional<StoredValues> logonPolicyValues(const LogonDefaultsHandle& policy)
{
    return readFields<L>(*objectIn(policy), LogonPolicyTraits::fields);
}

ServerValue<std::int32_t> logonPolicyNumber(const LogonDefaultsHandle& policy,
                                            LogonPolicyNumber number)
{
    return serverRead(*objectIn(policy), getterOf(number));
}

ServerResult putLogonPolicyValues(const LogonDefaultsHandle& policy, const StoredValues& values)
{
    return writeFields<L>(*objectIn(policy), LogonPolicyTraits::fields, values);
}

LogonStoreAnswer storeLogonPolicy(const clsServer& logon, const StoredValues& loaded,
                                  const StoredValues& edited, const Ask& ask)
{
    // The policy is fetched without a name, so the record is opened with an empty key.
    LogonPolicyContext context{*logon.ServerConnection(), nullptr};
    return logonStoreAnswer(
        RecordStore<LogonPolicyTraits>::opened({}, loaded).store(context, edited, ask));
}

} // namespace desk
