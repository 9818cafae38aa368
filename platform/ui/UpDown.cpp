/*
 * Steps a number with two arrow buttons and shows it in an attached text box. An arrow click goes
 * through step, which takes its start from the box or the stored value, and ends in setValue,
 * which stores the number, rewrites the box and calls onChange. Range checks order the two limits
 * first, so Min may be greater than Max.
 */
#include "platform/ui/UpDown.h"

#include "platform/ui/ControlError.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // A held arrow keeps clicking, and so keeps stepping.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setBuddy(QLineEdit* buddy)
{
    buddy_ = buddy;
    if (buddy_) buddy_->setText(QString::number(value_));
}

void UpDown::setMin(std::int32_t min)
{
    min_ = min;
}

void UpDown::setMax(std::int32_t max)
{
    max_ = max;
}

void UpDown::setIncrement(std::int32_t increment)
{
    if (increment <= 0) raiseControlError(kInvalidPropertyValue);
    increment_ = increment;
}

// Calls onChange even when the value is unchanged.
void UpDown::setValue(std::int32_t value)
{
    if (value < std::min(min_, max_) || value > std::max(min_, max_))
        raiseControlError(kInvalidPropertyValue);
    value_ = value;
    if (buddy_) buddy_->setText(QString::number(value_));
    if (onChange) onChange();
}

std::int32_t UpDown::startingPoint() const
{
    // A number the user typed into the box is where the arrows start from, as long as
    // it lies in range; otherwise they start from the control's own value.
    if (!buddy_) return value_;
    bool ok = false;
    const int typed = buddy_->text().trimmed().toInt(&ok);
    // In the range 0 to 10, a typed "7" is used, while "50" or "abc" falls back to value_.
    return ok && typed >= std::min(min_, max_) && typed <= std::max(min_, max_) ? typed : value_;
}

void UpDown::step(int steps)
{
    // Summed in 64 bits, since 2147483647 plus 1 would overflow 32.
    const std::int64_t next =
        static_cast<std::int64_t>(startingPoint()) + static_cast<std::int64_t>(steps) * increment_;
    // Not clamped: from 9 by 5 with a limit of 10, the value stays 9.
    if (next < std::min(min_, max_) || next > std::max(min_, max_)) return;
    setValue(static_cast<std::int32_t>(next));
}

} // namespace ui
