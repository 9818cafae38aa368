/*
 * Arranges up to four page panes and their scroll bars in a grid that the user splits with the
 * mouse. The arrangement follows from splitX_ and splitY_, where 0 means no split: layOut turns
 * them into geometry and visibility, and hit testing and painting use the same numbers. A drag
 * shows an inverted band until the release, when the apply methods change the split, lay out,
 * repaint the panes and recompute the bar ranges from the new sizes. Bar actions go to the panes
 * as scroll codes, and paneScrolled carries a pane's own moves back to the bars.
 */
#include "lens/LensWindow.h"

#include "lens/CPagePane.h"
#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/FeedbackLayer.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/WindowDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lens {

namespace {

// Thickness of the sunken edge: drawSunkenEdge draws two nested one-pixel frames, and layOut
// insets each pane by the same amount so that it does not cover them.
constexpr int kEdge = 2;
// Length of a split box and also the hit width of a split bar. A split at 100 puts the left cell's
// edge at 100 and 101, the gap at 102 to 104 and the right cell's edge at 105 and 106, which makes
// 7 pixels.
constexpr int kSplitBox = 7;
constexpr int kBand = 5;
// A split closer than this to the window's edge is no split.
constexpr int kMinimumSplit = 20;

QColor sysColour(int index)
{
    return gdi::toQColor(gdi::GetSysColor(index));
}

// The bottom and right lines are drawn last, so the shared bottom left and top right corner pixels
// take the second colour.
void frame(QPainter& painter, QRect r, int topLeft, int bottomRight)
{
    painter.setPen(sysColour(topLeft));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sysColour(bottomRight));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void drawRaisedBox(QPainter& painter, const QRect& box)
{
    painter.fillRect(box, sysColour(gdi::COLOR_BTNFACE));
    frame(painter, box, gdi::COLOR_BTNFACE, gdi::COLOR_WINDOWFRAME);
    frame(painter, box.adjusted(1, 1, -1, -1), gdi::COLOR_BTNHIGHLIGHT, gdi::COLOR_BTNSHADOW);
}

// Leaves the inside of the cell unpainted, since the pane and its bars lie there.
void drawSunkenEdge(QPainter& painter, const QRect& cell)
{
    frame(painter, cell, gdi::COLOR_BTNSHADOW, gdi::COLOR_BTNHIGHLIGHT);
    frame(painter, cell.adjusted(1, 1, -1, -1), gdi::COLOR_WINDOWFRAME, gdi::COLOR_BTNFACE);
}

// Sent once when the thumb is let go. scrollCode does not return it, because the release arrives
// by a signal of its own and not as a slider action.
constexpr int kThumbPosition = 4;

// The scroll code of a bar's action: line up or left 0, down or right 1, a page 2 and 3,
// the thumb dragged 5, the ends 6 and 7; -1 for none.
int scrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;
    case QAbstractSlider::SliderSingleStepAdd: return 1;
    case QAbstractSlider::SliderPageStepSub: return 2;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderMove: return 5;
    case QAbstractSlider::SliderToMinimum: return 6;
    case QAbstractSlider::SliderToMaximum: return 7;
    default: return -1;
    }
}

// The bar starts disabled with an empty range, and resetScrollRanges gives it a real one once a
// document is open.
QScrollBar* makeBar(Qt::Orientation orientation, int id, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::number(id));
    bar->setRange(0, 0);
    bar->setEnabled(false);
    return bar;
}

// Inverts `area` (window coordinates) on `widget` with the halftone brush.
void invertArea(QWidget* widget, QRect area)
{
    // Clipping lets callers pass a whole band to each widget, and a widget the band misses draws
    // nothing.
    area = area.intersected(widget->rect());
    if (area.isEmpty()) return;
    const gdi::HDC dc = gdi::GetDC(widget);
    const gdi::HBRUSH halftone = gdi::CreateHalftoneBrush();
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, halftone);
    // PATINVERT combines the brush with the pixels by exclusive or, so the same call made again
    // restores them.
    gdi::PatBlt(dc, area.x(), area.y(), area.width(), area.height(), gdi::PATINVERT);
    // The brush must be out of the device context before it is deleted.
    gdi::SelectObject(dc, previous);
    gdi::DeleteObject(halftone);
    gdi::ReleaseDC(widget, dc);
}

struct Cells {
    QRect columns[2];
    QRect rows[2];
};

} // namespace

