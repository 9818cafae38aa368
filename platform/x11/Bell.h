#pragma once
// The system beep of a given pitch and length: the X bell, set to them for one ring.
#include "platform/x11/Connection.h"

namespace x11 {

// Frequencies outside 37 to 32767 Hz and lengths below 1 ms ring nothing, as the desktop's
// own beep refuses them.
void beep(const Connection& connection, int hertz, int milliseconds);

} // namespace x11
