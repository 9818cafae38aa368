// Mailing selected search results over the desk test kit's fake Client: which file each row
// gives, the page lists sent, the rows passed over with their boxes, the message handed to
// the compose dialog or the desktop composer, and that no attachment file stays behind.
#include "desk/search/MailSelectedVersions.h"
#include "desk/common/LongAction.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/search/tests/FakeIndexPage.h"
#include "desk/search/tests/LostUnderOpen.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/clsServer.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/mail/MailSettings.h"
#include "platform/win/Registry.h"
#include "testing/MimeParts.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <map>

namespace desk::test {
namespace {

// How the fake server keeps one version: its pages, whether it is stored as PDF, the rights
// it denies and the pages each index's criteria find.
struct MailSetup {
    // Passed to the FakeVersion constructor. Ten is above the five pages up to which a PDF version
    // goes whole for its page 1, so a default setup is asked page by page.
    int pages = 10;
    // When false, get_PdfReport and get_PdfPage still succeed but give an empty name, which sends
    // the mail on to get_EmailFile.
    bool pdf = false;
    // Names of rights, such as IsEmailAllowed, copied into the base class's own set when the
    // version is opened.
    std::set<std::string> denied;
    // Keyed by index number. An index without an entry reads as one without hits, since the
    // lookups use operator[].
    std::map<std::int32_t, std::vector<std::int32_t>> hits;
    bool pdfFails = false; // get_PdfReport fails as a call
    // Indexes OpenIndex refuses with a status of the server's; the index open before stays.
    std::set<std::int32_t> refusedIndexes;
    // The index step (0 the first) the server refuses, as QvLink answers the index's end.
    std::optional<std::size_t> refusedStep;
};

// Covers the three fields the tests vary most; denied rights, failures and refusals keep their
// defaults and are set on the result where a test needs them.
MailSetup versionOf(int pages, bool pdf,
                    std::map<std::int32_t, std::vector<std::int32_t>> hits = {})
{
    MailSetup setup;
    setup.pages = pages;
    setup.pdf = pdf;
    setup.hits = std::move(hits);
    return setup;
}

// What the versions were asked, in order, and the files they made.
struct MailShelf {
    // Where the versions' own PDFs are written. The fixture sets it to the program's cache folder,
    // because pdfNamed hands back a cache name and not a path.
    QString cacheDir;
    // Where get_EmailFile puts its files, in a temporary folder apart from the cache, so
    // noFilesLeft has to look in both.
    QString buildDir;
    // A key that is absent makes OpenReport answer -1. Each open copies the setup, so a test must
    // change an entry before it mails.
    std::map<std::string, MailSetup> versions; // by "PROFILE version"
    // One log for the client and the versions it opens, so a test can check the order of calls
    // across several rows.
    std::vector<std::string> log;
    // Counts the numbered files of both kinds together: a built attachment followed by a page PDF
    // gives MAIL1.pdf and PAGE2.pdf.
    int made = 0;
    // Set: every attachment the server builds lands under this one name, as when two
    // requests share a cache file.
    QString sharedEmailName;

