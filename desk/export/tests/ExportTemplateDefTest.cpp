// The export template definition dialog's logic: the modes, the field list with its
// numbers, deletes that never hit an older namesake, the moves, the checks of OK and Save,
// and what Cancel reports.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/tests/EscapeOpensHelp.h"
#include "desk/export/tests/ExportHandles.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// A version that knows the names of the templates stored for its profile, lists them, and
// hands out the one it holds (`stored`, when given) for each of them. Its lookup can be refused
// (the status -1 it also answers for a name it does not hold) and its list dropped.
class TemplateNames : public ReportVersionStub<TemplateNames> {
public:
    explicit TemplateNames(QStringList names, std::shared_ptr<FakeTemplateEntry> stored = {})
        : names_(std::move(names)), storedEntry_(std::move(stored))
    {
    }
    HRESULT GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat) override
    {
        if (lookupDropped) return com::reportError(com::GUID_NULL, std::string_view("dropped"));
        *istat = names_.contains(bstrText(name)) && !lookupRefused ? 0 : -1;
        if (*istat == 0 && storedEntry_)
            put(out, com::makeObject<FakeExportTemplate>(storedEntry_));
        return win::S_OK;
    }
    HRESULT GetFirstExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                       std::int32_t* istat) override
    {
        next_ = 0;
        return GetNextExportTemplateInfo(name, number, owner, istat);
    }
    HRESULT GetNextExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT*,
                                      std::int32_t* istat) override
    {
        if (listDropped)
            return com::reportError(com::GUID_NULL,
                                    std::string_view("The server did not send the list"));
        *istat = next_ < names_.size() ? 0 : -1;
        if (*istat != 0) return win::S_OK;
        put(name, names_[next_]);
        put(number, std::int32_t(++next_));
        return win::S_OK;
    }

    bool lookupRefused = false;
    bool lookupDropped = false;
    bool listDropped = false;

private:
    QStringList names_;
    std::shared_ptr<FakeTemplateEntry> storedEntry_;
    qsizetype next_ = 0;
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
        logic_.setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
        logic_.setRptVersion(versionHandle(com::makeObject<TemplateNames>(
            QStringList{QStringLiteral("Invoice amounts")}, entry_)));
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

// A template whose fields break off is not shown with fewer fields, which OK or Save would
// store as its fields: the dialog says so and offers neither.
TEST_F(ExportTemplateDefTest, FieldsThatBreakOffAreReportedAndNothingCanBeStored)
{
    addField(*entry_, "A");
    addField(*entry_, "B");
    entry_->fieldWalkFailsAt = 1;
    auto& l = logic();
    ASSERT_TRUE(opening_.message);
    EXPECT_EQ(opening_.message->text,
              QStringLiteral("The fields of the export template could not be read."));
    EXPECT_FALSE(opening_.saveEnabled);
    EXPECT_FALSE(opening_.okEnabled);
    EXPECT_TRUE(l.rows().empty());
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
    EXPECT_FALSE(l.afterNewField(false));
    EXPECT_EQ(names(), std::vector<QString>{"ET:1-1-0"});
    EXPECT_FALSE(l.changed());

    (void)l.NewField();
    EXPECT_FALSE(l.afterNewField(true));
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
    EXPECT_FALSE(l.MoveUp(0).row);
    EXPECT_FALSE(l.MoveDown(1).row);
    EXPECT_FALSE(l.changed());
    EXPECT_EQ(l.MoveUp(1).row, 0);
    EXPECT_EQ(entry_->fields[0]->number, 1);
    EXPECT_EQ(entry_->fields[1]->number, 0);
    EXPECT_EQ(l.rows()[0].cells.at(0), "B");
    EXPECT_TRUE(l.asksBeforeCancel());
    l.Cancelled();
    EXPECT_TRUE(l.Cancel());
    EXPECT_FALSE(l.Ok());
}

