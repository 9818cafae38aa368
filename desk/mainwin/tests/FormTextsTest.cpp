// The texts of the forms a new user meets in the administration: at the desktop's font,
// every column header, caption, group title and window caption is shown whole, the
// Import File list shows each file's name and size whole, and the definition lists filled
// from the demo catalogue show each cell whole. The windows are saved into
// $QVDESK_SCREENSHOTS when it is set, to look at them as a user does.
#include "qvlink/automation/QvLinkLib.h"

#include "desk/access/frmAccessGroupProp.h"
#include "desk/common/AutomationText.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "desk/logon/frmServerProp.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmServerImport.h"
#include "platform/com/Variant.h"
#include "platform/ui/ListView.h"
#include "testing/TempDir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace desk::test {
namespace {

// Each text of `form` that its control shows cut, named by the control.
QStringList cutTexts(QDialog& form)
{
    QStringList cut;
    if (form.width() < captionWidth(form)) cut << QStringLiteral("caption ") + form.windowTitle();
    for (const QHeaderView* header : form.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal) continue;
        for (int i = 0; i < header->count(); ++i) {
            const QString text =
                header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
                cut << header->parentWidget()->objectName() + QLatin1Char(' ') + text;
        }
    }
    for (QTreeWidget* list : form.findChildren<QTreeWidget*>()) {
        if (!list->isVisible()) continue;
        if (list->header()->length() > list->viewport()->width())
            cut << list->objectName() + QStringLiteral(" columns past its edge");
        for (int i = 0; i < list->columnCount(); ++i)
            if (list->columnWidth(i) < static_cast<QAbstractItemView*>(list)->sizeHintForColumn(i))
                cut << list->objectName() + QStringLiteral(" column ") + QString::number(i + 1);
    }
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() &&
            label->width() < label->sizeHint().width())
            cut << label->objectName() + QLatin1Char(' ') + label->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // A push button's size hint has a least width its text may not need.
        const int needs =
            qobject_cast<const QPushButton*>(button)
                ? button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'))
                : button->sizeHint().width();
        if (button->width() < needs)
            cut << button->objectName() + QLatin1Char(' ') + button->text();
    }
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        if (box->isVisible() && box->width() < box->minimumSizeHint().width())
            cut << box->objectName() + QLatin1Char(' ') + box->title();
    return cut;
}

class FormTextsTest : public DeskTest {
protected:
    // Shows the form as the user sees it, and saves its picture when asked to.
    static void show(QDialog& form)
    {
        form.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (const char* directory = std::getenv("QVDESK_SCREENSHOTS"))
            form.grab().save(QString::fromLocal8Bit(directory) + QLatin1Char('/') +
                             form.objectName() + QStringLiteral(".png"));
    }
};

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
    ASSERT_TRUE(region.Initialize(*profile));

    frmIndexDef definitions;
    definitions.logic().setReportProfile(profile);
    ASSERT_TRUE(definitions.Load());
    frmIndexDefEdit editor;
    editor.logic().setIndexCls(region);
    ASSERT_TRUE(editor.Load());
    frmReportID identifiers;
    identifiers.logic().setReportProfile(profile);
    ASSERT_TRUE(identifiers.Load());
    frmExportTemplateDef exportTemplate;
    exportTemplate.logic().setRptVersion(version);
    exportTemplate.logic().setExpTemplate(amounts);
    exportTemplate.Load();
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

} // namespace
} // namespace desk::test
