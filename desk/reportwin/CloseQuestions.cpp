/*
 * Builds the questions that stand between a closing window and its unsaved work, and turns the
 * answers into whether the close goes ahead. closeGoesAhead puts the profile's question first and
 * the template's second, taking each wording from the builders above it and showing it through the
 * caller's ask. A Cancel or a failed save ends the run at once, so the later question is not
 * asked.
 */
#include "desk/reportwin/CloseQuestions.h"

#include "platform/ui/MessageBox.h"

namespace desk {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The phrase starts with its own blank, so callers join it straight onto the preceding word;
// without a caption it still reads as a sentence.
QString inWindow(const QString& window)
{
    return window.isEmpty() ? QStringLiteral(" in this report window")
                            : QStringLiteral(" in the report window ") + quoted(window);
}

} // namespace

QString profileQuestion(const QString& window, const QString& profileName)
{
    const QString work = profileName.isEmpty()
                             ? QStringLiteral("The new report profile") + inWindow(window) +
                                   QStringLiteral(" has not been saved.")
                             : QStringLiteral("The report profile ") + quoted(profileName) +
                                   inWindow(window) +
                                   QStringLiteral(" has changes that are not saved.");
    return work + QStringLiteral("\r\n\r\nSave changes?");
}

QString templateQuestion(const QString& window, const QString& templateName, bool isNew)
{
    QString work;
    // A changed template without a name drops the name and its blank together: "The export
    // template in this report window has changes that are not saved."
    if (!isNew)
        work = QStringLiteral("The export template") +
               (templateName.isEmpty() ? QString() : QLatin1Char(' ') + quoted(templateName)) +
               inWindow(window) + QStringLiteral(" has changes that are not saved.");
    else if (templateName.isEmpty())
        work = QStringLiteral("A new export template") + inWindow(window) +
               QStringLiteral(" has not been saved.");
    else
        work = QStringLiteral("The new export template ") + quoted(templateName) +
               inWindow(window) + QStringLiteral(" has not been saved.");
    return work + QStringLiteral("\r\n\r\nSave Changes?");
}

QString templateQuestionTitle()
{
    return QStringLiteral("New or Changed Export Template");
}

// ask and the save functions are called only behind their flags, and an empty std::function throws
// when called, so a set flag needs its functions filled in. An answer other than Yes or Cancel
// goes on without saving.
bool closeGoesAhead(const CloseQuestions& q)
{
    constexpr int kStyle = ui::vbYesNoCancel + ui::vbExclamation;
    if (q.profileChanged) {
        const int answer =
            q.ask(profileQuestion(q.window, q.profileName), kStyle, QStringLiteral("Warning"));
        if (answer == ui::vbCancel) return false;
        if (answer == ui::vbYes && !q.saveProfile()) return false;
    }
    if (q.templatePending) {
        const int answer = q.ask(templateQuestion(q.window, q.templateName, q.templateIsNew),
                                 kStyle, templateQuestionTitle());
        // Cancel here keeps the window open but does not undo a profile save made just before.
        if (answer == ui::vbCancel) return false;
        // A template that could not be saved would be lost with the window: it stays open,
        // the save having said why.
        if (answer == ui::vbYes && !q.saveTemplate()) return false;
    }
    return true;
}

} // namespace desk
