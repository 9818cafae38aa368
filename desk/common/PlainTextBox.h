#pragma once
// The text of a multi-line box as the user typed it. The toolkit's own reading of such a box
// turns each no-break space into a plain one, which the code page holds as a byte of its own:
// a text sent from a box is read here, so that it reaches the server as typed.
#include <QString>

class QPlainTextEdit;

namespace desk {

// Lines ended by LF, every other character as the box holds it.
[[nodiscard]] QString typedText(const QPlainTextEdit& box);

} // namespace desk
