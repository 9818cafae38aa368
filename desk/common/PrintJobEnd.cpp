#include "desk/common/PrintJobEnd.h"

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
    ui::MsgBox(QStringLiteral("Unable to start printing ") + what + QStringLiteral(", rc = ") +
                   QString::number(win::GetLastError()),
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
    return false;
}

bool endPrintJob(ui::Printer& printer, const QString& what, QWidget* owner)
{
    if (printer.endDoc()) return true;
    ui::MsgBox(QStringLiteral("Unable to finish printing ") + what + QStringLiteral(", rc = ") +
                   QString::number(win::GetLastError()),
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
    return false;
}

} // namespace desk
