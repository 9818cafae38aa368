#include "lens/CPagePane.h"

#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"
#include "lens/LensWindow.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/WindowDC.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

namespace lens {

CPagePane::CPagePane(CQvLensDoc& document, CQvLensCtrl& control, int id, QWidget* parent)
    : QWidget(parent), document_(document), control_(control), id_(id)
{
    setObjectName(QString::number(id));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const WindowDCLease window(parent);
    memory_ = OwnedDC(gdi::CreateCompatibleDC(window.get()));
}

CPagePane::~CPagePane()
{
    // The context goes first, so the bitmap and font it holds are no longer selected.
    memory_.reset();
}

void CPagePane::refresh()
{
    if (isVisible()) document_.Draw(memory_.get(), this);
    update();
}

void CPagePane::takeFont(gdi::HFONT font)
{
    gdi::SelectObject(memory_.get(), font);
}

void CPagePane::replaceBitmap(OwnedObject bitmap)
{
    gdi::SelectObject(memory_.get(), bitmap.get());
    bitmap_ = std::move(bitmap);
}

void CPagePane::setScrollX(int x)
{
    if (x == scrollX_) return;
    scrollX_ = std::max(0, x);
    update();
}

void CPagePane::setScrollY(int y)
{
    if (y == scrollY_) return;
    scrollY_ = std::max(0, y);
    update();
}

void CPagePane::paintEvent(QPaintEvent* event)
{
    const gdi::PaintDC paint(this);
    const QRect u = event->rect();
    const int pageWidth = bitmapSize_.width();
    const int pageHeight = bitmapSize_.height();
    const gdi::HBRUSH white = gdi::GetStockObject(gdi::WHITE_BRUSH);
    if (scrollX_ >= pageWidth || scrollY_ >= pageHeight) {
        gdi::FillRect(paint.hdc(), {u.left(), u.top(), u.right() + 1, u.bottom() + 1}, white);
        return;
    }
    gdi::BitBlt(paint.hdc(), u.left(), u.top(), u.width(), u.height(), memory_.get(),
                scrollX_ + u.left(), scrollY_ + u.top(), gdi::SRCCOPY);
    const int right = pageWidth - scrollX_;
    const int bottom = pageHeight - scrollY_;
    if (u.right() + 1 > right)
        gdi::FillRect(paint.hdc(),
                      {std::max(u.left(), right), u.top(), u.right() + 1, u.bottom() + 1}, white);
    if (u.bottom() + 1 > bottom)
        gdi::FillRect(paint.hdc(),
                      {u.left(), std::max(u.top(), bottom), u.right() + 1, u.bottom() + 1}, white);
}

void CPagePane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    control_.ResetScrollRanges();
}

void CPagePane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && document_.IsOpen()) {
        const QPoint at = event->position().toPoint();
        control_.FireRightClick(at.x() + scrollX_, at.y() + scrollY_);
    }
    QWidget::mousePressEvent(event);
}

void CPagePane::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No field frame can be hit yet, so every double-click is the control's own.
    if (document_.IsOpen()) control_.FireDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void CPagePane::focusInEvent(QFocusEvent* event)
{
    if (LensWindow* window = control_.Window()) window->setCurrentPane(this);
    document_.SetActivePane(this);
    QWidget::focusInEvent(event);
}

void CPagePane::focusOutEvent(QFocusEvent* event)
{
    LensWindow* window = control_.Window();
    if (window && window->currentPane() == this) window->setCurrentPane(nullptr);
    QWidget::focusOutEvent(event);
}

} // namespace lens
