#include "desk/access/RefusedRecord.h"

#include "desk/server/FailureBox.h"
#include "desk/server/TryAgainQuestion.h"

namespace desk {

namespace {

// The store's box in its parts, else the dialog's own text.
FailureParts reported(const StoreAnswer& answer, const QString& failure)
{
    return answer.boxParts().value_or(FailureParts{.first = failure});
}

} // namespace

std::optional<PendingFailure> pendingFailure(const StoreAnswer& answer, const QString& failure)
{
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: return std::nullopt;
    // The records sent before it were stored: only this one was not.
    case StoreOutcome::Cancelled: return QStringLiteral("The change was not stored.");
    case StoreOutcome::DeletedElsewhere:
        // An owner another client deleted is named: the dialog's own text would not say why.
        if (answer.ownerGone && answer.box) return answer.box->text;
        return failure;
    case StoreOutcome::Refused: return failure;
    case StoreOutcome::RereadFailed:
        // Nothing reached the server: the record stays to be sent.
        return PendingFailure(reported(answer, failure), true);
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded: break;
    // Sent, and its answer never came: the box says it may be stored.
    case StoreOutcome::Unanswered: return PendingFailure(reported(answer, failure), false, true);
    }
    return reported(answer, failure);
}

ui::MessageBoxRequest refusedRecordBox(CallRoute route, FailureParts failure, const QString& what,
                                       Listing onServer, bool morePending, bool mayBeStored)
{
    // What became of the row follows what the store's failure said, before the lost
    // connection and the ended session the box closes with.
    QString text = what;
    switch (onServer) {
    case Listing::Listed:
        text += QStringLiteral(" stays as the server holds it, and the list shows it so.");
        break;
    case Listing::Missing:
        text += QStringLiteral(" is not on the server, and the list no longer shows it.");
        break;
    case Listing::Unknown: {
        text += mayBeStored ? QStringLiteral(": the server could not be asked whether it holds "
                                             "it.")
                            : QStringLiteral(": the server could not be asked whether it holds "
                                             "it, so the change stays to be sent.");
        failure.followUp = text;
        failure.style = ui::vbExclamation;
        failure.title = QString();
        // OK is offered again only while the logon's connection stands.
        return tryAgainQuestion(withConnectionState(std::move(failure), route),
                                QStringLiteral("Press OK to send it again."),
                                {nullptr, route.logon})
            .request;
    }
    }
    if (morePending) text += QStringLiteral("\r\nPress OK to send the other changes.");
    failure.followUp = text;
    failure.style = ui::vbExclamation;
    failure.title = QString();
    return failureRequest(withConnectionState(std::move(failure), route));
}

} // namespace desk
