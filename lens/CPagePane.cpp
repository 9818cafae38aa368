/*
 * Shows a document page from a memory bitmap, and turns mouse and keyboard input into selections,
 * cursor moves, scrolling and drags of the overlay or the header and footer lines. refresh has the
 * document draw into the memory context, and paintEvent copies the exposed part at the scroll
 * position and lays the drag frame on top. The selection highlight is inverted into the bitmap
 * itself, so it must be taken off with the same cells before the selection changes. Mouse
 * positions are kept in page pixels, client position plus scroll, and mouseMode_ carries the drag
 * from press to release. Results go to the document, the control and the window.
 */
#include "lens/CPagePane.h"

#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"
#include "lens/LensWindow.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/WindowDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace lens {

// The parent's window context is needed just long enough to create a compatible memory context.
// The pane's id becomes its object name, so it can be looked up as a child by number.
CPagePane::CPagePane(CQvLensDoc& document, CQvLensCtrl& control, int id, QWidget* parent)
    : QWidget(parent), document_(document), control_(control), id_(id)
{
    setObjectName(QString::number(id));
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // exposed area itself, which is why it fills white beyond the page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const WindowDCLease window(parent);
    memory_ = OwnedDC(gdi::CreateCompatibleDC(window.get()));
}

// Members are destroyed in reverse order, so without the explicit reset bitmap_ would go before
// memory_ while still selected into it, and GDI does not delete a selected bitmap.
CPagePane::~CPagePane()
{
    // The context goes first, so the bitmap and font it holds are no longer selected.
    memory_.reset();
}

