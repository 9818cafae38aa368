/*
 * Puts input rules on the widgets of the export dialogs through key filters and signal handlers. A
 * name box is held to its rule twice: a key filter judges each typed character, and a textEdited
 * handler cleans the text as a whole. A number box judges keys only.
 */
#include "desk/export/ExportDialogs.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/Common.h"
#include "desk/export/ExportCodes.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QLineEdit>

namespace desk {

void installNameBox(QLineEdit* box, bool spaceAllowed, std::function<void()> typed)
{
    ui::installKeyPressFilter(box, guarded(box, [spaceAllowed, typed](ui::KeyAscii& key) {
                                  if (typed) typed();
                                  // Folded before the test, so a typed "a" goes in as "A" instead
                                  // of being judged as a lower-case letter.
                                  if (key >= 'a' && key <= 'z') key = ui::KeyAscii(key - 'a' + 'A');
                                  if (Common::IsNameKey(key) || (spaceAllowed && key == ' '))
                                      return;
                                  key = 0;
                                  ui::Beep();
                              }));
    // Pasted or dropped text keeps to the same rule as typed keys.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     guarded(box, [box, spaceAllowed](const QString& text) {
                         QString kept = ExportCodes::NameBoxText(text);
                         // NameBoxText keeps spaces, so a box that takes none drops them here.
                         if (!spaceAllowed) kept.remove(u' ');
                         if (kept == text) return;
                         // The cursor moves back by the count of characters dropped: at 5 in a
                         // text cut from 5 to 3 it lands at 3. It is read before setText, which
                         // moves it to the end.
                         const int cursor = box->cursorPosition() - int(text.size() - kept.size());
                         // setText emits no textEdited, so this handler does not call itself.
                         box->setText(kept);
                         box->setCursorPosition(std::max(0, cursor));
                         ui::Beep();
                     }));
}

void installNumberBox(QLineEdit* box, std::function<void()> typed)
{
    ui::installKeyPressFilter(box, guarded(box, [typed](ui::KeyAscii& key) {
                                  if (typed) typed();
                                  if (Common::IsDecimalKey(key)) return;
                                  key = 0;
                                  ui::Beep();
                              }));
}

void escapeOpensHelp(QDialog* dialog, std::function<void()> help)
{
    ui::KeyEventFilter::installPreview(dialog)->onKeyDown(
        guarded(dialog, [help = std::move(help)](ui::KeyCode& key, ui::ShiftState) {
            if (key != ui::vbKeyEscape) return;
            // Left as it was, Esc would go on to QDialog, which rejects the dialog on it.
            key = 0;
            help();
        }));
}

} // namespace desk
