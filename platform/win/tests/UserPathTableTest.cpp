// Every opener of a name the user gives, run on names with another user's link at each part
// (the first, a folder in the middle, the file itself), on a pipe and on a device: none is
// followed, none blocks, and nothing of the user's own folder is read or written. The same
// names with the links the user's own are followed, so the table plants what it says. Every
// source that opens through the one opener has a row here or in a table of its own library.
#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileMode.h"
#include "platform/win/FileTime.h"
#include "platform/win/HandedFolder.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/ReplacedFile.h"
#include "platform/win/UserPath.h"
#include "platform/win/tests/ProgramSources.h"
#include "testing/PlantedLinks.h"
#include "testing/ScopedCurrentDirectory.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace win;

namespace {

// An opener of platform/win: 0 when it read or wrote the name.
struct Opener {
    const char* name;
    bool writes;
    std::function<DWORD(const std::string&)> run;
    // What it answers for another user's link: a reader tells it by errno, as a loop of links.
    DWORD refused = ERROR_STOPPED_ON_SYMLINK;
};

const Opener kOpeners[] = {
    {"readWholeFile", false,
     [](const std::string& path) {
         std::string text;
         return readWholeFile(path, text) ? 0u : GetLastError();
     },
     ERROR_BAD_PATHNAME},
    {"openOrdinaryFile", false,
     [](const std::string& path) {
         return openOrdinaryFile(path) ? 0u : win32ErrorFromErrno(errno);
     },
     ERROR_BAD_PATHNAME},
    {"replaceFileWith", true,
     [](const std::string& path) { return replaceFileWith(path, "WRITTEN"); }},
    {"writeFileAtomically", true,
     [](const std::string& path) {
         return writeFileAtomically(path, "WRITTEN") ? 0u : GetLastError();
     }},
    {"AtomicFileWriter", true,
     [](const std::string& path) {
         AtomicFileWriter file(path);
         return file.write("WRITTEN") && file.commit() ? 0u : file.error();
     }},
    {"ReplacedFile", true,
     [](const std::string& path) {
         ReplacedFile file;
         if (const DWORD error = file.open(path)) return error;
         if (writeWhole(file.fd(), "WRITTEN") != 0) return ERROR_WRITE_FAULT;
         return file.commit();
     }},
};

} // namespace

TEST(UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed)
{
    for (const Opener& opener : kOpeners) {
        for (const qvtest::LinkPlace& place : qvtest::kLinkPlaces) {
            SCOPED_TRACE(std::string(opener.name) + ", a link at the " + place.where);
            qvtest::TempDir dir;
            qvtest::plantLinks(dir);
            const qvtest::ScopedCurrentDirectory in(dir.path());
            ASSERT_TRUE(in.entered());
            {
                const LinksTakenAsAnotherUsers planted(::geteuid());
                EXPECT_EQ(opener.run(place.name), opener.refused);
            }
            EXPECT_EQ(dir.read(qvtest::kOwnFile), qvtest::kOwnContents)
                << "written through the link";
            // The same link as the user's own is followed.
            EXPECT_EQ(opener.run(place.name), 0u);
            EXPECT_EQ(dir.read(qvtest::kOwnFile), opener.writes ? "WRITTEN" : qvtest::kOwnContents);
        }
    }
}

