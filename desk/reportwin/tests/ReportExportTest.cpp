// The report window's export mode over the registered viewer and the kit's fake version: the
// field list carrying each field's number, fields and test fields from the selection, the
// template commands' flags (a failed save after "Yes" among them), and Export Data through
// the program's export dialog: its settings, its checks, the template's options put back, a
// filter whose index is gone refused, and "Open with" starting the program with the file as
// one argument.
#include "desk/reportwin/ReportExport.h"
#include "desk/app/Wiring.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ExportPaneTest.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ExportOpeners.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Process.h"
#include "platform/ui/Settings.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

std::shared_ptr<FakeTemplateEntry> stored(const char* name,
                                          std::vector<std::shared_ptr<FakeFieldEntry>> fields)
{
    auto t = std::make_shared<FakeTemplateEntry>();
    t->profile = QStringLiteral("PAYROLL");
    t->description = QString::fromLatin1(name);
    t->separator = QStringLiteral(";");
    t->quote = QStringLiteral("1");
    t->quoteChar = QStringLiteral("'");
    t->headings = 0;
    t->fields = std::move(fields);
    return t;
}

template <class T> T& control(QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

class ReportExportTest : public ExportPaneTest {
protected:
    ReportExportTest()
    {
        version_->pageText[1] = "PAGE 1 LINE 1\r\nPAGE 1 AMOUNT 12\r\nPAGE 1 LINE 3\r\n";
        version_->templates = {
            stored("WAGES", {exportField(0, "NAME"), exportField(1, "AMOUNT", 1, 7, 6)}),
            stored("EMPTY", {})};
    }
    void openWindow()
    {
        window_ = open(version_.get());
        window_->Activate();
    }
    bool enabled(const char* command) const
    {
        return window_->commandEnabled(QString::fromLatin1(command));
    }
    com::ComPtr<qvlink::IExportTemplate> viewerTemplate() const
    {
        return com::ComPtr<qvlink::IExportTemplate>(objectIn(window_->QvLens1().exportTemplate()));
    }
    // What the viewer's template holds; the last one read when the viewer has none.
    std::shared_ptr<FakeTemplateEntry> storedEntry() const
    {
        const auto t = viewerTemplate();
        const auto* fake = dynamic_cast<const FakeExportTemplate*>(t.get());
        return fake ? fake->entry() : version_->fetched.back();
    }

    // The definition dialog names a template FRESH and closes with OK.
    static void acceptNewTemplatesAsFresh()
    {
        exportTemplateDefDialog().install([](QWidget*, const ReportVersionHandle&,
                                             const ExportTemplateHandle& handle,
                                             const ExportTemplateDefBase&) {
            (void)objectIn(handle)->put_Description(com::Bstr(u"FRESH").get());
            return ExportTemplateDefResult{true, false};
        });
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(3);
};

// A template whose field numbers have a gap (another client stored it so) lists every field
// it holds, each entry with its own number.
TEST_F(ReportExportTest, EachFieldEntryCarriesItsNumberPastADuplicateAndPastAGap)
{
    version_->templates[0]->fields = {exportField(0, "NAME"), exportField(1, "NAME"),
                                      exportField(2, "AMOUNT"), exportField(4, "AFTERGAP")};
    openWindow();
    boxes_->answer(ui::vbOK);
    pick(QStringLiteral("WAGES"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Warning! Duplicate Field Name: NAME");
    QComboBox& fields = window_->cbExportFields();
    EXPECT_EQ(entries(fields), (QStringList{"NAME", "AMOUNT", "AFTERGAP"}));
    EXPECT_EQ(fields.itemData(1).toInt(), 2);
    EXPECT_EQ(fields.itemData(2).toInt(), 4);
    EXPECT_EQ(window_->state().ExportFieldName, "NAME");

    // AMOUNT, second in the list, is field 2: the editor gets it, not the second NAME.
    QString edited;
    exportFieldDialog().install([&](const ExportFieldEditRequest& request) {
        com::Bstr name;
        (void)objectIn(request.field)->get_ColumnName(name.out());
        edited = bstrText(name.get());
        EXPECT_FALSE(request.names.has_value());
        return false;
    });
    fields.setCurrentIndex(1);
    part().cbExportFields_Click();
    EXPECT_EQ(window_->state().ExportFieldName, "AMOUNT");
    part().EditSelectedExportField();
    EXPECT_EQ(edited, "AMOUNT");
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
}

TEST_F(ReportExportTest, ANewFieldFromTheSelectionIsNamedByItsPlaceAndCancelRemovesOnlyIt)
{
    // A field already holds the provisional name the new one gets.
    version_->templates[0]->fields.push_back(exportField(2, "ET:2-8-6"));
    openWindow();
    pick(QStringLiteral("WAGES"));
    ASSERT_TRUE(exportButton("NewExportField"));
    selectOnPage("AMOUNT");
    SelectedText selection;
    ASSERT_TRUE(window_->QvLens1().selectedText(selection));

    ExportFieldEditRequest seen;
    exportFieldDialog().install([&](const ExportFieldEditRequest& request) {
        seen = request;
        return false;
    });
    part().AddExportFieldFromSelection();
    ASSERT_TRUE(seen.field);
    ASSERT_TRUE(seen.names.has_value());
    EXPECT_EQ(*seen.names, (QStringList{"NAME", "AMOUNT", "ET:2-8-6"}));
    EXPECT_EQ(seen.templateName, "WAGES");
    // Cancelled: the new field left, its namesake stayed.
    const auto& fields = storedEntry()->fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2]->name, "ET:2-8-6");
    EXPECT_EQ(fields[2]->number, 2);
    EXPECT_FALSE(window_->state().ExportTemplateChanged);

    // Accepted: line and column 0-based, width, level, the default test's value.
    selectOnPage("AMOUNT");
    exportFieldDialog().install([](const ExportFieldEditRequest& request) {
        (void)objectIn(request.field)->put_ColumnName(com::Bstr(u"PAY").get());
        return true;
    });
    part().AddExportFieldFromSelection();
    ASSERT_EQ(fields.size(), 4u);
    const FakeFieldEntry& made = *fields[3];
    EXPECT_EQ(made.name, "PAY");
    EXPECT_EQ(made.line, 1);
    EXPECT_EQ(made.column, 7);
    EXPECT_EQ(made.width, 6);
    EXPECT_EQ(made.level, selection.inDetailArea ? "1" : "0");
    EXPECT_EQ(made.test(5)->value, "AMOUNT");
    EXPECT_EQ(window_->cbExportFields().currentText(), "PAY");
    EXPECT_EQ(window_->cbExportFields().currentData().toInt(), 3);
    EXPECT_TRUE(part().ExportTestFieldNames().isEmpty());
    EXPECT_TRUE(window_->state().ExportTemplateChanged);
    EXPECT_FALSE(window_->cbExportMode().isEnabled());
    EXPECT_TRUE(exportButton("SaveExportTemplate"));
}

TEST_F(ReportExportTest, ANewFieldWithoutItsDefaultTestLeavesTheTemplateAgain)
{
    version_->templates[0]->newFieldsLackDefaultTest = true;
    openWindow();
    pick(QStringLiteral("WAGES"));
    boxes_->answer(ui::vbOK);
    part().AddExportFieldFromSelection();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "GetExportTestField Failure for Default Test Field");
    const auto& fields = storedEntry()->fields;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1]->name, "AMOUNT");
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
}

