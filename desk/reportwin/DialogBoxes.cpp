#include "desk/reportwin/DialogBoxes.h"

#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"

namespace desk {

DialogBoxes windowBoxes(frmReportView& window)
{
    return [&window](const ActionBox& box) {
        // A failure goes to the window in its parts, for the window to add the connections' state.
        if (box.kind() == ActionBox::Kind::Failure) {
            window.reportFailure(box.parts());
            return;
        }
        const ui::MessageBoxRequest shown = box.request();
        (void)window.ask(shown.text, shown.style, shown.title);
    };
}

DialogBoxes ownBoxes(QWidget* dialog)
{
    return [dialog](const ActionBox& box) {
        const ui::MessageBoxRequest shown = box.request();
        (void)ui::MsgBox(shown.text, shown.style, shown.title, dialog);
    };
}

} // namespace desk
