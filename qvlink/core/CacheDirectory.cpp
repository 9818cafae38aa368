/*
 * Looks up the cache directory in the machine setting CacheRes, giving nothing when it is absent
 * or blank after trimming.
 */
#include "core/CacheDirectory.h"

#include "core/MachineSettings.h"
#include "core/TrimRight.h"

namespace qvlink {

std::optional<std::string> GetCacheRes()
{
    const std::optional<std::string> value = readMachineString("CacheRes");
    if (!value) return std::nullopt;
    std::string dir = trimRight(*value);
    if (dir.empty()) return std::nullopt;
    return dir;
}

} // namespace qvlink
