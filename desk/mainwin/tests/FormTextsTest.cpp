// The texts of the forms a new user meets: at the desktop's font, every form and window of
// the program shows each column header, caption, label, group title and text whole and is
// wide enough for its caption; the Import File list shows each file's name and size whole,
// and the lists filled from the demo catalogue show each cell whole. The windows are saved
// into $QVDESK_SCREENSHOTS when it is set, to look at them as a user does.
#include "qvlink/automation/QvLinkLib.h"

#include "desk/access/frmAccessGroupProp.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/CutTexts.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "desk/logon/frmServerProp.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmServerImport.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "platform/ui/ListView.h"
#include "testing/TempDir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace desk::test {
namespace {

class FormTextsTest : public DeskTest {
protected:
    static void show(QWidget& form) { showForm(form); }
};

// Every form and window the program opens is made here, or by its own fixture: a form added
// to the program is checked as soon as it is.
TEST_F(FormTextsTest, EveryFormOfTheProgramIsChecked)
{
    QStringList checked = formsOfTheirOwnFixtures();
    for (const FormMaker& form : everyForm())
        checked << QString::fromLatin1(form.name);
    checked.sort();
    EXPECT_EQ(checked.join(u' ').toStdString(), everyFormClass().join(u' ').toStdString());
}

// Each form as its opener first shows it: its caption fits its window, and each text its
// controls show is whole.
TEST_F(FormTextsTest, NoTextOfAnyFormIsCut)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        SCOPED_TRACE(maker.name);
        show(*form);
        EXPECT_EQ(cutTexts(*form).join(u'|').toStdString(), "");
        form->close();
    }
}

// A box shown when a window becomes active hands the activation back to the window when it
// closes: no form says anything on its activations, which would bring a box back after every
// OK. (The report window, whose every activation asks its version for its noted pages, has
// its own test with the connection lost.)
TEST_F(FormTextsTest, NoFormShowsABoxAtItsActivations)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        SCOPED_TRACE(maker.name);
        show(*form);
        const std::size_t boxes = boxes_->boxes().size();
        for (int again = 0; again < 3; ++again) {
            QEvent activation(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form.get(), &activation);
        }
        EXPECT_EQ(boxes_->boxes().size(), boxes);
        form->close();
    }
}

// A list of rows that the user chooses from (the security indexes, the master index values,
// the versions of a hit, ...) draws a row as current when it takes the focus from the
// keyboard, or is filled while it has it: that row is selected, so that the buttons that act
// on the selection act on the row the user sees chosen.
TEST_F(FormTextsTest, EveryListSelectsTheRowItDrawsAsCurrent)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    int lists = 0;
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        SCOPED_TRACE(maker.name);
        show(*form);
        for (QTreeWidget* list : form->findChildren<QTreeWidget*>()) {
            if (list->selectionMode() == QAbstractItemView::NoSelection) continue;
            SCOPED_TRACE(list->objectName().toStdString());
            ++lists;
            list->clearSelection();
            for (const char* text : {"first", "second"}) {
                if (list->topLevelItemCount() >= 2) break;
                const QString row = QString::fromLatin1(text);
                if (auto* rows = dynamic_cast<ui::ListView*>(list))
                    (void)rows->add(QString(), row);
                else
                    list->addTopLevelItem(new QTreeWidgetItem(QStringList{row}));
            }
            // What a list does as it takes the focus from the keyboard with no row current.
            list->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
            ASSERT_NE(list->currentItem(), nullptr);
            EXPECT_TRUE(list->currentItem()->isSelected());
        }
        form->close();
    }
    EXPECT_GE(lists, 5) << "the forms' lists were found";
}

TEST_F(FormTextsTest, NoHeaderCaptionOrTitleOfTheAdministrationFormsIsCut)
{
    const std::function<std::unique_ptr<QDialog>()> forms[] = {
        [] { return std::make_unique<frmServerProp>(); },
        [] {
            auto form = std::make_unique<frmGroupProp>();
            form->setGroup(QStringLiteral("ACCOUNTS"));
            return form;
        },
        [] { return std::make_unique<frmSecurityGroupProp>(); },
        [] { return std::make_unique<frmSupervisorGroupProp>(); },
        [] { return std::make_unique<frmReportID>(); },
        [] { return std::make_unique<frmReportArchive>(); },
        [] { return std::make_unique<frmIndexDefEdit>(); },
        [] { return std::make_unique<frmExportTemplateDef>(); },
        [] { return std::make_unique<frmServerImport>(); },
    };
    for (const auto& make : forms) {
        const std::unique_ptr<QDialog> form = make();
        SCOPED_TRACE(form->objectName().toStdString());
        show(*form);
        EXPECT_EQ(cutTexts(*form).join(u'|').toStdString(), "");
    }
}

