/*
 * Passes a request's text, style and title to ui::MsgBox together with the owning window.
 */
#include "desk/common/ShowBox.h"

namespace desk {

void showBox(const ui::MessageBoxRequest& box, QWidget* owner)
{
    ui::MsgBox(box.text, box.style, box.title, owner);
}

} // namespace desk
