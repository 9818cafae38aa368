#pragma once
// The control's window: up to four page panes in a 2 by 2 arrangement with their scroll
// bars (ids 10001 to 10004, the size box 10005, panes 10006 to 10009), split by a
// vertical and a horizontal bar that the user drags from the split boxes, drags away or
// double-clicks off.
#include <QPoint>
#include <QWidget>

#include <array>
#include <mutex>

class QScrollBar;

namespace lens {

class CQvLensDoc;
class CQvLensCtrl;
class CPagePane;

class LensWindow : public QWidget {
public:
    static constexpr int kVerticalBar = 10001;
    static constexpr int kHorizontalBar = 10002;
    static constexpr int kBottomVerticalBar = 10003;
    static constexpr int kRightHorizontalBar = 10004;
    static constexpr int kSizeBox = 10005;
    static constexpr int kFirstPane = 10006;

    // What a point of the window hits of the split bars.
    enum SplitHit {
        kNone = 0,
        kCrossing = 1,
        kColumnBox = 2,
        kVerticalSplit = 3,
        kRowBox = 4,
        kHorizontalSplit = 5
    };

    LensWindow(CQvLensDoc& document, CQvLensCtrl& control);
    ~LensWindow() override;

    // Pane 10006 to 10009.
    CPagePane* pane(int id) const;
    // Bar 10001 to 10004.
    QScrollBar* bar(int id) const;
    QScrollBar* verticalBar() const { return bars_[0]; }
    QScrollBar* horizontalBar() const { return bars_[1]; }
    // Ranges of the bars from the page extent and the panes' client sizes.
    void resetScrollRanges();
    // A pane moved itself (to keep its cursor in view): the bars follow.
    void paneScrolled(CPagePane* pane);
    // The pane that has the focus, or none.
    CPagePane* currentPane() const { return current_; }
    void setCurrentPane(CPagePane* pane) { current_ = pane; }

    // ---- splitting ----
    bool splitLeftRight() const { return splitX_ != 0; }
    bool splitTopBottom() const { return splitY_ != 0; }
    int splitX() const { return splitX_; }
    int splitY() const { return splitY_; }
    SplitHit splitHitTest(QPoint point);
    // A drag of the horizontal (vertical) bar released with the bar at `y` (`x`).
    void applyHorizontalDrag(int y);
    void applyVerticalDrag(int x);
    void removeSplits(bool leftRight, bool topBottom);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void layOut();
    // Scrolls the panes of a bar by a scroll code; the first pane's new position.
    int scrollFromBar(int barIndex, int code, int position);
    // Inverts the drag band of each dragged bar at `point` (twice takes it off).
    void invertBands(QPoint point);
    void setRedraw(bool on);
    QRect inner() const;

    CQvLensDoc& document_;
    std::array<QScrollBar*, 4> bars_{};
    QWidget* sizeBox_;
    std::array<CPagePane*, 4> panes_{};
    CPagePane* current_ = nullptr;
    std::recursive_mutex splitLock_;
    int splitX_ = 0;
    int splitY_ = 0;
    bool draggingVertical_ = false;
    bool draggingHorizontal_ = false;
    QPoint grab_;
    QPoint lastDrag_;
    QPoint lastHitPoint_{-1, -1};
    SplitHit lastHit_ = kNone;
    bool syncingBars_ = false;
};

} // namespace lens
