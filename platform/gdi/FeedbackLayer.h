#pragma once
// Drawing on a window outside its paint event. The client draws selections, split bars
// and drag frames straight onto a window with inverting operations and takes them off by
// inverting again, relying on the window keeping those pixels until that area is next
// painted. Qt only paints inside paint events, so each widget keeps a feedback layer: an
// XOR mask that the inverting operations of a window context (GetDC) draw into, and that
// a PaintDC lays over whatever the paint event drew (the page bitmap) when it ends.
// Inverting twice clears the mask, so the window shows its pixels as they were;
// InvalidateRect clears the mask in the area it repaints, as a repaint wipes such
// drawing on the platform.
#include "platform/gdi/Types.h"

#include <QImage>
#include <QObject>
#include <QRegion>

#include <memory>

class QPainter;
class QWidget;

namespace gdi {

class FeedbackLayer : public QObject {
public:
    // The widget's layer, made on first use and owned by the widget.
    static FeedbackLayer& of(QWidget* widget);
    // The widget's layer if it has one.
    static FeedbackLayer* find(const QWidget* widget);

    // A painter on the mask, in the widget's coordinates, for XOR drawing only.
    QPainter* beginPainting();
    void finishPainting();
    // Lays the mask over what a paint event drew.
    void paintOver(QPainter& painter) const;
    void clear(const QRect& area);
    bool isEmpty() const { return dirty_.isEmpty(); }

private:
    explicit FeedbackLayer(QWidget* widget);

    QWidget* widget_;
    QImage mask_;
    QRegion dirty_;
    std::unique_ptr<QPainter> painter_;
};

// Marks an area of a window (all of it for null) for repainting; feedback drawn there
// goes, as a repaint wipes it on the platform.
BOOL InvalidateRect(QWidget* window, const RECT* rect);

// The halftone brush: every other pixel, in a checkerboard fixed to the window. With
// PatBlt PATINVERT it draws the grey bands of split bars and drag frames.
HBRUSH CreateHalftoneBrush();

// Draws the frame `size` thick inside `rect` with the halftone brush inverting, and
// takes the frame of `last` off in the same step (null for none).
BOOL DrawDragRect(HDC dc, const RECT& rect, SIZE size, const RECT* last, SIZE lastSize);

} // namespace gdi
