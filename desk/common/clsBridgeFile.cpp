#include "desk/common/clsBridgeFile.h"

#include "desk/common/Registry.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"
#include "platform/win/TemporaryName.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <QLocale>
#include <QTime>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace desk {

namespace {

std::string ansi(const QString& text)
{
    return win::utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())));
}

QString fromAnsi(std::string_view text)
{
    const std::u16string wide = win::ansiToUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

// A value stays on its own line.
std::string lineValue(const QString& value)
{
    std::string bytes = ansi(value);
    for (char& c : bytes)
        if (c == '\r' || c == '\n') c = ' ';
    return bytes;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Written whole under a temporary name in the folder held as `folder`, flushed: its name
// there, or "" when it could not be.
std::string writeTemporary(int folder, std::string_view bytes)
{
    std::string temp = win::temporaryTemplate("bridge");
    win::UniqueFd fd = win::makeNewFileIn(folder, temp); // created exclusively, mode 0600
    if (!fd) return {};
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        (void)::unlinkat(folder, temp.c_str(), 0);
        return {};
    }
    return temp;
}

// The file holds fourteen short lines; one far beyond that is no bridge file, and is not
// read whole into memory.
constexpr std::size_t kLongestFile = 1024 * 1024;

std::function<float()>& clockOverride()
{
    static std::function<float()> clock;
    return clock;
}

float secondsSinceMidnight()
{
    if (clockOverride()) return clockOverride()();
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
}

// Names a file may take before a save gives up: saves come one at a time from a user.
constexpr int kNameTries = 1000;

std::function<void()>& afterReading()
{
    static std::function<void()> hook;
    return hook;
}

// Puts `from` at `to` in the folder held as `folder` unless a file stands there.
bool renameNew(int folder, const std::string& from, const std::string& to)
{
    int result = ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = ::linkat(folder, from.c_str(), folder, to.c_str(), 0);
        if (result == 0) (void)::unlinkat(folder, from.c_str(), 0);
    }
    return result == 0;
}

