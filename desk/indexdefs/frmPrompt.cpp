/*
 * Edits a single prompt and accepts only text that can be stored and is not blank. Load refuses to
 * open without a field name, then fills the label and the box from the logic. OK runs the
 * storability check first and the logic's blank check second, and the accepted text is read back
 * from the logic, not from the box.
 */
#include "desk/indexdefs/frmPrompt.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/SelectAllOnEntry.h"
#include "desk/common/StoredText.h"

#include "desk/indexdefs/ui_frmPrompt.h"

#include <QPushButton>

namespace desk {

frmPrompt::frmPrompt(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmPrompt>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBoxWidth(*ui_->edtDisplayPrompt, boxWidth(widths::MasterPrompt));
    selectAllOnEntry(ui_->edtDisplayPrompt);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmPrompt::~frmPrompt() = default;

bool frmPrompt::Load()
{
    if (const auto refused = logic_.Load()) {
        ui::MsgBox(refused->text, refused->style, refused->title, this);
        return false;
    }
    ui_->lblMasterindexField->setText(logic_.IndexField());
    showWhole(*ui_->edtDisplayPrompt, logic_.DisplayPrompt());
    return true;
}

void frmPrompt::btnOK_Click()
{
    // This check shows its own refusal, so the handler just returns and the logic never receives
    // such text.
    if (refuseUnstorableText({ui_->edtDisplayPrompt}, this)) return;
    if (const auto refused = logic_.OK(ui_->edtDisplayPrompt->text())) {
        ui::MsgBox(refused->text, refused->style, refused->title, this);
        // The dialog stays open with the cursor back in the box, so the user can correct the text.
        ui_->edtDisplayPrompt->setFocus();
        return;
    }
    accept();
}

QLabel& frmPrompt::lblMasterindexField() const
{
    return *ui_->lblMasterindexField;
}
QLineEdit& frmPrompt::edtDisplayPrompt() const
{
    return *ui_->edtDisplayPrompt;
}
QPushButton& frmPrompt::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
