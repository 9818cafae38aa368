/*
 * Shows the export choices, keeps their controls consistent and carries out or abandons the
 * export, leaving the decisions to logic_. Load must come first: it fills the template list, the
 * template's details and the remaining choices. Picking a template goes through logic_.Choose to
 * showDetails, and each option change ends in applyRules, which works out what is enabled from the
 * controls alone. Export gathers the controls into one ExportChoices, has it checked, runs it and
 * closes. Both ways out call logic_.Restore, and closed_ keeps Cancel from doing so again.
 */
#include "desk/export/frmExport.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/OptionButtons.h"
#include "desk/export/ExportDialogs.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include "desk/export/ui_frmExport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace desk {

namespace {

constexpr std::int32_t kHelpExport = 457;

} // namespace

frmExport::frmExport(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmExport>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtSepChar, boxWidth(widths::SeparatorChar));
    setBoxWidth(*ui_->edtQuoteChar, boxWidth(widths::QuoteChar));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The list is brought up to date as it drops down, before the user picks. QComboBox emits
    // activated only for a user's pick, so code that changes the entry itself has to call
    // cbExportTemplate_Click.
    ui_->cbExportTemplate->onDropDown = guarded(this, [this] { cbExportTemplate_DropDown(); });
    QObject::connect(ui_->cbExportTemplate, &QComboBox::activated, this,
                     guarded(this, [this] { cbExportTemplate_Click(); }));
    // A toggle within a group fires for the option going off and the one coming on, so applyRules
    // runs more than once for one click. That does no harm, as it only derives states from the
    // current controls.
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
             ui_->chkNoSeparator, ui_->optDontQuote, ui_->optQuoteAll, ui_->optQuoteStrings,
             ui_->optAll, ui_->optCurrent, ui_->optRange, ui_->optFilter, ui_->optDoNotOpen,
             ui_->optOpenDefault, ui_->optOpenWith})
        QObject::connect(option, &QAbstractButton::toggled, this,
                         guarded(this, [this] { applyRules(); }));
    // The current page is exported without questions.
    QObject::connect(ui_->optCurrent, &QAbstractButton::toggled, this,
                     guarded(this, [this](bool on) {
                         // Only switching the current page on changes this option. Switching it
                         // off again does not bring back what was chosen before.
                         if (on) chooseOption(*ui_->optAutomatic);
                         applyRules();
                     }));
    optionFocusesItsBox(*ui_->optRange, *ui_->edtRange);
    onClicked(ui_->btnExport, this, [this] { btnExport_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
    onClicked(ui_->btnExportFile, this, [this] { btnExportFile_Click(); });
    onClicked(ui_->btnTargetApp, this, [this] { btnTargetApp_Click(); });
}

// Defined here because the header only declares Ui::frmExport, and unique_ptr needs the full type
// to delete it.
frmExport::~frmExport() = default;

void frmExport::setEntries(const QStringList& entries)
{
    // Refilling would otherwise emit index changes for half-built lists. Nothing is loaded for the
    // new entry here: both callers run cbExportTemplate_Click afterwards.
    const QSignalBlocker quiet(ui_->cbExportTemplate);
    ui_->cbExportTemplate->clear();
    ui_->cbExportTemplate->addItems(entries);
    ui_->cbExportTemplate->setCurrentIndex(0);
}

bool frmExport::Load()
{
    const ExportOpening opening = logic_.Load();
    if (opening.unread) {
        // The dialog will not be shown, so the box belongs to the parent window. An
        // opening.message, by contrast, does not stop the loading.
        showBox(*opening.unread, parentWidget());
        return false;
    }
    if (opening.message) showBox(*opening.message, this);
    setEntries(opening.entries);
    // Needs the entries in place, since it chooses by the combo's current text.
    cbExportTemplate_Click();
    showChoices(opening.choices);
    ui_->optFilter->setEnabled(opening.filterEnabled);
    // The options emit toggled only when their state really changes, so this last call settles the
    // enabling even if none of them moved.
    applyRules();
    return true;
}

void frmExport::showDetails(const std::optional<ExportTemplateDetails>& details)
{
    // Set before applyRules below, which reads the frame's state to learn whether there are
    // details. Without details the controls keep their last contents and are merely disabled, so
    // choices() still reads them.
    ui_->frExportTemplateDetails->setEnabled(details.has_value());
    if (details) {
        ui_->chkExportHeadings->setChecked(details->headings);
        ui_->chkNoSeparator->setChecked(details->noSeparator);
        // A separator stored beside the no-separator flag is not shown; the box is left empty.
        showWhole(*ui_->edtSepChar, details->noSeparator ? QString() : details->separator);
        showWhole(*ui_->edtQuoteChar, details->quoteChar);
        chooseOption(details->quote == ExportChoices::Quote::DontQuote ? *ui_->optDontQuote
                     : details->quote == ExportChoices::Quote::All     ? *ui_->optQuoteAll
                                                                       : *ui_->optQuoteStrings);
    }
    applyRules();
}

void frmExport::showChoices(const ExportChoices& c)
{
    ui_->edtExportFile->setText(c.file);
    chooseOption(c.automatic ? *ui_->optAutomatic : *ui_->optInteractive);
    chooseOption(c.after == ExportChoices::After::OpenWith  ? *ui_->optOpenWith
                 : c.after == ExportChoices::After::Default ? *ui_->optOpenDefault
                                                            : *ui_->optDoNotOpen);
    // For the other two choices the application box keeps what it holds.
    if (c.after == ExportChoices::After::OpenWith) ui_->edtTargetApp->setText(c.application);
    // The pages are not taken from c: the dialog opens on all pages whatever c.pages and c.range
    // say.
    chooseOption(*ui_->optAll);
}

void frmExport::applyRules()
{
    // Details and option must both allow a box. With details shown, no separator ticked and
    // quoting on, the separator box is disabled and the quote box enabled; without details both
    // are disabled.
    const bool details = ui_->frExportTemplateDetails->isEnabled();
    const bool separator = !ui_->chkNoSeparator->isChecked();
    ui_->edtSepChar->setEnabled(details && separator);
    ui_->lblSepChar->setEnabled(details && separator);
    const bool quoted = !ui_->optDontQuote->isChecked();
    ui_->edtQuoteChar->setEnabled(details && quoted);
    ui_->lblQuoteChar->setEnabled(details && quoted);
    ui_->edtRange->setEnabled(ui_->optRange->isChecked());
    ui_->optAutomatic->setEnabled(!ui_->optCurrent->isChecked());
    const bool openWith = ui_->optOpenWith->isChecked();
    ui_->edtTargetApp->setEnabled(openWith);
    ui_->btnTargetApp->setEnabled(openWith);
}

void frmExport::cbExportTemplate_DropDown()
{
    if (!logic_.refreshPending()) return;
    const auto [entries, message] = logic_.RefreshTemplateList();
    if (message) showBox(*message, this);
    // This moves to the first entry, so the choice has to be made anew for it.
    setEntries(entries);
    cbExportTemplate_Click();
}

void frmExport::cbExportTemplate_Click()
{
    const ExportTemplateChoice choice = logic_.Choose(ui_->cbExportTemplate->currentText());
    if (choice.message) showBox(*choice.message, this);
    // The first entry is selected silently and then chosen like a user's pick. The recursion ends
    // as soon as Choose no longer asks for the first entry. Returning here matters: going on would
    // show the outer answer's details over those just loaded.
    if (choice.selectFirst) {
        {
            const QSignalBlocker quiet(ui_->cbExportTemplate);
            ui_->cbExportTemplate->setCurrentIndex(0);
        }
        cbExportTemplate_Click();
        return;
    }
    // Puts the combo back on the entry the logic names, without choosing it again. Case counts in
    // the match, and if the entry is not listed the combo stays where it is.
    if (choice.reselect) {
        const QSignalBlocker quiet(ui_->cbExportTemplate);
        const int entry = ui_->cbExportTemplate->findText(
            *choice.reselect, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0) ui_->cbExportTemplate->setCurrentIndex(entry);
    }
    // With keep set, the details on screen stay, including changes the user has made to them.
    if (!choice.keep) showDetails(choice.details);
}

ExportChoices frmExport::choices() const
{
    // Disabled controls are read as well, so a range text can come along with Pages::All, or an
    // application with DoNotOpen. The enum values tell which texts count. Each chain's last value
    // also stands for no option being checked.
    ExportChoices c;
    c.headings = ui_->chkExportHeadings->isChecked();
    c.noSeparator = ui_->chkNoSeparator->isChecked();
    c.separator = ui_->edtSepChar->text();
    c.quote = ui_->optDontQuote->isChecked()  ? ExportChoices::Quote::DontQuote
              : ui_->optQuoteAll->isChecked() ? ExportChoices::Quote::All
                                              : ExportChoices::Quote::Strings;
    c.quoteChar = ui_->edtQuoteChar->text();
    c.file = ui_->edtExportFile->text();
    c.pages = ui_->optCurrent->isChecked()  ? ExportChoices::Pages::Current
              : ui_->optRange->isChecked()  ? ExportChoices::Pages::Range
              : ui_->optFilter->isChecked() ? ExportChoices::Pages::Filter
                                            : ExportChoices::Pages::All;
    c.range = ui_->edtRange->text();
    c.automatic = ui_->optAutomatic->isChecked();
    c.after = ui_->optOpenWith->isChecked()      ? ExportChoices::After::OpenWith
              : ui_->optOpenDefault->isChecked() ? ExportChoices::After::Default
                                                 : ExportChoices::After::DoNotOpen;
    c.application = ui_->edtTargetApp->text();
    return c;
}

void frmExport::btnExport_Click()
{
    const ExportChoices c = choices();
    // Checked before anything is asked or hidden, so a refusal leaves the dialog open for
    // correction. refused->focus is a widget's object name; if no child has it, the focus stays
    // put.
    if (const auto refused = logic_.Check(c)) {
        showBox(refused->message, this);
        if (auto* focus = findChild<QWidget*>(refused->focus)) focus->setFocus();
        return;
    }
    if (frmExportLogic::fileExists(c) &&
        ui::MsgBox(QStringLiteral("Overwrite existing Export File?"), ui::vbYesNo + ui::vbQuestion,
                   QString(), this) == ui::vbNo) {
        ui_->edtExportFile->setFocus();
        return;
    }
    // Hidden from here on, so the boxes that follow are owned by the parent window. The choices
    // were copied into c beforehand.
    hide();
    for (const ui::MessageBoxRequest& message : logic_.Export(c))
        showBox(message, parentWidget());
    // The export has put the options back already: nothing is left to report here.
    if (const auto notPutBack = logic_.Restore()) showBox(*notPutBack, parentWidget());
    // Tells a later Cancel or close that Restore has been called already.
    closed_ = true;
    QDialog::accept();
}

void frmExport::btnCancel_Click()
{
    // A failed Restore is reported but does not keep the dialog open.
    if (!closed_)
        if (const auto notPutBack = logic_.Restore()) showBox(*notPutBack, this);
    closed_ = true;
    // The base version must be named: this class's reject() calls btnCancel_Click, so a plain
    // reject() would go round without end.
    QDialog::reject();
}

void frmExport::reject()
{
    runCommand(this, [&] { btnCancel_Click(); });
}

void frmExport::btnExportFile_Click()
{
    ui::CommonDialog dialog(this);
    dialog.FileName = ui_->edtExportFile->text();
    // When no file is picked, the typed name stays. The focus returns to the box either way.
    if (dialog.ShowOpen()) ui_->edtExportFile->setText(dialog.FileName);
    ui_->edtExportFile->setFocus();
}

void frmExport::btnTargetApp_Click()
{
    ui::CommonDialog dialog(this);
    dialog.FileName = ui_->edtTargetApp->text();
    if (dialog.ShowOpen()) ui_->edtTargetApp->setText(dialog.FileName);
    ui_->edtTargetApp->setFocus();
}

void frmExport::btnHelp_Click()
{
    showDialogHelp(kHelpExport);
}

// Each accessor returns the widget of the same name in ui_, so the name and type given must match
// the layout. The references are good only while the dialog lives.
#define QV_CONTROL(Type, name)                                                                     \
    Type& frmExport::name() const                                                                  \
    {                                                                                              \
        return *ui_->name;                                                                         \
    }
QV_CONTROL(DropDownCombo, cbExportTemplate)
QV_CONTROL(QCheckBox, chkExportHeadings)
QV_CONTROL(QCheckBox, chkNoSeparator)
QV_CONTROL(QLineEdit, edtSepChar)
QV_CONTROL(QRadioButton, optDontQuote)
QV_CONTROL(QRadioButton, optQuoteAll)
QV_CONTROL(QRadioButton, optQuoteStrings)
QV_CONTROL(QLineEdit, edtQuoteChar)
QV_CONTROL(QLineEdit, edtExportFile)
QV_CONTROL(QRadioButton, optAll)
QV_CONTROL(QRadioButton, optCurrent)
QV_CONTROL(QRadioButton, optRange)
QV_CONTROL(QLineEdit, edtRange)
QV_CONTROL(QRadioButton, optFilter)
QV_CONTROL(QRadioButton, optAutomatic)
QV_CONTROL(QRadioButton, optInteractive)
QV_CONTROL(QRadioButton, optDoNotOpen)
QV_CONTROL(QRadioButton, optOpenDefault)
QV_CONTROL(QRadioButton, optOpenWith)
QV_CONTROL(QLineEdit, edtTargetApp)
QV_CONTROL(QPushButton, btnExport)
#undef QV_CONTROL

} // namespace desk