// The index fixes the place: pane 0 is top left, 1 top right, 2 bottom left and 3 bottom right.
// The bars are held in the order of their ids, which bar() relies on.
LensWindow::LensWindow(CQvLensDoc& document, CQvLensCtrl& control)
    : document_(document), sizeBox_(new QWidget(this))
{
    setObjectName(QStringLiteral("QvLens"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    bars_ = {makeBar(Qt::Vertical, kVerticalBar, this),
             makeBar(Qt::Horizontal, kHorizontalBar, this),
             makeBar(Qt::Vertical, kBottomVerticalBar, this),
             makeBar(Qt::Horizontal, kRightHorizontalBar, this)};
    bars_[2]->hide();
    bars_[3]->hide();
    sizeBox_->setObjectName(QString::number(kSizeBox));
    sizeBox_->setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i) {
        panes_[i] = new CPagePane(document, control, kFirstPane + i, this);
        if (i > 0) panes_[i]->hide();
    }
    // A bar's moves reach the panes as the scroll codes: the pane decides where it goes, and
    // the bar then shows where the first of its panes went.
    for (int i = 0; i < 4; ++i) {
        QScrollBar* bar = bars_[i];
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, i, bar](int action) {
            const int code = scrollCode(action);
            // Qt emits this signal after moving the slider position but before the value takes it
            // over, so the position set here, the one the pane really reached, becomes the bar's
            // value.
            if (code >= 0) bar->setSliderPosition(scrollFromBar(i, code, bar->sliderPosition()));
        });
        connect(bar, &QAbstractSlider::sliderReleased, this,
                [this, i, bar] { bar->setValue(scrollFromBar(i, kThumbPosition, bar->value())); });
    }
    resize(320, 240);
}

// A host may destroy the window before the control: the document lets go of the panes.
LensWindow::~LensWindow()
{
    // The panes are child widgets, deleted by the QWidget destructor after this body, so they
    // still exist while the document drops them.
    document_.ClearPanes();
}

CPagePane* LensWindow::pane(int id) const
{
    // Ids outside the four panes give null rather than an index past the array.
    const int index = id - kFirstPane;
    return index >= 0 && index < 4 ? panes_[index] : nullptr;
}

QScrollBar* LensWindow::bar(int id) const
{
    const int index = id - kVerticalBar;
    return index >= 0 && index < 4 ? bars_[index] : nullptr;
}

