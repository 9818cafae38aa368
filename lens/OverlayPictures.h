#pragma once
// Decoded overlay pictures, shared: every viewer that shows the same picture file at the
// same screen resolution holds one decoded copy of it, however many windows show it (a form
// overlay of a page's size takes megabytes once decoded).
#include "platform/gdi/Picture.h"

#include <QIODevice>

#include <memory>

namespace lens {

// The picture the device holds, decoded once for every holder of the same bytes read at the
// same logical DPI; null when they hold no picture of an accepted format. A file replaced
// by another picture under the same name gives the new picture to those that read it
// after; those that read it before keep theirs.
[[nodiscard]] std::shared_ptr<const gdi::Picture> sharedPicture(QIODevice& device);

} // namespace lens
