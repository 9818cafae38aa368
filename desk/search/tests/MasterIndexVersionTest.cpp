// The Master Index Versions window over the kit's fake Client: the hits of a key listed, the
// key turned into one criterion a field, a version opened at its hits, and the selected
// versions printed and mailed, each with its own index under key criteria of its own.
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/search/tests/FakeIndexPage.h"
#include "desk/search/tests/MasterIndexFixture.h"
#include "desk/search/tests/RecordingPrintStatus.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "testing/ScriptedCompose.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

// Fixture for the window: it records the requests to open a version and the criteria collections
// made, so that the tests can check what the window hands on. The server's answers come from
// script_ and master_, which a test may change even after the window has loaded.
class MasterIndexVersionTest : public MasterIndexTest {
protected:
    MasterIndexVersionTest()
    {
        // The opener is shared by the whole program, so the handler installed here stands in for
        // the real report window: a version "opened" in these tests is just one more entry in
        // opened_.
        openReportWindow().install(
            [this](const OpenVersionRequest& request) { opened_.push_back(request); });
    }
    // The installed handler holds this fixture's address. Installing an empty one before the
    // members go keeps a later open from calling into a destroyed object.
    ~MasterIndexVersionTest() override { openReportWindow().install({}); }

    // Makes a new index object at each call, but over the same master_. Two objects can therefore
    // differ in identity while answering from the same script.
    com::ComPtr<qvlink::IMasterIndexDef> index() const
    {
        return com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>();
    }
    // Runs BuildKeyCriteria directly, without a window, and returns what the fake collection was
    // given as text, one string a criterion, in the order they were added.
    std::vector<std::string> keyCriteria(const QString& key) const
    {
        const auto criteria = com::makeObject<FakeCriteria>();
        EXPECT_TRUE(BuildKeyCriteria(handleOf(index()), key,
                                     handleOf(criteria.as<qvlink::ISearchCriteriaCollection>())));
        return criteria->added;
    }
    // Makes and loads a window for the key. The server, the master index and the key must be set
    // before Load, which refuses to go on without them. A second call replaces window_, so
    // references to the earlier window or its list must not be used after it.
    frmMasterIndexVersion& window(const QString& key)
    {
        window_ = std::make_unique<frmMasterIndexVersion>();
        frmMasterIndexVersionLogic& logic = window_->logic();
        logic.setServer(server_);
        logic.setMasterIndex(handleOf(index()));
        logic.setSearchKey(key);
        // Set before the window is used, so that the collections it asks for are made here. The
        // window gets a handle while made_ and allMade_ keep the object, which lets a test read
        // afterwards what was added.
        logic.newCriteria = [this] {
            made_ = com::makeObject<FakeCriteria>();
            allMade_.push_back(made_);
            return handleOf(made_.as<qvlink::ISearchCriteriaCollection>());
        };
        // Load is expected to succeed even where a test scripts a failure while the hits are read.
        // A test that expects Load to return false has to use the logic class directly.
        EXPECT_TRUE(window_->Load());
        return *window_;
    }

