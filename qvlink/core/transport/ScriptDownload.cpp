#include "qvlink/core/transport/ScriptDownload.h"

namespace qvlink {

std::optional<std::string> receiveScript(std::string_view firstReply, const NextDownloadReply& next,
                                         std::uint32_t limit)
{
    std::string script;
    std::uint64_t total = 0;
    std::string reply(firstReply);
    for (bool atFirst = true;; atFirst = false) {
        const auto chunk = parseDownloadChunk(reply);
        if (!chunk || chunk->first != atFirst) return std::nullopt;
        if (atFirst) {
            if (chunk->total > limit) return std::nullopt;
            total = chunk->total;
            script.reserve(total);
        }
        // A chunk that would run past the announced total is not taken and ends the
        // script short, which fails it below.
        const bool overrun = script.size() + chunk->data.size() > total;
        if (!overrun) script.append(chunk->data);
        if (chunk->last || overrun) {
            if (script.size() != total) return std::nullopt;
            break;
        }
        if (!next(reply)) return std::nullopt;
        // Every announced byte arrived, yet the server went on sending: the script does
        // not match what was announced.
        if (script.size() == total) return std::nullopt;
    }
    const std::size_t end = script.find('\0');
    if (end != std::string::npos) script.resize(end);
    return script;
}

} // namespace qvlink
