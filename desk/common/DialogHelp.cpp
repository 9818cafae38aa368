/*
 * Opens a help topic by its context number, using the program's secondary help file path.
 */
#include "desk/common/DialogHelp.h"

#include "desk/common/ProgramValues.h"
#include "platform/ui/Help.h"

namespace desk {

void showDialogHelp(std::int32_t context)
{
    ui::showHelp({SubMain::Program().SecondHelpFilePath, ui::cdlHelpContext, context});
}

} // namespace desk