    // Selects exactly these rows (0-based).
    void select(std::initializer_list<int> rows) const
    {
        // Changes the selection but not the current item. Opening goes by the current item, so
        // tests that open a row call setCurrentItem as well.
        QTreeWidget& list = window_->lvReportVersions();
        // Each row is set or cleared, so the row that Load selected by itself does not stay
        // selected unless it is listed. An empty list clears the whole selection.
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            list.topLevelItem(i)->setSelected(std::find(rows.begin(), rows.end(), i) != rows.end());
    }
    // Two hits of other profiles whose master index sits on other indexes, and one between.
    void twoProfilesOnTheirOwnIndexes()
    {
        // One field, so that a key gives one criterion and each selected row needs one field read.
        // The test of unreadable fields counts on this.
        master_->fields = {{u"ACCOUNT", 2, 10}};
        FakeMasterHit invoice;
        invoice.number = 14;
        invoice.index = 2;
        FakeMasterHit payroll;
        payroll.reportName = QStringLiteral("PAYROLL ");
        payroll.number = 3;
        payroll.index = 5;
        // Rows 0, 1 and 2 show versions 14, 1 and 3. The middle hit is left unselected below, so a
        // loop over all rows instead of the selected ones would show up in the logs.
        master_->hits[QStringLiteral("1000000042")] = {invoice, FakeMasterHit{}, payroll};
        (void)window(QStringLiteral("1000000042"));
        select({0, 2});
    }
    // Every collection made has the one criterion of the key.
    void expectFreshKeyCriteria(std::size_t count) const
    {
        // The assertion leaves this helper alone, not the calling test, but it does keep the loop
        // from reading past the end of allMade_.
        ASSERT_EQ(allMade_.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(allMade_[i]->added, (std::vector<std::string>{"0 1 3 1000000042"})) << i;
            // A collection reused for the next version would hold the same criterion twice or
            // belong to two versions at once. Comparing neighbours shows that the second version
            // got an object of its own.
            if (i > 0) {
                EXPECT_NE(allMade_[i].get(), allMade_[i - 1].get());
            }
        }
    }

    // One entry for each request that reached the opener, in order. An empty vector is how the
    // tests see that nothing was opened.
    std::vector<OpenVersionRequest> opened_;
    // The collection made last, to compare with the one an open request carries.
    com::ComPtr<FakeCriteria> made_;
    // Holding the references keeps the earlier collections alive, so a new one cannot be given a
    // freed address and look like the same object.
    std::vector<com::ComPtr<FakeCriteria>> allMade_;
    // Declared last, so it is destroyed first, while the collections it may still refer to exist.
    std::unique_ptr<frmMasterIndexVersion> window_;
};

// A version whose index n finds the one page n * 10, and whose server builds a file of the
// pages asked for; index 9 fails as a call.
class IndexedVersion : public FakeVersion {
public:
    IndexedVersion(std::shared_ptr<std::vector<std::string>> log, QString directory)
        : FakeVersion(60), log_(std::move(log)), directory_(std::move(directory))
    {
    }
    // Keeps the number for the page calls that follow, which find their page by it. Without this
    // call index_ stays 0 and the hits would be on page 0.
    HRESULT OpenIndex(std::int32_t index, std::int32_t* istat) override
    {
        log_->push_back("OpenIndex " + std::to_string(index));
        index_ = index;
        return giveNumber(istat, 0);
    }
    HRESULT GetFirstIndexPage(VARIANT* page, VARIANT* criteria, std::int32_t* istat) override
    {
        // The error text set here is what the mail shows in its message. The call returns before
        // logging, so index 9 leaves no "hits" line.
        if (index_ == 9) {
            com::setErrorInfo(u"QvLink", u"Index lost");
            return win::E_FAIL;
        }
        // Logs whether a search object came with the call, not what it holds. The criteria
        // themselves are checked through allMade_.
        log_->push_back(std::string("hits ") +
                        (criteria && criteria->vt == com::VT_DISPATCH ? "criteria" : "none"));
        // Index 2 gives page 20 and index 5 gives page 50, so the page number in a file name tells
        // which index was open.
        put(page, com::makeObject<FakeIndexPage>(index_ * 10));
        return giveNumber(istat, 0);
    }
    // Status -1 says that no page follows, so a walk over the hits ends after the first page.
    HRESULT GetNextIndexPage(VARIANT*, std::int32_t* istat) override
    {
        return giveNumber(istat, -1);
    }
    // Gives the same page as the first call, so that the range of hits is one page whichever end
    // it is read from.
    HRESULT GetLastIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat) override
    {
        put(page, com::makeObject<FakeIndexPage>(index_ * 10));
        return giveNumber(istat, 0);
    }
    // Creates an empty file named after the range, so page 20 becomes HITS20.pdf, and returns its
    // full path. The file really exists on disk, which lets a test check that it is removed again.
    HRESULT get_EmailFile(std::int32_t, std::int32_t, std::int32_t, std::int32_t, BSTR range,
                          BSTR* path) override
    {
        const QString pages = bstrText(range);
        log_->push_back("EmailFile " + pages.toStdString());
        QFile file(directory_ + QStringLiteral("/HITS") + pages + QStringLiteral(".pdf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return giveText(path, file.fileName());
    }

private:
    std::shared_ptr<std::vector<std::string>> log_;
    QString directory_;
    std::int32_t index_ = 0;
};

// Opens each report as an IndexedVersion. The client and its versions write to one shared log, so
// the order of calls across several versions can be compared as a single list.
class IndexedClient : public MasterIndexClient {
public:
    IndexedClient(std::shared_ptr<ClientScript> script, std::shared_ptr<MasterScript> master,
                  std::shared_ptr<std::vector<std::string>> log, QString directory)
        : MasterIndexClient(std::move(script), std::move(master)), log_(std::move(log)),
          directory_(std::move(directory))
    {
    }
    HRESULT OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                       std::int32_t* istat) override
    {
        log_->push_back("OpenReport " + bstrText(name).toStdString() + " " +
                        std::to_string(version));
        put(report, com::makeObject<IndexedVersion>(log_, directory_));
        return giveNumber(istat, 0);
    }

private:
    std::shared_ptr<std::vector<std::string>> log_;
    QString directory_;
};

