// Every value the export windows read of a template, a field and a test field, its read
// refused and then dropped in turn: the window reports the failure once, in the words every
// window uses (the lost connection reported as lost), shows none of the values and stores
// nothing; once the cause is gone it opens, and an untouched OK stores every value exactly as
// it was.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/ReadFault.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/common/tests/TemplateKeepingViewer.h"
#include "desk/export/ExportOpenersInstall.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportFieldEditLogic.h"
#include "desk/export/frmExportLogic.h"
#include "desk/export/frmExportTemplateDefLogic.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/export/frmExportTestFieldEditLogic.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/ExportOpeners.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

using qvlink::ErrorCode;

// A read failed as the library fails one of that kind.
HRESULT raised(ErrorCode code)
{
    const bool dropped = code != ErrorCode::Refused;
    return com::reportError(
        com::GUID_NULL,
        std::string_view(dropped ? "The server did not answer" : "The server refused the request"),
        com::GUID_NULL, win::DISP_E_EXCEPTION, static_cast<com::DWORD>(code));
}

// The version the template belongs to; its connection is gone once a read has dropped.
class Version : public ReportVersionStub<Version> {
public:
    HRESULT IsConnected(std::int32_t* connected) override
    {
        *connected = disconnected ? 0 : 1;
        return win::S_OK;
    }
    HRESULT get_profile(BSTR* name) override
    {
        if (profileFault) return raised(*profileFault);
        return giveText(name, u"INVOICE");
    }
    bool disconnected = false;
    std::optional<ErrorCode> profileFault;
};

// An index whose number's read fails as a test sets it.
class Index : public IndexDefStub<Index> {
public:
    HRESULT get_IndexNumber(std::int32_t* number) override
    {
        if (fault) return raised(*fault);
        *number = 7;
        return win::S_OK;
    }
    std::optional<ErrorCode> fault;
};

// The viewer, counting the exports it was asked for.
class CountingViewer : public TemplateKeepingViewer {
public:
    ServerValue<std::int32_t> exportReport(const QString&, bool, const QString&, std::int32_t index,
                                           const SearchCriteriaCollectionHandle&,
                                           const ExportTemplateHandle&, bool) override
    {
        indexes.push_back(index);
        return {ServerResult(win::S_OK), 0};
    }
    std::vector<std::int32_t> indexes;
};

// A template with one field, which holds one listed test field beside its default one.
struct Entries {
    Entries()
    {
        exportTemplate->description = QStringLiteral("INVOICES");
        exportTemplate->directory = QStringLiteral("/data/");
        exportTemplate->file = QStringLiteral(".csv");
        exportTemplate->collapse = QStringLiteral("1");
        exportTemplate->separator = QStringLiteral(";");
        exportTemplate->quote = QStringLiteral("2");
        exportTemplate->quoteChar = QStringLiteral("'");
        exportTemplate->startApp = exportTemplate->method = QStringLiteral("0");
        exportTemplate->headings = 1;
        field->name = QStringLiteral("AMOUNT");
        field->type = QStringLiteral("c");
        field->level = QStringLiteral("0");
        field->repeat = QStringLiteral("Y");
        field->line = standard->line = 4;
        field->column = standard->column = 9;
        field->width = standard->width = 3;
        test->number = 0;
        test->name = QStringLiteral("TOTAL");
        test->trueTest = QStringLiteral("1");
        test->value = QStringLiteral("X9");
        test->type = 16;
        test->line = 2;
        test->column = 5;
        test->width = 7;
        field->tests.push_back(test);
        exportTemplate->fields.push_back(field);
    }
    void mend()
    {
        exportTemplate->readFault = field->readFault = {};
        test->readFault = standard->readFault = {};
        version->disconnected = false;
    }
    // Every value the entries hold, as text.
    [[nodiscard]] QStringList values() const
    {
        const auto& t = *exportTemplate;
        QStringList out{t.description,
                        t.directory,
                        t.file,
                        t.collapse,
                        t.separator,
                        t.quote,
                        t.quoteChar,
                        t.startApp,
                        t.method,
                        t.owner,
                        QString::number(t.headings),
                        QString::number(t.fields.size())};
        const auto& f = *field;
        out << f.name << f.type << f.level << f.repeat << QString::number(f.number)
            << QString::number(f.line) << QString::number(f.column) << QString::number(f.width)
            << QString::number(f.tests.size());
        for (const auto& e : f.tests)
            out << e->name << e->trueTest << e->value << e->level << QString::number(e->number)
                << QString::number(e->type) << QString::number(e->line)
                << QString::number(e->column) << QString::number(e->width);
        return out;
    }

    std::shared_ptr<FakeTemplateEntry> exportTemplate = std::make_shared<FakeTemplateEntry>();
    std::shared_ptr<FakeFieldEntry> field = FakeFieldEntry::made(0);
    std::shared_ptr<FakeTestFieldEntry> standard = field->tests.front();
    std::shared_ptr<FakeTestFieldEntry> test = std::make_shared<FakeTestFieldEntry>();
    com::ComPtr<Version> version = com::makeObject<Version>();
};

// The definition dialog over the entries' template, in the entries' version.
void attachDefinitionDialog(frmExportTemplateDefLogic& l, Entries& e)
{
    l.setExpTemplate(templateHandle(com::makeObject<FakeExportTemplate>(e.exportTemplate)));
    l.setRptVersion(versionHandle(e.version));
}

// One value whose read fails.
struct Value {
    const char* name;
    std::function<void(Entries&, ErrorCode)> fail;
};

template <class Entry, class Member>
Value value(const char* name, std::shared_ptr<Entry> Entries::*object, Member Entry::*member)
{
    return {name, [object, member](Entries& e, ErrorCode code) {
                Entry& entry = *(e.*object);
                entry.readFault = {&(entry.*member), code};
            }};
}

const std::vector<Value> kTemplateValues = {
    value("name", &Entries::exportTemplate, &FakeTemplateEntry::description),
    value("directory", &Entries::exportTemplate, &FakeTemplateEntry::directory),
    value("file", &Entries::exportTemplate, &FakeTemplateEntry::file),
    value("collapse", &Entries::exportTemplate, &FakeTemplateEntry::collapse),
    value("separator", &Entries::exportTemplate, &FakeTemplateEntry::separator),
    value("quote", &Entries::exportTemplate, &FakeTemplateEntry::quote),
    value("quote character", &Entries::exportTemplate, &FakeTemplateEntry::quoteChar),
    value("headings", &Entries::exportTemplate, &FakeTemplateEntry::headings),
    value("field count", &Entries::exportTemplate, &FakeTemplateEntry::fields),
};

// Values only a store compares (the template's values as loaded), which no editor shows.
const std::vector<Value> kLoadedOnlyValues = {
    value("owner", &Entries::exportTemplate, &FakeTemplateEntry::owner),
    value("method", &Entries::exportTemplate, &FakeTemplateEntry::method),
    value("application", &Entries::exportTemplate, &FakeTemplateEntry::application),
};

const std::vector<Value> kFieldValues = {
    value("field number", &Entries::field, &FakeFieldEntry::number),
    value("field name", &Entries::field, &FakeFieldEntry::name),
    value("field type", &Entries::field, &FakeFieldEntry::type),
    value("field level", &Entries::field, &FakeFieldEntry::level),
    value("field repeat", &Entries::field, &FakeFieldEntry::repeat),
    value("field line", &Entries::field, &FakeFieldEntry::line),
    value("field column", &Entries::field, &FakeFieldEntry::column),
    value("field width", &Entries::field, &FakeFieldEntry::width),
};

