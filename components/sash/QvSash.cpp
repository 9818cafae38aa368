#include "components/sash/QvSash.h"

#include "components/sash/SashWidgets.h"
#include "platform/com/DispatchDriver.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sash {

namespace {

constexpr float kBarThickness = 30;

// No hosted control is ever given a negative size, even when the inner area is smaller
// than the bar.
double nonNegative(double length)
{
    return std::max(0.0, length);
}

// A hosted control's own failure, not the wrapping of it, goes back to the caller of a Set.
[[nodiscard]] HRESULT failureOf(const com::CallStatus& status)
{
    return status.hr == win::DISP_E_EXCEPTION && status.error.scode != 0 ? status.error.scode
                                                                         : status.hr;
}

[[nodiscard]] HRESULT moveControl(IDispatch* control, double left, double top, double width,
                                  double height)
{
    return failureOf(com::DispatchDriver(control).call(u"Move", left, top, nonNegative(width),
                                                       nonNegative(height)));
}

[[nodiscard]] HRESULT extentOf(IDispatch* control, std::u16string_view name, float* length)
{
    const auto result = com::DispatchDriver(control).get<double>(name);
    if (result.ok()) *length = static_cast<float>(result.value);
    return failureOf(result);
}

// Moves the two controls in this order, the second also when the first fails; the first
// failure is the answer. One helper for both directions, so that they behave alike.
struct Placement {
    IDispatch* control;
    double left, top, width, height;
};
[[nodiscard]] HRESULT moveBoth(const Placement& first, const Placement& second)
{
    const HRESULT hr = moveControl(first.control, first.left, first.top, first.width, first.height);
    const HRESULT next =
        moveControl(second.control, second.left, second.top, second.width, second.height);
    return win::FAILED(hr) ? hr : next;
}

} // namespace

QvSash::QvSash() : area_(new SashArea), picSplitBar_(new SplitBar(area_))
{
    setWidget(area_);
    picSplitBar_->hide();
    area_->onShow = [this] { OnShow(); };
    area_->onResize = [this] { OnResize(); };
    picSplitBar_->onMouseDown = [this](std::int16_t button, QPoint at) { OnMouseDown(button, at); };
    picSplitBar_->onMouseMove = [this](QPoint at) { OnMouseMove(at); };
    picSplitBar_->onMouseUp = [this] { OnMouseUp(); };
}

QvSash::~QvSash()
{
    // The widgets may outlive this object in the host's hands for a moment (the base
    // deletes them later); they must not call back into it.
    if (Widget()) {
        area_->onShow = nullptr;
        area_->onResize = nullptr;
        picSplitBar_->onMouseDown = nullptr;
        picSplitBar_->onMouseMove = nullptr;
        picSplitBar_->onMouseUp = nullptr;
    }
}

HRESULT QvSash::putref_TopControl(IDispatch* control)
{
    return SetControl(TopControl_, control, BottomControl_ && !Vertical_, &QvSash::PlaceHorizontal);
}

HRESULT QvSash::putref_BottomControl(IDispatch* control)
{
    return SetControl(BottomControl_, control, TopControl_ && !Vertical_, &QvSash::PlaceHorizontal);
}

HRESULT QvSash::putref_LeftControl(IDispatch* control)
{
    return SetControl(LeftControl_, control, RightControl_ && !Horizontal_, &QvSash::PlaceVertical);
}

HRESULT QvSash::putref_RightControl(IDispatch* control)
{
    return SetControl(RightControl_, control, LeftControl_ && !Horizontal_, &QvSash::PlaceVertical);
}

HRESULT QvSash::SetControl(com::ComPtr<IDispatch>& slot, IDispatch* control, bool completesPair,
                           HRESULT (QvSash::*place)())
{
    // Nothing in place of a control of a complete pair leaves nothing to lay out: the Set
    // fails, and the control it would have dropped is kept, so the split still works.
    if (control == nullptr && completesPair) return win::E_POINTER;
    com::ComPtr<IDispatch> before = std::move(slot);
    slot = com::ComPtr<IDispatch>(control);
    if (!completesPair) return win::S_OK;
    const HRESULT hr = (this->*place)();
    // A control that fails in place of one of a working pair is not kept either: the pair
    // goes on with the control it had.
    if (win::FAILED(hr) && before) slot = std::move(before);
    return hr;
}

float QvSash::BarPosition(float length) const
{
    return std::max(0.0F, std::min(wanted_, length - kBarThickness));
}

float QvSash::PlacedBarPosition(float length) const
{
    // An area not laid out yet (no size) takes the bar where it was asked; its first show
    // or resize brings it inside.
    return length > 0 ? BarPosition(length) : wanted_;
}

