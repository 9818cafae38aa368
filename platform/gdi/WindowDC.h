#pragma once
// Device contexts of widgets. Qt lets a widget be painted only inside its paint event,
// so a context from GetDC measures (fonts, text metrics, LOGPIXELS) and makes compatible
// bitmaps but does not draw; a PaintDC, made inside paintEvent, draws on the widget.
#include "platform/gdi/Types.h"

class QWidget;

namespace gdi {

HDC GetDC(QWidget* widget);
int ReleaseDC(QWidget* widget, HDC dc);

class PaintDC {
public:
    explicit PaintDC(QWidget* widget);
    ~PaintDC();
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC hdc() const { return dc_; }

private:
    HDC dc_ = 0;
};

} // namespace gdi
