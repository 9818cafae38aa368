// The custom index window over the desk test kit's fake Client: loading and its failures,
// the procedures run for the window's events and the text boxes' relays, what the script is
// lent of the server, sorting, opening a result row at its page, and printing the selected
// rows each at its own page.
#include "desk/common/StoredText.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/search/CustomIndexObjects.h"
#include "desk/search/frmCustomIndex.h"
#include "desk/search/tests/RecordingPrintStatus.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/clsServer.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace desk::test {
namespace {

// A Client that answers the custom-match queries with its hits and writes down the import
// a script must never reach.
class MatchClient : public FakeClient {
public:
    using FakeClient::FakeClient;
    HRESULT ImportFile(BSTR path, BSTR, BSTR, std::int32_t, const VARIANT&, const VARIANT&,
                       std::int32_t* istat) override
    {
        asked("ImportFile " + bstrText(path).toStdString());
        *istat = 0;
        return win::S_OK;
    }
};

// A Client whose catalogue lookups fail as calls: the connection is gone.
class UnansweringMatchClient : public MatchClient {
public:
    using MatchClient::MatchClient;
    HRESULT GetReportVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return com::reportError(com::GUID_NULL, u"The connection was lost", com::GUID_NULL,
                                win::E_FAIL);
    }
};

constexpr const char* kRows = R"(
Sub Fill
    Dim item
    Set item = lvIndexResults.ListItems.Add(, , "invoice")
    item.SubItems(1) = "20240115 083000"
    item.SubItems(2) = "15"
    item.SubItems(3) = "12"
    Set item = lvIndexResults.ListItems.Add(, , "PAYROLL")
    item.SubItems(2) = "9"
    item.SubItems(3) = "x"
    Set item = lvIndexResults.ListItems.Add(, , "Agenda")
    item.SubItems(2) = "100"
    item.SubItems(3) = "3"
End Sub
)";

class CustomIndexTest : public DeskTest {
protected:
    CustomIndexTest()
    {
        server_->setName(QStringLiteral("DEMO"));
        server_->setServerConnection(fakeClient<MatchClient>());
        // The catalogue's record of the one row of kRows that shows its catalogue stamp.
        script_->versions[QStringLiteral("invoice")] = {{.number = 15,
                                                         .catalogDate = QStringLiteral("20240115"),
                                                         .catalogTime = QStringLiteral("083000")}};
        openReportWindow().install(
            [this](const OpenVersionRequest& request) { opened_.push_back(request); });
    }

    // A window over the script, loaded; null when its loading failed.
    std::unique_ptr<frmCustomIndex> load(const QString& script,
                                         std::shared_ptr<clsServer> server = nullptr)
    {
        auto window = std::make_unique<frmCustomIndex>();
        window->logic().setServer(server ? server : server_);
        window->logic().setDescription(QStringLiteral("Invoices by customer"));
        window->logic().setScript(script);
        if (!window->Load()) return nullptr;
        return window;
    }
    static QStringList column(const ui::ListView& list, int index)
    {
        QStringList texts;
        for (int i = 1; i <= list.count(); ++i)
            texts << list.item(i)->subItem(index);
        return texts;
    }

    // A window over kRows, searched, whose printing goes to the log.
    std::unique_ptr<frmCustomIndex> searchedWithPrinting(const std::shared_ptr<PrintLog>& log)
    {
        auto window = load(QString::fromLatin1(kRows) +
                           QStringLiteral("Sub btnSearch_Click\r\n Fill\r\nEnd Sub\r\n"));
        if (!window) return nullptr;
        recordPrinting(log);
        window->btnSearch_Click();
        return window;
    }
    // What printing the rows invoice 15 and Agenda 100 writes down.
    static std::vector<std::string> printedInvoiceAndAgenda()
    {
        return {"status Report: |/Version: ",
                "status Report: invoice|/Version: 15",
                "index 0",
                "no criteria",
                "page 12",
                "print 5",
                "status Report: Agenda|/Version: 100",
                "index 0",
                "no criteria",
                "page 3",
                "print 5"};
    }

    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    std::vector<OpenVersionRequest> opened_;
};

