/*
 * Opens a topic of the program's help file through the common dialog, and makes the Esc key of a
 * dialog do the same.
 */
#include "desk/access/AccessHelp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/ProgramValues.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Help.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyFilter.h"

namespace desk {

void showHelpTopic(QWidget* owner, std::int32_t context)
{
    ui::CommonDialog help(owner);
    help.HelpFile = SubMain::Program().HelpFilePath;
    help.HelpCommand = ui::cdlHelpContext;
    help.HelpContext = context;
    help.ShowHelp();
}

void escapeShowsHelp(QWidget* dialog, std::int32_t context)
{
    ui::KeyEventFilter::installPreview(dialog)->onKeyDown(
        guarded(dialog, [dialog, context](ui::KeyCode& key, ui::ShiftState) {
            if (key != ui::vbKeyEscape) return;
            // Zeroing the key consumes the press; left as it was, Esc would go on to the dialog
            // and could close it.
            key = 0;
            showHelpTopic(dialog, context);
        }));
}

} // namespace desk
