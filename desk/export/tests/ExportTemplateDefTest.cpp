// The export template definition dialog's logic: the modes, the field list with its
// numbers, deletes that never hit an older namesake, the moves, the checks of OK and Save,
// and what Cancel reports.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/tests/EscapeOpensHelp.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// A version that knows the names of the templates stored for its profile, and hands out the
// one it holds (`held`, when given) for each of them.
class TemplateNames : public ReportVersionStub<TemplateNames> {
public:
    explicit TemplateNames(QStringList names, std::shared_ptr<FakeTemplateEntry> held = {})
        : names_(std::move(names)), held_(std::move(held))
    {
    }
    HRESULT GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat) override
    {
        *istat = names_.contains(bstrText(name)) ? 0 : -1;
        if (*istat == 0 && held_) put(out, com::makeObject<FakeExportTemplate>(held_));
        return win::S_OK;
    }

private:
    QStringList names_;
    std::shared_ptr<FakeTemplateEntry> held_;
};

std::shared_ptr<FakeFieldEntry> addField(FakeTemplateEntry& t, const char* name)
{
    auto f = FakeFieldEntry::made(std::int32_t(t.fields.size()));
    f->name = QString::fromLatin1(name);
    f->type = QStringLiteral("b");
    f->level = QStringLiteral("0");
    f->repeat = QStringLiteral("N");
    f->width = 4;
    t.fields.push_back(f);
    return f;
}

class ExportTemplateDefTest : public DeskTest {
protected:
    ExportTemplateDefTest()
    {
        entry_->description = QStringLiteral("Invoice amounts");
        entry_->separator = QStringLiteral(";");
        entry_->quote = QStringLiteral("2");
        entry_->quoteChar = QStringLiteral("'");
        entry_->headings = 1;
        entry_->directory = QStringLiteral("/data/");
        entry_->file = QStringLiteral(".csv");
    }
    frmExportTemplateDefLogic& logic()
    {
        logic_.setExpTemplate(com::makeObject<FakeExportTemplate>(entry_));
        logic_.setRptVersion(
            com::makeObject<TemplateNames>(QStringList{QStringLiteral("Invoice amounts")}, entry_));
        logic_.setHomeDirectory(QStringLiteral("/home/clerk"));
        opening_ = logic_.Load();
        return logic_;
    }
    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (const auto& f : entry_->fields)
            out.push_back(f->name);
        return out;
    }

    std::shared_ptr<FakeTemplateEntry> entry_ = std::make_shared<FakeTemplateEntry>();
    frmExportTemplateDefLogic logic_;
    ExportTemplateOpening opening_;
};

TEST_F(ExportTemplateDefTest, TheDescriptionDecidesTheMode)
{
    entry_->description = QStringLiteral("New");
    (void)logic();
    EXPECT_EQ(opening_.caption, "New Export Template");
    EXPECT_EQ(opening_.helpContext, 450);
    EXPECT_EQ(opening_.settings.directory, "/home/clerk/");
    EXPECT_EQ(opening_.settings.extension, ".XLS");
    EXPECT_FALSE(opening_.saveEnabled);
    EXPECT_TRUE(opening_.okEnabled);

    entry_->description = QStringLiteral("Copy");
    (void)logic();
    EXPECT_EQ(opening_.caption, "Copy Export Template");
    EXPECT_EQ(opening_.helpContext, 452);
    EXPECT_FALSE(opening_.okEnabled);
    EXPECT_EQ(opening_.settings.directory, "/data/");

    entry_->description = QStringLiteral("Invoice amounts");
    (void)logic();
    EXPECT_EQ(opening_.caption, "Edit Export Template ");
    EXPECT_EQ(opening_.shownName, "Invoice amounts");
    EXPECT_FALSE(opening_.saveEnabled); // no fields yet
    EXPECT_EQ(opening_.settings.separator, ";");
    EXPECT_EQ(opening_.settings.quote, 2);
    EXPECT_TRUE(opening_.settings.headings);
}

TEST_F(ExportTemplateDefTest, RowsShowOneBasedPlacesAndTwoDigitOrder)
{
    auto a = addField(*entry_, "ACCOUNT");
    auto b = addField(*entry_, "AMOUNT");
    b->level = QStringLiteral("1");
    b->type = QStringLiteral("d");
    b->repeat = QStringLiteral("Y");
    auto c = addField(*entry_, "ODD");
    c->type = QStringLiteral("z");
    (void)logic();
    ASSERT_EQ(logic_.rows().size(), 3u);
    EXPECT_EQ(logic_.rows()[0].cells,
              (QStringList{"ACCOUNT", "1", "1", "4", "Page", "Alphanumeric", "No", "00"}));
    EXPECT_EQ(logic_.rows()[1].cells,
              (QStringList{"AMOUNT", "", "1", "4", "Detail", "Currency", "Yes", "01"}));
    EXPECT_EQ(logic_.rows()[2].cells.at(5), "");
    EXPECT_TRUE(opening_.saveEnabled);
}