// A Client whose catalogue lookups fail as calls: the connection is gone.
class UnansweringMasterClient : public MasterIndexClient {
public:
    using MasterIndexClient::MasterIndexClient;
    // Fails as a call rather than answering that there is no such version. The window must keep
    // the two apart: a missing version is reported as deleted, a failed lookup is not.
    HRESULT GetReportVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return com::reportError(com::GUID_NULL, u"The connection was lost", com::GUID_NULL,
                                win::E_FAIL);
    }
};

TEST_F(MasterIndexVersionTest, TheKeyBecomesOneCriterionAField)
{
    // In the expected text the first number is the field's position from 0 and the rest after the
    // third number is its part of the key. In these cases the third number is 3 for the last field
    // and 1 for a field with another after it.
    struct Case {
        const char* what;
        std::vector<FakeField> fields;
        QString key;
        std::vector<std::string> criteria;
    } cases[] = {
        {"a date of Length 10 takes 8 characters",
         {{u"DUE", 5, 10}, {u"CODE", 2, 4}},
         QStringLiteral("20240105ABCD"),
         {"0 1 1 20240105", "1 1 3 ABCD"}},
        {"one field", {{u"ACCOUNT", 2, 10}}, QStringLiteral("  1000042  "), {"0 1 3 1000042"}},
        {"a blank first field",
         {{u"REGION", 2, 4}, {u"CODE", 2, 6}},
         QStringLiteral("    XYZ123"),
         {"0 1 1 ", "1 1 3 XYZ123"}},
        {"a short key still sends every field",
         {{u"DUE", 5, 10}, {u"CODE", 2, 4}},
         QStringLiteral("2024"),
         {"0 1 1 2024", "1 1 3 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before keyCriteria, which makes its index over master_. With Lengths 4 and 6 the key
        // "    XYZ123" is cut into four blanks, sent as an empty value, and XYZ123.
        master_->fields = c.fields;
        EXPECT_EQ(keyCriteria(c.key), c.criteria);
    }
}

TEST_F(MasterIndexVersionTest, HitsAreListedInTheServersOrderWithTheFirstSelected)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    // The blanks around the name, date and time are there to be trimmed: "20240102 " and " 0915"
    // must be shown as "20240102 0915", with one blank between. The two empty hits take the fake's
    // defaults.
    master_->hits[QStringLiteral("1000000042")] = {
        FakeMasterHit({.number = 3,
                       .catalogDate = QStringLiteral("20240102 "),
                       .catalogTime = QStringLiteral(" 0915"),
                       .reportDate = QStringLiteral("01/02/2024"),
                       .reportTime = QStringLiteral("09:15"),
                       .reportName = QStringLiteral("GLEDGER ")}),
        {},
        {}};
    frmMasterIndexVersion& shown = window(QStringLiteral("1000000042"));
    QTreeWidget& list = shown.lvReportVersions();
    // An assertion rather than an expectation, because the lines below read row 0 and would use a
    // null item if the list were empty.
    ASSERT_EQ(list.topLevelItemCount(), 3);
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column)
        headers.append(list.headerItem()->text(column));
    // One spelling, the main window's list's: "Info Field 1" and "Info Field 2".
    EXPECT_EQ(headers, (QStringList{"Report", "Catalog Date & Time", "Info Field 1", "Info Field 2",
                                    "Version", "Index"}));
    QStringList first;
    for (int column = 0; column < list.columnCount(); ++column)
        first.append(list.topLevelItem(0)->text(column));
    EXPECT_EQ(first, (QStringList{"GLEDGER", "20240102 0915", "01/02/2024", "09:15", "3", "1"}));
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    // The three buttons are enabled without any click, since the first row is selected on loading.
    EXPECT_TRUE(shown.button("btnOK").isEnabled());
    EXPECT_TRUE(shown.button("PrintBtn").isEnabled());
    EXPECT_TRUE(shown.button("EmailBtn").isEnabled());
    EXPECT_EQ(shown.button("btnOK").toolTip(), "Select Index Value");
}