// The values of a test field: the listed one, or the default one where `standard`.
std::vector<Value> testValues(std::shared_ptr<FakeTestFieldEntry> Entries::*which)
{
    return {value("test number", which, &FakeTestFieldEntry::number),
            value("test name", which, &FakeTestFieldEntry::name),
            value("test for true", which, &FakeTestFieldEntry::trueTest),
            value("test literal", which, &FakeTestFieldEntry::value),
            value("test level", which, &FakeTestFieldEntry::level),
            value("test type", which, &FakeTestFieldEntry::type),
            value("test line", which, &FakeTestFieldEntry::line),
            value("test column", which, &FakeTestFieldEntry::column),
            value("test width", which, &FakeTestFieldEntry::width)};
}

// Runs `check` for every value under each fault, on entries made anew with that value's read
// failed (and, for a dropped read, the version's connection gone).
void forEachFault(const std::vector<Value>& values,
                  const std::function<void(Entries&, const ReadFault&)>& check)
{
    for (const Value& v : values) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE(std::string(v.name) + ", " + f.name);
            Entries e;
            v.fail(e, f.code);
            e.version->disconnected = f.dropped;
            check(e, f);
        }
    }
}

class ExportReadFaultsTest : public DeskTest {};

TEST_F(ExportReadFaultsTest, TheTestFieldEditorDoesNotOpenOnAValueItCouldNotRead)
{
    forEachFault(testValues(&Entries::test), [](Entries& e, const ReadFault& f) {
        const QStringList before = e.values();
        frmExportTestFieldEditLogic l;
        l.setExportTestFld(testFieldHandle(com::makeObject<FakeExportTestField>(e.test)));
        l.setRptVersion(versionHandle(e.version));
        const ExportTestFieldOpening failed = l.Load();
        ASSERT_TRUE(failed.unread);
        EXPECT_EQ(failed.unread->text, textAfter("The export test field could not be read.", f));
        EXPECT_TRUE(l.OK(failed.texts, failed.trueTest));
        EXPECT_EQ(e.values(), before) << "nothing stored";

        e.mend();
        const ExportTestFieldOpening opened = l.Load();
        ASSERT_FALSE(opened.unread);
        EXPECT_FALSE(l.OK(opened.texts, opened.trueTest));
        EXPECT_EQ(e.values(), before) << "stored as it was";
    });
}

TEST_F(ExportReadFaultsTest, TheFieldEditorDoesNotOpenOnAFieldValueItCouldNotRead)
{
    forEachFault(kFieldValues, [](Entries& e, const ReadFault& f) {
        const QStringList before = e.values();
        frmExportFieldEditLogic l;
        l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        l.setRptVersion(versionHandle(e.version));
        const ExportFieldOpening failed = l.Load();
        ASSERT_TRUE(failed.unread);
        EXPECT_EQ(failed.unread->text, textAfter("The export field could not be read.", f));
        EXPECT_TRUE(l.OK(failed.texts, failed.repeatData));
        EXPECT_FALSE(l.Cancelled());
        EXPECT_EQ(e.values(), before) << "nothing stored";

        e.mend();
        const ExportFieldOpening opened = l.Load();
        ASSERT_FALSE(opened.unread);
        ASSERT_FALSE(opened.message);
        EXPECT_FALSE(l.OK(opened.texts, opened.repeatData));
        EXPECT_EQ(e.values(), before) << "stored as it was";
    });
}

// A test field that cannot be read leaves the list short: the editor opens to say so, lists
// none, offers no new test field, and its OK stores nothing.
TEST_F(ExportReadFaultsTest, TheFieldEditorStoresNothingWhenATestFieldCouldNotBeRead)
{
    std::vector<Value> values = testValues(&Entries::test);
    for (Value& v : testValues(&Entries::standard))
        values.push_back(std::move(v));
    forEachFault(values, [](Entries& e, const ReadFault& f) {
        const QStringList before = e.values();
        frmExportFieldEditLogic l;
        l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        l.setRptVersion(versionHandle(e.version));
        const ExportFieldOpening failed = l.Load();
        ASSERT_FALSE(failed.unread);
        ASSERT_TRUE(failed.message);
        const QString text = textAfter("The test fields of the export field could not be read.", f);
        EXPECT_EQ(failed.message->text, text);
        EXPECT_TRUE(l.rows().empty());
        EXPECT_EQ(failed.texts.literal, QString()) << "no literal shown";
        EXPECT_FALSE(l.newTestEnabled());
        const auto refused = l.OK(failed.texts, failed.repeatData);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message.text, text);
        EXPECT_FALSE(l.Cancelled());
        EXPECT_EQ(e.values(), before) << "nothing stored";

        e.mend();
        const ExportFieldOpening opened = l.Load();
        ASSERT_FALSE(opened.message);
        EXPECT_EQ(l.rows().size(), 1u);
        EXPECT_FALSE(l.OK(opened.texts, opened.repeatData));
        EXPECT_EQ(e.values(), before) << "stored as it was";
    });
}

TEST_F(ExportReadFaultsTest, TheDefinitionDialogStoresNothingItCouldNotRead)
{
    struct Case {
        const std::vector<Value>& values;
        const char* first;
        bool opens; // with the box, to say the fields could not be read
    };
    const Case cases[] = {
        {kTemplateValues, "The export template could not be read.", false},
        {kFieldValues, "The fields of the export template could not be read.", true},
        // Save would compare the edit against them: shown, nothing may be stored.
        {kLoadedOnlyValues, "The export template could not be read.", true},
    };
    for (const Case& c : cases) {
        forEachFault(c.values, [&](Entries& e, const ReadFault& f) {
            const QStringList before = e.values();
            frmExportTemplateDefLogic l;
            attachDefinitionDialog(l, e);
            const ExportTemplateOpening failed = l.Load();
            const auto& box = c.opens ? failed.message : failed.unread;
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, textAfter(c.first, f));
            EXPECT_EQ(bool(failed.unread), !c.opens);
            EXPECT_FALSE(failed.okEnabled);
            EXPECT_FALSE(failed.saveEnabled);
            EXPECT_TRUE(l.rows().empty());
            const auto refused = l.OK(failed.settings);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->message.text, box->text);
            const auto notSaved = l.SaveTemplate(failed.settings, nullptr);
            ASSERT_TRUE(notSaved);
            EXPECT_EQ(notSaved->text, box->text);
            EXPECT_EQ(e.exportTemplate->updates, 0);
            EXPECT_EQ(e.values(), before) << "nothing stored";

            e.mend();
            const ExportTemplateOpening opened = l.Load();
            ASSERT_FALSE(opened.unread);
            ASSERT_FALSE(opened.message);
            EXPECT_EQ(opened.shownName, "INVOICES");
            EXPECT_EQ(l.rows().size(), 1u);
            EXPECT_FALSE(l.OK(opened.settings));
            EXPECT_EQ(e.values(), before) << "stored as it was";
        });
    }
}