    // Creates the file for real, so that the mail can attach it and noFilesLeft can tell whether
    // it was deleted. A name used twice overwrites the first file.
    QString make(const QString& directory, const QString& name)
    {
        const QString path = directory + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The SMTP test compares a received attachment with exactly this text.
        file.write("%PDF-1.4 fake\n");
        return path;
    }
};

// A version that plays back its MailSetup and writes each request worth checking to the shared
// shelf. Index reading keeps a small state: OpenIndex picks the list, GetFirstIndexPage rewinds it
// and GetNextIndexPage walks it. The three PDF getters create real files on the shelf, so the
// tests can follow them until they are deleted.
class MailVersion : public FakeVersion {
public:
    MailVersion(std::shared_ptr<MailShelf> shelf, MailSetup setup)
        : FakeVersion(setup.pages), shelf_(std::move(shelf)), setup_(std::move(setup))
    {
        denied = setup_.denied;
    }
    // A refusal comes back as S_OK with a nonzero status and leaves index_ alone, so a caller that
    // ignored the status would go on to read the pages of the index open before.
    HRESULT OpenIndex(std::int32_t index, std::int32_t* istat) override
    {
        shelf_->log.push_back("OpenIndex " + std::to_string(index));
        if (setup_.refusedIndexes.count(index)) {
            *istat = 2;
            return win::S_OK;
        }
        index_ = index;
        *istat = 0;
        return win::S_OK;
    }
    // Logs only whether criteria came as an object, then rewinds and lets GetNextIndexPage answer.
    // The later steps are not logged, so one reading of an index shows as a single line.
    HRESULT GetFirstIndexPage(VARIANT* page, VARIANT* criteria, std::int32_t* istat) override
    {
        shelf_->log.push_back(std::string("GetFirstIndexPage ") +
                              (criteria && criteria->vt == com::VT_DISPATCH ? "criteria" : "none"));
        next_ = 0;
        return GetNextIndexPage(page, istat);
    }
    // The end of the list and a refused step both give -1, and neither moves next_, so a repeated
    // call gets the same answer. With hits 1, 2, 5, 7 and refusedStep 2, the caller gets 1 and 2
    // and then -1. An unset refusedStep equals no position, so nothing is refused.
    HRESULT GetNextIndexPage(VARIANT* page, std::int32_t* istat) override
    {
        const std::vector<std::int32_t>& found = setup_.hits[index_];
        *istat = next_ < found.size() && next_ != setup_.refusedStep ? 0 : -1;
        if (*istat == 0) put(page, com::makeObject<FakeIndexPage>(found[next_++]));
        return win::S_OK;
    }
    // Pays no heed to refusedStep: with step 2 of 1, 2, 5, 7 refused it still gives 7. That
    // difference from the last page walked is what lets a caller tell a refusal from the true end.
    HRESULT GetLastIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat) override
    {
        const std::vector<std::int32_t>& found = setup_.hits[index_];
        *istat = found.empty() ? -1 : 0;
        if (*istat == 0) put(page, com::makeObject<FakeIndexPage>(found.back()));
        return win::S_OK;
    }
    // Logged before the base class answers, so a request for a page it does not have is seen too.
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) override
    {
        shelf_->log.push_back("GetPage " + std::to_string(number));
        return FakeVersion::GetPage(number, page, istat);
    }
    // Three outcomes: a failed call with error text, an empty name for a version not stored as
    // PDF, or the cache name of a new file.
    HRESULT get_PdfReport(BSTR* name) override
    {
        shelf_->log.push_back("PdfReport");
        if (setup_.pdfFails) {
            // The text must be set before the failure is returned, as the error box quotes it in
            // brackets after the number.
            com::setErrorInfo(u"QvLink", u"Lost connection");
            return win::E_FAIL;
        }
        return pdfNamed(name, QStringLiteral("VERSION%1.pdf"));
    }
    // Logs the base class's current page. The tests expect a GetPage for the row's first page just
    // before it, so a wrong or missing GetPage shows as a wrong number here.
    HRESULT get_PdfPage(BSTR* name) override
    {
        shelf_->log.push_back("PdfPage " + std::to_string(current));
        return pdfNamed(name, QStringLiteral("PAGE%1.pdf"));
    }
    // The log line holds the page range, then the pdf, fit, landscape and overlay flags with
    // nothing between them. Four flags of -1, the automation value for True, read as -1-1-1-1.
    HRESULT get_EmailFile(std::int32_t pdf, std::int32_t fit, std::int32_t landscape,
                          std::int32_t overlay, BSTR range, BSTR* path) override
    {
        shelf_->log.push_back("EmailFile " + bstrText(range).toStdString() + " " +
                              std::to_string(pdf) + std::to_string(fit) +
                              std::to_string(landscape) + std::to_string(overlay));
        // A shared name does not advance the counter, so two requests then return the same path.
        const QString name = shelf_->sharedEmailName.isEmpty()
                                 ? QStringLiteral("MAIL%1.pdf").arg(++shelf_->made)
                                 : shelf_->sharedEmailName;
        return giveText(path, shelf_->make(shelf_->buildDir, name));
    }

private:
    // Gives an empty name without making a file or using up a number when the version is not PDF.
    // Otherwise the file is written to the cache folder and answered by its cache name, where
    // get_EmailFile answers a full path.
    HRESULT pdfNamed(BSTR* name, const QString& pattern)
    {
        if (!setup_.pdf) return giveText(name, QString());
        const QString file = pattern.arg(++shelf_->made);
        shelf_->make(shelf_->cacheDir, file);
        return giveText(name, cacheNameOf(file));
    }

    // Shared with the client and the fixture, so a version still held after its row can log
    // without outliving the shelf.
    std::shared_ptr<MailShelf> shelf_;
    MailSetup setup_;
    std::int32_t index_ = 0;
    std::size_t next_ = 0;
};

