#include "qvlink/core/cache/CacheDirectory.h"

#include "platform/win/FileMode.h"
#include "platform/win/ProgramCacheFolder.h"
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

std::optional<std::string> GetCacheRes()
{
    const std::optional<std::string> value = readMachineString("CacheRes");
    if (!value) return std::nullopt;
    std::string dir = trimRight(*value);
    if (dir.empty()) return std::nullopt;
    return dir;
}

std::optional<std::string> GetProgramCache()
{
    const auto directory = GetCacheRes();
    // Every download makes the cache directory again when it was removed, as it makes the
    // program's own folder in it again.
    if (!directory || !win::makeOwnerOnlyDirectory(*directory)) return std::nullopt;
    return win::programCacheFolder(*directory);
}

} // namespace qvlink
