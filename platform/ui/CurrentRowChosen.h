#pragma once
// The row a list draws as current is the row its commands act on. Tabbed into, a list draws a
// row as current without selecting it, and its commands (which act on the selected rows) find
// nothing: the user sees a row chosen and Enter or Delete does nothing, or acts on another.
// Installed once for the application, every list of every window, one added later too, selects
// the row it draws as current when the keyboard brings the focus to it.
namespace ui {

// Holds every list of the application to it from now on.
void chooseCurrentRows();

} // namespace ui
