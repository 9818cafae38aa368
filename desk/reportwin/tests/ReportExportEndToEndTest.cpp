// Exporting from a demo version through the real QvLink, QvLens and the stand-in server, as
// CLERK, who has templates assigned: a template picked, a field added from a selection and
// saved to the server, all pages and a range exported to files whose lines hold the
// template's fields, and a new template saved and assigned to the user.
#include "desk/app/Wiring.h"
#include "desk/common/PageNotShownAgain.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/CancelWhileWaiting.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/NewNamedRecords.h"
#include "desk/common/tests/TryAgainPlaces.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/RunResult.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Settings.h"
#include "qvlink/core/report/ReportRequests.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace desk::test {
namespace {

const char* const kRegions[] = {"NORTH", "SOUTH", "EAST", "WEST", "CENTRAL"};

class ExportEndToEndTest : public ReportWindowTest {
protected:
    frmReportView* openInvoice(const QString& user = QStringLiteral("CLERK"),
                               const QString& password = QStringLiteral("CLERK1"))
    {
        server_ = demo_->logOn(user, password);
        EXPECT_TRUE(server_);
        if (!server_) return nullptr;
        installOpeners();
        openReportWindow()({server_, QStringLiteral("INVOICE"), 24});
        EXPECT_EQ(ReportWindows::Program().count(), 1);
        auto* window =
            dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
        if (window) {
            windows_.emplace_back(window);
            window->Activate();
        }
        return window;
    }
    // The window with a new template named CLERKNEW, not yet saved, and another client's
    // template of that name (separator ";") saved meanwhile; null when it did not open.
    frmReportView* newTemplateNamedAsAnothers()
    {
        frmReportView* window = openInvoice();
        if (!window) return nullptr;
        respond([](QDialog& d) {
            control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKNEW"));
            control<QAbstractButton>(d, "btnOk").click();
        });
        window->reportExport().NewTemplate();
        EXPECT_TRUE(window->state().ExportTemplateIsNew);
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* model = stored(s, "Invoice amounts");
            ASSERT_NE(model, nullptr);
            testserver::ExportTemplateDef theirs = *model;
            theirs.name = "CLERKNEW";
            theirs.owner = "CLERK";
            theirs.separator = ";";
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE") p.exportTemplates.push_back(theirs);
        });
        return window;
    }
    // The template picked from the window's list, as a user picks it.
    static void chooseTemplate(frmReportView& window, const QString& name)
    {
        QComboBox& modes = window.cbExportMode();
        window.reportExport().cbExportMode_DropDown();
        EXPECT_GE(modes.findText(name), 1) << name.toStdString();
        modes.setCurrentIndex(modes.findText(name));
        window.reportExport().cbExportMode_Click();
    }
    // A dialog the command opens, worked through its controls by name.
    template <class T> static T& control(QDialog& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void respond(const std::function<void(QDialog&)>& work)
    {
        dialogs_->respond([work](QDialog& shown) {
            work(shown);
            return shown.result();
        });
    }
    void exportTo(frmReportView& window, const QString& file, const QString& range)
    {
        respond([&](QDialog& d) {
            control<QLineEdit>(d, "edtExportFile").setText(file);
            if (!range.isEmpty()) {
                control<QRadioButton>(d, "optRange").click();
                control<QLineEdit>(d, "edtRange").setText(range);
            }
            control<QAbstractButton>(d, "btnExport").click();
        });
        window.reportExport().ExportData();
    }
    static QStringList linesOf(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    }
    const testserver::ExportTemplateDef* stored(testserver::ServerState& s, const char* name)
    {
        return storedExportTemplate(s, "INVOICE", name);
    }

    // What another client stores into the template while the window holds it.
    void changeStored(const char* name,
                      const std::function<void(testserver::ExportTemplateDef&)>& change)
    {
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    for (auto& t : p.exportTemplates)
                        if (t.name == name) change(t);
        });
    }
    // A field defined on a region the page shows, as a user defines it.
    void addRegionField(frmReportView& window, const QString& field = QStringLiteral("REGION"))
    {
        bool found = false;
        for (const char* name : kRegions)
            if (!found)
                found = window.QvLens1().findFirst(QString::fromLatin1(name), true, true, 0, 0);
        ASSERT_TRUE(found);
        respond([field](QDialog& d) {
            control<QLineEdit>(d, "edtFieldName").setText(field);
            control<QAbstractButton>(d, "btnOK").click();
        });
        window.reportExport().AddExportFieldFromSelection();
        ASSERT_TRUE(window.state().ExportTemplateChanged);
    }

    // Save Template of "Invoice amounts" with a field added, in a window of its own, whose
    // connection `fault` drops: nothing is stored, the template stays unsaved in the window,
    // which is then closed. The one box shown.
    QString savedOverADrop(const testserver::Fault& fault)
    {
        frmReportView* window = openInvoice();
        if (!window) return {};
        chooseTemplate(*window, QStringLiteral("Invoice amounts"));
        addRegionField(*window);
        demo_->server().injectFault(fault);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(window->reportExport().SaveTemplate());
        EXPECT_EQ(boxes_->boxes().size(), before + 1);
        const QString reported = boxes_->boxes().back().text;
        EXPECT_TRUE(window->state().ExportTemplateChanged) << "still unsaved here";
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->fields.size(), 3u) << "nothing was stored";
        });
        boxes_->answer(ui::vbNo); // "Save Changes?" as the window closes
        EXPECT_TRUE(window->close());
        return reported;
    }
    // In the template list, "Invoice amounts" selected and `button` pressed (as the mouse
    // press on the entry enables the commands), then the list left with Cancel.
    static void pressOnInvoiceAmounts(QDialog& d, const char* button)
    {
        EXPECT_EQ(d.objectName(), "frmExportTemplateList");
        auto& names = control<QListWidget>(d, "lbxTemplateList");
        const auto items = names.findItems(QStringLiteral("Invoice amounts"), Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        names.setCurrentItem(items.first());
        items.first()->setSelected(true);
        auto& command = control<QAbstractButton>(d, button);
        command.setEnabled(true);
        command.click();
        control<QAbstractButton>(d, "btnCancel").click();
    }
    // The definition dialog's field rows, by the names they show.
    static QStringList rowNames(QDialog& d)
    {
        QStringList names;
        auto& rows = control<ui::ListView>(d, "lvExportFields");
        for (int i = 1; i <= rows.count(); ++i)
            names << rows.item(i)->text();
        return names;
    }
    // The definition dialog's row of that name selected, as a click selects it.
    static void selectRow(QDialog& d, const QString& name)
    {
        auto& rows = control<ui::ListView>(d, "lvExportFields");
        for (int i = 1; i <= rows.count(); ++i)
            if (rows.item(i)->text() == name) {
                rows.setSelectedItem(rows.item(i));
                rows.item(i)->setSelected(true);
                if (rows.onItemClick) rows.onItemClick(rows.item(i));
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // The name of the field that Edit Export Field opens for each entry of the field list.
    QStringList fieldsOpened(frmReportView& window)
    {
        // Shared: a responder left over (no editor came for its entry) may run later.
        const auto opened = std::make_shared<QStringList>();
        QComboBox& fields = window.cbExportFields();
        for (int i = 0; i < fields.count(); ++i) {
            fields.setCurrentIndex(i);
            window.reportExport().cbExportFields_Click();
            dialogs_->respond([opened, i](QDialog& d) {
                if (d.objectName() != QLatin1String("frmExportFieldEdit")) {
                    ADD_FAILURE() << "no field editor for entry " << i;
                    return int(d.result());
                }
                *opened << control<QLineEdit>(d, "edtFieldName").text();
                control<QAbstractButton>(d, "btnCancel").click();
                return int(d.result());
            });
            window.reportExport().EditSelectedExportField();
        }
        return *opened;
    }
    // Edit Template, then the definition dialog's own Save at once: the boxes shown meanwhile.
    QStringList savedByTheDialog(ReportExport& part)
    {
        const std::size_t before = boxes_->boxes().size();
        respond([](QDialog& d) { control<QAbstractButton>(d, "btnSave").click(); });
        part.EditTemplate();
        return boxesSince(before);
    }
    // The question asked before the template the INVOICE window has is left with changes.
    static QString saveChangesOfNew(const QString& name)
    {
        return QStringLiteral("The new export template \"") + name +
               QStringLiteral("\" in the report window \"INVOICE:24\" has not been "
                              "saved.\r\n\r\nSave Changes?");
    }
    static QString saveChangesOf(const QString& name)
    {
        return QStringLiteral("The export template \"") + name +
               QStringLiteral("\" in the report window \"INVOICE:24\" has changes that are "
                              "not saved.\r\n\r\nSave Changes?");
    }
    // The texts of the boxes shown since there were `before`.
    QStringList boxesSince(std::size_t before) const
    {
        QStringList reported;
        for (std::size_t k = before; k < boxes_->boxes().size(); ++k)
            reported << boxes_->boxes()[k].text;
        return reported;
    }
    // `open` opens the definition dialog on "Invoice amounts", which deletes ACCOUNT and saves
    // the template: the window's field list then opens the fields stored.
    void accountDeletedAndSaved(frmReportView& window, const std::function<void()>& open)
    {
        respond([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
            selectRow(d, QStringLiteral("ACCOUNT"));
            control<QAbstractButton>(d, "btnDeleteField").click();
            EXPECT_EQ(rowNames(d), (QStringList{"INVOICE", "AMOUNT"}));
            control<QAbstractButton>(d, "btnSave").click();
        });
        boxes_->answer(ui::vbOK); // "Export Template Saved"
        open();
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, "Export Template Saved");
        EXPECT_EQ(window.reportExport().ExportFieldNames(), (QStringList{"INVOICE", "AMOUNT"}));
        EXPECT_EQ(fieldsOpened(window), (QStringList{"INVOICE", "AMOUNT"}));
    }
    static std::vector<std::string> assignedToClerk(testserver::ServerState& s)
    {
        for (const auto& a : s.catalogue.templateAssignments)
            if (a.user == "CLERK" && a.profile == "INVOICE") return a.templates;
        return {};
    }
    // Whether the mode list, read again, offers the template.
    static bool offered(frmReportView& window, const QString& name)
    {
        window.cbExportMode().setProperty("Tag", QStringLiteral("Refresh"));
        window.reportExport().cbExportMode_DropDown();
        return window.cbExportMode().findText(name) >= 1;
    }
    static std::vector<std::string> columnsOf(const testserver::ExportTemplateDef& t)
    {
        std::vector<std::string> names;
        for (const auto& f : t.fields)
            names.push_back(f.column);
        return names;
    }

    std::optional<DemoServer> demo_{std::in_place};
    QString outDir() const { return QString::fromStdString(out_.path()); }
    qvtest::TempDir out_;
};

TEST_F(ExportEndToEndTest, AFieldFromTheSelectionIsSavedAndExportedWithAllPagesAndARange)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    ASSERT_EQ(window->state().ExportTemplateName, "Invoice amounts");
    EXPECT_EQ(part.ExportFieldNames(), (QStringList{"ACCOUNT", "INVOICE", "AMOUNT"}));

    // A region on the page, selected by a find, becomes the field REGION.
    QString region;
    for (const char* name : kRegions)
        if (region.isEmpty() &&
            window->QvLens1().findFirst(QString::fromLatin1(name), true, true, 0, 0))
            region = QString::fromLatin1(name);
    ASSERT_FALSE(region.isEmpty());
    respond([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportFieldEdit");
        control<QLineEdit>(d, "edtFieldName").setText(QStringLiteral("REGION"));
        control<QAbstractButton>(d, "btnOK").click();
    });
    part.AddExportFieldFromSelection();
    ASSERT_TRUE(window->state().ExportTemplateChanged);
    EXPECT_EQ(window->cbExportFields().currentText(), "REGION");

    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(part.SaveTemplate());
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template: Invoice amounts Updated");
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->fields.size(), 4u);
        EXPECT_EQ(t->fields[3].column, "REGION");
        EXPECT_EQ(t->fields[3].col, 39); // page column 40, kept 0-based
        EXPECT_EQ(t->fields[3].width, static_cast<int>(region.size()));
    });

    // All pages, then pages 2 to 3: every line holds the four fields in the template's order.
    const QString all = QDir(outDir()).filePath(QStringLiteral("all.csv"));
    const QString some = QDir(outDir()).filePath(QStringLiteral("some.csv"));
    exportTo(*window, all, {});
    exportTo(*window, some, QStringLiteral("2-3"));
    // Every line holds the template's four fields; the ledger lines carry a region in the
    // new one.
    const auto ledgerLines = [](const QStringList& lines) {
        int ledger = 0;
        for (const QString& line : lines) {
            const QStringList values = line.trimmed().split(QLatin1Char(','));
            EXPECT_EQ(values.size(), 4) << line.toStdString();
            QString last = values.back();
            last.remove(QLatin1Char('"'));
            if (!last.trimmed().isEmpty() &&
                std::any_of(std::begin(kRegions), std::end(kRegions), [&](const char* r) {
                    return QString::fromLatin1(r).startsWith(last.trimmed());
                }))
                ++ledger;
        }
        return ledger;
    };
    const int allLedger = ledgerLines(linesOf(all));
    const int someLedger = ledgerLines(linesOf(some));
    EXPECT_GT(someLedger, 0);
    EXPECT_GT(allLedger, someLedger);
}

