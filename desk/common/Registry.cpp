/*
 * Reads settings from the registry and hands them on as QString, with ReadRegString as the common
 * path. The plain getters ignore its result and rely on the text being empty after a failure. The
 * two directory readers go through existingDirectory, which also looks on the disk and may show a
 * box. That box is held back while the machine settings file is unreadable, so
 * NameUnreadableSettingsFiles has to run before them or the user is told nothing.
 */
#include "desk/common/Registry.h"

#include "platform/ui/MessageBox.h"
#include "platform/win/CodePage.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"

#include <QFileInfo>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace desk::Registry {

namespace {

// One install-path key, whose default value is a directory, and the file name to look for in that
// directory.
struct AcrobatKey {
    std::string_view key;
    std::string_view program;
};

// Newest first; the first key that has a value decides, whether its program is there or not.
constexpr std::array<AcrobatKey, 14> kAcrobatKeys{{
    {"Software\\Adobe\\Acrobat Reader\\10.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\9.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\8.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\7.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\6.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\5.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Acrobat Reader\\4.0\\InstallPath", "acrord32.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\10.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\9.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\8.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\7.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\6.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\5.0\\InstallPath", "acrobat.exe"},
    {"Software\\Adobe\\Adobe Acrobat\\4.0\\InstallPath", "acrobat.exe"},
}};

// Decoded by win::ansiToUtf16 and not by a Qt decoder, so that settings text follows the platform
// layer's code page.
QString fromAnsi(std::string_view ansi)
{
    const std::u16string text = win::ansiToUtf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether a setting names something that is there. A directory is found with or
// without a trailing separator, as a listing of "dir\" finds the directory's entries.
bool namesAnEntry(QString path)
{
    // A lone separator is kept, since chopping it would leave no path to look up. "/srv/cache//"
    // is tested as "/srv/cache".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString existingDirectory(std::string_view valueName, const char* missingMessage)
{
    QString text;
    // The text is returned as stored, trailing separators included, because namesAnEntry shortens
    // only its own copy.
    if (ReadRegString(win::HKEY_LOCAL_MACHINE, kMachineKey, valueName, text) && namesAnEntry(text))
        return text;
    if (!MachineSettingsUnreadable()) ui::MsgBox(QString::fromLatin1(missingMessage));
    return {};
}

} // namespace

bool ReadRegString(win::HKEY root, std::string_view keyPath, std::string_view valueName,
                   QString& text)
{
    // Cleared before anything can fail, so that each early return leaves the empty text and not
    // what the caller's variable held before.
    text.clear();
    win::RegKey key;
    if (key.open(root, keyPath, win::KEY_READ) != win::ERROR_SUCCESS) return false;
    std::array<win::BYTE, kValueBufferSize> buffer{};
    win::DWORD type = win::REG_NONE;
    // Goes in as the room in the buffer and comes back as the length of the value. A value longer
    // than the buffer makes the query fail, so no text arrives cut short.
    win::DWORD size = kValueBufferSize;
    if (win::RegQueryValueEx(key.get(), valueName, &type, buffer.data(), &size) !=
        win::ERROR_SUCCESS)
        return false;
    // Bounded by the returned length, because the zeros filling the rest of the buffer are not
    // part of the value.
    std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), size);
    if (type == win::REG_SZ) {
        // A text holding a NUL is not read as the part before it.
        const std::optional<std::string> stored = win::storedString(bytes);
        // The value exists here, yet it counts as unreadable: the caller gets false and an empty
        // text, just as for a missing one.
        if (!stored) return false;
        text = fromAnsi(*stored);
    } else if (type == win::REG_DWORD && size >= sizeof(std::uint32_t)) {
        // A DWORD value shorter than four bytes does not enter this branch; like the other types,
        // it gives true with an empty text.
        std::uint32_t value = 0;
        // Copied and not read through a cast pointer, as a byte buffer need not be aligned for a
        // 32-bit integer. A stored 255 gives "&h000000FF": only the digits are put in upper case,
        // not the prefix.
        std::memcpy(&value, buffer.data(), sizeof value);
        // Eight digits, most significant byte first: no caller reads one.
        text = QStringLiteral("&h") + QString::number(value, 16).rightJustified(8, u'0').toUpper();
    }
    return true;
}

QString GetDefaultMailClient()
{
    QString text;
    (void)ReadRegString(win::HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail", "", text);
    return text;
}

QString GetPdfViewerPath()
{
    QString text;
    (void)ReadRegString(win::HKEY_LOCAL_MACHINE, kMachineKey, "PdfViewer", text);
    return text;
}

QString GetDocumentOpener()
{
    QString text;
    (void)ReadRegString(win::HKEY_LOCAL_MACHINE, kMachineKey, "Document Opener", text);
    return text;
}

QString FindAcrobatPath()
{
    for (const AcrobatKey& entry : kAcrobatKeys) {
        QString directory;
        if (!ReadRegString(win::HKEY_LOCAL_MACHINE, entry.key, "", directory)) continue;
        const QString program = directory + u'/' + QString::fromLatin1(entry.program);
        const QFileInfo file(program);
        // The walk ends here in either case. If the Reader 10.0 key names a directory without
        // acrord32.exe, the answer is empty even when the 9.0 key would lead to a program. A
        // directory bearing the program's name does not count either.
        return file.isFile() ? program : QString();
    }
    return {};
}

QString GetSetupFilesPath()
{
    return existingDirectory("Setup Files Path",
                             "Cannot retrieve Client Executable Dir from Registry");
}

QString GetCacheResDir()
{
    // Nothing remembers that the box was shown, so each call made while the directory is missing
    // shows it again.
    return existingDirectory("CacheRes", "Cannot retrieve Cache Resource Dir from Registry");
}

void NameUnreadableSettingsFiles()
{
    // The kind of the last fault shown. When the folder is missing, the LocalMachine pass shows
    // its box and sets this to NoFolder, and the CurrentUser pass then skips the same fault.
    // Faults of other kinds in both files give two boxes.
    win::HiveFaultKind told = win::HiveFaultKind::None;
    for (const win::HiveId hive : {win::HiveId::LocalMachine, win::HiveId::CurrentUser}) {
        const win::HiveFault fault = win::hiveFault(hive);
        // Both files stand in one folder: a folder that is none is told once.
        if (fault.none() ||
            (fault.kind == win::HiveFaultKind::NoFolder && told == win::HiveFaultKind::NoFolder))
            continue;
        told = fault.kind;
        ui::MsgBox(QStringLiteral("The settings file ") +
                       QString::fromStdString(win::hiveFilePath(hive)) + u' ' +
                       QString::fromStdString(fault.text) +
                       QStringLiteral(".\r\n\r\nThe settings it holds cannot be read, and no "
                                      "setting is saved to it until it is repaired."),
                   ui::vbOKOnly | ui::vbExclamation);
    }
}

bool MachineSettingsUnreadable()
{
    // Looks at the LocalMachine file alone, so a broken CurrentUser file does not silence the
    // directory readers' boxes.
    return !win::hiveFault(win::HiveId::LocalMachine).none();
}

} // namespace desk::Registry