QRect LensWindow::inner() const
{
    return rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

// Bar 10001 scrolls the top row, 10003 the bottom row, 10002 the left column and 10004
// the right column: the panes of a row share their vertical position, those of a column
// their horizontal one.
int LensWindow::scrollFromBar(int barIndex, int code, int position)
{
    // Index 0 and 2 are the vertical bars. For example, index 3 is the right column's horizontal
    // bar: it moves pane 1, and pane 3 too while a top and bottom split exists.
    const bool vertical = barIndex == 0 || barIndex == 2;
    const auto scroll = [&](CPagePane* pane) {
        return vertical ? pane->scrollVertically(code, position)
                        : pane->scrollHorizontally(code, position);
    };
    // The first pane a bar moves, and the one beside it while the other split exists.
    CPagePane* first = panes_[barIndex == 3 ? 1 : barIndex == 2 ? 2 : 0];
    CPagePane* second = nullptr;
    if (vertical && splitLeftRight()) second = panes_[barIndex == 0 ? 1 : 3];
    if (!vertical && splitTopBottom()) second = panes_[barIndex == 1 ? 2 : 3];
    const int moved = scroll(first);
    // The second pane gets the same code and position, but the bar follows the first, so the
    // second's answer is dropped.
    if (second) (void)scroll(second);
    return moved;
}

void LensWindow::paneScrolled(CPagePane* pane)
{
    const int index =
        static_cast<int>(std::find(panes_.begin(), panes_.end(), pane) - panes_.begin());
    // A pane that is not in the array leaves the bars alone.
    if (index >= 4) return;
    // Panes 0 and 1 form the top row, and the even panes 0 and 2 the left column.
    QScrollBar* vertical = bars_[index < 2 ? 0 : 2];
    QScrollBar* horizontal = bars_[index % 2 == 0 ? 1 : 3];
    // setValue clamps to the range, so the maximum is raised first; otherwise the bar would stop
    // short of where the pane is.
    if (pane->scrollY() > vertical->maximum()) vertical->setMaximum(pane->scrollY());
    if (pane->scrollX() > horizontal->maximum()) horizontal->setMaximum(pane->scrollX());
    // setValue does not emit actionTriggered, so the pane is not scrolled a second time.
    vertical->setValue(pane->scrollY());
    horizontal->setValue(pane->scrollX());
}

// Works from splits to cells, from cells to their insides, and then places panes and bars in
// those. With a width of 320 and splitX_ at 100, the columns are 0 to 102 and 105 to 320, and
// their insides 2 to 100 and 107 to 318, the ends not included.
void LensWindow::layOut()
{
    const int wV = bars_[0]->sizeHint().width();
    const int hH = bars_[1]->sizeHint().height();
    const QRect b = rect();
    const bool lr = splitLeftRight();
    const bool tb = splitTopBottom();
    // Cells in window coordinates: [left, right) by [top, bottom).
    const auto span = [](int from, int to) { return std::make_pair(from, std::max(from, to)); };
    const auto col0 =
        lr ? span(b.left(), b.left() + splitX_ + 2) : span(b.left(), b.left() + b.width());
    // Without a split the second column equals the first, so the bar positions below can use c1
    // and r1 in either case.
    const auto col1 = lr ? span(b.left() + splitX_ + 5, b.left() + b.width()) : col0;
    const auto row0 =
        tb ? span(b.top(), b.top() + splitY_ + 2) : span(b.top(), b.top() + b.height());
    const auto row1 = tb ? span(b.top() + splitY_ + 5, b.top() + b.height()) : row0;
    const auto cellInner = [](std::pair<int, int> s) {
        // A cell narrower than its two edges becomes empty instead of getting a negative size.
        return std::make_pair(s.first + kEdge, std::max(s.first + kEdge, s.second - kEdge));
    };
    const auto c0 = cellInner(col0);
    const auto c1 = cellInner(col1);
    const auto r0 = cellInner(row0);
    const auto r1 = cellInner(row1);
    const auto paneRect = [&](std::pair<int, int> c, std::pair<int, int> r, bool rightColumn,
                              bool bottomRow) {
        // Room for a bar is taken only from the column or row that touches the window's right or
        // bottom side.
        const int right = c.second - (rightColumn ? wV : 0);
        const int bottom = r.second - (bottomRow ? hH : 0);
        return QRect(c.first, r.first, std::max(0, right - c.first), std::max(0, bottom - r.first));
    };
    panes_[0]->setGeometry(paneRect(c0, r0, !lr, !tb));
    panes_[1]->setGeometry(paneRect(c1, r0, true, !tb));
    panes_[2]->setGeometry(paneRect(c0, r1, !lr, true));
    panes_[3]->setGeometry(paneRect(c1, r1, true, true));

    const int barX = c1.second - wV;
    // While there is no top and bottom split, the bar starts 7 pixels lower to leave room for the
    // split box that paintEvent draws above it.
    const int top0 = r0.first + (tb ? 0 : kSplitBox);
    bars_[0]->setGeometry(barX, top0, wV, std::max(0, r0.second - (tb ? 0 : hH) - top0));
    bars_[2]->setGeometry(barX, r1.first, wV, std::max(0, r1.second - hH - r1.first));
    const int barY = r1.second - hH;
    const int left0 = c0.first + (lr ? 0 : kSplitBox);
    bars_[1]->setGeometry(left0, barY, std::max(0, c0.second - (lr ? 0 : wV) - left0), hH);
    bars_[3]->setGeometry(c1.first, barY, std::max(0, c1.second - wV - c1.first), hH);
    // QRect::right and bottom name the last pixel inside, hence the 1 added before measuring back
    // from the edge.
    sizeBox_->setGeometry(b.right() + 1 - kEdge - wV, b.bottom() + 1 - kEdge - hH, wV, hH);

    panes_[1]->setVisible(lr);
    panes_[2]->setVisible(tb);
    panes_[3]->setVisible(lr && tb);
    bars_[2]->setVisible(tb);
    bars_[3]->setVisible(lr);
    for (CPagePane* pane : panes_)
        if (pane->isVisible()) pane->update();
    // The regions have moved, so the hit remembered for the last point no longer holds.
    lastHitPoint_ = {-1, -1};
    update();
}

// Call it after layOut, because the ranges are computed from the panes' current sizes.
void LensWindow::resetScrollRanges()
{
    if (!document_.IsOpen()) return;
    gdi::TEXTMETRIC tm;
    // One step of a bar is a text line or an average character in pane 0's font, or a single pixel
    // when the font cannot be measured.
    const bool measured = gdi::GetTextMetrics(panes_[0]->memoryDC(), tm);
    const gdi::RECT& page = document_.PageExtent();
    // The last position shows one pixel past the page, as the platform's bars allow.
    const auto setRange = [](QScrollBar* bar, int pageLength, int client, int step) {
        // A page of 1000 in a pane of 300 gives 701. A page exactly as long as the pane gives 1,
        // so the bar stays enabled, while a page one pixel shorter gives 0 and disables it.
        const int maximum = pageLength - client + 1;
        bar->setEnabled(client > 0 && maximum > 0);
        bar->setRange(0, std::max(0, maximum));
        bar->setPageStep(std::max(1, client));
        bar->setSingleStep(std::max(1, step));
    };
    const int h = measured ? tm.tmHeight : 1;
    const int w = measured ? tm.tmAveCharWidth : 1;
    setRange(bars_[0], page.bottom, panes_[0]->height(), h);
    setRange(bars_[1], page.right, panes_[0]->width(), w);
    // The second bars are measured only while their split exists; they are hidden otherwise.
    if (splitTopBottom()) setRange(bars_[2], page.bottom, panes_[2]->height(), h);
    if (splitLeftRight()) setRange(bars_[3], page.right, panes_[1]->width(), w);
}

// ---------------------------------------------------------------- splitting

LensWindow::SplitHit LensWindow::splitHitTest(QPoint point)
{
    // Repeated questions about one point are answered from the last result until layOut clears it.
    if (point == lastHitPoint_) return lastHit_;
    lastHitPoint_ = point;
    const QRect k = inner();
    const int wV = bars_[0]->width();
    const int hH = bars_[1]->height();
    const QRect crossing(splitX_, splitY_, kSplitBox, kSplitBox);
    const QRect columnBox(k.left(), bars_[1]->y(), kSplitBox, hH);
    const QRect verticalSplit(splitX_, k.top(), kSplitBox, k.height());
    const QRect rowBox(bars_[0]->x(), k.top(), wV, kSplitBox);
    const QRect horizontalSplit(k.left(), splitY_, k.width(), kSplitBox);
    const auto test = [&](std::initializer_list<std::pair<SplitHit, QRect>> regions) {
        // The first region that contains the point wins, so the order of each list below matters.
        for (const auto& [hit, area] : regions)
            if (area.contains(point)) return hit;
        return kNone;
    };
    const bool lr = splitLeftRight();
    const bool tb = splitTopBottom();
    // The crossing lies inside both split strips and must be tested before them. A split box is
    // tested only while its split does not exist, just as it is only painted then.
    if (lr && tb)
        lastHit_ = test({{kCrossing, crossing},
                         {kHorizontalSplit, horizontalSplit},
                         {kVerticalSplit, verticalSplit}});
    else if (tb)
        lastHit_ = test({{kHorizontalSplit, horizontalSplit}, {kColumnBox, columnBox}});
    else if (lr)
        lastHit_ = test({{kVerticalSplit, verticalSplit}, {kRowBox, rowBox}});
    else
        lastHit_ = test({{kColumnBox, columnBox}, {kRowBox, rowBox}});
    return lastHit_;
}

// Sets the split where the bar was released, or removes it when y lies outside the allowed stretch
// at either end.
void LensWindow::applyHorizontalDrag(int y)
{
    const std::lock_guard lock(splitLock_);
    const QRect k = inner();
    const QRect r = bars_[1]->geometry();
    // The inner height less the horizontal bar, less 25. In a window 240 high with a bar of 16
    // that is 220 - 25 = 195, so a split may lie from 20 to 195.
    const int limit = (r.top() - k.top()) + (k.bottom() - r.bottom()) - 25;
    if (y >= kMinimumSplit && y <= limit) {
        // Panes that appear with a new split start at the position of the pane above them. Moving
        // an existing split leaves the lower panes where they are.
        if (!splitTopBottom()) {
            panes_[2]->setScrollX(panes_[0]->scrollX());
            panes_[2]->setScrollY(panes_[0]->scrollY());
            if (splitLeftRight()) {
                panes_[3]->setScrollX(panes_[1]->scrollX());
                panes_[3]->setScrollY(panes_[1]->scrollY());
            }
        }
        splitY_ = y;
    } else if (y < kMinimumSplit) {
        // Dragged off at the top, it is the lower row that the user keeps seeing, so the upper
        // panes take over its vertical position before the lower ones are hidden.
        if (splitTopBottom()) {
            panes_[0]->setScrollY(panes_[2]->scrollY());
            if (splitLeftRight()) panes_[1]->setScrollY(panes_[3]->scrollY());
        }
        splitY_ = 0;
    } else {
        // Dragged off at the bottom, the upper row remains and keeps its own position.
        splitY_ = 0;
    }
    layOut();
    document_.RepaintPanes();
    resetScrollRanges();
}

// The same rules as applyHorizontalDrag, turned to columns: new right panes start where their left
// neighbours are, and a bar dragged off at the left hands the right column's horizontal position
// to the left one.
void LensWindow::applyVerticalDrag(int x)
{
    const std::lock_guard lock(splitLock_);
    const QRect k = inner();
    const QRect r = bars_[0]->geometry();
    const int limit = (r.left() - k.left()) + (k.right() - r.right()) - 25;
    if (x >= kMinimumSplit && x <= limit) {
        if (!splitLeftRight()) {
            panes_[1]->setScrollX(panes_[0]->scrollX());
            panes_[1]->setScrollY(panes_[0]->scrollY());
            if (splitTopBottom()) {
                panes_[3]->setScrollX(panes_[2]->scrollX());
                panes_[3]->setScrollY(panes_[2]->scrollY());
            }
        }
        splitX_ = x;
    } else if (x < kMinimumSplit) {
        if (splitLeftRight()) {
            panes_[0]->setScrollX(panes_[1]->scrollX());
            if (splitTopBottom()) panes_[2]->setScrollX(panes_[3]->scrollX());
        }
        splitX_ = 0;
    } else {
        splitX_ = 0;
    }
    layOut();
    document_.RepaintPanes();
    resetScrollRanges();
}

// Unlike a drag off the top or left, this copies no scroll positions, so the upper or left panes
// stay where they were.
void LensWindow::removeSplits(bool leftRight, bool topBottom)
{
    const std::lock_guard lock(splitLock_);
    if (leftRight) splitX_ = 0;
    if (topBottom) splitY_ = 0;
    // The focus may have been in a pane that goes.
    if (current_ && current_ != panes_[0] &&
        ((leftRight && (current_ == panes_[1] || current_ == panes_[3])) ||
         (topBottom && (current_ == panes_[2] || current_ == panes_[3]))))
        panes_[0]->setFocus();
    // Done after the focus has moved, because layOut hides the panes that go and Qt would
    // otherwise choose the next focus widget itself.
    layOut();
    resetScrollRanges();
}

void LensWindow::invertBands(QPoint point)
{
    const QRect k = inner();
    std::vector<QRect> bands;
    if (draggingHorizontal_) {
        // The offset is relative to the inner area and kept from 2 up to the last place where the
        // whole band still fits.
        const int y = std::min(1 + std::max(1, point.y() - grab_.y()), k.height() - kBand);
        bands.emplace_back(k.left(), k.top() + y, k.width(), kBand);
    }
    if (draggingVertical_) {
        const int x = std::min(1 + std::max(1, point.x() - grab_.x()), k.width() - kBand - 1);
        bands.emplace_back(k.left() + x, k.top(), kBand, k.height());
    }
    // The band crosses the panes and bars, which are windows of their own: each shows its
    // part of it.
    for (const QRect& band : bands) {
        invertArea(this, band);
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) invertArea(child, band.translated(-child->pos()));
    }
}

