#include "desk/app/SubMain.h"

#include "desk/app/Wiring.h"
#include "desk/common/Registry.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/mail/AttachmentCopies.h"

namespace desk::SubMain {

void Main()
{
    Registry::NameUnreadableSettingsFiles();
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
