#pragma once
// How a dialog opened from a report window shows its boxes: through the window, whose failure
// presenter reports a lost connection once in the action and counts a notice as no failure. A
// dialog made alone shows them itself, over itself, as the presenter built them.
#include "desk/server/FailureBox.h"

#include <functional>

class QWidget;

namespace desk {

class frmReportView;

using DialogBoxes = std::function<void(const ActionBox&)>;

// The boxes shown through the window: a failure as its reportFailure shows one, a notice as its
// other questions and notices.
[[nodiscard]] DialogBoxes windowBoxes(frmReportView& window);
// The boxes shown over `dialog` as they are.
[[nodiscard]] DialogBoxes ownBoxes(QWidget* dialog);

} // namespace desk
