#pragma once
// QvSash: a splitter bar between two controls of its host, which the host takes into the
// control's widget (a ui::HostContainer). The first complete pair decides whether the bar
// lies across (top and bottom) or stands upright (left and right); dragging the bar with
// the left button re-lays both controls as it moves. Lengths are twips in the control's
// inner area. The hosted controls are reached by name only: Move, Width and Height.
#include "components/sash/SashTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Control.h"

#include <QPoint>

#include <cstdint>

namespace sash {

class SashArea;
class SplitBar;

class QvSash : public ui::Control<QvSash, _QvSash> {
public:
    QvSash();
    ~QvSash() override;

    HRESULT putref_TopControl(IDispatch* control) override;
    HRESULT putref_BottomControl(IDispatch* control) override;
    HRESULT putref_LeftControl(IDispatch* control) override;
    HRESULT putref_RightControl(IDispatch* control) override;

private:
    struct Extent {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };

    [[nodiscard]] HRESULT SetControl(com::ComPtr<IDispatch>& slot, IDispatch* control,
                                     bool completesPair, HRESULT (QvSash::*place)());
    // Where the bar lies along an axis of `length`: where it was placed or dragged to, but
    // inside the area (flush with the far edge, never before the near one).
    [[nodiscard]] float BarPosition(float length) const;
    [[nodiscard]] float PlacedBarPosition(float length) const;
    [[nodiscard]] HRESULT PlaceHorizontal();
    [[nodiscard]] HRESULT PlaceVertical();
    [[nodiscard]] HRESULT ArrangeControls();
    [[nodiscard]] HRESULT ResizeControls();
    void PlaceBar();

    void OnShow();
    void OnResize();
    void OnMouseDown(std::int16_t button, QPoint at);
    void OnMouseMove(QPoint at);
    void OnMouseUp();

    float ScaleWidth() const;
    float ScaleHeight() const;

    SashArea* area_;
    SplitBar* picSplitBar_;
    Extent bar_;
    // Where the bar was placed or dragged to along its axis: an area that shrinks pushes the
    // bar back towards the near edge, and growing again brings it back up to here, so a
    // window narrowed to nothing for a moment does not lose its split for good.
    float wanted_ = 0;
    com::ComPtr<IDispatch> TopControl_;
    com::ComPtr<IDispatch> BottomControl_;
    com::ComPtr<IDispatch> LeftControl_;
    com::ComPtr<IDispatch> RightControl_;
    bool Horizontal_ = false;
    bool Vertical_ = false;
    bool Dragging_ = false;
    float GrabOffset_ = 0;
};

} // namespace sash
