// E-mail of pages: the range and format the attachment is asked for, Postrix (registered
// from the build) handing it to the compose dialog and the loopback SMTP sink, the file
// deleted after every send, and the two dialogs as Send As Email opens them.
#include "desk/reportwin/ReportEmail.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmChooseEmailSource.h"
#include "desk/reportwin/frmSendEmail.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/mail/MailSettings.h"
#include "platform/win/Registry.h"
#include "testing/MimeParts.h"
#include "testing/RegisterLibrary.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testserver/Fault.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/core/report/ReportRequests.h"
#include <algorithm>

namespace desk::test {
namespace {

class ReportEmailTest : public ReportWindowTest {
protected:
    ReportEmailTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(POSTRIX_LIBRARY_PATH));
        setMail(sink_.url());
    }
    // Send As Email, cancelled in the choice of source that only a PDF version offers.
    void sendAsEmailCancellingItsSource(frmReportView& window)
    {
        dialogs_->respond([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmChooseEmailSource");
            static_cast<frmChooseEmailSource&>(d).btnCancel_Click();
            return int(QDialog::Rejected);
        });
        window.email().SendAsEmail();
        EXPECT_EQ(dialogs_->shown(), std::vector<QString>{"frmChooseEmailSource"});
    }
    static void setMail(const std::string& server)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setString("SMTP Server", server), win::ERROR_SUCCESS);
    }
    // The attachment the fake version hands out, written into the cache directory.
    QString attachment(FakeVersion& version)
    {
        const QString path = QDir(QString::fromStdString(cache_.path()))
                                 .filePath(QStringLiteral("mail %1.pdf").arg(++made_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 pages\n");
        version.emailFile = path.toStdU16String();
        return path;
    }
    void composeAndSend()
    {
        dialogs_->respond(qvtest::composeResponder({.to = QStringLiteral("ann@example.org")}));
    }

    qvtest::SmtpSink sink_;
    int made_ = 0;
};

TEST_F(ReportEmailTest, TheAttachmentIsAskedForAsChosenMailedAndDeleted)
{
    using Pages = EmailChoices::Pages;
    const struct {
        int pages;
        bool pdfItself;
        EmailChoices choices;
        const char* request;
    } cases[] = {
        {4, false, {Pages::Range, "", false, true, true}, "get_EmailFile 1 -1 -1 -1 1"},
        {1, false, {Pages::All, "", false, false, true}, "get_EmailFile 1 0 -1 -1 1-1"},
        {120, false, {Pages::All, "", false, true, false}, "get_EmailFile 1 -1 0 -1 1-120"},
        {9, false, {Pages::Current, "", true, true, true}, "get_EmailFile 0 0 0 -1 3"},
        {9, false, {Pages::Range, "2-4,x", true, true, true}, "get_EmailFile 0 0 0 -1 2-4,x"},
        {9, true, {Pages::Range, "5", false, true, true}, "get_PDFRangeEmailFile 5"},
    };
    for (const auto& c : cases) {
        const auto version = com::makeObject<FakeVersion>(c.pages);
        const QString file = attachment(*version);
        frmSendEmailLogic send;
        send.version = handleOf<qvlink::IReportVersion>(version.get());
        send.CurrentPage = 3;
        send.ViewOverlay = -1;
        send.SetReportIsPdf = c.pdfItself;
        composeAndSend();
        const std::size_t before = sink_.received().size();
        EXPECT_FALSE(send.Send(c.choices).has_value()) << c.request;
        ASSERT_FALSE(version->log.empty());
        EXPECT_EQ(version->log.back(), c.request);
        EXPECT_EQ(sink_.received().size(), before + 1) << c.request;
        EXPECT_FALSE(QFile::exists(file)) << c.request;
    }
}

TEST_F(ReportEmailTest, AFailedSendAndAFailedRequestAreReportedOnceAndTheFileStillGoes)
{
    const auto version = com::makeObject<FakeVersion>(2);
    frmSendEmailLogic send;
    send.version = handleOf<qvlink::IReportVersion>(version.get());
    send.CurrentPage = 1;

    // No server listens: Postrix records the error, the mail program's own words.
    setMail("smtp://127.0.0.1:1");
    const QString file = attachment(*version);
    composeAndSend();
    std::optional<ActionBox> box = send.Send({});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kind(), ActionBox::Kind::Notice);
    EXPECT_TRUE(box->request().text.startsWith("Problem with sending email '"))
        << box->request().text.toStdString();
    EXPECT_TRUE(box->request().text.endsWith('\''));
    EXPECT_FALSE(QFile::exists(file)) << "deleted after a Postrix error too";

    // No file made, or the request failing: one box, naming the format asked for, and no
    // step box with a number before it.
    const struct {
        bool fails;
        bool text;
        const char* shown;
    } cases[] = {{false, false, "Unable to create pdf email attachment"},
                 {false, true, "Unable to create text email attachment"},
                 {true, false, "Unable to create pdf email attachment"}};
    version->emailFile.clear();
    for (const auto& c : cases) {
        version->emailFails = c.fails;
        EmailChoices choices;
        choices.text = c.text;
        box = send.Send(choices);
        ASSERT_TRUE(box) << c.shown;
        EXPECT_EQ(box->kind(), ActionBox::Kind::Failure);
        EXPECT_EQ(box->request().text, c.shown);
        EXPECT_EQ(box->request().style, ui::vbOKOnly);
    }
}