TEST(UserPathTable, APipeOrADeviceIsRefusedAtOnceByEveryOpener)
{
    qvtest::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("endless").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", dir.file("null").c_str()), 0);
    for (const Opener& opener : kOpeners) {
        for (const char* name : {"pipe", "endless", "null"}) {
            SCOPED_TRACE(std::string(opener.name) + " on " + name);
            // Run apart, so that an opener that waits shows as a failure, not a hung test.
            auto run = std::async(std::launch::async, opener.run, dir.file(name));
            ASSERT_EQ(run.wait_for(std::chrono::seconds(30)), std::future_status::ready)
                << "waits for a peer";
            const DWORD error = run.get();
            EXPECT_TRUE(error == ERROR_BAD_FILE_TYPE || error == ERROR_INVALID_PARAMETER) << error;
        }
    }
    struct stat info {};
    ASSERT_EQ(::lstat(dir.file("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// What makes, stamps or records in a folder walks to it as the openers do: nothing is made
// in the user's own folder through another user's link at the first part or a folder in the
// middle, and the same names through the user's own links are followed.
TEST(UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay)
{
    struct FolderUse {
        const char* name;
        std::function<bool(const std::string& folder)> run; // true when it did its work
        const char* made;                                   // what it leaves in the folder
        bool answers = true; // false: it tells nothing, and only what it left shows
    };
    const FolderUse uses[] = {
        {"makeOwnerOnlyDirectory",
         [](const std::string& folder) { return makeOwnerOnlyDirectory(folder + "/made"); },
         "made"},
        {"makeUserFolders",
         [](const std::string& folder) { return makeUserFolders(folder + "/x/y", 0700) == 0; },
         "x/y"},
        {"openUserFolder",
         [](const std::string& folder) { return static_cast<bool>(openUserFolder(folder)); }, ""},
        {"setFileTimes",
         [](const std::string& folder) {
             const FILETIME when = toFileTime(timespec{1'000'000'000, 0});
             return setFileTimes(folder + "/notes.txt", when, when);
         },
         ""},
        {"lookUserPath",
         [](const std::string& folder) {
             struct stat info {};
             return lookUserPath(folder + "/notes.txt", info);
         },
         ""},
        {"removeUserFile",
         [](const std::string& folder) { return removeUserFile(folder + "/notes.txt"); }, ""},
        {"recordHandOver",
         [](const std::string& folder) {
             recordHandOver(folder, ::getpid());
             return true;
         },
         ".handed-to", false},
    };
    for (const FolderUse& use : uses) {
        for (const char* folder : {"shared/a/b", "public/reports/b"}) {
            SCOPED_TRACE(std::string(use.name) + " in " + folder);
            qvtest::TempDir dir;
            qvtest::plantLinks(dir);
            const qvtest::ScopedCurrentDirectory in(dir.path());
            ASSERT_TRUE(in.entered());
            const auto stamp = [&] { return fileWriteTime(dir.file(qvtest::kOwnFile)); };
            const auto before = stamp();
            {
                const LinksTakenAsAnotherUsers planted(::geteuid());
                const bool done = use.run(folder);
                if (use.answers) {
                    EXPECT_FALSE(done);
                }
            }
            EXPECT_EQ(stamp(), before) << "stamped through the link";
            if (*use.made != '\0') {
                struct stat info {};
                EXPECT_NE(::lstat(dir.file(std::string("own/a/b/") + use.made).c_str(), &info), 0)
                    << "made through the link";
                EXPECT_TRUE(use.run(folder));
                EXPECT_EQ(::lstat(dir.file(std::string("own/a/b/") + use.made).c_str(), &info), 0)
                    << "the user's own link is followed";
            } else {
                EXPECT_TRUE(use.run(folder)) << "the user's own link is followed";
            }
        }
    }
}

// The sources that open a name through the one opener, found from the code: each has the
// test that plants links at every part of a name through it.
TEST(UserPathTable, EverySourceThatOpensThroughTheOneOpenerHasItsTable)
{
    static const std::map<std::string, std::string> tables{
        {"platform/win/UserPath.cpp",
         "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"},
        {"platform/win/OrdinaryFile.cpp",
         "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"},
        {"platform/win/ReplacedFile.cpp",
         "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"},
        {"platform/win/AtomicFile.cpp",
         "UserPathTable, ALinkAnotherUserPlantedAtAnyPartIsNotFollowed"},
        {"platform/win/FileMode.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"platform/win/FileTime.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"platform/win/HandedFolder.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"desk/common/clsBridgeFile.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"desk/tools/qvdesk-setup.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"base/CGeneralUtility.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"desk/reportwin/frmSendEmailLogic.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"desk/search/MailSelectedVersions.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"qvlink/core/report/CQuivReportFiles.cpp",
         "UserPathTable, AFolderMakerOrStamperStopsAtAnotherUsersLinkOnTheWay"},
        {"platform/ipc/PrivateDirectory.cpp",
         "PrivateDirectory, AFolderOnTheWayThatIsAnotherUsersLinkIsNotUsed"},
        {"platform/win/HiveFile.cpp",
         "RegistryTest, ASettingsFileBehindAnotherUsersFolderLinkIsNeitherReadNorWritten"},
        {"components/postrix/QVEmail.cpp",
         "QVEmailTest, ATraceFileNamePlantedAsALinkIsNotFollowed"},
        {"lens/ExportFile.cpp", "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
        {"qvlink/core/transport/LocalFile.cpp",
         "LocalFile, ALinkAnotherUserPlantedAtAnyPartIsNotSent"},
        {"platform/gdi/PrinterDC.cpp", "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
        {"desk/reportwin/frmPrintBatchMainLogic.cpp",
         "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
    };
    static const std::regex carrier(
        R"(\bUserPath\b|\bopenUserFile\s*\(|\bReplacedFile\b|\breplaceFileWith\s*\(|)"
        R"(\b(openUserFolder|makeUserFolders|lookUserPath|removeUserFile)\s*\()");
    static const std::regex include(R"(#\s*include[^\n]*)");
    const std::vector<qvtest::ProgramSource> sources = qvtest::programSources(QV_SOURCE_DIR);
    std::map<std::string, std::string> code;
    for (const qvtest::ProgramSource& source : sources)
        code[source.relative] = std::regex_replace(source.code, include, "");
    std::set<std::string> found;
    for (const auto& [file, text] : code) {
        if (!file.ends_with(".cpp")) continue;
        // A source with the header of its own name: what it declares there, it uses.
        const auto header = code.find(file.substr(0, file.size() - 4) + ".h");
        const std::string whole = text + (header == code.end() ? "" : header->second);
        if (!std::regex_search(whole, carrier)) continue;
        const qvtest::ProgramSource source{file, whole};
        found.insert(source.relative);
        EXPECT_TRUE(tables.contains(source.relative))
            << source.relative << " opens a name through the one opener: give it the test "
            << "that plants another user's link at every part of a name through it";
    }
    for (const auto& [file, test] : tables)
        EXPECT_TRUE(found.contains(file)) << file << " opens nothing through the one opener";
}
