// Each value the report window's export pane reads of a template, a field and a test field,
// its read refused and then dropped: the pane reports the failure in one box, in the words
// every window uses (the lost connection reported as lost), shows and stores nothing it did
// not read, and once the cause is gone the same action works. The editors it opens are handed
// the window's version, so that they report a lost connection as lost too.
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/ReadFault.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/tests/ExportPaneTest.h"
#include "desk/server/ExportOpeners.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

// A namespace of its own: the tests are built as one unit with the others.
namespace desk::test::export_pane_reads {
namespace {

using qvlink::ErrorCode;

// A version whose template copies, as a read from the server makes them, can be given a
// failing read as they are made.
class Version : public FakeVersion {
public:
    Version() : FakeVersion(3) {}
    HRESULT GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat) override
    {
        const HRESULT hr = FakeVersion::GetExportTemplate(name, out, istat);
        if (*istat == 0 && onFetch) onFetch(*fetched.back());
        return hr;
    }
    std::function<void(FakeTemplateEntry&)> onFetch;
};

// The pane over a template of two fields, NAME and AMOUNT, whose editors accept.
class ExportPane : public ExportPaneTest {
public:
    ExportPane()
    {
        version_->pageText[1] = "PAGE 1 LINE 1\r\nPAGE 1 AMOUNT 12\r\nPAGE 1 LINE 3\r\n";
        auto t = std::make_shared<FakeTemplateEntry>();
        t->profile = QStringLiteral("PAYROLL");
        t->description = QStringLiteral("WAGES");
        t->separator = QStringLiteral(";");
        t->fields = {exportField(0, "NAME", 0, 0, 4), exportField(1, "AMOUNT", 1, 7, 6)};
        version_->templates = {t};
        // The editors accept, after what the case makes of their object.
        exportFieldDialog().install([this](const ExportFieldEditRequest& request) {
            editorVersions_.push_back(request.version);
            if (duringEditor_) duringEditor_();
            return true;
        });
        exportTestFieldDialog().install([this](const ExportTestFieldEditRequest& request) {
            editorVersions_.push_back(request.version);
            if (duringEditor_) duringEditor_();
            return true;
        });
        // The definition dialog names a new template FRESH and closes with OK.
        exportTemplateDefDialog().install([this](QWidget*, const ReportVersionHandle&,
                                                 const ExportTemplateHandle&,
                                                 const ExportTemplateDefBase&) {
            paneTemplate().description = QStringLiteral("FRESH");
            if (duringEditor_) duringEditor_();
            return ExportTemplateDefResult{true, false};
        });
        window_ = open(version_.get());
        window_->Activate();
    }
    // The template the pane has, as the viewer's copy.
    FakeTemplateEntry& paneTemplate() const { return *version_->fetched.back(); }
    // Every failing read taken away, and the connection back.
    void mend()
    {
        version_->onFetch = nullptr;
        duringEditor_ = nullptr;
        version_->disconnected = false;
        for (const auto& t : version_->fetched) {
            t->readFault = {};
            for (const auto& f : t->fields) {
                f->readFault = {};
                for (const auto& test : f->tests)
                    test->readFault = {};
            }
        }
    }