TEST_F(CustomIndexTest, AScriptWithOnlySearchRunsQuietly)
{
    const auto window = load(QStringLiteral("Sub btnSearch_Click\r\n"
                                            "  lvIndexResults.ListItems.Add , , \"FOUND\"\r\n"
                                            "End Sub\r\n"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Invoices by customer"));
    window->Form_Activate();
    window->btnClear_Click();
    window->Text1(0).setText(QStringLiteral("typed"));
    QTest::mouseDClick(&window->Text1(0), Qt::LeftButton);
    window->btnSearch_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_EQ(window->lvIndexResults().count(), 1);
    EXPECT_EQ(window->lvIndexResults().item(1)->text(), QStringLiteral("FOUND"));
    for (int i = 0; i < frmCustomIndex::kElements; ++i) {
        EXPECT_TRUE(window->Text1(i).isHidden()) << i;
        EXPECT_TRUE(window->Label1(i).isHidden()) << i;
    }
    EXPECT_EQ(window->lvIndexResults().columnCount(), 4);
    EXPECT_TRUE(window->PrintBtn().isEnabled());
}

TEST_F(CustomIndexTest, AScriptThatCannotBeAddedOrNoServerUnloadsTheWindowAfterItsBox)
{
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(load(QStringLiteral("Sub Form_Load\r\n  If True Then\r\nEnd Sub\r\n")));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    const QStringList lines = boxes_->boxes()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Error loading Custom Index Script!"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("(line 3)"))) << lines[1].toStdString();
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);

    boxes_->answer(ui::vbOK);
    auto window = std::make_unique<frmCustomIndex>();
    window->logic().setScript(QStringLiteral("Sub Form_Load\r\nEnd Sub\r\n"));
    EXPECT_FALSE(window->Load());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Internal error, Server is required."));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical);
}

TEST_F(CustomIndexTest, TheScriptPlacesLabelsAndFieldsAndHearsTheirEvents)
{
    const auto window = load(QStringLiteral(R"(
Sub Form_Load
    Label1(2).Caption = "Amount"
    Label1(2).Visible = True
    Text1(2).Visible = True
    Text1(2).Left = 3000
    Text1(2).Width = 1500
    Label1(0).Caption = mServer.Name & "/" & mServer.userID & "/" & Text1.Count & Label1.UBound
End Sub
Sub Text1_Change
    Label1(Parms.ControlIndex).Caption = "changed " & Text1(Parms.ControlIndex).Text
End Sub
Sub Text1_GotFocus
    Label1(5).Caption = "focus " & Parms.ControlIndex
End Sub
)"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(window->Label1(2).text(), QStringLiteral("Amount"));
    EXPECT_FALSE(window->Text1(2).isHidden());
    EXPECT_TRUE(window->Text1(3).isHidden());
    EXPECT_EQ(window->Text1(2).x(), ui::designTwipsToPixelsX(3000));
    EXPECT_EQ(window->Text1(2).width(), ui::designTwipsToPixelsX(1500));
    EXPECT_EQ(window->Label1(0).text(), QStringLiteral("DEMO/CLERK/65"));

    window->Text1(4).setText(QStringLiteral("42"));
    EXPECT_EQ(window->Label1(4).text(), QStringLiteral("changed 42"));
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&window->Text1(3), &focus);
    EXPECT_EQ(window->Label1(5).text(), QStringLiteral("focus 3"));
}

// A value typed with a character the server's code page lacks would reach the server as "?",
// which may match other values: Search refuses it in its box, runs no search, and searches
// once the value is mended. A box the script keeps hidden is not the user's to mend.
TEST_F(CustomIndexTest, ATypedValueTheServerCannotStoreIsRefusedBeforeTheSearch)
{
    const auto window = load(QStringLiteral(R"(
Sub Form_Load
    Text1(0).Visible = True
    Text1(1).Visible = True
End Sub
Sub btnSearch_Click
    Label1(0).Caption = "searched " & Text1(0).Text & "/" & Text1(1).Text
End Sub
)"));
    ASSERT_TRUE(window);
    window->Text1(5).setText(QStringLiteral("\u0141"));
    const QString unsearched = window->Label1(0).text();
    window->Text1(0).setText(QStringLiteral("SMITH"));
    window->Text1(1).setText(QStringLiteral("\u0141\u00F3d\u017A"));
    boxes_->answer(ui::vbOK);
    window->btnSearch_Click();
    EXPECT_EQ(boxTexts(), QStringList{unstorableTextBox(QStringLiteral("\u0141")).text});
    EXPECT_EQ(window->Label1(0).text(), unsearched) << "no search ran";
    EXPECT_EQ(window->Text1(1).selectedText(), QStringLiteral("\u0141"));

    window->Text1(1).setText(QStringLiteral("L\u00F3dz"));
    window->btnSearch_Click();
    EXPECT_EQ(window->Label1(0).text(), QStringLiteral("searched SMITH/L\u00F3dz"));
    EXPECT_EQ(boxTexts().size(), 1);
}

TEST_F(CustomIndexTest, TheServerLendsOnlyItsNameUserAndCustomMatches)
{
    const auto window = load(QStringLiteral(R"(
Sub btnSearch_Click
    On Error Resume Next
    Dim istat
    istat = mServer.ServerConnection.ImportFile("/etc/passwd", "1", "2", 0)
    Label1(0).Caption = Err.Number
    Err.Clear
    mServer.Logoff
    Label1(1).Caption = Err.Number
    Err.Clear
    istat = mServer.ServerConnection.GetFirstCustomMatch("c", "f", "o", match)
    Label1(2).Caption = Err.Number
End Sub
)"));
    ASSERT_TRUE(window);
    window->btnSearch_Click();
    EXPECT_EQ(window->Label1(0).text(), QStringLiteral("438"));
    EXPECT_EQ(window->Label1(1).text(), QStringLiteral("438"));
    // The query is let through to the Client, which does not offer it here.
    EXPECT_NE(window->Label1(2).text(), QStringLiteral("438"));
    EXPECT_EQ(script_->callsOf("ImportFile"), 0);
    EXPECT_TRUE(server_->LoggedOn());
}

TEST_F(CustomIndexTest, AScriptThatNeverEndsIsStoppedWithOneBox)
{
    const auto window =
        load(QStringLiteral("Sub btnSearch_Click\r\n  Do\r\n  Loop\r\nEnd Sub\r\n"));
    ASSERT_TRUE(window);
    boxes_->answer(ui::vbOK);
    window->btnSearch_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Error running Custom Index Script!\r\nbtnSearch_Click: Error 1100: "
                             "Script stopped: it ran too many steps"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbExclamation);
    window->btnClear_Click();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "the window goes on";
}

TEST_F(CustomIndexTest, AProcedureStoppedByAnErrorIsReportedAndTheWindowGoesOn)
{
    // A script stopped for what it holds, or for an error of its own, used to end without
    // a word, and the window then did nothing for the click.
    const auto window = load(QStringLiteral(
        "Sub btnSearch_Click\r\n  ReDim b(999999)\r\n  Dim keep(99)\r\n"
        "  For i = 0 To 99\r\n    keep(i) = b\r\n  Next\r\nEnd Sub\r\n"
        "Sub Text1_Change\r\n  x = 1 / 0\r\nEnd Sub\r\n"
        "Sub btnClear_Click\r\n  lvIndexResults.ListItems.Add , , \"CLEARED\"\r\nEnd Sub\r\n"));
    ASSERT_TRUE(window);
    boxes_->answer(ui::vbOK);
    window->btnSearch_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Error running Custom Index Script!\r\nbtnSearch_Click: Error 7: "
                             "Out of memory"));
    // Each click that fails is reported: the second was passed over without a word.
    boxes_->answer(ui::vbOK);
    window->btnSearch_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text, boxes_->boxes()[0].text);
    // A failure on each key is reported once: every key would bring the same box back.
    boxes_->answer(ui::vbOK);
    window->Text1(0).setText(QStringLiteral("a"));
    window->Text1(0).setText(QStringLiteral("ab"));
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_TRUE(boxes_->boxes()[2].text.endsWith(
        QStringLiteral("Text1_Change: Error 11: Division by zero")))
        << boxes_->boxes()[2].text.toStdString();
    // The window goes on; procedures the script lacks are passed over without a word.
    window->btnClear_Click();
    window->Form_Activate();
    EXPECT_EQ(boxes_->boxes().size(), 3u);
    ASSERT_EQ(window->lvIndexResults().count(), 1);
    EXPECT_EQ(window->lvIndexResults().item(1)->text(), QStringLiteral("CLEARED"));
}

