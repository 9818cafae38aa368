// Opening report windows for the other windows, entered in the program's register.
#include "desk/reportwin/ReportOpening.h"

#include "desk/common/AutomationText.h"
#include "desk/common/FailureBox.h"
#include "desk/common/LogonWindows.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

// Opens a version: the version object, or nothing after the failure box.
com::ComPtr<qvlink::IReportVersion> openVersion(const std::shared_ptr<clsServer>& server,
                                                const QString& name, std::int32_t version,
                                                const std::function<void()>& beforeBox = {})
{
    OpenedVersion opened =
        versionOpened(server.get(), name, version, QStringLiteral("Error opening Report"));
    if (!opened.version) {
        if (beforeBox) beforeBox();
        ui::MsgBox(opened.failure, ui::vbOKOnly);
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
        if (!window || window->Server() != server || !window->ReportProfile()) continue;
        // The name is the profile object's own, which a window that cannot give it has not
        // got as this one's.
        const auto defined =
            serverRead(window->ReportProfile(), &qvlink::IReportProfile::get_PcRptName);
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

com::ComPtr<qvlink::IReportVersion> openedVersion(const std::shared_ptr<clsServer>& server,
                                                  const QString& name, std::int32_t version)
{
    return versionOpened(server.get(), name, version, QString()).version;
}

std::unique_ptr<frmReportView> versionWindow(com::ComPtr<qvlink::IReportVersion> report,
                                             const OpenVersionRequest& request,
                                             const QString& caption)
{
    auto window = std::make_unique<frmReportView>();
    window->setReport(std::move(report));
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
    qvlink::IClient* client = request.server ? request.server->ServerConnection() : nullptr;
    if (!client) {
        ui::MsgBox(failure, ui::vbOKOnly);
        return;
    }
    com::Variant fetched;
    const ServerResult result =
        newProfile ? serverCall(client, &qvlink::IClient::CreateReportDefinition, &fetched)
                   : serverCall(client, &qvlink::IClient::GetReportDefinition,
                                toBstr(request.profileName).get(), &fetched);
    auto profile = answeredObject<qvlink::IReportProfile>(result, fetched);
    if (!profile) {
        ui::MsgBox(failureText(failure, result, CallRoute(client)), ui::vbOKOnly);
        return;
    }
    window->setReportProfile(profile);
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
