#include "desk/access/RefusedRecord.h"

namespace desk {

ui::MessageBoxRequest refusedRecordBox(const QString& failure, const QString& what, bool held,
                                       bool morePending)
{
    QString text = failure + QStringLiteral("\r\n\r\n") + what;
    text += held ? QStringLiteral(" stays as the server holds it, and the list shows it so.")
                 : QStringLiteral(" is not on the server, and the list no longer shows it.");
    if (morePending) text += QStringLiteral("\r\nPress OK to send the other changes.");
    return {text, ui::vbExclamation, QString()};
}

} // namespace desk
