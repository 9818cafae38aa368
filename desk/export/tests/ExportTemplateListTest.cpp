// The export template list over templates kept in memory: the copy with every field and
// test field, a refused delete, Edit with OK disabled, and Select; shown at 96 and 144 DPI,
// the commands a mouse press offers, the order Tab takes, Enter for Delete and Esc for Help.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/frmExportTemplateList.h"
#include "desk/export/tests/EscapeOpensHelp.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/clsServer.h"
#include "platform/gdi/Dpi.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace desk::test {
namespace {

// Runs the export template list dialog against a report version that keeps its templates in a map,
// so a test can compare what the dialog shows and copies with plain data. The fixture fills the
// map, dialog() gives the stub and a CLERK logon to the dialog's logic and loads it, and the test
// then presses buttons or calls the logic. Templates created through the stub land in a separate
// list, not in the map. Entries are shared with the objects handed out, so a change a test makes
// after loading still reaches the next copy.
class TemplatesVersion : public ReportVersionStub<TemplatesVersion> {
public:
    // Keyed by the template's description. The walk gives out the key and GetExportTemplate looks
    // it up again, so key and description have to agree. The map's order is the order of the walk:
    // Amounts, then Zones.
    std::map<QString, std::shared_ptr<FakeTemplateEntry>> templates;
    // Entries in the order CreateExportTemplate made them. They do not join the map, so a copy is
    // checked here and not through the list.
    std::vector<std::shared_ptr<FakeTemplateEntry>> made;
    // Any value but 0 refuses a delete: the call itself still returns S_OK, and the entry stays in
    // the map.
    std::int32_t deleteStatus = 0;

    HRESULT get_profile(BSTR* name) override { return giveText(name, u"INVOICE"); }
    HRESULT GetFirstExportTemplateInfo(VARIANT* name, VARIANT* n, VARIANT* o,
                                       std::int32_t* istat) override
    {
        // Rewinds and lets the next-call do the reading, so an empty map answers -1 at once, by
        // the same path as the end of a walk.
        at_ = templates.begin();
        return GetNextExportTemplateInfo(name, n, o, istat);
    }
    HRESULT GetNextExportTemplateInfo(VARIANT* name, VARIANT*, VARIANT*,
                                      std::int32_t* istat) override
    {
        *istat = at_ == templates.end() ? -1 : 0;
        // The iterator moves on while the key of the entry it left is given out. With two
        // templates the statuses run 0, 0, -1, and at -1 the name is left untouched.
        if (*istat == 0) put(name, (at_++)->first);
        return win::S_OK;
    }
    HRESULT GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat) override
    {
        const auto it = templates.find(bstrText(name));
        *istat = it == templates.end() ? -1 : 0;
        // The object wraps the entry itself, not a copy of it, so a fault a test switches on later
        // is met by the next read.
        if (*istat == 0) put(out, com::makeObject<FakeExportTemplate>(it->second));
        return win::S_OK;
    }
    HRESULT CreateExportTemplate(VARIANT* out, std::int32_t* istat) override
    {
        // The entry is stored before an object is made over it, so the test can still read what
        // was written once the dialog has let go of its template.
        made.push_back(std::make_shared<FakeTemplateEntry>());
        put(out, com::makeObject<FakeExportTemplate>(made.back()));
        *istat = 0;
        return win::S_OK;
    }
    HRESULT DeleteExportTemplate(BSTR name, std::int32_t* istat) override
    {
        *istat = deleteStatus;
        if (*istat == 0) templates.erase(bstrText(name));
        return win::S_OK;
    }

private:
    // Points into the map only after GetFirstExportTemplateInfo, which has to come before the
    // first next-call. Erasing the entry it stands on calls for a new rewind.
    std::map<QString, std::shared_ptr<FakeTemplateEntry>>::iterator at_;
};

class ExportTemplateListTest : public DeskTest {
protected:
    // Amounts belongs to SALES while the dialog runs as CLERK, so a copy has an owner to change.
    // Its one field carries a changed test field 5 and an added test field 2, so losing either
    // kind shows. Zones stays bare, as a second row.
    ExportTemplateListTest()
    {
        auto t = std::make_shared<FakeTemplateEntry>();
        t->description = QStringLiteral("Amounts");
        t->owner = QStringLiteral("SALES");
        t->separator = QStringLiteral(";");
        auto field = FakeFieldEntry::made(0);
        field->name = QStringLiteral("TOTAL");
        field->type = QStringLiteral("s");
        field->width = 9;
        // Test field 5 is already there in a field from made(), so it is altered in place, while
        // number 2 below has to be built and pushed.
        field->test(5)->value = QStringLiteral("X");
        auto test = std::make_shared<FakeTestFieldEntry>();
        test->number = 2;
        test->name = QStringLiteral("MARK");
        field->tests.push_back(test);
        t->fields.push_back(field);
        version_->templates[t->description] = t;
        auto other = std::make_shared<FakeTemplateEntry>();
        other->description = QStringLiteral("Zones");
        version_->templates[other->description] = other;
    }
    // Server and version have to be set before Load, which reads through them. The same dialog is
    // returned every time, and templates put into the map after this call are not in its list.
    frmExportTemplateList& dialog()
    {
        auto server = std::make_shared<clsServer>();
        server->setServerConnection(fakeLogon(QStringLiteral("CLERK"), 3));
        list_.logic().setServer(server);
        list_.logic().setRptVersion(versionHandle(version_));
        EXPECT_TRUE(list_.Load());
        return list_;
    }
    // Adds to the selection and clears nothing itself. A name the list does not hold selects
    // nothing and raises no failure here.
    void select(const QString& name)
    {
        for (QListWidgetItem* item : list_.lbxTemplateList().findItems(name, Qt::MatchExactly))
            item->setSelected(true);
    }