// Every procedure the window runs has a row: one the user's click runs reports each failure,
// one that the window's own events fire again by themselves reports a failure once.
TEST_F(CustomIndexTest, EachProcedureReportsItsFailuresAsItsRowSays)
{
    const std::map<QString, bool> shownEachTime{
        {QStringLiteral("Form_Load"), true},       {QStringLiteral("Form_Activate"), false},
        {QStringLiteral("btnSearch_Click"), true}, {QStringLiteral("btnClear_Click"), true},
        {QStringLiteral("Text1_Change"), false},   {QStringLiteral("Text1_DblClick"), true},
        {QStringLiteral("Text1_GotFocus"), false}, {QStringLiteral("Text1_Validate"), false},
    };
    std::map<QString, bool> listed;
    for (const auto& procedure : frmCustomIndexLogic::procedures())
        listed[QLatin1String(procedure.name)] = procedure.shownEachTime;
    EXPECT_EQ(listed, shownEachTime) << "a procedure the window runs without a row here";

    QString script;
    for (const auto& [name, each] : shownEachTime)
        script += QStringLiteral("Sub %1\r\n  x = 1 / 0\r\nEnd Sub\r\n").arg(name);
    frmCustomIndexLogic logic;
    logic.setServer(server_);
    logic.setScript(script);
    ASSERT_FALSE(logic.startScript({}));
    for (const auto& [name, each] : shownEachTime) {
        const auto runOnce = [&, name = name] {
            if (name == QStringLiteral("Text1_Validate")) {
                bool cancel = false;
                return logic.validate(0, cancel);
            }
            if (name.startsWith(QStringLiteral("Text1_"))) return logic.relay(name.mid(6), 0);
            return logic.Run(name);
        };
        const auto first = runOnce();
        ASSERT_TRUE(first) << name.toStdString();
        EXPECT_TRUE(first->text.contains(name + QStringLiteral(": Error 11")))
            << name.toStdString();
        EXPECT_EQ(runOnce().has_value(), each) << name.toStdString();
    }
}

