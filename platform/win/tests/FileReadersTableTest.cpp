// Every place that opens a file by name to read it has a row here: what it reads, and why a
// pipe or a device under that name never holds it. A name from a setting or the user is read
// through the one opener of an ordinary file (openOrdinaryFile, readWholeFile, and
// openPictureFile over it), which refuses a pipe, a device and a folder at once; a name of
// the system's (/proc, /dev/null) or of a folder that is the program's own alone says so in
// its row. A source that reads by name without a row fails, a row whose place reads nothing
// any more fails, a row's guard its file no longer uses fails, and a blocking open of a name
// for reading (an ::open with O_RDONLY or O_RDWR and neither O_NONBLOCK nor O_PATH, a QFile
// opened by name, a std::ifstream, fopen) fails unless its row says the name is no setting's
// and no user's.
#include "platform/win/tests/ProgramSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ReaderRow {
    const char* what;
    std::vector<std::string> guards; // calls or flags the file must use
    bool fixedName = false;          // opens by name blocking: the name is no setting's or user's
};

const std::map<std::string, ReaderRow>& readerRows()
{
    static const std::map<std::string, ReaderRow> table{
        {"platform/win/OrdinaryFile.cpp",
         {"readWholeFile and openOrdinaryFile, through the one opener of a name the user gives",
          {"openUserFile"}}},
        {"platform/win/UserPath.cpp",
         {"the one opener of a name the user gives: each part taken as a place only, then the "
          "last opened only when it holds an ordinary file",
          {"O_PATH", "S_ISREG", "O_NONBLOCK", "O_NOFOLLOW"}}},
        {"platform/win/IniFile.cpp",
         {"the private profile a caller names (the server list's INI file)", {"readWholeFile"}}},
        {"platform/win/HiveFile.cpp",
         {"the settings files and their locks, through the one opener, which opens only an "
          "ordinary file and without waiting",
          {"openOrdinaryFile", "name.open(", "openOrCreate"}}},
        {"platform/win/AtomicFile.cpp",
         {"whether a writer's temporary is held: opened without waiting and without a link",
          {"O_NONBLOCK", "O_NOFOLLOW"}}},
        {"platform/win/ReplacedFile.cpp",
         {"the file replaced, held while it is written, through the one opener and judged as "
          "opened",
          {"openOwnWritableFile(target_", "target.open(", "makeWriterTemporaryIn"}}},
        {"platform/win/HandedFolder.cpp",
         {"the record of a hand-over, an ordinary file of the folder's own, and "
          "/proc/<pid>/stat",
          {"openOrdinaryFile"},
          true}},
        {"platform/win/ProgramCacheFolder.cpp",
         {"a program folder's lock file, an ordinary file of the folder's own",
          {"openOrdinaryFile"}}},
        {"platform/svc/RunState.cpp",
         {"the services' run files in the folder private to the user",
          {"makePrivateDirectory"},
          true}},
        {"platform/svc/ServiceManager.cpp",
         {"/dev/null as a started service's standard input", {}, true}},
        {"platform/ipc/ObjectFile.cpp",
         {"named objects' files in the folder private to the user, never through a link",
          {"O_NOFOLLOW"},
          true}},
        {"platform/gdi/PictureFile.cpp",
         {"a picture file the user or a profile names, opened as an ordinary file and read as a "
          "QFile over that descriptor",
          {"openOrdinaryFile"}}},
        {"platform/gdi/Picture.cpp", {"a picture through openPictureFile", {"openPictureFile"}}},
        {"platform/mail/MimeMessage.cpp",
         {"the attachments of a message the dialog sends", {"readWholeFile"}}},
        {"platform/mail/AttachmentCopies.cpp",
         {"the attachments copied for the composer", {"readWholeFile"}}},
        {"qvlink/core/transport/LocalFile.cpp",
         {"a file to import or to send, named by the user, through the one opener",
          {"UserPath", "name.open"}}},
        {"lens/CQvLensDoc.cpp", {"the overlay picture a profile names", {"openPictureFile"}}},
        {"lens/OverlayPictures.cpp", {"a picture's bytes held in memory, no file", {}, true}},
        {"desk/common/clsBridgeFile.cpp",
         {"a bridge file another program left in the cache directory", {"openOrdinaryFile"}}},
        {"desk/common/AboutTexts.cpp",
         {"the release file in the setup folder a setting names", {"readWholeFile"}}},
        {"desk/reportwin/frmPrintBatchMainLogic.cpp",
         {"the PDF a version print made, saved where the user chooses", {"readWholeFile"}}},
        {"desk/reportwin/ReaderProcesses.cpp", {"/proc/<pid>/stat of a reader", {}, true}},
        {"desk/profiles/frmFormOverlayLogic.cpp",
         {"the overlay picture the user names", {"openPictureFile"}}},
        {"base/CServApp.cpp", {"/proc/self/cmdline", {"readWholeFile"}}},
    };
    return table;
}

// What opens a file by name to read it, or reads one whole.
const std::regex& readerCall()
{
    static const std::regex call(
        R"(O_RDONLY|O_RDWR|QIODevice::ReadOnly|QFile::ReadOnly|ifstream|\bfopen\s*\(|)"
        R"(QFile::copy|copy_file|QImageReader(\s+\w+)?\s*\(\s*[A-Za-z_]\w*\s*\)|QImage\s*\(\s*\w*[Pp]ath|)"
        R"(\breadWholeFile\s*\(|\bopenOrdinaryFile\s*\(|\bopenPictureFile\s*\()");
    return call;
}

