#pragma once
// The toolkit's key codes and shift masks as its KeyDown and KeyUp events deliver them,
// and the filters that raise those events on a widget or, with key preview, on a form.
// A handler that sets the key code to 0 consumes the key: the widget never sees it.
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

using KeyCode = std::int16_t;
using ShiftState = std::int16_t;

constexpr ShiftState vbShiftMask = 1;
constexpr ShiftState vbCtrlMask = 2;
constexpr ShiftState vbAltMask = 4;

constexpr KeyCode vbKeyBack = 8;
constexpr KeyCode vbKeyTab = 9;
constexpr KeyCode vbKeyReturn = 13;
constexpr KeyCode vbKeyShift = 16;
constexpr KeyCode vbKeyControl = 17;
constexpr KeyCode vbKeyMenu = 18;
constexpr KeyCode vbKeyPause = 19;
constexpr KeyCode vbKeyCapital = 20;
constexpr KeyCode vbKeyEscape = 27;
constexpr KeyCode vbKeySpace = 32;
constexpr KeyCode vbKeyPageUp = 33;
constexpr KeyCode vbKeyPageDown = 34;
constexpr KeyCode vbKeyEnd = 35;
constexpr KeyCode vbKeyHome = 36;
constexpr KeyCode vbKeyLeft = 37;
constexpr KeyCode vbKeyUp = 38;
constexpr KeyCode vbKeyRight = 39;
constexpr KeyCode vbKeyDown = 40;
constexpr KeyCode vbKeyInsert = 45;
constexpr KeyCode vbKeyDelete = 46;
constexpr KeyCode vbKey0 = 48; // '0' .. '9' are 48 .. 57
constexpr KeyCode vbKeyA = 65; // 'A' .. 'Z' are 65 .. 90
constexpr KeyCode vbKeyNumpad0 = 96;
constexpr KeyCode vbKeyMultiply = 106;
constexpr KeyCode vbKeyAdd = 107;
constexpr KeyCode vbKeySubtract = 109;
constexpr KeyCode vbKeyDecimal = 110;
constexpr KeyCode vbKeyDivide = 111;
constexpr KeyCode vbKeyF1 = 112; // F1 .. F24 are 112 .. 135
constexpr KeyCode vbKeyF3 = 114;
constexpr KeyCode vbKeyF5 = 116;
constexpr KeyCode vbKeyNumlock = 144;

// The toolkit's code of a key event, 0 for a key it has no code for.
KeyCode keyCodeOf(const QKeyEvent& event);
ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers);

// KeyDown (or KeyUp) handler: the key code may be changed; 0 consumes the key.
using KeyHandler = std::function<void(KeyCode& keyCode, ShiftState shift)>;

class KeyEventFilter : public QObject {
public:
    // Raises KeyDown and KeyUp for keys that reach `widget`; owned by the widget.
    static KeyEventFilter* install(QWidget* widget);
    // Key preview: raises them for every key that any control of `form` receives,
    // before that control sees it. Owned by the form.
    static KeyEventFilter* installPreview(QWidget* form);

    void onKeyDown(KeyHandler handler) { keyDown_ = std::move(handler); }
    void onKeyUp(KeyHandler handler) { keyUp_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyEventFilter(QWidget* owner, bool preview);
    // Whether `event` at `target` is a key already previewed, passed on to a parent of the
    // widget it was previewed at because that widget left it.
    [[nodiscard]] bool passingUp(const QEvent* event, const QWidget* target) const;

    // The key previewed last and the widget it was previewed at.
    struct Previewed {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp = 0;
        QPointer<QWidget> at;
    };

    QPointer<QWidget> owner_;
    bool preview_;
    Previewed previewed_;
    KeyHandler keyDown_;
    KeyHandler keyUp_;
};

} // namespace ui
