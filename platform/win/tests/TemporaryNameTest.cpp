// Temporaries beside a file: their names fit a folder however long the file's name, stay
// beside it, and keep the temporaries of two long names apart. Every place that names a
// temporary beside a file goes through the one helper; a new one must be listed here.
#include "platform/win/TemporaryName.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/Paths.h"
#include "testing/TempDir.h"

#include "platform/win/tests/ProgramSources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

std::size_t fileNameBytes(const std::string& path)
{
    return win::baseName(path).size();
}

TEST(TemporaryName, FitsAFolderWhateverTheNamesLength)
{
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    std::string euros;
    while (euros.size() < 250)
        euros += euro;
    for (const std::string& name :
         {std::string("short.txt"), std::string(240, 'n'), std::string(247, 'n'),
          std::string(248, 'n'), std::string(255, 'n'), euros}) {
        const std::string path = "/some/folder/" + name;
        const std::string made = win::temporaryTemplate(path);
        EXPECT_LE(fileNameBytes(made), win::kMaxFileNameBytes) << name.size();
        EXPECT_EQ(win::dirName(made), "/some/folder") << name.size();
        EXPECT_TRUE(made.ends_with(".XXXXXX")) << made;
        EXPECT_LE(fileNameBytes(win::temporaryTemplate(path, ".1234567890")),
                  win::kMaxFileNameBytes);
        // A name that fits is kept whole.
        if (name.size() + 8 <= win::kMaxFileNameBytes) {
            EXPECT_EQ(win::baseName(made), "." + name + ".XXXXXX");
        } else {
            // Cut between characters, never inside one.
            const std::string stem = win::temporaryStem(name, 8);
            const std::string kept = stem.substr(0, stem.size() - 9);
            EXPECT_TRUE(name.starts_with(kept));
            EXPECT_NE((static_cast<unsigned char>(name[kept.size()]) & 0xC0), 0x80u);
        }
    }
    // Two long names that begin alike get stems of their own.
    EXPECT_NE(win::temporaryStem(std::string(250, 'n') + "a", 8),
              win::temporaryStem(std::string(250, 'n') + "b", 8));
}

// An atomic write to a file of the longest name a folder takes: its temporary fitted too.
TEST(TemporaryName, AnAtomicWriteToTheLongestNameSucceeds)
{
    qvtest::TempDir dir;
    for (const std::size_t length : {std::size_t{236}, std::size_t{248}, std::size_t{255}}) {
        const std::string path = win::joinPath(dir.path(), std::string(length, 'h'));
        ASSERT_TRUE(win::writeFileAtomically(path, "first")) << length;
        ASSERT_TRUE(win::writeFileAtomically(path, "second")) << length;
        EXPECT_EQ(dir.read(std::string(length, 'h')), "second");
        // A temporary a writer left for that name is known as one.
        {
            win::AtomicFileWriter left(path);
            ASSERT_TRUE(left.write("partial"));
            win::removeLeftTemporaries(path);
        }
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 3u);
}

// A source that makes a temporary's name itself (an mkstemp template, a QTemporaryFile)
// either names it beside a file through temporaryTemplate or temporaryStem, or is listed
// here with the reason its name cannot pass a folder's limit.
TEST(TemporaryName, EveryPlaceThatNamesATemporaryIsKnown)
{
    const std::map<std::string, std::string> known{
        {"platform/win/TemporaryName.h", "the helper"},
        {"platform/win/TemporaryName.cpp", "the helper"},
        {"platform/win/AtomicFile.h", "a comment on temporaryStem's names"},
        {"platform/win/ProgramCacheFolder.h", "a folder of its own, fixed prefix"},
        {"platform/win/ProgramCacheFolder.cpp", "a folder of its own, fixed prefix"},
        {"components/postrix/DownloadFolder.cpp", "a folder of its own, fixed prefix"},
        {"platform/mail/AttachmentCopies.cpp", "a folder of its own, process id"},
        {"platform/com/Guid.h", "a GUID's registry form, no file"},
        {"testing/TempDir.cpp", "a test folder, fixed prefix"},
        {"bench/ListPaneBench.cpp", "a bench folder, fixed prefix"},
    };
    namespace fs = std::filesystem;
    const fs::path root = QV_SOURCE_DIR;
    static const std::regex makesOne("XXXXXX|QTemporaryFile");
    static const std::regex helper("temporaryTemplate|temporaryStem");
    std::set<std::string> making;
    qvtest::forEachSource(root, [&](const std::string& file, const std::string& text) {
        if (!std::regex_search(text, makesOne)) return;
        making.insert(file);
        EXPECT_TRUE(known.contains(file) || std::regex_search(text, helper))
            << file << " names a temporary: name it with win::temporaryTemplate, or list it "
            << "here with the reason its name fits";
    });
    for (const auto& [file, why] : known)
        EXPECT_TRUE(making.contains(file)) << file << " (" << why << ") names none any more";
}

} // namespace