TEST_F(MasterIndexVersionTest, OkOpensTheFocusedVersionAtItsHits)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    FakeMasterHit hit;
    hit.number = 14;
    hit.index = 2;
    // The hit to open is the second one, so that opening the row selected on loading would give
    // version 1 instead of 14.
    master_->hits[QStringLiteral("1000000042")] = {FakeMasterHit{}, hit};
    frmMasterIndexVersion& shown = window(QStringLiteral("1000000042"));
    QTreeWidget& list = shown.lvReportVersions();
    // Moves the focus and, in a QTreeWidget, selects the row too. Both are needed, as a focused
    // row that is not selected opens nothing.
    list.setCurrentItem(list.topLevelItem(1));
    shown.btnOK_Click();
    ASSERT_EQ(opened_.size(), 1u);
    const OpenVersionRequest& request = opened_[0];
    EXPECT_EQ(request.server, server_);
    EXPECT_EQ(request.reportName, "INVOICE");
    EXPECT_EQ(request.version, 14);
    EXPECT_EQ(request.indexNumber, 2);
    EXPECT_FALSE(request.openIndex);
    EXPECT_EQ(request.versionSize, 200000);
    ASSERT_TRUE(made_);
    // Compares identity, not content: the request must carry the very collection the window made
    // and filled.
    EXPECT_EQ(objectIn(request.searchCriteria), made_.get());
    EXPECT_EQ(made_->added, (std::vector<std::string>{"0 1 3 1000000042"}));
    // The window stays for the next version.
    shown.btnOK_Click();
    EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(MasterIndexVersionTest, PrintGivesEachSelectedVersionItsOwnIndexAndKeyCriteria)
{
    twoProfilesOnTheirOwnIndexes();
    const auto log = std::make_shared<PrintLog>();
    recordPrinting(log);
    QTest::mouseClick(&window_->button("PrintBtn"), Qt::LeftButton);
    // The status window first opens with an empty name and version. Then each version gives its
    // own block, in which the index and criteria are set before printing: index 2 for INVOICE 14,
    // index 5 for PAYROLL 3.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{
                  "status Report: |/Version: ", "status Report: INVOICE|/Version: 14", "page 0",
                  "index 2", "criteria", "print 5", "status Report: PAYROLL|/Version: 3", "page 0",
                  "index 5", "criteria", "print 5"}));
    expectFreshKeyCriteria(2);
    EXPECT_TRUE(boxes_->boxes().empty());

    // No row selected: the empty status window, which closes at once.
    log->lines.clear();
    select({});
    window_->PrintBtn_Click();
    EXPECT_EQ(log->lines, std::vector<std::string>{"status Report: |/Version: "});
    EXPECT_FALSE(log->open);
}