// What opens by name and waits for a pipe's writer or reads a device as a file.
const std::regex& blockingOpen()
{
    static const std::regex open(
        R"((^|[^\w.>])(::)?open\s*\(|ifstream|\bfopen\s*\(|QFile::copy|copy_file|)"
        R"(QFile\s+(\w+)\s*\(\s*[^)])");
    return open;
}

// Whether `match` (a blocking open's start in `code`) opens a name for reading and may wait.
bool waitsForAPeer(const std::string& code, const std::smatch& match)
{
    const std::string found = match.str();
    if (match[3].matched) {
        // A QFile made by name: what its own open asks for.
        const std::string opening = match[3].str() + ".open(";
        const std::size_t at = code.find(opening, match.position());
        if (at == std::string::npos) return false;
        const std::string call = qvtest::callAt(code, at + opening.size() - 1);
        return call.find("Read") != std::string::npos;
    }
    if (found.find("open") == std::string::npos || found.find("fopen") != std::string::npos)
        return true; // an ifstream, fopen or a copy
    const std::size_t paren = match.position() + match.length() - 1;
    const std::string call = qvtest::callAt(code, paren);
    if (call.find("O_RDONLY") == std::string::npos && call.find("O_RDWR") == std::string::npos)
        return false; // a write, or a QFile over a descriptor already open
    if (call.find("O_CREAT") != std::string::npos && call.find("O_EXCL") != std::string::npos)
        return false; // a file made new cannot be a pipe planted there
    if (call.find("O_DIRECTORY") != std::string::npos) return false; // only a folder opens
    return call.find("O_NONBLOCK") == std::string::npos && call.find("O_PATH") == std::string::npos;
}

TEST(FileReadersTable, TheScanSeesEachKindOfRead)
{
    for (const char* code :
         {"::open(path.c_str(), O_RDONLY | O_CLOEXEC)", "std::ifstream in(path)",
          "file.open(QIODevice::ReadOnly)", "QFile::copy(a, b)", "win::readWholeFile(p, text)",
          "win::openOrdinaryFile(path, &st)", "gdi::openPictureFile(file, text)",
          "QImageReader reader(path)", "QImage(picturePath)"})
        EXPECT_TRUE(std::regex_search(std::string(code), readerCall())) << code;
    EXPECT_FALSE(std::regex_search(std::string("QImageReader reader(&device)"), readerCall()));
    const std::string blocking[] = {"::open(path.c_str(), O_RDONLY | O_CLOEXEC)",
                                    "std::ifstream in(path)",
                                    "QFile release(setup); release.open(QIODevice::ReadOnly)",
                                    "QFile::copy(a, b)", "fopen(name, \"r\")"};
    for (const std::string& code : blocking) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(code, m, blockingOpen())) << code;
        EXPECT_TRUE(waitsForAPeer(code, m)) << code;
    }
    for (const std::string code :
         {"::open(path.c_str(), O_RDONLY | O_NONBLOCK)", "::open(path.c_str(), O_PATH)",
          "::open(path.c_str(), O_WRONLY | O_APPEND)", "file.open(fd.get(), QIODevice::ReadOnly)",
          "::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600)",
          "QFile copy(target); copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)",
          "::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)"}) {
        std::smatch m;
        EXPECT_TRUE(!std::regex_search(code, m, blockingOpen()) || !waitsForAPeer(code, m)) << code;
    }
}

TEST(FileReadersTable, EveryFileReadByNameHasARowAndWaitsForNoPeer)
{
    const fs::path root = QV_SOURCE_DIR;
    std::set<std::string> found;
    for (const qvtest::ProgramSource& source : qvtest::programSources(root)) {
        const std::string& file = source.relative;
        const std::string& code = source.code;
        // Headers declare the openers; the reads are in the sources.
        if (!file.ends_with(".cpp") || !std::regex_search(code, readerCall())) continue;
        found.insert(file);
        const auto row = readerRows().find(file);
        if (row == readerRows().end()) {
            ADD_FAILURE() << file << " opens a file by name to read it: give it a row saying "
                          << "what it reads and why a pipe or a device there does not hold it";
            continue;
        }
        for (const std::string& guard : row->second.guards)
            EXPECT_NE(code.find(guard), std::string::npos)
                << file << " (" << row->second.what << ") no longer uses " << guard;
        if (row->second.fixedName) continue;
        for (std::sregex_iterator m(code.begin(), code.end(), blockingOpen()), end; m != end; ++m) {
            const std::smatch& match = *m;
            EXPECT_FALSE(waitsForAPeer(code, match))
                << file << ": " << qvtest::callAt(code, match.position() + match.length() - 1)
                << " opens a name for reading and would wait on a pipe or read a device: read "
                   "it through openOrdinaryFile or readWholeFile";
        }
    }
    for (const auto& [file, row] : readerRows())
        EXPECT_TRUE(found.contains(file)) << file << " (" << row.what << ") reads nothing any more";
}

} // namespace
