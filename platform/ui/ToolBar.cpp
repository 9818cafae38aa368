#include "platform/ui/ToolBar.h"

#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>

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
    button.action_ = addAction(picture, caption.isEmpty() ? key : caption);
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

void ToolBar::placeInSlot(const QString& key, QWidget& control)
{
    const ToolButton& holder = button(key);
    QWidget* slot =
        holder.style_ == ButtonStyle::Placeholder ? widgetForAction(holder.action_) : nullptr;
    if (!slot) raiseControlError(kElementNotFound);
    QLayout* fill = slot->layout();
    if (!fill) {
        fill = new QHBoxLayout(slot);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    fill->addWidget(&control);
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
