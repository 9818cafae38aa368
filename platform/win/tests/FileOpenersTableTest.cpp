// Every place that creates a file or folder, or appends to a file, and every place that
// names a temporary folder others share (TEMP, TMP, TMPDIR, /tmp), has a row here: where it
// writes, and why a name someone else planted there (a link to another file, another user's
// folder) is never followed. The ways are few: made exclusively (O_EXCL, mkstemp, mkdtemp),
// opened without following a link (O_NOFOLLOW) and checked for what it is, or written inside
// a folder that is the user's alone and was checked to be. A place without a row fails, a row
// whose place is gone fails, a row's guard its file no longer calls fails, and anywhere a
// file opened by name with O_CREAT neither is made exclusively nor refuses a link, unless its
// row says why its folder is the user's own.
#include "platform/win/tests/ProgramSources.h"
#include "testing/MacroCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct OpenerRow {
    const char* where;
    std::vector<std::string> guards; // calls or flags the file must use
    bool byNameInOwnFolder = false;  // may open with O_CREAT by name: its folder is private
    const char* test = "";           // "Suite, Name" of the test that plants a name there
};

const std::map<std::string, OpenerRow>& rows()
{
    static const std::map<std::string, OpenerRow> table{
        {"components/postrix/QVEmail.cpp",
         {"the trace file in the temp directory (TEMP, TMP, TMPDIR, else /tmp), which others "
          "share: walked by the one opener, the name itself never followed, opened or made "
          "only as a plain file and used only as one of the user's with one name",
          {"LastLink::Refuse", "openOrCreate", "st_nlink", "st_uid"},
          false,
          "QVEmailTest, ATraceFileNamePlantedAsALinkIsNotFollowed"}},
        {"components/postrix/DownloadFolder.cpp",
         {"a send's own download folder in the temp directory, made new",
          {"mkdtemp"},
          false,
          "QVEmailTest, AFileOfTheSameNameInTheTempDirectoryIsNeverMailedOrTouched"}},
        {"platform/mail/AttachmentCopies.cpp",
         {"the message folders below the cache directory, which others may share: the folder "
          "of them used only when it is the user's alone, each message's made new",
          {"isOwnFolder", "mkdtemp", "lstat"},
          false,
          "MailHandOffTest, AFolderOfMessageFoldersThatIsNotTheUsersOwnIsNotUsed"}},
        {"platform/ipc/ObjectDirectory.cpp",
         {"the named objects' folder /tmp/quivra-ipc-<uid>: used only when it is the user's "
          "alone",
          {"makePrivateDirectory"}}},
        {"platform/ipc/ObjectFile.cpp",
         {"named objects' files inside the private folder, opened without following a link",
          {"O_NOFOLLOW"}}},
        {"platform/svc/RunState.cpp",
         {"the services' run files inside a folder private to the user",
          {"makePrivateDirectory"},
          true}},
        {"platform/win/AtomicFile.cpp",
         {"the temporary beside a file written whole, made new (O_EXCL, never through a "
          "link) in the target's folder as the one opener walked and holds it",
          {"O_EXCL", "O_NOFOLLOW", "folder_.resolve"},
          false,
          "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"}},
        {"platform/win/ByNameCallsRefused.h",
         {"makes nothing: declares the calls that take a whole name refused where it is "
          "included",
          {"QV_BY_NAME_REFUSED"}}},
        {"platform/win/UserPath.cpp",
         {"the one opener of a name the user gives: walked a part at a time without following "
          "another user's link, and a file made new only with O_EXCL and O_NOFOLLOW in the "
          "folder the walk holds",
          {"O_NOFOLLOW", "O_EXCL", "st_uid"},
          false,
          "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"}},
        {"platform/win/ProgramCacheFolder.cpp",
         {"the program's own folder below the cache directory, made new, and its lock file "
          "made new inside it; the sweep opens nothing in another user's folder, and a lock "
          "file only as a plain file, without waiting",
          {"mkdtemp", "O_EXCL", "O_NOFOLLOW", "st_uid", "openOrdinaryFile"},
          false,
          "ProgramCacheFolder, "
          "AFolderPlantedInASharedCacheDirectoryNeitherHoldsNorMisleadsTheSweep"}},
        {"platform/gdi/PdfFileOutput.cpp",
         {"the file the print-to-file rule made for a printed document, opened as it is: it "
          "makes no file of its own (its write-only open is of itself as the writer's device)",
          {}}},
        {"platform/win/HiveFile.cpp",
         {"the registry hives and their lock in the user's own configuration folder "
          "($QUIVRA_REGISTRY, else $XDG_CONFIG_HOME/quivra/registry), no shared folder",
          {},
          true}},
        {"base/CGeneralUtility.cpp",
         {"the folders a service program names for its own files, no shared folder", {}}},
        {"platform/svc/ControlChannel.cpp",
         {"a service's control socket, bound by name inside the services' folder that is the "
          "user's alone (its caller names it there); a name already there is removed first, "
          "and binding never follows a link",
          {"unlink"}}},
        {"platform/win/Socket.cpp",
         {"a listening socket bound to the path its caller names: binding makes the name new "
          "and fails on one that is there, a planted link included",
          {}}},
    };
    return table;
}

