// Every opener of a name the user gives, run on names with another user's link at each part
// (the first, a folder in the middle, the file itself), on a pipe and on a device: none is
// followed, none blocks, and nothing of the user's own folder is read or written. The same
// names with the links the user's own are followed, so the table plants what it says. Every
// source that opens through the one opener has a row here or in a table of its own library.
#include "platform/win/Errors.h"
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
        {"platform/win/HiveFile.cpp",
         "RegistryTest, ASettingsFileBehindAnotherUsersFolderLinkIsNeitherReadNorWritten"},
        {"lens/ExportFile.cpp", "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
        {"qvlink/core/transport/LocalFile.cpp",
         "LocalFile, ALinkAnotherUserPlantedAtAnyPartIsNotSent"},
        {"platform/gdi/PrinterDC.cpp", "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
        {"desk/reportwin/frmPrintBatchMainLogic.cpp",
         "PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused"},
    };
    static const std::regex carrier(
        R"(\bUserPath\b|\bopenUserFile\s*\(|\bReplacedFile\b|\breplaceFileWith\s*\()");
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
