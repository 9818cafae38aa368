/*
 * Holds one process-wide set of values and turns the cache directory setting into paths and
 * clean-up calls. Each cache function reads the setting afresh through Registry::GetCacheResDir,
 * which may show a box, and stops when it comes back empty. Paths go to the platform layer as
 * bytes made by QFile::encodeName, and a folder it answers comes back through decodeName.
 */
#include "desk/common/ProgramValues.h"

#include "desk/common/Registry.h"

#include "platform/win/ProgramCacheFolder.h"

#include <QDir>
#include <QFile>

#include <limits>

#include <sys/types.h>

namespace desk::SubMain {

ProgramValues& WritableProgram()
{
    // Built on the first call, so it is ready whatever order the statics of other files are
    // initialised in.
    static ProgramValues program;
    return program;
}

const ProgramValues& Program()
{
    return WritableProgram();
}

void ForgetMainWindow()
{
    WritableProgram().MainWindow = nullptr;
}

QString ProgramCacheDir()
{
    const QString directory = Registry::GetCacheResDir();
    if (directory.isEmpty()) return {};
    const auto folder = win::programCacheFolder(QFile::encodeName(directory).toStdString());
    return folder ? QFile::decodeName(QByteArray::fromStdString(*folder)) : QString();
}

QString CacheFilePath(const QString& name)
{
    const QString directory = Registry::GetCacheResDir();
    if (directory.isEmpty()) return {};
    // QDir::filePath joins only a relative name; an absolute one comes back as it is.
    return QDir(directory).filePath(name);
}

void HandCacheFileTo(const QString& path, qint64 receiver, qint64 session)
{
    const QString directory = Registry::GetCacheResDir();
    if (directory.isEmpty() || path.isEmpty()) return;
    const auto asPid = [](qint64 value) {
        // A number outside 1 to the largest pid_t becomes 0, where a plain cast could turn it into
        // another process's id. A negative session never gets here: it is passed on as -1.
        return value > 0 && value <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(value)
                                                                       : pid_t{0};
    };
    (void)win::handOverProgramCacheFile(QFile::encodeName(directory).toStdString(),
                                        QFile::encodeName(path).toStdString(), asPid(receiver),
                                        session < 0 ? -1 : asPid(session));
}

void ClearPdfCache()
{
    const QString directory = Registry::GetCacheResDir();
    if (directory.isEmpty()) return;
    const std::string cache = QFile::encodeName(directory).toStdString();
    // What cannot go now (a file another user's reader holds) goes at a later start.
    win::removeProgramCacheFolder(cache);
    win::removeEndedProgramFolders(cache);
}

} // namespace desk::SubMain
