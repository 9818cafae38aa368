#pragma once
// A list whose buttons act on its selected rows. Entered from the keyboard, or filled while
// it has the focus, a list draws a row as current without selecting it: the user sees a row
// chosen and finds the buttons that act on it disabled. Such a list selects its current row
// whenever nothing else is selected, so that the row drawn as current is the one acted on.
class QAbstractItemView;

namespace desk {

void selectCurrentRow(QAbstractItemView& list);

} // namespace desk