// All Pages without the page count is no range to ask for: "1-0" would be sent otherwise.
// A mail server that refuses the message after its body (a spam filter) is reported in its
// own words, and the file still goes; once the server takes mail again, the next Email sends.
TEST_F(ReportEmailTest, AMailTheServerRefusesIsReportedInItsWordsAndGoesOnceItIsTaken)
{
    const auto version = com::makeObject<FakeVersion>(2);
    frmSendEmailLogic send;
    send.version = handleOf<qvlink::IReportVersion>(version.get());
    send.CurrentPage = 1;
    sink_.replyAt(qvtest::SmtpSink::Step::EndOfData, "554 5.7.1 rejected as spam");
    const QString refused = attachment(*version);
    composeAndSend();
    const std::optional<ActionBox> box = send.Send({});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->request().text.toStdString(),
              "Problem with sending email 'The mail could not be sent: the mail server answered "
              "\"554 5.7.1 rejected as spam\"'");
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_TRUE(sink_.received().empty());

    sink_.replyAt(qvtest::SmtpSink::Step::EndOfData, "");
    const QString taken = attachment(*version);
    composeAndSend();
    EXPECT_FALSE(send.Send({}).has_value());
    EXPECT_FALSE(QFile::exists(taken));
    EXPECT_EQ(sink_.received().size(), 1u);
}

// A "Sender" setting with a line break in it would be a further mail command: a box asks
// the user to correct it before writing anything, the server is not spoken to and the file
// goes; once the setting is mended, the next Email sends from it.
TEST_F(ReportEmailTest, ASenderSettingThatIsNoAddressIsReportedBeforeTheMessageIsWritten)
{
    const auto version = com::makeObject<FakeVersion>(2);
    frmSendEmailLogic send;
    send.version = handleOf<qvlink::IReportVersion>(version.get());
    send.CurrentPage = 1;
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("Sender", "desk@example.org\r\nRCPT TO:<eve@example.org>"),
              win::ERROR_SUCCESS);
    const QString refused = attachment(*version);
    const std::optional<ActionBox> box = send.Send({}); // no compose dialog opens
    ASSERT_TRUE(box);
    EXPECT_EQ(box->request().text.toStdString(),
              "Problem with sending email 'The sender 'desk@example.org\r\nRCPT "
              "TO:<eve@example.org>' is not a mail address: correct the \"Sender\" setting.'");
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_TRUE(sink_.commands().empty());

    ASSERT_EQ(key.setString("Sender", "desk@example.org"), win::ERROR_SUCCESS);
    const QString taken = attachment(*version);
    composeAndSend();
    EXPECT_FALSE(send.Send({}).has_value());
    EXPECT_FALSE(QFile::exists(taken));
    const auto received = sink_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "desk@example.org");
    EXPECT_EQ(received[0].recipients, std::vector<std::string>{"ann@example.org"});
}

TEST_F(ReportEmailTest, APageCountNotReadAsksForNoAttachment)
{
    const auto version = com::makeObject<FakeVersion>(7);
    attachment(*version);
    version->pageCountFails = true;
    version->disconnected = true;
    frmSendEmailLogic send;
    send.version = handleOf<qvlink::IReportVersion>(version.get());
    EmailChoices all;
    all.pages = EmailChoices::Pages::All;
    const std::optional<ActionBox> box = send.Send(all);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->request().text,
              "Unable to create pdf email attachment\r\n\r\nThe connection to the server is lost. "
              "Close this window and open the report again.");
    EXPECT_TRUE(version->log.empty()) << version->log.front();
    EXPECT_TRUE(sink_.received().empty());
}

