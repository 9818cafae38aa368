#pragma once
// The splitter's two widgets, which hand their events to the control: the area the
// host's controls sit in, and the bar between them.
#include "platform/ui/HostedWidget.h"

#include <QMouseEvent>

#include <functional>

namespace sash {

class SashArea : public ui::HostContainer {
public:
    using HostContainer::HostContainer;
    std::function<void()> onShow;
    std::function<void()> onResize;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class SplitBar : public QWidget {
public:
    explicit SplitBar(QWidget* parent);
    // The button code and the pointer's position within the bar, in pixels.
    std::function<void(std::int16_t button, QPoint at)> onMouseDown;
    std::function<void(QPoint at)> onMouseMove;
    std::function<void()> onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace sash
