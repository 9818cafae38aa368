/*
 * Shows the program's second help file at the caller's context number; file, command and context
 * are set before ShowHelp, which acts on them.
 */
#include "desk/search/SearchHelp.h"

#include "desk/common/ProgramValues.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Help.h"

namespace desk {

void showSearchHelp(QWidget* dialog, std::int32_t context)
{
    ui::CommonDialog help(dialog);
    help.HelpFile = SubMain::Program().SecondHelpFilePath;
    help.HelpCommand = ui::cdlHelpContext;
    help.HelpContext = context;
    help.ShowHelp();
}

} // namespace desk