TEST_F(MasterIndexVersionTest, EmailMailsEachSelectedVersionsHitsFoundThroughItsOwnIndex)
{
    const qvtest::TempDir built;
    const auto log = std::make_shared<std::vector<std::string>>();
    // Replaced before the window is made, so that the reports it mails are opened through
    // IndexedClient and end up in the log.
    server_->setServerConnection(
        com::makeObject<IndexedClient>(script_, master_, log, QString::fromStdString(built.path()))
            .as<qvlink::IClient>());
    twoProfilesOnTheirOwnIndexes();
    auto shown = std::make_shared<qvtest::ComposeShown>();
    // The compose dialog is answered without sending. What it showed is kept in shown, so subject,
    // body and attachments can be checked.
    dialogs_->respond(qvtest::composeResponder({.send = false}, shown));
    QTest::mouseClick(&window_->button("EmailBtn"), Qt::LeftButton);
    EXPECT_TRUE(boxes_->boxes().empty());
    // Each version is finished before the next is opened, and its index is opened before its hits
    // are looked up. Page 20 comes from index 2 and page 50 from index 5.
    EXPECT_EQ(*log, (std::vector<std::string>{
                        "OpenReport INVOICE 14", "OpenIndex 2", "hits criteria", "EmailFile 20",
                        "OpenReport PAYROLL 3", "OpenIndex 5", "hits criteria", "EmailFile 50"}));
    expectFreshKeyCriteria(2);
    EXPECT_EQ(shown->subject, QStringLiteral("Quivra Report"));
    EXPECT_EQ(shown->body, QStringLiteral("The attached reports are sent from Quivra"));
    EXPECT_EQ(shown->attachments, (QStringList{"HITS20.pdf", "HITS50.pdf"}));

    // A call that fails ends the mail with the master index list's own words.
    FakeMasterHit lost;
    // Index 9 is the one IndexedVersion fails on. The hit is added as the fourth, hence row 3
    // below, and a new window is needed to list it.
    lost.index = 9;
    master_->hits[QStringLiteral("1000000042")].push_back(lost);
    (void)window(QStringLiteral("1000000042"));
    select({3});
    okBoxes(1);
    window_->EmailBtn_Click();
    ASSERT_EQ(boxTexts().size(), 1);
    // The cast makes the number signed, so E_FAIL (0x80004005) appears in the message as
    // -2147467259.
    EXPECT_EQ(boxTexts()[0], QStringLiteral("Error # %1 (Index lost) -- Unable to send email")
                                 .arg(static_cast<std::int32_t>(win::E_FAIL)));
}