// All tests the repository's test sources define, as "Suite, Name".
std::set<std::string> definedTests(const fs::path& root)
{
    std::set<std::string> tests;
    static const std::regex test(R"(\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+)\s*\))");
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with("."))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !name.ends_with("Test.cpp")) continue;
        const std::string code = qvtest::readSource(it->path());
        qvtest::forEachMacroCall(code, "TEST", test, [&](const std::smatch& m) {
            tests.insert(m[1].str() + ", " + m[2].str());
        });
    }
    return tests;
}

TEST(FileOpenersTable, EveryFileMadeAndEveryTemporaryFolderNamedHasARow)
{
    const fs::path root = QV_SOURCE_DIR;
    // What makes a file or folder, or appends to one.
    static const std::regex opener(
        R"(O_CREAT|mkstemp|mkostemp|mkdtemp|ofstream|\bfopen\s*\(|\bfdopen\s*\(|)"
        R"((QIODevice|QFile)::(WriteOnly|Append|ReadWrite)|QSaveFile|QTemporaryFile|)"
        R"(QFile::copy|\bmkdir\s*\(|\bmkpath\s*\(|create_director(y|ies)|copy_file|)"
        R"(\btmpfile\s*\(|\btmpnam\s*\(|)"
        // A name made by a call of the system's: a socket bound to a path, a link, a pipe.
        R"((^|[^\w:])(::|fs::|std::filesystem::)(bind|link|symlink|create_symlink|)"
        R"(create_hard_link|rename|)"
        R"(mkfifo|mknod)\s*\()");
    // What names a temporary folder others share.
    static const std::regex shared(
        R"("TEMP"|"TMP"|"TMPDIR"|"/tmp\b|QDir::tempPath|temp_directory_path|TempLocation|P_tmpdir)");
    static const std::regex createByName(R"(\bopen\s*\()");
    // A word each match of the two patterns above holds: a file without any of them is
    // passed over unsearched, since the patterns are slow over a whole file.
    static const std::string_view words[] = {
        "O_CREAT",      "mkstemp",   "mkostemp",         "mkdtemp",
        "ofstream",     "fopen",     "fdopen",           "WriteOnly",
        "Append",       "ReadWrite", "QSaveFile",        "QTemporaryFile",
        "QFile::copy",  "mkdir",     "mkpath",           "create_director",
        "copy_file",    "tmpfile",   "tmpnam",           "::bind",
        "::link",       "::symlink", "::create_symlink", "::create_hard_link",
        "::rename",     "::mkfifo",  "::mknod",          "\"TEMP\"",
        "\"TMP",        "\"/tmp",    "QDir::tempPath",   "temp_directory_path",
        "TempLocation", "P_tmpdir"};
    std::set<std::string> found;
    for (const qvtest::ProgramSource& source : qvtest::programSources(root)) {
        const std::string& file = source.relative;
        const std::string& code = source.code;
        if (std::none_of(std::begin(words), std::end(words),
                         [&](std::string_view w) { return code.find(w) != std::string::npos; }) ||
            (!std::regex_search(code, opener) && !std::regex_search(code, shared)))
            continue;
        found.insert(file);
        const auto row = rows().find(file);
        if (row == rows().end()) {
            ADD_FAILURE() << file << " makes a file or folder, or names a temporary folder "
                          << "others share: give it a row saying where it writes and why a "
                          << "name planted there is not followed";
            continue;
        }
        for (const std::string& guard : row->second.guards)
            EXPECT_NE(code.find(guard), std::string::npos)
                << file << " (" << row->second.where << ") no longer uses " << guard;
        if (row->second.byNameInOwnFolder) continue;
        for (std::sregex_iterator m(code.begin(), code.end(), createByName), end; m != end; ++m) {
            const std::string call = qvtest::callAt(code, m->position() + m->length() - 1);
            if (call.find("O_CREAT") == std::string::npos) continue;
            EXPECT_TRUE(call.find("O_EXCL") != std::string::npos ||
                        call.find("O_NOFOLLOW") != std::string::npos)
                << file << ": " << call << " creates by name and would follow a link planted there";
        }
    }
    for (const auto& [file, row] : rows())
        EXPECT_TRUE(found.contains(file))
            << file << " (" << row.where << ") makes nothing any more";
    const std::set<std::string> tests = definedTests(root);
    for (const auto& [file, row] : rows()) {
        if (!*row.test) continue;
        EXPECT_TRUE(tests.contains(row.test)) << file << ": its test " << row.test << " is gone";
    }
}

} // namespace
