#include "desk/mainwin/tests/MainWindowFixture.h"

#include "desk/app/Wiring.h"

namespace desk::test {

MainWindowTest::MainWindowTest()
{
    EXPECT_TRUE(qvtest::registerLibrary(QVLINK_LIBRARY_PATH));
    EXPECT_TRUE(qvtest::registerLibrary(QVSASH_LIBRARY_PATH));
    setSetting("CacheRes", cache_.path());
}

std::unique_ptr<frmReportSelMain> MainWindowTest::load()
{
    // The window opens the other families' windows through the program's openers.
    installOpeners();
    return std::make_unique<frmReportSelMain>();
}

} // namespace desk::test
