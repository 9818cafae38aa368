/*
 * Passes Qt events on to callbacks that the splitter control sets, and skips an empty one, since
 * the control clears them when it is destroyed.
 */
#include "components/sash/SashWidgets.h"

#include "platform/ui/MouseButtons.h"

namespace sash {

void SashArea::showEvent(QShowEvent* event)
{
    HostContainer::showEvent(event);
    if (onShow) onShow();
}

void SashArea::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so the control lays out after it.
    HostContainer::resizeEvent(event);
    if (onResize) onResize();
}

SplitBar::SplitBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picSplitBar"));
    // A plain band in the button face colour, without a border.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void SplitBar::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown) onMouseDown(ui::buttonCodeOf(event->button()), event->position().toPoint());
}

void SplitBar::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove) onMouseMove(event->position().toPoint());
}

void SplitBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The button is not passed on: releasing any one ends a drag.
    if (onMouseUp) onMouseUp();
    event->accept();
}

} // namespace sash
