/*
 * Shows an export template's settings and its list of fields for editing, while the decisions and
 * the field data stay in logic_. Load fills the widgets from the logic's opening and must have
 * returned true before the dialog is run. Each field command hands zero-based row numbers to the
 * logic and then refills the list from logic_.rows(), so the list holds no data of its own. Save
 * and OK gather the widgets into one settings value through settings(), and the ways of cancelling
 * meet in reject().
 */
#include "desk/export/frmExportTemplateDef.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/OptionButtons.h"
#include "desk/common/ShowBox.h"
#include "desk/common/StoredText.h"
#include "desk/export/ExportDialogs.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ExportTemplateCalls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"

#include "desk/export/ui_frmExportTemplateDef.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace desk {

frmExportTemplateDef::frmExportTemplateDef(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmExportTemplateDef>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtExportTemplate, boxWidth(widths::TemplateName));
    // The template's stored settings, Linux paths among them (which run longer than 30
    // characters), take what the template's record holds.
    setExportTemplateWidths(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->btnMoveFieldUp->setIcon(ui::stockPicture(QStringLiteral("MoveFieldUp")));
    ui_->btnMoveFieldUp->setToolTip(QStringLiteral("Move Up"));
    ui_->btnMoveFieldDown->setIcon(ui::stockPicture(QStringLiteral("MoveFieldDown")));
    ui_->btnMoveFieldDown->setToolTip(QStringLiteral("Move Down"));
    installNameBox(ui_->edtExportTemplate, false);
    for (QLineEdit* box : {ui_->edtExportTemplate, ui_->edtSepChar, ui_->edtQuoteChar})
        selectAllOnEntry(box);
    // These two boxes are watched for losing the focus; eventFilter then completes the directory
    // or passes the extension to the logic.
    ui_->edtTargetDataDir->installEventFilter(this);
    ui_->edtTargetDataFile->installEventFilter(this);

    ui::ListView& list = *ui_->lvExportFields;
    // The order of the columns must match the order of the cells in ExportFieldRow: showRows puts
    // cell 0 in the first column and cell i in sub-item i.
    const std::pair<const char*, double> columns[] = {
        {"Field Name", 850}, {"Row", 250},  {"Column", 450},      {"Length", 450},
        {"Level", 430},      {"Type", 900}, {"Repeat Data", 900}, {"Ord", 250}};
    for (const auto& [text, width] : columns)
        list.addColumn(QString::fromLatin1(text), width);
    list.setMultiSelect(true);
    // The moves follow the selection, whether the mouse or the keyboard made it.
    selectCurrentRow(list);
    QObject::connect(&list, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { rowClicked(); }));
    list.onDblClick = guarded(this, [this] { btnEditField_Click(); });

    onClicked(ui_->chkNoSeparator, this, [this] {
        applyRules();
        logic_.settingClicked();
    });
    for (QRadioButton* option : {ui_->optDontQuote, ui_->optQuoteAll, ui_->optQuoteStrings})
        onClicked(option, this, [this] {
            applyRules();
            logic_.settingClicked();
        });
    escapeOpensHelp(this, [this] { btnHelp_Click(); });
    // One table ties each button to its handler, so a new button needs a row here and a member
    // function without parameters.
    const std::pair<QPushButton*, void (frmExportTemplateDef::*)()> buttons[] = {
        {ui_->btnNewField, &frmExportTemplateDef::btnNewField_Click},
        {ui_->btnEditField, &frmExportTemplateDef::btnEditField_Click},
        {ui_->btnDeleteField, &frmExportTemplateDef::btnDeleteField_Click},
        {ui_->btnMoveFieldUp, &frmExportTemplateDef::btnMoveFieldUp_Click},
        {ui_->btnMoveFieldDown, &frmExportTemplateDef::btnMoveFieldDown_Click},
        {ui_->btnSave, &frmExportTemplateDef::btnSave_Click},
        {ui_->btnOk, &frmExportTemplateDef::btnOk_Click},
        {ui_->btnCancel, &frmExportTemplateDef::btnCancel_Click},
        {ui_->btnHelp, &frmExportTemplateDef::btnHelp_Click}};
    // The init-capture copies the member pointer, because a structured binding could not portably
    // be captured by its plain name before C++20.
    for (const auto& [button, click] : buttons)
        onClicked(button, this, [this, click = click] { (this->*click)(); });
}

// Defined here, where ui_frmExportTemplateDef.h makes the Ui class complete; the unique_ptr could
// not delete an incomplete type from the header.
frmExportTemplateDef::~frmExportTemplateDef() = default;