// A read of the export mode that fails is reported, and nothing is offered on what it could not
// read: no template list without the right, no field list cut short, no new test field
// without the names it must differ from, no new field without the names it leaves by.
TEST_F(ReportExportTest, EachFailedReadOfTheExportModeIsReportedAndOffersNothingUnread)
{
    struct Case {
        const char* what;
        std::function<void()> before; // before the window opens
        std::function<void()> step;   // what the user does
        const char* reported;
        std::function<void()> check;
    };
    const auto wages = [this] { pick(QStringLiteral("WAGES")); };
    const Case cases[] = {
        {"the right to use templates, read again as Reset Template goes to Entire Page", nullptr,
         [&] {
             wages();
             version_->unread.insert("IsExportTemplateAllowed");
             part().ResetTemplate();
         },
         "IsExportTemplateAllowed Failure", [this] { EXPECT_EQ(viewerTemplate(), nullptr); }},
        {"the template's fields", [this] { version_->templates[0]->fieldWalkFailsAt = 1; }, wages,
         "The fields of the export template could not be read.",
         [this] { EXPECT_EQ(window_->cbExportFields().count(), 0); }},
        {"the first field's test fields",
         [this] { version_->templates[0]->fields[0]->testWalkFailsAt = 0; }, wages,
         "The test fields of the export field could not be read.",
         [this] {
             EXPECT_FALSE(exportButton("NewExportTestField"));
             EXPECT_FALSE(enabled("mnuPopupExpDefNewTest"));
         }},
        {"the field names a new field must pass", nullptr,
         [&] {
             wages();
             storedEntry()->fieldWalkFailsAt = 0;
             exportFieldDialog().install([](const ExportFieldEditRequest&) {
                 ADD_FAILURE() << "no field editor";
                 return false;
             });
             part().AddExportFieldFromSelection();
         },
         "The fields of the export template could not be read.",
         [this] {
             EXPECT_EQ(storedEntry()->fields.size(), 2u);
             EXPECT_FALSE(window_->state().ExportTemplateChanged);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        version_ = com::makeObject<FakeVersion>(3);
        version_->pageText[1] = "PAGE 1 LINE 1\r\n";
        version_->templates = {
            stored("WAGES", {exportField(0, "NAME"), exportField(1, "AMOUNT", 1, 7, 6)})};
        if (c.before) c.before();
        openWindow();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        c.step();
        EXPECT_EQ(boxes_->boxes().size(), before + 1);
        const QString reported =
            boxes_->boxes().size() > before ? boxes_->boxes()[before].text : QString();
        EXPECT_TRUE(reported.startsWith(QString::fromLatin1(c.reported))) << reported.toStdString();
        c.check();
        window_->close();
    }
}

// A new field or test field the server would not make is reported by its command's failure;
// one cancelled that could not be renamed to leave again is reported, stays, and changes the
// template, so that it is not stored unseen.
TEST_F(ReportExportTest, EachNewFieldNotMadeOrNotTakenOffAgainIsReported)
{
    struct Case {
        const char* what;
        std::function<void()> before; // before the window opens
        std::function<void()> step;   // what the user does, WAGES picked
        const char* reported;
        std::size_t fields; // the template's fields after the step
        std::size_t tests;  // the first field's test fields after it
        bool changed;
    };
    const Case cases[] = {
        {"a field, the template full",
         [this] {
             for (std::int32_t n = 2; n < 32; ++n) {
                 auto more = exportField(n, "");
                 more->name = QStringLiteral("F%1").arg(n);
                 version_->templates[0]->fields.push_back(more);
             }
         },
         [this] { part().AddExportFieldFromSelection(); }, "CreateExportField Failure", 32, 1,
         false},
        {"a test field, the field holding six",
         [this] {
             for (int n = 0; n < 5; ++n) {
                 auto test = std::make_shared<FakeTestFieldEntry>();
                 test->number = n;
                 test->name = QStringLiteral("T%1").arg(n);
                 version_->templates[0]->fields[0]->tests.push_back(test);
             }
         },
         [this] { part().AddExportTestFieldFromSelection(); }, "CreateExportTestField Failure", 2,
         6, false},
        {"a field cancelled, its rename refused", nullptr,
         [this] {
             exportFieldDialog().install([this](const ExportFieldEditRequest&) {
                 storedEntry()->fields.back()->refusePuts = true;
                 return false;
             });
             part().AddExportFieldFromSelection();
         },
         "The new export field could not be taken off the template again: it stays in the list "
         "of fields.",
         3, 1, true},
        {"a test field cancelled, its rename refused", nullptr,
         [this] {
             exportTestFieldDialog().install([this](const ExportTestFieldEditRequest&) {
                 storedEntry()->fields[0]->tests.back()->refusePuts = true;
                 return false;
             });
             part().AddExportTestFieldFromSelection();
         },
         "The new export test field could not be taken off its field again: it stays with the "
         "field.",
         2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        version_ = com::makeObject<FakeVersion>(3);
        version_->pageText[1] = "PAGE 1 LINE 1\r\n";
        version_->templates = {
            stored("WAGES", {exportField(0, "NAME"), exportField(1, "AMOUNT", 1, 7, 6)})};
        if (c.before) c.before();
        openWindow();
        pick(QStringLiteral("WAGES"));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        c.step();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes()[before].text.startsWith(QString::fromLatin1(c.reported)))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(storedEntry()->fields.size(), c.fields);
        EXPECT_EQ(storedEntry()->fields[0]->tests.size(), c.tests);
        EXPECT_EQ(window_->state().ExportTemplateChanged, c.changed);
        // A field that stays is listed, so that the user sees what would be stored.
        EXPECT_EQ(window_->cbExportFields().count(), static_cast<int>(c.fields));
        // Closing asks about a changed template: No gives it up.
        if (c.changed) boxes_->answer(ui::vbNo);
        EXPECT_TRUE(window_->close());
    }
}

// "Save Changes?" answered No for a new template, which then could not be made: the template
// loaded stays with its changes, still marked changed, so that Export Data, Save and closing
// treat them as unsaved.
TEST_F(ReportExportTest, ANewTemplateThatCannotBeMadeLeavesTheLoadedOneMarkedChanged)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    exportFieldDialog().install([](const ExportFieldEditRequest&) { return true; });
    selectOnPage("AMOUNT");
    part().AddExportFieldFromSelection();
    ASSERT_TRUE(window_->state().ExportTemplateChanged);
    version_->createTemplateStatus = -1;
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbNo).answer(ui::vbOK);
    part().NewTemplate();
    ASSERT_EQ(boxes_->boxes().size(), before + 2);
    EXPECT_EQ(boxes_->boxes().back().text, "CreateExportTemplate Failure");
    EXPECT_EQ(storedEntry()->fields.size(), 3u);
    EXPECT_TRUE(window_->state().ExportTemplateChanged);
    EXPECT_EQ(window_->state().ExportTemplateName, "WAGES");
    boxes_->answer(ui::vbCancel);
    EXPECT_FALSE(window_->close()) << "closing asks about the changes";
}

