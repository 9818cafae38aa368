#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

struct KeyEntry {
    int qtKey;
    KeyCode code;
};

// Keys whose code is not their character.
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},  {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},     {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause},     {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape},   {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},   {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},         {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},       {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},     {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},   {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_NumLock, vbKeyNumlock},
};

constexpr KeyEntry kKeypad[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd},
    {Qt::Key_Minus, vbKeySubtract},    {Qt::Key_Period, vbKeyDecimal},
    {Qt::Key_Comma, vbKeyDecimal},     {Qt::Key_Slash, vbKeyDivide},
};

} // namespace

KeyCode keyCodeOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return static_cast<KeyCode>(vbKeyNumpad0 + (key - Qt::Key_0));
        for (const KeyEntry& entry : kKeypad)
            if (entry.qtKey == key) return entry.code;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<KeyCode>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<KeyCode>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<KeyCode>(vbKeyF1 + (key - Qt::Key_F1));
    for (const KeyEntry& entry : kKeys)
        if (entry.qtKey == key) return entry.code;
    return 0;
}

ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

KeyEventFilter::KeyEventFilter(QWidget* owner, bool preview)
    : QObject(owner), owner_(owner), preview_(preview)
{
}

KeyEventFilter* KeyEventFilter::install(QWidget* widget)
{
    auto* filter = new KeyEventFilter(widget, false);
    widget->installEventFilter(filter);
    return filter;
}

KeyEventFilter* KeyEventFilter::installPreview(QWidget* form)
{
    // Keys go to the focused control, so the form watches them on their way there.
    auto* filter = new KeyEventFilter(form, true);
    qApp->installEventFilter(filter);
    return filter;
}

bool KeyEventFilter::passingUp(const QEvent* event, const QWidget* target) const
{
    // The application hands the one event object to each parent in turn; a new key, even
    // one built where the last was, differs in its kind, key, modifiers or time, or starts
    // at a widget that is no parent of the last one's.
    const auto* key = static_cast<const QKeyEvent*>(event);
    return event == previewed_.event && previewed_.at && target != previewed_.at &&
           target->isAncestorOf(previewed_.at) && event->type() == previewed_.type &&
           key->key() == previewed_.key && key->modifiers() == previewed_.modifiers &&
           key->timestamp() == previewed_.timestamp;
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    const bool down = event->type() == QEvent::KeyPress;
    if (!down && event->type() != QEvent::KeyRelease) return false;
    if (!owner_) return false;
    if (preview_) {
        // The application delivers one event to a widget and its parents in turn; the
        // form previews it once, at the widget it was sent to.
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() != owner_->window() ||
            (target != owner_ && !owner_->isAncestorOf(target)))
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == owner_ || owner_->isAncestorOf(focus)) && target != focus)
            return false;
        // A key the focused control leaves goes on to its parents. When the handler took
        // the focus away (a box it showed has closed and no control of the form has it),
        // the test above no longer tells them apart from the widget the key was sent to.
        if (passingUp(event, target)) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        previewed_ = {event, event->type(), key->key(), key->modifiers(), key->timestamp(), target};
    } else if (watched != owner_) {
        return false;
    }
    const KeyHandler& handler = down ? keyDown_ : keyUp_;
    if (!handler) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    KeyCode code = keyCodeOf(*keyEvent);
    if (code == 0) return false;
    handler(code, shiftStateOf(keyEvent->modifiers()));
    return code == 0;
}

} // namespace ui