// The export dialog does not open over a window's template it could not read: the window
// keeps the template, whose options are not written back from values never read.
TEST_F(ExportReadFaultsTest, TheExportDialogDoesNotOpenOverATemplateItCouldNotRead)
{
    forEachFault(kTemplateValues, [](Entries& e, const ReadFault& f) {
        const QStringList before = e.values();
        TemplateKeepingViewer viewer;
        const ExportTemplateHandle attached =
            templateHandle(com::makeObject<FakeExportTemplate>(e.exportTemplate));
        viewer.chosen = attached;
        frmExportLogic l;
        ExportRequest request;
        request.version = versionHandle(e.version);
        request.viewer = &viewer;
        request.indexMode = QStringLiteral("Page Number");
        l.setRequest(request);
        const ExportOpening failed = l.Load();
        ASSERT_TRUE(failed.unread);
        EXPECT_EQ(failed.unread->text, textAfter("The export template could not be read.", f));
        EXPECT_TRUE(viewer.chosen == attached) << "the window keeps its template";
        EXPECT_FALSE(l.Restore());
        EXPECT_EQ(e.values(), before) << "nothing stored";

        e.mend();
        const ExportOpening opened = l.Load();
        ASSERT_FALSE(opened.unread);
        ASSERT_TRUE(opened.details);
        EXPECT_EQ(opened.details->separator, ";");
        EXPECT_EQ(opened.entries, QStringList{"INVOICES"});
        EXPECT_FALSE(l.Restore());
        EXPECT_EQ(e.values(), before) << "put back as it was";
    });
}

// A test field read again for its row after its editor's OK: the row it had stays, the box
// reports the failure, OK stores nothing, and Cancel puts the test fields back as they opened.
// A test field whose number Cancel cannot read is not taken for one to delete: it may be the
// default one.
TEST_F(ExportReadFaultsTest, TheFieldEditorGuessesNoValueWhileEditing)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        Entries e;
        const QStringList before = e.values();
        frmExportFieldEditLogic l;
        l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        l.setRptVersion(versionHandle(e.version));
        const ExportFieldOpening opened = l.Load();
        ASSERT_TRUE(l.EditTest(0).field);
        e.test->width = 99; // as the test field editor's OK wrote it
        e.test->readFault = {&e.test->line, f.code};
        e.version->disconnected = f.dropped;
        const auto reported_ = l.afterEditTest(true);
        ASSERT_TRUE(reported_);
        EXPECT_EQ(reported_->text, textAfter("The export test field could not be read.", f));
        EXPECT_EQ(l.rows().at(0).cells.at(3), "7") << "the row as it was";
        const auto refused = l.OK(opened.texts, opened.repeatData);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message.text, reported_->text);
        EXPECT_FALSE(l.Cancelled());
        EXPECT_EQ(e.values(), before) << "put back as it opened";

        e.mend();
        (void)l.Load();
        ASSERT_FALSE(l.DeleteTests({0}));
        e.standard->readFault = {&e.standard->number, f.code};
        e.version->disconnected = f.dropped;
        const auto notBack = l.Cancelled();
        ASSERT_TRUE(notBack) << "a box says the test fields are not all back";
        EXPECT_EQ(notBack->text,
                  textAfter("The test fields of the export field could not all be put back as "
                            "they were.",
                            f));
        EXPECT_TRUE(e.field->test(5)) << "the default test field stays";

        // Once the cause is gone Cancel puts them back.
        e.mend();
        EXPECT_FALSE(l.Cancelled());
        EXPECT_EQ(e.values(), before);
    }
}

// The definition dialog's field read again after the field editor's OK: the row it had stays,
// the box reports the failure, and OK and Save store nothing. An extension box left while the
// stored extension cannot be read is written, not taken as unchanged.
TEST_F(ExportReadFaultsTest, TheDefinitionDialogGuessesNoValueWhileEditing)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        Entries e;
        frmExportTemplateDefLogic l;
        attachDefinitionDialog(l, e);
        const ExportTemplateOpening opened = l.Load();
        ASSERT_TRUE(l.EditField(0).field);
        e.field->width = 99; // as the field editor's OK wrote it
        e.field->readFault = {&e.field->name, f.code};
        e.version->disconnected = f.dropped;
        const auto reported_ = l.afterEditField(true);
        ASSERT_TRUE(reported_);
        EXPECT_EQ(reported_->text, textAfter("The export field could not be read.", f));
        EXPECT_EQ(l.rows().at(0).cells.at(3), "3") << "the row as it was";
        EXPECT_FALSE(l.saveEnabled());
        const auto refused = l.OK(opened.settings);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message.text, reported_->text);
        const auto notSaved = l.SaveTemplate(opened.settings, nullptr);
        ASSERT_TRUE(notSaved);
        EXPECT_EQ(notSaved->text, reported_->text);
        EXPECT_EQ(e.exportTemplate->updates, 0);

        e.mend();
        (void)l.Load();
        e.exportTemplate->readFault = {&e.exportTemplate->file, f.code};
        EXPECT_FALSE(l.extensionLeft(QString()));
        EXPECT_EQ(e.exportTemplate->file, "") << "the box as it was left";
        EXPECT_TRUE(l.changed());
    }
}