    // Held by the fixture as well as given to the dialog, so a test can change statuses between
    // two clicks. Declared before list_, it outlives the dialog.
    com::ComPtr<TemplatesVersion> version_ = com::makeObject<TemplatesVersion>();
    frmExportTemplateList list_;
};

TEST_F(ExportTemplateListTest, ACopyOfAnotherUsersTemplateIsTheCallersWithEveryField)
{
    (void)dialog();
    // Copy is called on the logic, not through the button, so no definition dialog opens and the
    // bare result can be checked.
    const ExportTemplateFetch copy = list_.logic().Copy(QStringLiteral("Amounts"));
    ASSERT_TRUE(copy.templ);
    ASSERT_EQ(version_->made.size(), 1u);
    const FakeTemplateEntry& c = *version_->made[0];
    EXPECT_EQ(c.description, "Copy");
    EXPECT_EQ(c.owner, "CLERK"); // the source is SALES's
    EXPECT_EQ(c.separator, ";");
    ASSERT_EQ(c.fields.size(), 1u);
    EXPECT_EQ(c.fields[0]->name, "TOTAL");
    EXPECT_EQ(c.fields[0]->width, 9);
    ASSERT_TRUE(c.fields[0]->test(2));
    EXPECT_EQ(c.fields[0]->test(2)->name, "MARK");
    EXPECT_EQ(c.fields[0]->test(5)->value, "X");
}

// A template that cannot be read whole gives no copy (one missing a value or a test field
// would be taken for the whole template); once it reads, Copy makes the whole copy.
TEST_F(ExportTemplateListTest, ACopyOfATemplateThatCannotBeReadWholeIsRefusedUntilItCan)
{
    FakeTemplateEntry& source = *version_->templates.at(QStringLiteral("Amounts"));
    const std::pair<const char*, std::function<void(bool)>> faults[] = {
        {"a setting", [&](bool on) { source.separatorUnreadable = on; }},
        {"a test field", [&](bool on) { source.fields[0]->testLookupFails = on; }},
    };
    (void)dialog();
    // Each round switches its fault off again before the second copy, so the next round starts
    // from a source that reads whole.
    for (const auto& [where, fail] : faults) {
        SCOPED_TRACE(where);
        fail(true);
        const ExportTemplateFetch refused = list_.logic().Copy(QStringLiteral("Amounts"));
        EXPECT_FALSE(refused.templ);
        ASSERT_TRUE(refused.message);
        EXPECT_TRUE(refused.message->text.contains(QStringLiteral("Failure")))
            << refused.message->text.toStdString();
        fail(false);
        const ExportTemplateFetch copy = list_.logic().Copy(QStringLiteral("Amounts"));
        ASSERT_TRUE(copy.templ);
        // The entry created last belongs to the copy that just succeeded, whatever the refused
        // attempt may have created before it.
        const auto& made = version_->made.back();
        EXPECT_EQ(made->separator, ";");
        ASSERT_EQ(made->fields.size(), 1u);
        ASSERT_TRUE(made->fields[0]->test(2));
        EXPECT_EQ(made->fields[0]->test(2)->name, "MARK");
    }
}

// A template whose field numbers have a gap (another client stored it so) is copied with
// every field it holds: the copy walks the fields, not the numbers up to their count.
TEST_F(ExportTemplateListTest, ACopyTakesEveryFieldOfATemplateWhoseNumbersHaveAGap)
{
    auto gapped = std::make_shared<FakeTemplateEntry>();
    gapped->description = QStringLiteral("Gapped");
    // Two fields numbered 0 and 2: a loop over the numbers below the count would try 0 and 1, find
    // FIRST and miss THIRD.
    for (const auto& [number, name] : {std::pair{0, "FIRST"}, std::pair{2, "THIRD"}}) {
        auto field = FakeFieldEntry::made(number);
        field->name = QString::fromLatin1(name);
        gapped->fields.push_back(field);
    }
    version_->templates[gapped->description] = gapped;
    (void)dialog();
    const ExportTemplateFetch copy = list_.logic().Copy(QStringLiteral("Gapped"));
    ASSERT_TRUE(copy.templ) << (copy.message ? copy.message->text.toStdString() : std::string());
    const FakeTemplateEntry& c = *version_->made.back();
    ASSERT_EQ(c.fields.size(), 2u);
    EXPECT_EQ(c.fields[0]->name, "FIRST");
    EXPECT_EQ(c.fields[1]->name, "THIRD");
}

