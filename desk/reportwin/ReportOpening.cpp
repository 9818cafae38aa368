// Opening report windows for the other windows, entered in the program's register.
#include "desk/reportwin/ReportOpening.h"

#include "desk/common/AutomationText.h"
#include "desk/common/LogonWindows.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/clsServer.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

// One call into the server's connection: its status, or -1 when it failed as a call or
// the server is no longer logged on.
template <class Call> std::int32_t statusOf(const std::shared_ptr<clsServer>& server, Call&& call)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return -1;
    std::int32_t istat = -1;
    if (win::FAILED(call(*client, istat))) return -1;
    return istat;
}

// Opens a version: the version object, or nothing after the failure box.
com::ComPtr<qvlink::IReportVersion> openVersion(const std::shared_ptr<clsServer>& server,
                                                const QString& name, std::int32_t version,
                                                const std::function<void()>& beforeBox = {})
{
    auto report = openedVersion(server, name, version);
    if (!report) {
        if (beforeBox) beforeBox();
        ui::MsgBox(QStringLiteral("Error opening Report"), ui::vbOKOnly);
    }
    return report;
}

// The window of this program that defines the profile of that name on that logon. Each
// definition window saves the whole profile as it loaded it, so a second one would undo
// what the first saved.
frmReportView* definitionWindowOf(const std::shared_ptr<clsServer>& server, const QString& name)
{
    for (const ReportWindows::Entry& entry : ReportWindows::Program().entries()) {
        auto* window = dynamic_cast<frmReportView*>(entry.window.data());
        if (!window || window->Server() != server || !window->ReportProfile()) continue;
        com::Bstr defined;
        if (win::SUCCEEDED(window->ReportProfile()->get_PcRptName(defined.out())) &&
            fromBstr(defined).trimmed() == name.trimmed())
            return window;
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
    com::Variant opened;
    const std::int32_t status = statusOf(server, [&](qvlink::IClient& client, std::int32_t& istat) {
        return client.OpenReport(toBstr(name).get(), version, &opened, &istat);
    });
    return status >= 0 ? objectOf<qvlink::IReportVersion>(opened) : nullptr;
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
    com::Variant fetched;
    const std::int32_t status =
        statusOf(request.server, [&](qvlink::IClient& client, std::int32_t& istat) {
            return newProfile ? client.CreateReportDefinition(&fetched, &istat)
                              : client.GetReportDefinition(toBstr(request.profileName).get(),
                                                           &fetched, &istat);
        });
    auto profile = status >= 0 ? objectOf<qvlink::IReportProfile>(fetched) : nullptr;
    if (!profile) {
        ui::MsgBox(QStringLiteral("Error creating Report Profile"), ui::vbOKOnly);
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
