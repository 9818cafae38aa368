#include "desk/indexdefs/frmVersionsToKeepLogic.h"
#include "desk/indexdefs/BoxNumber.h"

#include <limits>

namespace desk {

std::optional<ui::MessageBoxRequest> frmVersionsToKeepLogic::OK(const QString& typed)
{
    // A number that rounds below 1 ("0.4") would index no version at all, and one beyond
    // the 32 bits the definition keeps would turn negative: both are refused as 0 is.
    const auto versions =
        boxnumber::placing(typed.trimmed(), std::numeric_limits<std::int32_t>::max());
    if (!versions)
        return ui::MessageBoxRequest{QStringLiteral("Please enter the number of Report Versions."),
                                     ui::vbOKOnly | ui::vbExclamation, QString()};
    VersionsToKeep_ = *versions;
    return std::nullopt;
}

} // namespace desk
