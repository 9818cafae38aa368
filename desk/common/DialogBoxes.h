#pragma once
// What every window family's dialogs do with their boxes: show the message box a logic class
// asked for, and select a text box's whole text when it is entered (by key or mouse).
#include "platform/ui/MessageBox.h"

class QLineEdit;
class QWidget;

namespace desk {

void showBox(const ui::MessageBoxRequest& box, QWidget* owner);
void selectAllOnEntry(QLineEdit* box);

} // namespace desk