TEST_F(ReportEmailTest, APdfVersionAsksForTheSourceAndTheWindowKeepsItsPage)
{
    const auto version = com::makeObject<FakeVersion>(6);
    version->pdf = true; // no PDF file: the first activation reports it and starts no reader
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    boxes_->answer(ui::vbOK);
    window->Activate();
    ASSERT_TRUE(window->state().IsPdfVersion);

    // Cancel: no send dialog.
    sendAsEmailCancellingItsSource(*window);

    // The PDF itself: a typed range in PDF only; the window shows page 4 again.
    attachment(*version);
    dialogs_->respond([](QDialog& d) {
        auto& source = static_cast<frmChooseEmailSource&>(d);
        EXPECT_TRUE(source.radEmailPdf().isChecked());
        source.btnContinue_Click();
        return int(QDialog::Accepted);
    });
    dialogs_->respond([window](QDialog& d) {
        auto& dialog = static_cast<frmSendEmail&>(d);
        dialog.Activate();
        EXPECT_TRUE(dialog.radPageRange().isChecked());
        EXPECT_TRUE(dialog.radPDF().isChecked());
        EXPECT_FALSE(dialog.radText().isEnabled());
        EXPECT_FALSE(dialog.radAllPages().isEnabled());
        EXPECT_FALSE(dialog.radCurrentPage().isEnabled());
        EXPECT_EQ(dialog.logic().CurrentPage, 4);
        EXPECT_EQ(dialog.logic().ViewOverlay, window->QvLens1().viewOverlay() ? -1 : 0);
        dialog.edtText().setText(QStringLiteral("2"));
        window->QvLens1().goToPage(1);
        dialog.btnSendEmail_Click();
        return int(QDialog::Accepted);
    });
    composeAndSend();
    window->email().SendAsEmail();
    EXPECT_NE(std::find(version->log.begin(), version->log.end(), "get_PDFRangeEmailFile 2"),
              version->log.end());
    EXPECT_EQ(sink_.received().size(), 1u);
    EXPECT_EQ(window->QvLens1().pageNumber(), 4);
}

// Whether the version is a PDF not read as the window opened is no "not a PDF": Send As
// Email asks again, and a PDF version then offers its PDF, rather than sending its text
// without a word for the window's life.
TEST_F(ReportEmailTest, APdfKindNotReadAsTheWindowOpenedIsAskedAgainAtSendAsEmail)
{
    const auto version = com::makeObject<FakeVersion>(6);
    version->pdf = true;
    version->unread = {"ReportIsPDF"};
    // Reported as the window loads and again at its first activation.
    boxes_->answer(ui::vbOK);
    boxes_->answer(ui::vbOK);
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    window->Activate();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        "Whether this report version is a PDF document could not be read."))
        << boxes_->boxes().back().text.toStdString();

    version->unread.clear();
    sendAsEmailCancellingItsSource(*window);
}

// A text version whose kind could not be read as the window loaded, and is read at its first
// activation, loses the PDF Document button then, rather than keeping a button that does
// nothing without a word.
TEST_F(ReportEmailTest, APdfKindReadLateStillTakesThePdfButtonFromATextVersion)
{
    const auto version = com::makeObject<FakeVersion>(6);
    version->unread = {"ReportIsPDF"};
    boxes_->answer(ui::vbOK);
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    version->unread.clear();
    window->Activate();
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_FALSE(window->tbStandardToolbar().button(QStringLiteral("PDF Document")).enabled());
}

TEST_F(ReportEmailTest, TheEmailButtonOpensTheSendDialogWhereTheRightAllowsIt)
{
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    window->Activate();
    ui::ToolButton& button = window->tbStandardToolbar().button(QStringLiteral("Email"));
    ASSERT_TRUE(button.enabled());
    dialogs_->respond([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmSendEmail");
        return int(QDialog::Rejected);
    });
    button.action()->trigger();
    EXPECT_EQ(dialogs_->shown(), std::vector<QString>{"frmSendEmail"});
}