    com::ComPtr<Version> version_ = com::makeObject<Version>();
    std::function<void()> duringEditor_;
    std::vector<ReportVersionHandle> editorVersions_;
};

// One failing read: what readies the pane, how the fault is armed, the action, the box's
// first line, and what the pane shows after the failure and once the action works again.
struct Case {
    const char* name;
    std::function<void(ExportPane&)> ready;
    std::function<void(ExportPane&, ErrorCode)> arm;
    std::function<void(ExportPane&)> act;
    const char* first;
    std::function<void(ExportPane&)> failed;
    std::function<void(ExportPane&)> worked;
};

void pickWages(ExportPane& p)
{
    p.pick(QStringLiteral("WAGES"));
}
void pickAgain(ExportPane& p)
{
    p.pick(QStringLiteral("Entire Page"));
    p.pick(QStringLiteral("WAGES"));
}
void nothing(ExportPane&) {}
// A template not read is not taken: the pane is in Entire Page mode, as before the pick.
void notTaken(ExportPane& p)
{
    EXPECT_FALSE(p.window_->QvLens1().exportTemplate());
    EXPECT_EQ(p.window_->cbExportMode().currentText(), "Entire Page");
    EXPECT_EQ(p.window_->state().ExportTemplateName, "None");
    EXPECT_EQ(p.window_->cbExportFields().count(), 0);
    EXPECT_FALSE(p.exportButton("EditExportTemplate"));
    EXPECT_FALSE(p.exportButton("SaveExportTemplate"));
}
void taken(ExportPane& p)
{
    EXPECT_TRUE(p.window_->QvLens1().exportTemplate());
    EXPECT_EQ(p.window_->state().ExportTemplateName, "WAGES");
    EXPECT_EQ(p.entries(p.window_->cbExportFields()), (QStringList{"NAME", "AMOUNT"}));
    EXPECT_TRUE(p.exportButton("NewExportTestField"));
}
// Arms the read of a value of the template's copy as the pick reads it.
template <class Member>
std::function<void(ExportPane&, ErrorCode)> onFetch(Member FakeTemplateEntry::*member)
{
    return [member](ExportPane& p, ErrorCode code) {
        p.version_->onFetch = [member, code](FakeTemplateEntry& t) {
            t.readFault = {&(t.*member), code};
        };
    };
}
// The new field or test field is made on AMOUNT, the selection on line 2 at column 8.
void addField(ExportPane& p)
{
    p.selectOnPage("AMOUNT");
    p.part().AddExportFieldFromSelection();
}
void addTest(ExportPane& p)
{
    p.selectOnPage("AMOUNT");
    p.part().AddExportTestFieldFromSelection();
}
// Arms a read of the pane's template's first field, or of the template itself.
template <class Member>
std::function<void(ExportPane&, ErrorCode)> onField(Member FakeFieldEntry::*member)
{
    return [member](ExportPane& p, ErrorCode code) {
        FakeFieldEntry& f = *p.paneTemplate().fields.front();
        f.readFault = {&(f.*member), code};
    };
}
// Nothing was made, and no editor opened, for a template or field not read.
void testNotMade(ExportPane& p)
{
    EXPECT_EQ(p.paneTemplate().fields.front()->tests.size(), 1u) << "the default test field alone";
    EXPECT_TRUE(p.editorVersions_.empty());
    EXPECT_FALSE(p.window_->state().ExportTemplateChanged);
}
void testMade(ExportPane& p)
{
    EXPECT_EQ(p.paneTemplate().fields.front()->tests.size(), 2u);
    EXPECT_EQ(p.editorVersions_.size(), 1u);
    EXPECT_TRUE(p.window_->state().ExportTemplateChanged);
    EXPECT_EQ(p.part().ExportTestFieldNames(), QStringList{"ETF:2-8-6"});
}

// A new template the definition dialog accepted: one whose name is not read is not taken,
// and the pane goes on as after Cancel.
const Case kNewTemplate = {
    "NewTemplateName",
    nothing,
    [](ExportPane& p, ErrorCode code) {
        p.duringEditor_ = [&p, code] {
            p.paneTemplate().readFault = {&p.paneTemplate().description, code};
        };
    },
    [](ExportPane& p) { p.part().NewTemplate(); },
    "The export template could not be read.",
    [](ExportPane& p) {
        EXPECT_FALSE(p.window_->QvLens1().exportTemplate());
        EXPECT_EQ(p.window_->cbExportMode().currentText(), "Entire Page");
        EXPECT_FALSE(p.window_->state().ExportTemplateIsNew);
        EXPECT_FALSE(p.window_->state().ExportTemplateChanged);
    },
    [](ExportPane& p) {
        EXPECT_TRUE(p.window_->QvLens1().exportTemplate());
        EXPECT_EQ(p.window_->cbExportMode().currentText(), "FRESH");
        EXPECT_EQ(p.window_->state().ExportTemplateName, "FRESH");
        EXPECT_TRUE(p.window_->state().ExportTemplateIsNew);
    }};

const Case kCases[] = {
    kNewTemplate,
    {"TemplateName", nothing, onFetch(&FakeTemplateEntry::description), pickWages,
     "The export template could not be read.", notTaken, taken},
    {"FieldCount", nothing, onFetch(&FakeTemplateEntry::fields), pickWages,
     "The export template could not be read.", notTaken, taken},
    // The test fields' count of the field the pick selects: no new test field is offered.
    {"TestCount", pickWages,
     [](ExportPane& p, ErrorCode code) {
         p.version_->onFetch = [code](FakeTemplateEntry& t) {
             FakeFieldEntry& f = *t.fields.front();
             f.readFault = {&f.tests, code};
         };
     },
     pickAgain, "The test fields of the export field could not be read.",
     [](ExportPane& p) {
         EXPECT_FALSE(p.exportButton("NewExportTestField"));
         EXPECT_FALSE(p.window_->commandEnabled(QStringLiteral("mnuPopupExpDefNewTest")));
     },
     taken},
    // A name of the field list as the pick walks it: no part of the list stands for the
    // template's fields, and the box says why in the library's words.
    {"FieldListName", nothing,
     [](ExportPane& p, ErrorCode code) {
         p.version_->onFetch = [code](FakeTemplateEntry& t) {
             FakeFieldEntry& f = *t.fields.back();
             f.readFault = {&f.name, code};
         };
     },
     pickWages, "The fields of the export template could not be read.",
     [](ExportPane& p) {
         EXPECT_EQ(p.window_->cbExportFields().count(), 0);
         EXPECT_TRUE(p.part().ExportFieldNames().isEmpty());
     },
     taken},
    // A test field's name, as a new test field's names to differ from are walked.
    {"TestListName", pickWages,
     [](ExportPane& p, ErrorCode code) {
         FakeTestFieldEntry& t = *p.paneTemplate().fields.front()->tests.front();
         t.readFault = {&t.name, code};
     },
     addTest, "The test fields of the export field could not be read.", testNotMade, testMade},
    // The new field the editor accepted: the list keeps what it showed, and Save stores the
    // new field with the template.
    {"AcceptedFieldName", pickWages,
     [](ExportPane& p, ErrorCode code) {
         p.duringEditor_ = [&p, code] {
             FakeFieldEntry& f = *p.paneTemplate().fields.back();
             f.readFault = {&f.name, code};
         };
     },
     addField, "The export field could not be read.",
     [](ExportPane& p) {
         EXPECT_EQ(p.entries(p.window_->cbExportFields()), (QStringList{"NAME", "AMOUNT"}));
         EXPECT_EQ(p.part().ExportFieldNames(), (QStringList{"NAME", "AMOUNT"}));
         EXPECT_EQ(p.paneTemplate().fields.size(), 3u) << "the accepted field stays";
         EXPECT_TRUE(p.window_->state().ExportTemplateChanged);
         EXPECT_TRUE(p.exportButton("SaveExportTemplate"));
     },
     [](ExportPane& p) {
         EXPECT_EQ(p.window_->cbExportFields().currentText(), "ET:2-8-6");
         EXPECT_EQ(p.part().ExportFieldNames().last(), "ET:2-8-6");
     }},
    {"TemplateNameOfANewTest", pickWages,
     [](ExportPane& p, ErrorCode code) {
         p.paneTemplate().readFault = {&p.paneTemplate().description, code};
     },
     addTest, "The export template could not be read.", testNotMade, testMade},
    {"FieldNameOfANewTest", pickWages, onField(&FakeFieldEntry::name), addTest,
     "The export field could not be read.", testNotMade, testMade},
    // The new test field the editor accepted: its name is not listed, and no further one is
    // offered, the names it must differ from not being known.
    {"AcceptedTestName", pickWages,
     [](ExportPane& p, ErrorCode code) {
         p.duringEditor_ = [&p, code] {
             FakeTestFieldEntry& t = *p.paneTemplate().fields.front()->tests.back();
             t.readFault = {&t.name, code};
         };
     },
     addTest, "The export test field could not be read.",
     [](ExportPane& p) {
         EXPECT_TRUE(p.part().ExportTestFieldNames().isEmpty());
         EXPECT_FALSE(p.exportButton("NewExportTestField"));
         EXPECT_TRUE(p.window_->state().ExportTemplateChanged);
     },
     [](ExportPane& p) {
         EXPECT_TRUE(p.part().ExportTestFieldNames().contains("ETF:2-8-6"));
         EXPECT_TRUE(p.exportButton("NewExportTestField"));
     }},
};

struct Param {
    const Case* c;
    const ReadFault* fault;
};

void PrintTo(const Param& p, std::ostream* out)
{
    *out << p.c->name << ", " << p.fault->name;
}

std::vector<Param> everyCase()
{
    std::vector<Param> out;
    for (const Case& c : kCases)
        for (const ReadFault& f : kReadFaults)
            out.push_back({&c, &f});
    return out;
}

class ReportExportReadFaultsTest : public ExportPane,
                                   public ::testing::WithParamInterface<Param> {};

TEST_P(ReportExportReadFaultsTest, IsReportedOnceShowsNothingUnreadAndWorksOnceMended)
{
    const Case& c = *GetParam().c;
    const ReadFault& f = *GetParam().fault;
    c.ready(*this);
    const std::size_t before = boxTexts().size();
    c.arm(*this, f.code);
    version_->disconnected = f.dropped;
    boxes_->answer(ui::vbOK);
    c.act(*this);
    EXPECT_EQ(boxes_->pending(), 0u);
    EXPECT_EQ(boxTexts(before), QStringList{textAfter(c.first, f)});
    c.failed(*this);

    mend();
    editorVersions_.clear();
    const std::size_t mended = boxTexts().size();
    c.act(*this);
    EXPECT_EQ(boxTexts(mended), QStringList());
    c.worked(*this);
    for (const ReportVersionHandle& v : editorVersions_)
        EXPECT_TRUE(v == window_->reportVersion()) << "the editor reports a lost connection";
}

INSTANTIATE_TEST_SUITE_P(EachRead, ReportExportReadFaultsTest, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.c->name) + "_" + info.param.fault->name;
                         });