// The definition lists filled from the demo's INVOICE show every text of their rows whole:
// the index "REGION AND DATE" in the definitions list, the field type "Alphanumeric" in the
// index editor's and the export template's lists, and the report identifiers.
TEST_F(FormTextsTest, TheDefinitionListsShowEachTextOfTheirRowsWhole)
{
    DemoServer demo;
    const auto server = demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_EQ(server->ServerConnection()->GetReportDefinition(
                  toBstr(QStringLiteral("INVOICE")).get(), &item, &istat),
              0);
    const auto profile = objectOf<qvlink::IReportProfile>(item);
    ASSERT_TRUE(profile);
    com::Variant report;
    ASSERT_EQ(server->ServerConnection()->OpenReport(toBstr(QStringLiteral("INVOICE")).get(), 24,
                                                     &report, &istat),
              0);
    const auto version = objectOf<qvlink::IReportVersion>(report);
    ASSERT_TRUE(version);
    com::Variant templ;
    ASSERT_EQ(
        version->GetExportTemplate(toBstr(QStringLiteral("Invoice amounts")).get(), &templ, &istat),
        0);
    const auto amounts = objectOf<qvlink::IExportTemplate>(templ);
    ASSERT_TRUE(amounts);
    clsIndexDef region;
    region.IndexName = QStringLiteral("REGION AND DATE");
    ASSERT_TRUE(region.Initialize(handleOf(profile)));

    frmIndexDef definitions;
    definitions.logic().setReportProfile(handleOf(profile));
    ASSERT_TRUE(definitions.Load());
    frmIndexDefEdit editor;
    editor.logic().setIndexCls(region);
    ASSERT_TRUE(editor.Load());
    frmReportID identifiers;
    identifiers.logic().setReportProfile(handleOf(profile));
    ASSERT_TRUE(identifiers.Load());
    frmExportTemplateDef exportTemplate;
    exportTemplate.logic().setRptVersion(versionHandle(version));
    exportTemplate.logic().setExpTemplate(templateHandle(amounts));
    ASSERT_TRUE(exportTemplate.Load());
    EXPECT_EQ(definitions.lvIndexDefs().item(4)->text(), QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(editor.lvIndexFields().item(1)->subItem(5), QStringLiteral("Alphanumeric"));
    EXPECT_EQ(exportTemplate.lvExportFields().item(1)->subItem(5), QStringLiteral("Alphanumeric"));
    EXPECT_EQ(exportTemplate.lvExportFields().item(3)->subItem(5), QStringLiteral("Numeric"));
    for (QDialog* form :
         std::initializer_list<QDialog*>{&definitions, &editor, &identifiers, &exportTemplate}) {
        SCOPED_TRACE(form->objectName().toStdString());
        show(*form);
        EXPECT_EQ(cutTexts(*form).join(u'|').toStdString(), "");
    }
}

// The files Import File sent are listed with their names and sizes whole.
TEST_F(FormTextsTest, ImportFileListsEachFileWithItsNameAndSizeWhole)
{
    script_->profiles = {{"INVOICE", "Customer invoice register"}};
    qvtest::TempDir files;
    (void)files.write("INV0325.TXT", std::string(5000, 'x'));
    (void)files.write("PAY0325.TXT", std::string(900, 'x'));
    auto server = std::make_shared<clsServer>();
    server->setName(QStringLiteral("DEMO"));
    server->setServerConnection(fakeLogon(QStringLiteral("ADMIN"), 1));
    frmServerImport form;
    form.logic().setServer(server);
    ASSERT_TRUE(form.Load());
    show(form);
    form.cbReportProfileName().setCurrentIndex(1);
    form.edtFileName().setText(QString::fromStdString(files.path()) + QStringLiteral("/*.TXT"));
    form.btnImportNow().click();
    ASSERT_EQ(form.lvImportStatus().topLevelItemCount(), 2);
    show(form);
    EXPECT_EQ(cutTexts(form).join(u'|').toStdString(), "");
}

// The main window over a logged-on catalogue: its caption fits, and each of its lists shows
// its texts whole, the custom indexes' ids (101) beside their pictures among them.
class MainWindowTextsTest : public CatalogueTest {};

TEST_F(MainWindowTextsTest, TheMainWindowAndItsListsShowEachTextWhole)
{
    script_->customIndexes[QStringLiteral("INVOICE")] = {"101", "Invoices by customer"};
    script_->masterIndexes = {"CUSTNO"};
    script_->importProfiles = {"INVIMP"};
    script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"}};
    script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3);
    logOn(1);
    showForm(*window_);
    for (const char* node :
         {"Custom Indexes", "Master Indexes", "Import Profiles", "User Profiles", "All Reports"}) {
        SCOPED_TRACE(node);
        click(section(node));
        showForm(*window_);
        EXPECT_EQ(cutTexts(*window_).join(u'|').toStdString(), "");
    }
}

} // namespace
} // namespace desk::test
