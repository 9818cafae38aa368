// The main window's report windows: opening a version or the definition of a report
// profile in a new report window (through the report window's openers), and the Window menu.
#include "desk/mainwin/WindowMenu.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/Menu.h"

namespace desk {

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

void frmReportSelMain::OpenReport(OpenVersionRequest request)
{
    request.mousePointer = state_.mMousePointer;
    openReportWindow()(request);
}

void frmReportSelMain::OpenReportCustomIndex(const std::shared_ptr<clsServer>& server,
                                             const QString& reportName, std::int32_t version,
                                             std::int32_t pageNumber)
{
    // A search hit: the page is known, no index is opened, and the size is not asked for.
    openReportWindow()({.server = server,
                        .reportName = reportName,
                        .version = version,
                        .versionSize = 200000,
                        .pageNumber = pageNumber,
                        .mousePointer = state_.mMousePointer});
}

void frmReportSelMain::DefineNewReportProfile(const std::shared_ptr<clsServer>& server,
                                              const QString& sampleName, std::int32_t sampleVersion)
{
    openProfileDefinition()({server, sampleName, sampleVersion, QString()});
}

void frmReportSelMain::EditReportProfileDefinition(const std::shared_ptr<clsServer>& server,
                                                   const QString& sampleName,
                                                   std::int32_t sampleVersion,
                                                   const QString& profileName)
{
    openProfileDefinition()({server, sampleName, sampleVersion, profileName});
}

} // namespace desk
