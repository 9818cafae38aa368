#pragma once
// Form overlay pictures: uncompressed 24-bit BMP files drawn from a name, so each form
// looks its own and the same form always has the same bytes.
#include <string>

namespace testserver {

// A `width` x `height` picture: a frame and ruled bands (greenbar paper) whose tint
// follows the form name.
std::string makeOverlayBmp(const std::string& formName, int width, int height);

} // namespace testserver