HRESULT QvSash::PlaceHorizontal()
{
    Horizontal_ = true;
    ui::setMousePointer(picSplitBar_, ui::vbSizeNS);
    float top = 0;
    if (const HRESULT hr = extentOf(TopControl_.get(), u"Height", &top); win::FAILED(hr)) return hr;
    // A near control larger than the area would put the bar outside it, where it can be
    // neither seen nor dragged: it lies flush with the far edge, as after a resize.
    wanted_ = top;
    bar_ = {0, PlacedBarPosition(ScaleHeight()), ScaleWidth(), kBarThickness};
    return ArrangeControls();
}

HRESULT QvSash::PlaceVertical()
{
    Vertical_ = true;
    ui::setMousePointer(picSplitBar_, ui::vbSizeWE);
    float left = 0;
    if (const HRESULT hr = extentOf(LeftControl_.get(), u"Width", &left); win::FAILED(hr))
        return hr;
    wanted_ = left;
    bar_ = {PlacedBarPosition(ScaleWidth()), 0, kBarThickness, ScaleHeight()};
    return ArrangeControls();
}

HRESULT QvSash::ArrangeControls()
{
    HRESULT hr = win::S_OK;
    if (Horizontal_) {
        const double below = bar_.top + bar_.height;
        hr = moveBoth({BottomControl_.get(), 0, below, ScaleWidth(), ScaleHeight() - below},
                      {TopControl_.get(), 0, 0, ScaleWidth(), bar_.top});
    } else if (Vertical_) {
        const double right = bar_.left + bar_.width;
        hr = moveBoth({RightControl_.get(), right, 0, ScaleWidth() - right, ScaleHeight()},
                      {LeftControl_.get(), 0, 0, bar_.left, ScaleHeight()});
    } else {
        return win::S_OK;
    }
    PlaceBar();
    picSplitBar_->raise();
    picSplitBar_->show();
    return hr;
}

HRESULT QvSash::ResizeControls()
{
    if (Horizontal_) {
        bar_.width = ScaleWidth();
        // A bar that would stick out lies flush with the far edge, but never above the top
        // when the area is thinner than the bar; with room again it goes back to its place.
        bar_.top = BarPosition(ScaleHeight());
        const double below = bar_.top + bar_.height;
        const HRESULT hr =
            moveBoth({TopControl_.get(), 0, 0, ScaleWidth(), bar_.top},
                     {BottomControl_.get(), 0, below, ScaleWidth(), ScaleHeight() - below});
        PlaceBar();
        return hr;
    }
    if (Vertical_) {
        bar_.height = ScaleHeight();
        bar_.left = BarPosition(ScaleWidth());
        const double right = bar_.left + bar_.width;
        const HRESULT hr =
            moveBoth({LeftControl_.get(), 0, 0, bar_.left, ScaleHeight()},
                     {RightControl_.get(), right, 0, ScaleWidth() - right, ScaleHeight()});
        PlaceBar();
        return hr;
    }
    return win::S_OK;
}

void QvSash::PlaceBar()
{
    // From its edges in pixels, each rounded once: a bar flush with the far edge ends there,
    // not a rounded pixel beyond it.
    const int left = ui::twipsToPixels(bar_.left);
    const int top = ui::twipsToPixels(bar_.top);
    picSplitBar_->setGeometry(left, top, ui::twipsToPixels(bar_.left + bar_.width) - left,
                              ui::twipsToPixels(bar_.top + bar_.height) - top);
}

// In the control's own events a failing hosted control is passed over: the layout goes
// on with what could be moved, and nothing reaches the host program.
void QvSash::OnShow()
{
    (void)ArrangeControls();
    (void)ResizeControls();
}

void QvSash::OnResize()
{
    (void)ResizeControls();
}

void QvSash::OnMouseDown(std::int16_t button, QPoint at)
{
    if (button != ui::vbLeftButton) return;
    // The toolkit keeps the pointer captured to the bar while a button is held.
    Dragging_ = true;
    GrabOffset_ = static_cast<float>(ui::pixelsToTwips(Horizontal_ ? at.y() : at.x()));
}

void QvSash::OnMouseMove(QPoint at)
{
    if (!Dragging_) return;
    const bool across = Horizontal_;
    const float pointer = static_cast<float>(ui::pixelsToTwips(across ? at.y() : at.x()));
    const float thickness = across ? bar_.height : bar_.width;
    const float farEdge = std::max(0.0F, (across ? ScaleHeight() : ScaleWidth()) - thickness);
    // The grab offset is taken off, so the bar keeps the spot where it was grabbed under
    // the pointer instead of jumping by twice that offset at the first move.
    float position = (across ? bar_.top : bar_.left) + pointer - GrabOffset_;
    if (position < static_cast<float>(std::lround(thickness) / 2))
        position = 0;
    else if (position > farEdge)
        position = farEdge;
    (across ? bar_.top : bar_.left) = position;
    wanted_ = position;
    (void)ArrangeControls();
}

void QvSash::OnMouseUp()
{
    Dragging_ = false;
}

float QvSash::ScaleWidth() const
{
    return static_cast<float>(area_->scaleWidth());
}

float QvSash::ScaleHeight() const
{
    return static_cast<float>(area_->scaleHeight());
}

} // namespace sash
