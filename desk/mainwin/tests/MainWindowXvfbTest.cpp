// The main window on a real X display (the Xvfb fixture's bare server) through the real
// QvLink and the stand-in server over the demo catalogue: the demo's system administrator
// and user log on, their pop-up and File menus are the table's, and Print List of a report
// profile's versions goes into a PDF file that reads back with its header and rows.
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/tests/MenuFixture.h"
#include "platform/ui/Printer.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"
#include "testing/XServer.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The test program's QApplication is made before the first test: it must find the X
// server by then.
const bool g_onX = qvtest::useBareXServerForQt();

class MainWindowXvfbTest : public MenuFixture {
protected:
    void SetUp() override
    {
        if (!g_onX || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X server";
    }
    // The window with DEMO logged on as the demo's system administrator (level 1) or its
    // user (level 3).
    void start(std::int32_t level) override
    {
        ASSERT_TRUE(level == 1 || level == 3);
        window_ = load();
        server_ = window_->state().mServers.find(DemoServer::name());
        ASSERT_TRUE(server_);
        const bool admin = level == 1;
        ASSERT_TRUE(demo_.logOn(*server_, admin ? QStringLiteral("ADMIN") : QStringLiteral("CLERK"),
                                admin ? QStringLiteral("ADMIN1") : QStringLiteral("CLERK1")));
        ASSERT_EQ(server_->AuthorityLevel(), level);
        window_->serverTree().BuildServerTree(*server_);
        window_->show();
    }
    static bool contains(const QString& text, const QString& pattern)
    {
        return QRegularExpression(pattern).match(text).hasMatch();
    }

    DemoServer demo_;
};

TEST_F(MainWindowXvfbTest, TheDemoUsersMenusAreTheTables)
{
    int checked = 0;
    for (const MenuCase& c : kMenuTable) {
        const QString what = QString::fromLatin1(c.what);
        // The demo has no profile named Undef; a user lists no users.
        if ((c.level != 1 && c.level != 3) || what.contains(QLatin1String("Undef")) ||
            (c.level == 3 && what.startsWith(QLatin1String("user "))))
            continue;
        SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(c.level));
        start(c.level);
        const QString kind = use(what);
        EXPECT_EQ(fileMenu(), QString::fromLatin1(c.file));
        EXPECT_EQ(popupOf(kind), QString::fromLatin1(c.popup));
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST_F(MainWindowXvfbTest, PrintListOfAProfilesVersionsReadsBackFromItsPdfFile)
{
    start(1);
    use(QStringLiteral("report PAYROLL"));
    const int versions = window_->List().count();
    ASSERT_GE(versions, 2);
    QStringList numbers;
    for (int i = 1; i <= versions; ++i)
        numbers << window_->List().item(i)->subItem(4).trimmed();

    const qvtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.path()) + QStringLiteral("/list.pdf");
    ui::currentPrinter().setOutputFile(pdf);
    commonDialogs_->respond(ui::CommonDialogKind::Printer,
                            [](ui::CommonDialogData&) { return true; });
    window_->printList().Run();
    ui::currentPrinter().setOutputFile(QString());

    ASSERT_GE(qvtest::pdfPageCount(pdf), 1);
    const QString text = qvtest::pdfText(pdf);
    EXPECT_TRUE(contains(text, QStringLiteral("Quivra"))) << text.toStdString();
    EXPECT_TRUE(contains(text, QStringLiteral("Server:\\s+DEMO\\s+Userid:\\s+ADMIN")));
    EXPECT_TRUE(contains(text, QStringLiteral("Listing from:\\s+DEMO\\\\All Reports\\\\PAYROLL")));
    EXPECT_TRUE(contains(text, QStringLiteral("Catalog Date & Time\\s+Info Field 1\\s+Info Field "
                                              "2\\s+Size\\s+Version")));
    EXPECT_TRUE(contains(text, QStringLiteral("Page 1")));
    // Each version's row ends with its number.
    for (const QString& number : numbers)
        EXPECT_TRUE(contains(text, QStringLiteral("\\s%1\\s*\\n").arg(number)))
            << number.toStdString();
}

} // namespace
} // namespace desk::test
