/*
 * Runs the dialog that lists a report's export templates and lets the user select, edit, delete or
 * copy them. Load fills the widgets from logic_ and has to succeed before the dialog is shown.
 * Each command handler then takes the selected names, asks logic_ for the server work, and changes
 * the list widget and shows boxes according to the answer. Edit and Copy also run a definition
 * dialog for each name. What the caller needs afterwards stays in logic_, so it can be read once
 * the dialog has closed.
 */
#include "desk/export/frmExportTemplateList.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/export/ExportDialogs.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/server/ExportTemplateCalls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

#include "desk/export/ui_frmExportTemplateList.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 458;
} // namespace

frmExportTemplateList::frmExportTemplateList(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmExportTemplateList>())
{
    // Creates the widgets, so it has to run before the connections below dereference them.
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The commands act on the selected entries, however they were chosen: by the mouse or by
    // the keys that move and select in the list.
    QObject::connect(ui_->lbxTemplateList, &QListWidget::itemSelectionChanged, this,
                     [this] { enableCommands(!ui_->lbxTemplateList->selectedItems().isEmpty()); });
    QObject::connect(ui_->lbxTemplateList, &QListWidget::itemDoubleClicked, this,
                     guarded(this, [this] { btnSelect_Click(); }));
    escapeOpensHelp(this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnSelect, this, [this] { btnSelect_Click(); });
    onClicked(ui_->btnEdit, this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnCopy, this, [this] { btnCopy_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmExportTemplateList::~frmExportTemplateList() = default;

bool frmExportTemplateList::Load()
{
    // Clearing an empty selection emits no itemSelectionChanged, so the buttons are turned off
    // here and not left to that signal.
    enableCommands(false);
    ExportTemplateListOpening o;
    {
        // Lives for this block only, so it is destroyed before a message box can open.
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    if (o.message) {
        // Load runs before the dialog is shown, so the box belongs to the parent window.
        showBox(*o.message, parentWidget());
        return false;
    }
    ui_->lblReportName->setText(o.reportName);
    ui_->lbxTemplateList->clear();
    ui_->lbxTemplateList->addItems(o.names);
    ui_->lbxTemplateList->clearSelection();
    return true;
}

void frmExportTemplateList::enableCommands(bool on)
{
    for (QPushButton* b : {ui_->btnSelect, ui_->btnEdit, ui_->btnDelete, ui_->btnCopy})
        b->setEnabled(on);
}

void frmExportTemplateList::endCommand()
{
    // Needed even though clearSelection can trigger the same through the signal: when nothing is
    // selected any more, no signal comes.
    enableCommands(false);
    ui_->lbxTemplateList->clearSelection();
}

// Returns copies of the texts, so a caller may add or take entries while it walks the result. With
// rows 1 and 3 selected, the name in row 3 comes first, then the one in row 1.
QStringList frmExportTemplateList::selectedFromBottom() const
{
    QStringList names;
    for (int row = ui_->lbxTemplateList->count() - 1; row >= 0; --row)
        if (ui_->lbxTemplateList->item(row)->isSelected())
            names << ui_->lbxTemplateList->item(row)->text();
    return names;
}

// Callers return right after this, so the remaining selected names are not processed. What earlier
// names already changed stays recorded in logic_.
void frmExportTemplateList::fail(const ui::MessageBoxRequest& box)
{
    showBox(box, this);
    reject();
}

void frmExportTemplateList::btnSelect_Click()
{
    const QStringList names = selectedFromBottom();
    if (names.isEmpty()) {
        endCommand();
        return;
    }
    // With several entries selected, the lowest one in the list wins. The name is recorded before
    // accept, because the caller reads it after the dialog closes.
    logic_.Select(names.first());
    accept();
}

void frmExportTemplateList::btnEdit_Click()
{
    for (const QString& name : selectedFromBottom()) {
        const ExportTemplateFetch fetched = logic_.Fetch(name);
        if (fetched.message) return fail(*fetched.message);
        frmExportTemplateDef definition(this);
        // The version, the logon and the template are all handed over before definition.Load runs.
        definition.logic().setRptVersion(logic_.RptVersion());
        definition.logic().setBase({.logon = logic_.logon()});
        definition.logic().setExpTemplate(fetched.templ);
        // A template that could not be read was reported: the command ends there, one box for it.
        if (!definition.Load()) break;
        // OK would keep the edits in an object nobody reads: only Save stores them.
        definition.btnOk().setEnabled(false);
        (void)ui::runModal(definition);
        // A definition that was not stored only skips this name; the next selected one still gets
        // its dialog.
        if (!definition.Save()) continue;
        logic_.Stored(name);
        // Stored again after another user deleted it: the delete took it off the user's
        // assigned templates, so it goes back on as a copy does.
        if (!definition.logic().recreated()) continue;
        // A null answer means the template was assigned and ends the loop. Yes runs the call
        // again, and any other answer, including the OK of a box that offers nothing else, leaves
        // this loop and goes on with the next name.
        for (auto notAdded = logic_.RecreatedStored(name); notAdded;
             notAdded = logic_.RecreatedStored(name))
            if (ui::MsgBox(notAdded->text, notAdded->style, notAdded->title, this) != ui::vbYes)
                break;
    }
    endCommand();
}

void frmExportTemplateList::btnDelete_Click()
{
    for (const QString& name : selectedFromBottom()) {
        const ui::MessageBoxRequest q = frmExportTemplateListLogic::deleteQuestion();
        // Asked for each name, so declining one still lets the others be deleted.
        if (ui::MsgBox(q.text, q.style, q.title, this) != ui::vbYes) continue;
        const ExportTemplateDeletion deletion = logic_.Delete(name);
        if (deletion.message) showBox(*deletion.message, this);
        // The outcome is judged by gone, not by the message: a template another user had already
        // deleted comes back with both a box and gone set, and its entry must still go.
        if (!deletion.gone) continue;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        for (QListWidgetItem* item : ui_->lbxTemplateList->findItems(name, Qt::MatchExactly))
            delete ui_->lbxTemplateList->takeItem(ui_->lbxTemplateList->row(item));
    }
    endCommand();
}

void frmExportTemplateList::btnCopy_Click()
{
    for (const QString& name : selectedFromBottom()) {
        const ExportTemplateFetch copy = logic_.Copy(name);
        if (copy.message) return fail(*copy.message);
        frmExportTemplateDef definition(this);
        definition.logic().setRptVersion(logic_.RptVersion());
        definition.logic().setBase({.logon = logic_.logon()});
        definition.logic().setExpTemplate(copy.templ);
        if (!definition.Load()) break;
        (void)ui::runModal(definition);
        if (!definition.Save()) continue;
        // The name the dialog stored the copy under, as it wrote it.
        const QString stored = definition.logic().templateName();
        // Listed before the assignment is tried, since the copy is already stored whether or not
        // that succeeds.
        ui_->lbxTemplateList->addItem(stored);
        // Asked again for as long as the user wants the addition tried.
        for (auto notAdded = logic_.CopyStored(stored); notAdded;) {
            const std::int32_t answer =
                ui::MsgBox(notAdded->text, notAdded->style, notAdded->title, this);
            if (answer == ui::vbYes) {
                // A null result here ends the loop; another box asks the user again.
                notAdded = logic_.CopyStored(stored);
            } else {
                // Cancel, or the OK of a box without a choice, falls past this and keeps the copy
                // and its entry.
                if (answer == ui::vbNo) {
                    const ExportTemplateDeletion removed = logic_.RemoveCopy(stored);
                    if (removed.message) showBox(*removed.message, this);
                    // If the server still has the copy, its entry stays. Deleting a
                    // QListWidgetItem also removes it from its list, so no takeItem is needed.
                    if (removed.gone)
                        qDeleteAll(ui_->lbxTemplateList->findItems(stored, Qt::MatchExactly));
                }
                break;
            }
        }
    }
}

void frmExportTemplateList::btnHelp_Click()
{
    showDialogHelp(kHelpContext);
}

QLabel& frmExportTemplateList::lblReportName() const
{
    return *ui_->lblReportName;
}
QListWidget& frmExportTemplateList::lbxTemplateList() const
{
    return *ui_->lbxTemplateList;
}
QPushButton& frmExportTemplateList::btnSelect() const
{
    return *ui_->btnSelect;
}
QPushButton& frmExportTemplateList::btnEdit() const
{
    return *ui_->btnEdit;
}
QPushButton& frmExportTemplateList::btnDelete() const
{
    return *ui_->btnDelete;
}
QPushButton& frmExportTemplateList::btnCopy() const
{
    return *ui_->btnCopy;
}

} // namespace desk
