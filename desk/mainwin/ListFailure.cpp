/*
 * Splits the outcome of a list call in two: an outright failure leaves as an exception, a status
 * goes back to the caller. The code that catches the exception passes it to ShowListFailure.
 */
#include "desk/mainwin/ListFailure.h"

#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"

namespace desk {

std::int32_t listStatus(const ServerResult& result)
{
    // A failure without details still throws, with an empty ServerFailure; a negative istat is
    // returned, not thrown.
    if (win::FAILED(result.hr())) throw ListFailure{result.failure().value_or(ServerFailure{})};
    return result.istat();
}

void ShowListFailure(const clsServer& server, const QString& what, const ListFailure& failure,
                     QWidget* owner)
{
    const QString first = QStringLiteral("Unable to list the ") + what +
                          QStringLiteral(" of server ") + server.Name() + QLatin1Char('.');
    ui::MsgBox(failureText(failureOf(first, failure.failure, server.ServerConnection())),
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
}

} // namespace desk
