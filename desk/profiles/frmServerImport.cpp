/*
 * Collects a file name, a source format and a report profile, and has logic_.ImportNow send the
 * files while callbacks fill the status list. The format buttons are handled through options_,
 * which is given a new set of options whenever another source is picked. Load fills the server
 * name and the profiles before the dialog is shown. A run changes the pointer, the buttons and the
 * list once it has something to show, and btnImportNow_Click puts the pointer and buttons back at
 * its end.
 */
#include "desk/profiles/frmServerImport.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/LongAction.h"
#include "desk/common/ProgramValues.h"
#include "desk/profiles/ProfileForms.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Help.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MousePointer.h"

#include "desk/profiles/ui_frmServerImport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <optional>

namespace desk {

namespace {

constexpr int kHelpContext = 210;

} // namespace

frmServerImport::frmServerImport(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmServerImport>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtLRECL, boxWidth(widths::RecordLength, 5));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    options_ = {ui_->rbASCII, ui_->rbEBCDIC,  ui_->rbPDF,    ui_->rbPDF2,  ui_->rbPC,
                ui_->rbANSI,  ui_->rbMachine, ui_->edtLRECL, ui_->lblLRECL};
    // The handler for a picked source is connected only further down, so the options of the
    // starting source are applied here directly.
    options_.selectSource(SourceOption::ASCII);
    options_.apply(optionsForSource(SourceOption::ASCII));
    options_.onSourcePicked(this, [this](SourceOption source) {
        options_.apply(optionsForSource(source));
        // The focus moves after apply, so that a box which apply enables can take it.
        if (source == SourceOption::EBCDIC) ui_->edtLRECL->setFocus();
    });
    installProfileNumberBox(ui_->edtLRECL);
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        guarded(this, [this](ui::KeyCode& key, ui::ShiftState) {
            // Esc opens the help instead of closing the dialog; the key is zeroed to keep it from
            // QDialog, which would reject.
            if (key != ui::vbKeyEscape) return;
            key = 0;
            btnHelp_Click();
        }));
    // Covers typed text as well as a name set by cmbBrowse_Click, since textChanged is sent for
    // both.
    connect(ui_->edtFileName, &QLineEdit::textChanged, this,
            guarded(this, [this](const QString& text) {
                ui_->btnImportNow->setEnabled(frmServerImportLogic::ImportNowEnabled(text));
            }));
    onClicked(ui_->cmbBrowse, this, [this] { cmbBrowse_Click(); });
    onClicked(ui_->btnImportNow, this, [this] { btnImportNow_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmServerImport::~frmServerImport() = default;

QLabel& frmServerImport::lblServerName() const
{
    return *ui_->lblServerName;
}
QComboBox& frmServerImport::cbReportProfileName() const
{
    return *ui_->cbReportProfileName;
}
QLineEdit& frmServerImport::edtFileName() const
{
    return *ui_->edtFileName;
}
QPushButton& frmServerImport::cmbBrowse() const
{
    return *ui_->cmbBrowse;
}
QTreeWidget& frmServerImport::lvImportStatus() const
{
    return *ui_->lvImportStatus;
}
QPushButton& frmServerImport::btnImportNow() const
{
    return *ui_->btnImportNow;
}
QPushButton& frmServerImport::btnCancel() const
{
    return *ui_->btnCancel;
}
QPushButton& frmServerImport::btnHelp() const
{
    return *ui_->btnHelp;
}

bool frmServerImport::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    ui_->lblServerName->setText(logic_.ServerName());
    for (const QString& entry : logic_.ReportEntries())
        ui_->cbReportProfileName->addItem(entry);
    ui_->cbReportProfileName->setCurrentIndex(logic_.ReportSelected());
    // An empty box that stays empty sends no textChanged, so the button's first state is set here.
    ui_->btnImportNow->setEnabled(false);
    return true;
}

void frmServerImport::resizeEvent(QResizeEvent* event)
{
    runCommand(this, [&] {
        QDialog::resizeEvent(event);
        // The columns take 49, 14 and 18 per cent of the list's width, each at least as wide
        // as its header. The list has its size already, while its viewport may not have been
        // told yet.
        QTreeWidget& list = *ui_->lvImportStatus;
        // A width of 600 gives 294, 84 and 108, unless a header needs more; the remaining 114
        // stays free.
        const int width = list.maximumViewportSize().width();
        const int percents[] = {49, 14, 18};
        for (int column = 0; column < 3; ++column)
            list.setColumnWidth(column, ui::widthFittingHeader(*list.header(), column,
                                                               width * percents[column] / 100));
    });
}

void frmServerImport::cmbBrowse_Click()
{
    ui::CommonDialog open(this);
    open.DialogTitle = QStringLiteral("Select file name to import");
    open.InitDir = logic_.DefaultDirectory();
    // Leaving the file dialog without a name keeps what the box already holds, and logic_ is not
    // told of a browsed file.
    if (!open.ShowOpen() || open.FileName.isEmpty()) return;
    ui_->edtFileName->setText(open.FileName);
    logic_.FileBrowsed(open.FileName);
}

void frmServerImport::btnImportNow_Click()
{
    // Where no button of a group is checked, the source counts as ASCII and the carriage option as
    // PC.
    const ImportChoice choice{.source = options_.source().value_or(SourceOption::ASCII),
                              .carriage = options_.carriage().value_or(CarriageOption::PC),
                              .lrecl = ui_->edtLRECL->text(),
                              .report = ui_->cbReportProfileName->currentText()};
    QTreeWidget& list = *ui_->lvImportStatus;
    // Kept so that the pointer found at the start, whatever it was, is put back after the run.
    const std::int16_t pointer = ui::screenMousePointer();
    bool started = false;
    // Called for each row and each box but acts only the first time: for a second file it would
    // otherwise clear the first file's row. A run refused before that point leaves the pointer,
    // the buttons and the list as they were.
    const auto start = [&] {
        if (started) return;
        started = true;
        ui::setScreenMousePointer(ui::vbArrowHourglass);
        ui_->btnCancel->setEnabled(false);
        ui_->btnImportNow->setEnabled(false);
        list.clear();
    };
    // The files go one after another under the runner: the windows stay alive while one is
    // sent, and its Cancel stops the run before the next file.
    std::optional<LongAction> action(std::in_place, this, QStringLiteral("Importing files"));
    // The callbacks hold references to locals of this method, among them start and action, so the
    // view must not be used after ImportNow returns.
    const ImportRunView view{
        .rowAdded =
            [&](const QString& file, const QString& size) {
                start();
                action->setProgress(QStringLiteral("Sending ") + file);
                new QTreeWidgetItem(&list, {file, size, QStringLiteral("Working")});
                // Draws the new row at once instead of waiting for the next paint event, so it can
                // be seen while the file is being sent.
                list.repaint();
            },
        .statusSet =
            [&](int row, const QString& status) {
                // Rows count from 0 in the order they were added, so the second file's status goes
                // to row 1. The row must exist already: topLevelItem returns null for an index out
                // of range.
                list.topLevelItem(row)->setText(2, status);
                list.repaint();
            },
        .box =
            [&](const ui::MessageBoxRequest& box) {
                start();
                showBox(box, this);
            },
        .cancelled = [&action] { return action->cancelled(); },
    };
    // The list is emptied when the run shows its first row or box, so a refused record
    // length leaves the last run's rows.
    const auto refused = logic_.ImportNow(choice, ui_->edtFileName->text(), view);
    // The runner is ended before a refusal is shown, so that the box does not come up under a long
    // action that is still open.
    action.reset();
    if (refused) {
        showBox(*refused, this);
        ui_->edtLRECL->setFocus();
        ui_->edtLRECL->selectAll();
    }
    // Runs after a refusal too, where start may never have been called; setting the same state
    // again then changes nothing.
    ui::setScreenMousePointer(pointer);
    ui_->btnCancel->setEnabled(true);
    // Asks the same rule as typing does, so the button follows the name now in the box and is not
    // simply switched on.
    ui_->btnImportNow->setEnabled(frmServerImportLogic::ImportNowEnabled(ui_->edtFileName->text()));
}

// Reached from the Help button and from Esc.
void frmServerImport::btnHelp_Click()
{
    ui::showHelp({SubMain::Program().HelpFilePath, ui::cdlHelpContext, kHelpContext});
}

} // namespace desk