// The demo's "Invoice amounts" quotes its character fields: the account and the invoice
// number come between quotes, the amount, a Numeric field, never does.
TEST_F(ExportEndToEndTest, QuotingCharacterFieldsLeavesTheNumericAmountBare)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    const QString file = QDir(outDir()).filePath(QStringLiteral("amounts.csv"));
    exportTo(*window, file, QStringLiteral("1-2"));
    QStringList lines = linesOf(file);
    // The heading line names the columns, each quoted.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst().trimmed(), QStringLiteral("\"ACCOUNT\",\"INVOICE\",\"AMOUNT\""));
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        const QStringList values = line.trimmed().split(QLatin1Char(','));
        ASSERT_EQ(values.size(), 3) << line.toStdString();
        EXPECT_TRUE(values[0].startsWith(QLatin1Char('"')) && values[0].endsWith(QLatin1Char('"')))
            << line.toStdString();
        EXPECT_TRUE(values[1].startsWith(QLatin1Char('"'))) << line.toStdString();
        EXPECT_FALSE(values[2].contains(QLatin1Char('"'))) << line.toStdString();
        bool number = false;
        (void)values[2].trimmed().toDouble(&number);
        EXPECT_TRUE(number) << line.toStdString();
    }
}

TEST_F(ExportEndToEndTest, ANewTemplateSavedByAUserWithAssignmentsJoinsTheirList)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    respond([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKNEW"));
        control<QAbstractButton>(d, "btnOk").click();
    });
    part.NewTemplate();
    ASSERT_EQ(window->state().ExportTemplateName, "CLERKNEW");
    ASSERT_TRUE(window->state().ExportTemplateIsNew);
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(part.SaveTemplate());
    EXPECT_FALSE(window->state().ExportTemplateIsNew);
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKNEW");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->owner, "CLERK");
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "CLERKNEW"), assigned.end());
    });
    EXPECT_TRUE(offered(*window, QStringLiteral("CLERKNEW")));
}

// The definition dialog's own Save of a deleted field: the window's field list shows what
// was stored, and the field picked in it is the one edited and saved.
TEST_F(ExportEndToEndTest, AfterTheDialogsSaveTheFieldPickedInTheListIsTheOneEdited)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    ASSERT_EQ(part.ExportFieldNames(), (QStringList{"ACCOUNT", "INVOICE", "AMOUNT"}));
    int amountWidth = 0;
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        amountWidth = t->fields.at(2).width;
    });
    ASSERT_NO_FATAL_FAILURE(accountDeletedAndSaved(*window, [&] { part.EditTemplate(); }));
    // Stored: nothing is pending, the list of templates may be changed again.
    EXPECT_FALSE(part.templatePending());
    EXPECT_TRUE(window->cbExportMode().isEnabled());

    // INVOICE picked and given another length: INVOICE changes, AMOUNT stays.
    QComboBox& fields = window->cbExportFields();
    fields.setCurrentIndex(fields.findText(QStringLiteral("INVOICE")));
    part.cbExportFields_Click();
    respond([](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "edtFieldName").text(), "INVOICE");
        control<QLineEdit>(d, "edtLength").setText(QStringLiteral("3"));
        control<QAbstractButton>(d, "btnOK").click();
    });
    part.EditSelectedExportField();
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(part.SaveTemplate());
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template: Invoice amounts Updated");
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t), (std::vector<std::string>{"INVOICE", "AMOUNT"}));
        ASSERT_EQ(t->fields.size(), 2u);
        EXPECT_EQ(t->fields[0].width, 3);
        EXPECT_EQ(t->fields[1].width, amountWidth);
    });
}

