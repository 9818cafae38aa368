#pragma once
// One drawing call's hold on a context's painter: begun on entry, handed back on exit,
// so that memory contexts paint their bitmap only for the length of the call.
#include "platform/gdi/DeviceContext.h"

#include <QPainter>

namespace gdi {

class PaintScope {
public:
    enum Mode { Drawing, Inverting };
    explicit PaintScope(DeviceContext& dc, Mode mode = Drawing)
        : dc_(dc), mode_(mode), painter_(mode == Drawing ? dc.beginPainting() : dc.beginInverting())
    {
        if (painter_) painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    ~PaintScope()
    {
        if (!painter_) return;
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (mode_ == Drawing)
            dc_.finishPainting();
        else
            dc_.finishInverting();
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    explicit operator bool() const { return painter_ != nullptr; }
    QPainter& operator*() const { return *painter_; }
    QPainter* operator->() const { return painter_; }

private:
    DeviceContext& dc_;
    Mode mode_;
    QPainter* painter_;
};

} // namespace gdi