TEST_F(ReportExportTest, NewTestFieldsUpToFiveOfTheUsersThenNoMore)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    int shown = 0;
    exportTestFieldDialog().install([&](const ExportTestFieldEditRequest& request) {
        ++shown;
        EXPECT_EQ(request.templateName, "WAGES");
        EXPECT_EQ(request.fieldName, "NAME");
        com::Bstr name;
        (void)objectIn(request.field)->get_FieldName(name.out());
        EXPECT_EQ(bstrText(name.get()), "ETF:1-1-0");
        (void)objectIn(request.field)
            ->put_FieldName(desk::toBstr(QStringLiteral("T%1").arg(shown)).get());
        return true;
    });
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(exportButton("NewExportTestField"));
        part().AddExportTestFieldFromSelection();
    }
    EXPECT_EQ(part().ExportTestFieldNames(), (QStringList{"T1", "T2", "T3", "T4", "T5"}));
    EXPECT_FALSE(exportButton("NewExportTestField"));
    EXPECT_FALSE(enabled("mnuPopupExpDefNewTest"));
    EXPECT_TRUE(window_->state().ExportTemplateChanged);
}

TEST_F(ReportExportTest, ACancelledNewTestFieldLeavesItsNamesakeInPlace)
{
    // The field already holds a test of the name a new one gets without a selection.
    auto older = std::make_shared<FakeTestFieldEntry>();
    older->number = 0;
    older->name = QStringLiteral("ETF:1-1-0");
    version_->templates[0]->fields[0]->tests.insert(
        version_->templates[0]->fields[0]->tests.begin(), older);
    openWindow();
    pick(QStringLiteral("WAGES"));
    EXPECT_EQ(part().ExportTestFieldNames(), QStringList{"ETF:1-1-0"});
    QStringList handed;
    exportTestFieldDialog().install([&](const ExportTestFieldEditRequest& request) {
        handed = request.names.value_or(QStringList{});
        return false;
    });
    part().AddExportTestFieldFromSelection();
    EXPECT_EQ(handed, QStringList{"ETF:1-1-0"});
    const auto& tests = storedEntry()->fields[0]->tests;
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0]->name, "ETF:1-1-0");
    EXPECT_EQ(tests[0]->number, 0);
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
}