// A script that adds rows in a loop filled the result list on each Search click until the
// step limit stopped it, hundreds of megabytes more each time, and only the first click
// said so. The list holds a bounded number of rows and characters, and each click that
// finds it full is reported.
TEST_F(CustomIndexTest, TheResultListHoldsABoundedAmountAndEachClickThatFillsItIsReported)
{
    const auto window =
        load(QStringLiteral("Sub btnSearch_Click\r\n  Do\r\n"
                            "    lvIndexResults.ListItems.Add , , \"INVOICE\"\r\n"
                            "  Loop\r\nEnd Sub\r\n"
                            "Sub btnClear_Click\r\n  lvIndexResults.ListItems.Clear\r\n"
                            "  Set item = lvIndexResults.ListItems.Add(, , \"A\")\r\n"
                            "  item.SubItems(1) = String(5000000, \"x\")\r\n"
                            "  item.SubItems(2) = String(5000000, \"y\")\r\n"
                            "End Sub\r\n"));
    ASSERT_TRUE(window);
    const QString full = QStringLiteral(
        "Error running Custom Index Script!\r\nbtnSearch_Click: Error 7: Out of memory");
    for (std::size_t click = 1; click <= 3; ++click) {
        boxes_->answer(ui::vbOK);
        window->btnSearch_Click();
        ASSERT_EQ(boxes_->boxes().size(), click);
        EXPECT_EQ(boxes_->boxes().back().text.toStdString(), full.toStdString()) << click;
        EXPECT_EQ(window->lvIndexResults().count(), static_cast<int>(kMaxResultRows)) << click;
    }
    // Cleared, the list takes rows again; a text that would pass what it holds is refused.
    boxes_->answer(ui::vbOK);
    window->btnClear_Click();
    ASSERT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_TRUE(boxes_->boxes().back().text.endsWith(QStringLiteral("Error 7: Out of memory")))
        << boxes_->boxes().back().text.toStdString();
    ASSERT_EQ(window->lvIndexResults().count(), 1);
    EXPECT_EQ(window->lvIndexResults().item(1)->subItem(1).size(), 5000000);
    EXPECT_TRUE(window->lvIndexResults().item(1)->subItem(2).isEmpty());
}