TEST_F(ExportTemplateDefTest, ACancelledNewFieldGoesAndAnOlderNamesakeStays)
{
    addField(*entry_, "ET:1-1-0");
    auto& l = logic();
    const ExportFieldStep step = l.NewField();
    ASSERT_TRUE(step.field);
    EXPECT_EQ(step.names, QStringList{"ET:1-1-0"});
    l.afterNewField(false);
    EXPECT_EQ(names(), std::vector<QString>{"ET:1-1-0"});
    EXPECT_FALSE(l.changed());

    (void)l.NewField();
    l.afterNewField(true);
    EXPECT_EQ(l.rows().size(), 2u);
    EXPECT_TRUE(l.saveEnabled());
    EXPECT_TRUE(l.changed());
}

TEST_F(ExportTemplateDefTest, DeleteTakesTheSelectedNamesakeAndNumbersTheRestWithoutGaps)
{
    addField(*entry_, "SAME");
    addField(*entry_, "SAME");
    addField(*entry_, "LAST");
    auto& l = logic();
    ASSERT_FALSE(l.DeleteFields({1}));
    ASSERT_EQ(entry_->fields.size(), 2u);
    EXPECT_EQ(entry_->fields[0]->number, 0);
    EXPECT_EQ(entry_->fields[1]->name, "LAST");
    EXPECT_EQ(entry_->fields[1]->number, 1);
    EXPECT_EQ(l.rows()[1].cells.at(7), "01");
    EXPECT_EQ(l.fieldNames(), (QStringList{"SAME", "LAST"}));
}

TEST_F(ExportTemplateDefTest, MovesExchangeNumbersAndThenCancelReportsTheChange)
{
    addField(*entry_, "A");
    addField(*entry_, "B");
    auto& l = logic();
    EXPECT_FALSE(l.MoveUp(0));
    EXPECT_FALSE(l.MoveDown(1));
    EXPECT_FALSE(l.changed());
    EXPECT_EQ(l.MoveUp(1), 0);
    EXPECT_EQ(entry_->fields[0]->number, 1);
    EXPECT_EQ(entry_->fields[1]->number, 0);
    EXPECT_EQ(l.rows()[0].cells.at(0), "B");
    EXPECT_TRUE(l.asksBeforeCancel());
    l.Cancelled();
    EXPECT_TRUE(l.Cancel());
    EXPECT_FALSE(l.Ok());
}

TEST_F(ExportTemplateDefTest, CancelWithoutChangesReportsNothingAndTheExtensionIsAChange)
{
    auto& l = logic();
    l.Cancelled();
    EXPECT_FALSE(l.Cancel());
    l.extensionLeft(QStringLiteral(".csv"));
    EXPECT_FALSE(l.changed());
    l.extensionLeft(QStringLiteral(".txt"));
    EXPECT_EQ(entry_->file, ".txt");
    l.Cancelled();
    EXPECT_TRUE(l.Cancel());
}

TEST_F(ExportTemplateDefTest, TheDirectoryEndsInASlashUnlessEmpty)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data", "/data/"}, {"/data/", "/data/"}, {"C:\\out\\", "C:\\out\\"}, {"", ""}};
    for (const auto& [typed, left] : cases)
        EXPECT_EQ(frmExportTemplateDefLogic::directoryLeft(QString::fromLatin1(typed)),
                  QString::fromLatin1(left));
}

