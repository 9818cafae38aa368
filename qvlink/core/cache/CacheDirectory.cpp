#include "qvlink/core/cache/CacheDirectory.h"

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
    return directory ? win::programCacheFolder(*directory) : std::nullopt;
}

} // namespace qvlink