// A field added in the window and not saved, then the definition dialog cancelled after a
// move (its discard agreed to): the move is taken back, the added field stays pending, and
// Save stores it - for a stored template and for a new one never stored.
TEST_F(ExportEndToEndTest, CancellingTheDialogTakesBackItsOwnChangesAndKeepsTheWindows)
{
    struct Case {
        const char* newTemplate; // "" to work on the stored "Invoice amounts"
        QStringList fields;      // after the window's own addition
    };
    const Case cases[] = {
        {"", {"ACCOUNT", "INVOICE", "AMOUNT", "REGION"}},
        {"CLERKMOVE", {"R1", "R2"}},
    };
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newTemplate);
        const QString name =
            *c.newTemplate ? QString::fromLatin1(c.newTemplate) : QStringLiteral("Invoice amounts");
        if (*c.newTemplate) {
            respond([&](QDialog& d) {
                control<QLineEdit>(d, "edtExportTemplate").setText(name);
                control<QAbstractButton>(d, "btnOk").click();
            });
            part.NewTemplate();
            ASSERT_TRUE(window->state().ExportTemplateIsNew);
            ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("R1")));
            ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("R2")));
        } else {
            chooseTemplate(*window, name);
            ASSERT_NO_FATAL_FAILURE(addRegionField(*window));
        }
        ASSERT_EQ(part.ExportFieldNames(), c.fields);

        // "Save Changes?" No keeps the window's change pending; the dialog moves the last
        // field up and is cancelled, its discard agreed to.
        boxes_->answer(ui::vbNo).answer(ui::vbOK);
        respond([&](QDialog& d) {
            EXPECT_EQ(rowNames(d), c.fields);
            selectRow(d, c.fields.back());
            control<QAbstractButton>(d, "btnMoveFieldUp").click();
            EXPECT_NE(rowNames(d), c.fields);
            control<QAbstractButton>(d, "btnCancel").click();
        });
        const std::size_t before = boxes_->boxes().size();
        part.EditTemplate();
        ASSERT_EQ(boxes_->boxes().size(), before + 2);
        // The question names the template and the window, a new one as new.
        const QString work = *c.newTemplate
                                 ? QStringLiteral("The new export template \"") + name +
                                       QStringLiteral("\" in the report window "
                                                      "\"INVOICE:24\" has not been saved.")
                                 : QStringLiteral("The export template \"") + name +
                                       QStringLiteral("\" in the report window "
                                                      "\"INVOICE:24\" has changes that "
                                                      "are not saved.");
        EXPECT_EQ(boxes_->boxes()[before].text, work + QStringLiteral("\r\n\r\nSave Changes?"));
        EXPECT_EQ(boxes_->boxes()[before + 1].text, "Discard Changes?");
        EXPECT_TRUE(part.templatePending());
        EXPECT_EQ(window->state().ExportTemplateIsNew, *c.newTemplate != '\0');
        EXPECT_EQ(part.ExportFieldNames(), c.fields);
        EXPECT_EQ(fieldsOpened(*window), c.fields);

        boxes_->answer(ui::vbOK);
        ASSERT_TRUE(part.SaveTemplate());
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Export Template: ") + name + QStringLiteral(" Updated"));
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, c.newTemplate[0] ? c.newTemplate : "Invoice amounts");
            ASSERT_NE(t, nullptr);
            std::vector<std::string> expected;
            for (const QString& f : c.fields)
                expected.push_back(f.toStdString());
            EXPECT_EQ(columnsOf(*t), expected);
        });
    }
}

// New Template stored by the definition dialog's own Save: CLERK, who has templates
// assigned, finds it among them, the mode list offers it, and the window works with it.
TEST_F(ExportEndToEndTest, ANewTemplateSavedByTheDialogItselfIsOfferedInTheModeList)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    respond([&](QDialog& d) {
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKSAVED"));
        control<QAbstractButton>(d, "btnNewField").click();
        control<QAbstractButton>(d, "btnSave").click();
    });
    respond([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportFieldEdit");
        control<QLineEdit>(d, "edtFieldName").setText(QStringLiteral("TOTAL"));
        control<QLineEdit>(d, "edtLength").setText(QStringLiteral("5"));
        control<QAbstractButton>(d, "btnOK").click();
    });
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    part.NewTemplate();
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template Saved");
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKSAVED");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t), std::vector<std::string>{"TOTAL"});
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "CLERKSAVED"), assigned.end());
    });
    // Stored, not pending: the window holds it with its field.
    EXPECT_EQ(window->state().ExportTemplateName, "CLERKSAVED");
    EXPECT_FALSE(part.templatePending());
    EXPECT_EQ(part.ExportFieldNames(), QStringList{"TOTAL"});
    EXPECT_TRUE(offered(*window, QStringLiteral("CLERKSAVED")));
}

// The template the window holds, edited in Maintain > Templates and stored there: the
// window reads it again, so that its field list opens the fields stored.
TEST_F(ExportEndToEndTest, ATemplateStoredFromTheListIsReadAgainByTheWindowHoldingIt)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    respond([](QDialog& d) { pressOnInvoiceAmounts(d, "btnEdit"); });
    ASSERT_NO_FATAL_FAILURE(accountDeletedAndSaved(*window, [&] { part.MaintainTemplates(); }));
    EXPECT_EQ(window->state().ExportTemplateName, "Invoice amounts");
}

// A template another client stored with gaps in its field numbers (0, 2, 5): the window's
// field list offers and opens every field, Edit Template shows every field with no failure,
// and the template list's Copy stores a copy with every field.
TEST_F(ExportEndToEndTest, ATemplateWhoseFieldNumbersHaveGapsIsShownEditedAndCopiedWhole)
{
    changeStored("Invoice amounts", [](testserver::ExportTemplateDef& t) {
        const int numbers[] = {0, 2, 5};
        ASSERT_EQ(t.fields.size(), std::size(numbers));
        for (std::size_t i = 0; i < t.fields.size(); ++i)
            t.fields[i].number = numbers[i];
    });
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    const QStringList every{"ACCOUNT", "AMOUNT", "INVOICE"};
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    const std::size_t before = boxes_->boxes().size();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    EXPECT_EQ(sorted(part.ExportFieldNames()), every);
    EXPECT_EQ(sorted(fieldsOpened(*window)), every);

    QStringList rows;
    respond([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
        rows = rowNames(d);
        control<QAbstractButton>(d, "btnCancel").click();
    });
    part.EditTemplate();
    EXPECT_EQ(sorted(rows), every);

    rows.clear();
    respond([](QDialog& d) { pressOnInvoiceAmounts(d, "btnCopy"); });
    respond([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
        rows = rowNames(d);
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("Invoice copy"));
        control<QAbstractButton>(d, "btnSave").click();
    });
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    part.MaintainTemplates();
    EXPECT_EQ(sorted(rows), every);
    EXPECT_EQ(boxesSince(before), QStringList{"Export Template Saved"});
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* copy = stored(s, "Invoice copy");
        ASSERT_NE(copy, nullptr);
        std::vector<std::string> columns = columnsOf(*copy);
        std::sort(columns.begin(), columns.end());
        EXPECT_EQ(columns, (std::vector<std::string>{"ACCOUNT", "AMOUNT", "INVOICE"}));
    });
}

// An export that cannot write what the user asked for is refused before anything is
// written, the dialog stays open, and once the cause is gone the export writes: a folder
// typed as the file (no question about overwriting it), and the current filter's results
// when the filter's index can no longer be opened (never every page instead).
TEST_F(ExportEndToEndTest, AnExportThatCannotWriteWhatWasAskedIsRefusedAndWritesNothing)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportViewState& state = window->state();
    state.IndexFilters.push_back({{}, QStringLiteral("BIG"), QStringLiteral("GONE")});
    state.CurrentIndexMode = QStringLiteral("BIG");
    const QString section = window->Server()->Name() + QStringLiteral("\\Reports\\INVOICE");
    struct Case {
        const char* what;
        const char* pages;   // the page option first chosen
        const char* typed;   // the file typed first, under the output folder ("" the folder)
        const char* refusal; // the box's text begins so
        const char* cure;    // the page option chosen after the refusal, or "" to type the file
    };
    const Case cases[] = {
        {"folder", "optAll", "", " is a folder", ""},
        {"filter", "optFilter", "filtered.txt", "The filter BIG can no longer be used", "optAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString typed =
            *c.typed ? QDir(outDir()).filePath(QString::fromLatin1(c.typed)) : outDir();
        const QString written = QDir(outDir()).filePath(QStringLiteral("%1.txt").arg(c.what));
        const std::size_t before = boxes_->boxes().size();
        bool stillOpen = false;
        QStringList writtenWhileOpen;
        boxes_->answer(ui::vbOK);
        respond([&](QDialog& d) {
            control<QRadioButton>(d, c.pages).click();
            control<QLineEdit>(d, "edtExportFile").setText(typed);
            control<QAbstractButton>(d, "btnExport").click();
            stillOpen = d.result() == 0;
            writtenWhileOpen = QDir(outDir()).entryList(QDir::Files);
            if (*c.cure) control<QRadioButton>(d, c.cure).click();
            control<QLineEdit>(d, "edtExportFile").setText(written);
            control<QAbstractButton>(d, "btnExport").click();
        });
        window->reportExport().ExportData();
        ASSERT_GT(boxes_->boxes().size(), before);
        const QString reported = boxes_->boxes()[before].text;
        EXPECT_TRUE(reported.startsWith(QString::fromLatin1(c.refusal)) ||
                    reported.startsWith(typed + QString::fromLatin1(c.refusal)))
            << reported.toStdString();
        EXPECT_EQ(boxes_->boxes().size(), before + 1) << "no overwrite question, no error";
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(writtenWhileOpen.isEmpty()) << writtenWhileOpen.join(u' ').toStdString();
        EXPECT_FALSE(linesOf(written).isEmpty());
        QFile::remove(written);
        EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportExtension")),
                  QStringLiteral("%1.txt").arg(c.what));
    }
}

