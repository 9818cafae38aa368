#pragma once
// Choosing an option button from code. Tab enters a group of option buttons at the one that
// was entered last, and before any was entered at the first; a form that opens on another
// choice would put the focus on an option that is not chosen. The user expects Tab to enter
// the group at its choice, as on the desktop the forms were designed for.
class QRadioButton;
class QWidget;

namespace desk {

// Chooses `option` and makes it the one Tab enters its group at.
void chooseOption(QRadioButton& option);

// An option that asks for a value in the box beside it (a page range): chosen by the user, by
// the mouse or its access key, it hands the focus to the box, where the user types next.
void optionFocusesItsBox(QRadioButton& option, QWidget& box);

} // namespace desk
