#pragma once
// Opening report windows for the other windows: a version (also at a page), the definition
// of a report profile, each shown modeless and entered in the program's register of report
// windows, which the window leaves when it closes.
#include "desk/server/Handles.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace desk {

class clsServer;
class frmReportView;

// A report or profile that cannot be opened for a window is reported with OK alone and no
// icon, as the program has always reported it; the presenter adds only why (the connection lost).
inline constexpr std::int32_t kNotOpenedStyle = ui::vbOKOnly;

// The version through the server's connection; nothing when it cannot be opened (a
// negative status, a failed call, no longer logged on).
[[nodiscard]] ReportVersionHandle openedVersion(const std::shared_ptr<clsServer>& server,
                                                const QString& name, std::int32_t version);

// A report window over a version already open, with the request's inputs, loaded through
// its caption; nothing when its load unloaded it.
[[nodiscard]] std::unique_ptr<frmReportView> versionWindow(const ReportVersionHandle& report,
                                                           const OpenVersionRequest& request,
                                                           const QString& caption);

void OpenReportWindow(const OpenVersionRequest& request);
void OpenProfileDefinition(const ProfileDefinitionRequest& request);
// Shows a loaded window and enters it in the register; it leaves the register as it closes.
void showReportWindow(frmReportView& window);
// Takes a window out of the register (its closing does it too).
void forgetReportWindow(frmReportView& window);

// Installs the report window's openers of desk/server/ReportOpeners.h and
// desk/server/VersionPrintOpeners.h.
void installReportOpeners();

} // namespace desk