TEST_F(ReportExportTest, TheTemplateCommandsStateTable)
{
    version_->assignments->stored = {"WAGES"};
    openWindow();
    acceptNewTemplatesAsFresh();
    ReportViewState& state = window_->state();
    // New Template, OK: new and changed, the list holds the name, the mode list disabled.
    part().NewTemplate();
    EXPECT_TRUE(state.ExportTemplateIsNew);
    EXPECT_TRUE(state.ExportTemplateChanged);
    EXPECT_FALSE(window_->cbExportMode().isEnabled());
    EXPECT_EQ(window_->cbExportMode().currentText(), "FRESH");
    EXPECT_EQ(storedEntry()->profile, "PAYROLL");

    // Reset, "Yes", and the save fails: the command ends with everything kept.
    storedEntry()->updateStatus = -1;
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    part().ResetTemplate();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].title, "New or Changed Export Template");
    EXPECT_EQ(boxes_->boxes()[1].text, "UpdateExportTemplate Failure");
    EXPECT_TRUE(state.ExportTemplateIsNew);
    EXPECT_TRUE(state.ExportTemplateChanged);
    EXPECT_TRUE(viewerTemplate());

    // Edit answered "No": the unsaved template stays attached and unsaved.
    boxes_->answer(ui::vbNo);
    exportTemplateDefDialog().install(
        [](QWidget*, const ReportVersionHandle&, const ExportTemplateHandle&,
           const ExportTemplateDefBase&) { return ExportTemplateDefResult{}; });
    part().EditTemplate();
    EXPECT_TRUE(state.ExportTemplateIsNew);
    EXPECT_TRUE(state.ExportTemplateChanged);

    // New Template answered "No", then the new one cancelled: the unsaved template is still
    // the one attached, and still new and changed, so that Save stores it as new and closing
    // asks about it.
    const auto before = viewerTemplate();
    boxes_->answer(ui::vbNo);
    part().NewTemplate();
    EXPECT_EQ(viewerTemplate(), before);
    EXPECT_TRUE(state.ExportTemplateIsNew);
    EXPECT_TRUE(state.ExportTemplateChanged);
    EXPECT_EQ(state.ExportTemplateName, "FRESH");

    // Save stored: flags clear, the list enabled, the new template joins the assignments.
    storedEntry()->updateStatus = 0;
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(part().SaveTemplate());
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template: FRESH Updated");
    EXPECT_FALSE(state.ExportTemplateIsNew);
    EXPECT_FALSE(state.ExportTemplateChanged);
    EXPECT_TRUE(window_->cbExportMode().isEnabled());
    EXPECT_EQ(version_->assignments->stored, (QStringList{"WAGES", "FRESH"}));

    // Reset with neither flag: Entire Page.
    part().ResetTemplate();
    EXPECT_FALSE(viewerTemplate());
    EXPECT_EQ(state.ExportTemplateName, "None");
    EXPECT_EQ(window_->cbExportMode().currentText(), "Entire Page");
}

// Edit Template closed with OK counts as a change only when a value of the template, of a
// field or of a test field differs afterwards; only then does closing the window ask.
TEST_F(ReportExportTest, EditTemplateClosedWithOkAfterChangingNothingAsksNothingAtClose)
{
    using Work = std::function<void(qvlink::IExportTemplate&)>;
    const auto firstField = [](qvlink::IExportTemplate& t) {
        com::Variant out;
        std::int32_t istat = -1;
        EXPECT_EQ(t.GetExportField(0, &out, &istat), win::S_OK);
        return objectOf<qvlink::IExportField>(out);
    };
    const auto separator = [](const char16_t* value) {
        return [value](qvlink::IExportTemplate& t) { (void)t.put_SepChar(com::Bstr(value).get()); };
    };
    struct Case {
        const char* what;
        Work work;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](qvlink::IExportTemplate&) {}, false},
        {"the same value written again", separator(u";"), false},
        {"a change undone",
         [&](qvlink::IExportTemplate& t) {
             separator(u",")(t);
             separator(u";")(t);
         },
         false},
        {"the separator", separator(u","), true},
        {"a field's width", [&](qvlink::IExportTemplate& t) { (void)firstField(t)->put_Width(9); },
         true},
        {"a test field's value",
         [&](qvlink::IExportTemplate& t) {
             com::Variant out;
             std::int32_t istat = -1;
             // A field's default test is number 5.
             (void)firstField(t)->GetExportTestField(5, &out, &istat);
             (void)objectOf<qvlink::IExportTestField>(out)->put_TestValue(
                 com::Bstr(u"OTHER").get());
         },
         true},
        {"a field deleted",
         [](qvlink::IExportTemplate& t) {
             std::int32_t istat = -1;
             (void)t.DeleteExportField(com::Bstr(u"AMOUNT").get(), &istat);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        pick(QStringLiteral("WAGES"));
        exportTemplateDefDialog().install([&](QWidget*, const ReportVersionHandle&,
                                              const ExportTemplateHandle& handle,
                                              const ExportTemplateDefBase&) {
            c.work(*objectIn(handle));
            return ExportTemplateDefResult{true, false};
        });
        const std::size_t before = boxes_->boxes().size();
        part().EditTemplate();
        EXPECT_EQ(window_->state().ExportTemplateChanged, c.changed);
        EXPECT_EQ(window_->cbExportMode().isEnabled(), !c.changed);
        if (c.changed) boxes_->answer(ui::vbNo);
        EXPECT_TRUE(window_->close());
        ASSERT_EQ(boxes_->boxes().size(), before + (c.changed ? 1u : 0u));
        if (c.changed) {
            EXPECT_EQ(boxes_->boxes().back().title, "New or Changed Export Template");
        }
    }
}