// Returns false, with no widget changed, when the template could not be read; that box goes over
// the parent because this dialog is not going to open.
bool frmExportTemplateDef::Load()
{
    const ExportTemplateOpening o = logic_.Load();
    if (o.unread) {
        showBox(*o.unread, parentWidget());
        return false;
    }
    // While set, eventFilter ignores a lost focus, so filling the boxes cannot rewrite the
    // directory or report the extension.
    loading_ = true;
    setWindowTitle(o.caption);
    helpContext_ = o.helpContext;
    // Outside Edit mode the name is typed in the box; in Edit mode the label shows it instead.
    // Both are set each time, so neither keeps text from an earlier Load.
    const bool named = o.mode != ExportTemplateMode::Edit;
    ui_->edtExportTemplate->setVisible(named);
    ui_->edtExportTemplate->clear();
    ui_->lblExportTemplate->setVisible(!named);
    ui_->lblExportTemplate->setText(o.shownName);
    const ExportTemplateSettings& s = o.settings;
    showWhole(*ui_->edtTargetDataDir, s.directory);
    showWhole(*ui_->edtTargetDataFile, s.extension);
    ui_->chkExportHeadings->setChecked(s.headings);
    ui_->chkCollapse->setChecked(s.collapse);
    ui_->chkNoSeparator->setChecked(s.noSeparator);
    showWhole(*ui_->edtSepChar, s.separator);
    // 0 is no quoting, 1 quotes everything, and any other value falls to quoting strings.
    // settings() maps the buttons back to 0, 1 and 2, so the two must be changed together.
    chooseOption(*(s.quote == 0   ? ui_->optDontQuote
                   : s.quote == 1 ? ui_->optQuoteAll
                                  : ui_->optQuoteStrings));
    showWhole(*ui_->edtQuoteChar, s.quoteChar);
    ui_->btnSave->setEnabled(o.saveEnabled);
    ui_->btnOk->setEnabled(o.okEnabled);
    showRows();
    // The boxes were set by code here, not by a click, so the enabled states are worked out once
    // explicitly.
    applyRules();
    loading_ = false;
    if (o.message) showBox(*o.message, this);
    return true;
}

// The separator box follows the No Separator check and the quote box follows Don't Quote.
// Disabling leaves the text in place, so settings() still returns it and a second click brings it
// back into use.
void frmExportTemplateDef::applyRules()
{
    const bool separator = !ui_->chkNoSeparator->isChecked();
    ui_->edtSepChar->setEnabled(separator);
    ui_->lblSepChar->setEnabled(separator);
    const bool quote = !ui_->optDontQuote->isChecked();
    ui_->edtQuoteChar->setEnabled(quote);
    ui_->lblQuoteChar->setEnabled(quote);
}

// Rebuilds the whole list from the logic's rows. `selected` is zero-based, while the list's items
// count from 1: after a move to row 2, item 3 is selected. A negative number, or one past the end
// after the list became shorter, selects nothing.
void frmExportTemplateDef::showRows(int selected)
{
    ui::ListView& list = *ui_->lvExportFields;
    list.removeAll();
    int key = 0;
    for (const ExportFieldRow& row : logic_.rows()) {
        // The key is raised before use, so the rows are keyed R1, R2 and so on, in the logic's
        // order.
        ui::ListItem* item = list.add(QStringLiteral("R%1").arg(++key), row.cells.at(0));
        for (int i = 1; i < row.cells.size(); ++i)
            item->setSubItem(i, row.cells.at(i));
    }
    list.fitColumnsToTexts();
    if (selected >= 0 && selected < list.count()) {
        list.setSelectedItem(list.item(selected + 1));
        // The row must be marked selected as well as current, since selectedIndex() answers -1 for
        // a current row that is not selected.
        list.item(selected + 1)->setSelected(true);
        list.setFocus();
    } else {
        // With no row chosen, the commands that need one are switched off here rather than left to
        // a selection signal.
        for (QPushButton* b :
             {ui_->btnMoveFieldUp, ui_->btnMoveFieldDown, ui_->btnEditField, ui_->btnDeleteField})
            b->setEnabled(false);
    }
    // Load calls this too, after setting the button from the opening, so the logic's present
    // answer is the one that stays.
    ui_->btnSave->setEnabled(logic_.saveEnabled());
}

// Sets the row buttons from the current row. With three rows, row 0 can only move down, row 2 only
// up, and row 1 both ways; index -1 turns all four off.
void frmExportTemplateDef::rowClicked()
{
    const int index = selectedIndex();
    const int count = ui_->lvExportFields->count();
    ui_->btnMoveFieldDown->setEnabled(index >= 0 && index < count - 1);
    ui_->btnMoveFieldUp->setEnabled(index > 0);
    ui_->btnEditField->setEnabled(index >= 0);
    ui_->btnDeleteField->setEnabled(index >= 0);
}

