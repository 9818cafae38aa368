// The main window's report windows: opening a version or the definition of a report
// profile in a new report window, forgetting a window that closed, and the Window menu.
#include "desk/logon/AutomationText.h"
#include "desk/mainwin/WindowMenu.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/reportwin/ReportWindows.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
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

template <class I> com::ComPtr<I> objectOf(const com::VARIANT& value)
{
    com::ComPtr<I> object;
    if (value.vt == com::VT_DISPATCH && value.pdispVal)
        (void)value.pdispVal->QueryInterface(com::uuidof<I>(), object.outVoid());
    return object;
}

// Opens a version: the version object, or nothing after the failure box.
com::ComPtr<qvlink::IReportVersion> openVersion(const std::shared_ptr<clsServer>& server,
                                                const QString& name, std::int32_t version,
                                                const std::function<void()>& beforeBox = {})
{
    com::Variant opened;
    const std::int32_t status = statusOf(server, [&](qvlink::IClient& client, std::int32_t& istat) {
        return client.OpenReport(toBstr(name).get(), version, &opened, &istat);
    });
    auto report = status >= 0 ? objectOf<qvlink::IReportVersion>(opened) : nullptr;
    if (!report) {
        if (beforeBox) beforeBox();
        ui::MsgBox(QStringLiteral("Error opening Report"), ui::vbOKOnly);
    }
    return report;
}

QString captionOf(const QString& name, std::int32_t version)
{
    return name + QLatin1Char(':') + QString::number(version);
}

} // namespace

void frmReportSelMain::createWindowMenu()
{
    windowMenu_ = std::make_unique<WindowMenu>(*this);
    ui::MenuItem& window =
        menus_->addTopLevel(QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    window.add(QStringLiteral("mnuWindowCascadeAll"), QStringLiteral("&Cascade All")).onClick =
        [this] { windowMenu_->CascadeAll(); };
    window.add(QStringLiteral("mnuWindowMinimizeAll"), QStringLiteral("&Minimize All")).onClick =
        [this] { windowMenu_->MinimizeAll(); };
    window.add(QStringLiteral("mnuWindowRestoreReports"), QStringLiteral("&Restore Reports"))
        .onClick = [this] { windowMenu_->RestoreReports(); };
    window.add(QStringLiteral("mnuWindowCloseReports"), QStringLiteral("C&lose Reports")).onClick =
        [this] { windowMenu_->CloseReports(); };
}

void frmReportSelMain::showReportWindow(frmReportView& window)
{
    window.onClosed = [this](frmReportView& closed) { CloseReport(closed); };
    // Modeless, without an owner: its own place in the task bar.
    if (window.Show()) ReportWindows::Program().add(window);
}

void frmReportSelMain::OpenReport(const std::shared_ptr<clsServer>& server,
                                  const QString& reportName, std::int32_t version, bool openIndex,
                                  std::int32_t indexNumber,
                                  com::ComPtr<qvlink::ISearchCriteriaCollection> searchCriteria,
                                  std::int32_t versionSize)
{
    ui::setScreenMousePointer(ui::vbHourglass);
    auto window = std::make_unique<frmReportView>();
    const auto report = openVersion(server, reportName, version,
                                    [this] { ui::setScreenMousePointer(state_.mMousePointer); });
    if (!report) return;
    window->setReport(report);
    window->setServer(server);
    window->setIndexNumber(indexNumber);
    window->setSearchCriteria(std::move(searchCriteria));
    window->setOpenIndex(openIndex);
    const bool loaded = window->setCaption(captionOf(reportName, version));
    window->setVersionSize(versionSize);
    ui::setScreenMousePointer(state_.mMousePointer);
    if (!loaded) return; // the window went during its load, and deletes itself
    showReportWindow(*window.release());
}

void frmReportSelMain::OpenReportCustomIndex(const std::shared_ptr<clsServer>& server,
                                             const QString& reportName, std::int32_t version,
                                             std::int32_t pageNumber)
{
    ui::setScreenMousePointer(ui::vbHourglass);
    const auto report = openVersion(server, reportName, version,
                                    [this] { ui::setScreenMousePointer(state_.mMousePointer); });
    if (!report) return;
    auto window = std::make_unique<frmReportView>();
    window->setReport(report);
    window->setServer(server);
    window->setIndexNumber(0);
    window->setPageNo(pageNumber);
    window->setSearchCriteria(nullptr);
    window->setOpenIndex(false);
    const bool loaded = window->setCaption(captionOf(reportName, version));
    window->setVersionSize(200000);
    ui::setScreenMousePointer(state_.mMousePointer);
    if (!loaded) return;
    showReportWindow(*window.release());
}

void frmReportSelMain::DefineNewReportProfile(const std::shared_ptr<clsServer>& server,
                                              const QString& sampleName, std::int32_t sampleVersion)
{
    auto window = std::make_unique<frmReportView>();
    if (!sampleName.isEmpty()) {
        const auto report = openVersion(server, sampleName, sampleVersion);
        if (!report) return;
        window->setReport(report);
    }
    com::Variant created;
    const std::int32_t status = statusOf(server, [&](qvlink::IClient& client, std::int32_t& istat) {
        return client.CreateReportDefinition(&created, &istat);
    });
    auto profile = status >= 0 ? objectOf<qvlink::IReportProfile>(created) : nullptr;
    if (!profile) {
        ui::MsgBox(QStringLiteral("Error creating Report Profile"), ui::vbOKOnly);
        return;
    }
    window->setReportProfile(profile);
    window->setServer(server);
    showReportWindow(*window.release());
}

void frmReportSelMain::EditReportProfileDefinition(const std::shared_ptr<clsServer>& server,
                                                   const QString& sampleName,
                                                   std::int32_t sampleVersion,
                                                   const QString& profileName)
{
    auto window = std::make_unique<frmReportView>();
    if (sampleVersion != -1) {
        const auto report = openVersion(server, sampleName, sampleVersion);
        if (!report) return;
        window->setReport(report);
    }
    com::Variant fetched;
    const std::int32_t status = statusOf(server, [&](qvlink::IClient& client, std::int32_t& istat) {
        return client.GetReportDefinition(toBstr(profileName).get(), &fetched, &istat);
    });
    auto profile = status >= 0 ? objectOf<qvlink::IReportProfile>(fetched) : nullptr;
    if (!profile) {
        ui::MsgBox(QStringLiteral("Error creating Report Profile"), ui::vbOKOnly);
        return;
    }
    window->setReportProfile(profile);
    window->setServer(server);
    if (!window->setCaption(captionOf(sampleName, sampleVersion))) return;
    showReportWindow(*window.release());
}

void frmReportSelMain::CloseReport(frmReportView& window)
{
    ReportWindows::Program().remove(windowKey(window));
}

} // namespace desk
