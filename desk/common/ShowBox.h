#pragma once
// Shows the message box a logic class asked for, owned by the dialog that shows it.
#include "platform/ui/MessageBox.h"

class QWidget;

namespace desk {

void showBox(const ui::MessageBoxRequest& box, QWidget* owner);

} // namespace desk