TEST_F(ReportExportTest, ANewTemplatesAssignmentFailuresAreReportedAndTheListWrittenBack)
{
    version_->assignments->stored = {"WAGES"};
    openWindow();
    acceptNewTemplatesAsFresh();
    // A refused assignment leaves the list as the server holds it: nothing is written back.
    struct Case {
        std::int32_t assign, update;
        std::vector<QString> boxes;
        int updates;
    };
    const Case cases[] = {
        {-1, 0, {"Export Template: FRESH Updated", "AssignUserExportTemplateList Failure"}, 0},
        {0, -1, {"Export Template: FRESH Updated", "Assign Templates to User Update Failure"}, 1},
    };
    // The second box says the template was saved but not added; No keeps it off the list.
    for (const Case& c : cases) {
        version_->assignments->assignStatus = c.assign;
        version_->assignments->updateStatus = c.update;
        version_->assignments->updates = 0;
        part().NewTemplate();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK).answer(ui::vbNo);
        EXPECT_TRUE(part().SaveTemplate());
        ASSERT_EQ(boxes_->boxes().size(), before + c.boxes.size());
        EXPECT_EQ(boxes_->boxes()[before].text, c.boxes[0]);
        const auto& question = boxes_->boxes()[before + 1];
        EXPECT_EQ(question.text, c.boxes[1] + QStringLiteral("\r\n\r\nThe export template FRESH "
                                                             "was saved, but it was not added to "
                                                             "the templates assigned to you.\r\n"
                                                             "\r\nAdd it again?"));
        EXPECT_EQ(question.style & 0xF, ui::vbYesNo);
        EXPECT_EQ(version_->assignments->updates, c.updates);
        EXPECT_EQ(version_->assignments->stored, QStringList{"WAGES"});
        EXPECT_FALSE(window_->state().ExportTemplateIsNew);
    }

    // Yes tries the addition again (refused here once more, and then left).
    version_->assignments->assignStatus = 0;
    version_->assignments->updateStatus = -1;
    version_->assignments->updates = 0;
    part().NewTemplate();
    boxes_->answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbNo);
    EXPECT_TRUE(part().SaveTemplate());
    EXPECT_EQ(version_->assignments->updates, 2);
}

// The version's connection has gone: no later try of the addition can succeed, so the box
// says the connection is lost, once, and asks nothing.
TEST_F(ReportExportTest, ANewTemplatesAssignmentAfterTheConnectionWentIsReportedOnceWithTheCause)
{
    version_->assignments->stored = {"WAGES"};
    openWindow();
    acceptNewTemplatesAsFresh();
    version_->assignments->updateStatus = -1;
    version_->disconnected = true;
    part().NewTemplate();
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_TRUE(part().SaveTemplate());
    ASSERT_EQ(boxes_->boxes().size(), before + 2);
    const auto& reported = boxes_->boxes()[before + 1];
    EXPECT_EQ(reported.text,
              QStringLiteral("Assign Templates to User Update Failure\r\n\r\nThe export "
                             "template FRESH was saved, but it was not added to the "
                             "templates assigned to you.\r\n\r\nThe connection to the "
                             "server is lost. Close this window and open the report "
                             "again."));
    EXPECT_EQ(reported.style & 0xF, ui::vbOKOnly);
    EXPECT_EQ(version_->assignments->updates, 1) << "not tried again";
}

TEST_F(ReportExportTest, AfterAFailedFetchTheModeListShowsTheTemplateInUse)
{
    // GONE is listed, then deleted on the server before it is picked.
    version_->templates.push_back(stored("GONE", {exportField(0, "NAME")}));
    const auto forget = [&](const char* name) {
        std::erase_if(version_->templates,
                      [&](const auto& t) { return t->description == QString::fromLatin1(name); });
    };
    openWindow();
    DropDownCombo& modes = window_->cbExportMode();
    ReportViewState& state = window_->state();
    const auto failedPick = [&] {
        boxes_->answer(ui::vbOK);
        modes.setCurrentIndex(modes.findText(QStringLiteral("GONE")));
        part().cbExportMode_Click();
        EXPECT_EQ(boxes_->boxes().back().text, "GetExportTemplate Failure");
    };

    // From Entire Page: Entire Page it stays.
    part().cbExportMode_DropDown();
    forget("GONE");
    failedPick();
    EXPECT_EQ(modes.currentText(), "Entire Page");
    EXPECT_EQ(state.ExportTemplateName, "None");
    EXPECT_FALSE(viewerTemplate());

    // From a template: the template stays, and so does its name in the list.
    version_->templates.push_back(stored("GONE", {exportField(0, "NAME")}));
    pick(QStringLiteral("WAGES"));
    forget("GONE");
    failedPick();
    EXPECT_EQ(modes.currentText(), "WAGES");
    EXPECT_EQ(state.ExportTemplateName, "WAGES");
    ASSERT_TRUE(viewerTemplate());
    EXPECT_EQ(storedEntry()->description, "WAGES");
    EXPECT_EQ(entries(window_->cbExportFields()), (QStringList{"NAME", "AMOUNT"}));

    // Reset of a changed template that can no longer be read: no template, not the old one.
    part().QvLens1_HeaderOrFooterChanged();
    ASSERT_TRUE(state.ExportTemplateChanged);
    forget("WAGES");
    boxes_->answer(ui::vbNo).answer(ui::vbOK);
    part().ResetTemplate();
    EXPECT_EQ(boxes_->boxes().back().text, "GetExportTemplate Failure");
    EXPECT_FALSE(viewerTemplate());
    EXPECT_EQ(modes.currentText(), "Entire Page");
    EXPECT_EQ(state.ExportTemplateName, "None");
    EXPECT_FALSE(state.ExportTemplateChanged);
    EXPECT_TRUE(modes.isEnabled());
    EXPECT_FALSE(enabled("mnuExportEditTemplate"));
    EXPECT_EQ(window_->cbExportFields().count(), 0);
}

