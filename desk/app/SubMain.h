#pragma once
// QvDesk's start procedure.
#include "desk/common/ProgramValues.h"

namespace desk::SubMain {

// Installs every window family's openers, finds the PDF viewer, clears the PDF cache, sets
// the help paths, then creates and shows the main window, which then runs until it is
// closed.
void Main();

} // namespace desk::SubMain