// The last export's file, method and "open with" are kept for the next export only once the
// export has written the file: a destination that failed is not offered again.
TEST_F(ExportEndToEndTest, ExportSettingsAreKeptOnlyAfterTheExportWrote)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    const QString section = window->Server()->Name() + QStringLiteral("\\Reports\\INVOICE");
    const QString good = QDir(outDir()).filePath(QStringLiteral("out.txt"));
    exportTo(*window, good, {});
    ASSERT_FALSE(linesOf(good).isEmpty());
    const QString bad = QDir(outDir()).filePath(QStringLiteral("missing/out.txt"));
    boxes_->answer(ui::vbOK);
    exportTo(*window, bad, {});
    EXPECT_EQ(boxes_->boxes().back().text, "Error Exporting report");
    EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportDirectory")), outDir() + "/");
    respond([&](QDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "edtExportFile").text(), good);
        control<QAbstractButton>(d, "btnCancel").click();
    });
    window->reportExport().ExportData();
}

// Another client stores the template while this window holds it: its change of a setting
// stays when this window saves a new field; when both changed the fields, Save asks, and each
// answer is honoured (Cancel stores nothing and the template stays unsaved here).
TEST_F(ExportEndToEndTest, SavingATemplateKeepsWhatAnotherClientStoredMeanwhile)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    changeStored("Invoice amounts", [](testserver::ExportTemplateDef& t) { t.separator = ";"; });
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window));
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(part.SaveTemplate());
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "nothing clashed: no question";
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->separator, ";");
        ASSERT_EQ(t->fields.size(), 4u);
        EXPECT_EQ(t->fields[3].column, "REGION");
    });

    // Both add a field: the other client OTHER, this window MINE.
    for (const int answer : {ui::vbNo, ui::vbYes, ui::vbCancel}) {
        SCOPED_TRACE(answer);
        std::size_t storedCount = 0;
        const std::string other = "OTHER" + std::to_string(answer);
        changeStored("Invoice amounts", [&](testserver::ExportTemplateDef& t) {
            testserver::ExportFieldDef added = t.fields.back();
            added.number = static_cast<int>(t.fields.size());
            added.column = other;
            t.fields.push_back(added);
            storedCount = t.fields.size();
        });
        const std::string mine = "MINE" + std::to_string(answer);
        ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QString::fromStdString(mine)));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(answer);
        if (answer != ui::vbCancel) boxes_->answer(ui::vbOK);
        EXPECT_EQ(part.SaveTemplate(), answer != ui::vbCancel);
        ASSERT_GT(boxes_->boxes().size(), before);
        EXPECT_TRUE(boxes_->boxes()[before].text.contains(QStringLiteral(": Fields.")))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(window->state().ExportTemplateChanged, answer == ui::vbCancel);
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(t->fields.size(), storedCount);
            EXPECT_EQ(t->fields.back().column, answer == ui::vbYes ? mine : other);
        });
        if (answer == ui::vbNo) {
            EXPECT_EQ(part.ExportFieldNames().back(), QString::fromStdString(other))
                << "the window shows what was stored";
        }
    }
}

// The definition dialog's own Save after the window changed the template without saving
// ("Save Changes?" No), and after another client stored the template meanwhile: what the
// dialog stores holds the window's change and keeps the other client's, a clash of both is
// asked about, and the window then holds and lists what was stored, nothing pending.
TEST_F(ExportEndToEndTest, TheDialogsSaveStoresTheWindowsChangesOverWhatAnotherClientStored)
{
    struct Case {
        const char* what;
        const char* mine;   // the field the window adds and does not save, or ""
        const char* theirs; // the field another client stores meanwhile, or ""
        int clash;          // the answer to the question when both changed the fields, or 0
        const char* last;   // the last field stored and listed
    };
    const Case cases[] = {
        {"window's change", "MINE1", "", 0, "MINE1"},
        {"other client's change", "", "OTHER2", 0, "OTHER2"},
        {"both, this window's kept", "MINE3", "OTHER3", ui::vbYes, "MINE3"},
        {"both, the other's kept", "MINE4", "OTHER4", ui::vbNo, "OTHER4"},
    };
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.mine) {
            ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QString::fromLatin1(c.mine)));
        }
        if (*c.theirs)
            changeStored("Invoice amounts", [&](testserver::ExportTemplateDef& t) {
                testserver::ExportFieldDef added = t.fields.back();
                added.number = static_cast<int>(t.fields.size());
                added.column = c.theirs;
                t.fields.push_back(added);
            });
        if (*c.mine) boxes_->answer(ui::vbNo); // "Save Changes?": the change stays pending
        if (c.clash) boxes_->answer(c.clash);
        boxes_->answer(ui::vbOK); // "Export Template Saved"
        const QStringList reported = savedByTheDialog(part);
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_EQ(reported.back(), "Export Template Saved");
        EXPECT_EQ(reported.size(), 1 + (*c.mine ? 1 : 0) + (c.clash ? 1 : 0))
            << reported.join(QStringLiteral(" | ")).toStdString();
        if (c.clash) {
            EXPECT_TRUE(reported.at(1).contains(QStringLiteral(": Fields.")))
                << reported.at(1).toStdString();
        }
        std::vector<std::string> columns;
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            columns = columnsOf(*t);
        });
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(columns.back(), c.last);
        QStringList listed;
        for (const auto& column : columns)
            listed << QString::fromStdString(column);
        EXPECT_FALSE(part.templatePending());
        EXPECT_EQ(part.ExportFieldNames(), listed);
        EXPECT_EQ(fieldsOpened(*window), listed);
    }
}

// Edit Template on a new template never stored, then the dialog's own Save: it is stored as
// new - no question about another user having deleted it - and joins CLERK's templates.
TEST_F(ExportEndToEndTest, TheDialogsSaveOfATemplateNeverStoredStoresItWithoutAskingToCreateItAgain)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    respond([](QDialog& d) {
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKLATER"));
        control<QAbstractButton>(d, "btnOk").click();
    });
    part.NewTemplate();
    ASSERT_TRUE(window->state().ExportTemplateIsNew);
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("R1")));
    boxes_->answer(ui::vbNo); // "Save Changes?"
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    EXPECT_EQ(savedByTheDialog(part), (QStringList{saveChangesOfNew(QStringLiteral("CLERKLATER")),
                                                   "Export Template Saved"}));
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKLATER");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t), std::vector<std::string>{"R1"});
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "CLERKLATER"), assigned.end());
    });
    EXPECT_FALSE(part.templatePending());
    EXPECT_TRUE(offered(*window, QStringLiteral("CLERKLATER")));
}

// The connection drops while an export reads the report's pages - every page, or the pages of
// the index mode's filter: the file the user already had stays as it was, the export says it
// failed, and the destination is not kept for the next export.
TEST_F(ExportEndToEndTest, AnExportWhoseConnectionDropsMidwayLeavesTheFileAsItWas)
{
    constexpr std::uint8_t kNextPage = 5;
    constexpr std::uint8_t kIndexPage = 26;
    struct Case {
        const char* what;
        const char* pages;  // the page option
        const char* index;  // the index mode chosen first, or ""
        std::uint8_t fetch; // the request the connection drops on
    };
    const Case cases[] = {
        {"all", "optAll", "", kNextPage},
        {"filter", "optFilter", "ACCOUNT", kIndexPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window of its own: the dropped connection is not the next case's.
        frmReportView* window = openInvoice();
        ASSERT_NE(window, nullptr);
        chooseTemplate(*window, QStringLiteral("Invoice amounts"));
        if (*c.index) {
            QComboBox& modes = window->cbIndexMode();
            modes.setCurrentIndex(modes.findText(QString::fromLatin1(c.index)));
            window->cbIndexMode_Click();
            ASSERT_TRUE(window->state().InIndexMode);
        }
        const QString section = window->Server()->Name() + QStringLiteral("\\Reports\\INVOICE");
        const QString file = QDir(outDir()).filePath(QStringLiteral("%1.csv").arg(c.what));
        {
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            ASSERT_EQ(kept.write("the user's own lines\n"), 21);
        }
        demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                        .onPort(testserver::Port::Report)
                                        .onOpcode(c.fetch)
                                        .onNth(2));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbYes).answer(ui::vbOK); // overwrite, then the failure
        respond([&](QDialog& d) {
            control<QRadioButton>(d, c.pages).click();
            control<QLineEdit>(d, "edtExportFile").setText(file);
            control<QAbstractButton>(d, "btnExport").click();
            if (d.result() == 0) control<QAbstractButton>(d, "btnCancel").click();
        });
        window->reportExport().ExportData();
        const QStringList reported = boxesSince(before);
        EXPECT_EQ(reported, (QStringList{"Overwrite existing Export File?",
                                         "Error Exporting report\r\n\r\nThe connection to the "
                                         "server is lost. Close this window and open the report "
                                         "again."}));
        EXPECT_EQ(linesOf(file), QStringList{"the user's own lines"});
        EXPECT_NE(ui::GetSetting(section, QStringLiteral("ExportExtension")),
                  QStringLiteral("%1.csv").arg(c.what));
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Pages slowed by the server: the windows' events run while the export waits on them (the
// window froze, and its Cancel was never offered), and the runner's Cancel part-way abandons
// the export: the user's file byte for byte as it was, and one box saying it was cancelled.
TEST_F(ExportEndToEndTest, AnExportWaitingOnSlowPagesRunsTheEventsAndItsCancelKeepsTheFile)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    const QString file = QDir(outDir()).filePath(QStringLiteral("slow.txt"));
    const QByteArray users("the user's own\0bytes\r\n", 22);
    {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        ASSERT_EQ(kept.write(users), users.size());
    }
    for (int n = 0; n < 8; ++n)
        demo_->server().injectFault(testserver::Fault::delayedBy(std::chrono::milliseconds(100))
                                        .onPort(testserver::Port::Report));
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbYes).answer(ui::vbOK); // overwrite, then the cancel's box
    respond([&](QDialog& d) {
        control<QRadioButton>(d, "optAll").click();
        control<QLineEdit>(d, "edtExportFile").setText(file);
        control<QAbstractButton>(d, "btnExport").click();
        if (d.result() == 0) control<QAbstractButton>(d, "btnCancel").click();
    });
    const CancelWhileWaiting waiting;
    window->reportExport().ExportData();
    EXPECT_TRUE(waiting.pressed()) << "the runner's Cancel was not offered";
    EXPECT_GT(waiting.ticks(), 0) << "the events did not run while the export waited";
    EXPECT_EQ(boxesSince(before).join(u'|').toStdString(),
              QStringList({"Overwrite existing Export File?", runCancelledText(RunKind::Export)})
                  .join(u'|')
                  .toStdString());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), users);
}

