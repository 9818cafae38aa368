#pragma once
// The server's logon policy over the user's logon: the policy object the server holds, its
// numbers as the object holds them, and the save of the whole policy through the record
// store, over what the server holds by then.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/LogonStoreAnswer.h"
#include "desk/server/ServerResult.h"

#include <array>
#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

enum class LogonPolicyNumber {
    MinLength,
    Expiration,
    LogonAttempts,
    IdleLogoff,
    UserIdAsPassword, // 1: the user id may be the password
    NeverExpires,
};

// The policy the server holds now; none unless the call answered.
[[nodiscard]] ServerValue<LogonDefaultsHandle> fetchLogonPolicy(const clsServer& logon);
// The policy's values as the store compares them; nothing unless every one was read.
[[nodiscard]] std::optional<StoredValues> logonPolicyValues(const LogonDefaultsHandle& policy);
[[nodiscard]] ServerValue<std::int32_t> logonPolicyNumber(const LogonDefaultsHandle& policy,
                                                          LogonPolicyNumber number);
// Puts the values into the policy object, without saving it: the first put that failed.
[[nodiscard]] ServerResult putLogonPolicyValues(const LogonDefaultsHandle& policy,
                                                const StoredValues& values);

// The policy's two flags as the dialog's boxes show them.
struct LogonPolicyBoxes {
    bool userIdAndPasswordDifferent = true;
    bool neverExpires = false;
};
// The policy as the dialog stores it: what it loaded, with a flag replaced only where the user
// changed its box between `shown` and `now` (so a flag the box cannot show goes back as
// loaded), and the first four numbers (MinLength to IdleLogoff) as given.
[[nodiscard]] StoredValues editedLogonPolicy(const StoredValues& loaded,
                                             const LogonPolicyBoxes& shown,
                                             const LogonPolicyBoxes& now,
                                             const std::array<std::int32_t, 4>& numbers);

// Saves `edited` over the policy as the server holds it by then, compared against `loaded`
// (what the dialog read): what another administrator stored since stays, or `ask` is asked.
// The logon is logged on.
[[nodiscard]] LogonStoreAnswer storeLogonPolicy(const clsServer& logon, const StoredValues& loaded,
                                                const StoredValues& edited, const Ask& ask);

} // namespace desk
