#include "desk/app/SubMain.h"

#include "desk/app/Wiring.h"
#include "desk/common/Registry.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/HiveFile.h"

namespace desk::SubMain {

namespace {

// A settings file that cannot be read is named once, with what is wrong with it, before
// anything reads it; the program goes on with the settings it can read (which then say
// only that a setting is missing).
void NameUnreadableSettingsFiles()
{
    for (const win::HiveId hive : {win::HiveId::LocalMachine, win::HiveId::CurrentUser}) {
        const std::string fault = win::hiveFault(hive);
        if (fault.empty()) continue;
        ui::MsgBox(QStringLiteral("The settings file ") +
                       QString::fromStdString(win::hiveFilePath(hive)) + u' ' +
                       QString::fromStdString(fault) +
                       QStringLiteral(".\r\n\r\nThe settings it holds cannot be read, and no "
                                      "setting is saved to it until it is repaired."),
                   ui::vbOKOnly | ui::vbExclamation);
    }
}

} // namespace

void Main()
{
    NameUnreadableSettingsFiles();
    installOpeners();
    ProgramValues& program = WritableProgram();
    program.PdfViewerPath = Registry::GetPdfViewerPath();
    if (program.PdfViewerPath.isEmpty()) program.PdfViewerPath = Registry::FindAcrobatPath();

    ClearPdfCache();
    mail::clearAttachmentCopies();

    const QString setupFiles = Registry::GetSetupFilesPath();
    // Paths are built with "/"; the help service takes either separator.
    program.HelpFilePath = setupFiles.isEmpty() ? QStringLiteral("quiv.hlp")
                                                : setupFiles + QStringLiteral("/quiv.hlp");
    program.SecondHelpFilePath = program.HelpFilePath + QStringLiteral(">Second");

    // The window deletes itself when it closes; the program ends with it.
    auto* window = new frmReportSelMain;
    program.MainWindow = window;
    window->show();
}

} // namespace desk::SubMain