// Through the openers the windows are opened by: a window that could not read what it shows
// reports it in one box and is never shown.
TEST_F(ExportReadFaultsTest, AWindowThatCouldNotReadIsReportedOnceAndNotShown)
{
    installExportOpeners();
    const ReadFault& dropped = kReadFaults[1];
    struct Case {
        const char* window;
        Value value;
        const char* first;
        std::function<void(Entries&)> open;
    };
    TemplateKeepingViewer viewer;
    const Case cases[] = {
        {"test field editor", testValues(&Entries::test)[1],
         "The export test field could not be read.",
         [](Entries& e) {
             EXPECT_FALSE(exportTestFieldDialog()(
                 {nullptr, testFieldHandle(com::makeObject<FakeExportTestField>(e.test)),
                  std::nullopt, QString(), QString(), versionHandle(e.version)}));
         }},
        {"field editor", kFieldValues[5], "The export field could not be read.",
         [](Entries& e) {
             EXPECT_FALSE(exportFieldDialog()(
                 {nullptr, fieldHandle(com::makeObject<FakeExportField>(e.field)), std::nullopt,
                  QString(), versionHandle(e.version)}));
         }},
        {"definition dialog", kTemplateValues[4], "The export template could not be read.",
         [](Entries& e) {
             const ExportTemplateDefResult result = exportTemplateDefDialog()(
                 nullptr, versionHandle(e.version),
                 templateHandle(com::makeObject<FakeExportTemplate>(e.exportTemplate)), {});
             EXPECT_FALSE(result.ok || result.save || result.cancel);
         }},
        {"export dialog", kTemplateValues[4], "The export template could not be read.",
         [&viewer](Entries& e) {
             viewer.chosen = templateHandle(com::makeObject<FakeExportTemplate>(e.exportTemplate));
             ExportRequest request;
             request.version = versionHandle(e.version);
             request.viewer = &viewer;
             exportDialog()(request);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Entries e;
        c.value.fail(e, dropped.code);
        e.version->disconnected = true;
        const std::size_t boxesBefore = boxTexts().size();
        boxes_->answer(ui::vbOK);
        c.open(e);
        EXPECT_EQ(boxes_->pending(), 0u);
        EXPECT_EQ(boxTexts(boxesBefore), QStringList{textAfter(c.first, dropped)});
        EXPECT_TRUE(dialogs_->shown().empty());
    }
}

// The export dialog's own reads of the version: the report profile's name (which names the
// settings kept and the file) and the number of a filter's index. One not read is reported
// as the failure it was, never passed on as "" or 0 (which the viewer would take for every page),
// and nothing is opened or exported; once the cause is gone the same action works.
TEST_F(ExportReadFaultsTest, TheExportDialogReportsAVersionReadThatFailedAndExportsNothing)
{
    struct Read {
        const char* name;
        std::function<void(Entries&, Index&, std::optional<ErrorCode>)> arm;
    };
    const Read reads[] = {
        {"profile name",
         [](Entries& e, Index&, std::optional<ErrorCode> code) { e.version->profileFault = code; }},
        {"filter index", [](Entries&, Index& i, std::optional<ErrorCode> code) { i.fault = code; }},
    };
    for (const Read& read : reads) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE(std::string(read.name) + ", " + f.name);
            Entries e;
            const auto index = com::makeObject<Index>();
            CountingViewer viewer;
            frmExportLogic l;
            ExportRequest request;
            request.version = versionHandle(e.version);
            request.viewer = &viewer;
            request.serverName = QStringLiteral("SRV");
            request.indexMode = QStringLiteral("AMOUNTS");
            request.indexes = {{QStringLiteral("AMOUNTS"),
                                handleOf(static_cast<qvlink::IIndexDef*>(index.get()))}};
            l.setRequest(request);
            ExportChoices choices;
            choices.pages = ExportChoices::Pages::Filter;
            choices.file = QStringLiteral("/nowhere/out.txt");
            const auto act = [&] {
                std::vector<ui::MessageBoxRequest> boxes;
                const ExportOpening opening = l.Load();
                if (opening.unread) return std::vector{*opening.unread};
                if (const auto refused = l.Check(choices)) return std::vector{refused->message};
                // The index read again as the export runs.
                boxes = l.Export(choices);
                return boxes;
            };
            read.arm(e, *index, f.code);
            e.version->disconnected = f.dropped;
            const std::string profileOnly = read.name;
            const char* first = profileOnly == "profile name"
                                    ? "The report profile's name could not be read."
                                    : "The index of the filter AMOUNTS could not be read: nothing "
                                      "was exported.";
            const auto boxes = act();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes.front().text, textAfter(first, f));
            EXPECT_TRUE(viewer.indexes.empty()) << "nothing exported";
            if (profileOnly == "filter index") {
                // Checked, then failed as the export ran.
                read.arm(e, *index, std::nullopt);
                ASSERT_FALSE(l.Check(choices));
                read.arm(e, *index, f.code);
                const auto during = l.Export(choices);
                ASSERT_EQ(during.size(), 1u);
                EXPECT_EQ(during.front().text, textAfter(first, f));
                EXPECT_TRUE(viewer.indexes.empty()) << "nothing exported";
            }

            e.mend();
            read.arm(e, *index, std::nullopt);
            EXPECT_TRUE(act().empty());
            EXPECT_EQ(viewer.indexes, std::vector<std::int32_t>{7});
            EXPECT_EQ(l.SettingsSection(), "SRV\\Reports\\INVOICE");
        }
    }
}

// The editors' OK writes the edit into the field (with its default test field) or the test
// field whole or not at all. Each put in turn is refused, or fails with the connection: the
// box reports it once in the library's words (the lost connection as lost), the objects keep
// what they had before OK, Cancel leaves them so, and an OK once the cause is gone stores
// the edit exactly as an OK without the fault does.
TEST_F(ExportReadFaultsTest, AnEditorsOkWritesItsEditWholeOrNotAtAll)
{
    struct Action {
        const char* name;
        const char* failure;
        // Opens the editor on the entries and presses OK; the refusal, if any.
        std::function<std::optional<ExportEditRefusal>(Entries&)> ok;
        std::function<bool(Entries&)> cancel;
    };
    // One editor per entries, opened anew on each: it holds what Load read.
    struct Editors {
        frmExportFieldEditLogic field;
        frmExportTestFieldEditLogic test;
    };
    auto editors = std::make_shared<Editors>();
    const auto fieldOk = [editors](Entries& e, bool asNew) {
        frmExportFieldEditLogic& l = editors->field = frmExportFieldEditLogic();
        l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        l.setRptVersion(versionHandle(e.version));
        if (asNew) l.setExportFldList(QStringList{});
        ExportFieldOpening opened = l.Load();
        opened.texts.name = QStringLiteral("AMOUNT");
        opened.texts.row = QStringLiteral("7");
        opened.texts.column = QStringLiteral("3");
        opened.texts.length = QStringLiteral("5");
        opened.texts.detail = true;
        return l.OK(opened.texts, !opened.repeatData);
    };
    const auto testOk = [editors](Entries& e, bool asNew) {
        frmExportTestFieldEditLogic& l = editors->test = frmExportTestFieldEditLogic();
        l.setExportTestFld(testFieldHandle(com::makeObject<FakeExportTestField>(e.test)));
        l.setRptVersion(versionHandle(e.version));
        if (asNew) l.setTestFldList(QStringList{});
        ExportTestFieldOpening opened = l.Load();
        opened.texts.name = QStringLiteral("TOTAL");
        opened.texts.row = QStringLiteral("8");
        opened.texts.column = QStringLiteral("4");
        opened.texts.length = QStringLiteral("6");
        opened.texts.detail = true;
        return l.OK(opened.texts, !opened.trueTest);
    };
    const Action actions[] = {
        {"field, edit", "Export Field Write Error", [&](Entries& e) { return fieldOk(e, false); },
         [editors](Entries&) { return !editors->field.Cancelled(); }},
        {"field, new", "Export Field Write Error", [&](Entries& e) { return fieldOk(e, true); },
         [editors](Entries&) { return !editors->field.Cancelled(); }},
        {"test field, edit", "Export Test Field Write Error",
         [&](Entries& e) { return testOk(e, false); }, [](Entries&) { return true; }},
        {"test field, new", "Export Test Field Write Error",
         [&](Entries& e) { return testOk(e, true); }, [](Entries&) { return true; }},
    };
    const auto shared = [](Entries& e) {
        auto fault = std::make_shared<FakePutFault>();
        e.field->putFault = e.standard->putFault = e.test->putFault = fault;
        return fault;
    };
    for (const Action& action : actions) {
        // What the OK stores without a fault, and how many puts it makes.
        Entries reference;
        const auto counted = shared(reference);
        ASSERT_FALSE(action.ok(reference)) << action.name;
        const QStringList edited = reference.values();
        ASSERT_GT(counted->seen, 1) << action.name;
        for (int n = 0; n < counted->seen; ++n) {
            for (const ReadFault& f : kReadFaults) {
                SCOPED_TRACE(std::string(action.name) + ", put " + std::to_string(n) + ", " +
                             f.name);
                Entries e;
                const auto fault = shared(e);
                fault->refuseAt = n;
                fault->code = f.code;
                e.version->disconnected = f.dropped;
                const QStringList before = e.values();
                const auto refused = action.ok(e);
                ASSERT_TRUE(refused);
                EXPECT_EQ(refused->message.text, textAfter(action.failure, f));
                EXPECT_EQ(e.values(), before) << "nothing of the edit stays";
                EXPECT_TRUE(action.cancel(e));
                EXPECT_EQ(e.values(), before) << "Cancel leaves them as they were";

                // The way back out: OK again once the cause is gone stores the edit once.
                e.mend();
                fault->refuseAt = -1;
                EXPECT_FALSE(action.ok(e));
                EXPECT_EQ(e.values(), edited);
            }
        }
    }
}