// The template's values as loaded, which Save compares another user's changes against, could
// not be read as the template was taken. The pick reports nothing of them (the pane shows
// nothing it did not read); an unchanged template reads them again at Save; a changed one is
// not stored, the failure reported once, until Reset reads the template again.
class LoadedValuesTest : public ExportPane,
                         public ::testing::WithParamInterface<const ReadFault*> {};

TEST_P(LoadedValuesTest, AChangedTemplateWhoseValuesAsLoadedWereNotReadIsNotStored)
{
    const ReadFault& f = *GetParam();
    const QString updated = QStringLiteral("Export Template: WAGES Updated");
    const auto armed = [&] {
        version_->onFetch = [code = f.code](FakeTemplateEntry& t) {
            t.readFault = {&t.owner, code};
        };
    };
    // Unchanged: read again at Save, which stores it.
    armed();
    pickWages(*this);
    ASSERT_EQ(window_->state().ExportTemplateName, "WAGES");
    EXPECT_EQ(boxTexts(), QStringList());
    mend();
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(part().SaveTemplate());
    EXPECT_EQ(boxTexts(), QStringList{updated});

    // Changed: refused, reported once.
    pickAgain(*this);
    armed();
    pickAgain(*this);
    ASSERT_TRUE(window_->QvLens1().exportTemplate());
    part().QvLens1_HeaderOrFooterChanged();
    version_->disconnected = f.dropped;
    const std::size_t before = boxTexts().size();
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(part().SaveTemplate());
    EXPECT_EQ(boxTexts(before),
              QStringList{textAfter("The export template could not be read as it was taken: its "
                                    "changes cannot be compared against what another user stored "
                                    "since, and are not stored. Reset the template to read it "
                                    "again.",
                                    f)});
    EXPECT_TRUE(window_->state().ExportTemplateChanged) << "still unsaved";

    // The way back out: Reset reads it again (its changes given up), and Save stores once.
    mend();
    boxes_->answer(ui::vbNo); // Save Changes?
    part().ResetTemplate();
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
    part().QvLens1_HeaderOrFooterChanged();
    const std::size_t mended = boxTexts().size();
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(part().SaveTemplate());
    EXPECT_EQ(boxTexts(mended), QStringList{updated});
    EXPECT_EQ(boxes_->pending(), 0u);
}