// The template in use was deleted by another user: Save asks before Update stores it again.
TEST_F(ReportExportTest, SavingATemplateDeletedElsewhereAsksFirst)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    part().QvLens1_HeaderOrFooterChanged();
    std::erase_if(version_->templates, [](const auto& t) { return t->description == "WAGES"; });
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbNo);
    EXPECT_FALSE(part().SaveTemplate());
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The export template WAGES no longer exists on the server")));
    EXPECT_EQ(storedEntry()->updates, 0);
    EXPECT_TRUE(window_->state().ExportTemplateChanged);

    boxes_->answer(ui::vbYes).answer(ui::vbOK); // then "Export Template: WAGES Updated"
    EXPECT_TRUE(part().SaveTemplate());
    EXPECT_EQ(storedEntry()->updates, 1);
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
}

TEST_F(ReportExportTest, TemplatesChosenInTheListAskBeforeReplacingAChangedOne)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    part().QvLens1_HeaderOrFooterChanged();
    ASSERT_TRUE(window_->state().ExportTemplateChanged);
    exportTemplateListDialog().install(
        [](QWidget*, const std::shared_ptr<clsServer>&, const ReportVersionHandle&) {
            return ExportTemplateListResult{false, QStringLiteral("EMPTY")};
        });
    boxes_->answer(ui::vbCancel);
    part().MaintainTemplates();
    EXPECT_EQ(window_->state().ExportTemplateName, "WAGES");
    EXPECT_TRUE(window_->state().ExportTemplateChanged);

    boxes_->answer(ui::vbNo);
    part().MaintainTemplates();
    EXPECT_EQ(window_->state().ExportTemplateName, "EMPTY");
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
    EXPECT_TRUE(window_->cbExportMode().isEnabled());
    // A template without fields: nothing to save yet, no field to edit.
    EXPECT_EQ(window_->cbExportFields().count(), 0);
    EXPECT_FALSE(exportButton("EditExportField"));
}

TEST_F(ReportExportTest, ARightClickOnASelectionOffersTheExportPopupAndTheToolbarIsRemembered)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    // Nothing selected: no popup.
    part().QvLens1_RightClick();
    EXPECT_TRUE(popups_->shown().empty());
    selectOnPage("AMOUNT");
    exportFieldDialog().install([](const ExportFieldEditRequest&) { return false; });
    popups_->choose(QStringLiteral("mnuPopupExpDefNewField"));
    part().QvLens1_RightClick();
    ASSERT_EQ(popups_->shown().size(), 1u);
    EXPECT_EQ(popups_->shown()[0].menu, "mnuPopupExportDefinition");
    EXPECT_EQ(storedEntry()->fields.size(), 2u);

    // View > Export Toolbar off: hidden, stored, and the next window starts without it.
    ASSERT_FALSE(window_->tbExportToolbar().isHidden());
    window_->menu(QStringLiteral("mnuViewExportToolbar")).click();
    EXPECT_TRUE(window_->tbExportToolbar().isHidden());
    EXPECT_EQ(setting("ViewExportToolbar"), "0");
    frmReportView* next = open(version_.get());
    EXPECT_TRUE(next->tbExportToolbar().isHidden());
    EXPECT_FALSE(next->menu(QStringLiteral("mnuViewExportToolbar")).checked());
}

// Export Data through the program's export dialog, worked as a user would.
class ExportDialogTest : public ReportExportTest {
protected:
    ExportDialogTest() { installOpeners(); }
    // Opens the dialog over the window, lets `work` set its controls and press a button.
    void exportWith(const std::function<void(QDialog&)>& work)
    {
        dialogs_->respond([work](QDialog& shown) {
            EXPECT_EQ(shown.objectName(), "frmExport");
            work(shown);
            return shown.result();
        });
        part().ExportData();
    }
    static void press(QDialog& dialog, const char* button)
    {
        control<QAbstractButton>(dialog, button).click();
    }
    QString file(const char* name) const { return QDir(outDir()).filePath(QLatin1String(name)); }
    static QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QString outDir() const { return QString::fromStdString(out_.path()); }
    qvtest::TempDir out_;
};

