/*
 * Shows the logic's entries in a fixed-size dialog and hands the chosen row back to it. Load()
 * must succeed before the dialog is shown; the caller then reads the result from logic().
 */
#include "desk/profiles/frmVersionReArchive.h"

#include "desk/common/CommandGuard.h"
#include "desk/profiles/ProfileForms.h"

#include "desk/profiles/ui_frmVersionReArchive.h"

namespace desk {

frmVersionReArchive::frmVersionReArchive(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmVersionReArchive>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The choice is stored before accept() ends the dialog, so it is there once the dialog
    // returns.
    onClicked(ui_->btnOK, this, [this] {
        logic_.OK(ui_->cbTargetReportProfile->currentIndex());
        accept();
    });
    onClicked(ui_->btnCancel, this, [this] {
        logic_.Cancel();
        reject();
    });
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
frmVersionReArchive::~frmVersionReArchive() = default;

QLabel& frmVersionReArchive::lblSourceReportProfile() const
{
    return *ui_->lblSourceReportProfile;
}
QLabel& frmVersionReArchive::lblVersionCount() const
{
    return *ui_->lblVersionCount;
}
QComboBox& frmVersionReArchive::cbTargetReportProfile() const
{
    return *ui_->cbTargetReportProfile;
}
QPushButton& frmVersionReArchive::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmVersionReArchive::btnCancel() const
{
    return *ui_->btnCancel;
}

bool frmVersionReArchive::Load()
{
    const DialogLoad load = logic_.Load();
    if (load.box) showBox(*load.box, this);
    if (!load.shown) return false;
    ui_->lblSourceReportProfile->setText(logic_.SourceText());
    ui_->lblVersionCount->setText(logic_.CountText());
    // Rows keep the order of Entries(), since OK() takes the row as an index into them: row 2
    // means entries_[2].
    for (const QString& entry : logic_.Entries())
        ui_->cbTargetReportProfile->addItem(entry);
    ui_->cbTargetReportProfile->setCurrentIndex(logic_.SelectedEntry());
    return true;
}

} // namespace desk