// An export that went through whole, whose page shown before did not come back (the connection
// dropped as it was asked for): the box that says the file was written comes first, and only
// then the failure of the note of the page the viewer shows instead (it came first).
TEST_F(ExportEndToEndTest, AnExportWrittenIsSaidBeforeThePageShownAfterItFails)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    const QString file = QDir(outDir()).filePath(QStringLiteral("written.txt"));
    // The range's page, then the page of before again: the connection drops on that one.
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(qvlink::reportop::kGetPage)
                                    .onNth(2));
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    respond([&](QDialog& d) {
        control<QRadioButton>(d, "optRange").click();
        control<QLineEdit>(d, "edtRange").setText(QStringLiteral("2-2"));
        control<QLineEdit>(d, "edtExportFile").setText(file);
        control<QAbstractButton>(d, "btnExport").click();
        if (d.result() == 0) control<QAbstractButton>(d, "btnCancel").click();
    });
    window->reportExport().ExportData();
    const QStringList reported = boxesSince(before);
    ASSERT_EQ(reported.size(), 2) << reported.join(u'|').toStdString();
    EXPECT_TRUE(reported[0].startsWith(pageNotShownAgainText(QStringLiteral("exported"))))
        << reported[0].toStdString();
    EXPECT_TRUE(reported[1].startsWith(QStringLiteral("The server did not send the page's note")))
        << reported[1].toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

// The export dialog's OK with a template in use, its connection dropped on each request of
// the export in turn, or the server refusing one (status 47): one box reports the failure (the
// lost connection as lost), no file is written, no choice is kept and the window's template
// keeps its options; once the cause is gone (the report opened again after a drop) the same
// OK writes the file and keeps the choices.
TEST_F(ExportEndToEndTest, AnExportOkThatFailsPartWayIsReportedOnceAndWorksOnceTheCauseIsGone)
{
    const QString lost = QStringLiteral("Error Exporting report\r\n\r\nThe connection to the "
                                        "server is lost. Close this window and open the report "
                                        "again.");
    // A page the server refused once the export had reached one is said as such.
    const QString pageRefused =
        QStringLiteral("Error Exporting report\r\n\r\n") + pageRefusedText(RunKind::Export);
    struct Case {
        const char* name;
        testserver::Fault fault;
        bool dropped;
        bool pageRefused = false;
    };
    const auto drop = [](std::uint32_t n) {
        return testserver::Fault::of(testserver::FaultKind::Drop)
            .onPort(testserver::Port::Report)
            .onNth(n);
    };
    const auto refuse = [](std::uint32_t n) {
        return testserver::Fault::answering(47).onPort(testserver::Port::Report).onNth(n);
    };
    const Case cases[] = {
        {"dropped on the 1st", drop(1), true},          {"dropped on the 2nd", drop(2), true},
        {"dropped on the 4th", drop(4), true},          {"refused on the 1st", refuse(1), false},
        {"refused on the 3rd", refuse(3), false, true},
    };
    const QString file = QDir(outDir()).filePath(QStringLiteral("ok.csv"));
    // Export with the window's template, to `file`; the boxes the OK showed.
    const auto exportOk = [&](frmReportView& window) {
        const std::size_t before = boxes_->boxes().size();
        respond([&](QDialog& d) {
            control<QLineEdit>(d, "edtExportFile").setText(file);
            control<QAbstractButton>(d, "btnExport").click();
            if (d.result() == 0) control<QAbstractButton>(d, "btnCancel").click();
        });
        window.reportExport().ExportData();
        return boxesSince(before);
    };
    const auto separatorStored = [](frmReportView& window) {
        const auto current = window.QvLens1().exportTemplate();
        const auto separator = readText(current, ExportTemplateText::Separator);
        return separator.answered() ? separator.value() : QStringLiteral("(not read)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        frmReportView* window = openInvoice();
        ASSERT_NE(window, nullptr);
        // The choices kept for the template in use.
        const QString section =
            window->Server()->Name() + QStringLiteral("\\Reports\\INVOICE\\Invoice amounts");
        chooseTemplate(*window, QStringLiteral("Invoice amounts"));
        const QString separator = separatorStored(*window);
        demo_->server().injectFault(c.fault);
        boxes_->answer(ui::vbOK);
        const QStringList reported = exportOk(*window);
        EXPECT_EQ(reported,
                  QStringList{c.dropped       ? lost
                              : c.pageRefused ? pageRefused
                                              : QStringLiteral("Error Exporting report")});
        EXPECT_EQ(boxes_->pending(), 0u);
        EXPECT_FALSE(QFile::exists(file)) << "nothing written";
        EXPECT_NE(ui::GetSetting(section, QStringLiteral("ExportExtension")), "ok.csv");
        EXPECT_EQ(separatorStored(*window), separator) << "the template's options put back";
        EXPECT_FALSE(window->state().ExportTemplateChanged);

        if (c.dropped) {
            // The way back out of a lost connection: the report opened again.
            delete window;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window = openInvoice();
            ASSERT_NE(window, nullptr);
            chooseTemplate(*window, QStringLiteral("Invoice amounts"));
        }
        EXPECT_EQ(exportOk(*window), QStringList());
        EXPECT_FALSE(linesOf(file).isEmpty());
        EXPECT_EQ(ui::GetSetting(section, QStringLiteral("ExportExtension")), "ok.csv");
        (void)ui::DeleteSetting(section);
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The server refuses the definition dialog's Save of the window's unsaved field: the dialog
// says so and stays open; a Save once the cause is gone stores the field, and a Cancel
// instead leaves the field pending in the window for its own Save.
TEST_F(ExportEndToEndTest, ADialogSaveTheServerRefusedIsStoredLaterOrLeftPending)
{
    constexpr std::uint8_t kStoreTemplate = 98;
    struct Case {
        const char* field;
        const char* then; // after the refusal: "btnSave" or "btnCancel"
    };
    const Case cases[] = {{"AGAIN", "btnSave"}, {"LATER", "btnCancel"}};
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.then);
        const bool saved = QString::fromLatin1(c.then) == QLatin1String("btnSave");
        ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QString::fromLatin1(c.field)));
        const QStringList fields = part.ExportFieldNames();
        std::vector<std::string> storedBefore;
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            storedBefore = columnsOf(*t);
        });
        demo_->server().injectFault(testserver::Fault::answering(1).onOpcode(kStoreTemplate));
        boxes_->answer(ui::vbNo).answer(ui::vbOK).answer(ui::vbOK);
        bool openAfterRefusal = false;
        respond([&](QDialog& d) {
            control<QAbstractButton>(d, "btnSave").click();
            openAfterRefusal = d.result() == 0;
            control<QAbstractButton>(d, c.then).click();
        });
        const std::size_t before = boxes_->boxes().size();
        part.EditTemplate();
        const QStringList reported = boxesSince(before);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(reported, (QStringList{saveChangesOf(QStringLiteral("Invoice amounts")),
                                         "Export Template Update Failure",
                                         saved ? "Export Template Saved" : "Discard Changes?"}));
        std::vector<std::string> columns;
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            columns = columnsOf(*t);
        });
        if (saved) {
            ASSERT_FALSE(columns.empty());
            EXPECT_EQ(columns.back(), c.field);
        } else {
            EXPECT_EQ(columns, storedBefore);
        }
        EXPECT_EQ(part.templatePending(), !saved);
        EXPECT_EQ(part.ExportFieldNames(), fields);
        EXPECT_EQ(fieldsOpened(*window), fields);
        if (!saved) {
            boxes_->answer(ui::vbOK);
            ASSERT_TRUE(part.SaveTemplate());
            demo_->server().inspect([&](testserver::ServerState& s) {
                const auto* t = stored(s, "Invoice amounts");
                ASSERT_NE(t, nullptr);
                ASSERT_FALSE(t->fields.empty());
                EXPECT_EQ(t->fields.back().column, c.field);
            });
        }
    }
}

