#include "lens/LensWindow.h"

#include "lens/CPagePane.h"
#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lens {

namespace {

constexpr int kEdge = 2;
constexpr int kSplitBox = 7;

QColor sysColour(int index)
{
    return gdi::toQColor(gdi::GetSysColor(index));
}

void drawRaisedBox(QPainter& painter, const QRect& box)
{
    painter.fillRect(box, sysColour(gdi::COLOR_BTNFACE));
    const auto frame = [&painter](QRect r, int topLeft, int bottomRight) {
        painter.setPen(sysColour(topLeft));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(sysColour(bottomRight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(box, gdi::COLOR_BTNFACE, gdi::COLOR_WINDOWFRAME);
    frame(box.adjusted(1, 1, -1, -1), gdi::COLOR_BTNHIGHLIGHT, gdi::COLOR_BTNSHADOW);
}

QScrollBar* makeBar(Qt::Orientation orientation, int id, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::number(id));
    bar->setRange(0, 0);
    bar->setEnabled(false);
    return bar;
}

} // namespace

LensWindow::LensWindow(CQvLensDoc& document, CQvLensCtrl& control)
    : document_(document), vertical_(makeBar(Qt::Vertical, kVerticalBar, this)),
      horizontal_(makeBar(Qt::Horizontal, kHorizontalBar, this)),
      bottomVertical_(makeBar(Qt::Vertical, 10003, this)),
      rightHorizontal_(makeBar(Qt::Horizontal, 10004, this)), sizeBox_(new QWidget(this))
{
    setObjectName(QStringLiteral("QvLens"));
    setFocusPolicy(Qt::StrongFocus);
    bottomVertical_->hide();
    rightHorizontal_->hide();
    sizeBox_->setObjectName(QString::number(kSizeBox));
    sizeBox_->setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i) {
        panes_[i] = new CPagePane(document, control, kFirstPane + i, this);
        if (i > 0) panes_[i]->hide();
    }
    panes_[0]->setFocusPolicy(Qt::StrongFocus);
    connect(vertical_, &QScrollBar::valueChanged, this,
            [this](int y) { panes_[0]->setScrollY(y); });
    connect(horizontal_, &QScrollBar::valueChanged, this,
            [this](int x) { panes_[0]->setScrollX(x); });
    resize(320, 240);
}

// A host may destroy the window before the control: the document lets go of the panes.
LensWindow::~LensWindow()
{
    document_.ClearPanes();
}

CPagePane* LensWindow::pane(int id) const
{
    const int index = id - kFirstPane;
    return index >= 0 && index < 4 ? panes_[index] : nullptr;
}

void LensWindow::layOut()
{
    const int wV = vertical_->sizeHint().width();
    const int hH = horizontal_->sizeHint().height();
    const QRect inner = rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    const int paneWidth = std::max(0, inner.width() - wV);
    const int paneHeight = std::max(0, inner.height() - hH);
    panes_[0]->setGeometry(inner.left(), inner.top(), paneWidth, paneHeight);
    // The split boxes take the first 7 pixels of each bar.
    vertical_->setGeometry(inner.left() + paneWidth, inner.top() + kSplitBox, wV,
                           std::max(0, paneHeight - kSplitBox));
    horizontal_->setGeometry(inner.left() + kSplitBox, inner.top() + paneHeight,
                             std::max(0, paneWidth - kSplitBox), hH);
    sizeBox_->setGeometry(inner.left() + paneWidth, inner.top() + paneHeight, wV, hH);
    update();
}

void LensWindow::resetScrollRanges()
{
    if (!document_.IsOpen()) return;
    const CPagePane* pane = panes_[0];
    gdi::TEXTMETRIC tm;
    const bool measured = gdi::GetTextMetrics(pane->memoryDC(), tm);
    const gdi::RECT& page = document_.PageExtent();
    // The last position shows one pixel past the page, as the platform's bars allow.
    const auto setRange = [](QScrollBar* bar, int pageLength, int client, int step) {
        const int maximum = pageLength - client + 1;
        bar->setEnabled(client > 0 && maximum > 0);
        bar->setRange(0, std::max(0, maximum));
        bar->setPageStep(std::max(1, client));
        bar->setSingleStep(std::max(1, step));
    };
    setRange(vertical_, page.bottom, pane->height(), measured ? tm.tmHeight : 1);
    setRange(horizontal_, page.right, pane->width(), measured ? tm.tmAveCharWidth : 1);
}

void LensWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void LensWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, sysColour(gdi::COLOR_BTNFACE));
    // The sunken edge around the panes' cell.
    const auto frame = [&painter](QRect r, int topLeft, int bottomRight) {
        painter.setPen(sysColour(topLeft));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(sysColour(bottomRight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(outer, gdi::COLOR_BTNSHADOW, gdi::COLOR_BTNHIGHLIGHT);
    frame(outer.adjusted(1, 1, -1, -1), gdi::COLOR_WINDOWFRAME, gdi::COLOR_BTNFACE);
    const QRect v = vertical_->geometry();
    const QRect h = horizontal_->geometry();
    drawRaisedBox(painter, QRect(v.left(), v.top() - kSplitBox, v.width(), kSplitBox));
    drawRaisedBox(painter, QRect(h.left() - kSplitBox, h.top(), kSplitBox, h.height()));
}

void LensWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    (current_ ? current_ : panes_[0])->setFocus();
}

} // namespace lens
