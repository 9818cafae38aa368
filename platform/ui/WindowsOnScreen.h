#pragma once
// Every window the program opens opens inside the available area of the screen it appears
// on, with each of its controls within reach: a window whose laid-out size is larger first
// lets its lists and other stretchable controls shrink, and when even its smallest layout
// is larger, its contents scroll inside it. Installed once for the application, so that a
// window added later is held to the screen as every other.
class QWidget;

namespace ui {

// Holds every top-level window shown from now on (and again when it grows) to its screen.
void keepWindowsOnScreen();

// Fits one top-level window to the available area of its screen, as the above does when it
// is shown.
void fitOnScreen(QWidget& window);

} // namespace ui