// The description of an error is the script's own text; a box of millions of characters
// froze the window for minutes before it came. Its beginning is shown.
TEST_F(CustomIndexTest, AnErrorOfALongDescriptionShowsItsBeginning)
{
    const QString shown = QString(1024, QLatin1Char('x')) + QStringLiteral("...");
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(load(QStringLiteral("Err.Raise 1000, , String(4000000, \"x\")\r\n")));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Error loading Custom Index Script!\r\n") + shown);

    const auto window = load(QStringLiteral("Sub btnSearch_Click\r\n"
                                            "  Err.Raise 1000, , String(4000000, \"x\")\r\n"
                                            "End Sub\r\n"));
    ASSERT_TRUE(window);
    boxes_->answer(ui::vbOK);
    window->btnSearch_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(
        boxes_->boxes()[1].text,
        QStringLiteral("Error running Custom Index Script!\r\nbtnSearch_Click: Error 1000: ") +
            shown);
}

TEST_F(CustomIndexTest, EveryHeaderClickTurnsTheOrderRoundIgnoringCase)
{
    const auto window = load(QString::fromLatin1(kRows) +
                             QStringLiteral("Sub btnSearch_Click\r\n Fill\r\nEnd Sub\r\n"));
    ASSERT_TRUE(window);
    window->btnSearch_Click();
    ui::ListView& list = window->lvIndexResults();
    const auto click = [&](int index) { list.onColumnClick(list.column(index)); };
    click(1);
    EXPECT_EQ(column(list, 0), (QStringList{"PAYROLL", "invoice", "Agenda"}));
    click(1);
    EXPECT_EQ(column(list, 0), (QStringList{"Agenda", "invoice", "PAYROLL"}));
    // Another column turns the order round too; the texts compare as texts.
    click(3);
    EXPECT_EQ(column(list, 2), (QStringList{"9", "15", "100"}));
    click(3);
    EXPECT_EQ(column(list, 2), (QStringList{"100", "15", "9"}));
    click(3);
    EXPECT_EQ(column(list, 2), (QStringList{"9", "15", "100"}));
}

TEST_F(CustomIndexTest, ARowOpensItsVersionAtItsPage)
{
    const auto window = load(QString::fromLatin1(kRows) +
                             QStringLiteral("Sub btnSearch_Click\r\n Fill\r\nEnd Sub\r\n"));
    ASSERT_TRUE(window);
    window->lvIndexResults_DblClick();
    EXPECT_TRUE(opened_.empty()) << "an empty list opens nothing";
    EXPECT_TRUE(boxes_->boxes().empty());

    window->btnSearch_Click();
    ui::ListView& list = window->lvIndexResults();
    list.setSelectedItem(list.item(1));
    window->lvIndexResults_DblClick();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].server, server_);
    EXPECT_EQ(opened_[0].reportName, QStringLiteral("invoice"));
    EXPECT_EQ(opened_[0].version, 15);
    EXPECT_EQ(opened_[0].pageNumber, 12);
    EXPECT_EQ(opened_[0].versionSize, 200000);
    EXPECT_FALSE(opened_[0].openIndex);
    EXPECT_FALSE(opened_[0].searchCriteria);

    // Enter in the list does the same; a page that is no number opens nothing.
    list.setSelectedItem(list.item(2));
    boxes_->answer(ui::vbOK);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(opened_.size(), 1u);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Error opening Report"));
    list.setSelectedItem(list.item(3));
    QTest::keyClick(&list, Qt::Key_Enter);
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[1].pageNumber, 3);
}

TEST_F(CustomIndexTest, PrintPrintsEachSelectedRowAtItsOwnPage)
{
    const auto log = std::make_shared<PrintLog>();
    const auto window = searchedWithPrinting(log);
    ASSERT_TRUE(window);
    ui::ListView& list = window->lvIndexResults();
    for (int i = 1; i <= 3; ++i)
        list.item(i)->setSelected(true);
    boxes_->answer(ui::vbOK);
    QTest::mouseClick(&window->PrintBtn(), Qt::LeftButton);
    EXPECT_EQ(log->lines, printedInvoiceAndAgenda());
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the row whose page is no number";
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Error opening Report: PAYROLL, 9, x"));
    EXPECT_FALSE(log->open);

    // Nothing selected: the empty status window, and nothing opened.
    log->lines.clear();
    script_->calls.clear();
    for (int i = 1; i <= 3; ++i)
        list.item(i)->setSelected(false);
    window->PrintBtn_Click();
    EXPECT_EQ(log->lines, std::vector<std::string>{"status Report: |/Version: "});
    EXPECT_EQ(script_->callsOf("OpenReport"), 0);
}

