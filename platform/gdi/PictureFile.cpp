#include "platform/gdi/PictureFile.h"

#include "platform/win/OrdinaryFile.h"

namespace gdi {

bool openPictureFile(QFile& file, const QString& path)
{
    if (path.isEmpty()) return false;
    win::UniqueFd fd = win::openOrdinaryFile(QFile::encodeName(path).toStdString());
    if (!fd || !file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    // The file owns the descriptor now, and closes it.
    (void)fd.release();
    return true;
}

} // namespace gdi
