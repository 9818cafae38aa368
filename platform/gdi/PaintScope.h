#pragma once
// One drawing call's hold on a context's painter: begun on entry, handed back on exit,
// so that memory contexts paint their bitmap only for the length of the call.
#include "platform/gdi/DeviceContext.h"

#include <QPainter>

namespace gdi {

class PaintScope {
public:
    explicit PaintScope(DeviceContext& dc) : dc_(dc), painter_(dc.beginPainting())
    {
        if (painter_) painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    ~PaintScope()
    {
        if (!painter_) return;
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        dc_.finishPainting();
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    explicit operator bool() const { return painter_ != nullptr; }
    QPainter& operator*() const { return *painter_; }
    QPainter* operator->() const { return painter_; }

private:
    DeviceContext& dc_;
    QPainter* painter_;
};

} // namespace gdi