// The server reads a typed range its own way: one the viewer's print and export would refuse
// is refused here too, before any attachment is asked for, and the dialog stays open.
TEST_F(ReportEmailTest, ATypedRangeThatCannotBeReadWholeIsRefusedBeforeAnythingIsMade)
{
    using Pages = EmailChoices::Pages;
    const auto version = com::makeObject<FakeVersion>(9);
    frmSendEmailLogic send;
    send.version = handleOf<qvlink::IReportVersion>(version.get());
    const struct {
        Pages pages;
        const char* range;
        const char* fault; // "" for none
    } cases[] = {
        {Pages::Range, "", ""}, // sent as "1"
        {Pages::Range, " 2-4,9 ", ""},
        {Pages::All, "2.5", ""},
        {Pages::Range, "2.5", "\"2.5\" is not a whole number; page numbers start at 1."},
        {Pages::Range, "3-1", "Invalid range expression."},
        {Pages::Range, "0", "\"0\" names no page; page numbers start at 1."},
        {Pages::Range, "10", "Range field is greater than number of pages."},
        {Pages::Range, "2-4,x", "Non-numeric field in range expression."},
    };
    for (const auto& c : cases) {
        EmailChoices choices;
        choices.pages = c.pages;
        choices.range = QString::fromLatin1(c.range);
        const auto refused = send.CheckRange(choices);
        EXPECT_EQ(refused ? refused->request().text : QString(), QString::fromLatin1(c.fault))
            << c.range;
        if (refused) {
            EXPECT_EQ(refused->kind(), ActionBox::Kind::Notice);
            EXPECT_EQ(refused->request().style, ui::vbOKOnly + ui::vbExclamation);
        }
    }
    // Without the page count nothing can be checked, and nothing is sent: a failure.
    version->pageCountFails = true;
    const auto unread = send.CheckRange({Pages::Range, QStringLiteral("2")});
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->kind(), ActionBox::Kind::Failure);
    EXPECT_EQ(unread->request().text,
              "The number of pages of the report could not be read, so the range cannot be "
              "checked.");
    version->pageCountFails = false;

    // The dialog: refused with the box and no request; corrected, it sends.
    frmSendEmail dialog(nullptr);
    dialog.logic().version = send.version;
    dialog.radPageRange().click();
    dialog.edtText().setText(QStringLiteral("2.5"));
    boxes_->answer(ui::vbOK);
    version->log.clear();
    dialog.btnSendEmail_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "\"2.5\" is not a whole number; page numbers start at 1.");
    EXPECT_TRUE(std::none_of(version->log.begin(), version->log.end(), [](const std::string& call) {
        return call.starts_with("get_Email");
    }));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    const QString file = attachment(*version);
    composeAndSend();
    dialog.edtText().setText(QStringLiteral("2-5"));
    dialog.btnSendEmail_Click();
    EXPECT_EQ(version->log.back(), "get_EmailFile 1 -1 -1 0 2-5");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ReportEmailTest, TheSendDialogShowsTheRangeWithPageRangeAndTheOptionsWithPdf)
{
    frmSendEmail dialog(nullptr);
    EXPECT_TRUE(dialog.radPDF().isChecked());
    EXPECT_TRUE(dialog.radCurrentPage().isChecked());
    EXPECT_TRUE(dialog.edtText().isHidden());
    dialog.radPageRange().click();
    EXPECT_FALSE(dialog.edtText().isHidden());
    dialog.radAllPages().click();
    EXPECT_TRUE(dialog.edtText().isHidden());
    dialog.radText().click();
    EXPECT_FALSE(dialog.chkFitToPage().isEnabled());
    EXPECT_FALSE(dialog.chkLandscape().isEnabled());
    dialog.radPDF().click();
    EXPECT_TRUE(dialog.chkFitToPage().isEnabled());
    dialog.Activate();
    EXPECT_TRUE(dialog.radText().isEnabled()) << "a text version's dialog stays as it is";
}

// Pages of a demo version mailed end to end: the attachment made by the stand-in server,
// fetched by QvLink, handed by Postrix to the compose dialog and the loopback SMTP sink.
class DemoEmailTest : public DemoReportTest {
protected:
    DemoEmailTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(POSTRIX_LIBRARY_PATH));
        win::RegKey key;
        EXPECT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        EXPECT_EQ(key.setString("SMTP Server", sink_.url()), win::ERROR_SUCCESS);
    }

    qvtest::SmtpSink sink_;
};

TEST_F(DemoEmailTest, PagesOfADemoVersionAreMailedThroughTheStandInServerToTheSink)
{
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 2);
    ASSERT_FALSE(account.isEmpty());
    frmSendEmailLogic send;
    send.version = window->reportVersion();
    send.CurrentPage = 2;
    send.ViewOverlay = 0;
    send.SetReportIsPdf = false;
    dialogs_->respond(qvtest::composeResponder({.to = QStringLiteral("ann@example.org")}));
    const auto cacheFiles = [&] {
        return QDir(QString::fromStdString(cache_.path())).entryList(QDir::Files);
    };
    const QStringList before = cacheFiles();
    EXPECT_FALSE(send.Send({EmailChoices::Pages::Current, "", true, true, true}).has_value());
    const auto received = sink_.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].recipients, std::vector<std::string>{"ann@example.org"});
    const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
    ASSERT_EQ(mail.parts.size(), 2u);
    // The text of the page asked for, as the server made it.
    EXPECT_NE(mail.parts[1].body.find(account.toStdString()), std::string::npos);
    EXPECT_EQ(cacheFiles(), before) << "the attachment file is deleted after the send";
}

