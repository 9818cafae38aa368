/*
 * Lets the user type a profile name and passes it to logic_, which refuses it, asks about
 * overwriting or takes it. Load puts the proposed name into the box. The outcome is kept in
 * logic_, so the caller can read it after the dialog has been accepted.
 */
#include "desk/profiles/frmReportProfileSaveAs.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/ui_frmReportProfileSaveAs.h"

namespace desk {

frmReportProfileSaveAs::frmReportProfileSaveAs(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportProfileSaveAs>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBoxWidth(*ui_->edtProfileName, boxWidth(widths::ProfileName));
    installProfileNameBox(ui_->edtProfileName);
    selectAllOnEntry(ui_->edtProfileName);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmReportProfileSaveAs::~frmReportProfileSaveAs() = default;

bool frmReportProfileSaveAs::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    ui_->edtProfileName->setText(logic_.ProfileName());
    return true;
}

void frmReportProfileSaveAs::btnOK_Click()
{
    if (refuseUnstorableText({ui_->edtProfileName}, this)) return;
    const auto answer = logic_.OK(ui_->edtProfileName->text());
    // The overwrite question also travels in answer.box, so this case has to be tested before the
    // plain refusal below. Overwrite returns true for vbOK alone; another answer keeps the dialog
    // open with the typed name.
    if (answer.askOverwrite) {
        if (logic_.Overwrite(
                ui::MsgBox(answer.box->text, answer.box->style, answer.box->title, this)))
            accept();
        return;
    }
    if (answer.box) {
        showBox(*answer.box, this);
        ui_->edtProfileName->setFocus();
        return;
    }
    if (answer.close) accept();
}

QLineEdit& frmReportProfileSaveAs::edtProfileName() const
{
    return *ui_->edtProfileName;
}
QPushButton& frmReportProfileSaveAs::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportProfileSaveAs::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
