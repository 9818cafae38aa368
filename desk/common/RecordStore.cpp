/*
 * Words the message boxes for a store that did not go through. Nothing is shown here: each
 * function returns a request with the exclamation style and an empty title, and the caller has to
 * display it.
 */
#include "desk/common/RecordStore.h"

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
                                      const QString& failure)
{
    // The caller's failure sentence replaces the default one whole, so it has to name the record
    // itself.
    const QString text =
        failure.isEmpty() ? what + QStringLiteral(" could not be stored.") : failure;
    // The status number is quoted only when the server refused and gave no description: "Save
    // failed" with status 45 becomes "Save failed, rc = 45", to which withLapse adds the logon
    // note.
    if (write.description().isEmpty() && write.outcome() == ServerOutcome::ServerSaidNo)
        return {withLapse(text + QStringLiteral(", rc = ") + QString::number(write.istat()),
                          write.logonLapse()),
                ui::vbExclamation, QString()};
    // What the failed call said of itself, unless it said only that it failed.
    return {withCallFailure(text, write), ui::vbExclamation, QString()};
}

} // namespace desk
