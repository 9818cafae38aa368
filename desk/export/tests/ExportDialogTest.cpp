// The export dialog over a recording viewer and the kit's fake version: a viewer template
// without fields taken off the viewer while the dialog is open, the list read again on its
// drop-down, what each page option hands the viewer (an index mode and a named filter
// among them), a viewer call without a result reported as a failure; shown at 96 and 144 DPI
// with the order Tab takes.
#include "desk/common/BoxWidth.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/LongAction.h"
#include "desk/common/PageNotShownAgain.h"
#include "desk/common/tests/CancelWhileWaiting.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/export/frmExport.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/RunResult.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/win/BlockingHook.h"
#include "testing/Eventually.h"
#include "testserver/TestServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// A text the template holds; a read that failed fails the test.
QString textOf(qvlink::IExportTemplate& t, win::HRESULT (qvlink::IExportTemplate::*get)(com::BSTR*))
{
    const auto read = serverRead(t, get);
    EXPECT_TRUE(read.answered());
    return read.value();
}

// The calls an export makes of the viewer, with what they answer.
class RecordingViewer : public ExportViewer {
public:
    struct Call {
        QString file, range;
        bool page = false;
        std::int32_t index = 0;
        qvlink::ISearchCriteriaCollection* criteria = nullptr;
        qvlink::IExportTemplate* exportTemplate = nullptr;
        bool automatic = false;
        QString templateName; // as the template read during the call
    };
    ExportTemplateHandle exportTemplate() override { return handleOf(chosen); }
    void setExportTemplate(const ExportTemplateHandle& t) override
    {
        chosen = com::ComPtr<qvlink::IExportTemplate>(objectIn(t));
    }
    ServerValue<std::int32_t> exportPage(const QString& file, bool,
                                         const ExportTemplateHandle& handle) override
    {
        qvlink::IExportTemplate* t = objectIn(handle);
        calls.push_back({file, {}, true, 0, nullptr, t, true, nameOf(t)});
        return answer();
    }
    ServerValue<std::int32_t> exportReport(const QString& file, bool, const QString& range,
                                           std::int32_t index,
                                           const SearchCriteriaCollectionHandle& criteria,
                                           const ExportTemplateHandle& handle,
                                           bool automatic) override
    {
        qvlink::IExportTemplate* t = objectIn(handle);
        calls.push_back({file, range, false, index, objectIn(criteria), t, automatic, nameOf(t)});
        if (during) during();
        return answer();
    }
    void cancelExport() override { ++cancels; }
    std::int32_t pageShown() override { return 0; }
    std::optional<std::int32_t> lastPageSeen() override { return lastSeen; }
    std::optional<std::int32_t> lastSeen;
    // Runs inside the export call, as the user's events do while a real one waits.
    std::function<void()> during;
    int cancels = 0;

    com::ComPtr<qvlink::IExportTemplate> chosen;
    std::vector<Call> calls;
    std::optional<std::int32_t> result = 0;
    // The result as the viewer's call answers it: none is a call that failed.
    ServerValue<std::int32_t> answer() const
    {
        if (!result) return {ServerResult(win::E_FAIL), 0};
        return {ServerResult(win::S_OK), *result};
    }

private:
    static QString nameOf(qvlink::IExportTemplate* t)
    {
        return t ? textOf(*t, &qvlink::IExportTemplate::get_Description) : QString();
    }
};

std::shared_ptr<FakeTemplateEntry> named(const char* name, int fields)
{
    auto t = std::make_shared<FakeTemplateEntry>();
    t->description = QString::fromLatin1(name);
    t->separator = QStringLiteral(",");
    t->quote = QStringLiteral("2");
    t->quoteChar = QStringLiteral("\"");
    for (int i = 0; i < fields; ++i)
        t->fields.push_back(FakeFieldEntry::made(i));
    return t;
}

class ExportDialogTest : public DeskTest {
protected:
    ExportDialogTest()
    {
        version_->templates = {named("ZETA", 1), named("ALPHA", 2)};
        request_.version = versionHandle(version_);
        request_.viewer = &viewer_;
        request_.serverName = QStringLiteral("DEMO");
        request_.indexMode = QStringLiteral("Page Number");
    }
    frmExport& dialog()
    {
        dialog_ = std::make_unique<frmExport>();
        dialog_->logic().setRequest(request_);
        dialog_->logic().setHomeDirectory(QStringLiteral("/home/clerk"));
        EXPECT_TRUE(dialog_->Load());
        return *dialog_;
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < dialog_->cbExportTemplate().count(); ++i)
            out << dialog_->cbExportTemplate().itemText(i);
        return out;
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(3);
    RecordingViewer viewer_;
    ExportRequest request_;
    std::unique_ptr<frmExport> dialog_;
};

