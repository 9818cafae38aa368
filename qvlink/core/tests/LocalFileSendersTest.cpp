// Every source of the client library that reads a local file for the server: each reads it
// through LocalFile, so that a file another program changes while it is sent, or after its
// last part was read, is never told as sent whole, and each has the test here that changes
// its file at the last part. A source that reads a file and has no row fails the scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace qvlink {
namespace {

struct Sender {
    std::string_view source;
    // The test that changes the file as its last part is taken.
    std::string_view test;
};

constexpr Sender kSenders[] = {
    {"qvlink/core/session/CQuivClientAdministration.cpp",
     "Import.AFileThatChangesWhileItIsSentIsNotCompleted"},
    // The import's check that the file can be read at all, before anything is sent.
    {"qvlink/automation/CClientAdministration.cpp",
     "Import.AFileThatChangesWhileItIsSentIsNotCompleted"},
    {"qvlink/core/session/CQuivClientDefinitionStore.cpp",
     "DefinitionStore.APictureThatChangesWhileItIsSentStoresNoDefinition"},
};

bool testExists(std::string_view name)
{
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j)
            if (std::string(suite.name()) + "." + suite.GetTestInfo(j)->name() == name) return true;
    }
    return false;
}

TEST(LocalFileSenders, EverySourceThatReadsAFileForTheServerHasARow)
{
    // LocalFile itself is the one reader; any other way of opening a file for reading is a
    // place of its own.
    const std::regex reads(
        R"(LocalFile::open\s*\(|std::i?fstream|\bfopen\s*\(|\bQFile\b|O_RDONLY)");
    const std::filesystem::path root = QV_SOURCE_DIR;
    std::string unlisted;
    std::set<std::string> readers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "qvlink")) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // A header's inline code reads as a source's does.
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            relative.find("/tests/") != std::string::npos ||
            relative == "qvlink/core/transport/LocalFile.cpp")
            continue;
        std::ifstream file(entry.path());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        if (!std::regex_search(text, reads)) continue;
        readers.insert(relative);
        bool listed = false;
        for (const Sender& sender : kSenders)
            listed = listed || sender.source == relative;
        if (!listed) unlisted += relative + " ";
    }
    EXPECT_FALSE(readers.empty()) << "the scan found no source";
    EXPECT_EQ(unlisted, "") << "each reads a local file and has no row";
    for (const Sender& sender : kSenders) {
        EXPECT_TRUE(readers.count(std::string(sender.source)))
            << sender.source << " reads no file: its row is stale";
        EXPECT_TRUE(testExists(sender.test)) << sender.source << ": no test " << sender.test;
    }
}

} // namespace
} // namespace qvlink