// Another user archived versions again after the search: the number the row shows now names
// another version of the profile, or none. Open, Print and EMail act on no version then and
// say why; once the catalogue holds the row's version under its number again, they act.
TEST_F(CustomIndexTest, ARowWhoseNumberNowNamesAnotherVersionIsNotOpenedPrintedOrMailed)
{
    const auto log = std::make_shared<PrintLog>();
    const auto window = searchedWithPrinting(log);
    ASSERT_TRUE(window);
    ui::ListView& list = window->lvIndexResults();
    list.setSelectedItem(list.item(1));
    list.item(3)->setSelected(true);
    const std::vector<CatalogueVersion> listed = script_->versions[QStringLiteral("invoice")];

    const QString outOfDate =
        QStringLiteral("The list of versions of invoice is out of date: version 15 is no longer "
                       "the version it shows. Search again to list the versions anew.");
    const QString deleted = QStringLiteral(
        "Version 15 of invoice no longer exists on the server: another user has deleted it.");
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        QString openBox, printBox;
    };
    const Case cases[] = {
        {"number taken by another version",
         [&] { script_->versions[QStringLiteral("invoice")][0].catalogTime = "091500"; }, outOfDate,
         outOfDate},
        {"version deleted", [&] { script_->versions[QStringLiteral("invoice")].clear(); }, deleted,
         deleted},
        {"lookup failed",
         [&] {
             script_->versions[QStringLiteral("invoice")] = listed;
             server_->setServerConnection(fakeClient<UnansweringMatchClient>());
         },
         QStringLiteral("Error opening Report"),
         QStringLiteral("Error opening Report: invoice, 15, 12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.meanwhile();
        const std::size_t from = boxes_->boxes().size();
        for (int i = 0; i < 3; ++i)
            boxes_->answer(ui::vbOK);
        window->lvIndexResults_DblClick();
        window->PrintBtn_Click();
        window->EmailBtn_Click();
        EXPECT_EQ(boxTexts(from), (QStringList{c.openBox, c.printBox, c.printBox}));
        EXPECT_TRUE(opened_.empty());
        EXPECT_TRUE(log->lines.empty()) << "no version printed, no status window";
        EXPECT_EQ(script_->callsOf("OpenReport"), 0) << "no version opened to print or mail";
    }

    // The catalogue holds the row's version again: it opens and prints.
    server_->setServerConnection(fakeClient<MatchClient>());
    const std::size_t from = boxes_->boxes().size();
    window->lvIndexResults_DblClick();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].version, 15);
    window->PrintBtn_Click();
    EXPECT_EQ(log->lines, printedInvoiceAndAgenda());
    EXPECT_TRUE(boxTexts(from).isEmpty());
}

TEST_F(CustomIndexTest, AStampTheScriptWroteInAFormOfItsOwnDoesNotHoldBackTheRow)
{
    // The catalogue holds invoice 15 as 20240115 083000; the script shows it as it likes.
    const QString outOfDate =
        QStringLiteral("The list of versions of invoice is out of date: version 15 is no longer "
                       "the version it shows. Search again to list the versions anew.");
    struct Case {
        const char* column;
        bool opens;
    };
    const Case cases[] = {
        {"01/15/2024 08:30:00 AM", true},
        {"2024-01-15 08:30", true},
        {"20240115 0830", true},
        {"15 Jan 2024", true},
        {"  20240115   083000 ", true},
        // The server's own form, another version's stamp: the number names another version.
        {"20240115 091500", false},
        {"20231231 083000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const auto window = load(QStringLiteral("Sub btnSearch_Click\r\n"
                                                " Dim item\r\n"
                                                " Set item = lvIndexResults.ListItems.Add(, , "
                                                "\"invoice\")\r\n"
                                                " item.SubItems(1) = \"") +
                                 QString::fromLatin1(c.column) +
                                 QStringLiteral("\"\r\n"
                                                " item.SubItems(2) = \"15\"\r\n"
                                                " item.SubItems(3) = \"12\"\r\n"
                                                "End Sub\r\n"));
        ASSERT_TRUE(window);
        window->btnSearch_Click();
        ui::ListView& list = window->lvIndexResults();
        ASSERT_EQ(list.count(), 1);
        list.setSelectedItem(list.item(1));
        opened_.clear();
        const std::size_t from = boxes_->boxes().size();
        if (!c.opens) boxes_->answer(ui::vbOK);
        window->lvIndexResults_DblClick();
        if (c.opens) {
            ASSERT_EQ(opened_.size(), 1u);
            EXPECT_EQ(opened_[0].version, 15);
            EXPECT_TRUE(boxTexts(from).isEmpty());
        } else {
            EXPECT_TRUE(opened_.empty());
            EXPECT_EQ(boxTexts(from), QStringList{outOfDate});
        }
    }
}

