// The custom index search on a real X display through the real QvLink, QvLens and the
// stand-in server over the demo catalogue: the logon of the demo's clerk, who has a custom
// index of their own, opens the window over the server's script; Search fills the list
// from the server's custom-match queries; a double-click opens a version at its page; two
// hits mailed reach the loopback SMTP server as attachments; and two hits printed into a
// PDF file print each its own page.
#include "desk/server/AutomationText.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/search/frmCustomIndex.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/VersionPrintOpeners.h"
#include "platform/mail/MailSettings.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TreeView.h"
#include "testing/MimeParts.h"
#include "testing/PdfTools.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testing/XServer.h"
#include "testserver/CatalogueHandlers.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

// The test program's QApplication is made before the first test: it must find the X
// server by then.
const bool g_onX = qvtest::useBareXServerForQt();

class CustomIndexXvfbTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!g_onX || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X server";
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
    }
    ~CustomIndexXvfbTest() override
    {
        for (const auto& entry : ReportWindows::Program().entries())
            delete entry.window.data();
        ReportWindows::Program().clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<frmCustomIndex*>(top)) delete top;
    }

    static frmCustomIndex* customIndexWindow()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<frmCustomIndex*>(top); window && window->isVisible())
                return window;
        return nullptr;
    }

    // Saved into $QVDESK_SCREENSHOTS when it is set, to look at the window as a user does.
    static void picture(QWidget& window, const char* name)
    {
        const char* directory = std::getenv("QVDESK_SCREENSHOTS");
        if (!directory) return;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        window.grab().save(QString::fromLocal8Bit(directory) + QLatin1Char('/') +
                           QString::fromLatin1(name));
    }

    // The words of one page of a demo version as the server serves it.
    static QStringList pageWords(const std::shared_ptr<clsServer>& server, std::int32_t version,
                                 std::int32_t number)
    {
        const auto report = openedVersion(server, QStringLiteral("INVOICE"), version);
        if (!report) return {};
        com::Variant page;
        std::int32_t istat = -1;
        if (win::FAILED(objectIn(report)->GetPage(number, &page, &istat)) || istat != 0) return {};
        com::ComPtr<qvlink::IReportPage> shown;
        (void)page.pdispVal->QueryInterface(com::uuidof<qvlink::IReportPage>(), shown.outVoid());
        com::Bstr data;
        if (!shown || win::FAILED(shown->get_Data(data.out()))) return {};
        return fromBstr(data).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    qvtest::TempDir setup_;
    DemoServer demo_;
};

TEST_F(CustomIndexXvfbTest, TheClerksCustomIndexSearchesOpensAHitMailsTwoAndPrintsTwo)
{
    const auto window = load();
    const auto server = window->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(server);
    clickNode(*window, window->Tree().find(window->serverTree().ServerKey(DemoServer::name())));
    window->show();

    // The logon, as the clerk types it.
    dialogs_->respond([](QDialog& logon) {
        logon.findChild<QLineEdit*>(QStringLiteral("edtUserID"))->setText(QStringLiteral("CLERK"));
        logon.findChild<QLineEdit*>(QStringLiteral("edtPassword"))
            ->setText(QStringLiteral("CLERK1"));
        logon.findChild<QPushButton*>(QStringLiteral("btnLogon"))->click();
        return logon.result();
    });
    window->serverCommands().LogOn();
    ASSERT_TRUE(server->LoggedOn());
    frmCustomIndex* search = customIndexWindow();
    ASSERT_NE(search, nullptr) << "the logon opens the clerk's custom index";
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Invoices by customer and amount"));
    EXPECT_EQ(search->Label1(0).text(), QStringLiteral("Customer account"));
    EXPECT_FALSE(search->Text1(1).isHidden());
    EXPECT_FALSE(ReportWindows::Program().contains(windowKey(*search)))
        << "the register holds it only while it is being shown";

    demo_.server().clearRequestLog();
    search->Text1(0).setText(QStringLiteral("1000000042"));
    QTest::mouseClick(&search->btnSearch(), Qt::LeftButton);
    EXPECT_TRUE(boxes_->boxes().empty());
    ui::ListView& list = search->lvIndexResults();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("INVOICE"));
    EXPECT_EQ(list.item(1)->subItem(2), QStringLiteral("14"));
    EXPECT_EQ(list.item(1)->subItem(3), QStringLiteral("3"));
    EXPECT_EQ(list.item(2)->subItem(2), QStringLiteral("15"));
    EXPECT_EQ(list.item(2)->subItem(3), QStringLiteral("7"));
    picture(*search, "qvdesk-custom-index.png");
    int matchRequests = 0;
    for (const auto& request : demo_.server().requestLog())
        if (request.port == testserver::Port::Logon &&
            (request.opcode == testserver::cataloguerq::kCustomMatches ||
             request.opcode == testserver::cataloguerq::kCustomMatches2 ||
             request.opcode == testserver::cataloguerq::kCustomMatches3))
            ++matchRequests;
    EXPECT_GE(matchRequests, 1) << "the rows came from the server's custom-match queries";

    // A double-click on the second hit opens version 15 at page 7.
    list.setSelectedItem(list.item(2));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                       list.visualItemRect(list.item(2)).center());
    ASSERT_EQ(ReportWindows::Program().count(), 1);
    auto* report =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("INVOICE:15"));
    report->Activate();
    EXPECT_EQ(report->QvLens1().pageNumber(), 7);

    // Both hits mailed.
    qvtest::SmtpSink sink;
    setMachineString(mail::kMailSettingsKey, "SMTP Server", sink.url());
    list.item(1)->setSelected(true);
    list.item(2)->setSelected(true);
    auto shown = std::make_shared<qvtest::ComposeShown>();
    dialogs_->respond(qvtest::composeResponder({.to = QStringLiteral("ann@example.org")}, shown));
    search->EmailBtn_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
    EXPECT_EQ(mail.header("Subject"), "Quivra Report");
    ASSERT_EQ(mail.parts.size(), 3u);
    EXPECT_EQ(mail.parts[0].body, "The attached reports are sent from Quivra");
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(mail.parts[i].fileName.empty());
        EXPECT_FALSE(mail.parts[i].body.empty());
    }
    EXPECT_TRUE(QDir(QString::fromStdString(cache_.path()))
                    .entryList({QStringLiteral("MAIL*")}, QDir::Files)
                    .isEmpty())
        << "the attachment files are gone";

    // Both hits printed into a PDF file. The options are the user's answer: the machine
    // need not have a printer, which the options dialog asks for (its own tests cover it).
    printBatchDialog().install([](QWidget*) { return PrintBatchOptions{true, false, false}; });
    const qvtest::TempDir out;
    const QString file = QString::fromStdString(out.path()) + QStringLiteral("/hits.pdf");
    ui::currentPrinter().setOutputFile(file);
    QTest::mouseClick(&search->PrintBtn(), Qt::LeftButton);
    ui::currentPrinter().setOutputFile(QString());
    EXPECT_TRUE(boxes_->boxes().empty());
    // Each version is one document and the file keeps the last: page 7 of version 15 alone.
    EXPECT_EQ(qvtest::pdfPageCount(file), 1);
    const QString text = qvtest::pdfText(file);
    const QStringList firstPage = pageWords(server, 15, 1);
    QStringList words;
    for (const QString& word : pageWords(server, 15, 7))
        if (word.size() >= 5 && !firstPage.contains(word)) words << word;
    ASSERT_FALSE(words.isEmpty());
    for (const QString& word : words.mid(0, 3))
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
}

} // namespace
} // namespace desk::test