// A field that refuses its new number: a move leaves the list and the template's order as
// they were, and the numbering after a delete stops with a box, never showing an order the
// template does not hold.
TEST_F(ExportTemplateDefTest, AFieldThatRefusesItsNumberMovesNothingAndStopsTheNumbering)
{
    addField(*entry_, "A");
    addField(*entry_, "B");
    addField(*entry_, "C");
    auto& l = logic();
    entry_->fields[1]->refusePuts = true;
    EXPECT_FALSE(l.MoveUp(1).row);
    EXPECT_FALSE(l.MoveDown(0).row);
    EXPECT_EQ(l.rows()[0].cells.at(0), "A");
    EXPECT_EQ(l.rows()[1].cells.at(0), "B");
    for (std::int32_t n = 0; n < 3; ++n)
        EXPECT_EQ(entry_->fields[std::size_t(n)]->number, n);
    EXPECT_FALSE(l.changed());

    const auto reported = l.DeleteFields({0});
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->text, "Export Field Number Error");
    ASSERT_EQ(l.rows().size(), 2u);
    EXPECT_EQ(l.rows()[0].cells.at(7), "01") << "B keeps the number it holds";
    EXPECT_EQ(entry_->fields[0]->number, 1);
    EXPECT_TRUE(l.changed());
}

TEST_F(ExportTemplateDefTest, CancelWithoutChangesReportsNothingAndTheExtensionIsAChange)
{
    auto& l = logic();
    l.Cancelled();
    EXPECT_FALSE(l.Cancel());
    EXPECT_FALSE(l.extensionLeft(QStringLiteral(".csv")));
    EXPECT_FALSE(l.changed());
    EXPECT_FALSE(l.extensionLeft(QStringLiteral(".txt")));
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
        // The words the dialog opens a new template or a copy by, and the report window's
        // words for no template: a template of that name would open as a new one or a copy,
        // or could not be picked from the window's list.
        {"New", "Export Template Name Invalid."},
        {"New  ", "Export Template Name Invalid."},
        {"Copy", "Export Template Name Invalid."},
        {"None", "Export Template Name Invalid."},
        {"Entire Page", "Export Template Name Invalid."},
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

TEST_F(ExportTemplateDefTest, SaveStoresAndReportsEitherWay)
{
    addField(*entry_, "A");
    auto& l = logic();
    // The server holds its own copy, which the dialog's change is stored over.
    l.setRptVersion(versionHandle(com::makeObject<TemplateNames>(
        QStringList{QStringLiteral("Invoice amounts")}, copyOf(*entry_))));
    ExportTemplateSettings settings = opening_.settings;
    settings.directory = QStringLiteral("/mine/");
    entry_->updateStatus = -1;
    std::optional<ExportTemplateBox> focus;
    ui::MessageBoxRequest box = l.SaveTemplate(settings, &focus).value();
    EXPECT_EQ(box.text, "Export Template Update Failure");
    EXPECT_EQ(box.style, ui::vbCritical);
    EXPECT_FALSE(l.Save());
    EXPECT_TRUE(l.changed());
    entry_->updateStatus = 0;
    box = l.SaveTemplate(settings, &focus).value();
    EXPECT_EQ(box.text, "Export Template Saved");
    EXPECT_EQ(box.style, ui::vbInformation);
    EXPECT_TRUE(l.Save());
    EXPECT_EQ(entry_->updates, 2);
}

// The template loaded in the dialog with its fields, the server's copy of it, and the
// directory changed in the dialog's settings.
struct Edited {
    Edited(const FakeTemplateEntry& entry, std::initializer_list<const char*> fields)
        : mine(std::make_shared<FakeTemplateEntry>(entry))
    {
        for (const char* field : fields)
            addField(*mine, field);
        server = copyOf(*mine);
        version =
            com::makeObject<TemplateNames>(QStringList{QStringLiteral("Invoice amounts")}, server);
        logic.setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(mine)));
        logic.setRptVersion(versionHandle(version));
        settings = logic.Load().settings;
        settings.directory = QStringLiteral("/mine/");
    }
    std::shared_ptr<FakeTemplateEntry> mine;
    std::shared_ptr<FakeTemplateEntry> server;
    com::ComPtr<TemplateNames> version;
    frmExportTemplateDefLogic logic;
    ExportTemplateSettings settings;
};

