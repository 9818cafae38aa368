/*
 * Turns server results into message boxes and holds typed codes to a fixed set of characters. A
 * failed read of the password rules comes back as a box request for the caller to show, with
 * boxStatus choosing the number when the call itself was made. saveAndClose runs the save to its
 * end before it shows a box or accepts the dialog.
 */
#include "desk/users/UserDialogs.h"

#include "desk/common/CommandGuard.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MousePointer.h"

#include <QDialog>
#include <QLineEdit>

#include <algorithm>

namespace desk {

std::variant<PasswordRules, ui::MessageBoxRequest>
readPasswordRules(const std::shared_ptr<clsServer>& server)
{
    const QString title = QStringLiteral("Get Logon Defaults Failure");
    const auto client = connectionOf(server);
    if (!client) return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    const ServerValue<std::optional<PasswordRules>> read = passwordRulesOf(*server);
    if (read.answered()) {
        if (read.value()) return *read.value();
        // Defaults that came but whose rules could not all be read are no rules: the whole
        // set is refused, never taken as 0.
        return failureBox(statusLine(-1), client, ui::vbExclamation, title);
    }
    return failureBox(statusLine(boxStatus(read)), read, client, ui::vbExclamation, title);
}

std::int32_t boxStatus(const ServerResult& result)
{
    // A failed hr outranks the istat: a failed hr with istat 7 gives -1, a good hr with istat 7
    // gives 7.
    return win::FAILED(result.hr()) || result.istat() == 0 ? -1 : result.istat();
}

void sortByCharacterCode(QStringList& names)
{
    // The comparison is case-sensitive, so "B" (66) sorts before "a" (97).
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
}

void installCodeBox(QLineEdit* box, bool underscore)
{
    const auto allowed = [underscore](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || (underscore && c == u'_');
    };
    if (underscore) {
        const ui::KeyPressHandler accept = ui::acceptKeysOnly(
            [allowed](ui::KeyAscii key) { return key == 8 || allowed(QChar(key)); });
        ui::installKeyPressFilter(box, guarded(box, [accept](ui::KeyAscii& key) {
                                      // The capital is written into key before accept tests it,
                                      // because allowed knows capitals only: 'b' is 98 - 97 + 65 =
                                      // 66, 'B'.
                                      if (key >= 'a' && key <= 'z')
                                          key = static_cast<ui::KeyAscii>(key - 'a' + 'A');
                                      accept(key);
                                  }));
    } else {
        ui::installKeyPressFilter(box, ui::identifierKeys());
    }
    // textEdited reports user edits only, so the setText below does not call this handler again.
    // Pasting "ab-1" into an empty box keeps "AB1" and moves the cursor from 4 to 4 - (4 - 3) = 3.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     guarded(box, [box, allowed](const QString& text) {
                         QString kept;
                         for (QChar c : text.toUpper())
                             if (allowed(c)) kept += c;
                         if (kept == text) return;
                         const int cursor = box->cursorPosition() - int(text.size() - kept.size());
                         box->setText(kept);
                         box->setCursorPosition(std::max(0, cursor));
                         ui::Beep();
                     }));
}

void saveAndClose(QDialog& dialog,
                  const std::function<std::optional<ui::MessageBoxRequest>()>& save)
{
    std::optional<ui::MessageBoxRequest> failed;
    {
        // The inner block ends the busy cursor before a box is shown or the dialog closes.
        const ui::BusyCursor busy;
        failed = save();
    }
    if (failed)
        showBox(*failed, &dialog);
    else
        dialog.accept();
}

void wipe(QString& secret)
{
    secret.fill(u'\0');
    secret.clear();
}

} // namespace desk