// After the hits were listed another user archived INVOICE 14 again (it is 15 now, and 14
// another version) and deleted PAYROLL 3. Open, Print and EMail act on no version a row's
// number now names by mistake: they say why, and the hits are read again; a lookup that
// fails acts on nothing and leaves the list.
TEST_F(MasterIndexVersionTest, AVersionWhoseNumberNowNamesAnotherIsNotOpenedPrintedOrMailed)
{
    twoProfilesOnTheirOwnIndexes();
    const auto log = std::make_shared<PrintLog>();
    recordPrinting(log);
    QTreeWidget& list = window_->lvReportVersions();
    // Reads the list anew at each call, so it shows whether the rows were replaced after an
    // action.
    const auto versionColumn = [&] {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(frmMasterIndexVersionLogic::Version);
        return texts;
    };
    ASSERT_EQ(versionColumn(), (QStringList{"14", "1", "3"}));

    const auto catalogued = [](std::int32_t number, const char* date, const char* time) {
        return CatalogueVersion{.number = number,
                                .catalogDate = QString::fromLatin1(date),
                                .catalogTime = QString::fromLatin1(time)};
    };
    // Version 14 now has another catalogue date and time than its row, while 15 has those the row
    // was listed with. The number alone would still find a version, so the date and time have to
    // be compared.
    script_->versions[QStringLiteral("INVOICE")] = {catalogued(14, "20240301", "0900"),
                                                    catalogued(15, "20240105", "0830"),
                                                    catalogued(1, "20240105", "0830")};
    script_->versions[QStringLiteral("PAYROLL")] = {};
    std::vector<FakeMasterHit>& hits = master_->hits[QStringLiteral("1000000042")];
    // Changes what the next reading of the hits returns. The list shows 15 only if the window
    // really asks the server again.
    hits[0].number = 15;

    // Open on the row that shows 14.
    list.setCurrentItem(list.topLevelItem(0));
    okBoxes(1);
    window_->btnOK_Click();
    EXPECT_EQ(boxTexts(), (QStringList{"The list of versions of INVOICE is out of date: version "
                                       "14 is no longer the version it shows. The list will be "
                                       "read again."}));
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(versionColumn(), (QStringList{"15", "1", "3"}));

    // Print and EMail with PAYROLL 3 among the rows: nothing printed or mailed.
    select({0, 2});
    // Row 0 is INVOICE 15 and still valid, but PAYROLL 3 is gone. The whole selection is checked
    // before any work starts, so the valid row is not printed or mailed either.
    okBoxes(2);
    window_->PrintBtn_Click();
    // The list read again has its first row selected.
    select({0, 2});
    window_->EmailBtn_Click();
    const QString deleted = QStringLiteral(
        "Version 3 of PAYROLL no longer exists on the server: another user has deleted it.");
    // The argument skips the boxes already checked, here the one from the open above.
    EXPECT_EQ(boxTexts(1), (QStringList{deleted, deleted}));
    EXPECT_TRUE(log->lines.empty()) << "no status window, nothing printed";
    EXPECT_EQ(script_->callsOf("OpenReport"), 0);

    // The lookup fails: nothing is acted on, and the list stays.
    server_->setServerConnection(
        com::makeObject<UnansweringMasterClient>(script_, master_).as<qvlink::IClient>());
    // The server would now return two hits. If a failed lookup caused the list to be read again,
    // row 3 would vanish, and the check of three versions below would notice it.
    hits.pop_back();
    select({0});
    list.setCurrentItem(list.topLevelItem(0));
    okBoxes(3);
    window_->btnOK_Click();
    window_->PrintBtn_Click();
    window_->EmailBtn_Click();
    const QString notOpened = QStringLiteral("Error opening Report: INVOICE, 15, 2024-01-05");
    // Open gives the short message. Print and EMail also name the report, the version and the
    // catalogue date, with 20240105 written as 2024-01-05.
    EXPECT_EQ(boxTexts(3), (QStringList{"Error opening Report", notOpened, notOpened}));
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(versionColumn(), (QStringList{"15", "1", "3"}));

    // Asked again with the server answering: the row's version opens and prints.
    server_->setServerConnection(
        com::makeObject<MasterIndexClient>(script_, master_).as<qvlink::IClient>());
    select({0});
    list.setCurrentItem(list.topLevelItem(0));
    window_->btnOK_Click();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].version, 15);
    window_->PrintBtn_Click();
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "status Report: |/Version: ", "status Report: INVOICE|/Version: 15",
                              "page 0", "index 2", "criteria", "print 5"}));
    // One box from the first open, two for the deleted version and three for the failed lookups
    // make 6, so the last open and print showed none.
    EXPECT_EQ(boxTexts().size(), 6);
}