// The server's copy read again before Save fails at one point: nothing is stored and the
// dialog says so, rather than take what could not be read for another user's emptying; once
// it reads whole, Save stores this dialog's change and keeps the rest.
TEST_F(ExportTemplateDefTest, ASaveWhoseServerCopyCannotBeReadWholeStoresNothingUntilItCan)
{
    // The template's own lookup answers -1 alike for a template that is not there and for one
    // it could not read: a lookup refused, or one whose connection dropped, is no template
    // deleted elsewhere, which the dialog would ask to create again and store over.
    const std::pair<const char*, std::function<void(Edited&, bool)>> faults[] = {
        {"a setting", [](Edited& e, bool on) { e.server->separatorUnreadable = on; }},
        {"the field list", [](Edited& e, bool on) { e.server->fieldWalkFailsAt = on ? 1 : -1; }},
        {"a field's test fields",
         [](Edited& e, bool on) { e.server->fields[1]->testWalkFailsAt = on ? 0 : -1; }},
        {"the lookup refused", [](Edited& e, bool on) { e.version->lookupRefused = on; }},
        {"the lookup and the list dropped",
         [](Edited& e, bool on) {
             e.version->lookupDropped = on;
             e.version->listDropped = on;
         }},
    };
    for (const auto& [where, fail] : faults) {
        SCOPED_TRACE(where);
        Edited edited(*entry_, {"A", "B"});
        auto& [mine, server, version, logic, settings] = edited;
        fail(edited, true);
        const auto refused = logic.SaveTemplate(settings, nullptr);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->text.contains(QStringLiteral("could not be read again")) &&
                    refused->text.contains(QStringLiteral("Nothing was stored.")))
            << refused->text.toStdString();
        EXPECT_FALSE(logic.Save());
        EXPECT_EQ(mine->updates + server->updates, 0);
        fail(edited, false);
        const auto reported = logic.SaveTemplate(settings, nullptr);
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->text, QStringLiteral("Export Template Saved"));
        EXPECT_TRUE(logic.Save());
        ASSERT_EQ(mine->updates, 1);
        EXPECT_EQ(mine->directory, QStringLiteral("/mine/"));
        EXPECT_EQ(mine->separator, QStringLiteral(";"));
        ASSERT_EQ(mine->fields.size(), 2u);
        EXPECT_EQ(mine->fields[1]->tests.size(), 1u);
    }
}

// Another user stopped quoting (and emptied the quote character); this dialog quotes all
// fields and keeps its own to that user's: Yes to the clash on the quotation would store
// quoting without a character, which the dialog refuses, so nothing is stored.
TEST_F(ExportTemplateDefTest, AMergeThatQuotesWithoutACharacterIsNotStored)
{
    Edited edited(*entry_, {"A"});
    auto& [mine, server, version, logic, settings] = edited;
    server->quote = QStringLiteral("0");
    server->quoteChar = QString();
    settings.quote = 1;
    std::vector<QString> asked;
    logic.setAsk([&](const ui::MessageBoxRequest& box) {
        asked.push_back(box.text);
        return int(ui::vbYes);
    });
    const auto refused = logic.SaveTemplate(settings, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains(QStringLiteral(": Quote.")) ||
                asked[0].contains(QStringLiteral(": Quote,")))
        << asked[0].toStdString();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains(QStringLiteral("Quote Character is required")) &&
                refused->text.contains(QStringLiteral("Nothing was stored.")))
        << refused->text.toStdString();
    EXPECT_FALSE(logic.Save());
    EXPECT_EQ(mine->updates + server->updates, 0);
    EXPECT_EQ(server->quote, QStringLiteral("0"));
}

