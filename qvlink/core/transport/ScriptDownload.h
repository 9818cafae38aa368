#pragma once
// Collects a custom index script that the server sends as download chunks. The script
// is held in memory, so the total the server announces is capped by the machine setting
// "Script Buffer" (kilobytes; missing or 0 means 4096, that is 4 MiB) before anything
// is allocated.
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/transport/DownloadChunk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

inline constexpr std::uint32_t kDefaultScriptLimit = 4096u * 1024u;

// The cap in bytes, from the machine setting.
inline std::uint32_t scriptDownloadLimit()
{
    const auto kilobytes = readMachineDword("Script Buffer");
    if (!kilobytes || *kilobytes == 0) return kDefaultScriptLimit;
    constexpr std::uint32_t maxKilobytes = 0xFFFFFFFFu / 1024u;
    return *kilobytes > maxKilobytes ? maxKilobytes * 1024u : *kilobytes * 1024u;
}

// `firstReply` is the accepted reply to the script request. The script text up to its
// first NUL, or nothing when the chunks do not add up to exactly the announced total,
// the total exceeds `limit`, or a receive fails.
[[nodiscard]] std::optional<std::string>
receiveScript(std::string_view firstReply, const NextDownloadReply& next, std::uint32_t limit);

} // namespace qvlink
