#pragma once
// A box whose whole text is selected when it gets the focus.
class QLineEdit;

namespace desk {

void selectAllOnEntry(QLineEdit* box);

} // namespace desk
