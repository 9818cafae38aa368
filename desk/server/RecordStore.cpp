#include "desk/server/RecordStore.h"

namespace desk {

ui::MessageBoxRequest deletedElsewhereBox(const QString& what)
{
    return {deletedElsewhereText(what) + QStringLiteral(" Nothing was stored."), ui::vbExclamation,
            QString()};
}

ui::MessageBoxRequest rulesBrokenBox(const QString& what, const QString& rule)
{
    return {what +
                QStringLiteral(" has been changed on the server by another user since this "
                               "dialog opened, and together with the changes made here it "
                               "would break a rule of this dialog: ") +
                rule + QStringLiteral("\r\n\r\nNothing was stored."),
            ui::vbExclamation, QString()};
}

ui::MessageBoxRequest refusedStoreBox(const QString& what, const ServerResult& write,
                                      const QString& failure, CallRoute route)
{
    return failureRequest(refusedStore(what, write, failure, route));
}

FailureParts refusedStore(const QString& what, const ServerResult& write, const QString& failure,
                          CallRoute route)
{
    // A write sent whose answer never came (the connection dropped, the reply cut short) may
    // have been stored before the answer was lost: the box does not say it was refused.
    if (write.sentUnanswered())
        return failureOf(failure.isEmpty()
                             ? what + QStringLiteral(" may or may not have been stored: the "
                                                     "server's answer did not come.")
                             : failure + QStringLiteral("\r\n\r\n") + unansweredStoreSentence(),
                         route, ui::vbExclamation);
    QString text = failure.isEmpty() ? what + QStringLiteral(" could not be stored.") : failure;
    // A write never sent, an earlier request having lost the connection, stored nothing: the
    // lost connection the box reports does not say so, and the dialog's own text may not
    // either. Said as a re-read that failed says it, unless the store's note says it already.
    const bool unsent = write.error() == ErrorKind::NotSent;
    if (unsent && !failure.isEmpty() && !write.notedUnsent())
        text += QStringLiteral("\r\n\r\nNothing was stored.");
    if (write.description().isEmpty() && write.outcome() == ServerOutcome::ServerSaidNo)
        return failureOf(text + QStringLiteral(", rc = ") + QString::number(write.istat()), route,
                         ui::vbExclamation);
    // What the failed call said of itself, unless it said only that it failed.
    return failureOf(text, write, route, ui::vbExclamation);
}

} // namespace desk