// A Send the server refuses, or whose connection drops under it, shows one box: no
// attachment made, then what the server said or the lost connection, never a step's number.
// The dialog closes, and the window shows its page again without a second box. After a
// refusal the next Send mails; after a drop the Email button stops offering itself and the
// window closes.
TEST_F(DemoEmailTest, ASendRefusedOrDroppedShowsOneBoxAndTheDialogCloses)
{
    const QString email = frmReportView::buttonName(toolbars::Standard, QStringLiteral("Email"));
    const struct {
        const char* name;
        testserver::Fault fault;
        const char* shown;
    } cases[] = {
        {"refused", testserver::Fault::answering(1).onOpcode(qvlink::reportop::kEmailFile),
         "Unable to create text email attachment\r\n\r\nThe server did not make the "
         "attachment file"},
        {"dropped",
         testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(qvlink::reportop::kEmailFile),
         "Unable to create text email attachment\r\n\r\nThe connection to the server is lost. "
         "Close this window and open the report again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->commandEnabled(email));
        (void)window->QvLens1().goToPage(2);
        // Sends the current page as text; a mail that is made is composed and sent.
        const auto sendText = [&](std::optional<int>& result, bool mails) {
            dialogs_->respond([&result](QDialog& d) {
                auto& dialog = dynamic_cast<frmSendEmail&>(d);
                dialog.radText().click();
                dialog.btnSendEmail_Click();
                result = dialog.result();
                return dialog.result();
            });
            if (mails)
                dialogs_->respond(
                    qvtest::composeResponder({.to = QStringLiteral("ann@example.org")}));
            window->tbStandardToolbar().button(QStringLiteral("Email")).action()->trigger();
        };
        demo_->server().injectFault(testserver::Fault(c.fault).onPort(testserver::Port::Report));
        const std::size_t before = boxes_->boxes().size();
        const std::size_t mailed = sink_.received().size();
        boxes_->answer(ui::vbOK);
        std::optional<int> result;
        sendText(result, false);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text.toStdString(), c.shown);
        EXPECT_EQ(boxes_->pending(), 0u);
        EXPECT_EQ(result, std::optional<int>(QDialog::Accepted)) << "the dialog closed";
        EXPECT_EQ(sink_.received().size(), mailed);
        if (c.fault.kind == testserver::FaultKind::Drop) {
            EXPECT_FALSE(window->commandEnabled(email));
        } else {
            EXPECT_EQ(window->QvLens1().pageNumber(), 2);
            sendText(result, true);
            EXPECT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_EQ(sink_.received().size(), mailed + 1) << "the next Send mails";
        }
        ASSERT_TRUE(window->close());
    }
}

// The attachment made, then its download refused or dropped: one box that says the file was
// refused, once and with no status number, or that the connection is lost.
TEST_F(DemoEmailTest, AnAttachmentWhoseDownloadIsRefusedOrDroppedIsSaidOnce)
{
    const struct {
        const char* name;
        testserver::Fault fault;
        const char* said;
    } cases[] = {
        {"refused", testserver::Fault::answering(44), "The server refused the file"},
        {"dropped", testserver::Fault::of(testserver::FaultKind::Drop),
         "The connection to the server is lost. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
        ASSERT_NE(window, nullptr);
        dialogs_->respond([](QDialog& d) {
            auto& dialog = dynamic_cast<frmSendEmail&>(d);
            dialog.radText().click();
            dialog.btnSendEmail_Click();
            return dialog.result();
        });
        demo_->server().injectFault(testserver::Fault(c.fault)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(qvlink::reportop::kDownloadEmailFile));
        const std::size_t before = boxes_->boxes().size();
        const std::size_t mailed = sink_.received().size();
        boxes_->answer(ui::vbOK);
        window->tbStandardToolbar().button(QStringLiteral("Email")).action()->trigger();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        const QString& box = boxes_->boxes().back().text;
        EXPECT_TRUE(box.startsWith(QStringLiteral("Unable to create text email attachment")))
            << box.toStdString();
        EXPECT_EQ(box.count(QString::fromLatin1(c.said)), 1) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("44"))) << box.toStdString();
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the download";
        EXPECT_EQ(boxes_->pending(), 0u);
        EXPECT_EQ(sink_.received().size(), mailed);
        window->close();
    }
}

} // namespace
} // namespace desk::test