// A row out of date has the hits read again; meanwhile another user deleted the master
// index. The window says so, and lists no row it can no longer act on.
TEST_F(MasterIndexVersionTest, HitsReadAgainAfterTheIndexWasDeletedListNoRowThatDoesNothing)
{
    twoProfilesOnTheirOwnIndexes();
    QTreeWidget& list = window_->lvReportVersions();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    // The number is still 14 but the date and time differ from the row's, which sends the window
    // to read the hits again.
    script_->versions[QStringLiteral("INVOICE")] = {
        CatalogueVersion{.number = 14,
                         .catalogDate = QStringLiteral("20240301"),
                         .catalogTime = QStringLiteral("0900")}};
    // Set after the window has loaded, so that the first reading succeeds and the second one meets
    // the deleted index.
    master_->definitionStatus = -1;
    script_->masterIndexes = {QStringLiteral("INVNO")};

    list.setCurrentItem(list.topLevelItem(0));
    okBoxes(2);
    window_->btnOK_Click();
    const QStringList boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(
        boxes[0].startsWith(QStringLiteral("The list of versions of INVOICE is out of date")));
    EXPECT_TRUE(boxes[1].endsWith(QStringLiteral("Close this search."))) << boxes[1].toStdString();
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(list.topLevelItemCount(), 0) << "no row is shown that would open nothing";
}

TEST_F(MasterIndexVersionTest, AKeyWhoseFieldsCannotBeReadEndsPrintAndMailAtThatRow)
{
    const qvtest::TempDir built;
    const auto opened = std::make_shared<std::vector<std::string>>();
    server_->setServerConnection(com::makeObject<IndexedClient>(
                                     script_, master_, opened, QString::fromStdString(built.path()))
                                     .as<qvlink::IClient>());
    twoProfilesOnTheirOwnIndexes();
    select({0, 1, 2});
    const auto log = std::make_shared<PrintLog>();
    recordPrinting(log);
    struct Case {
        const char* what;
        // Each row reads one field. With 0 the first row fails at once; with 1 INVOICE 14 goes
        // through, the second row fails and PAYROLL 3 is not reached.
        std::int32_t readable; // the fields read before a read fails
        std::vector<std::string> printed;
        std::vector<std::string> mailed;
    } cases[] = {
        {"the first row", 0, {}, {}},
        {"the second row",
         1,
         {"status Report: INVOICE|/Version: 14", "page 0", "index 2", "criteria", "print 60"},
         {"OpenReport INVOICE 14", "OpenIndex 2", "hits criteria", "EmailFile 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes add up over the cases, so each case counts from the number present when it starts.
        const std::size_t before = boxes_->boxes().size();
        log->lines.clear();
        opened->clear();
        // Printing ends as after Cancel: no row after it, and the status window goes.
        master_->indexFieldsReadable = c.readable;
        okBoxes(1);
        window_->PrintBtn_Click();
        std::vector<std::string> printed{"status Report: |/Version: "};
        printed.insert(printed.end(), c.printed.begin(), c.printed.end());
        EXPECT_EQ(log->lines, printed);
        EXPECT_FALSE(log->open);
        // The mail ends without a message, and the files made for the rows before it go.
        opened->clear();
        // Set again for the mail, because the print run has used up the reads it allowed.
        master_->indexFieldsReadable = c.readable;
        okBoxes(1);
        window_->EmailBtn_Click();
        EXPECT_EQ(*opened, c.mailed);
        EXPECT_TRUE(dialogs_->shown().empty());
        // In the second case HITS20.pdf was made before the failure, so an empty directory shows
        // that it was removed.
        EXPECT_TRUE(QDir(QString::fromStdString(built.path())).isEmpty());
        ASSERT_EQ(boxes_->boxes().size(), before + 2) << "one box for each";
        for (std::size_t b = before; b < before + 2; ++b) {
            EXPECT_EQ(boxes_->boxes()[b].text, "Error getting Master Index Field.");
            EXPECT_EQ(boxes_->boxes()[b].style, ui::vbOKOnly | ui::vbCritical);
        }
    }
}

TEST_F(MasterIndexVersionTest, AFocusedRowThatIsNotSelectedOpensNothing)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}, FakeMasterHit{}};
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    QTreeWidget& list = shown.lvReportVersions();
    // Row 1 is selected before row 0 is cleared, through the items, so the focus stays on row 0
    // while the selection moves away from it.
    list.topLevelItem(1)->setSelected(true);
    list.topLevelItem(0)->setSelected(false);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    EXPECT_FALSE(shown.button("btnOK").isEnabled());
    // Called directly, past the disabled button, so the handler itself has to refuse a row that is
    // not selected.
    shown.btnOK_Click();
    EXPECT_TRUE(opened_.empty());
}

