#pragma once
// The service console's state pictures, 13 by 13 pixels in the 16-colour palette, by
// their resource numbers.
#include <QPixmap>

namespace qvbase {

constexpr int kPictureOn = 3000;             // green square with a dark tick
constexpr int kPictureProgramRunning = 3001; // upper half green, lower half red
constexpr int kPictureChanging = 3002;       // green upper left, red lower right of the diagonal
constexpr int kPictureOff = 3003;            // red square

// A null pixmap for any other number.
QPixmap ServicePicture(int resource);

} // namespace qvbase