// A walk of a template's fields, or of a field's test fields, that breaks off as the
// definition dialog or the field editor opens: the box ends with the library's words (the
// lost connection reported as lost), nothing is shown or stored, and once mended it opens.
TEST_F(ExportReadFaultsTest, AWalkThatBreaksOffIsReportedInTheLibrarysWords)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        {
            Entries e;
            e.exportTemplate->fieldWalkFailsAt = 0;
            e.exportTemplate->fieldWalkFault = f.code;
            e.version->disconnected = f.dropped;
            frmExportTemplateDefLogic l;
            attachDefinitionDialog(l, e);
            const ExportTemplateOpening failed = l.Load();
            ASSERT_TRUE(failed.message);
            EXPECT_EQ(failed.message->text,
                      textAfter("The fields of the export template could not be read.", f));
            EXPECT_TRUE(l.rows().empty());
            EXPECT_TRUE(l.OK(failed.settings));
            e.exportTemplate->fieldWalkFailsAt = -1;
            e.mend();
            EXPECT_FALSE(l.Load().message);
            EXPECT_EQ(l.rows().size(), 1u);
        }
        {
            Entries e;
            e.field->testWalkFailsAt = 1;
            e.field->testWalkFault = f.code;
            e.version->disconnected = f.dropped;
            const QStringList before = e.values();
            frmExportFieldEditLogic l;
            l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
            l.setRptVersion(versionHandle(e.version));
            const ExportFieldOpening failed = l.Load();
            ASSERT_TRUE(failed.message);
            EXPECT_EQ(failed.message->text,
                      textAfter("The test fields of the export field could not be read.", f));
            EXPECT_TRUE(l.OK(failed.texts, failed.repeatData));
            EXPECT_EQ(e.values(), before) << "nothing stored";
            e.field->testWalkFailsAt = -1;
            e.mend();
            EXPECT_FALSE(l.Load().message);
        }
    }
}

// The options of one export go into the window's template for the export and back after it.
// Each of their writes in turn is refused, or fails with the connection: the box reports
// it once. One that fails going in exports nothing and leaves the template as it was, kept by
// the window; one that fails going back leaves the window without the template, so that its
// Save cannot store options the user chose for one export. Once the cause is gone the
// template, read again as stored, exports and is put back whole.
TEST_F(ExportReadFaultsTest, AnExportsOptionsGoBackOrTheWindowLetsTheTemplateGo)
{
    ExportChoices choices;
    choices.headings = false;
    choices.separator = QStringLiteral("|");
    choices.quote = ExportChoices::Quote::All;
    choices.quoteChar = QStringLiteral("~");
    choices.file = QStringLiteral("/nowhere/out.txt");
    const auto exportOver = [&](Entries& e, CountingViewer& viewer) {
        viewer.chosen = templateHandle(com::makeObject<FakeExportTemplate>(e.exportTemplate));
        frmExportLogic l;
        ExportRequest request;
        request.version = versionHandle(e.version);
        request.viewer = &viewer;
        request.indexMode = QStringLiteral("Page Number");
        l.setRequest(request);
        EXPECT_FALSE(l.Load().unread);
        auto boxes = l.Export(choices);
        if (const auto restored = l.Restore()) boxes.push_back(*restored);
        return boxes;
    };
    const QString notPutBack = QStringLiteral(
        "The options of the export template INVOICES could not be put back after the export. The "
        "window no longer uses the template, so that they are not stored with it: choose it "
        "again to read it as stored.");
    // Four writes go in (puts 0 to 3), the same four go back (4 to 7).
    for (int n = 0; n < 8; ++n) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE("put " + std::to_string(n) + ", " + f.name);
            Entries e;
            const QStringList before = e.values();
            const auto fault = std::make_shared<FakePutFault>();
            fault->refuseAt = n;
            fault->code = f.code;
            e.exportTemplate->putFault = fault;
            e.version->disconnected = f.dropped;
            CountingViewer viewer;
            const auto boxes = exportOver(e, viewer);
            ASSERT_EQ(boxes.size(), 1u);
            if (n < 4) {
                EXPECT_EQ(boxes.front().text, textAfter("Error Exporting report", f));
                EXPECT_TRUE(viewer.indexes.empty()) << "nothing exported";
                EXPECT_EQ(e.values(), before) << "the template as it was";
                EXPECT_TRUE(viewer.chosen) << "the window keeps it";
            } else {
                EXPECT_EQ(boxes.front().text,
                          notPutBack + QStringLiteral("\r\n\r\n") +
                              textAfter("", f).mid(4)); // the failure after the first line
                EXPECT_EQ(viewer.indexes.size(), 1u);
                EXPECT_FALSE(viewer.chosen) << "the window lets it go";
            }

            // The way back out: the template as stored, read again, exports and goes back
            // whole.
            Entries stored;
            const auto mended = exportOver(stored, viewer);
            EXPECT_TRUE(mended.empty());
            EXPECT_EQ(viewer.indexes.size(), n < 4 ? 1u : 2u);
            EXPECT_EQ(stored.values(), before) << "put back as it was";
            EXPECT_TRUE(viewer.chosen);
        }
    }
}

// The field editor over the entries' field with two more test fields after the listed one,
// numbered 1 and 2, every put of them sharing `fault`.
struct TestFieldNumbering {
    static constexpr const char* kBox = "Export Test Field Number Error";
    static constexpr std::size_t kLeft = 3; // the default test field and the two others

    TestFieldNumbering(Entries& e, const std::shared_ptr<FakePutFault>& fault) : entries(e)
    {
        for (std::int32_t number : {1, 2}) {
            auto t = std::make_shared<FakeTestFieldEntry>();
            t->number = number;
            t->name = QStringLiteral("REST%1").arg(number);
            e.field->tests.push_back(t);
            rest.push_back(t);
        }
        for (const auto& t : e.field->tests)
            t->putFault = fault;
        logic.setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        logic.setRptVersion(versionHandle(e.version));
        opened = logic.Load();
    }
    [[nodiscard]] std::optional<ui::MessageBoxRequest> deleteFirst()
    {
        return logic.DeleteTests({0});
    }
    [[nodiscard]] std::optional<ui::MessageBoxRequest> ok()
    {
        const auto refused = logic.OK(opened.texts, opened.repeatData);
        return refused ? std::optional(refused->message) : std::nullopt;
    }
    [[nodiscard]] std::size_t count() const { return entries.field->tests.size(); }

    Entries& entries;
    std::vector<std::shared_ptr<FakeTestFieldEntry>> rest;
    frmExportFieldEditLogic logic;
    ExportFieldOpening opened;
};

// The definition dialog over the entries' template with two more fields after its own,
// numbered 1 and 2, every put of them sharing `fault`.
struct FieldNumbering {
    static constexpr const char* kBox = "Export Field Number Error";
    static constexpr std::size_t kLeft = 2;

    FieldNumbering(Entries& e, const std::shared_ptr<FakePutFault>& fault) : entries(e)
    {
        for (std::int32_t number : {1, 2}) {
            auto field = FakeFieldEntry::made(number);
            field->name = QStringLiteral("REST%1").arg(number);
            e.exportTemplate->fields.push_back(field);
            rest.push_back(field);
        }
        for (const auto& field : e.exportTemplate->fields)
            field->putFault = fault;
        attachDefinitionDialog(logic, e);
        opened = logic.Load();
    }
    [[nodiscard]] std::optional<ui::MessageBoxRequest> deleteFirst()
    {
        return logic.DeleteFields({0});
    }
    [[nodiscard]] std::optional<ui::MessageBoxRequest> ok()
    {
        const auto refused = logic.OK(opened.settings);
        return refused ? std::optional(refused->message) : std::nullopt;
    }
    [[nodiscard]] std::size_t count() const { return entries.exportTemplate->fields.size(); }