TEST_F(ExportDialogTest, SettingsAreReadAndWrittenPerServerProfileAndTemplate)
{
    // Section, "Empty" as missing, an extension alone getting the profile in front.
    const QString section = QStringLiteral("DEMO\\Reports\\PAYROLL\\WAGES");
    ui::SaveSetting(section, QStringLiteral("ExportDirectory"), QStringLiteral("Empty"));
    ui::SaveSetting(section, QStringLiteral("ExportExtension"), QStringLiteral(".csv"));
    ui::SaveSetting(section, QStringLiteral("ExportMethod"), QStringLiteral("Interactive"));
    ui::SaveSetting(section, QStringLiteral("ExportOpenWith"), QStringLiteral("/usr/bin/true"));
    version_->templates[0]->directory = outDir();
    openWindow();
    pick(QStringLiteral("WAGES"));
    exportWith([&](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "edtExportFile").text(),
                  outDir() + QStringLiteral("/PAYROLL.csv"));
        EXPECT_TRUE(control<QRadioButton>(d, "optInteractive").isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, "optOpenWith").isChecked());
        EXPECT_EQ(control<QLineEdit>(d, "edtTargetApp").text(), "/usr/bin/true");
        EXPECT_FALSE(control<QRadioButton>(d, "optFilter").isEnabled());
        EXPECT_TRUE(control<QRadioButton>(d, "optOpenDefault").isEnabled());
        // The template's options as the details show them.
        EXPECT_EQ(control<QLineEdit>(d, "edtSepChar").text(), ";");
        EXPECT_TRUE(control<QRadioButton>(d, "optQuoteAll").isChecked());
        EXPECT_FALSE(control<QCheckBox>(d, "chkExportHeadings").isChecked());
        EXPECT_EQ(boxLimit(control<QLineEdit>(d, "edtSepChar")), 1);
        // Current Page forces Automatic and holds it.
        control<QRadioButton>(d, "optCurrent").click();
        EXPECT_TRUE(control<QRadioButton>(d, "optAutomatic").isChecked());
        EXPECT_FALSE(control<QRadioButton>(d, "optAutomatic").isEnabled());
        control<QRadioButton>(d, "optDoNotOpen").click();
        control<QLineEdit>(d, "edtExportFile").setText(QStringLiteral("  ") + file("one.txt"));
        press(d, "btnExport");
    });
    EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportDirectory")), outDir() + "/");
    EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportExtension")), "one.txt");
    EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportMethod")), "Automatic");
    EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportOpenWith")), "DoNotOpen");
    EXPECT_FALSE(read(file("one.txt")).isEmpty());

    // Entire Page: the section without a template, the profile's text file in the home
    // directory by default.
    part().ResetTemplate();
    exportWith([&](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "edtExportFile").text(),
                  QDir::homePath() + QStringLiteral("/PAYROLL.txt"));
        EXPECT_FALSE(control<QCheckBox>(d, "chkExportHeadings").isEnabled());
        press(d, "btnCancel");
    });
    EXPECT_EQ(ui::GetSetting(QStringLiteral("DEMO\\Reports\\PAYROLL"),
                             QStringLiteral("ExportExtension"), QStringLiteral("<none>")),
              "<none>");
}

TEST_F(ExportDialogTest, TheTemplatesOptionsComeBackAfterExportAndAfterCancel)
{
    openWindow();
    pick(QStringLiteral("WAGES"));
    const auto entry = storedEntry();
    const auto answer = [&](const char* button, const char* name) {
        exportWith([&](QDialog& d) {
            control<QCheckBox>(d, "chkNoSeparator").click();
            control<QRadioButton>(d, "optDontQuote").click();
            control<QCheckBox>(d, "chkExportHeadings").setChecked(true);
            control<QLineEdit>(d, "edtExportFile").setText(file(name));
            press(d, button);
        });
        EXPECT_EQ(entry->separator, ";");
        EXPECT_EQ(entry->quote, "1");
        EXPECT_EQ(entry->quoteChar, "'");
        EXPECT_EQ(entry->headings, 0);
        EXPECT_TRUE(viewerTemplate());
    };
    answer("btnExport", "all.txt");
    const QString written = read(file("all.txt"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("NAME"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QLatin1Char(';')));
    answer("btnCancel", "never.txt");
    EXPECT_FALSE(QFile::exists(file("never.txt")));
}

TEST_F(ExportDialogTest, NoToOverwriteWritesNothingAndChecksKeepTheDialogOpen)
{
    openWindow();
    QFile existing(file("kept.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    // Unreadable, it is still asked about.
    existing.setPermissions(QFileDevice::WriteOwner);
    boxes_->answer(ui::vbOK).answer(ui::vbNo);
    exportWith([&](QDialog& d) {
        control<QRadioButton>(d, "optRange").click();
        press(d, "btnExport");
        EXPECT_EQ(boxes_->boxes().back().text, "Range is required");
        control<QRadioButton>(d, "optAll").click();
        control<QLineEdit>(d, "edtExportFile").setText(file("kept.txt"));
        press(d, "btnExport");
        EXPECT_EQ(boxes_->boxes().back().text, "Overwrite existing Export File?");
        press(d, "btnCancel");
    });
    existing.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(read(file("kept.txt")), "kept");
    EXPECT_EQ(ui::GetSetting(QStringLiteral("DEMO\\Reports\\PAYROLL"),
                             QStringLiteral("ExportMethod"), QStringLiteral("<none>")),
              "<none>");
}

// The viewer reads a range loosely ("2.5" as pages 2 to 5, "3-1" as page 3, "0" as a failed
// export): each such range is refused with its reason, writes nothing and leaves the dialog
// open; the range the user then corrects is exported.
TEST_F(ExportDialogTest, ARangeThatCannotBeReadWholeIsRefusedAndWritesNothing)
{
    openWindow();
    const char* const greater = "Range field is greater than number of pages.";
    const std::pair<const char*, const char*> refused[] = {
        {"2.5", "\"2.5\" is not a whole number; page numbers start at 1."},
        {"3-1", "Invalid range expression."},
        {"1-", "Empty field in range expression."},
        {"0", "\"0\" names no page; page numbers start at 1."},
        {"0-2", "\"0\" names no page; page numbers start at 1."},
        {"-1", "\"-1\" is a negative number; page numbers start at 1."},
        {"2147483648", greater},
        {"4", greater},
    };
    for (std::size_t i = 0; i < std::size(refused); ++i)
        boxes_->answer(ui::vbOK);
    exportWith([&](QDialog& d) {
        control<QRadioButton>(d, "optRange").click();
        control<QLineEdit>(d, "edtExportFile").setText(file("range.txt"));
        for (const auto& [range, message] : refused) {
            control<QLineEdit>(d, "edtRange").setText(QString::fromLatin1(range));
            press(d, "btnExport");
            EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(message)) << range;
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly + ui::vbExclamation);
            EXPECT_FALSE(QFile::exists(file("range.txt"))) << range;
        }
        control<QLineEdit>(d, "edtRange").setText(QStringLiteral(" 2-3 "));
        press(d, "btnExport");
    });
    EXPECT_EQ(boxes_->boxes().size(), std::size(refused));
    EXPECT_TRUE(QFile::exists(file("range.txt")));
}

// The user asked for the filter's pages: with its index gone nothing is written (never
// every page), the box names the filter, and the dialog stays open for another choice.
TEST_F(ExportDialogTest, AFilterWhoseIndexIsGoneIsRefusedAndWritesNothing)
{
    openWindow();
    ReportViewState& state = window_->state();
    state.IndexFilters.push_back({{}, QStringLiteral("BIG"), QStringLiteral("GONE")});
    state.CurrentIndexMode = QStringLiteral("BIG");
    boxes_->answer(ui::vbOK);
    exportWith([&](QDialog& d) {
        ASSERT_TRUE(control<QRadioButton>(d, "optFilter").isEnabled());
        control<QRadioButton>(d, "optFilter").click();
        control<QLineEdit>(d, "edtExportFile").setText(file("filtered.txt"));
        press(d, "btnExport");
        ASSERT_FALSE(boxes_->boxes().empty()) << "the export went on";
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QStringLiteral("The filter BIG can no longer be used")));
        press(d, "btnCancel");
    });
    EXPECT_FALSE(QFile::exists(file("filtered.txt")));
    EXPECT_EQ(ui::GetSetting(QStringLiteral("DEMO\\Reports\\PAYROLL"),
                             QStringLiteral("ExportExtension"), QStringLiteral("<none>")),
              "<none>");
}