TEST_F(ExportTemplateDefTest, ApplyingChecksTheNameSeparatorAndQuoteInOrder)
{
    entry_->description = QStringLiteral("Copy");
    auto& l = logic();
    ExportTemplateSettings s = opening_.settings;
    const std::pair<const char*, const char*> names[] = {
        {"", "Export Template Name is required."},
        {"  ", "Export Template Name is required."},
        {"NONE", "Export Template Name Invalid."},
        {"Invoice amounts", "Export Template Name must be unique."}};
    for (const auto& [name, message] : names) {
        s.name = QString::fromLatin1(name);
        const auto refused = l.OK(s);
        ASSERT_TRUE(refused) << name;
        EXPECT_EQ(refused->message.text, QString::fromLatin1(message));
        EXPECT_EQ(refused->focus, ExportTemplateBox::Name);
    }
    s.name = QStringLiteral("MINE");
    s.separator.clear();
    EXPECT_EQ(l.OK(s)->focus, ExportTemplateBox::Separator);
    s.noSeparator = true;
    s.quote = 1;
    s.quoteChar.clear();
    EXPECT_EQ(l.OK(s)->focus, ExportTemplateBox::Quote);
    s.quote = 0;
    ASSERT_FALSE(l.OK(s));
    EXPECT_TRUE(l.Ok());
    EXPECT_EQ(entry_->description, "MINE");
    EXPECT_EQ(entry_->separator, "?");
    EXPECT_EQ(entry_->quote, "0");
    EXPECT_EQ(entry_->quoteChar, "");
    EXPECT_EQ(entry_->method, "0");
    EXPECT_EQ(entry_->startApp, "0");
}

TEST_F(ExportTemplateDefTest, SaveStoresAndReportsEitherWay)
{
    addField(*entry_, "A");
    auto& l = logic();
    entry_->updateStatus = -1;
    std::optional<ExportTemplateBox> focus;
    ui::MessageBoxRequest box = l.SaveTemplate(opening_.settings, &focus).value();
    EXPECT_EQ(box.text, "Export Template Update Failure");
    EXPECT_EQ(box.style, ui::vbCritical);
    EXPECT_FALSE(l.Save());
    EXPECT_TRUE(l.changed());
    entry_->updateStatus = 0;
    box = l.SaveTemplate(opening_.settings, &focus).value();
    EXPECT_EQ(box.text, "Export Template Saved");
    EXPECT_EQ(box.style, ui::vbInformation);
    EXPECT_TRUE(l.Save());
    EXPECT_EQ(entry_->updates, 2);
}

// The server's copy, as another object holding the same values.
std::shared_ptr<FakeTemplateEntry> copyOf(const FakeTemplateEntry& t)
{
    auto out = std::make_shared<FakeTemplateEntry>(t);
    for (auto& f : out->fields) {
        f = std::make_shared<FakeFieldEntry>(*f);
        for (auto& test : f->tests)
            test = std::make_shared<FakeTestFieldEntry>(*test);
    }
    return out;
}

// The server's copy read again before Save fails at one point: nothing is stored and the
// dialog says so, rather than take what could not be read for another user's emptying; once
// it reads whole, Save stores this dialog's change and keeps the rest.
TEST_F(ExportTemplateDefTest, ASaveWhoseServerCopyCannotBeReadWholeStoresNothingUntilItCan)
{
    const std::pair<const char*, std::function<void(FakeTemplateEntry&, bool)>> faults[] = {
        {"a setting", [](FakeTemplateEntry& t, bool on) { t.separatorUnreadable = on; }},
        {"the field list", [](FakeTemplateEntry& t, bool on) { t.fieldWalkFailsAt = on ? 1 : -1; }},
        {"a field's test fields",
         [](FakeTemplateEntry& t, bool on) { t.fields[1]->testWalkFailsAt = on ? 0 : -1; }},
    };
    for (const auto& [where, fail] : faults) {
        SCOPED_TRACE(where);
        auto mine = std::make_shared<FakeTemplateEntry>(*entry_);
        addField(*mine, "A");
        addField(*mine, "B");
        const auto server = copyOf(*mine);
        frmExportTemplateDefLogic logic;
        logic.setExpTemplate(com::makeObject<FakeExportTemplate>(mine));
        logic.setRptVersion(
            com::makeObject<TemplateNames>(QStringList{QStringLiteral("Invoice amounts")}, server));
        ExportTemplateSettings settings = logic.Load().settings;
        settings.directory = QStringLiteral("/mine/");
        fail(*server, true);
        const auto refused = logic.SaveTemplate(settings, nullptr);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->text.contains(QStringLiteral("could not be read again")) &&
                    refused->text.contains(QStringLiteral("Nothing was stored.")))
            << refused->text.toStdString();
        EXPECT_FALSE(logic.Save());
        EXPECT_EQ(mine->updates + server->updates, 0);
        fail(*server, false);
        const auto told = logic.SaveTemplate(settings, nullptr);
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text, QStringLiteral("Export Template Saved"));
        EXPECT_TRUE(logic.Save());
        ASSERT_EQ(mine->updates, 1);
        EXPECT_EQ(mine->directory, QStringLiteral("/mine/"));
        EXPECT_EQ(mine->separator, QStringLiteral(";"));
        ASSERT_EQ(mine->fields.size(), 2u);
        EXPECT_EQ(mine->fields[1]->tests.size(), 1u);
    }
}

