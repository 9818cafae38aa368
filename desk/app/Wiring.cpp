/*
 * Calls the install function of each window family in turn. SubMain::Main runs it before it
 * creates the main window, so the openers are in place by the time that window can ask for one.
 */
#include "desk/app/Wiring.h"

#include "desk/access/AccessOpenersInstall.h"
#include "desk/export/ExportOpenersInstall.h"
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/profiles/ProfileOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/search/SearchOpenersInstall.h"
#include "desk/users/UsersOpenersInstall.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
    installIndexDefOpeners();
    installSearchOpeners();
    installProfileOpeners();
    installUsersOpeners();
    installAccessOpeners();
    installExportOpeners();
}

} // namespace desk