TEST_F(ExportDialogTest, AViewerTemplateWithoutFieldsIsTakenOffWhileTheDialogIsOpen)
{
    const auto empty = named("EMPTY", 0);
    viewer_.chosen = com::makeObject<FakeExportTemplate>(empty);
    boxes_->answer(ui::vbOK);
    frmExport& d = dialog();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "An Export Template must have\nfields before it can be "
                                       "used.\nThe EMPTY template is not \navailable for "
                                       "exporting.");
    EXPECT_EQ(boxes_->boxes()[0].title, "Export");
    EXPECT_FALSE(viewer_.chosen);
    EXPECT_EQ(entries(), QStringList{"Entire Page"});
    EXPECT_FALSE(d.chkExportHeadings().isEnabled());
    // No template of its own: the profile's text file in the home directory.
    EXPECT_EQ(d.edtExportFile().text(), "/home/clerk/PAYROLL.txt");
    EXPECT_EQ(d.logic().SettingsSection(), "DEMO\\Reports\\PAYROLL");

    // Dropped down: every template of the profile (no assignments), the viewer's at the end;
    // choosing the viewer's, which has no fields, goes back to Entire Page.
    d.cbExportTemplate_DropDown();
    EXPECT_EQ(entries(), (QStringList{"Entire Page", "ZETA", "ALPHA", "EMPTY"}));
    boxes_->answer(ui::vbOK);
    d.cbExportTemplate().setCurrentIndex(3);
    d.cbExportTemplate_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              "An Export Template must have\nfields before it can be used.");
    EXPECT_EQ(d.cbExportTemplate().currentIndex(), 0);
    // Another one is read from the server, its options shown.
    d.cbExportTemplate().setCurrentIndex(2);
    d.cbExportTemplate_Click();
    EXPECT_TRUE(d.chkExportHeadings().isEnabled());
    EXPECT_EQ(version_->log.back(), "GetExportTemplate ALPHA");

    d.btnCancel_Click();
    EXPECT_TRUE(viewer_.chosen);
}

TEST_F(ExportDialogTest, AfterAFailedFetchTheListShowsTheTemplateTheExportUses)
{
    struct Case {
        int before;        // the entry picked first
        const char* shown; // the entry shown after the failed pick
        const char* used;  // the template the export runs with, "" for the whole page
    };
    const Case cases[] = {{0, "Entire Page", ""}, {2, "ALPHA", "ALPHA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Read while listed, deleted on the server before it is picked.
        version_->templates.push_back(named("GONE", 1));
        frmExport& d = dialog();
        d.cbExportTemplate_DropDown();
        ASSERT_EQ(entries(), (QStringList{"Entire Page", "ZETA", "ALPHA", "GONE"}));
        version_->templates.pop_back();
        d.cbExportTemplate().setCurrentIndex(c.before);
        d.cbExportTemplate_Click();
        boxes_->answer(ui::vbOK);
        d.cbExportTemplate().setCurrentIndex(3);
        d.cbExportTemplate_Click();
        EXPECT_EQ(boxes_->boxes().back().text, "GetExportTemplate Failure");
        EXPECT_EQ(boxes_->boxes().back().title, "Export Template not Found");
        EXPECT_EQ(d.cbExportTemplate().currentText(), c.shown);
        EXPECT_EQ(d.chkExportHeadings().isEnabled(), *c.used != '\0');
        d.edtExportFile().setText(QStringLiteral("/nowhere/out.txt"));
        d.btnExport_Click();
        ASSERT_FALSE(viewer_.calls.empty());
        EXPECT_EQ(viewer_.calls.back().templateName, QString::fromLatin1(c.used));
    }
}

// The dialog's failures say what works from the logon's state: over a logon the server has
// ended, to log on again (opening the report again would fail as well).
TEST_F(ExportDialogTest, AFailureOverALostLogonSaysToLogOnAgain)
{
    DemoServer demo;
    request_.logon = demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(request_.logon);
    version_->templates.push_back(named("GONE", 1));
    frmExport& d = dialog();
    d.cbExportTemplate_DropDown();
    version_->templates.pop_back();
    demo.server().stop();
    version_->disconnected = true;
    ASSERT_TRUE(
        qvtest::eventually([&] { return connectionLost(request_.logon->ServerConnection()); }));
    boxes_->answer(ui::vbOK);
    d.cbExportTemplate().setCurrentIndex(3);
    d.cbExportTemplate_Click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("GetExportTemplate Failure\r\n\r\nThe connection to the server is "
                             "lost. Log off and log on to the server again."));
}

