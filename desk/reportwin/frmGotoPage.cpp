/*
 * Asks for a page number and takes it only when it lies within the version. The caller sets the
 * page count and the shown page, then calls Load, which gives the up-down its limits and starting
 * value, before showing the dialog. The Up and Down keys go through step, while typed text is
 * checked only in btnOK_Click. A number that passes replaces currentPage_ and sets confirmed_.
 */
#include "desk/reportwin/frmGotoPage.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/common/TypedNumber.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UpDown.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kGotoPageHelpContext = 431;

} // namespace

namespace {

// The digits the designed box holds.
constexpr int kDesignDigits = 6;

} // namespace

frmGotoPage::frmGotoPage(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGotoPage"));
    setWindowTitle(QStringLiteral("Go To Page"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Go To Page:"), this);
    edtPageNumber_ = new QLineEdit(QStringLiteral("1"), this);
    edtPageNumber_->setObjectName(QStringLiteral("edtPageNumber"));
    setBoxLimit(*edtPageNumber_, kDesignDigits);
    UpDown1_ = new ui::UpDown(this);
    UpDown1_->setObjectName(QStringLiteral("UpDown1"));
    UpDown1_->setBuddy(edtPageNumber_);
    btnOK_ = new QPushButton(QStringLiteral("OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnHelp_ = new QPushButton(QStringLiteral("Help"), this);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));

    auto* number = new QHBoxLayout;
    number->addWidget(label);
    number->addWidget(edtPageNumber_);
    number->addWidget(UpDown1_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    buttons->addWidget(btnHelp_);
    auto* layout = new QGridLayout(this);
    layout->addLayout(number, 0, 0);
    layout->addLayout(buttons, 1, 0);
    // Holds the dialog at its layout's size hint, so it cannot be resized by dragging.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onClicked(btnOK_, this, [this] { btnOK_Click(); });
    onClicked(btnCancel_, this, [this] { btnCancel_Click(); });
    onClicked(btnHelp_, this, [this] { btnHelp_Click(); });

    // A handled key is set to 0 to mark it as used up. Left alone, Esc would close a QDialog
    // through reject() instead of opening the help.
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        guarded(this, [this](ui::KeyCode& key, ui::ShiftState shift) {
            const int size = (shift & ui::vbShiftMask) ? 5 : 1;
            if (key == ui::vbKeyEscape) {
                // Help is the dialog's cancel button: Esc presses it.
                key = 0;
                btnHelp_Click();
            } else if (key == ui::vbKeyUp) {
                step(size);
                key = 0;
            } else if (key == ui::vbKeyDown) {
                step(-size);
                key = 0;
            }
        }));
}

bool frmGotoPage::Load()
{
    // Has to come before the clamp below, whose upper bound would otherwise lie under its lower
    // bound of 1, which std::clamp does not allow.
    if (pageCount_ <= 0) {
        confirmed_ = false;
        return false;
    }
    // The box holds every digit of the last page's number: a cut number would name another
    // page.
    setBoxLimit(*edtPageNumber_,
                std::max(kDesignDigits, static_cast<int>(QString::number(pageCount_).size())));
    // The limits go in before the value, so that the starting page meets this version's range and
    // not one left from an earlier Load.
    UpDown1_->setMin(1);
    UpDown1_->setMax(pageCount_);
    // A shown page outside the version (none shown reads 0) starts the box at 1.
    UpDown1_->setValue(std::clamp(currentPage_, 1, pageCount_));
    // With the number selected and the focus in the box, the first digit typed replaces it.
    edtPageNumber_->selectAll();
    edtPageNumber_->setFocus();
    return true;
}

void frmGotoPage::step(int by)
{
    // A step that would leave 1..page count is not taken; the number stays.
    const std::int64_t next = static_cast<std::int64_t>(UpDown1_->value()) + by;
    // In a version of 12 pages, Shift+Up on page 10 gives 15 and is dropped, leaving 10 and not
    // 12; Up alone gives 11. The sum is made in 64 bits, so it cannot overflow near the largest
    // page number.
    if (next < 1 || next > pageCount_) return;
    UpDown1_->setValue(static_cast<std::int32_t>(next));
}

void frmGotoPage::btnOK_Click()
{
    const QString typed = edtPageNumber_->text();
    const TypedNumber page = readTypedNumber(typed);
    // The fault is tested first, as the value counts only without one. Typing 20 for 12 pages
    // gives "There is no page 20; the pages are numbered 1 to 12."
    if (page.fault || page.value < 1 || page.value > pageCount_) {
        const QString why = page.fault ? typedNumberFaultText(typed, *page.fault)
                                       : QStringLiteral("There is no page ") + typed.trimmed();
        ui::MsgBox(QStringLiteral("Invalid Page Number\r\n\r\n") + why +
                       QStringLiteral("; the pages are numbered 1 to ") +
                       QString::number(pageCount_) + u'.',
                   ui::vbOKOnly, QString(), this);
        // The dialog stays open with the typed text in place, and neither currentPage_ nor
        // confirmed_ has changed.
        return;
    }
    // Both results are stored before accept(), which ends the dialog and lets the caller read
    // them.
    currentPage_ = page.value;
    confirmed_ = true;
    accept();
}

void frmGotoPage::btnCancel_Click()
{
    // currentPage_ is left alone, so after a cancel it is no choice of the user's.
    confirmed_ = false;
    reject();
}

void frmGotoPage::btnHelp_Click()
{
    showDialogHelp(kGotoPageHelpContext);
}

} // namespace desk
