/*
 * Passes typed characters to a handler as ANSI codes before a widget sees them; the handler may
 * keep, replace or, with 0, drop each one. The event filter covers key presses, and for line edits
 * a second pass over the edited text covers input that arrives otherwise, such as a paste. The
 * functions at the end build handlers that can be given to either installer.
 */
#include "platform/ui/KeyFilter.h"

#include "platform/ui/Beep.h"
#include "platform/win/CodePage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

constexpr KeyAscii kBackspace = 8;

bool withCommandModifier(const QKeyEvent& key)
{
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// True for a single printable UTF-16 unit or Backspace. Return, Tab, Escape and Delete fail the
// test and so never reach a handler.
bool typesCharacter(const QKeyEvent& key)
{
    if (withCommandModifier(key)) return false;
    if (key.text().size() != 1) return false;
    const char16_t ch = key.text().at(0).unicode();
    return ch == kBackspace || (ch >= 0x20 && ch != 0x7F);
}

KeyAscii toUpper(KeyAscii key)
{
    // The casts through unsigned char keep codes above 127 from turning negative where char is
    // signed.
    const std::string upper = win::ansiToUpper(std::string(1, static_cast<char>(key)));
    return static_cast<KeyAscii>(static_cast<unsigned char>(upper[0]));
}

} // namespace

KeyPressFilter::KeyPressFilter(KeyPressHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler))
{
}

void KeyPressFilter::installOn(QWidget* widget)
{
    if (widget) widget->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    // While a key is being resent it comes through this filter again and must pass, or the handler
    // would see its own result as a new key.
    if (event->type() != QEvent::KeyPress || resending_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (withCommandModifier(*key) && !key->text().isEmpty()) {
        // Alt and Ctrl make commands, never characters: an edit would type the letter of
        // an Alt key that no shortcut took. The key goes on without its text, so the
        // edit's own commands (Ctrl+V, Ctrl+A ...) still work.
        resend(watched, *key, QString());
        return true;
    }
    if (!typesCharacter(*key)) return false;
    const char16_t typed = key->text().at(0).unicode();
    const KeyAscii original =
        static_cast<KeyAscii>(static_cast<unsigned char>(win::unicodeToAnsi(typed)));
    KeyAscii result = original;
    try {
        handler_(result);
    } catch (...) {
        // A failing handler must not take the event loop down; the key passes.
        return false;
    }
    if (result == 0) return true;
    // The unchanged event goes on with its own Unicode text, not one converted to ANSI and back.
    // With upperCaseKeys, "q" (113) becomes 81, differs, and is resent as "Q".
    if (result == original) return false;
    // A changed key is delivered in place of the typed one.
    resend(watched, *key, QString(QChar(win::ansiToUnicode(static_cast<unsigned char>(result)))));
    return true;
}

void KeyPressFilter::resend(QObject* watched, const QKeyEvent& key, const QString& text)
{
    QKeyEvent changed(QEvent::KeyPress, key.key(), key.modifiers(), text, key.isAutoRepeat(),
                      static_cast<ushort>(key.count()));
    resending_ = true;
    // sendEvent returns after delivery, so the event can live on the stack and the flag covers
    // just this one key.
    QCoreApplication::sendEvent(watched, &changed);
    resending_ = false;
}

KeyPressFilter* installKeyPressFilter(QWidget* widget, KeyPressHandler handler)
{
    auto* filter = new KeyPressFilter(std::move(handler), widget);
    filter->installOn(widget);
    return filter;
}

KeyPressFilter* installTextFilter(QLineEdit* box, KeyPressHandler handler)
{
    // The handler is copied, not moved, because the lambda below needs it too.
    KeyPressFilter* filter = installKeyPressFilter(box, handler);
    // Typed keys reach the text already filtered and pass again unchanged.
    QObject::connect(box, &QLineEdit::textEdited, filter, [box, handler](const QString& text) {
        QString kept;
        for (const QChar c : text) {
            KeyAscii key =
                static_cast<KeyAscii>(static_cast<unsigned char>(win::unicodeToAnsi(c.unicode())));
            try {
                handler(key);
            } catch (...) {
                key = 0;
            }
            if (key != 0) kept += QChar(win::ansiToUnicode(static_cast<unsigned char>(key)));
        }
        // Leaving equal text alone matters: setText would clear the undo history and move the
        // cursor to the end.
        if (kept == text) return;
        // Pasting "ab-1" into an empty box with identifierKeys keeps "AB1": the cursor goes from 4
        // to 4 - (4 - 3) = 3. setText does not emit textEdited, so this does not run again.
        const int cursor = box->cursorPosition() - static_cast<int>(text.size() - kept.size());
        box->setText(kept);
        box->setCursorPosition(std::max(0, cursor));
    });
    return filter;
}

KeyPressHandler upperCaseKeys()
{
    return [](KeyAscii& key) { key = toUpper(key); };
}

KeyPressHandler acceptKeysOnly(std::function<bool(KeyAscii)> accept)
{
    return [accept = std::move(accept)](KeyAscii& key) {
        if (accept(key)) return;
        key = 0;
        Beep();
    };
}

KeyPressHandler identifierKeys()
{
    // Backspace has to be in the accepted set, since the filter hands it to handlers like a
    // character.
    const KeyPressHandler accept = acceptKeysOnly([](KeyAscii key) {
        return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == kBackspace;
    });
    return [accept](KeyAscii& key) {
        // Upper case comes first because the test knows capitals only: "a" (97) becomes 65 and
        // passes, while "-" becomes 0 with a beep.
        key = toUpper(key);
        accept(key);
    };
}

} // namespace ui
