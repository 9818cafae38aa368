#pragma once
// The control's window: the page panes with their scroll bars (ids 10001 to 10005 for the
// bars and the size box, 10006 to 10009 for the panes), laid out inside a sunken edge.
// Only the top-left pane is shown; the others stay hidden until the window splits.
#include <QWidget>

#include <array>

class QScrollBar;

namespace lens {

class CQvLensDoc;
class CQvLensCtrl;
class CPagePane;

class LensWindow : public QWidget {
public:
    static constexpr int kVerticalBar = 10001;
    static constexpr int kHorizontalBar = 10002;
    static constexpr int kSizeBox = 10005;
    static constexpr int kFirstPane = 10006;

    LensWindow(CQvLensDoc& document, CQvLensCtrl& control);
    ~LensWindow() override;

    // Pane 10006 to 10009.
    CPagePane* pane(int id) const;
    QScrollBar* verticalBar() const { return vertical_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    // Ranges of the bars from the page extent and the pane's client size.
    void resetScrollRanges();
    // The pane that has the focus, or none.
    CPagePane* currentPane() const { return current_; }
    void setCurrentPane(CPagePane* pane) { current_ = pane; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void layOut();

    CQvLensDoc& document_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    QScrollBar* bottomVertical_;
    QScrollBar* rightHorizontal_;
    QWidget* sizeBox_;
    std::array<CPagePane*, 4> panes_{};
    CPagePane* current_ = nullptr;
};

} // namespace lens