// A new name is free only when the list of the profile's templates says so: a lookup that
// was refused is no free name, and a name that cannot be checked is not taken.
TEST_F(ExportTemplateDefTest, ANameCheckRefusedOrDroppedTakesNoNameAnotherTemplateHolds)
{
    entry_->description = QStringLiteral("Copy");
    struct Case {
        const char* what;
        bool refused;
        bool dropped;
        const char* reported;
    };
    const Case cases[] = {
        {"refused lookup", true, false, "Export Template Name must be unique."},
        {"dropped list", false, true,
         "The server could not be asked whether an Export Template named Invoice amounts "
         "already exists. Nothing was stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmExportTemplateDefLogic logic;
        logic.setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
        const auto version =
            com::makeObject<TemplateNames>(QStringList{QStringLiteral("Invoice amounts")});
        logic.setRptVersion(versionHandle(version));
        ExportTemplateSettings settings = logic.Load().settings;
        version->lookupRefused = c.refused;
        version->lookupDropped = c.dropped;
        version->listDropped = c.dropped;
        settings.name = QStringLiteral("Invoice amounts");
        const auto reported = logic.OK(settings);
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->message.text, QString::fromLatin1(c.reported));
        EXPECT_EQ(reported->focus, ExportTemplateBox::Name);
        EXPECT_FALSE(logic.Ok());
        EXPECT_EQ(entry_->description, QStringLiteral("Copy"));
        // Once the list can be read, a free name is taken.
        version->listDropped = false;
        settings.name = QStringLiteral("Mine");
        EXPECT_FALSE(logic.OK(settings));
        EXPECT_EQ(entry_->description, QStringLiteral("Mine"));
        entry_->description = QStringLiteral("Copy");
    }
}

TEST_F(ExportTemplateDefTest, TheDialogAddsAFieldThroughTheFieldEditorAndItsCloseBoxIsCancel)
{
    entry_->description = QStringLiteral("New");
    frmExportTemplateDef d;
    d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
    d.logic().setHomeDirectory(QStringLiteral("/home/clerk"));
    ASSERT_TRUE(d.Load());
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

// A field editor closed by Cancel that could not put the field's test fields back as they were
// leaves the template changed: the dialog counts it so, as it counts an OK; one that put them
// all back leaves the template as it was.
TEST_F(ExportTemplateDefTest, AFieldEditorThatLeftTheFieldChangedCountsTheTemplateChanged)
{
    for (const bool putBackFails : {false, true}) {
        SCOPED_TRACE(putBackFails);
        entry_->fields.clear();
        const auto field = addField(*entry_, "A");
        auto test = std::make_shared<FakeTestFieldEntry>();
        test->name = QStringLiteral("FIRST");
        field->tests.push_back(test);
        frmExportTemplateDef d;
        d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
        d.logic().setRptVersion(versionHandle(com::makeObject<TemplateNames>(
            QStringList{QStringLiteral("Invoice amounts")}, entry_)));
        ASSERT_TRUE(d.Load());
        ASSERT_EQ(d.lvExportFields().count(), 1);

        dialogs_->respond([&](QDialog& dialog) {
            auto& editor = static_cast<frmExportFieldEdit&>(dialog);
            EXPECT_FALSE(editor.logic().DeleteTests({0}));
            if (putBackFails) {
                const auto standard = field->test(5);
                standard->readFault = {&standard->number, qvlink::ErrorCode::Refused};
            }
            boxes_->answer(ui::vbOK); // discard the changes
            if (putBackFails) boxes_->answer(ui::vbOK);
            editor.btnCancel_Click();
            return int(dialog.result());
        });
        d.lvExportFields().item(1)->setSelected(true);
        d.lvExportFields().setSelectedItem(d.lvExportFields().item(1));
        const std::size_t before = boxes_->boxes().size();
        d.btnEditField_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + (putBackFails ? 2 : 1));
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            putBackFails ? "The test fields of the export field could not all be put back"
                         : "Discard Changes?"));
        EXPECT_EQ(d.logic().changed(), putBackFails);
        EXPECT_EQ(names().size(), 1u);
        field->test(5)->readFault = {};
    }
}