TEST_F(MasterIndexVersionTest, NoHitsLeaveAnEmptyListAndOkDisabled)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    // No hits are scripted for this key. That is an ordinary result and not an error: Load
    // succeeds and no message appears.
    frmMasterIndexVersion& shown = window(QStringLiteral("NOTHING"));
    EXPECT_EQ(shown.lvReportVersions().topLevelItemCount(), 0);
    EXPECT_FALSE(shown.button("btnOK").isEnabled());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(MasterIndexVersionTest, AConnectionThatFailsShowsWhyAndTheHitsFoundBefore)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}, FakeMasterHit{}};
    // The failure comes after the first of the two hits, so one row is listed. Load shows the box
    // itself, which is why the answer is prepared before window().
    master_->matchError = QStringLiteral("The connection to the server was lost");
    okBoxes(1);
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    EXPECT_EQ(shown.lvReportVersions().topLevelItemCount(), 1);
    // What was being done comes first, then what the failed call said.
    EXPECT_EQ(boxTexts(), QStringList{"The versions of this key could not all be read from the "
                                      "server: the list shows the versions read before the "
                                      "failure.\r\n\r\nThe connection to the server was lost"});
}

TEST_F(MasterIndexVersionTest, AFieldThatCannotBeReadOpensNothing)
{
    master_->fields = {{u"ACCOUNT", 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}};
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    // Set after loading, since Load reads the fields as well. This way the failure falls on the
    // open, when the key criteria are built.
    master_->indexFieldStatus = -1;
    okBoxes(1);
    shown.btnOK_Click();
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(boxTexts(), QStringList{"Error getting Master Index Field."});
}

// Fields that could not all be read leave unknown whether the master index is still as the
// search read it: the window does not list the hits of a key it might cut otherwise.
TEST_F(MasterIndexVersionTest, AFieldWalkCutShortOpensNoList)
{
    master_->fields = {{u"ACCOUNT", 2, 10}, {u"REGION", 2, 4}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}};
    master_->fieldStepFailsAt = 1;
    okBoxes(1);
    // Uses the logic without a window, because window() expects Load to succeed and here it must
    // return false.
    frmMasterIndexVersionLogic logic;
    logic.setServer(server_);
    logic.setMasterIndex(handleOf(index()));
    logic.setSearchKey(QStringLiteral("K"));
    EXPECT_FALSE(logic.Load());
    EXPECT_TRUE(logic.rows().empty());
    EXPECT_EQ(boxTexts(), QStringList{"Error getting Master Index Field."});
}

TEST_F(MasterIndexVersionTest, MissingInputsCloseTheWindow)
{
    // One answer for each Load below. The inputs are checked in the order server, master index,
    // key, and Load stops at the first one missing, so each setter brings up the next message.
    okBoxes(3);
    frmMasterIndexVersionLogic logic;
    EXPECT_FALSE(logic.Load());
    logic.setServer(server_);
    EXPECT_FALSE(logic.Load());
    logic.setMasterIndex(handleOf(index()));
    EXPECT_FALSE(logic.Load());
    EXPECT_EQ(boxTexts(),
              (QStringList{"Internal error, Server is required.",
                           "Internal error, MasterIndexDef is required.",
                           "Internal error, SearchCollection or SearchKey is required."}));
}

} // namespace
} // namespace desk::test