TEST_F(ExportDialogTest, EachPageOptionHandsTheViewerItsRangeIndexAndCriteria)
{
    const auto amounts = com::makeObject<FakeIndexDef>(u"AMOUNTS", 7);
    const auto criteria = com::makeObject<FakeCriteria>();
    const auto filterCriteria = com::makeObject<FakeCriteria>();
    const auto otherCaseCriteria = com::makeObject<FakeCriteria>();
    request_.indexes = {
        {QStringLiteral("AMOUNTS"), handleOf(static_cast<qvlink::IIndexDef*>(amounts.get()))}};
    request_.simpleSearch =
        handleOf(static_cast<qvlink::ISearchCriteriaCollection*>(criteria.get()));
    request_.filters = {
        {QStringLiteral("BIG"), QStringLiteral("AMOUNTS"),
         handleOf(static_cast<qvlink::ISearchCriteriaCollection*>(filterCriteria.get()))},
        // An index name is one name whatever its letter case.
        {QStringLiteral("SMALL"), QStringLiteral("Amounts"),
         handleOf(static_cast<qvlink::ISearchCriteriaCollection*>(otherCaseCriteria.get()))}};
    struct Case {
        const char* mode;
        const char* option;
        const char* range;
        std::int32_t index;
        qvlink::ISearchCriteriaCollection* criteria;
    };
    const Case cases[] = {
        {"AMOUNTS", "optAll", "", 0, nullptr},
        {"AMOUNTS", "optRange", "2-3", 0, nullptr},
        {"AMOUNTS", "optFilter", "", 7, criteria.get()},
        {"BIG", "optFilter", "", 7, filterCriteria.get()},
        {"SMALL", "optFilter", "", 7, otherCaseCriteria.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.option);
        request_.indexMode = QString::fromLatin1(c.mode);
        frmExport& d = dialog();
        // A range typed earlier is not passed for All Pages.
        d.edtRange().setText(QStringLiteral("2-3"));
        d.findChild<QRadioButton*>(QString::fromLatin1(c.option))->click();
        d.edtExportFile().setText(QStringLiteral("/nowhere/out.txt "));
        d.btnExport_Click();
        ASSERT_FALSE(viewer_.calls.empty());
        const RecordingViewer::Call& call = viewer_.calls.back();
        EXPECT_EQ(call.file, "/nowhere/out.txt");
        EXPECT_EQ(call.range, c.range);
        EXPECT_EQ(call.index, c.index);
        EXPECT_EQ(call.criteria, c.criteria);
        EXPECT_EQ(call.exportTemplate, nullptr);
    }
    // A call that failed without a result is reported.
    viewer_.result.reset();
    boxes_->answer(ui::vbOK);
    frmExport& d = dialog();
    d.edtExportFile().setText(QStringLiteral("/nowhere/out.txt"));
    d.btnExport_Click();
    EXPECT_EQ(boxes_->boxes().back().text, "Error Exporting report");
}