// The zero-based row that the logic expects, or -1 when there is no current row or it is not
// selected. The list itself counts from 1, hence the subtraction.
int frmExportTemplateDef::selectedIndex() const
{
    ui::ListItem* item = ui_->lvExportFields->selectedItem();
    return item != nullptr && item->selected() ? item->index() - 1 : -1;
}

// Reads the widgets as they stand, disabled ones included. In Edit mode the name box is hidden and
// was cleared by Load, so the name is not taken from the label.
ExportTemplateSettings frmExportTemplateDef::settings() const
{
    ExportTemplateSettings s;
    s.name = ui_->edtExportTemplate->text();
    s.directory = ui_->edtTargetDataDir->text();
    s.extension = ui_->edtTargetDataFile->text();
    s.headings = ui_->chkExportHeadings->isChecked();
    s.collapse = ui_->chkCollapse->isChecked();
    s.noSeparator = ui_->chkNoSeparator->isChecked();
    s.separator = ui_->edtSepChar->text();
    s.quote = ui_->optDontQuote->isChecked() ? 0 : ui_->optQuoteAll->isChecked() ? 1 : 2;
    s.quoteChar = ui_->edtQuoteChar->text();
    return s;
}

// Leaving the directory box ends it in a "/"; leaving the extension box writes it.
bool frmExportTemplateDef::eventFilter(QObject* watched, QEvent* event)
{
    // guarded() returns a callable, which the trailing parentheses run at once to give the
    // filter's result.
    return guarded(this, [&]() -> bool {
        if (event->type() == QEvent::FocusOut && !loading_) {
            if (watched == ui_->edtTargetDataDir)
                ui_->edtTargetDataDir->setText(
                    frmExportTemplateDefLogic::directoryLeft(ui_->edtTargetDataDir->text()));
            else if (watched == ui_->edtTargetDataFile) {
                if (const auto reported = logic_.extensionLeft(ui_->edtTargetDataFile->text()))
                    showBox(*reported, this);
            }
        }
        // The event still goes to the base class after the handling above, so the box gets its own
        // focus-out processing.
        return QDialog::eventFilter(watched, event);
    })();
}

// Runs the field editor over this dialog and tells whether the template was left changed. If the
// editor's Load fails it is not shown, but its logic is still asked, so callers have one answer to
// pass on.
bool frmExportTemplateDef::editField(const ExportFieldStep& step)
{
    frmExportFieldEdit editor(this);
    editor.logic().setExportFld(step.field);
    editor.logic().setExportFldList(step.names);
    editor.logic().setExportTemplateName(logic_.templateName());
    editor.logic().setRptVersion(logic_.RptVersion());
    editor.logic().setLogon(logic_.base().logon);
    if (editor.Load()) (void)ui::runModal(editor);
    // A Cancel that could not put the field back as it was, or an OK whose writes stayed in
    // part, leaves the template changed as surely as an OK.
    return editor.logic().leftChanged();
}

void frmExportTemplateDef::btnNewField_Click()
{
    const ExportFieldStep step = logic_.NewField();
    if (step.message) {
        showBox(*step.message, this);
        return;
    }
    // The editor runs first and its result goes to the logic; the list is refilled before any box,
    // so the message appears over current rows.
    const auto reported = logic_.afterNewField(editField(step));
    showRows();
    if (reported) showBox(*reported, this);
}

void frmExportTemplateDef::btnEditField_Click()
{
    const int index = selectedIndex();
    // A double click can arrive with no row selected, so the index is tested here and not left to
    // the button's enabled state.
    if (index < 0) return;
    const ExportFieldStep step = logic_.EditField(index);
    if (step.message) {
        showBox(*step.message, this);
        return;
    }
    const auto unread = logic_.afterEditField(editField(step));
    showRows(index);
    if (unread) showBox(*unread, this);
}

void frmExportTemplateDef::btnDeleteField_Click()
{
    // The list allows several rows, so all selected ones are collected, in ascending order and
    // zero-based: items 2 and 4 become 1 and 3.
    std::vector<int> selected;
    for (int i = 1; i <= ui_->lvExportFields->count(); ++i)
        if (ui_->lvExportFields->item(i)->selected()) selected.push_back(i - 1);
    const auto failed = logic_.DeleteFields(std::move(selected));
    showRows();
    if (failed) showBox(*failed, this);
}

void frmExportTemplateDef::btnMoveFieldUp_Click()
{
    // The logic answers with the row to select after the move. Without one the list stays as it
    // is, and a message can come with or without a row.
    const ExportFieldMove moved = logic_.MoveUp(selectedIndex());
    if (moved.row) showRows(*moved.row);
    if (moved.message) showBox(*moved.message, this);
}

void frmExportTemplateDef::btnMoveFieldDown_Click()
{
    const ExportFieldMove moved = logic_.MoveDown(selectedIndex());
    if (moved.row) showRows(*moved.row);
    if (moved.message) showBox(*moved.message, this);
}