    Entries& entries;
    std::vector<std::shared_ptr<FakeFieldEntry>> rest;
    frmExportTemplateDefLogic logic;
    ExportTemplateOpening opened;
};

// The first of three items deleted, each numbering write after it in turn (the rename the
// delete goes by is put 0; the numbering writes are puts 1 and 2) refused or failed with the
// connection: one box; the items and the list keep the numbers they had, and OK refuses with
// the same box while the cause stands. Once it is gone OK numbers them 0 and 1.
template <class Numbering> void expectNumberingFailuresReported()
{
    for (int n = 1; n <= 2; ++n) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE("put " + std::to_string(n) + ", " + f.name);
            Entries e;
            const auto fault = std::make_shared<FakePutFault>();
            Numbering d(e, fault);
            ASSERT_EQ(d.logic.rows().size(), 3u);
            fault->refuseAt = n;
            fault->code = f.code;
            e.version->disconnected = f.dropped;
            const auto reported = d.deleteFirst();
            ASSERT_TRUE(reported);
            const QString text = textAfter(Numbering::kBox, f);
            EXPECT_EQ(reported->text, text);
            const auto numbers = [&] {
                std::vector<std::int32_t> stored, listed;
                for (const auto& item : d.rest)
                    stored.push_back(item->number);
                for (const auto& row : d.logic.rows())
                    listed.push_back(row.number);
                return std::pair{stored, listed};
            };
            const std::vector<std::int32_t> asBefore{1, 2};
            EXPECT_EQ(numbers(), std::pair(asBefore, asBefore)) << "the numbers they had";
            EXPECT_EQ(d.count(), Numbering::kLeft) << "the deleted one gone";

            fault->refuseAt = fault->seen; // the cause stands
            const auto refused = d.ok();
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->text, text);
            EXPECT_EQ(numbers(), std::pair(asBefore, asBefore));

            e.mend();
            fault->refuseAt = -1;
            EXPECT_FALSE(d.ok());
            const std::vector<std::int32_t> numbered{0, 1};
            EXPECT_EQ(numbers(), std::pair(numbered, numbered));
        }
    }
}

// Test fields deleted in the field editor leave the rest to be numbered 0, 1, 2, ... again.
// A numbering write refused, or failed with the connection, is reported once; the test fields
// and the list keep the numbers they had, and OK refuses while they cannot be numbered. Once
// the cause is gone OK numbers them and stores the field.
TEST_F(ExportReadFaultsTest, TestFieldsNotNumberedAgainAreReportedAndKeepTheirNumbers)
{
    expectNumberingFailuresReported<TestFieldNumbering>();
}

// A field or test field fetched by its number, or made anew, that the server refused or the
// connection lost: the command's box ends with the library's words (the lost connection
// reported as lost), nothing changes, and once the cause is gone the command works.
TEST_F(ExportReadFaultsTest, AFieldNotFetchedOrMadeIsReportedInTheLibrarysWords)
{
    struct Command {
        const char* name;
        const char* first;
        std::function<void(Entries&, std::optional<ErrorCode>)> arm;
        // Runs the command on the entries; its box, if any.
        std::function<std::optional<ui::MessageBoxRequest>(Entries&)> run;
    };
    const auto fieldEditor = [](Entries& e) {
        auto l = std::make_shared<frmExportFieldEditLogic>();
        l->setExportFld(fieldHandle(com::makeObject<FakeExportField>(e.field)));
        l->setRptVersion(versionHandle(e.version));
        EXPECT_FALSE(l->Load().message);
        return l;
    };
    const auto definition = [](Entries& e) {
        auto l = std::make_shared<frmExportTemplateDefLogic>();
        attachDefinitionDialog(*l, e);
        EXPECT_FALSE(l->Load().message);
        return l;
    };
    // The first put refused as `code` says; none without one.
    const auto refusedFirst = [](std::optional<ErrorCode> code) {
        return code ? std::make_shared<FakePutFault>(FakePutFault{0, 0, *code})
                    : std::shared_ptr<FakePutFault>();
    };
    const auto testLookup = [](Entries& e, std::optional<ErrorCode> c) {
        e.field->testLookupFault = c;
    };
    const Command commands[] = {
        {"edit test field", "Get Export Test Field Error", testLookup,
         [&](Entries& e) {
             auto step = fieldEditor(e)->EditTest(0);
             EXPECT_EQ(bool(step.field), !step.message);
             return step.message;
         }},
        {"delete test field", "Delete Export Test Field Error", testLookup,
         [&](Entries& e) { return fieldEditor(e)->DeleteTests({0}); }},
        // The delete's rename to a name no other holds is refused.
        {"delete test field, rename", "Delete Export Test Field Error",
         [&](Entries& e, std::optional<ErrorCode> c) { e.test->putFault = refusedFirst(c); },
         [&](Entries& e) { return fieldEditor(e)->DeleteTests({0}); }},
        {"delete field, rename", "Delete Export Field Error",
         [&](Entries& e, std::optional<ErrorCode> c) { e.field->putFault = refusedFirst(c); },
         [&](Entries& e) { return definition(e)->DeleteFields({0}); }},
        {"field OK", "Get Default Export Test Field Error", testLookup,
         [&](Entries& e) -> std::optional<ui::MessageBoxRequest> {
             auto l = fieldEditor(e);
             const ExportFieldOpening opened = l->Load();
             if (auto refused = l->OK(opened.texts, opened.repeatData)) return refused->message;
             return std::nullopt;
         }},
        {"new test field", "Create Export Test Field Error",
         [](Entries& e, std::optional<ErrorCode> c) { e.field->testCreateFault = c; },
         [&](Entries& e) {
             auto l = fieldEditor(e);
             auto step = l->NewTest();
             EXPECT_EQ(bool(step.field), !step.message);
             // The new test field taken off again: only its failure may change the entries.
             if (step.field) {
                 EXPECT_FALSE(l->afterNewTest(false));
             }
             return step.message;
         }},
        {"edit field", "Get Export Field Error",
         [](Entries& e, std::optional<ErrorCode> c) { e.exportTemplate->fieldLookupFault = c; },
         [&](Entries& e) {
             auto step = definition(e)->EditField(0);
             EXPECT_EQ(bool(step.field), !step.message);
             return step.message;
         }},
        {"new field", "Create Export Field Error",
         [](Entries& e, std::optional<ErrorCode> c) { e.exportTemplate->fieldCreateFault = c; },
         [&](Entries& e) {
             auto l = definition(e);
             auto step = l->NewField();
             EXPECT_EQ(bool(step.field), !step.message);
             if (step.field) {
                 EXPECT_FALSE(l->afterNewField(false));
             }
             return step.message;
         }},
    };
    for (const Command& c : commands) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE(std::string(c.name) + ", " + f.name);
            Entries e;
            const QStringList before = e.values();
            c.arm(e, f.code);
            e.version->disconnected = f.dropped;
            const auto reported = c.run(e);
            ASSERT_TRUE(reported);
            EXPECT_EQ(reported->text, textAfter(c.first, f));
            EXPECT_EQ(e.values(), before) << "nothing changed";

            c.arm(e, std::nullopt);
            e.mend();
            EXPECT_FALSE(c.run(e));
        }
    }
}