// Another client deletes the template the window holds - for every user, so that it leaves
// CLERK's assigned templates too; the window's change stored by its own Save or by the
// definition dialog's, once the user agrees to create it again, puts it back among CLERK's
// templates: the mode list offers it again.
TEST_F(ExportEndToEndTest, ATemplateDeletedElsewhereAndCreatedAgainIsOfferedToItsOwnerAgain)
{
    struct Case {
        const char* by; // "window" or "dialog"
        const char* field;
    };
    const Case cases[] = {{"window", "BACK1"}, {"dialog", "BACK2"}};
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        // Picked again: the mode list read again by the check below enters Entire Page.
        chooseTemplate(*window, QStringLiteral("Invoice amounts"));
        ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QString::fromLatin1(c.field)));
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    std::erase_if(p.exportTemplates, [](const testserver::ExportTemplateDef& t) {
                        return t.name == "Invoice amounts";
                    });
            for (auto& a : s.catalogue.templateAssignments)
                if (a.profile == "INVOICE") std::erase(a.templates, "Invoice amounts");
        });
        const std::size_t before = boxes_->boxes().size();
        if (QString::fromLatin1(c.by) == QLatin1String("window")) {
            boxes_->answer(ui::vbYes).answer(ui::vbOK); // create it again, "... Updated"
            ASSERT_TRUE(part.SaveTemplate());
        } else {
            // "Save Changes?" No, create it again, "Export Template Saved".
            boxes_->answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbOK);
            respond([](QDialog& d) { control<QAbstractButton>(d, "btnSave").click(); });
            part.EditTemplate();
        }
        ASSERT_GT(boxes_->boxes().size(), before);
        EXPECT_TRUE(boxesSince(before).join(u' ').contains(QStringLiteral("no longer exists")));
        demo_->server().inspect([&](testserver::ServerState& s) {
            const auto* t = stored(s, "Invoice amounts");
            ASSERT_NE(t, nullptr);
            ASSERT_FALSE(t->fields.empty());
            EXPECT_EQ(t->fields.back().column, c.field);
            const auto assigned = assignedToClerk(s);
            EXPECT_NE(std::find(assigned.begin(), assigned.end(), "Invoice amounts"),
                      assigned.end());
        });
        EXPECT_FALSE(part.templatePending());
        EXPECT_TRUE(offered(*window, QStringLiteral("Invoice amounts")));
    }
}

// A new template never stored, the definition dialog opened on it and cancelled: closing the
// window (as Log Off and Exit close it) still asks about it; Cancel keeps the window and the
// template, and Yes then stores it and lets the window close.
TEST_F(ExportEndToEndTest, ANewTemplateKeptThroughACancelledDialogIsAskedAboutAtClose)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    respond([](QDialog& d) {
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKKEPT"));
        control<QAbstractButton>(d, "btnOk").click();
    });
    part.NewTemplate();
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("R1")));
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("R2")));
    boxes_->answer(ui::vbNo).answer(ui::vbOK); // "Save Changes?", "Discard Changes?"
    respond([](QDialog& d) {
        selectRow(d, QStringLiteral("R2"));
        control<QAbstractButton>(d, "btnMoveFieldUp").click();
        control<QAbstractButton>(d, "btnCancel").click();
    });
    part.EditTemplate();
    ASSERT_TRUE(window->state().ExportTemplateIsNew);

    std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbCancel);
    EXPECT_FALSE(window->Unload());
    EXPECT_EQ(boxesSince(before), QStringList{saveChangesOfNew(QStringLiteral("CLERKKEPT"))});
    EXPECT_TRUE(part.templatePending());
    EXPECT_EQ(part.ExportFieldNames(), (QStringList{"R1", "R2"}));

    before = boxes_->boxes().size();
    boxes_->answer(ui::vbYes).answer(ui::vbOK); // "Save Changes?", "... Updated"
    EXPECT_TRUE(window->Unload());
    EXPECT_EQ(boxesSince(before), (QStringList{saveChangesOfNew(QStringLiteral("CLERKKEPT")),
                                               "Export Template: CLERKKEPT Updated"}));
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKKEPT");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t), (std::vector<std::string>{"R1", "R2"}));
        const auto assigned = assignedToClerk(s);
        EXPECT_NE(std::find(assigned.begin(), assigned.end(), "CLERKKEPT"), assigned.end());
    });
}

// Another client saves a template under the name this window's new template was given, before
// the window saves it: Save asks before replacing it; No stores nothing and the template stays
// new here, Yes replaces it.
TEST_F(ExportEndToEndTest, SavingANewTemplateAsksBeforeReplacingOneSavedMeanwhile)
{
    frmReportView* window = newTemplateNamedAsAnothers();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    const QString question = QStringLiteral(
        "An export template named CLERKNEW has been saved on the server by another user since "
        "this template was named.\r\n\r\nReplace it with this one?");
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbNo);
    EXPECT_FALSE(part.SaveTemplate());
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_EQ(boxes_->boxes().back().text, question);
    EXPECT_TRUE(window->state().ExportTemplateIsNew) << "still unsaved here";
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKNEW");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->separator, ";") << "the other's template stays";
    });

    boxes_->answer(ui::vbYes);
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(part.SaveTemplate());
    EXPECT_EQ(boxes_->boxes().at(before + 1).text, question);
    EXPECT_FALSE(window->state().ExportTemplateIsNew);
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKNEW");
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->separator, ";") << "replaced as the user agreed";
    });
}

// The report window's new template, named as a template another client saves meanwhile,
// while the check of its name is refused or its connection dropped: Save stores nothing, says
// the name could not be asked, and the template stays new here. One row of the table of new
// named records (the access tests' table lists the sources); an entry of this table without a
// row fails.
class NewNameCheckTest : public ExportEndToEndTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(NewNameCheckTest, ANameTheServerCouldNotBeAskedAboutStoresNothing)
{
    const auto [row, dropped] = GetParam();
    ASSERT_EQ(row, "new export template of the report window") << row << " has no row";
    constexpr std::uint8_t kTemplateListRequest = 154;
    frmReportView* window = newTemplateNamedAsAnothers();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    demo_->server().injectFault(
        dropped ? testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kTemplateListRequest)
                : testserver::Fault::answering(44).onOpcode(kTemplateListRequest));
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(part.SaveTemplate());
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The server could not be asked whether it holds an export template named "
                       "CLERKNEW")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_TRUE(window->state().ExportTemplateIsNew) << "still unsaved here";
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "CLERKNEW");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->separator, ";") << "the other's template stays";
    });
}

std::string newNameCase(const ::testing::TestParamInfo<std::tuple<std::string, bool>>& info)
{
    return placeTestName(std::get<0>(info.param)) +
           (std::get<1>(info.param) ? "_Dropped" : "_Refused");
}

INSTANTIATE_TEST_SUITE_P(EveryNewNamedRecord, NewNameCheckTest,
                         ::testing::Combine(::testing::ValuesIn(rowsOfTable(kNewNamedRecords,
                                                                            "reportwin")),
                                            ::testing::Bool()),
                         newNameCase);

// A field added in the window and not saved (No to "Save Changes?"), then the definition
// dialog's own Save: the window's field is stored with the dialog's, as the dialog shows it;
// nobody else changed the template, so there is nothing of another's to keep. What another
// client stores before the next such Save stays, and the window shows it.
TEST_F(ExportEndToEndTest, TheDialogsSaveStoresTheWindowsUnsavedChangesToo)
{
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window));
    respond([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
        EXPECT_EQ(rowNames(d), (QStringList{"ACCOUNT", "INVOICE", "AMOUNT", "REGION"}));
        control<QCheckBox>(d, "chkExportHeadings").click();
        control<QAbstractButton>(d, "btnSave").click();
    });
    boxes_->answer(ui::vbNo); // "Save Changes?"
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    part.EditTemplate();
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template Saved");
    EXPECT_FALSE(part.templatePending());
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t),
                  (std::vector<std::string>{"ACCOUNT", "INVOICE", "AMOUNT", "REGION"}));
    });
    EXPECT_EQ(part.ExportFieldNames(), (QStringList{"ACCOUNT", "INVOICE", "AMOUNT", "REGION"}));

    // Now another client adds a field, and this window changes only a setting before the
    // dialog's Save: the other's field stays, the setting is stored onto it, and the window
    // shows what was stored.
    changeStored("Invoice amounts", [](testserver::ExportTemplateDef& t) {
        testserver::ExportFieldDef added = t.fields.back();
        added.number = static_cast<int>(t.fields.size());
        added.column = "OTHER";
        t.fields.push_back(added);
    });
    bool headings = false;
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        headings = t->headings;
    });
    respond([](QDialog& d) {
        control<QCheckBox>(d, "chkExportHeadings").click();
        control<QAbstractButton>(d, "btnSave").click();
    });
    boxes_->answer(ui::vbOK); // "Export Template Saved"
    part.EditTemplate();
    EXPECT_EQ(boxes_->boxes().back().text, "Export Template Saved");
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t),
                  (std::vector<std::string>{"ACCOUNT", "INVOICE", "AMOUNT", "REGION", "OTHER"}));
        EXPECT_NE(t->headings, headings);
    });
    EXPECT_EQ(part.ExportFieldNames(),
              (QStringList{"ACCOUNT", "INVOICE", "AMOUNT", "REGION", "OTHER"}));
    EXPECT_FALSE(part.templatePending());
}

