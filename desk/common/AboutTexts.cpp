#include "desk/common/AboutTexts.h"

#include "desk/common/Registry.h"
#include "platform/ui/Process.h"
#include "platform/win/OrdinaryFile.h"

#include <QFile>
#include <QFileInfo>

namespace desk {

namespace {

QString versionFromBlock(const VersionBlock& block)
{
    QString text = block.FileDescription + QStringLiteral(" Version ") +
                   QString::number(block.Major) + u'.' + QString::number(block.Minor);
    if (block.Revision > 0) text += u'.' + QString::number(block.Revision);
    return text;
}

} // namespace

QString FirstReleaseItem(const QByteArray& contents)
{
    // The file is ANSI text like every text the setup program writes.
    const QString text = QString::fromLatin1(contents);
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    if (pos < text.size() && text[pos] == u'"') {
        const qsizetype close = text.indexOf(u'"', pos + 1);
        return close < 0 ? text.mid(pos + 1).section(u'\n', 0, 0).remove(u'\r')
                         : text.mid(pos + 1, close - pos - 1);
    }
    qsizetype end = pos;
    while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(pos, end - pos).trimmed();
}

AboutTexts LoadAboutTexts(const VersionBlock& block)
{
    AboutTexts texts;
    texts.Title = block.ProductName;
    // Without the setup directory there is no release file to read: the bare name would
    // point at the file system's root.
    const QString setupFiles = Registry::GetSetupFilesPath();
    // The folder is a setting: a pipe or a device under the release file's name is not waited on.
    std::string release;
    if (!setupFiles.isEmpty() &&
        win::readWholeFile(QFile::encodeName(setupFiles + QStringLiteral("/release")).toStdString(),
                           release))
        texts.Version = QStringLiteral("Version ") +
                        FirstReleaseItem(QByteArray::fromStdString(release.substr(0, 64 * 1024)));
    else
        texts.Version = versionFromBlock(block);
    texts.Disclaimer = block.LegalCopyright;
    texts.Description = block.Comments;
    return texts;
}

bool StartSystemInformation()
{
    QString program;
    if (Registry::ReadRegString(win::HKEY_LOCAL_MACHINE,
                                "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", program))
        return ui::startProgram(program, {});
    QString location;
    if (Registry::ReadRegString(win::HKEY_LOCAL_MACHINE,
                                "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", location)) {
        program = location + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo(program).isFile()) return ui::startProgram(program, {});
    }
    return false;
}

} // namespace desk
