#pragma once
// Opening report windows for the other windows: a version (also at a page), the definition
// of a report profile, each shown modeless and entered in the program's register of report
// windows, which the window leaves when it closes.
#include "desk/common/ReportOpeners.h"

namespace desk {

class frmReportView;

void OpenReportWindow(const OpenVersionRequest& request);
void OpenProfileDefinition(const ProfileDefinitionRequest& request);
// Shows a loaded window and enters it in the register; it leaves the register as it closes.
void showReportWindow(frmReportView& window);
// Takes a window out of the register (its closing does it too).
void forgetReportWindow(frmReportView& window);

// Installs the two openers of desk/common/ReportOpeners.h.
void installReportOpeners();

} // namespace desk
