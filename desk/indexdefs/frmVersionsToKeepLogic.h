#pragma once
// The "Assign Index" dialog apart from its widgets: the number of report versions a
// newly assigned index keeps in the master index. Tests drive it directly.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class frmVersionsToKeepLogic {
public:
    [[nodiscard]] std::int32_t VersionsToKeep() const { return VersionsToKeep_; }
    // The box refusing the text; nothing when accepted.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK(const QString& typed);

private:
    std::int32_t VersionsToKeep_ = -1;
};

} // namespace desk
