/*
 * Lists a report's identification fields and lets the user add, change and remove them and set
 * criteria on them. The logic holds the working list; New, Edit and Delete change it there and
 * have fill redraw the table, so a row's position in the table is the index the logic is given.
 * The dialogs opened from here get a pointer to that same list, and their results are taken over
 * only once they were accepted. OK has the logic store the result, and rejecting has it restore
 * the profile.
 */
#include "desk/profiles/frmReportID.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/frmReportIDCriteria.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalDialog.h"

#include "desk/profiles/ui_frmReportID.h"

#include <QPushButton>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 402;

} // namespace

frmReportID::frmReportID(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmReportID>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui::ListView& list = *ui_->lvReportIDFields;
    list.setMultiSelect(true);
    list.addColumn(QStringLiteral("Field"), 1400);
    list.addColumn(QStringLiteral("Row"), 450);
    list.addColumn(QStringLiteral("Column"), 450);
    list.addColumn(QStringLiteral("Length"), 450);
    list.onDblClick = guarded(this, [this] { btnEdit_Click(); });
    list.onItemClick = guarded(this, [this](ui::ListItem*) { selectionChanged(); });
    selectCurrentRow(list);
    // The selection can also change without a click, by keyboard for example, and the buttons must
    // follow then too.
    connect(&list, &QTreeWidget::itemSelectionChanged, this,
            guarded(this, [this] { selectionChanged(); }));
    onClicked(ui_->btnNew, this, [this] { btnNew_Click(); });
    onClicked(ui_->btnEdit, this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnSetCriteria, this, [this] { btnSetCriteria_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [] { showDefinitionHelp(kHelpContext); });
}

frmReportID::~frmReportID() = default;

bool frmReportID::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    // The first row starts selected, so Edit and Delete are enabled at once; with an empty list
    // both start disabled.
    fill(logic_.rows().empty() ? -1 : 0);
    return true;
}

void frmReportID::fill(int selected)
{
    ui::ListView& list = *ui_->lvReportIDFields;
    {
        // Blocking the signals keeps selectionChanged from running on a half-filled list, so the
        // buttons are set by hand after the refill.
        const QSignalBlocker block(&list);
        list.removeAll();
        const auto rows = logic_.rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ui::ListItem* item = list.add(QString(), rows[r].IDName);
            item->setSubItem(1, QString::number(rows[r].Row));
            item->setSubItem(2, QString::number(rows[r].Column));
            item->setSubItem(3, QString::number(rows[r].Length));
            if (static_cast<int>(r) == selected) {
                item->setSelected(true);
                list.setSelectedItem(item);
            }
        }
        list.fitColumnsToTexts();
    }
    ui_->btnEdit->setEnabled(selected >= 0);
    ui_->btnDelete->setEnabled(selected >= 0);
}

void frmReportID::selectionChanged()
{
    // Delete takes several rows, Edit exactly one: with 3 rows selected only Delete is enabled,
    // with none neither is.
    int count = 0;
    for (int i = 1; i <= ui_->lvReportIDFields->count(); ++i)
        if (ui_->lvReportIDFields->item(i)->selected()) ++count;
    ui_->btnDelete->setEnabled(count >= 1);
    ui_->btnEdit->setEnabled(count == 1);
}

void frmReportID::btnNew_Click()
{
    if (const auto refused = logic_.newRefusal()) return showBox(*refused, this);
    frmReportIDEdit editor(this);
    editor.logic().setReportIDList(&logic_.working());
    editor.Load();
    if (ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    logic_.added(editor.logic().ReportID());
    fill(static_cast<int>(logic_.rows().size()) - 1);
}

void frmReportID::btnEdit_Click()
{
    // The topmost selected row is edited. The list counts from 1 and the logic from 0, so item 3
    // is row 2. A double-click comes here without going through the Edit button, so a list with no
    // row selected has to be handled.
    int row = -1;
    for (int i = 1; i <= ui_->lvReportIDFields->count() && row < 0; ++i)
        if (ui_->lvReportIDFields->item(i)->selected()) row = i - 1;
    if (row < 0) return;
    frmReportIDEdit editor(this);
    editor.logic().setReportIDList(&logic_.working());
    editor.logic().setReportID(logic_.rows().at(static_cast<std::size_t>(row)));
    editor.Load();
    if (ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    logic_.edited(static_cast<std::size_t>(row), editor.logic().ReportID());
    fill(row);
}

void frmReportID::btnDelete_Click()
{
    std::vector<std::size_t> selected;
    for (int i = 1; i <= ui_->lvReportIDFields->count(); ++i)
        if (ui_->lvReportIDFields->item(i)->selected())
            selected.push_back(static_cast<std::size_t>(i - 1));
    // All indexes go over in one call, gathered in rising order before anything is removed, so
    // none shifts meanwhile. The list is redrawn with nothing selected before a refusal is shown,
    // so it already matches the logic's rows.
    const auto refused = logic_.Delete(selected);
    fill(-1);
    if (refused) showBox(*refused, this);
}

void frmReportID::btnSetCriteria_Click()
{
    frmReportIDCriteria dialog(this);
    dialog.logic().setReportIDs(&logic_.working());
    dialog.logic().setReportProfile(logic_.ReportProfile());
    dialog.logic().setCriteriaCollection(logic_.criteria());
    // The criteria dialog builds a new collection for changed criteria and hands back the one it
    // was given when the grid was left untouched. Leaving here early therefore keeps the logic's
    // criteria as they were.
    if (!dialog.Load() || ui::runModal(dialog) != QDialog::Accepted || !dialog.logic().Ok()) return;
    logic_.criteriaSet(dialog.logic().CriteriaCollection());
}

void frmReportID::btnOK_Click()
{
    // An OK the profile took in part leaves the dialog open: OK again once the cause is gone,
    // or Cancel to give the profile back what it had when the dialog loaded.
    if (const auto unstored = logic_.OK()) showBox(*unstored, this);
    // Ok alone decides whether the dialog closes, not whether a box was shown.
    if (logic_.Ok()) accept();
}

void frmReportID::reject()
{
    // The dialog closes even when the profile could not be put back; the box says so first.
    if (const auto unrestored = logic_.Cancel()) showBox(*unrestored, this);
    QDialog::reject();
}

ui::ListView& frmReportID::lvReportIDFields() const
{
    return *ui_->lvReportIDFields;
}
QPushButton& frmReportID::btnNew() const
{
    return *ui_->btnNew;
}
QPushButton& frmReportID::btnEdit() const
{
    return *ui_->btnEdit;
}
QPushButton& frmReportID::btnDelete() const
{
    return *ui_->btnDelete;
}
QPushButton& frmReportID::btnSetCriteria() const
{
    return *ui_->btnSetCriteria;
}
QPushButton& frmReportID::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportID::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
