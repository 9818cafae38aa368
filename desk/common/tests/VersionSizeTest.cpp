// A version's size as QvLink hands it on in a 32-bit long, and its text.
#include "desk/common/tests/FakeClient.h"
#include "desk/common/tests/FakeClientObjects.h"
#include "desk/server/VersionSizeRead.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(VersionSizeTest, SizesFromTwoGibibytesOnAreReadWholeAndGroupedByThrees)
{
    // The separator comes from the system locale, so the expected texts hold whatever grouping
    // character the machine running the test uses.
    const QString sep = QLocale::system().groupSeparator();
    // A size of zero gives an empty text, not "0".
    EXPECT_EQ(versionSizeText(0), QString());
    EXPECT_EQ(versionSizeText(999), QStringLiteral("999"));
    EXPECT_EQ(versionSizeText(1000), QStringLiteral("1") + sep + QStringLiteral("000"));
    EXPECT_EQ(versionSizeText(1234567),
              QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567"));
    EXPECT_EQ(versionSizeText(4294967295u), QStringLiteral("4") + sep + QStringLiteral("294") +
                                                sep + QStringLiteral("967") + sep +
                                                QStringLiteral("295"));

    // A signed 32-bit long turns negative from 2147483648 on, so a negative value stands for
    // itself plus 4294967296: -1 is read as 4294967295. The lowest value is spelled -2147483647 -
    // 1 because the literal 2147483648 does not fit an int.
    const struct {
        std::int32_t automation;
        VersionSize size;
    } cases[] = {
        {0, 0}, {2147483647, 2147483647u}, {-2147483647 - 1, 2147483648u}, {-1, 4294967295u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.automation);
        CatalogueVersion version;
        version.fileSize = c.automation;
        const auto catalog = com::makeObject<FakeReportCatalog>(version);
        EXPECT_EQ(versionSizeOf(*catalog), c.size);
    }
}

} // namespace
} // namespace desk::test
