#pragma once
// Key filters for input fields: the toolkit's KeyPress event. A handler sees each typed
// character as its ANSI code (8 is backspace) and may change it, or set it to 0 to drop
// it. Keys that type no character (arrows, Delete, function keys), control characters
// other than backspace (Enter, Esc, Tab go on to the dialog's default and cancel buttons)
// pass untouched; combinations with Ctrl, Alt or Meta pass as keys without their text, so
// the clipboard shortcuts work and an Alt key that no shortcut took types nothing.
#include <QObject>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

using KeyAscii = std::int16_t;
using KeyPressHandler = std::function<void(KeyAscii& key)>;

class KeyPressFilter : public QObject {
public:
    explicit KeyPressFilter(KeyPressHandler handler, QObject* parent = nullptr);
    // May be installed on any number of widgets.
    void installOn(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Delivers the key again with another text, past this filter.
    void resend(QObject* watched, const QKeyEvent& key, const QString& text);

    KeyPressHandler handler_;
    bool resending_ = false;
};

// A filter owned by `widget`, installed on it.
KeyPressFilter* installKeyPressFilter(QWidget* widget, KeyPressHandler handler);
// The same for a box whose rule must hold for all its text: what the user brings in
// without typing it (a paste by key, menu or middle button, a drop) goes through the
// handler character by character as if typed. For handlers that judge a key alone.
KeyPressFilter* installTextFilter(QLineEdit* box, KeyPressHandler handler);

// Ready-made handlers.
// Letters become capitals.
KeyPressHandler upperCaseKeys();
// Keys `accept` refuses are dropped with a beep.
KeyPressHandler acceptKeysOnly(std::function<bool(KeyAscii)> accept);
// Identifier fields: letters become capitals; only A-Z, 0-9 and backspace are taken,
// anything else is dropped with a beep.
KeyPressHandler identifierKeys();

} // namespace ui