// The box beside the horizontal bar starts a left and right split and the box above the vertical
// bar a top and bottom one, while the crossing drags both at once.
void LensWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const SplitHit hit = splitHitTest(at);
    draggingVertical_ = hit == kCrossing || hit == kColumnBox || hit == kVerticalSplit;
    draggingHorizontal_ = hit == kCrossing || hit == kRowBox || hit == kHorizontalSplit;
    if (!draggingVertical_ && !draggingHorizontal_) return QWidget::mousePressEvent(event);
    // Keeps the distance between pointer and split, so that pointer less grab_ is the new split.
    // With a split at 100 pressed at 103, a release at 150 gives 147; from a split box the result
    // is simply the distance dragged.
    grab_ = QPoint(at.x() - splitX_, at.y() - splitY_);
    lastDrag_ = at;
    invertBands(at);
}

void LensWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (draggingVertical_ || draggingHorizontal_) {
        if (at == lastDrag_) return;
        // The old band must be inverted at exactly the point where it was drawn, or traces of it
        // would stay on the screen.
        invertBands(lastDrag_);
        invertBands(at);
        lastDrag_ = at;
        setCursor(draggingVertical_ && draggingHorizontal_ ? Qt::SizeAllCursor
                  : draggingVertical_                      ? Qt::SplitHCursor
                                                           : Qt::SplitVCursor);
        return;
    }
    switch (splitHitTest(at)) {
    case kCrossing: setCursor(Qt::SizeAllCursor); break;
    case kColumnBox:
    case kVerticalSplit: setCursor(Qt::SplitHCursor); break;
    case kRowBox:
    case kHorizontalSplit: setCursor(Qt::SplitVCursor); break;
    default: unsetCursor(); break;
    }
    QWidget::mouseMoveEvent(event);
}

void LensWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || (!draggingVertical_ && !draggingHorizontal_))
        return QWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Takes the band off before the flags are cleared, since invertBands reads them, and before
    // the layout moves the widgets it was drawn on.
    invertBands(lastDrag_);
    const bool vertical = draggingVertical_;
    const bool horizontal = draggingHorizontal_;
    draggingVertical_ = draggingHorizontal_ = false;
    // A click without a move gives the old split back, and on a split box it gives 0, which is
    // below the minimum and so makes no split. After a crossing drag the second call already sees
    // the first one's result.
    if (horizontal) applyHorizontalDrag(at.y() - grab_.y());
    if (vertical) applyVerticalDrag(at.x() - grab_.x());
}

void LensWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (draggingVertical_ || draggingHorizontal_) return QWidget::mouseDoubleClickEvent(event);
    // Qt sends this in place of the second press, so no drag is under way here. The split boxes
    // have nothing to remove and fall to the default.
    switch (splitHitTest(event->position().toPoint())) {
    case kCrossing: removeSplits(true, true); break;
    case kVerticalSplit: removeSplits(true, false); break;
    case kHorizontalSplit: removeSplits(false, true); break;
    default: break;
    }
}

// ---------------------------------------------------------------- window

void LensWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void LensWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), sysColour(gdi::COLOR_BTNFACE));
    const bool lr = splitLeftRight();
    const bool tb = splitTopBottom();
    const QRect b = rect();
    // These edges repeat the arithmetic of layOut and must change together with it; the second
    // pair is used only while the split exists.
    const int columnEdges[2][2] = {{b.left(), lr ? b.left() + splitX_ + 2 : b.left() + b.width()},
                                   {b.left() + splitX_ + 5, b.left() + b.width()}};
    const int rowEdges[2][2] = {{b.top(), tb ? b.top() + splitY_ + 2 : b.top() + b.height()},
                                {b.top() + splitY_ + 5, b.top() + b.height()}};
    for (int c = 0; c < (lr ? 2 : 1); ++c)
        for (int r = 0; r < (tb ? 2 : 1); ++r)
            drawSunkenEdge(painter, QRect(QPoint(columnEdges[c][0], rowEdges[r][0]),
                                          QPoint(columnEdges[c][1] - 1, rowEdges[r][1] - 1)));
    const QRect v = bars_[0]->geometry();
    const QRect h = bars_[1]->geometry();
    // The boxes fill the 7 pixels that layOut keeps free beside each first bar.
    if (!tb) drawRaisedBox(painter, QRect(v.left(), v.top() - kSplitBox, v.width(), kSplitBox));
    if (!lr) drawRaisedBox(painter, QRect(h.left() - kSplitBox, h.top(), kSplitBox, h.height()));
    if (const gdi::FeedbackLayer* layer = gdi::FeedbackLayer::find(this)) layer->paintOver(painter);
}

// The window passes the focus on to the pane last made current, or to the top left one when there
// is none.
void LensWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    (current_ ? current_ : panes_[0])->setFocus();
}

void LensWindow::keyPressEvent(QKeyEvent* event)
{
    // A key that the pane does not handle, or that comes while no document is open, takes Qt's
    // default path.
    if (document_.IsOpen() &&
        (current_ ? current_ : panes_[0])->keyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace lens