// Deletes the file `read` describes, which stood at `path` when it was opened. A writer may
// have put another file of that name in its place since (two saves within one step of the
// timer share a name); this reader never read that one, so it stays. The name is taken over
// before anything is deleted, so what is deleted is exactly what was compared.
bool deleteRead(int folder, const std::string& name, const struct stat& read)
{
    std::string claim = win::temporaryTemplate(name);
    if (!win::makeNewFileIn(folder, claim)) return false;
    if (::renameat(folder, name.c_str(), folder, claim.c_str()) != 0) {
        (void)::unlinkat(folder, claim.c_str(), 0);
        return false;
    }
    struct stat taken {};
    const bool same = ::fstatat(folder, claim.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 &&
                      taken.st_dev == read.st_dev && taken.st_ino == read.st_ino;
    if (same) return ::unlinkat(folder, claim.c_str(), 0) == 0;
    // The file read was already replaced, so it is gone. The newer one goes back under the
    // name, unless a newer one still stands there, which replaced it in turn.
    if (!renameNew(folder, claim, name)) (void)::unlinkat(folder, claim.c_str(), 0);
    return true;
}

std::optional<std::int32_t> decimal(const QString& text)
{
    bool ok = false;
    const std::int32_t value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

QString clsBridgeFile::nameForTime(float secondsSinceMidnight)
{
    QString name = QString::number(static_cast<double>(secondsSinceMidnight), 'g', 7);
    name.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return name;
}

bool clsBridgeFile::SaveValues()
{
    const QString dir = Registry::GetCacheResDir();
    if (dir.isEmpty()) return false;
    CacheDir_ = dir;
    float seconds = secondsSinceMidnight();
    TempName_ = nameForTime(seconds);
    const std::pair<const char*, QString> lines[] = {{"PF", Profile},
                                                     {"VR", version},
                                                     {"SR", Server},
                                                     {"US", userID},
                                                     {"AL", ArchLabel},
                                                     {"FL", PDFName},
                                                     {"CD", CatalogDate},
                                                     {"CT", CatalogTime},
                                                     {"RD", ReportDate},
                                                     {"RT", ReportTime},
                                                     {"SZ", ReportSize},
                                                     {"DS", ReportDescription},
                                                     {"AU", QString::number(AuthLevel)},
                                                     {"CL", QString::number(ClientID)}};
    std::string text;
    for (const auto& [key, value] : lines)
        text += std::string(key) + ' ' + lineValue(value) + "\r\n";
    // The cache directory is walked once and held: every name below is made, renamed and
    // removed in it, never through a link another user put on the way meanwhile.
    const win::UniqueFd folder = win::openUserFolder(dir.toStdString());
    if (!folder) return false;
    const std::string temp = writeTemporary(folder.get(), text);
    if (temp.empty()) return false;
    // Two saves within one step of the clock would get one name, and the second file would
    // replace the first before its reader came. A name is only ever taken while free; a
    // taken one moves on to the next time of day that reads differently, so the name still
    // tells when the file was written.
    for (int tries = 0; tries < kNameTries; ++tries) {
        if (renameNew(folder.get(), temp, ansi(TempName_))) return true;
        if (errno != EEXIST) break;
        const QString taken = TempName_;
        while (TempName_ == taken) {
            seconds = std::nextafter(seconds, std::numeric_limits<float>::infinity());
            TempName_ = nameForTime(seconds);
        }
    }
    (void)::unlinkat(folder.get(), temp.c_str(), 0);
    return false;
}

void clsBridgeFile::setClock(std::function<float()> secondsSinceMidnight)
{
    clockOverride() = std::move(secondsSinceMidnight);
}

bool clsBridgeFile::LoadValues(const QString& fileName)
{
    const QString dir = Registry::GetCacheResDir();
    if (dir.isEmpty()) return false;
    CacheDir_ = dir;
    for (QString* text : {&Profile, &version, &Server, &userID, &ArchLabel, &PDFName, &CatalogDate,
                          &CatalogTime, &ReportDate, &ReportTime, &ReportSize, &ReportDescription})
        text->clear();
    // Only a file of the cache directory itself, never one a path leads elsewhere to.
    const std::string name = fileName.toStdString();
    if (!win::isSafeName(name)) return false;
    const std::string path = win::joinPath(dir.toStdString(), name);
    std::string bytes;
    struct stat read {};
    {
        // A FIFO or device of that name must not block the reader or be read, nor a link lead
        // elsewhere: only a regular file of the folder's own is opened and read.
        const win::UniqueFd fd = win::openOrdinaryFile(path, &read, false);
        if (!fd) return false;
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
            if (bytes.size() > kLongestFile) return false;
        }
    }
    if (afterReading()) afterReading()();
    const std::pair<const char*, QString*> keys[] = {
        {"PF", &Profile},    {"VR", &version},    {"SR", &Server},      {"US", &userID},
        {"AL", &ArchLabel},  {"FL", &PDFName},    {"CD", &CatalogDate}, {"CT", &CatalogTime},
        {"RD", &ReportDate}, {"RT", &ReportTime}, {"SZ", &ReportSize},  {"DS", &ReportDescription}};
    std::string_view rest(bytes);
    while (!rest.empty()) {
        // A line ends at CR LF, or at a bare LF or CR.
        const std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const bool pair = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (pair ? 2 : 1));
        }
        const std::string_view key = line.substr(0, 2);
        const QString value = line.size() > 3 ? fromAnsi(line.substr(3)) : QString();
        bool known = false;
        for (const auto& [name, property] : keys)
            if (key == name) {
                *property = value;
                known = true;
            }
        if (known) continue;
        if (key == "AU" || key == "CL") {
            const auto number = decimal(value);
            if (!number) return false;
            (key == "AU" ? AuthLevel : ClientID) = *number;
        }
    }
    const win::UniqueFd folder = win::openUserFolder(dir.toStdString());
    return folder && deleteRead(folder.get(), name, read);
}

void clsBridgeFile::setAfterReading(std::function<void()> hook)
{
    afterReading() = std::move(hook);
}

} // namespace desk
