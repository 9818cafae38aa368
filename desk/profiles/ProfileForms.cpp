/*
 * Holds line edits to a set of accepted characters by two routes: a key filter judges each key as
 * it is typed, and a textEdited handler strips what else came in. The install functions differ
 * only in the key test, the capitals flag and the callback they pass to keepKeys. The remaining
 * functions open a help topic and finish a dialog's load.
 */
#include "desk/profiles/ProfileForms.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/Common.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Help.h"
#include "platform/ui/KeyFilter.h"

#include <QLineEdit>

#include <algorithm>

namespace desk {

namespace {

void keepKeys(QLineEdit* box, std::function<bool(ui::KeyAscii)> accept, bool upper,
              std::function<void()> accepted)
{
    ui::installKeyPressFilter(box, guarded(box, [=](ui::KeyAscii& key) {
                                  // Capitals are made before the test, so 'b' is judged and
                                  // entered as 'B' (98 - 97 + 65 = 66).
                                  if (upper && key >= 'a' && key <= 'z')
                                      key = ui::KeyAscii(key - 'a' + 'A');
                                  if (accept(key)) {
                                      if (accepted) accepted();
                                      return;
                                  }
                                  key = 0;
                                  ui::Beep();
                              }));
    // Pasted or dropped text keeps to the rule of typed keys.
    QObject::connect(box, &QLineEdit::textEdited, box, guarded(box, [=](const QString& text) {
                         // The accept tests may take backspace as a key, but it is no text and is
                         // left out here.
                         QString kept;
                         for (QChar c : upper ? text.toUpper() : text)
                             if (c.unicode() < 0x80 && c != u'\b' &&
                                 accept(ui::KeyAscii(c.unicode())))
                                 kept += c;
                         // Ends the common case of clean typing without touching the box or its
                         // cursor.
                         if (kept == text) return;
                         // Read before setText, which moves the cursor to the end. Pasting "A-B"
                         // after "X" gives 4 characters with the cursor at 4; "XAB" is kept, so
                         // the cursor goes to 4 - 1 = 3.
                         const int cursor = box->cursorPosition() - int(text.size() - kept.size());
                         box->setText(kept);
                         box->setCursorPosition(std::max(0, cursor));
                         ui::Beep();
                     }));
}

} // namespace

void installProfileNameBox(QLineEdit* box, std::function<void()> accepted)
{
    keepKeys(box, &Common::IsNameKey, true, std::move(accepted));
}

void installProfileNumberBox(QLineEdit* box, std::function<void()> accepted)
{
    keepKeys(box, &Common::IsDecimalKey, false, std::move(accepted));
}

void installDescriptionBox(QLineEdit* box)
{
    keepKeys(box, [](ui::KeyAscii key) { return key == ' ' || Common::IsNameKey(key); }, false, {});
}

void installDigitBox(QLineEdit* box)
{
    keepKeys(box, &Common::IsDigitChar, false, {});
}

void showDefinitionHelp(std::int32_t context)
{
    ui::showHelp({QStringLiteral("Quiv.hlp"), ui::cdlHelpContext, context});
}

bool shownAfter(const DialogLoad& load, QWidget* owner)
{
    if (load.box) showBox(*load.box, owner);
    return load.shown;
}

} // namespace desk
