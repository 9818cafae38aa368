// Opening report windows for the other windows, entered in the program's register.
#include "desk/reportwin/ReportOpening.h"

#include "desk/common/LogonWindows.h"
#include "desk/common/ReportWindows.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportDefinitionCalls.h"
#include "desk/server/ReportDefinitionOpening.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/ReportVersionOpening.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

// Opens a version: the version object, or nothing after the failure box.
ReportVersionHandle openVersion(const std::shared_ptr<clsServer>& server, const QString& name,
                                std::int32_t version, const std::function<void()>& beforeBox = {})
{
    OpenedReportVersion opened = reportVersionOpened(server.get(), name, version);
    if (!opened.version) {
        if (beforeBox) beforeBox();
        const ui::MessageBoxRequest box = failureRequest(
            notOpened(QStringLiteral("Error opening Report"), opened, kNotOpenedStyle));
        (void)ui::MsgBox(box.text, box.style, box.title);
    }
    return std::move(opened.version);
}

// The window of this program that defines the profile of that name on that logon. Each
// definition window saves the whole profile as it loaded it, so a second one would undo
// what the first saved.
frmReportView* definitionWindowOf(const std::shared_ptr<clsServer>& server, const QString& name)
{
    for (const ReportWindows::Entry& entry : ReportWindows::Program().entries()) {
        auto* window = dynamic_cast<frmReportView*>(entry.window.data());
        if (!window || window->Server() != server || !window->definedProfile()) continue;
        // The name is the profile object's own, which a window that cannot give it has not
        // got as this one's.
        const auto defined = definedProfileName(window->definedProfile());
        if (defined.answered() && defined.value().trimmed() == name.trimmed()) return window;
    }
    return nullptr;
}

void bringForward(QWidget& window)
{
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
}

QString captionOf(const QString& name, std::int32_t version)
{
    return name + QLatin1Char(':') + QString::number(version);
}

} // namespace

ReportVersionHandle openedVersion(const std::shared_ptr<clsServer>& server, const QString& name,
                                  std::int32_t version)
{
    return reportVersionOpened(server.get(), name, version).version;
}

std::unique_ptr<frmReportView> versionWindow(const ReportVersionHandle& report,
                                             const OpenVersionRequest& request,
                                             const QString& caption)
{
    auto window = std::make_unique<frmReportView>();
    window->setReport(report);
    window->setRequest(request);
    if (!window->setCaption(caption)) return nullptr; // the window went during its load
    return window;
}

void showReportWindow(frmReportView& window)
{
    window.onClosed = [](frmReportView& closed) { forgetReportWindow(closed); };
    // Modeless, without an owner: its own place in the task bar.
    if (window.Show()) ReportWindows::Program().add(window);
}

void forgetReportWindow(frmReportView& window)
{
    ReportWindows::Program().remove(windowKey(window));
}

void OpenReportWindow(const OpenVersionRequest& request)
{
    ui::setScreenMousePointer(ui::vbHourglass);
    const auto restorePointer = [&request] { ui::setScreenMousePointer(request.mousePointer); };
    const auto report =
        openVersion(request.server, request.reportName, request.version, restorePointer);
    if (!report) return;
    auto window = versionWindow(report, request, captionOf(request.reportName, request.version));
    restorePointer();
    if (!window) return;
    bindToLogon(*window, request.server.get());
    showReportWindow(*window.release());
}

void OpenProfileDefinition(const ProfileDefinitionRequest& request)
{
    const bool newProfile = request.profileName.isEmpty();
    if (!newProfile) {
        if (frmReportView* open = definitionWindowOf(request.server, request.profileName)) {
            bringForward(*open);
            return;
        }
    }
    auto window = std::make_unique<frmReportView>();
    const bool withSample =
        newProfile ? !request.sampleName.isEmpty() : request.sampleVersion != -1;
    if (withSample) {
        const auto report = openVersion(request.server, request.sampleName, request.sampleVersion);
        if (!report) return;
        window->setReport(report);
    }
    const QString failure = QStringLiteral("Error creating Report Profile");
    const auto tell = [](const ui::MessageBoxRequest& box) {
        (void)ui::MsgBox(box.text, box.style, box.title);
    };
    if (!request.server || !request.server->LoggedOn()) {
        tell(failureBox(failure, CallRoute(), kNotOpenedStyle));
        return;
    }
    const auto profile = profileToDefine(*request.server, request.profileName);
    if (!profile.value()) {
        tell(failureBox(failure, profile, reportRoute(request.server.get(), {}), kNotOpenedStyle));
        return;
    }
    window->setReportProfile(profile.value());
    window->setServer(request.server);
    // A profile being edited is named in the caption; a new one has no name yet.
    if (!newProfile && !window->setCaption(captionOf(request.sampleName, request.sampleVersion)))
        return;
    bindToLogon(*window, request.server.get());
    showReportWindow(*window.release());
}

void installReportOpeners()
{
    openReportWindow().install(OpenReportWindow);
    printVersions().install(PrintVersions);
    printBatchDialog().install(showPrintBatch);
    printBatchStatusWindow().install(showPrintBatchStatus);
    openProfileDefinition().install(OpenProfileDefinition);
}

} // namespace desk
