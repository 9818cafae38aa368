#include "desk/common/ProgramValues.h"

#include "desk/common/Registry.h"

#include "platform/win/ProgramCacheFolder.h"

#include <QDir>
#include <QFile>

namespace desk::SubMain {

ProgramValues& WritableProgram()
{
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
    return QDir(directory).filePath(name);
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
