#include "qvlink/core/cache/CacheFileNames.h"
#include "qvlink/core/cache/EmailFileName.h"

#include "platform/win/Paths.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace qvlink;
class CacheDirFiles : public qvtest::TempDirTest {};

TEST(CacheFileNames, NamesFollowTheFixedPatterns)
{
    EXPECT_EQ(pdfFilePath("/c", "X", 12, false, 0, 0), "/c/X.0000000012.pdf");
    EXPECT_EQ(pdfFilePath("/c", "X", 12, false, 0, 1), "/c/X.0000000012_1.pdf");
    EXPECT_EQ(pdfFilePath("/c", "X", 12, true, 7, 0), "/c/X.0000000012.0000007.pdf");
    EXPECT_EQ(pdfFilePath("/c", "X", 12, true, 7, 99), "/c/X.0000000012.0000007_99.pdf");
    EXPECT_EQ(overlayFilePath("/c", "FORM1"), "/c/FORM1.bmp");
}

// Form and profile names come from the server: whatever they hold, the file lands
// directly inside the cache directory.
TEST(CacheFileNames, ServerNamesStayInsideTheDirectory)
{
    const struct {
        const char* name;
    } cases[] = {{"../../etc/passwd"}, {"a/b"}, {"..\\..\\x"}, {".."}, {"/abs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& path :
             {overlayFilePath("/cache", c.name), pdfFilePath("/cache", c.name, 1, false, 0, 0),
              pdfFilePath("/cache", c.name, 1, true, 3, 5)}) {
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(win::dirName(*path), "/cache");
            EXPECT_TRUE(win::isInside("/cache", *path));
        }
    }
}

TEST_F(CacheDirFiles, UniquePdfNameSkipsTakenNamesAndGivesUpAfter100)
{
    dir.write("X.0000000012.pdf", "old");
    EXPECT_EQ(uniquePdfFilePath(dir.path(), "X", 12, false, 0), dir.file("X.0000000012_1.pdf"));
    for (int i = 1; i < 100; ++i)
        dir.write("X.0000000012_" + std::to_string(i) + ".pdf", "");
    EXPECT_FALSE(uniquePdfFilePath(dir.path(), "X", 12, false, 0).has_value());
    // The page name of the same version is a name of its own.
    EXPECT_EQ(uniquePdfFilePath(dir.path(), "X", 12, true, 1),
              dir.file("X.0000000012.0000001.pdf"));
}

TEST_F(CacheDirFiles, EmailNameTakesTheLeadingPageOfTheRange)
{
    CEmailFileName pdf(dir.path(), "X", 3, true, "srv/tmp/abc.pdf", "12-15");
    CEmailFileName text(dir.path(), "X", 3, false, "abc.txt", "12-15");
    EXPECT_EQ(pdf.GetName(), "X-3-12.pdf");
    EXPECT_EQ(pdf.GetPath(), dir.file("X-3-12.pdf"));
    EXPECT_EQ(text.GetName(), "X-3-12.txt");
    EXPECT_EQ(pdf.ServerFileName(), "abc.pdf");

    EXPECT_EQ(CEmailFileName::LeadingPage("all"), 0);
    EXPECT_EQ(CEmailFileName::LeadingPage(" 7,9"), 7);
    EXPECT_EQ(CEmailFileName::LeadingPage(""), 0);
}

// A file that stands under the name (another request's, or one left from before) is never
// replaced: the request gets the next free name, as PDF files do. A directory in the way
// takes its name too; a missing cache directory is made by the download.
TEST_F(CacheDirFiles, EmailNameNeverReplacesAnEarlierFile)
{
    dir.write("X-3-12.pdf", "sent earlier");
    CEmailFileName earlier(dir.path(), "X", 3, true, "a.pdf", "12");
    EXPECT_EQ(earlier.GetPath(), dir.file("X-3-12_1.pdf"));
    ASSERT_FALSE(earlier.Paths().empty());
    EXPECT_EQ(earlier.Paths().front(), dir.file("X-3-12_1.pdf"));
    EXPECT_EQ(earlier.Paths().back(), dir.file("X-3-12_99.pdf"));
    std::filesystem::create_directory(dir.file("X-3-12.txt"));
    CEmailFileName taken(dir.path(), "X", 3, false, "a.txt", "12");
    EXPECT_EQ(taken.GetPath(), dir.file("X-3-12_1.txt"));
    for (int i = 1; i < 100; ++i)
        dir.write("X-3-12_" + std::to_string(i) + ".txt", "");
    CEmailFileName full(dir.path(), "X", 3, false, "a.txt", "12");
    EXPECT_FALSE(full.GetPath().has_value());
    EXPECT_TRUE(full.Paths().empty());
    CEmailFileName missing(dir.file("missing"), "X", 3, true, "a.pdf", "12");
    EXPECT_EQ(missing.GetName(), "X-3-12.pdf");
    CEmailFileName notADirectory(dir.file("X-3-12.pdf"), "X", 3, true, "a.pdf", "12");
    EXPECT_FALSE(notADirectory.GetName().has_value());
    CEmailFileName hostile(dir.path(), "../../x", 3, true, "a.pdf", "12");
    ASSERT_TRUE(hostile.GetPath().has_value());
    EXPECT_TRUE(win::isInside(dir.path(), *hostile.GetPath()));
}

} // namespace
