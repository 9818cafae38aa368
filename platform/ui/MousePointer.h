#pragma once
// The screen's mouse pointer as the toolkit sets it for the whole program (the
// hourglass during a long operation), and a guard that shows the hourglass for a scope
// and puts back whatever pointer was there before.
#include <cstdint>

class QWidget;

namespace ui {

constexpr std::int16_t vbDefault = 0;
constexpr std::int16_t vbArrow = 1;
constexpr std::int16_t vbCrosshair = 2;
constexpr std::int16_t vbIbeam = 3;
constexpr std::int16_t vbSizeNESW = 6;
constexpr std::int16_t vbSizeNS = 7;
constexpr std::int16_t vbSizeNWSE = 8;
constexpr std::int16_t vbSizeWE = 9;
constexpr std::int16_t vbUpArrow = 10;
constexpr std::int16_t vbHourglass = 11;
constexpr std::int16_t vbNoDrop = 12;
constexpr std::int16_t vbArrowHourglass = 13;
constexpr std::int16_t vbArrowQuestion = 14;
constexpr std::int16_t vbSizeAll = 15;

// A widget's own pointer, by the same codes: what the pointer shows over the widget
// while the screen's pointer is the default one. Unknown shapes count as vbDefault.
void setMousePointer(QWidget* widget, std::int16_t shape);

std::int16_t screenMousePointer();
// Unknown shapes count as vbDefault.
void setScreenMousePointer(std::int16_t shape);

class BusyCursor {
public:
    explicit BusyCursor(std::int16_t shape = vbHourglass);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    std::int16_t previous_;
};

// The pointer while a box or dialog is up: the normal one, whatever busy pointer the
// program had set, which comes back when the box is gone (the user answers the box with
// the mouse; the work resumes after it).
class NormalPointer {
private:
    BusyCursor pointer_{vbDefault};
};

} // namespace ui