// Adds only the opening of reports to the fake client: a version on the shelf is handed out as a
// new MailVersion, anything else gets status -1.
class MailClient : public FakeClient {
public:
    MailClient(std::shared_ptr<ClientScript> script, std::shared_ptr<MailShelf> shelf)
        : FakeClient(std::move(script)), shelf_(std::move(shelf))
    {
    }
    HRESULT OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                       std::int32_t* istat) override
    {
        // The version is written as a plain decimal, so keys on the shelf must look like "INVOICE
        // 14".
        const std::string key = bstrText(name).toStdString() + " " + std::to_string(version);
        shelf_->log.push_back("OpenReport " + key);
        const auto found = shelf_->versions.find(key);
        *istat = found == shelf_->versions.end() ? -1 : 0;
        // A fresh object for each open, with its own copy of the setup, so index state does not
        // carry over from one row to the next.
        if (*istat == 0) put(report, com::makeObject<MailVersion>(shelf_, found->second));
        return win::S_OK;
    }

private:
    std::shared_ptr<MailShelf> shelf_;
};

// Puts a MailClient behind a clsServer and keeps cache and built files in temporary folders. A
// test fills shelf_->versions, mails rows made by pageRow or hitsRow, and then checks the shelf's
// log, the boxes, the dialog's content and noFilesLeft.
class MailSelectedVersionsTest : public DeskTest {
protected:
    MailSelectedVersionsTest()
    {
        shelf_->buildDir = QString::fromStdString(built_.path());
        // Must come before ProgramCacheDir is asked below: noFilesLeft counts on the program's
        // folder lying inside cache_.
        setSetting("CacheRes", cache_.path());
        // The client library writes a version's PDF into the program's own folder there.
        shelf_->cacheDir = SubMain::ProgramCacheDir();
        server_->setName(QStringLiteral("DEMO"));
        server_->setServerConnection(
            com::makeObject<MailClient>(script_, shelf_).as<qvlink::IClient>());
    }

    static void setMail(const char* name, const std::string& value)
    {
        setMachineString(mail::kMailSettingsKey, name, value);
    }

    // A custom index row: one page.
    static ResultRow pageRow(const char* report, const char* version, const char* page)
    {
        // Text that is no number becomes page 0, while the row keeps the text itself for its
        // boxes.
        const std::int32_t number = QString::fromLatin1(page).toInt();
        // The third field ends the "Error opening Report" box and the fourth the "Unable to
        // create" box, which is why a custom row repeats its version there.
        return {QString::fromLatin1(report), QString::fromLatin1(version),
                QString::fromLatin1(page), QString::fromLatin1(version),
                [number]() -> RowPages { return OnePage{number}; }};
    }
    // A master index row: its index and fresh criteria.
    ResultRow hitsRow(const char* report, const char* version, std::int32_t index)
    {
        // The date stands in both text fields, so a box about a row of hits names 2024-01-05 and
        // not the version.
        return {QString::fromLatin1(report), QString::fromLatin1(version),
                QStringLiteral("2024-01-05"), QStringLiteral("2024-01-05"),
                [this, index]() -> RowPages {
                    // Counted when the row's pages are asked for, not when the row is built. The
                    // function holds the fixture's this, so a row must not outlive its test.
                    ++criteriaMade_;
                    return IndexHits{index, handleOf(com::makeObject<FakeCriteria>()
                                                         .as<qvlink::ISearchCriteriaCollection>())};
                }};
    }

