#pragma once
// One page pane: a child window that shows the document through its memory bitmap at its
// own scroll position. The page is drawn into the bitmap when it changes; painting only
// copies the part asked for.
#include "lens/GdiOwners.h"

#include <QWidget>

namespace lens {

class CQvLensDoc;
class CQvLensCtrl;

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CQvLensDoc& document_;
    CQvLensCtrl& control_;
    int id_;
    OwnedDC memory_;
    OwnedObject bitmap_;
    QSize bitmapSize_{1, 1};
    int scrollX_ = 0;
    int scrollY_ = 0;
};

} // namespace lens
