/*
 * Builds payloads that open with the same two key fields; the update then writes two permission
 * blocks side by side behind them.
 */
#include "qvlink/core/session/CommandSecurityRequests.h"

#include "qvlink/core/transport/RequestPayload.h"

namespace qvlink::cmdsecurityop {

namespace {

constexpr std::size_t kFields = 17;

RequestPayload keyed(std::size_t size, std::string_view userId, std::string_view profile)
{
    RequestPayload p(size);
    p.text(0, 9, userId).text(9, 8, profile);
    return p;
}

} // namespace

Payload cmdSecurityKey(std::string_view userId, std::string_view profile)
{
    return keyed(kFields + kBlockSize, userId, profile).take();
}

Payload cmdSecurityUpdate(std::string_view userId, std::string_view profile,
                          const Permissions& local, const Permissions& remote)
{
    RequestPayload p = keyed(kFields + 2 * kBlockSize, userId, profile);
    for (std::size_t i = 0; i < kPermissions; ++i) {
        // Entry 31, the last, puts the local value at 17 + 124 = 141 and the remote one at 289;
        // the final 20 bytes of both blocks stay unwritten.
        p.i32(kFields + 4 * i, local[i]);
        p.i32(kFields + kBlockSize + 4 * i, remote[i]);
    }
    return p.take();
}

} // namespace qvlink::cmdsecurityop