// An export that wrote its file whole but could not show the window's page again is no
// failed export: it says what happened, and its file is offered again as after any export;
// a failed one says so and is not.
TEST_F(ExportDialogTest, AFileWrittenWholeIsDistinguishedFromAFailedExport)
{
    const struct {
        std::int32_t result;
        QString box;
        bool kept;
    } cases[] = {
        {kExportedButNotShownAgain, pageNotShownAgainText(QStringLiteral("exported")), true},
        {-1, QStringLiteral("Error Exporting report"), false},
        // A Cancel, No to every page and a page refused part-way wrote nothing: each says
        // so, and the file is neither offered again nor opened.
        {kExportCancelled, runCancelledText(RunKind::Export), false},
        {kExportNothingChosen, nothingChosenText(), false},
        {kExportPageRefused,
         QStringLiteral("Error Exporting report\r\n\r\n") + pageRefusedText(RunKind::Export),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const QString file =
            QStringLiteral("/nowhere/out") + QString::number(c.result) + QStringLiteral(".txt");
        viewer_.result = c.result;
        boxes_->answer(ui::vbOK);
        frmExport& d = dialog();
        d.edtExportFile().setText(file);
        d.btnExport_Click();
        EXPECT_EQ(boxes_->boxes().back().text, c.box);
        EXPECT_EQ(dialog().edtExportFile().text() == file, c.kept);
    }
}

// The export runs under the runner: while the viewer waits on the server the windows' events
// run, and the runner's Cancel reaches the viewer's export.
TEST_F(ExportDialogTest, TheExportRunsUnderTheRunnerWhoseCancelReachesTheViewer)
{
    std::optional<CancelWhileWaiting> waiting;
    viewer_.during = [&] {
        waiting.emplace();
        // As a socket call does while the server is slow.
        EXPECT_TRUE(qvtest::eventually([&] {
            win::runBlockingHook();
            return waiting->pressed();
        }));
    };
    viewer_.result = kExportCancelled;
    boxes_->answer(ui::vbOK);
    frmExport& d = dialog();
    d.edtExportFile().setText(QStringLiteral("/nowhere/cancelled.txt"));
    d.btnExport_Click();
    ASSERT_TRUE(waiting);
    EXPECT_GT(waiting->ticks(), 0);
    EXPECT_EQ(viewer_.cancels, 1);
    EXPECT_EQ(LongAction::running(), nullptr);
    EXPECT_EQ(boxes_->boxes().back().text, runCancelledText(RunKind::Export));
}

// The last export's file is offered again exactly as it was, whatever script its folder and
// name are written in: a path in Cyrillic or CJK letters comes back whole, not as "?".
TEST_F(ExportDialogTest, TheLastExportFileInAnyScriptIsOfferedAgainWhole)
{
    const QString path =
        QStringLiteral("/home/clerk/\u041e\u0442\u0447\u0451\u0442/\u5831\u544a_1.csv");
    frmExport& first = dialog();
    first.edtExportFile().setText(path);
    first.btnExport_Click();
    ASSERT_FALSE(viewer_.calls.empty());
    EXPECT_EQ(viewer_.calls.back().file, path);
    frmExport& again = dialog();
    EXPECT_EQ(again.edtExportFile().text(), path);
}

// A template's separator and quote character, each filling its field, are shown whole and
// an export that leaves them untouched exports with them as they were; the full boxes take
// no character more.
TEST_F(ExportDialogTest, ATemplatesCharactersAtTheirWidthAreExportedAsLoaded)
{
    const auto alpha = named("ALPHA", 2);
    alpha->separator = QStringLiteral(";");
    alpha->quoteChar = QStringLiteral("'");
    ASSERT_EQ(static_cast<std::size_t>(alpha->separator.size()),
              widths::SeparatorChar.characters());
    ASSERT_EQ(static_cast<std::size_t>(alpha->quoteChar.size()), widths::QuoteChar.characters());
    version_->templates = {named("ZETA", 1), alpha};
    frmExport& d = dialog();
    d.cbExportTemplate_DropDown();
    d.cbExportTemplate().setCurrentIndex(2);
    d.cbExportTemplate_Click();
    ASSERT_EQ(d.cbExportTemplate().currentText(), "ALPHA");
    EXPECT_EQ(d.edtSepChar().text(), ";");
    EXPECT_EQ(d.edtQuoteChar().text(), "'");
    for (QLineEdit* box : {&d.edtSepChar(), &d.edtQuoteChar()}) {
        box->end(false);
        type(*box, QStringLiteral(","));
    }
    EXPECT_EQ(d.edtSepChar().text(), ";");
    EXPECT_EQ(d.edtQuoteChar().text(), "'");
    d.btnExport_Click();
    ASSERT_FALSE(viewer_.calls.empty());
    ASSERT_NE(viewer_.calls.back().exportTemplate, nullptr);
    qvlink::IExportTemplate& used = *viewer_.calls.back().exportTemplate;
    EXPECT_EQ(textOf(used, &qvlink::IExportTemplate::get_SepChar), ";");
    EXPECT_EQ(textOf(used, &qvlink::IExportTemplate::get_QuoteChar), "'");
}

class ExportDialogFormTest : public ExportDialogTest, public ::testing::WithParamInterface<int> {
protected:
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, ExportDialogFormTest, ::testing::Values(96, 144));

TEST_P(ExportDialogFormTest, ATemplateWithFieldsOpensWithItsDetailsAndTabsInOrder)
{
    viewer_.chosen = com::makeObject<FakeExportTemplate>(named("ALPHA", 2));
    frmExport& d = dialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.cbExportTemplate().setFocus();
    EXPECT_EQ(tabOrder(), (QStringList{"cbExportTemplate", "chkExportHeadings", "chkNoSeparator",
                                       "edtSepChar", "optQuoteStrings", "edtQuoteChar",
                                       "edtExportFile", "btnExportFile", "optAll", "optAutomatic",
                                       "optDoNotOpen", "btnExport", "btnCancel", "btnHelp"}));
    // Current Page holds Automatic; Open with enables the program's box.
    d.optCurrent().click();
    EXPECT_FALSE(d.optAutomatic().isEnabled());
    EXPECT_FALSE(d.edtTargetApp().isEnabled());
    d.optOpenWith().click();
    EXPECT_TRUE(d.edtTargetApp().isEnabled());
    // Alt+R chooses Range and puts the focus in its box, where the range is typed.
    d.btnExport().setFocus();
    ASSERT_EQ(d.optRange().shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
    QTest::keyClick(&d.btnExport(), Qt::Key_R, Qt::AltModifier);
    // An access key presses its button the way a click shows it, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.optRange().isChecked(); }));
    EXPECT_EQ(QApplication::focusWidget(), &d.edtRange());
    d.btnCancel_Click();
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace desk::test
