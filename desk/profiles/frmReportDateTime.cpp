/*
 * Shows six line edits for the place and length of a report's date and time and carries their
 * texts to and from the logic, which checks and writes them. Load must succeed before the dialog
 * is shown, as it fills the boxes. OK hands over all six texts at once and closes only when none
 * is refused; rejecting first asks the logic to restore the profile.
 */
#include "desk/profiles/frmReportDateTime.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/profiles/ProfileForms.h"
#include "platform/ui/KeyCodes.h"

#include "desk/profiles/ui_frmReportDateTime.h"

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 403;

} // namespace

using Box = frmReportDateTimeLogic::Box;

frmReportDateTime::frmReportDateTime(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportDateTime>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    for (int which = 0; which < frmReportDateTimeLogic::Boxes; ++which)
        selectAllOnEntry(&box(static_cast<Box>(which)));
    // Esc is bound to no button here.
    ui::KeyEventFilter::installPreview(this)->onKeyDown(
        guarded(this, [](ui::KeyCode& key, ui::ShiftState) {
            // QDialog itself takes Esc as a reject, so the key is zeroed here.
            if (key == ui::vbKeyEscape) key = 0;
        }));
    // Relies on a field's row, column and length following each other in Box: from TimeRow (3) it
    // clears boxes 3, 4 and 5. The profile is untouched until OK, where an empty box counts as 0.
    const auto emptied = [this](Box first) {
        return [this, first] {
            for (int which = first; which < first + 3; ++which)
                box(static_cast<Box>(which)).clear();
        };
    };
    onClicked(ui_->btnDeleteDate, this, emptied(Box::DateRow));
    onClicked(ui_->btnDeleteTime, this, emptied(Box::TimeRow));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [] { showDefinitionHelp(kHelpContext); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
frmReportDateTime::~frmReportDateTime() = default;

bool frmReportDateTime::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    for (int which = 0; which < frmReportDateTimeLogic::Boxes; ++which)
        box(static_cast<Box>(which)).setText(logic_.texts()[static_cast<std::size_t>(which)]);
    return true;
}

void frmReportDateTime::btnOK_Click()
{
    frmReportDateTimeLogic::Texts texts;
    for (int which = 0; which < frmReportDateTimeLogic::Boxes; ++which)
        texts[static_cast<std::size_t>(which)] = box(static_cast<Box>(which)).text();
    if (const auto refused = logic_.OK(texts)) {
        showBox(refused->box, this);
        box(refused->focus).setFocus();
        return;
    }
    accept();
}

void frmReportDateTime::reject()
{
    // After a successful OK, Cancel does nothing. A failed restore is reported, but the dialog
    // closes all the same.
    if (const auto unrestored = logic_.Cancel()) showBox(*unrestored, this);
    QDialog::reject();
}

QLineEdit& frmReportDateTime::box(Box which) const
{
    switch (which) {
    case Box::DateRow: return *ui_->edtDateRow;
    case Box::DateColumn: return *ui_->edtDateColumn;
    case Box::DateLength: return *ui_->edtDateLength;
    case Box::TimeRow: return *ui_->edtTimeRow;
    case Box::TimeColumn: return *ui_->edtTimeColumn;
    default: return *ui_->edtTimeLength;
    }
}
QPushButton& frmReportDateTime::btnDeleteDate() const
{
    return *ui_->btnDeleteDate;
}
QPushButton& frmReportDateTime::btnDeleteTime() const
{
    return *ui_->btnDeleteTime;
}
QPushButton& frmReportDateTime::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportDateTime::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
