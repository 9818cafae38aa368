#include "desk/app/Wiring.h"

#include "desk/logon/LogonOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
}

} // namespace desk