// A field moved down whose fetch, or either number's write, the server refused or the
// connection lost: one box in the library's words, the numbers and the list as they were, and
// once the cause is gone the move goes through.
TEST_F(ExportReadFaultsTest, AMoveThatFailsIsReportedAndLeavesTheNumbersWhole)
{
    struct Case {
        const char* name;
        const char* first;
        int refuseAt; // the number write refused; none: the fetch fails
    };
    const Case cases[] = {{"fetch", "Get Export Field Error", -1},
                          {"first number", "Export Field Number Error", 0},
                          {"second number", "Export Field Number Error", 1}};
    for (const Case& c : cases) {
        for (const ReadFault& f : kReadFaults) {
            SCOPED_TRACE(std::string(c.name) + ", " + f.name);
            Entries e;
            const auto second = FakeFieldEntry::made(1);
            second->name = QStringLiteral("TAX");
            e.exportTemplate->fields.push_back(second);
            const auto fault = std::make_shared<FakePutFault>();
            e.field->putFault = second->putFault = fault;
            frmExportTemplateDefLogic l;
            attachDefinitionDialog(l, e);
            ASSERT_FALSE(l.Load().message);
            const QStringList before = e.values();
            if (c.refuseAt < 0) e.exportTemplate->fieldLookupFault = f.code;
            fault->refuseAt = c.refuseAt;
            fault->code = f.code;
            e.version->disconnected = f.dropped;
            const ExportFieldMove failed = l.MoveDown(0);
            EXPECT_FALSE(failed.row);
            ASSERT_TRUE(failed.message);
            EXPECT_EQ(failed.message->text, textAfter(c.first, f));
            EXPECT_EQ(e.values(), before) << "the numbers as they were";
            EXPECT_EQ(second->number, 1);
            EXPECT_EQ(l.fieldNames(), (QStringList{"AMOUNT", "TAX"}));
            EXPECT_FALSE(l.changed());

            e.exportTemplate->fieldLookupFault.reset();
            fault->refuseAt = -1;
            e.mend();
            const ExportFieldMove moved = l.MoveDown(0);
            EXPECT_EQ(moved.row, 1);
            EXPECT_FALSE(moved.message);
            EXPECT_EQ(e.field->number, 1);
            EXPECT_EQ(second->number, 0);
            EXPECT_EQ(l.fieldNames(), (QStringList{"TAX", "AMOUNT"}));
        }
    }
}

// Fields deleted in the definition dialog leave the rest to be numbered 0, 1, 2, ... again. A
// numbering write refused, or failed with the connection, is reported once; the fields and the
// list keep the numbers they had, and OK refuses while they cannot be numbered. Once the
// cause is gone OK numbers them.
TEST_F(ExportReadFaultsTest, FieldsNotNumberedAgainAreReportedAndKeepTheirNumbers)
{
    expectNumberingFailuresReported<FieldNumbering>();
}

// The extension box left while its write is refused, or fails with the connection: one box in
// the library's words, the template as it was, and once the cause is gone the box is written.
TEST_F(ExportReadFaultsTest, AnExtensionNotWrittenIsReportedInTheLibrarysWords)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        Entries e;
        frmExportTemplateDefLogic l;
        attachDefinitionDialog(l, e);
        ASSERT_FALSE(l.Load().message);
        const QStringList before = e.values();
        const auto fault = std::make_shared<FakePutFault>(FakePutFault{0, 0, f.code});
        e.exportTemplate->putFault = fault;
        e.version->disconnected = f.dropped;
        const auto reported = l.extensionLeft(QStringLiteral(".txt"));
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->text, textAfter("Export Template Write Error", f));
        EXPECT_EQ(e.values(), before) << "the template as it was";
        EXPECT_FALSE(l.changed());

        e.mend();
        fault->refuseAt = -1;
        EXPECT_FALSE(l.extensionLeft(QStringLiteral(".txt")));
        EXPECT_EQ(e.exportTemplate->file, ".txt");
        EXPECT_TRUE(l.changed());
    }
}

// OK and Save write the dialog's settings into the template whole or not at all. A write
// refused at the first, a middle or the last setting, or failed with the connection, is
// reported once in the library's words and leaves every setting as it was; settings written before
// it that cannot be put back are reported as well, and Cancel then asks. The dialog keeps the
// user's settings: OK once the cause is gone writes them all.
TEST_F(ExportReadFaultsTest, TheDefinitionDialogWritesItsSettingsWholeOrNotAtAll)
{
    // Every setting other than it opened, so that any one left written shows.
    const auto opened = [](Entries& e, frmExportTemplateDefLogic& l) {
        e.exportTemplate->startApp = e.exportTemplate->method = QStringLiteral("1");
        attachDefinitionDialog(l, e);
        ExportTemplateSettings s = l.Load().settings;
        s.directory = QStringLiteral("/mine/");
        s.extension = QStringLiteral(".txt");
        s.headings = !s.headings;
        s.collapse = !s.collapse;
        s.separator = QStringLiteral("|");
        s.quote = 1;
        s.quoteChar = QStringLiteral("~");
        return s;
    };
    Entries reference;
    const auto counted = std::make_shared<FakePutFault>();
    reference.exportTemplate->putFault = counted;
    frmExportTemplateDefLogic written;
    ASSERT_FALSE(written.OK(opened(reference, written)));
    const QStringList edited = reference.values();
    const int puts = counted->seen;
    ASSERT_EQ(puts, 9);

    using Apply = std::function<std::optional<ui::MessageBoxRequest>(
        frmExportTemplateDefLogic&, const ExportTemplateSettings&)>;
    const std::pair<const char*, Apply> actions[] = {
        {"OK",
         [](frmExportTemplateDefLogic& l, const ExportTemplateSettings& s) {
             auto refused = l.OK(s);
             return refused ? std::optional(refused->message) : std::nullopt;
         }},
        {"Save", [](frmExportTemplateDefLogic& l,
                    const ExportTemplateSettings& s) { return l.SaveTemplate(s, nullptr); }},
    };
    struct Case {
        const char* name;
        int at; // the put that fails
        ErrorCode code;
        bool andLater; // every put after it fails too: nothing written can be put back
    };
    const Case cases[] = {
        {"first refused", 0, ErrorCode::Refused, false},
        {"middle refused", puts / 2, ErrorCode::Refused, false},
        {"last refused", puts - 1, ErrorCode::Refused, false},
        {"dropped at the first", 0, ErrorCode::NotAnswered, true},
        {"dropped midway", puts / 2, ErrorCode::NotAnswered, true},
        {"put back refused", puts / 2, ErrorCode::Refused, true},
    };
    for (const auto& [action, apply] : actions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(action) + ", " + c.name);
            const ReadFault& f = kReadFaults[c.code == ErrorCode::Refused ? 0 : 1];
            Entries e;
            frmExportTemplateDefLogic l;
            const ExportTemplateSettings settings = opened(e, l);
            const QStringList before = e.values();
            const auto fault =
                std::make_shared<FakePutFault>(FakePutFault{c.at, 0, c.code, c.andLater});
            e.exportTemplate->putFault = fault;
            e.version->disconnected = f.dropped;
            const auto reported = apply(l, settings);
            ASSERT_TRUE(reported);
            // A write whose answer was lost may have been made: with no put-back going through,
            // the first one dropped is reported as not taken back too.
            const bool written = c.andLater && c.at > 0;
            const bool partial = written || (c.andLater && c.code == ErrorCode::NotAnswered);
            const std::string first =
                partial ? "Export Template Write Error\r\n\r\nPart of the change could not be "
                          "taken back: cancel to leave the template as it was loaded."
                        : "Export Template Write Error";
            EXPECT_EQ(reported->text, textAfter(first.c_str(), f));
            EXPECT_EQ(reported->style, ui::vbCritical);
            EXPECT_FALSE(l.Ok());
            EXPECT_FALSE(l.Save());
            EXPECT_EQ(e.exportTemplate->updates, 0);
            if (partial) {
                if (written) {
                    EXPECT_NE(e.values(), before);
                }
                EXPECT_TRUE(l.asksBeforeCancel()) << "the template may not be as it opened";
            } else {
                EXPECT_EQ(e.values(), before) << "every setting as it was";
                EXPECT_FALSE(l.asksBeforeCancel());
            }

            e.mend();
            fault->refuseAt = -1;
            EXPECT_FALSE(l.OK(settings));
            EXPECT_TRUE(l.Ok());
            EXPECT_EQ(e.values(), edited);
        }
    }
}