// The message boxes as the test scripts them, with one more step: the drop of the report
// connection once the box that says the template was stored has been answered.
class DropAfterStored : public ui::MessageBoxService {
public:
    DropAfterStored(std::shared_ptr<ui::MessageBoxService> boxes, testserver::TestServer& server)
        : boxes_(std::move(boxes)), server_(server)
    {
    }
    std::int32_t show(const ui::MessageBoxRequest& request) override
    {
        const std::int32_t answer = boxes_->show(request);
        if (request.text.endsWith(QStringLiteral(" Updated"))) {
            server_.injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report));
            dropped = true;
        }
        return answer;
    }
    bool dropped = false;

private:
    std::shared_ptr<ui::MessageBoxService> boxes_;
    testserver::TestServer& server_;
};

const QString kConnectionLost = QStringLiteral("\r\n\r\nThe connection to the server is lost. "
                                               "Close this window and open the report again.");

// The report connection drops: a Save of the changed template cannot read it again, says so
// and that the connection is lost, and stores nothing; a new template stored just before the
// drop is reported as not added to the user's templates, once, with the cause, and the addition
// is not offered again.
TEST_F(ExportEndToEndTest, AfterTheReportConnectionDroppedSaveTemplateSaysTheConnectionIsLost)
{
    {
        const QString reported = savedOverADrop(
            testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Report));
        EXPECT_TRUE(reported.contains(QStringLiteral("could not be read again")) &&
                    reported.contains(QStringLiteral("Nothing was stored.")) &&
                    reported.endsWith(kConnectionLost))
            << reported.toStdString();
    }

    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    respond([](QDialog& d) {
        control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKNEW"));
        control<QAbstractButton>(d, "btnOk").click();
    });
    part.NewTemplate();
    ASSERT_TRUE(window->state().ExportTemplateIsNew);
    const auto dropping = std::make_shared<DropAfterStored>(boxes_, demo_->server());
    const ui::ScopedService<ui::MessageBoxService> service{dropping};
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_TRUE(part.SaveTemplate());
    EXPECT_TRUE(dropping->dropped);
    ASSERT_EQ(boxes_->boxes().size(), before + 2);
    EXPECT_EQ(boxes_->boxes()[before].text, "Export Template: CLERKNEW Updated");
    const auto& notAdded = boxes_->boxes()[before + 1];
    EXPECT_TRUE(notAdded.text.contains(QStringLiteral("The export template CLERKNEW was saved, but "
                                                      "it was not added to the templates "
                                                      "assigned to you.")) &&
                notAdded.text.endsWith(kConnectionLost))
        << notAdded.text.toStdString();
    EXPECT_EQ(notAdded.style & 0xF, ui::vbOKOnly) << "no addition offered again";
    demo_->server().inspect([&](testserver::ServerState& s) {
        EXPECT_NE(stored(s, "CLERKNEW"), nullptr);
        const auto assigned = assignedToClerk(s);
        EXPECT_EQ(std::find(assigned.begin(), assigned.end(), "CLERKNEW"), assigned.end());
    });
}

// The logon connection, which templates are stored over, drops at the store: Save Template
// says that nothing was stored and that the connection is lost; the template stays unsaved
// here.
TEST_F(ExportEndToEndTest, AfterTheLogonConnectionDroppedSaveTemplateSaysTheConnectionIsLost)
{
    constexpr std::uint8_t kStoreTemplate = 98;
    const QString reported = savedOverADrop(testserver::Fault::of(testserver::FaultKind::Drop)
                                                .onPort(testserver::Port::Logon)
                                                .onOpcode(kStoreTemplate));
    EXPECT_TRUE(reported.endsWith(QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.")))
        << reported.toStdString();
}

// An administrator's new template, and another user's template saved under its name meanwhile
// by that user's own client: neither the window's Save nor the definition dialog's replaces
// it unasked; No keeps it, the other user's, and Yes replaces it as the administrator said.
// An administrator's Save of another user's template keeps its owner.
TEST_F(ExportEndToEndTest, AnAdministratorsNewTemplateReplacesAnotherUsersOnlyWhenAsked)
{
    const auto sales = demo_->logOn(QStringLiteral("SALES"), QStringLiteral("SALES1"));
    ASSERT_TRUE(sales);
    // SALES saves a template of their own under the name, with the separator given.
    const auto salesSaves = [&](const QString& name, const QString& separator) {
        com::Variant report;
        std::int32_t istat = -1;
        ASSERT_EQ(
            sales->ServerConnection()->OpenReport(com::Bstr(u"INVOICE").get(), 24, &report, &istat),
            win::S_OK);
        const auto version = objectOf<qvlink::IReportVersion>(report);
        ASSERT_TRUE(version);
        com::Variant out;
        ASSERT_EQ(version->GetExportTemplate(com::Bstr(u"Customers by region").get(), &out, &istat),
                  win::S_OK);
        const auto theirs = objectOf<qvlink::IExportTemplate>(out);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(theirs->put_Description(toBstr(name).get()), win::S_OK);
        ASSERT_EQ(theirs->put_SepChar(toBstr(separator).get()), win::S_OK);
        ASSERT_EQ(theirs->Update(&istat), win::S_OK);
        ASSERT_EQ(istat, 0);
    };
    const auto storedOf = [&](const char* name) {
        std::string onServer;
        demo_->server().inspect([&](testserver::ServerState& s) {
            if (const auto* t = stored(s, name)) onServer = t->owner + "/" + t->separator;
        });
        return onServer;
    };
    frmReportView* window = openInvoice(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    struct Case {
        const char* name;
        bool byTheDialog; // the definition dialog's own Save, else the window's
        int answer;
        std::string onServer; // SALES's, or the administrator's that replaced it
    };
    const Case cases[] = {
        {"ADMWIN", false, ui::vbNo, "SALES/|"},
        {"ADMWIN", false, ui::vbYes, "ADMIN/,"},
        {"ADMDLG", true, ui::vbNo, "SALES/|"},
        {"ADMDLG", true, ui::vbYes, "ADMIN/,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.answer == ui::vbYes ? " Yes" : " No"));
        const QString name = QString::fromLatin1(c.name);
        if (!window->state().ExportTemplateIsNew) {
            respond([name](QDialog& d) {
                control<QLineEdit>(d, "edtExportTemplate").setText(name);
                control<QAbstractButton>(d, "btnOk").click();
            });
            part.NewTemplate();
            ASSERT_TRUE(window->state().ExportTemplateIsNew);
            ASSERT_NO_FATAL_FAILURE(addRegionField(*window));
            ASSERT_NO_FATAL_FAILURE(salesSaves(name, QStringLiteral("|")));
        }
        ASSERT_EQ(storedOf(c.name), "SALES/|");
        const std::size_t before = boxes_->boxes().size();
        if (c.byTheDialog) boxes_->answer(ui::vbNo); // "Save Changes?" before the dialog opens
        boxes_->answer(c.answer);
        if (c.answer == ui::vbYes) boxes_->answer(ui::vbOK);
        if (c.byTheDialog) {
            respond([](QDialog& d) { control<QAbstractButton>(d, "btnSave").click(); });
            part.EditTemplate();
        } else {
            EXPECT_EQ(part.SaveTemplate(), c.answer == ui::vbYes);
        }
        const QStringList reported = boxesSince(before);
        ASSERT_FALSE(reported.isEmpty());
        const QString question = QStringLiteral("An export template named ") + name +
                                 QStringLiteral(" has been saved on the server by another user "
                                                "since this template was named.\r\n\r\n"
                                                "Replace it with this one?");
        EXPECT_TRUE(reported.contains(question)) << reported.join(u'|').toStdString();
        EXPECT_EQ(storedOf(c.name), c.onServer);
        EXPECT_EQ(part.templatePending(), c.answer != ui::vbYes);
    }

    // SALES's own template, edited and saved by the administrator: still SALES's.
    chooseTemplate(*window, QStringLiteral("Customers by region"));
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("AREA")));
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(part.SaveTemplate());
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Customers by region");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->owner, "SALES");
        EXPECT_EQ(t->fields.back().column, "AREA");
    });
}