// A program that records how many arguments it got and each on a line, then exits with
// `status`.
void writeRecordingProgram(const QString& program, const QString& record, int status = 0)
{
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toStdString() +
                  ".part' && mv '" + record.toStdString() + ".part' '" + record.toStdString() +
                  "'\nexit " + std::to_string(status) + "\n")
                     .c_str());
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ExportDialogTest, OpenWithStartsTheProgramWithTheFileAsItsOneArgument)
{
    // A program path with a blank; a file name with a blank and a shell character.
    ASSERT_TRUE(QDir(outDir()).mkdir(QStringLiteral("my tools")));
    const QString program = outDir() + QStringLiteral("/my tools/viewer");
    const QString record = outDir() + QStringLiteral("/record");
    writeRecordingProgram(program, record);
    // The program's own launcher, not the test program's recording one.
    const ui::ScopedService<ui::ProcessLauncher> realStarts(nullptr);
    openWindow();
    exportWith([&](QDialog& d) {
        control<QRadioButton>(d, "optOpenWith").click();
        control<QLineEdit>(d, "edtTargetApp").setText(program);
        control<QLineEdit>(d, "edtExportFile").setText(file("a b;c.txt"));
        press(d, "btnExport");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000));
    EXPECT_EQ(read(record), QStringLiteral("1\n") + file("a b;c.txt") + QStringLiteral("\n"));
}

TEST_F(ExportDialogTest, OpenWithTheDefaultApplicationRunsTheOpenerAndReportsItsFailure)
{
    ASSERT_TRUE(QDir(outDir()).mkdir(QStringLiteral("my tools")));
    const QString opener = outDir() + QStringLiteral("/my tools/opener");
    setSetting("Document Opener", opener.toStdString());
    const ui::ScopedService<ui::ProcessLauncher> realStarts(nullptr);
    const struct {
        int exitStatus;
        const char* text; // "" for no box
        const char* title;
    } cases[] = {{0, "", ""},
                 {2, "File not found", "Run Associated Application Error: 2"},
                 {3, "No association for file extension", "Run Associated Application Error: 31"},
                 {4, "Unknown error", "Run Associated Application Error: 0"}};
    openWindow();
    for (const auto& c : cases) {
        const QString record = outDir() + QStringLiteral("/opened%1").arg(c.exitStatus);
        // A new export file each time, so that no overwrite question comes first.
        const QString exported = outDir() + QStringLiteral("/a b;c%1.txt").arg(c.exitStatus);
        writeRecordingProgram(opener, record, c.exitStatus);
        if (*c.text) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        exportWith([&](QDialog& d) {
            control<QRadioButton>(d, "optOpenDefault").click();
            control<QLineEdit>(d, "edtExportFile").setText(exported);
            press(d, "btnExport");
        });
        // The opener is waited for: it has run when the export is over.
        EXPECT_EQ(read(record), QStringLiteral("1\n") + exported + QStringLiteral("\n"));
        ASSERT_EQ(boxes_->boxes().size(), before + (*c.text ? 1 : 0)) << c.exitStatus;
        if (!*c.text) continue;
        EXPECT_EQ(boxes_->boxes().back().text, c.text);
        EXPECT_EQ(boxes_->boxes().back().title, c.title);
        EXPECT_EQ(boxes_->boxes().back().style & ui::vbExclamation, ui::vbExclamation);
    }
    EXPECT_EQ(
        ui::GetSetting(QStringLiteral("DEMO\\Reports\\PAYROLL"), QStringLiteral("ExportOpenWith")),
        "Default");
}

} // namespace
} // namespace desk::test