// The same entry is deleted twice, first refused and then accepted, so the list and ListChanged()
// are seen to follow the server's answer and not the user's Yes.
TEST_F(ExportTemplateListTest, ARefusedDeleteIsReportedAndTheEntryStays)
{
    (void)dialog();
    version_->deleteStatus = -1;
    select(QStringLiteral("Zones"));
    // Answers are queued before the click in the order the boxes come up: Yes to the question, OK
    // to the failure report.
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    list_.btnDelete_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].title, "Delete Export Template?");
    EXPECT_EQ(boxes_->boxes()[1].text, "DeleteExportTemplate Failure");
    EXPECT_EQ(list_.lbxTemplateList().count(), 2);
    EXPECT_FALSE(list_.ListChanged());

    version_->deleteStatus = 0;
    select(QStringLiteral("Zones"));
    // One answer is enough this time, since an accepted delete has no failure to report.
    boxes_->answer(ui::vbYes);
    list_.btnDelete_Click();
    EXPECT_EQ(list_.lbxTemplateList().count(), 1);
    EXPECT_TRUE(list_.ListChanged());
}

TEST_F(ExportTemplateListTest, EditDisablesTheDefinitionsOkAndCopyCancelledStoresNothing)
{
    (void)dialog();
    select(QStringLiteral("Amounts"));
    // The responder stands in for the user while the dialog is open, so it is set before the
    // click. The static_cast is unchecked and holds because Edit opens this dialog type.
    dialogs_->respond([](QDialog& dialog) {
        auto& definition = static_cast<frmExportTemplateDef&>(dialog);
        EXPECT_EQ(definition.windowTitle(), "Edit Export Template ");
        EXPECT_FALSE(definition.btnOk().isEnabled());
        definition.reject();
        return int(dialog.result());
    });
    list_.btnEdit_Click();
    EXPECT_FALSE(list_.btnEdit().isEnabled());

    // Edit is disabled once its dialog has closed, so the entry is selected again before Copy is
    // pressed.
    select(QStringLiteral("Amounts"));
    dialogs_->respond([](QDialog& dialog) {
        dialog.reject();
        return int(dialog.result());
    });
    list_.btnCopy_Click();
    EXPECT_EQ(list_.lbxTemplateList().count(), 2);
    EXPECT_FALSE(list_.ListChanged());
}

// Amounts is row 0 and Zones row 1; of the selected rows the lower one gives the name.
TEST_F(ExportTemplateListTest, SelectTakesTheSelectedEntryFurthestDown)
{
    (void)dialog();
    select(QStringLiteral("Amounts"));
    select(QStringLiteral("Zones"));
    list_.btnSelect_Click();
    EXPECT_EQ(list_.TemplateSelected(), "Zones");
}

class ExportTemplateListFormTest : public ExportTemplateListTest,
                                   public ::testing::WithParamInterface<int> {
protected:
    // Built after the base fixture's members, so list_ already exists when the DPI changes;
    // loading and showing it happen under the new value.
    gdi::ScopedDpi formDpi_{GetParam()};
};

// Runs the form test at 96 DPI and at 144, which is one and a half times as large.
INSTANTIATE_TEST_SUITE_P(Dpi, ExportTemplateListFormTest, ::testing::Values(96, 144));

TEST_P(ExportTemplateListFormTest, KeysOrAMousePressOfferTheCommandsEnterDeletesAndEscOpensHelp)
{
    frmExportTemplateList& d = dialog();
    d.show();
    d.activateWindow();
    // Without an active window QApplication::focusWidget() is null, so the focus and Tab checks
    // below have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QListWidget& list = d.lbxTemplateList();
    EXPECT_EQ(d.lblReportName().text(), "INVOICE");
    EXPECT_EQ(QApplication::focusWidget(), &list);
    // Nothing is selected yet, so the four commands are disabled and Tab passes them by: three
    // stops here, seven after the mouse press.
    EXPECT_EQ(tabOrder(), (QStringList{"lbxTemplateList", "btnCancel", "btnHelp"}));

    // Choosing an entry with the keyboard alone offers the commands, as a mouse press does.
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_FALSE(list.selectedItems().isEmpty());
    for (const QPushButton* b : {&d.btnSelect(), &d.btnEdit(), &d.btnDelete(), &d.btnCopy()})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    EXPECT_TRUE(d.btnDelete().isEnabled());
    EXPECT_EQ(tabOrder(), (QStringList{"lbxTemplateList", "btnSelect", "btnEdit", "btnDelete",
                                       "btnCopy", "btnCancel", "btnHelp"}));

    expectEscapeOpensHelp(d, list, 458);

    // Answering No shows that Enter leads to the delete question without removing anything: one
    // box, and both rows stay.
    boxes_->answer(ui::vbNo);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].title, "Delete Export Template?");
    EXPECT_EQ(list.count(), 2);
    // Delete is off again although the row is still there: after a declined question an entry has
    // to be chosen anew.
    EXPECT_FALSE(d.btnDelete().isEnabled());
    d.hide();
}

} // namespace
} // namespace desk::test