// An export that lets the window's template go (its options could not be put back) leaves
// the pane showing no template: no Save or Edit of one the window no longer holds, and the
// template is taken again by choosing it.
TEST_F(ExportPane, AnExportThatLetTheTemplateGoLeavesThePaneWithoutIt)
{
    pickWages(*this);
    ASSERT_EQ(window_->state().ExportTemplateName, "WAGES");
    part().QvLens1_HeaderOrFooterChanged();
    ASSERT_TRUE(window_->state().ExportTemplateChanged);
    // The export dialog as installed comes back for the tests after this one.
    struct PutBack {
        const Opener<void(const ExportRequest&)> installed = exportDialog();
        ~PutBack() { exportDialog() = installed; }
    } putBack;
    exportDialog().install([](const ExportRequest& request) {
        request.viewer->setExportTemplate(ExportTemplateHandle());
    });
    part().ExportData();
    EXPECT_NE(window_->state().ExportTemplateName, "WAGES");
    EXPECT_FALSE(window_->state().ExportTemplateChanged);
    EXPECT_FALSE(exportButton("SaveExportTemplate"));
    EXPECT_FALSE(exportButton("EditExportTemplate"));
    pickAgain(*this);
    EXPECT_EQ(window_->state().ExportTemplateName, "WAGES");
    EXPECT_TRUE(window_->QvLens1().exportTemplate());
}

INSTANTIATE_TEST_SUITE_P(EachFault, LoadedValuesTest,
                         ::testing::Values(&kReadFaults[0], &kReadFaults[1]),
                         [](const ::testing::TestParamInfo<const ReadFault*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
} // namespace desk::test::export_pane_reads
