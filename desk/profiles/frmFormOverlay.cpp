/*
 * Connects the overlay form to its logic: user edits go into the logic, and refresh() brings the
 * resulting picture, numbers and button states back. Two flags keep this in order. refreshing_
 * marks texts the dialog sets itself, and fileFocus_ marks a file box that may hold a name not yet
 * loaded, which OK must deal with before it can store anything.
 */
#include "desk/profiles/frmFormOverlay.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/ShowBox.h"
#include "desk/common/StoredText.h"
#include "desk/server/ReportProfileValues.h"

#include "desk/profiles/ui_frmFormOverlay.h"
#include "platform/ui/CommonDialog.h"

#include <QKeyEvent>
#include <QPixmap>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 406;
constexpr std::int32_t kFileMustExist = 4096;

} // namespace

frmFormOverlay::frmFormOverlay(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmFormOverlay>())
{
    ui_->setupUi(this);
    setReportProfileWidths(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Must follow the order of frmFormOverlayLogic::Box: the index is cast to that enum below and
    // also picks the text in refresh().
    boxes_ = {ui_->edtOverlayX, ui_->edtOverlayY, ui_->edtOverlayWidth, ui_->edtOverlayHeight};
    selectAllOnEntry(ui_->edtFormOverlay);
    // The focus events go to the line edit itself, so the dialog sees them only through a filter.
    ui_->edtFormOverlay->installEventFilter(this);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        selectAllOnEntry(boxes_[i]);
        connect(boxes_[i], &QLineEdit::textChanged, this,
                guarded(this, [this, i](const QString& text) {
                    // Texts set by refresh() come from the logic already; only the user's typing
                    // goes back to it.
                    if (refreshing_) return;
                    logic_.boxChanged(frmFormOverlayLogic::Box(i), text);
                    // Only the button is updated here. A full refresh() would set the text being
                    // typed again and move the cursor to its end.
                    ui_->btnReset->setEnabled(logic_.resetEnabled());
                }));
    }
    onClicked(ui_->btnBrowse, this, [this] { btnBrowse_Click(); });
    onClicked(ui_->btnReset, this, [this] {
        logic_.Reset();
        refresh();
    });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [] { showDefinitionHelp(kHelpContext); });
}

frmFormOverlay::~frmFormOverlay() = default;

bool frmFormOverlay::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    fileFocus_ = false;
    ui_->imgPicture->move(0, 0);
    ui_->edtFormOverlay->setText(logic_.FileName());
    refresh();
    return true;
}

void frmFormOverlay::refresh()
{
    // setText() emits textChanged before it returns, so the flag has to stay set for the whole
    // loop.
    refreshing_ = true;
    const auto& texts = logic_.boxTexts();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(texts[i]);
        boxes_[i]->setEnabled(logic_.boxesEnabled());
    }
    refreshing_ = false;
    ui_->btnReset->setEnabled(logic_.resetEnabled());
    if (!logic_.hasPicture()) {
        ui_->imgPicture->clear();
        ui_->imgPicture->resize(0, 0);
        return;
    }
    // Measured inside the frame of picOverlay, so the preview starts at the inner corner and
    // leaves the border visible.
    const QRect inner = ui_->picOverlay->contentsRect();
    ui_->imgPicture->setPixmap(QPixmap::fromImage(logic_.picture()));
    ui_->imgPicture->setGeometry(QRect(inner.topLeft(), logic_.previewSize(inner.size())));
}

bool frmFormOverlay::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        if (watched == ui_->edtFormOverlay) {
            if (event->type() == QEvent::FocusIn) {
                fileFocus_ = true;
            } else if (event->type() == QEvent::FocusOut) {
                // Runs each time the box loses focus. The logic ignores a name it has already
                // loaded, so tabbing through the box keeps the numbers the user typed.
                logic_.ApplyOverlayFileName(ui_->edtFormOverlay->text());
                refresh();
                fileFocus_ = false;
            }
        }
        // The event is passed on, so the line edit still handles its own focus change.
        return QDialog::eventFilter(watched, event);
    })();
}

void frmFormOverlay::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // Cancel is no cancel button: Esc leaves the dialog open.
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

void frmFormOverlay::btnOK_Click()
{
    // OK can be triggered while the file box still has the focus, as a default button is by Enter.
    // That press only loads the name and shows its picture and numbers; the dialog can be accepted
    // once the focus has left the box.
    if (fileFocus_) {
        logic_.ApplyOverlayFileName(ui_->edtFormOverlay->text());
        refresh();
        return;
    }
    // The overlay's file name is stored with the profile, in the code page.
    if (refuseUnstorableText({ui_->edtFormOverlay}, this)) return;
    // Comes after the text check because a successful OK() writes the name into the profile. On a
    // refusal the dialog stays open with the box to correct selected.
    if (const auto refused = logic_.OK()) {
        showBox(refused->message, this);
        edtOverlay(refused->box).setFocus();
        edtOverlay(refused->box).selectAll();
        return;
    }
    accept();
}

void frmFormOverlay::btnBrowse_Click()
{
    ui::CommonDialog open(this);
    open.DefaultExt = QStringLiteral("Bmp");
    open.FileName = ui_->edtFormOverlay->text();
    open.Flags = kFileMustExist;
    // A cancel changes nothing; the dialog service reports no other failure.
    if (!open.ShowOpen() || open.FileName.isEmpty()) return;
    // Shown whole, so that a path longer than the profile's field is refused at OK, not cut.
    showWhole(*ui_->edtFormOverlay, open.FileName);
    ui_->edtFormOverlay->setFocus();
    ui_->edtFormOverlay->selectAll();
    // Set by hand as well, since setFocus() sends no FocusIn to a box that already has the focus.
    fileFocus_ = true;
    // Loads the file at once instead of waiting for the box to be left. The name then counts as
    // loaded, so leaving the box with the same text does not reset the numbers again.
    logic_.Browsed(open.FileName);
    refresh();
}

QLineEdit& frmFormOverlay::edtFormOverlay() const
{
    return *ui_->edtFormOverlay;
}
QLineEdit& frmFormOverlay::edtOverlay(frmFormOverlayLogic::Box box) const
{
    return *boxes_.at(box);
}
QPushButton& frmFormOverlay::btnReset() const
{
    return *ui_->btnReset;
}
QPushButton& frmFormOverlay::btnOK() const
{
    return *ui_->btnOK;
}
QLabel& frmFormOverlay::imgPicture() const
{
    return *ui_->imgPicture;
}

} // namespace desk
