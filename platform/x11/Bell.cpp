/*
 * Borrows the display's bell settings for one ring: reads them, sets its own, rings and restores,
 * all in request order on one connection.
 */
#include "platform/x11/Bell.h"

#include <X11/Xlib.h>

namespace x11 {

void beep(const Connection& connection, int hertz, int milliseconds)
{
    if (hertz < 37 || hertz > 32767 || milliseconds < 1) return;
    Display* display = connection.get();
    XKeyboardState before{};
    XGetKeyboardControl(display, &before);
    XKeyboardControl control{};
    control.bell_pitch = hertz;
    control.bell_duration = milliseconds;
    XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &control);
    // At 100 the ring is at full volume, whatever the base volume.
    XBell(display, 100);
    // The bell settings are the whole display's: give them back at once.
    control.bell_pitch = static_cast<int>(before.bell_pitch);
    control.bell_duration = static_cast<int>(before.bell_duration);
    XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &control);
    // Without this the requests could sit in Xlib's buffer, unheard.
    connection.flush();
}

} // namespace x11
