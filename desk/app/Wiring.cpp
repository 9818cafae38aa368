#include "desk/app/Wiring.h"

#include "desk/export/ExportOpenersInstall.h"
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/reportwin/ReportOpening.h"

namespace desk {

void installOpeners()
{
    installLogonOpeners();
    installReportOpeners();
    installIndexDefOpeners();
    installExportOpeners();
}

} // namespace desk
