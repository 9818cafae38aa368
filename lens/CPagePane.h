#pragma once
// One page pane: a child window that shows the document through its memory bitmap at its
// own scroll position. The page is drawn into the bitmap when it changes; painting only
// copies the part asked for.
#include "lens/GdiOwners.h"

#include <QPoint>
#include <QWidget>

#include <optional>

namespace lens {

class CQvLensDoc;
class CQvLensCtrl;

// A selection: anchor column and row, end column and row, 1-based; -1 where unset.
struct Selection {
    int anchorColumn = -1;
    int anchorRow = -1;
    int endColumn = -1;
    int endRow = -1;
    bool complete() const
    {
        return anchorColumn != -1 && anchorRow != -1 && endColumn != -1 && endRow != -1;
    }
    bool operator==(const Selection&) const = default;
};

class CPagePane : public QWidget {
public:
    CPagePane(CQvLensDoc& document, CQvLensCtrl& control, int id, QWidget* parent);
    ~CPagePane() override;

    int id() const { return id_; }
    // Redraws the memory bitmap (while the pane is shown) and repaints.
    void refresh();
    // The control's font for the memory context; the previous one is given back.
    void takeFont(gdi::HFONT font);
    gdi::HDC memoryDC() const { return memory_.get(); }
    // A new page bitmap for the memory context; the previous one is deleted.
    void replaceBitmap(OwnedObject bitmap);
    // The size the bitmap holds, which a page wider or taller than a bitmap may be cut to.
    QSize bitmapSize() const { return bitmapSize_; }
    void setBitmapSize(QSize size) { bitmapSize_ = size; }

    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    void setScrollX(int x);
    void setScrollY(int y);
    // Scroll-bar codes 0 to 8 (line, page, thumb position and track, top, bottom, end);
    // the new scroll position.
    int scrollHorizontally(int code, int position);
    int scrollVertically(int code, int position);

    // ---- selection and cursor ----
    // None clears it; see the .cpp for how a partial rectangle is taken.
    void setSelection(std::optional<Selection> selection);
    const Selection& selection() const { return selection_; }
    // Inverts the shown selection's cells once more in the pane's image.
    void toggleHighlight();
    // Shows or hides the highlight, whatever it was.
    void showHighlight(bool shown)
    {
        if (shown != highlighted_) toggleHighlight();
    }
    void moveCursor(int row, int column);
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    // What a page point hits for a drag: 1 to 9 a handle of the overlay frame (in
    // definition mode with ResizeOverlay on), 10 the header line, 11 the footer line, else 0.
    int dragHitTest(QPoint page) const;
    // The frame drawn while dragging, in client coordinates; empty when none.
    QRect dragFrame() const { return dragRect_; }
    // A key as the control forwards it: Home, End and the arrows move the cursor.
    // False for a key it does not handle.
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Cell {
        int width = 1;
        int height = 1;
    };
    Cell cell() const;
    // Row and column of a page point; the column names the nearest boundary between
    // characters.
    std::pair<int, int> placeOf(QPoint page) const;
    void invertSelection();
    // The overlay's display rectangle with handle `mode` moved by `delta`, page pixels.
    gdi::RECT movedOverlay(int mode, QPoint delta) const;
    void showDragFrame(QRect rect, int thickness);
    int scroll(int code, int position, int& value, int step, int client, int pageLength);

    CQvLensDoc& document_;
    CQvLensCtrl& control_;
    int id_;
    OwnedDC memory_;
    OwnedObject bitmap_;
    QSize bitmapSize_{1, 1};
    int scrollX_ = 0;
    int scrollY_ = 0;
    Selection selection_;
    // Whether the selection's cells are inverted in the image now.
    bool highlighted_ = false;
    // Whether the page changed while the pane was hidden, so its image is not the page's.
    bool drawPending_ = false;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int mouseMode_ = 0;
    QPoint anchor_;
    int lastRow_ = -1;
    int lastColumn_ = -1;
    QRect dragRect_;
    int dragThickness_ = 0;
    QPoint lastMovePage_{-1, -1};
};

} // namespace lens
