/*
 * Translates the toolkit's pointer numbers into Qt cursors, for one widget or for the whole
 * program. The program's shape is kept in g_shape and shown through Qt's override cursor.
 * BusyCursor saves that shape and puts it back, so nested guards have to end in reverse order, as
 * scopes do.
 */
#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <optional>

namespace ui {

namespace {

// One override cursor at most is ours; changing the shape replaces it.
std::int16_t g_shape = vbDefault;

// No value means the default pointer: vbDefault itself and each number not listed, such as 4.
std::optional<Qt::CursorShape> cursorShape(std::int16_t shape)
{
    switch (shape) {
    case vbArrow: return Qt::ArrowCursor;
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

} // namespace

void setMousePointer(QWidget* widget, std::int16_t shape)
{
    if (!widget) return;
    const std::optional<Qt::CursorShape> cursor = cursorShape(shape);
    if (cursor)
        widget->setCursor(*cursor);
    else
        widget->unsetCursor();
}

std::int16_t screenMousePointer()
{
    return g_shape;
}

void setScreenMousePointer(std::int16_t shape)
{
    const std::optional<Qt::CursorShape> cursor = cursorShape(shape);
    // An unknown shape is stored as vbDefault, so g_shape tells whether an override is set.
    const std::int16_t next = cursor ? shape : vbDefault;
    if (next == g_shape) return;
    if (qGuiApp != nullptr) {
        // Qt stacks override cursors, so the old one is popped before the next is pushed.
        if (g_shape != vbDefault) QGuiApplication::restoreOverrideCursor();
        if (cursor) QGuiApplication::setOverrideCursor(QCursor(*cursor));
    }
    g_shape = next;
}

BusyCursor::BusyCursor(std::int16_t shape) : previous_(screenMousePointer())
{
    setScreenMousePointer(shape);
}

BusyCursor::~BusyCursor()
{
    setScreenMousePointer(previous_);
}

} // namespace ui