TEST_F(ExportTemplateDefTest, TheDialogAddsAFieldThroughTheFieldEditorAndItsCloseBoxIsCancel)
{
    entry_->description = QStringLiteral("New");
    frmExportTemplateDef d;
    d.logic().setExpTemplate(com::makeObject<FakeExportTemplate>(entry_));
    d.logic().setHomeDirectory(QStringLiteral("/home/clerk"));
    d.Load();
    EXPECT_EQ(d.windowTitle(), "New Export Template");
    EXPECT_FALSE(d.edtExportTemplate().isHidden());
    EXPECT_TRUE(d.lblExportTemplate().isHidden());
    EXPECT_EQ(d.edtTargetDataDir().text(), "/home/clerk/");
    EXPECT_FALSE(d.btnSave().isEnabled());
    EXPECT_FALSE(d.edtQuoteChar().isEnabled());

    dialogs_->respond([](QDialog& dialog) {
        auto& editor = static_cast<frmExportFieldEdit&>(dialog);
        EXPECT_EQ(editor.lblExportTemplate().text(), "New");
        editor.edtFieldName().setText(QStringLiteral("TOTAL"));
        editor.edtLength().setText(QStringLiteral("5"));
        editor.btnOK_Click();
        return int(dialog.result());
    });
    d.btnNewField_Click();
    ASSERT_EQ(d.lvExportFields().count(), 1);
    EXPECT_EQ(d.lvExportFields().item(1)->text(), "TOTAL");
    EXPECT_TRUE(d.btnSave().isEnabled());

    boxes_->answer(ui::vbOK);
    d.reject(); // the close box
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Discard Changes?");
    EXPECT_TRUE(d.Cancel());
    EXPECT_EQ(entry_->fields.size(), 1u); // the caller reads the template again
}

// A new template starts in the user's home directory: one longer than the template's
// directory field is shown whole and refused at OK, naming the field, rather than stored cut
// into another directory; once shortened, it is stored.
TEST_F(ExportTemplateDefTest, AHomeDirectoryLongerThanTheFieldIsRefusedNotCut)
{
    entry_->description = QStringLiteral("New");
    const QString home = QStringLiteral("/home/") + QString(260, u'h');
    frmExportTemplateDef d;
    d.logic().setExpTemplate(com::makeObject<FakeExportTemplate>(entry_));
    d.logic().setHomeDirectory(home);
    d.Load();
    EXPECT_EQ(d.edtTargetDataDir().text(), home + QLatin1Char('/'));
    d.edtExportTemplate().setText(QStringLiteral("MINE"));
    boxes_->answer(ui::vbOK);
    d.btnOk_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Export Directory holds at most 254 characters."));
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(entry_->directory, "/data/");
    EXPECT_EQ(d.edtTargetDataDir().selectionStart(), 254);

    d.edtTargetDataDir().setText(QStringLiteral("/exports/"));
    d.btnOk_Click();
    EXPECT_TRUE(d.Ok());
    EXPECT_EQ(entry_->directory, "/exports/");
}

TEST_F(ExportTemplateDefTest, EscOpensHelpAtTheEditModesContextAndLeavesTheDialogOpen)
{
    frmExportTemplateDef d;
    d.logic().setExpTemplate(com::makeObject<FakeExportTemplate>(entry_));
    d.Load();
    d.show();
    expectEscapeOpensHelp(d, d.edtTargetDataDir(), 451);
    EXPECT_FALSE(d.Cancel());
    d.hide();
}

class ExportTemplateDefFormTest : public ExportTemplateDefTest,
                                  public ::testing::WithParamInterface<int> {
protected:
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, ExportTemplateDefFormTest, ::testing::Values(96, 144));

TEST_P(ExportTemplateDefFormTest, NewModeStartsInTheNameAndTabsPastWhatIsDisabled)
{
    entry_->description = QStringLiteral("New");
    frmExportTemplateDef d;
    d.logic().setExpTemplate(com::makeObject<FakeExportTemplate>(entry_));
    d.Load();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), &d.edtExportTemplate());
    EXPECT_EQ(tabOrder(), (QStringList{"edtExportTemplate", "edtTargetDataDir", "edtTargetDataFile",
                                       "chkExportHeadings", "chkCollapse", "chkNoSeparator",
                                       "edtSepChar", "optDontQuote", "lvExportFields",
                                       "btnNewField", "btnOk", "btnCancel", "btnHelp"}));
    d.hide();
}

} // namespace
} // namespace desk::test