// A new field whose editor was cancelled and that cannot be taken off again: one box in the
// library's words, and the field stays listed, so that it is not stored unseen; once the
// cause is gone Delete takes it off.
TEST_F(ExportReadFaultsTest, ACancelledNewFieldNotTakenOffIsReportedAndStaysListed)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        Entries e;
        frmExportTemplateDefLogic l;
        attachDefinitionDialog(l, e);
        ASSERT_FALSE(l.Load().message);
        ASSERT_TRUE(l.NewField().field);
        // The names the delete picks one no field holds from.
        e.field->readFault = {&e.field->name, f.code};
        e.version->disconnected = f.dropped;
        const auto reported = l.afterNewField(false);
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->text, textAfter("Delete Export Field Error", f));
        EXPECT_EQ(e.exportTemplate->fields.size(), 2u);
        EXPECT_EQ(l.rows().size(), 2u);
        EXPECT_TRUE(l.asksBeforeCancel());

        e.mend();
        EXPECT_FALSE(l.DeleteFields({1}));
        EXPECT_EQ(e.exportTemplate->fields.size(), 1u);
        EXPECT_EQ(l.fieldNames(), QStringList{"AMOUNT"});
    }
}

// A move whose second number fails and whose first cannot be put back either: the box says
// that part of the change stays, and OK and Save store nothing while the list no longer shows
// the numbers the fields hold.
TEST_F(ExportReadFaultsTest, AMoveNotPutBackIsReportedAndNothingIsStored)
{
    for (const ReadFault& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        Entries e;
        const auto second = FakeFieldEntry::made(1);
        second->name = QStringLiteral("TAX");
        e.exportTemplate->fields.push_back(second);
        const auto fault = std::make_shared<FakePutFault>(FakePutFault{1, 0, f.code, true});
        e.field->putFault = second->putFault = fault;
        frmExportTemplateDefLogic l;
        attachDefinitionDialog(l, e);
        const ExportTemplateOpening opened = l.Load();
        ASSERT_FALSE(opened.message);
        e.version->disconnected = f.dropped;
        const ExportFieldMove failed = l.MoveDown(0);
        EXPECT_FALSE(failed.row);
        ASSERT_TRUE(failed.message);
        EXPECT_EQ(failed.message->text,
                  textAfter("Export Field Number Error\r\n\r\nPart of the change could not be "
                            "taken back: cancel to leave the template as it was loaded.",
                            f));
        EXPECT_EQ(e.field->number, 1) << "the number written first stays";
        EXPECT_EQ(second->number, 1);
        EXPECT_TRUE(l.asksBeforeCancel());
        EXPECT_FALSE(l.saveEnabled());
        const auto refused = l.OK(opened.settings);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message.text, failed.message->text);
        EXPECT_FALSE(l.Ok());
    }
}

// A field editor closed on an edited field it could not put back as it opened (test fields
// Cancel could not all put back, an OK or a test field editor's OK written in part) leaves
// the field changed: its opener answers so, or its own Cancel puts the test field back, so
// that the window holding the template never takes it for the one stored.
TEST_F(ExportReadFaultsTest, AFieldLeftChangedByItsEditorsIsAnsweredChanged)
{
    installExportOpeners();
    // The put that takes back the first write, and a read that fails after two writes.
    const auto partWritten = [](Entries& e, std::shared_ptr<FakeTestFieldEntry> test,
                                const void* unread) {
        auto fault = std::make_shared<FakePutFault>();
        fault->refuseAt = 2;
        e.field->putFault = e.standard->putFault = test->putFault = fault;
        if (test == e.test)
            test->readFault = {unread, ErrorCode::Refused};
        else
            e.field->readFault = {unread, ErrorCode::Refused};
    };
    const struct {
        const char* name;
        std::function<void(Entries&, frmExportFieldEdit&)> act;
        bool changed;
        QStringList firstLines;
    } cases[] = {
        {"deleted, put back by Cancel",
         [](Entries&, frmExportFieldEdit& editor) {
             editor.lvTestFields().item(1)->setSelected(true);
             editor.btnDeleteTest_Click();
         },
         false,
         {}},
        {"deleted, not put back by Cancel",
         [](Entries& e, frmExportFieldEdit& editor) {
             editor.lvTestFields().item(1)->setSelected(true);
             editor.btnDeleteTest_Click();
             e.standard->readFault = {&e.standard->number, ErrorCode::Refused};
         },
         true,
         {"The test fields of the export field could not all be put back as they were."}},
        {"OK written in part",
         [&](Entries& e, frmExportFieldEdit& editor) {
             partWritten(e, e.standard, &e.field->line);
             editor.btnOK_Click();
         },
         true,
         {"Export Field Write Error"}},
        {"test field editor's OK written in part",
         [&](Entries& e, frmExportFieldEdit& editor) {
             dialogs_->respond([&](QDialog& dialog) {
                 auto& testEditor = static_cast<frmExportTestFieldEdit&>(dialog);
                 testEditor.edtRow().setText(QStringLiteral("9"));
                 partWritten(e, e.test, &e.test->column);
                 testEditor.btnOK_Click();
                 testEditor.reject();
                 e.test->readFault = {};
                 return int(dialog.result());
             });
             editor.lvTestFields().item(1)->setSelected(true);
             editor.lvTestFields().setSelectedItem(editor.lvTestFields().item(1));
             editor.btnEditTest_Click();
             e.test->putFault.reset();
         },
         false,
         {"Export Test Field Write Error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entries e;
        const QStringList before = e.values();
        const std::size_t boxesBefore = boxTexts().size();
        dialogs_->respond([&](QDialog& dialog) {
            auto& editor = static_cast<frmExportFieldEdit&>(dialog);
            c.act(e, editor);
            editor.reject(); // the close box
            return int(dialog.result());
        });
        for (qsizetype i = 0; i < c.firstLines.size(); ++i)
            boxes_->answer(ui::vbOK);
        const bool changed = exportFieldDialog()(
            {nullptr, fieldHandle(com::makeObject<FakeExportField>(e.field)), std::nullopt,
             QStringLiteral("INVOICES"), versionHandle(e.version)});
        EXPECT_EQ(changed, c.changed);
        if (!c.changed) {
            EXPECT_EQ(e.values(), before) << "put back as it opened";
        }
        QStringList firstLines;
        for (const QString& text : boxTexts(boxesBefore))
            firstLines << text.section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_EQ(firstLines, c.firstLines);
    }
}

} // namespace
} // namespace desk::test