// Puts the focus on the box that a refused save or OK names; without one the focus stays where it
// is.
void frmExportTemplateDef::focus(std::optional<ExportTemplateBox> box)
{
    if (!box) return;
    switch (*box) {
    case ExportTemplateBox::Name: ui_->edtExportTemplate->setFocus(); break;
    case ExportTemplateBox::Separator: ui_->edtSepChar->setFocus(); break;
    case ExportTemplateBox::Quote: ui_->edtQuoteChar->setFocus(); break;
    }
}

void frmExportTemplateDef::btnSave_Click()
{
    // Text that cannot be stored stops the command before the logic sees any setting.
    if (refuseUnstorableText({ui_->edtExportTemplate, ui_->edtTargetDataDir, ui_->edtTargetDataFile,
                              ui_->edtSepChar, ui_->edtQuoteChar},
                             this))
        return;
    std::optional<ExportTemplateBox> box;
    logic_.setAsk(askingOver(this));
    if (const auto reported = logic_.SaveTemplate(settings(), &box)) showBox(*reported, this);
    focus(box);
    // The logic decides whether the dialog closes, apart from whether a box was shown. accept()
    // does not pass through reject(), so no question about discarding follows.
    if (logic_.Save()) accept();
}

void frmExportTemplateDef::btnOk_Click()
{
    if (refuseUnstorableText({ui_->edtExportTemplate, ui_->edtTargetDataDir, ui_->edtTargetDataFile,
                              ui_->edtSepChar, ui_->edtQuoteChar},
                             this))
        return;
    // A refusal keeps the dialog open with the user's entries intact and the focus on the box
    // concerned.
    if (const auto refused = logic_.OK(settings())) {
        showBox(refused->message, this);
        focus(refused->focus);
        return;
    }
    accept();
}

void frmExportTemplateDef::btnCancel_Click()
{
    reject();
}

// Qt also calls this when the window's close button is used, so the question cannot be bypassed
// that way. Any answer but OK returns early and leaves the dialog open.
void frmExportTemplateDef::reject()
{
    runCommand(this, [&] {
        if (logic_.asksBeforeCancel() &&
            ui::MsgBox(QStringLiteral("Discard Changes?"), ui::vbOKCancel,
                       QStringLiteral("Export Template Changed"), this) != ui::vbOK)
            return;
        // The logic is told before the dialog closes, and only once the discard was accepted or no
        // question was needed.
        logic_.Cancelled();
        QDialog::reject();
    });
}

void frmExportTemplateDef::btnHelp_Click()
{
    showDialogHelp(helpContext_);
}

// The accessors from here on hand out the live widgets, owned by the dialog, so a reference must
// not outlive it. Changing a widget through one changes what settings() reads.
QLineEdit& frmExportTemplateDef::edtExportTemplate() const
{
    return *ui_->edtExportTemplate;
}
QLabel& frmExportTemplateDef::lblExportTemplate() const
{
    return *ui_->lblExportTemplate;
}
QLineEdit& frmExportTemplateDef::edtTargetDataDir() const
{
    return *ui_->edtTargetDataDir;
}
QLineEdit& frmExportTemplateDef::edtTargetDataFile() const
{
    return *ui_->edtTargetDataFile;
}
QCheckBox& frmExportTemplateDef::chkNoSeparator() const
{
    return *ui_->chkNoSeparator;
}
QLineEdit& frmExportTemplateDef::edtSepChar() const
{
    return *ui_->edtSepChar;
}
// When neither this button nor optQuoteAll is checked, settings() reports 2, the quoting of
// strings.
QRadioButton& frmExportTemplateDef::optDontQuote() const
{
    return *ui_->optDontQuote;
}
QRadioButton& frmExportTemplateDef::optQuoteAll() const
{
    return *ui_->optQuoteAll;
}
QLineEdit& frmExportTemplateDef::edtQuoteChar() const
{
    return *ui_->edtQuoteChar;
}
// Items here count from 1, unlike the rows passed to the logic.
ui::ListView& frmExportTemplateDef::lvExportFields() const
{
    return *ui_->lvExportFields;
}
QPushButton& frmExportTemplateDef::btnMoveFieldUp() const
{
    return *ui_->btnMoveFieldUp;
}
QPushButton& frmExportTemplateDef::btnMoveFieldDown() const
{
    return *ui_->btnMoveFieldDown;
}
QPushButton& frmExportTemplateDef::btnEditField() const
{
    return *ui_->btnEditField;
}
QPushButton& frmExportTemplateDef::btnDeleteField() const
{
    return *ui_->btnDeleteField;
}
QPushButton& frmExportTemplateDef::btnSave() const
{
    return *ui_->btnSave;
}
QPushButton& frmExportTemplateDef::btnOk() const
{
    return *ui_->btnOk;
}

} // namespace desk
