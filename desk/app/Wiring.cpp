#include "desk/app/Wiring.h"

#include "desk/access/AccessOpenersInstall.h"
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/users/UsersOpenersInstall.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
    installIndexDefOpeners();
    installUsersOpeners();
    installAccessOpeners();
}

} // namespace desk
