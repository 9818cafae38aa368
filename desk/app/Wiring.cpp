#include "desk/app/Wiring.h"

#include "desk/access/AccessOpenersInstall.h"
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/users/UserOpenersInstall.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
    installIndexDefOpeners();
    installUserOpeners();
    installAccessOpeners();
}

} // namespace desk