// The server ends CLERK's logon (the user disabled) after the window opened and a field was
// added: the Save is refused and its box ends, once, with the sentence that the session has
// ended; the server's template stays as it was. One row per Save that stores from the window.
class DisabledBeforeSaveTest : public ExportEndToEndTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(DisabledBeforeSaveTest, TheSaveSaysTheSessionHasEndedAndStoresNothing)
{
    const QString logonEnd =
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");
    const bool dialog = QString::fromLatin1(GetParam()) == QLatin1String("the dialog's Save");
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    ReportExport& part = window->reportExport();
    chooseTemplate(*window, QStringLiteral("Invoice amounts"));
    ASSERT_NO_FATAL_FAILURE(addRegionField(*window, QStringLiteral("LAPSED")));
    std::vector<std::string> before;
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        before = columnsOf(*t);
        s.catalogue.findUser("CLERK")->disabled = true;
    });
    const std::size_t first = boxes_->boxes().size();
    if (dialog) {
        boxes_->answer(ui::vbNo).answer(ui::vbOK).answer(ui::vbOK);
        respond([](QDialog& d) {
            control<QAbstractButton>(d, "btnSave").click();
            control<QAbstractButton>(d, "btnCancel").click();
        });
        part.EditTemplate();
    } else {
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(part.SaveTemplate());
    }
    const QStringList reported = boxesSince(first);
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.join(QString()).count(QStringLiteral("The server has ended this session")),
              1)
        << reported.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [&](const QString& text) {
        return text.endsWith(logonEnd);
    })) << reported.join(QStringLiteral(" | ")).toStdString();
    demo_->server().inspect([&](testserver::ServerState& s) {
        const auto* t = stored(s, "Invoice amounts");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(columnsOf(*t), before);
    });
}

INSTANTIATE_TEST_SUITE_P(Saves, DisabledBeforeSaveTest,
                         ::testing::Values("the window's Save", "the dialog's Save"));

// Every offer to add a stored template to the user's assigned templates again, when the logon
// connection the assignment is stored over drops at that store, or its reply is cut short
// (the server may have stored it), or the server ends the logon there (the user id disabled):
// one box says the template was saved, whether it was added (not, or not known), and why no
// later try can succeed, with OK alone; nothing is asked again and nothing is stored twice.
// The rows are the places of TryAgainPlaces.h's "reportwin".
class TryAgainTableTest;

// How the assignment's store fails for good, and the sentence that ends the box for it.
enum class AssignmentEnd { Dropped, Cut, LogonEnded };
struct AssignmentEndCase {
    testserver::Fault fault;
    const char* name;
    QString saidOfTheAssignment;
    QString why;
};
const AssignmentEndCase& endCase(AssignmentEnd end)
{
    // A refusal as of a user disabled meanwhile ends the logon as the server does then.
    constexpr std::uint16_t kUserDisabled = 55;
    // An answer that never came (dropped, or cut short after the server stored the list) does
    // not say whether the addition was made.
    const QString notKnown =
        QStringLiteral("was saved, but whether it was added to the templates assigned to you is "
                       "not known: the server's answer did not come.");
    const QString lost = QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.");
    static const std::map<AssignmentEnd, AssignmentEndCase> cases = {
        {AssignmentEnd::Dropped,
         {testserver::Fault::of(testserver::FaultKind::Drop), "Dropped", notKnown, lost}},
        {AssignmentEnd::Cut,
         {testserver::Fault::of(testserver::FaultKind::ShortFrame), "Cut", notKnown, lost}},
        {AssignmentEnd::LogonEnded,
         {testserver::Fault::answering(kUserDisabled), "LogonEnded",
          QStringLiteral("was saved, but it was not added to the templates assigned to you."),
          QStringLiteral("The server has ended this session: the user id is disabled.")}},
    };
    return cases.at(end);
}

struct TryAgainRow {
    // Works the window up to the store whose assignment drops; the boxes it answers before
    // the one that says the connection is lost.
    std::function<void(TryAgainTableTest&, frmReportView&)> run;
    std::size_t boxesBefore;
};

class TryAgainTableTest
    : public ExportEndToEndTest,
      public ::testing::WithParamInterface<std::tuple<std::string, AssignmentEnd>> {
public:
    using DeskTest::boxes_;
    using ExportEndToEndTest::demo_;
    using ExportEndToEndTest::respond;

    // The template list from the window's Maintain > Templates, with "Invoice amounts"
    // selected and `button` pressed, which opens the definition dialog `definition` works,
    // then left with Cancel.
    void fromTheList(frmReportView& window, const char* button,
                     const std::function<void(QDialog&)>& definition)
    {
        respond([button](QDialog& d) { pressOnInvoiceAmounts(d, button); });
        respond(definition);
        window.reportExport().MaintainTemplates();
    }
    void dropTheAssignment()
    {
        demo_->server().injectFault(
            testserver::Fault(endCase(std::get<AssignmentEnd>(GetParam())).fault)
                .onPort(testserver::Port::Logon)
                .onOpcode(kUserTemplateListStore));
    }
    std::size_t sent(std::uint8_t opcode)
    {
        std::size_t n = 0;
        for (const testserver::Request& r : demo_->server().requestLog())
            n += r.opcode == opcode ? 1 : 0;
        return n;
    }

    static constexpr std::uint8_t kUserTemplateListStore = 158;
    static constexpr std::uint8_t kTemplateStore = 98;

    static const std::map<std::string, TryAgainRow>& rows();
};

const std::map<std::string, TryAgainRow>& TryAgainTableTest::rows()
{
    static const std::map<std::string, TryAgainRow> rows = {
        {"Save Template",
         {[](TryAgainTableTest& t, frmReportView& window) {
              t.respond([](QDialog& d) {
                  control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKNEW"));
                  control<QAbstractButton>(d, "btnOk").click();
              });
              window.reportExport().NewTemplate();
              ASSERT_TRUE(window.state().ExportTemplateIsNew);
              t.dropTheAssignment();
              t.boxes_->answer(ui::vbOK).answer(ui::vbOK); // "... Updated", then the end
              EXPECT_TRUE(window.reportExport().SaveTemplate());
          },
          1}},
        {"template list Copy",
         {[](TryAgainTableTest& t, frmReportView& window) {
              t.dropTheAssignment();
              // "Export Template Saved", then the end.
              t.boxes_->answer(ui::vbOK).answer(ui::vbOK);
              t.fromTheList(window, "btnCopy", [](QDialog& d) {
                  EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
                  control<QLineEdit>(d, "edtExportTemplate").setText(QStringLiteral("CLERKCOPY"));
                  control<QAbstractButton>(d, "btnSave").click();
              });
          },
          1}},
        {"template list Edit",
         {[](TryAgainTableTest& t, frmReportView& window) {
              // Another user deletes the template as it is edited: stored again, it goes
              // back on the user's assigned templates, and that store drops.
              // Create it again, "Export Template Saved", then the end.
              t.boxes_->answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
              t.fromTheList(window, "btnEdit", [&t](QDialog& d) {
                  EXPECT_EQ(d.objectName(), "frmExportTemplateDef");
                  t.demo_->server().inspect([](testserver::ServerState& s) {
                      for (auto& p : s.catalogue.profiles)
                          if (p.name == "INVOICE")
                              std::erase_if(p.exportTemplates, [](const auto& e) {
                                  return e.name == "Invoice amounts";
                              });
                      for (auto& a : s.catalogue.templateAssignments)
                          std::erase(a.templates, "Invoice amounts");
                  });
                  t.dropTheAssignment();
                  control<QAbstractButton>(d, "btnSave").click();
              });
          },
          2}},
    };
    return rows;
}

TEST_P(TryAgainTableTest, ALogonGoneForGoodEndsTheOfferOnceAndStoresNothingTwice)
{
    const TryAgainRow& row = rows().at(std::get<std::string>(GetParam()));
    const AssignmentEndCase& end = endCase(std::get<AssignmentEnd>(GetParam()));
    frmReportView* window = openInvoice();
    ASSERT_NE(window, nullptr);
    demo_->server().clearRequestLog();
    const std::size_t before = boxes_->boxes().size();
    ASSERT_NO_FATAL_FAILURE(row.run(*this, *window));
    ASSERT_EQ(boxes_->boxes().size(), before + row.boxesBefore + 1) << "nothing asked again";
    const auto& reported = boxes_->boxes().back();
    EXPECT_TRUE(reported.text.contains(end.saidOfTheAssignment) && reported.text.endsWith(end.why))
        << reported.text.toStdString();
    EXPECT_EQ(reported.style & 0xF, ui::vbOKOnly) << "no addition offered again";
    EXPECT_EQ(sent(kTemplateStore), 1u) << "the template stored once";
    EXPECT_EQ(sent(kUserTemplateListStore), 1u) << "the assignment tried once";
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, TryAgainTableTest,
                         ::testing::Combine(::testing::Values("Save Template", "template list Copy",
                                                              "template list Edit"),
                                            ::testing::Values(AssignmentEnd::Dropped,
                                                              AssignmentEnd::Cut,
                                                              AssignmentEnd::LogonEnded)),
                         [](const auto& info) {
                             return placeTestName(std::get<std::string>(info.param)) + "_" +
                                    endCase(std::get<AssignmentEnd>(info.param)).name;
                         });

TEST(TryAgainTable, EveryPlaceOfTheReportWindowHasARow)
{
    for (const std::string& row : rowsOfTable(kTryAgainPlaces, "reportwin"))
        EXPECT_TRUE(TryAgainTableTest::rows().contains(row)) << row;
}

} // namespace
} // namespace desk::test