// A new template starts in the user's home directory: one longer than the template's
// directory field is shown whole and refused at OK, naming the field, rather than stored cut
// into another directory; once shortened, it is stored.
TEST_F(ExportTemplateDefTest, AHomeDirectoryLongerThanTheFieldIsRefusedNotCut)
{
    entry_->description = QStringLiteral("New");
    const QString home = QStringLiteral("/home/") + QString(260, u'h');
    frmExportTemplateDef d;
    d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
    d.logic().setHomeDirectory(home);
    ASSERT_TRUE(d.Load());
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

// An OK whose settings the template refuses part way: one box, the template as it was, and
// the dialog stays open with the user's settings in its boxes; OK once the cause is gone
// writes them all.
TEST_F(ExportTemplateDefTest, ARefusedOkKeepsTheDialogOpenWithTheEditsAndASecondOkWritesThem)
{
    frmExportTemplateDef d;
    d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
    ASSERT_TRUE(d.Load());
    d.edtTargetDataDir().setText(QStringLiteral("/mine/"));
    d.edtSepChar().setText(QStringLiteral("|"));
    const auto fault = std::make_shared<FakePutFault>();
    fault->refuseAt = 3;
    entry_->putFault = fault;
    boxes_->answer(ui::vbOK);
    d.btnOk_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Export Template Write Error\r\n\r\nThe server refused the request");
    EXPECT_FALSE(d.Ok());
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.edtTargetDataDir().text(), "/mine/");
    EXPECT_EQ(d.edtSepChar().text(), "|");
    EXPECT_EQ(entry_->directory, "/data/");
    EXPECT_EQ(entry_->separator, ";");

    fault->refuseAt = -1;
    d.btnOk_Click();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "nothing more shown";
    EXPECT_TRUE(d.Ok());
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(entry_->directory, "/mine/");
    EXPECT_EQ(entry_->separator, "|");
}

// An option left as opening showed it is written back as the template had it, also a value
// the option cannot show, so that a Save does not take it for a change of this dialog's; one
// the user changed is written as the option says.
TEST_F(ExportTemplateDefTest, AnOptionLeftAsShownIsWrittenBackAsTheTemplateHadIt)
{
    struct Case {
        const char* name;
        std::function<void(FakeTemplateEntry&)> hold;
        std::function<void(ExportTemplateSettings&)> change;
        std::function<QString(const FakeTemplateEntry&)> written;
        const char* asLoaded;
        const char* changed;
    };
    const Case cases[] = {
        {"headings", [](FakeTemplateEntry& t) { t.headings = 2; },
         [](ExportTemplateSettings& s) { s.headings = !s.headings; },
         [](const FakeTemplateEntry& t) { return QString::number(t.headings); }, "2", "1"},
        {"collapse", [](FakeTemplateEntry& t) { t.collapse = QStringLiteral("Y"); },
         [](ExportTemplateSettings& s) { s.collapse = !s.collapse; },
         [](const FakeTemplateEntry& t) { return t.collapse; }, "Y", "1"},
        {"quote", [](FakeTemplateEntry& t) { t.quote = QString(); },
         [](ExportTemplateSettings& s) { s.quote = 0; },
         [](const FakeTemplateEntry& t) { return t.quote; }, "", "0"},
    };
    for (const Case& c : cases) {
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (changed ? ", changed" : ", left"));
            c.hold(*entry_);
            auto& l = logic();
            ExportTemplateSettings s = opening_.settings;
            if (changed) c.change(s);
            ASSERT_FALSE(l.OK(s));
            EXPECT_EQ(c.written(*entry_), QString::fromLatin1(changed ? c.changed : c.asLoaded));
        }
    }
}

TEST_F(ExportTemplateDefTest, EscOpensHelpAtTheEditModesContextAndLeavesTheDialogOpen)
{
    frmExportTemplateDef d;
    d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
    ASSERT_TRUE(d.Load());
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
    d.logic().setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(entry_)));
    ASSERT_TRUE(d.Load());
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