TEST_F(CustomIndexTest, ValidateCancelKeepsTheFocusAndClearSkipsValidate)
{
    const auto window = load(QStringLiteral(R"(
Dim checks
Sub Form_Load
    Text1(0).Visible = True
    Text1(1).Visible = True
End Sub
Sub Text1_Validate
    checks = checks + 1
    Label1(0).Caption = checks
    Parms.ValidateCancel = (Text1(Parms.ControlIndex).Text <> "OK")
End Sub
Sub btnClear_Click
    Label1(1).Caption = "cleared"
End Sub
)"));
    ASSERT_TRUE(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Text1(0).setFocus(Qt::OtherFocusReason);
    window->Text1(0).setText(QStringLiteral("bad"));
    QTest::keyClick(&window->Text1(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window->Text1(0));
    EXPECT_EQ(window->Label1(0).text(), QStringLiteral("1"));

    QTest::mouseClick(&window->btnClear(), Qt::LeftButton);
    EXPECT_EQ(window->Label1(1).text(), QStringLiteral("cleared"));
    EXPECT_EQ(window->Label1(0).text(), QStringLiteral("1")) << "Clear does not validate";

    window->Text1(0).setFocus(Qt::OtherFocusReason);
    window->Text1(0).setText(QStringLiteral("OK"));
    QTest::keyClick(&window->Text1(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window->Text1(1));
    EXPECT_TRUE(boxes_->boxes().empty());
}

class CustomIndexFormTest : public CustomIndexTest, public ::testing::WithParamInterface<int> {
protected:
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, CustomIndexFormTest, ::testing::Values(96, 144));

TEST_P(CustomIndexFormTest, TheFieldsTheScriptShowsStandInRowsAndTabVisitsThem)
{
    const auto window = load(QStringLiteral(R"(
Sub Form_Load
    Label1(0).Caption = "Customer account"
    Label1(0).Visible = True
    Text1(0).Visible = True
    Label1(1).Caption = "Invoice number"
    Label1(1).Visible = True
    Text1(1).Visible = True
End Sub
)"));
    ASSERT_TRUE(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->size(),
              QSize(ui::designTwipsToPixelsX(11145), ui::designTwipsToPixelsY(8265)));
    // Each label stands beside its text box, one row below the other, inside the fields area.
    for (int i = 0; i < 2; ++i) {
        const QRect label = window->Label1(i).geometry();
        const QRect box = window->Text1(i).geometry();
        EXPECT_LT(label.right(), box.left()) << i;
        EXPECT_GE(label.width(), window->Label1(i).sizeHint().width()) << "the caption fits";
        EXPECT_TRUE(window->fraFields().rect().contains(box)) << i;
    }
    EXPECT_LT(window->Text1(0).geometry().bottom(), window->Text1(1).geometry().top());
    const QRect fields(window->fraFields().mapTo(window.get(), QPoint(0, 0)),
                       window->fraFields().size());
    EXPECT_LT(fields.bottom(), window->lvIndexResults().geometry().top());

    window->Text1(0).setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(tabOrder(), (QStringList{"Text1_0", "Text1_1", "btnSearch", "btnClear",
                                       "lvIndexResults", "EmailBtn", "PrintBtn"}));
    QTest::keyClick(&window->Text1(0), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Esc closes the window";
}

} // namespace
} // namespace desk::test
