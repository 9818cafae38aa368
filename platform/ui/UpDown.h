#pragma once
// The up-down common control bound to a text box (its buddy): setting the value writes
// the number into the box, and the arrows step the number in the box by the increment
// within Min..Max, stopping at the ends.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;
class QToolButton;

namespace ui {

class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return buddy_; }

    std::int32_t min() const { return min_; }
    void setMin(std::int32_t min);
    std::int32_t max() const { return max_; }
    void setMax(std::int32_t max);
    std::int32_t increment() const { return increment_; }
    void setIncrement(std::int32_t increment);
    std::int32_t value() const { return value_; }
    // kInvalidPropertyValue outside Min..Max.
    void setValue(std::int32_t value);

    // One arrow click: `steps` increments up (negative: down). A step that would leave
    // Min..Max is not taken.
    void step(int steps);

    std::function<void()> onChange;

private:
    std::int32_t startingPoint() const;

    QPointer<QLineEdit> buddy_;
    QToolButton* up_;
    QToolButton* down_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 10;
    std::int32_t increment_ = 1;
    std::int32_t value_ = 0;
};

} // namespace ui
