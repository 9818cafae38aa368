/*
 * Builds a responder that plays one user's turn at the compose dialog. When the dialog runs, it
 * looks up the widgets, notes their preset contents, types the given input, clicks one button and
 * notes the outcome. The caller keeps its share of the ComposeShown and reads it after the dialog
 * has run.
 */
#include "testing/ScriptedCompose.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qvtest {

namespace {

// Adds a non-fatal failure for a missing widget and returns null, so the responder can look up the
// rest and name every one that is absent.
template <class W> W* field(QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << "compose dialog has no " << name;
    return widget;
}

} // namespace

ScriptedModalDialogs::Responder composeResponder(ComposeInput input,
                                                 std::shared_ptr<ComposeShown> shown)
{
    return [input = std::move(input), shown](QDialog& dialog) -> int {
        auto* to = field<QLineEdit>(dialog, "edtTo");
        auto* cc = field<QLineEdit>(dialog, "edtCc");
        auto* subject = field<QLineEdit>(dialog, "edtSubject");
        auto* body = field<QPlainTextEdit>(dialog, "edtBody");
        auto* password = field<QLineEdit>(dialog, "edtPassword");
        auto* attachments = field<QListWidget>(dialog, "lbAttachments");
        auto* button = field<QPushButton>(dialog, input.send ? "btnSend" : "btnCancel");
        if (!to || !cc || !subject || !body || !password || !attachments || !button)
            return QDialog::Rejected;
        // Taken before any typing, so these are the dialog's own values. Attachments are appended,
        // so a ComposeShown used twice holds both lists.
        if (shown) {
            shown->to = to->text();
            shown->cc = cc->text();
            shown->subject = subject->text();
            shown->body = body->toPlainText();
            // isHidden tells whether the field itself was hidden; isVisible would also be false
            // while the dialog is not on screen.
            shown->passwordAsked = !password->isHidden();
            shown->password = password->text();
            for (int i = 0; i < attachments->count(); ++i)
                shown->attachments << attachments->item(i)->text();
        }
        if (input.to) to->setText(*input.to);
        if (input.cc) cc->setText(*input.cc);
        if (input.subject) subject->setText(*input.subject);
        if (input.body) body->setPlainText(*input.body);
        if (input.password) password->setText(*input.password);
        // -1 is neither Accepted (1) nor Rejected (0), so if the click does not finish the dialog,
        // shown->result stays -1 although the responder returns Rejected.
        dialog.setResult(-1);
        button->click();
        if (shown) {
            if (auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lblProblem")))
                shown->problem = problem->text();
            shown->result = dialog.result();
        }
        // Send with unusable recipients leaves the dialog open; a user would then cancel.
        return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
    };
}

} // namespace qvtest
