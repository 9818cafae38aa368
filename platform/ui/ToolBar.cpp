#include "platform/ui/ToolBar.h"

#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

namespace ui {

QString ToolButton::toolTip() const
{
    return action_->toolTip();
}

void ToolButton::setToolTip(const QString& text)
{
    action_->setToolTip(text);
}

bool ToolButton::enabled() const
{
    return action_->isEnabled();
}

void ToolButton::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

bool ToolButton::visible() const
{
    return action_->isVisible();
}

void ToolButton::setVisible(bool visible)
{
    action_->setVisible(visible);
}

bool ToolButton::value() const
{
    return action_->isChecked();
}

void ToolButton::setValue(bool pressed)
{
    action_->setChecked(pressed);
}

QRect ToolButton::geometry() const
{
    if (QLayout* layout = bar_.layout()) layout->activate();
    const QWidget* widget = bar_.widgetForAction(action_);
    return widget && action_->isVisible() ? widget->geometry() : QRect();
}

double ToolButton::left() const
{
    return pixelsToTwips(geometry().x());
}

double ToolButton::top() const
{
    return pixelsToTwips(geometry().y());
}

double ToolButton::width() const
{
    return pixelsToTwips(geometry().width());
}

double ToolButton::height() const
{
    return pixelsToTwips(geometry().height());
}

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

ToolBar::~ToolBar() = default;

ToolButton& ToolBar::append(const QString& key, ButtonStyle style)
{
    if (!key.isEmpty()) {
        for (const auto& existing : buttons_)
            if (existing->key_.compare(key, Qt::CaseInsensitive) == 0)
                raiseControlError(kKeyNotUnique);
    }
    buttons_.push_back(std::unique_ptr<ToolButton>(
        new ToolButton(*this, key, static_cast<int>(buttons_.size()) + 1, style)));
    return *buttons_.back();
}

ToolButton& ToolBar::addButton(const QString& key, const QString& imageKey, const QString& toolTip,
                               ButtonStyle style, const QString& caption)
{
    if (!images_) raiseControlError(kElementNotFound);
    const QIcon picture = images_->picture(imageKey);
    ToolButton& button = append(key, style);
    button.imageKey_ = imageKey;
    // A button without a caption is named by its tool tip in the overflow menu, where a user
    // reads its name rather than its key; on the toolbar itself it keeps the key's text.
    const QString text = !caption.isEmpty() ? caption : !toolTip.isEmpty() ? toolTip : key;
    button.action_ = addAction(picture, text);
    button.action_->setIconText(caption.isEmpty() ? key : caption);
    button.action_->setObjectName(key);
    button.action_->setToolTip(toolTip);
    if (!caption.isEmpty()) setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (style == ButtonStyle::Check) button.action_->setCheckable(true);
    connect(button.action_, &QAction::triggered, this, [this, &button] {
        if (onButtonClick) onButtonClick(button);
    });
    return button;
}

ToolButton& ToolBar::addSeparator(const QString& key)
{
    ToolButton& button = append(key, ButtonStyle::Separator);
    button.action_ = QToolBar::addSeparator();
    return button;
}

ToolButton& ToolBar::addPlaceholder(const QString& key, double width)
{
    ToolButton& button = append(key, ButtonStyle::Placeholder);
    auto* slot = new QWidget(this);
    slot->setObjectName(key);
    slot->setFixedWidth(designTwipsToPixelsX(width));
    button.action_ = addWidget(slot);
    return button;
}

namespace {

// In the overflow menu, a control that holds a line box is its caption and a box of its own
// over the same text: typed there, the control's box changes as typed, and Enter there is
// Enter in the control's box. The menu makes one each time it is filled; the control's box
// stays the one its form reads.
class BoxEntry : public QWidget {
public:
    BoxEntry(QWidget& control, QLineEdit& box, const QString& caption, QWidget* parent)
        : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        const QMargins around = row->contentsMargins();
        row->setContentsMargins(around.left(), 1, around.right(), 1);
        const auto* label = control.findChild<QLabel*>();
        auto* name = new QLabel(label ? label->text() : caption, this);
        name->setEnabled(box.isEnabled());
        auto* own = new QLineEdit(box.text(), this);
        own->setMaxLength(box.maxLength());
        own->setValidator(box.validator());
        own->setPalette(box.palette());
        own->setEnabled(box.isEnabled());
        own->setFixedWidth(box.maximumWidth() < QWIDGETSIZE_MAX ? box.maximumWidth()
                                                                : box.sizeHint().width());
        name->setBuddy(own);
        // Boxes of one width stand in a column below each other, whatever their captions.
        row->addWidget(name);
        row->addStretch();
        row->addWidget(own);
        setFocusProxy(own);
        QPointer<QLineEdit> target(&box);
        connect(own, &QLineEdit::textEdited, &box, [target](const QString& text) {
            if (target) target->setText(text);
        });
        // Cleared or filled by the form while the menu is open, the entry shows it.
        connect(&box, &QLineEdit::textChanged, own, [own](const QString& text) {
            if (own->text() != text) own->setText(text);
        });
        connect(own, &QLineEdit::returnPressed, &box, [this, target] {
            // The menu closes first: what Enter does may ask the user something.
            if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
            if (target) emit target->returnPressed();
        });
    }
};

// A form's control as a toolbar item. The toolbar's overflow menu takes no item whose widget
// is its action's default widget, so the control is made for the toolbar alone, and the
// overflow menu shows the action as a plain entry, or, for a line box, as a BoxEntry.
class ControlAction : public QWidgetAction {
public:
    ControlAction(QWidget& control, const QString& caption, QToolBar& bar,
                  std::function<void()> beforeEntries)
        : QWidgetAction(&bar), control_(&control)
    {
        setText(caption);
        // What the entry does is what the control's list or button does (the control itself
        // or the one it holds beside its caption).
        auto* list = actingAs<QComboBox>(control);
        auto* button = list ? nullptr : actingAs<QAbstractButton>(control);
        box_ = list || button ? nullptr : actingAs<QLineEdit>(control);
        acting_ = list     ? static_cast<QWidget*>(list)
                  : button ? static_cast<QWidget*>(button)
                  : box_   ? static_cast<QWidget*>(box_)
                           : &control;
        // The entry is enabled with what acts, whoever enables it.
        setEnabled(acting_->isEnabled());
        acting_->installEventFilter(this);
        if (list)
            offerEntries(*list, bar, std::move(beforeEntries));
        else if (button)
            connect(this, &QAction::triggered, button, &QAbstractButton::click);
    }

protected:
    QWidget* createWidget(QWidget* parent) override
    {
        if (qobject_cast<QMenu*>(parent)) {
            if (!control_ || !box_) return nullptr;
            auto* entry = new BoxEntry(*control_, *box_, text(), parent);
            // The menu is filled with the bar's hidden actions too, and shows the widgets of
            // all that it holds.
            entry->setVisible(isVisible());
            return entry;
        }
        if (placed_ || !control_ || !qobject_cast<QToolBar*>(parent)) return nullptr;
        placed_ = true;
        control_->setParent(parent);
        return control_;
    }
    // The control's own state rules: the entry follows it, never the other way (a widget
    // action would enable the control with itself, and a list held beside its caption could
    // then not be enabled again).
    bool event(QEvent* event) override { return QAction::event(event); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == acting_ && event->type() == QEvent::EnabledChange)
            setEnabled(acting_->isEnabled());
        return QWidgetAction::eventFilter(watched, event);
    }

private:
    template <class W> static W* actingAs(QWidget& control)
    {
        auto* self = qobject_cast<W*>(&control);
        return self ? self : control.findChild<W*>();
    }

