/*
 * Starts and ends a printer's document and shows a box when either fails. A false answer has
 * already been reported, or was the user's own cancel, so the caller needs no box of its own.
 */
#include "desk/common/PrintJobEnd.h"

#include "desk/common/FileFailure.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

namespace desk {

bool startPrintJob(ui::Printer& printer, const QString& what, QWidget* owner)
{
    if (printer.startDoc()) return true;
    // The user cancelled choosing the file of the PDF-file printer.
    if (win::GetLastError() == win::ERROR_CANCELLED) return false;
    // Taken before the message is built, because later calls may change the thread's last error;
    // the number shown and the words for it must agree.
    const win::DWORD error = win::GetLastError();
    ui::MsgBox(withFileError(QStringLiteral("Unable to start printing ") + what +
                                 QStringLiteral(", rc = ") + QString::number(error),
                             error),
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
    return false;
}

bool endPrintJob(ui::Printer& printer, const QString& what, QWidget* owner)
{
    if (printer.endDoc()) return true;
    // Read at once for the same reason as in startPrintJob; here a cancel has no silent way out.
    const win::DWORD error = win::GetLastError();
    ui::MsgBox(withFileError(QStringLiteral("Unable to finish printing ") + what +
                                 QStringLiteral(", rc = ") + QString::number(error),
                             error),
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
    return false;
}

} // namespace desk
