#pragma once
// A picture file named by the user or by another program, opened to be read: only an
// ordinary file is opened, so that a pipe under the name (one another program made, or
// renamed over the picture) never holds the window waiting for a writer.
#include <QFile>
#include <QString>

namespace gdi {

// False, `file` left closed, when the name cannot be opened or holds no ordinary file.
[[nodiscard]] bool openPictureFile(QFile& file, const QString& path);

} // namespace gdi
