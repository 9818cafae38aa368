#pragma once
// A text box whose whole text is selected whenever it takes the focus, so that typing
// replaces what it holds.
class QLineEdit;

namespace desk {

void selectAllOnEntry(QLineEdit* box);

} // namespace desk