    // The list's entries as a menu, made when it opens, the current one checked.
    void offerEntries(QComboBox& list, QToolBar& bar, std::function<void()> beforeEntries)
    {
        auto* entries = new QMenu(&bar);
        setMenu(entries);
        connect(entries, &QMenu::aboutToShow, entries,
                [entries, combo = QPointer(&list), before = std::move(beforeEntries)] {
                    entries->clear();
                    if (before) before();
                    if (!combo) return;
                    for (int i = 0; i < combo->count(); ++i) {
                        QAction* entry = entries->addAction(combo->itemText(i));
                        entry->setCheckable(true);
                        entry->setChecked(i == combo->currentIndex());
                        QObject::connect(entry, &QAction::triggered, combo, [combo, i] {
                            combo->setCurrentIndex(i);
                            emit combo->activated(i);
                        });
                    }
                });
    }

    QPointer<QWidget> control_;
    QPointer<QLineEdit> box_;
    QPointer<QWidget> acting_;
    bool placed_ = false;
};

} // namespace

ToolButton& ToolBar::addControl(const QString& key, QWidget& control, const QString& caption,
                                double width, std::function<void()> beforeEntries)
{
    ToolButton& button = append(key, ButtonStyle::Placeholder);
    if (width > 0) control.setFixedWidth(designTwipsToPixelsX(width));
    auto* item = new ControlAction(control, caption, *this, std::move(beforeEntries));
    item->setObjectName(key);
    addAction(item);
    button.action_ = item;
    return button;
}

ToolButton& ToolBar::button(const QString& key) const
{
    for (const auto& button : buttons_)
        if (!key.isEmpty() && button->key_.compare(key, Qt::CaseInsensitive) == 0) return *button;
    raiseControlError(kElementNotFound);
}

ToolButton& ToolBar::button(int index) const
{
    if (index < 1 || index > count()) raiseControlError(kElementNotFound);
    return *buttons_[static_cast<std::size_t>(index - 1)];
}

} // namespace ui