namespace {
// Pixels left of column 1, used in both directions: from a point to a column in placeOf and from a
// column to a point in invertSelection.
constexpr int kTextMargin = 5;
// The drag modes go on from the overlay handles 1 to 9; mode 0 means no drag is running.
constexpr int kModeHeader = 10;
constexpr int kModeFooter = 11;
constexpr int kModeSelect = 12;
// How near an overlay edge a point grabs that edge.
constexpr int kHandleBand = 5;

// The codes are those of dragHitTest: 1 and 3 are the left and right edges, 2 and 4 top and
// bottom, 5 to 8 the corners, 9 the inside. Opposite corners share a diagonal, so 5 and 8 get one
// cursor, 6 and 7 the other.
Qt::CursorShape cursorFor(int hit)
{
    switch (hit) {
    case 1:
    case 3: return Qt::SizeHorCursor;
    case 2:
    case 4:
    case kModeHeader:
    case kModeFooter: return Qt::SizeVerCursor;
    case 5:
    case 8: return Qt::SizeFDiagCursor;
    case 6:
    case 7: return Qt::SizeBDiagCursor;
    case 9: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

void CPagePane::refresh()
{
    if (isVisible()) {
        drawPending_ = false;
        // A new image has no inverted cells: the highlight is laid on it again.
        const bool shown = highlighted_;
        document_.Draw(memory_.get(), *this);
        // The flag is cleared first because toggleHighlight flips it; left true, it would end up
        // false with the cells inverted.
        highlighted_ = false;
        if (shown) toggleHighlight();
    } else {
        // A viewer reads its first page before its window is first shown, and a split shows
        // panes that were hidden when the page came: the page is drawn when the pane shows.
        drawPending_ = true;
    }
    update();
}

void CPagePane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt has already marked the widget visible when this event arrives, so refresh draws now
    // instead of putting the page off again.
    if (drawPending_) refresh();
}

// Measures whichever font is selected into the memory context. Both sizes are at least 1, also
// without a context or metrics, so callers can divide by them.
CPagePane::Cell CPagePane::cell() const
{
    gdi::TEXTMETRIC tm;
    if (!memory_.get() || !gdi::GetTextMetrics(memory_.get(), tm)) return {};
    return {std::max<int>(1, tm.tmAveCharWidth), std::max<int>(1, tm.tmHeight)};
}

std::pair<int, int> CPagePane::placeOf(QPoint page) const
{
    const Cell c = cell();
    const int lines = std::max(1, document_.LineCount());
    const int row = std::clamp(page.y() / c.height + 1, 1, lines);
    // Adding 1.5 and cutting the fraction rounds to the nearest boundary. With cells 8 wide, x = 8
    // gives 3/8 + 1.5 = 1.875, column 1, and x = 9 gives 4/8 + 1.5 = 2, column 2. The upper bound
    // Columns() + 1 is the boundary after the last character.
    const double exact = static_cast<double>(page.x() - kTextMargin) / c.width + 1.5;
    const int column = std::clamp(static_cast<int>(exact), 1, document_.Columns() + 1);
    return {row, column};
}

// ---------------------------------------------------------------- selection

void CPagePane::invertSelection()
{
    // Inverting the same cells twice restores them, so this both lays and removes the highlight.
    // That holds only while the selection, the cell size and the definition mode are the same for
    // both calls.
    const Selection& s = selection_;
    if (!s.complete()) return;
    const Cell c = cell();
    const auto x = [&c](int column) { return (column - 1) * c.width + kTextMargin; };
    const auto top = [&c](int row) { return (row - 1) * c.height; };
    std::vector<gdi::RECT> area;
    const auto band = [&](int row, int left, int right) {
        if (right > left) area.push_back({left, top(row), right, top(row) + c.height});
    };
    // A field lies on one row, so the end row is ignored here and the columns are sorted, as a
    // drag may run leftwards.
    if (document_.DefinitionMode()) {
        band(s.anchorRow, x(std::min(s.anchorColumn, s.endColumn)),
             x(std::max(s.anchorColumn, s.endColumn)));
    } else {
        int startColumn = s.anchorColumn;
        int startRow = s.anchorRow;
        int endColumn = s.endColumn;
        int endRow = s.endRow;
        // An upward selection is turned round; the columns go with their rows, since each belongs
        // to its own end.
        if (startRow > endRow) {
            std::swap(startRow, endRow);
            std::swap(startColumn, endColumn);
        }
        const int pageRight = x(document_.Columns() + 1);
        if (startRow == endRow) {
            band(startRow, x(std::min(startColumn, endColumn)),
                 x(std::max(startColumn, endColumn)));
        } else {
            // The first row runs to the page's right edge, rows between are taken whole, and the
            // last ends at the end column. With 80 columns and 8 by 16 cells, row 2 column 10 to
            // row 4 column 5 inverts x 77 to 645, then 5 to 645, then 5 to 37.
            band(startRow, x(startColumn), pageRight);
            for (int row = startRow + 1; row < endRow; ++row)
                band(row, kTextMargin, pageRight);
            band(endRow, kTextMargin, x(std::min(document_.Columns(), endColumn - 1) + 1));
        }
    }
    for (const gdi::RECT& r : area)
        gdi::InvertRect(memory_.get(), r);
    update();
}

void CPagePane::toggleHighlight()
{
    // Without a complete selection nothing is inverted, so the flag must stay as it is too.
    if (!selection_.complete()) return;
    invertSelection();
    highlighted_ = !highlighted_;
}

// A rectangle with an end column extends the selection to it: an end row of -1 or -2
// keeps the anchor row, and the anchor is taken only when both its values are given. One
// without an end column starts a new selection at its anchor.
void CPagePane::setSelection(std::optional<Selection> selection)
{
    // The old highlight comes off while selection_ still names its cells; after the change the
    // same inversion would hit other cells and leave the old ones inverted.
    if (highlighted_) {
        invertSelection();
        highlighted_ = false;
    }
    if (!selection) {
        selection_ = Selection{};
    } else if (selection->endColumn != -1) {
        if (selection->anchorColumn != -1 && selection->anchorRow != -1) {
            selection_.anchorColumn = selection->anchorColumn;
            selection_.anchorRow = selection->anchorRow;
        }
        // The end is set after the anchor, because an end row of -1 or -2 is taken from the anchor
        // row just stored.
        selection_.endColumn = selection->endColumn;
        selection_.endRow = selection->endRow == -1 || selection->endRow == -2
                                ? selection_.anchorRow
                                : selection->endRow;
        // Brings the moving end into view. The cursor stops at the last column even when the
        // selection ends at the boundary after it.
        moveCursor(selection_.endRow, selection_.endColumn);
    } else {
        // Clearing the end keeps the selection incomplete, so nothing is highlighted until an end
        // arrives.
        selection_.endRow = -1;
        selection_.endColumn = -1;
        selection_.anchorColumn = selection->anchorColumn;
        selection_.anchorRow = selection->anchorRow;
        if (selection_.anchorColumn != -1 && selection_.anchorRow != -1)
            moveCursor(selection_.anchorRow, selection_.anchorColumn);
    }
    if (selection_.complete()) {
        invertSelection();
        highlighted_ = true;
    }
}

// ---------------------------------------------------------------- cursor and keys

void CPagePane::moveCursor(int row, int column)
{
    const int lines = document_.LineCount();
    const int columns = document_.Columns();
    // An empty page has no place for a cursor, and std::clamp below needs an upper bound of at
    // least 1.
    if (lines <= 0 || columns <= 0) return;
    cursorRow_ = std::clamp(row, 1, lines);
    cursorColumn_ = std::clamp(column, 1, columns);
    const Cell c = cell();
    // Adding the margin to the scroll position cancels the one placeOf subtracts, so an unscrolled
    // pane starts at column 1.
    const auto [firstRow, firstColumn] = placeOf({scrollX_ + kTextMargin, scrollY_});
    // What fits is counted on the client, not cut to the page's lines.
    const int rowsThatFit = height() / c.height + 1;
    const int columnsThatFit =
        static_cast<int>(static_cast<double>(width() - kTextMargin) / c.width + 1.5);
    // The last row counted as fitting may be cut off, so reaching it already scrolls. With a
    // height of 160 and rows of 16, 11 rows are counted; from firstRow 1, moving to row 11 adds
    // (11 - 11 + 1) * 16 = 16 pixels. Columns work the same way.
    int x = scrollX_;
    int y = scrollY_;
    if (cursorRow_ < firstRow)
        y = (cursorRow_ - 1) * c.height;
    else if (cursorRow_ >= firstRow + rowsThatFit - 1)
        y += (cursorRow_ - (firstRow + rowsThatFit - 1) + 1) * c.height;
    if (cursorColumn_ < firstColumn)
        x = (cursorColumn_ - 1) * c.width;
    else if (cursorColumn_ >= firstColumn + columnsThatFit - 1)
        x += (cursorColumn_ - (firstColumn + columnsThatFit - 1) + 1) * c.width;
    if (x != scrollX_ || y != scrollY_) {
        // Both positions are set before the window is told, so it sees the final place of the
        // pane.
        setScrollX(x);
        setScrollY(y);
        if (LensWindow* window = control_.Window()) window->paneScrolled(this);
    }
    // Reports the clamped position, also when the cursor stayed where it was.
    control_.FireCursorMoved(cursorRow_, cursorColumn_);
}

bool CPagePane::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const int lines = document_.LineCount();
    const int last = document_.Columns();
    int row = cursorRow_;
    int column = cursorColumn_;
    switch (key) {
    case Qt::Key_Home:
        column = 1;
        if (ctrl) row = 1;
        break;
    case Qt::Key_End:
        column = last;
        if (ctrl) row = lines;
        break;
    case Qt::Key_Left:
        // At column 1 the cursor wraps to the end of the row above; on row 1 it stays. Right
        // mirrors this at the last column.
        if (column > 1) {
            --column;
        } else if (row > 1) {
            --row;
            column = last;
        }
        break;
    case Qt::Key_Right:
        if (column < last) {
            ++column;
        } else if (row < lines) {
            ++row;
            column = 1;
        }
        break;
    case Qt::Key_Up: row = std::max(1, row - 1); break;
    // The inner max keeps the row at 1 when the page has no lines.
    case Qt::Key_Down: row = std::min(std::max(1, lines), row + 1); break;
    // Leaves before the selection is touched, so a key that is not handled does not clear it.
    default: return false;
    }
    if (shift) {
        // The first shifted key anchors at the cursor before it moves; later ones keep that
        // anchor.
        if (selection_.anchorColumn == -1 || selection_.anchorRow == -1)
            setSelection(Selection{cursorColumn_, cursorRow_, -1, -1});
        // The move comes first because it clamps, and the clamped cursor is then the selection's
        // end.
        moveCursor(row, column);
        // In definition mode a selection stays on its anchor's row, as a drag's does: a
        // field is one row's columns.
        setSelection(Selection{selection_.anchorColumn, selection_.anchorRow, cursorColumn_,
                               document_.DefinitionMode() ? -1 : cursorRow_});
    } else {
        setSelection(std::nullopt);
        moveCursor(row, column);
    }
    return true;
}

void CPagePane::keyPressEvent(QKeyEvent* event)
{
    // A key the pane took goes no further: the control would hand it back to the pane.
    if (document_.IsOpen() && keyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- scrolling

int CPagePane::scroll(int code, int position, int& value, int step, int client, int pageLength)
{
    // One pixel past the position where the page's end meets the client's edge. With a page of
    // 1000 and a client of 300 it is 701: a step of 16 from 690 would reach 706, so it stops at
    // 701.
    const int limit = pageLength - client + 1;
    const auto forward = [&](int moved) {
        // Taking the larger of value and limit keeps a forward step from moving back when the
        // thumb already stands further on, or when the page is shorter than the client and limit
        // is negative.
        if (moved > pageLength - client) return std::max(value, limit);
        return moved;
    };
    switch (code) {
    case 0: return std::max(0, value - step);
    case 1: return forward(value + step);
    case 2: return std::max(0, value - client);
    case 3: return forward(value + client);
    case 4:
    // The thumb position is bounded below only; paintEvent fills white where it leads past the
    // page.
    case 5: return std::max(0, position);
    case 6: return 0;
    // The far end is the last place the line steps reach, so the page's end is in view.
    case 7: return std::max(0, limit);
    default: return value;
    }
}

int CPagePane::scrollHorizontally(int code, int position)
{
    if (!document_.IsOpen()) return scrollX_;
    // A line step is one cell and a page step the client's width; the vertical version uses the
    // cell's height and the client's height.
    setScrollX(
        scroll(code, position, scrollX_, cell().width, width(), document_.PageExtent().right));
    return scrollX_;
}

int CPagePane::scrollVertically(int code, int position)
{
    if (!document_.IsOpen()) return scrollY_;
    setScrollY(
        scroll(code, position, scrollY_, cell().height, height(), document_.PageExtent().bottom));
    return scrollY_;
}

void CPagePane::takeFont(gdi::HFONT font)
{
    // cell() measures this font from now on, so rows, columns and highlight bands all follow it.
    gdi::SelectObject(memory_.get(), font);
}

void CPagePane::replaceBitmap(OwnedObject bitmap)
{
    // The new bitmap is selected before the assignment releases the old one, which is then no
    // longer held by the context.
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
    // Scrolled wholly past the bitmap there is nothing to copy, so the exposed area is just
    // filled.
    if (scrollX_ >= pageWidth || scrollY_ >= pageHeight) {
        // QRect's right and bottom are the last pixels inside, while a GDI rectangle ends one past
        // them, hence the + 1 here and below.
        gdi::FillRect(paint.hdc(), {u.left(), u.top(), u.right() + 1, u.bottom() + 1}, white);
        return;
    }
    gdi::BitBlt(paint.hdc(), u.left(), u.top(), u.width(), u.height(), memory_.get(),
                scrollX_ + u.left(), scrollY_ + u.top(), gdi::SRCCOPY);
    // The page's edges in client coordinates. A bitmap 600 wide scrolled by 100 ends at 500, so
    // exposing 450 to 699 fills white from 500 to 700.
    const int right = pageWidth - scrollX_;
    const int bottom = pageHeight - scrollY_;
    if (u.right() + 1 > right)
        gdi::FillRect(paint.hdc(),
                      {std::max(u.left(), right), u.top(), u.right() + 1, u.bottom() + 1}, white);
    if (u.bottom() + 1 > bottom)
        gdi::FillRect(paint.hdc(),
                      {u.left(), std::max(u.top(), bottom), u.right() + 1, u.bottom() + 1}, white);
    if (!dragRect_.isNull()) {
        // The frame inverts what it covers, so it shows on the page and on the overlay.
        const QRect& d = dragRect_;
        // The four sides must not overlap, since a pixel inverted twice would vanish. A 100 by 50
        // frame at the origin with thickness 2 gets rows 0 to 2 and 48 to 50 in full width, and
        // the sides only from 2 to 48. A header or footer line, 1 high and 1 thick, ends after the
        // first band.
        const int t = dragThickness_;
        const int right = d.right() + 1;
        const int bottom2 = d.bottom() + 1;
        gdi::InvertRect(paint.hdc(), {d.left(), d.top(), right, std::min(d.top() + t, bottom2)});
        if (bottom2 - d.top() > t) {
            gdi::InvertRect(paint.hdc(),
                            {d.left(), std::max(bottom2 - t, d.top() + t), right, bottom2});
            gdi::InvertRect(paint.hdc(), {d.left(), d.top() + t, std::min(d.left() + t, right),
                                          std::max(bottom2 - t, d.top() + t)});
            if (right - d.left() > t)
                gdi::InvertRect(paint.hdc(), {std::max(right - t, d.left() + t), d.top() + t, right,
                                              std::max(bottom2 - t, d.top() + t)});
        }
    }
}

void CPagePane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The client's size enters the scroll limits, so the ranges change with it.
    control_.ResetScrollRanges();
}

void CPagePane::mousePressEvent(QMouseEvent* event)
{
    if (!document_.IsOpen()) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const QPoint page(at.x() + scrollX_, at.y() + scrollY_);
    if (event->button() == Qt::RightButton) {
        control_.FireRightClick(page.x(), page.y());
    } else if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        setSelection(std::nullopt);
        // Kept in page pixels, so the distance dragged stays right if the pane scrolls meanwhile.
        anchor_ = page;
        const int hit = dragHitTest(page);
        mouseMode_ = hit;
        if (hit >= 1 && hit <= 9) {
            // The overlay's right and bottom are exclusive, while a QRect built from two points
            // includes the second, hence the - 1.
            const gdi::RECT& r = document_.OverlayDisplayRect();
            showDragFrame(QRect(QPoint(r.left - scrollX_, r.top - scrollY_),
                                QPoint(r.right - scrollX_ - 1, r.bottom - scrollY_ - 1)),
                          2);
        } else if (hit == kModeHeader || hit == kModeFooter) {
            const int y = (hit == kModeHeader ? document_.HeaderLineY() : document_.FooterLineY());
            showDragFrame(QRect(0, y - scrollY_, width(), 1), 1);
        } else {
            mouseMode_ = kModeSelect;
            const auto [row, column] = placeOf(page);
            // Remembered so that mouseMoveEvent extends the selection only when the pointer
            // reaches another place.
            lastRow_ = row;
            lastColumn_ = column;
            setSelection(Selection{column, row, -1, -1});
        }
    }
    QWidget::mousePressEvent(event);
}

int CPagePane::dragHitTest(QPoint page) const
{
    // The overlay is tried before the lines, so it wins where they cross. For an overlay from 100
    // to 200 across and 50 to 90 down, the point (102, 70) is in the left band and gives 1, and
    // (198, 88) is in the lower right corner and gives 8. In an overlay narrower than two bands
    // the top and left win.
    const gdi::RECT& r = document_.OverlayDisplayRect();
    if (document_.DefinitionMode() && document_.ResizeOverlay() && page.x() >= r.left &&
        page.x() < r.right && page.y() >= r.top && page.y() < r.bottom) {
        const int vertical = page.y() < r.top + kHandleBand       ? 0
                             : page.y() >= r.bottom - kHandleBand ? 2
                                                                  : 1;
        const int horizontal = page.x() < r.left + kHandleBand     ? 0
                               : page.x() >= r.right - kHandleBand ? 2
                                                                   : 1;
        // Rows top, middle, bottom by columns left, middle, right.
        constexpr int kAnswers[3][3] = {{5, 2, 6}, {1, 9, 3}, {7, 4, 8}};
        return kAnswers[vertical][horizontal];
    }
    const bool across = page.x() >= 0 && page.x() < width();
    const int header = document_.HeaderLineY();
    const int footer = document_.FooterLineY();
    // The header is tested first and so wins when both lines lie together.
    if (across && page.y() >= header - 2 && page.y() < header + 3) return kModeHeader;
    if (across && page.y() >= footer - 2 && page.y() < footer + 2) return kModeFooter;
    return 0;
}

gdi::RECT CPagePane::movedOverlay(int mode, QPoint delta) const
{
    // Starts from the document's rectangle, which a drag leaves unchanged until release, so delta
    // is the whole way from the press and not the last step.
    gdi::RECT r = document_.OverlayDisplayRect();
    const int dx = delta.x();
    const int dy = delta.y();
    switch (mode) {
    case 1: r.left += dx; break;
    case 2: r.top += dy; break;
    case 3: r.right += dx; break;
    case 4: r.bottom += dy; break;
    case 5:
        r.top += dy;
        r.left += dx;
        break;
    case 6:
        r.top += dy;
        r.right += dx;
        break;
    case 7:
        r.bottom += dy;
        r.left += dx;
        break;
    case 8:
        r.bottom += dy;
        r.right += dx;
        break;
    case 9:
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        break;
    default: break;
    }
    return r;
}

// The drag frame is laid over the page when the pane paints; the old one goes with it.
void CPagePane::showDragFrame(QRect rect, int thickness)
{
    // The old area is repainted as well as the new; painting copies the page afresh, which removes
    // the old frame. An empty rectangle therefore just takes the frame away.
    const QRect previous = dragRect_.adjusted(-2, -2, 2, 2);
    dragRect_ = rect;
    dragThickness_ = thickness;
    update(previous);
    update(dragRect_.adjusted(-2, -2, 2, 2));
}

void CPagePane::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPoint page(at.x() + scrollX_, at.y() + scrollY_);
    // Events that repeat the same page point are passed over for hovering and frame drags.
    const bool moved = page != lastMovePage_;
    lastMovePage_ = page;
    if (document_.IsOpen() && moved && mouseMode_ == 0) {
        const int hit = dragHitTest(page);
        if (hit != 0)
            setCursor(cursorFor(hit));
        else
            unsetCursor();
    } else if (document_.IsOpen() && moved && mouseMode_ >= 1 && mouseMode_ <= 9) {
        const gdi::RECT r = movedOverlay(mouseMode_, page - anchor_);
        showDragFrame(QRect(QPoint(r.left - scrollX_, r.top - scrollY_),
                            QPoint(r.right - scrollX_ - 1, r.bottom - scrollY_ - 1)),
                      2);
    } else if (document_.IsOpen() && moved &&
               (mouseMode_ == kModeHeader || mouseMode_ == kModeFooter)) {
        // The other line bounds the drag only ahead of it, never pulling this one back.
        const int dy = page.y() - anchor_.y();
        // With the header at 40 and the footer at 200, dragging down by 200 stops at 200. If the
        // header already stands at 220, below the footer, dragging down leaves it at 220 and
        // dragging up moves it freely.
        const int header = document_.HeaderLineY();
        const int footer = document_.FooterLineY();
        const int y =
            mouseMode_ == kModeHeader
                ? (dy > 0 ? std::min(header + dy, std::max(header, footer)) : header + dy)
                : (dy < 0 ? std::max(footer + dy, std::min(header, footer)) : footer + dy);
        showDragFrame(QRect(0, y - scrollY_, width(), 1), 1);
    }
    if (document_.IsOpen() && mouseMode_ == kModeSelect) {
        const auto [row, column] = placeOf(page);
        const bool definition = document_.DefinitionMode();
        if (column != lastColumn_ || (!definition && row != lastRow_)) {
            // The -1 anchors keep the one set at the press. In definition mode the end row is -1
            // too, so moving between rows changes nothing. Through moveCursor the pane scrolls
            // when the end leaves the view.
            setSelection(Selection{-1, -1, column, definition ? -1 : row});
            lastColumn_ = column;
            if (!definition) lastRow_ = row;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CPagePane::mouseReleaseEvent(QMouseEvent* event)
{
    if (mouseMode_ != 0 && event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        const QPoint page(at.x() + scrollX_, at.y() + scrollY_);
        const int mode = mouseMode_;
        // The drag is ended before the document is changed, so anything those calls set off finds
        // no drag running.
        mouseMode_ = 0;
        if (mode != kModeSelect) showDragFrame({}, 0);
        if (page == anchor_) {
            // A click that did not move selects nothing and moves nothing.
            setSelection(std::nullopt);
        } else if (mode >= 1 && mode <= 9) {
            // Uses the same calculation as the frame during the drag, so the overlay lands where
            // the frame was shown.
            document_.SetOverlayRect(movedOverlay(mode, page - anchor_));
        } else if (mode == kModeHeader || mode == kModeFooter) {
            // The boundary between rows nearest to the point, from 0 (the page's top) to the
            // page's line count (its foot).
            const int height = std::max(1, cell().height);
            const int lines = std::max(0, document_.LineCount());
            // Half a row is added so the nearer boundary wins: with rows of 16, y = 39 gives 2 and
            // y = 40 gives 3. floor rounds down for points above the page too, and the clamp then
            // brings them to 0.
            const auto boundary = [&](int y) {
                return std::clamp(static_cast<int>(std::floor((y + height / 2.0) / height)), 0,
                                  lines);
            };
            // A line let go on the boundary it is drawn at keeps the rows it stands for,
            // which a sample page shorter than them draws at its edge.
            if (mode == kModeHeader) {
                const int rows = boundary(page.y());
                if (rows != boundary(document_.HeaderLineY())) document_.SetHeaderRows(rows);
            } else {
                // Footer rows are counted from the page's foot: with 60 lines, letting go at
                // boundary 57 means 3 rows.
                const int rows = lines - boundary(page.y());
                if (rows != lines - boundary(document_.FooterLineY()))
                    document_.SetFooterRows(rows);
            }
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void CPagePane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (document_.IsOpen()) {
        const QPoint at = event->position().toPoint();
        const CFieldFrame* frame =
            document_.HitFrame(memory_.get(), at.x() + scrollX_, at.y() + scrollY_);
        // A double click on a frame ends here. Otherwise the base call below runs, and Qt's
        // default handler passes the event to mousePressEvent, so the second click also acts as a
        // press.
        if (frame) {
            control_.FireSelectField(frame->Kind(), frame->Name(), frame->ParentName());
            return;
        }
        control_.FireDblClick();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CPagePane::focusInEvent(QFocusEvent* event)
{
    if (LensWindow* window = control_.Window()) window->setCurrentPane(this);
    document_.SetActivePane(this);
    // The cursor is reported only if the top left corner of its cell is in view; gaining focus
    // does not scroll to it.
    if (document_.IsOpen() &&
        rect().contains(QPoint((cursorColumn_ - 1) * cell().width + kTextMargin - scrollX_,
                               (cursorRow_ - 1) * cell().height - scrollY_)))
        control_.FireCursorMoved(cursorRow_, cursorColumn_);
    QWidget::focusInEvent(event);
}

void CPagePane::focusOutEvent(QFocusEvent* event)
{
    LensWindow* window = control_.Window();
    // Cleared only while this pane is still the current one, so a pane that has taken over is not
    // dropped. The document's active pane stays as it was.
    if (window && window->currentPane() == this) window->setCurrentPane(nullptr);
    QWidget::focusOutEvent(event);
}

} // namespace lens
