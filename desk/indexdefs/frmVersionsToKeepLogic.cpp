#include "desk/indexdefs/frmVersionsToKeepLogic.h"
#include "desk/common/NumberBox.h"

#include <limits>

namespace desk {

std::optional<ui::MessageBoxRequest> frmVersionsToKeepLogic::OK(const QString& typed)
{
    // Read whole or refused saying why: "2.5" or "12abc" is no count of versions, and 0 would
    // index none.
    const BoxNumber versions =
        NumberBox().read(typed, {1, std::numeric_limits<std::int32_t>::max(),
                                 QStringLiteral("Please enter the number of Report Versions.")});
    if (!versions.value)
        return ui::MessageBoxRequest{versions.refusal, ui::vbOKOnly | ui::vbExclamation, QString()};
    VersionsToKeep_ = *versions.value;
    return std::nullopt;
}

} // namespace desk
