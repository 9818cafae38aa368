#include "desk/app/Wiring.h"

#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/search/SearchOpenersInstall.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
    installIndexDefOpeners();
    installSearchOpeners();
}

} // namespace desk