    // Sends the rows with the compose dialog answered so; what it showed.
    std::shared_ptr<qvtest::ComposeShown> mail(const std::vector<ResultRow>& rows,
                                               qvtest::ComposeInput input = {.send = false})
    {
        // Shared with the responder, which fills it while the dialog is answered. Tests that
        // expect no compose dialog call MailSelectedVersions themselves, so a response is queued
        // only where a dialog is due.
        auto shown = std::make_shared<qvtest::ComposeShown>();
        dialogs_->respond(qvtest::composeResponder(std::move(input), shown));
        MailSelectedVersions(rows, *server_, kMayBeUnableToSendEmail, nullptr);
        return shown;
    }
    // Keeps the lines that begin with the prefix, in call order; a prefix of "Open" would match
    // both OpenReport and OpenIndex.
    std::vector<std::string> logOf(const char* prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : shelf_->log)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
    // The composer's copies of the attachments are the mail layer's own, cleared at the
    // program's start and exit; every file this operation made must be gone.
    bool noFilesLeft() const
    {
        // Hidden entries are listed as well, so a leftover under a dot name is found.
        const QStringList cached =
            QDir(QString::fromStdString(cache_.path()))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Two entries may stay in the cache folder: the mail layer's copies and the program's own
        // folder. The copies are not looked into; the program's folder must be empty, which is
        // checked next.
        const QString copies = QFileInfo(mail::attachmentCopiesDirectory()).fileName();
        const QString own = QFileInfo(shelf_->cacheDir).fileName();
        for (const QString& entry : cached)
            if (entry != copies && entry != own) return false;
        const QStringList written =
            QDir(shelf_->cacheDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const bool cacheClean = written.isEmpty();
        return cacheClean && QDir(shelf_->buildDir).isEmpty();
    }

    qvtest::TempDir cache_;
    qvtest::TempDir built_;
    std::shared_ptr<MailShelf> shelf_ = std::make_shared<MailShelf>();
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    int criteriaMade_ = 0;
};

// An empty selection is not the same as rows that all fail: the dialog still opens, with the
// singular wording and no attachment, and the server is asked nothing.
TEST_F(MailSelectedVersionsTest, NoSelectedRowComposesAMessageWithoutAttachment)
{
    const auto shown = mail({});
    EXPECT_EQ(shown->subject, QStringLiteral("Quivra Report"));
    EXPECT_EQ(shown->body, QStringLiteral("The attached report is sent from Quivra"));
    EXPECT_TRUE(shown->attachments.isEmpty());
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(shelf_->log.empty());
}

// Three pages in a row become a range while two stay a list: 1, 2, 3, 5, 6, 7 is sent as 1-3,5-7,
// but 3, 4 as 3,4. The first hit is fetched before PdfPage, and since these versions are not PDF
// the empty answer leads to EmailFile.
TEST_F(MailSelectedVersionsTest, EachRowIsMailedWithItsOwnIndexAndCompressedHits)
{
    shelf_->versions["INVOICE 14"].hits[3] = {1, 2, 3, 5, 6, 7};
    shelf_->versions["PAYROLL 2"].hits[5] = {3, 4};
    const auto shown = mail({hitsRow("INVOICE", "14", 3), hitsRow("PAYROLL", "2", 5)});
    EXPECT_EQ(shelf_->log, (std::vector<std::string>{
                               "OpenReport INVOICE 14", "OpenIndex 3", "GetFirstIndexPage criteria",
                               "GetPage 1", "PdfPage 1", "EmailFile 1-3,5-7 -1-1-1-1",
                               "OpenReport PAYROLL 2", "OpenIndex 5", "GetFirstIndexPage criteria",
                               "GetPage 3", "PdfPage 3", "EmailFile 3,4 -1-1-1-1"}));
    EXPECT_EQ(criteriaMade_, 2) << "each row gets criteria of its own";
    EXPECT_EQ(shown->attachments, (QStringList{"MAIL1.pdf", "MAIL2.pdf"}));
    EXPECT_EQ(shown->body, QStringLiteral("The attached reports are sent from Quivra"));
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(noFilesLeft()) << "a cancelled message lets its files go";
}

// The reports are fetched under the runner: a Cancel while one is fetched stops before the
// next, and no message is composed; the files fetched so far go.
TEST_F(MailSelectedVersionsTest, ACancelWhileTheReportsAreFetchedSendsNothing)
{
    shelf_->versions["INVOICE 14"].hits[3] = {1, 2};
    shelf_->versions["PAYROLL 2"].hits[5] = {3, 4};
    ResultRow first = hitsRow("INVOICE", "14", 3);
    const auto pages = first.pages;
    // Wraps the first row's own page function, so the cancel arrives in the middle of fetching
    // that row and its pages are still returned as usual.
    first.pages = [pages]() -> RowPages {
        LongAction* action = LongAction::running();
        EXPECT_NE(action, nullptr) << "the reports were fetched outside the runner";
        if (action) action->cancel();
        return pages();
    };
    boxes_->answer(ui::vbOK);
    MailSelectedVersions({first, hitsRow("PAYROLL", "2", 5)}, *server_, kMayBeUnableToSendEmail,
                         nullptr);
    EXPECT_TRUE(dialogs_->shown().empty()) << "a message was composed";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The mail was cancelled: no e-mail was sent."));
    // The second report must not even be opened, so no line of the log may name it.
    for (const std::string& line : shelf_->log)
        EXPECT_EQ(line.find("PAYROLL"), std::string::npos) << line;
    EXPECT_TRUE(noFilesLeft());
}

// QvLink answers a refused index step as the index's end: a row whose hits stop short of
// the index's last page is no row of fewer hits but one whose hits could not be read, and
// it is passed over with its box; refused only past the last hit, it goes whole.
TEST_F(MailSelectedVersionsTest, ARefusedStepBeforeTheLastHitIsNoEndOfTheHits)
{
    // Step 2 falls before the hits 5 and 7. Step 4 equals the number of hits, where the list has
    // ended anyway, so that refusal hides nothing.
    for (const std::size_t refused : {std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(refused);
        shelf_->log.clear();
        // The boxes pile up over both rounds, so each round looks only at those from this position
        // on.
        const std::size_t seen = boxes_->boxes().size();
        shelf_->versions["INVOICE 14"].hits[3] = {1, 2, 5, 7};
        shelf_->versions["INVOICE 14"].refusedStep = refused;
        if (refused < 4) {
            // Two answers: one for the row's own box and one for the box saying that no report
            // could be attached.
            boxes_->answer(ui::vbOK);
            boxes_->answer(ui::vbOK);
        }
        // A row passed over leaves nothing to compose.
        if (refused < 4)
            MailSelectedVersions({hitsRow("INVOICE", "14", 3)}, *server_, kMayBeUnableToSendEmail,
                                 nullptr);
        else
            (void)mail({hitsRow("INVOICE", "14", 3)});
        const std::vector<std::string> made = logOf("EmailFile");
        if (refused < 4) {
            ASSERT_GT(boxes_->boxes().size(), seen);
            EXPECT_EQ(boxes_->boxes()[seen].text,
                      QStringLiteral("Unable to create pdf email attachment for INVOICE, "
                                     "2024-01-05"));
            EXPECT_TRUE(made.empty()) << made.front();
        } else {
            EXPECT_EQ(boxes_->boxes().size(), seen);
            EXPECT_EQ(made, std::vector<std::string>{"EmailFile 1,2,5,7 -1-1-1-1"});
        }
    }
}

// Two rows whose attachments come back under one path would mail one file twice in place of
// two: the second row is passed over with its box instead.
TEST_F(MailSelectedVersionsTest, AnAttachmentPathGivenTwiceIsMailedOnce)
{
    // The two page lists differ, so both attachments are really requested; only the path that
    // comes back is the same.
    shelf_->versions["INVOICE 24"].hits[3] = {3, 5};
    shelf_->versions["INVOICE 24"].hits[4] = {3, 9};
    shelf_->sharedEmailName = QStringLiteral("INVOICE-24-3.pdf");
    boxes_->answer(ui::vbOK);
    const auto shown = mail({hitsRow("INVOICE", "24", 3), hitsRow("INVOICE", "24", 4)});
    EXPECT_EQ(logOf("EmailFile"),
              (std::vector<std::string>{"EmailFile 3,5 -1-1-1-1", "EmailFile 3,9 -1-1-1-1"}));
    EXPECT_EQ(shown->attachments, QStringList{"INVOICE-24-3.pdf"});
    EXPECT_EQ(boxTexts(),
              QStringList{"Unable to create pdf email attachment for INVOICE, 2024-01-05"});
    EXPECT_TRUE(noFilesLeft());
}

// A list that is too long ends the whole mail, where other troubles only pass over their row. The
// last call therefore expects the third row unopened, no dialog, and the first row's finished file
// deleted.
TEST_F(MailSelectedVersionsTest, APageListOfFortyEightCharactersPassesAndFortyNineEndTheMail)
{
    // Fifteen two-digit pages and one or two of three digits, none consecutive.
    std::vector<std::int32_t> fit, over;
    // Gives 10, 12 and so on to 38. With 100 added, fit has 15 times 2 digits, 3 digits and 15
    // commas, which is 48 characters.
    for (std::int32_t page = 10; page < 40; page += 2)
        fit.push_back(page);
    over = fit;
    fit.push_back(100);
    // Replaces 38, so over holds 14 two-digit pages, 100 and 102: 28 digits, 6 digits and 15
    // commas, which is 49 characters. Both lists have 16 pages, so the length decides and not the
    // count.
    over.back() = 100;
    over.push_back(102);
    ASSERT_EQ(fit.size(), 16u);
    shelf_->versions["INVOICE 14"].hits[3] = fit;
    shelf_->versions["INVOICE 15"].hits[3] = over;
    shelf_->versions["INVOICE 16"].hits[3] = {4};

    mail({hitsRow("INVOICE", "14", 3)});
    ASSERT_EQ(logOf("EmailFile").size(), 1u);
    // The model string has two spaces, with the page list belonging between them, so the 48 are
    // the list's characters alone.
    EXPECT_EQ(logOf("EmailFile")[0].size(), std::string("EmailFile  -1-1-1-1").size() + 48);

    shelf_->log.clear();
    boxes_->answer(ui::vbOK);
    MailSelectedVersions(
        {hitsRow("INVOICE", "14", 3), hitsRow("INVOICE", "15", 3), hitsRow("INVOICE", "16", 3)},
        *server_, kMayBeUnableToSendEmail, nullptr);
    EXPECT_EQ(boxTexts(), QStringList{"Too many pages in a single version!"});
    EXPECT_EQ(logOf("OpenReport"),
              (std::vector<std::string>{"OpenReport INVOICE 14", "OpenReport INVOICE 15"}))
        << "the mail ends at the row";
    // The one dialog is that of the first mail above.
    EXPECT_EQ(dialogs_->shown().size(), 1u) << "no second message is composed";
    EXPECT_TRUE(noFilesLeft()) << "the file of the first row goes too";
}

// Going whole takes a version of at most five pages and page 1 as the row's single page. The cases
// step over each limit in turn: six pages, or a second hit, turn PdfReport into GetPage and
// PdfPage. A text version answers the PDF request with an empty name, after which EmailFile builds
// the file.
TEST_F(MailSelectedVersionsTest, OnlyPageOneOfAShortPdfVersionGoesWhole)
{
    const struct {
        int pages;
        bool pdf;
        std::vector<std::int32_t> hits; // empty: the row's page 1
        std::vector<std::string> asked;
    } cases[] = {
        {5, true, {}, {"PdfReport"}},
        {6, true, {}, {"GetPage 1", "PdfPage 1"}},
        {5, true, {1, 2}, {"GetPage 1", "PdfPage 1"}},
        {5, true, {1}, {"PdfReport"}},
        {5, false, {}, {"PdfReport", "EmailFile 1 -1-1-1-1"}},
        {9, false, {4, 6}, {"GetPage 4", "PdfPage 4", "EmailFile 4,6 -1-1-1-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.pdf ? " pdf" : " text") + " hits " +
                     std::to_string(c.hits.size()));
        shelf_->log.clear();
        MailSetup& setup = shelf_->versions["INVOICE 14"];
        // Index 3 is filled even when hits is empty, but then the row is a pageRow and never opens
        // an index.
        setup = versionOf(c.pages, c.pdf, {{3, c.hits}});
        const auto shown =
            mail({c.hits.empty() ? pageRow("INVOICE", "14", "1") : hitsRow("INVOICE", "14", 3)});
        std::vector<std::string> asked;
        // Opening and index reading are left out, so that page rows and rows of hits can be
        // compared by the same kind of list.
        for (const std::string& line : shelf_->log)
            if (line.rfind("Open", 0) != 0 && line.rfind("GetFirstIndexPage", 0) != 0)
                asked.push_back(line);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(shown->attachments.size(), 1);
        EXPECT_TRUE(noFilesLeft());
    }
}

// Six rows fail, each for a reason of its own: a version that is no number, a row that reports its
// own trouble, an unknown version, a denied right, an index without hits, and page 9 of a
// four-page version. The seventh is good and must still be mailed.
TEST_F(MailSelectedVersionsTest, RowsThatGiveNoFileArePassedOverWithTheirBox)
{
    shelf_->versions["INVOICE 14"] = {};
    shelf_->versions["INVOICE 15"].denied = {"IsEmailAllowed"};
    shelf_->versions["INVOICE 16"].hits[3] = {};
    shelf_->versions["INVOICE 17"] = versionOf(4, true);
    const QString cannotPage = QStringLiteral("Error opening Report: INVOICE, 14, x");
    ResultRow noPage = pageRow("INVOICE", "14", "0");
    noPage.openDetail = QStringLiteral("x");
    // The row shows its own box and answers PassOver, so the mail must add none; boxTexts below
    // holds this text once.
    noPage.pages = [&]() -> RowPages {
        ui::MsgBox(cannotPage);
        return NoPages::PassOver;
    };
    for (int i = 0; i < 6; ++i)
        boxes_->answer(ui::vbOK);
    const auto shown = mail({pageRow("INVOICE", "1x", "3"), noPage, pageRow("INVOICE", "99", "3"),
                             pageRow("INVOICE", "15", "3"), hitsRow("INVOICE", "16", 3),
                             pageRow("INVOICE", "17", "9"), pageRow("INVOICE", "14", "2")});
    EXPECT_EQ(boxTexts(),
              (QStringList{"Error opening Report: INVOICE, 1x, 3", cannotPage,
                           "Error opening Report: INVOICE, 99, 3",
                           "E-mail is not allowed for INVOICE, 15",
                           "Unable to create pdf email attachment for INVOICE, 2024-01-05",
                           "Unable to create pdf email attachment for INVOICE, 17"}));
    EXPECT_EQ(logOf("OpenReport"),
              (std::vector<std::string>{"OpenReport INVOICE 99", "OpenReport INVOICE 15",
                                        "OpenReport INVOICE 16", "OpenReport INVOICE 17",
                                        "OpenReport INVOICE 14"}))
        << "a row that names no version or page opens nothing";
    EXPECT_EQ(logOf("PdfPage"), std::vector<std::string>{"PdfPage 2"})
        << "a page the version lacks is never fetched as another page";
    EXPECT_EQ(shown->attachments, QStringList{"MAIL1.pdf"});
}

// An index the server would not open leaves another index current: its pages are not mailed
// as the row's.
TEST_F(MailSelectedVersionsTest, ARowWhoseIndexCouldNotBeOpenedIsPassedOverWithItsBox)
{
    // Index 0 is what a MailVersion has current before any open. It gets hits too, so that
    // ignoring the refusal would find a page and produce a file.
    shelf_->versions["INVOICE 16"].hits[3] = {4};
    shelf_->versions["INVOICE 16"].hits[0] = {4};
    shelf_->versions["INVOICE 16"].refusedIndexes = {3};
    shelf_->versions["INVOICE 14"] = {};
    boxes_->answer(ui::vbOK);
    const auto shown = mail({hitsRow("INVOICE", "16", 3), pageRow("INVOICE", "14", "2")});
    EXPECT_EQ(boxTexts(),
              QStringList{"Unable to create pdf email attachment for INVOICE, 2024-01-05"});
    EXPECT_TRUE(logOf("GetFirstIndexPage").empty()) << "no other index's pages are read";
    EXPECT_EQ(shown->attachments, QStringList{"MAIL1.pdf"});
}

// Rows that all fail leave nothing to attach: no message is composed or sent, and a box says
// so after each row's own box.
TEST_F(MailSelectedVersionsTest, WhenNoRowGivesAFileNothingIsSentAndABoxSaysSo)
{
    shelf_->versions["INVOICE 15"].denied = {"IsEmailAllowed"};
    // Two answers for the rows' own boxes and a third for the closing one.
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    MailSelectedVersions({pageRow("INVOICE", "1x", "3"), pageRow("INVOICE", "15", "3")}, *server_,
                         kMayBeUnableToSendEmail, nullptr);
    EXPECT_EQ(boxTexts(), (QStringList{"Error opening Report: INVOICE, 1x, 3",
                                       "E-mail is not allowed for INVOICE, 15",
                                       "No report could be attached: no e-mail was sent."}));
    EXPECT_TRUE(noFilesLeft());
}

// A call that fails outright is not a row to pass over. The second row is page 1 of a five-page
// version, so it goes through PdfReport, where the failure waits. The third row is never opened,
// and the file already made for the first is deleted.
TEST_F(MailSelectedVersionsTest, AFailedCallEndsTheMailWithTheErrorReport)
{
    shelf_->versions["INVOICE 14"] = {};
    shelf_->versions["INVOICE 15"] = versionOf(5, false);
    shelf_->versions["INVOICE 15"].pdfFails = true;
    boxes_->answer(ui::vbOK);
    MailSelectedVersions({pageRow("INVOICE", "14", "2"), pageRow("INVOICE", "15", "1"),
                          pageRow("INVOICE", "14", "3")},
                         *server_, kUnableToSendEmail, nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // The number is the HRESULT as a signed decimal, and the ending comes from the text passed to
    // MailSelectedVersions.
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Error # %1 (Lost connection) -- Unable to send email")
                  .arg(static_cast<std::int32_t>(win::E_FAIL)));
    EXPECT_EQ(logOf("OpenReport").size(), 2u);
    EXPECT_TRUE(dialogs_->shown().empty()) << "no message is composed";
    EXPECT_TRUE(noFilesLeft());
}

// A version's connection lost under its open on the stand-in server, with no reply or with
// part of one: the row's own first line and the lost connection, once, with no raw error
// number, and the mail ends there, composing nothing.
TEST_F(MailSelectedVersionsTest, AConnectionLostUnderAnOpenIsReportedOnceAndEndsTheMail)
{
    eachLossUnderOpen(
        server_, *boxes_, QStringLiteral("Error opening Report: INVOICE, 24, 3"), [&] {
            MailSelectedVersions({pageRow("INVOICE", "24", "3"), pageRow("INVOICE", "24", "4")},
                                 *server_, kUnableToSendEmail, nullptr);
            EXPECT_TRUE(dialogs_->shown().empty()) << "a message was composed";
            EXPECT_TRUE(noFilesLeft());
        });
}

// One row of each kind: the text version's page is built as MAIL1.pdf, and page 7 of the
// eight-page PDF version comes as PAGE2.pdf, the counter being shared. The received message has
// the body first and the attachments in row order.
TEST_F(MailSelectedVersionsTest, TwoHitsReachTheSmtpServerAsAttachments)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    shelf_->versions["INVOICE 14"] = {};
    shelf_->versions["INVOICE 15"] = versionOf(8, true);
    const auto shown = mail({pageRow("INVOICE", "14", "3"), pageRow("INVOICE", "15", "7")},
                            {.to = QStringLiteral("ann@example.org")});
    EXPECT_TRUE(boxes_->boxes().empty());
    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    const qvtest::ParsedMail message = qvtest::parseMail(received[0].data);
    EXPECT_EQ(message.header("Subject"), "Quivra Report");
    ASSERT_EQ(message.parts.size(), 3u);
    EXPECT_EQ(message.parts[0].body, "The attached reports are sent from Quivra");
    EXPECT_EQ(message.parts[1].fileName, "MAIL1.pdf");
    EXPECT_EQ(message.parts[2].fileName, "PAGE2.pdf");
    EXPECT_EQ(message.parts[2].body, "%PDF-1.4 fake\n");
    EXPECT_TRUE(noFilesLeft()) << "sent files are deleted";
}

TEST_F(MailSelectedVersionsTest, AFailedSendIsReportedAndLeavesNoFile)
{
    // A port nothing listens on.
    std::string refused;
    {
        // The sink lives only for this block. Its address is kept, and once it is gone a
        // connection there is refused.
        const qvtest::SmtpSink gone;
        refused = gone.url();
    }
    setMail("SMTP Server", refused);
    shelf_->versions["INVOICE 14"] = {};
    boxes_->answer(ui::vbOK);
    mail({pageRow("INVOICE", "14", "3")}, {.to = QStringLiteral("ann@example.org")});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(QStringLiteral("Error # 32002 (")))
        << boxes_->boxes()[0].text.toStdString();
    // The report ends with the text the mail helper passes in, so both ends of the box are checked
    // while the transport's own wording in between is left open.
    EXPECT_TRUE(
        boxes_->boxes()[0].text.endsWith(QStringLiteral(") -- May be unable to send email")));
    EXPECT_TRUE(noFilesLeft());
}

TEST_F(MailSelectedVersionsTest, TheDesktopComposerTakesTheMessageWhenItIsTheDefault)
{
    // Names the machine's default mail program, which turns the message away from the compose
    // dialog to the desktop composer.
    setMachineString("Software\\Clients\\Mail", "", "Microsoft Outlook");
    shelf_->versions["INVOICE 14"] = {};
    // A command that ends at once with success stands in for the composer, so the hand-over is
    // tested without a mail program.
    setMail("Composer", "/bin/true");
    MailSelectedVersions({pageRow("INVOICE", "14", "3")}, *server_, kMayBeUnableToSendEmail,
                         nullptr);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(dialogs_->shown().empty()) << "no compose dialog of ours";
    EXPECT_TRUE(noFilesLeft());

    // A composer that cannot be started must be reported in a box, and the attachment made for the
    // message must be deleted all the same.
    setMail("Composer", "/nonexistent/composer");
    boxes_->answer(ui::vbOK);
    MailSelectedVersions({pageRow("INVOICE", "14", "3")}, *server_, kMayBeUnableToSendEmail,
                         nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(QStringLiteral("Error # 429 (")));
    EXPECT_TRUE(noFilesLeft());
}

} // namespace
} // namespace desk::test
