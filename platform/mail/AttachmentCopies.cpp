#include "platform/mail/AttachmentCopies.h"

#include "platform/win/CodePage.h"
#include "platform/win/HandedFolder.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mail {

namespace {

const QString kFolderName = QStringLiteral("mail-attachments");
QString cacheDirectory()
{
    win::RegKey key;
    std::string value;
    if (key.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QvDesk32") != win::ERROR_SUCCESS ||
        key.getString("CacheRes", value) != win::ERROR_SUCCESS || value.empty())
        return {};
    const QString directory = QString::fromStdString(win::ansiToUtf8(value));
    return QFileInfo(directory).isDir() ? directory : QString();
}

// A message folder is named "<pid>.<random>" after the program that made it.
pid_t ownerOf(const QString& folderName)
{
    const qsizetype dot = folderName.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int pid = folderName.left(dot).toInt(&ok);
    return ok && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool hasEnded(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The cache directory may be one that others share (a "CacheRes" of /tmp), where someone
// else may have made the folder first: a folder not the user's own, open to others, or a
// link to one, would let another user read the copies or swap them before the composer
// reads them. Only a folder of the user's that no one else may write is used.
bool isOwnFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Copies the attachment into the message's own folder, made new. The attachment is read as
// the dialog path reads it: a pipe or a device under its name is refused, not waited on.
bool copyAttachment(const QString& attachment, const QString& target)
{
    std::string bytes;
    if (!win::readWholeFile(QFile::encodeName(attachment).toStdString(), bytes)) return false;
    QFile copy(target);
    return copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
           copy.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size()) &&
           copy.flush();
}

} // namespace

QString attachmentCopiesDirectory()
{
    const QString cache = cacheDirectory();
    return cache.isEmpty() ? QString() : QDir(cache).filePath(kFolderName);
}

AttachmentCopies copyForComposer(const QStringList& attachments)
{
    const QString base = attachmentCopiesDirectory();
    if (base.isEmpty())
        return {{},
                QStringLiteral("The attachments cannot be copied: there is no cache directory."),
                {}};
    // Only the user reads what is mailed.
    ::mkdir(QFile::encodeName(base).constData(), 0700);
    QByteArray folderTemplate = QFile::encodeName(
        QDir(base).filePath(QString::number(::getpid()) + QStringLiteral(".XXXXXX")));
    if (!isOwnFolder(base) || !::mkdtemp(folderTemplate.data()))
        return {{}, QStringLiteral("The attachments cannot be copied into '%1'.").arg(base), {}};
    const QDir folder(QFile::decodeName(folderTemplate));
    AttachmentCopies copies;
    copies.folder = folder.path();
    for (qsizetype i = 0; i < attachments.size(); ++i) {
        const QString name = QFileInfo(attachments[i]).fileName();
        // Two attachments of one name each keep it, in folders of their own.
        QString target = folder.filePath(name);
        if (QFileInfo::exists(target)) {
            folder.mkdir(QString::number(i));
            target = folder.filePath(QString::number(i) + QLatin1Char('/') + name);
        }
        if (!copyAttachment(attachments[i], target)) {
            std::error_code ignored;
            std::filesystem::remove_all(folder.filesystemAbsolutePath(), ignored);
            return {{},
                    QStringLiteral("The attachment '%1' cannot be copied.").arg(attachments[i]),
                    {}};
        }
        copies.paths << target;
    }
    return copies;
}

void markHandedOver(const QString& folder, qint64 composerPid)
{
    const pid_t composer = composerPid > 0 && composerPid <= std::numeric_limits<pid_t>::max()
                               ? static_cast<pid_t>(composerPid)
                               : 0;
    // The composer leads a session of its own, which a mail program it started stays in
    // after the composer ended.
    win::recordHandOver(QFile::encodeName(folder).toStdString(), composer, composer);
}

void clearAttachmentCopies()
{
    const QString base = attachmentCopiesDirectory();
    if (base.isEmpty() || !isOwnFolder(base)) return;
    const pid_t self = ::getpid();
    const QStringList folders =
        QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders) {
        const pid_t owner = ownerOf(name);
        if (owner == 0 || (owner != self && !hasEnded(owner))) continue;
        // A folder handed to a composer may hold the attachments of a message still open
        // there: it stays while that composer runs, and this program leaves one whose
        // composer handed the message on to the next start.
        const std::string folder = QFile::encodeName(QDir(base).filePath(name)).toStdString();
        if (owner == self ? win::keptAtOwnEnd(folder) : win::keptBySweep(folder)) continue;
        std::error_code ignored; // what cannot go now goes next time
        std::filesystem::remove_all(QFileInfo(QDir(base), name).filesystemAbsoluteFilePath(),
                                    ignored);
    }
}

} // namespace mail
