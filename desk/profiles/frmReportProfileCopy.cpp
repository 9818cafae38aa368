/*
 * Connects the widgets of the copy dialog to logic_, which fetches the source definition and
 * stores the copy. Load comes first: it fills the server list, and from then on a change of row
 * proposes a name for the copy. OK hands the chosen row and the typed name to logic_, whose answer
 * decides between a question, a box, another try at the name and the end of the dialog.
 */
#include "desk/profiles/frmReportProfileCopy.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/server/DeletedElsewhere.h"

#include "desk/profiles/ui_frmReportProfileCopy.h"

#include <QLineEdit>
#include <QListWidget>

namespace desk {

frmReportProfileCopy::frmReportProfileCopy(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportProfileCopy>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setBoxWidth(*ui_->edtNewReportProfile, boxWidth(widths::ProfileName));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installProfileNameBox(ui_->edtNewReportProfile);
    connect(
        ui_->lstServerList, &QListWidget::currentRowChanged, this,
        guarded(this, [this](int row) { ui_->edtNewReportProfile->setText(logic_.NameFor(row)); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmReportProfileCopy::~frmReportProfileCopy() = default;

QLabel& frmReportProfileCopy::lblSourceReportProfile() const
{
    return *ui_->lblSourceReportProfile;
}
QLineEdit& frmReportProfileCopy::edtNewReportProfile() const
{
    return *ui_->edtNewReportProfile;
}
QListWidget& frmReportProfileCopy::lstServerList() const
{
    return *ui_->lstServerList;
}
QPushButton& frmReportProfileCopy::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportProfileCopy::btnCancel() const
{
    return *ui_->btnCancel;
}

bool frmReportProfileCopy::Load()
{
    const DialogLoad load = logic_.Load();
    if (load.box) showBox(*load.box, this);
    if (!load.shown) return false;
    ui_->lblSourceReportProfile->setText(logic_.SourceName());
    ui_->edtNewReportProfile->clear();
    for (const QString& name : logic_.ServerNames())
        ui_->lstServerList->addItem(name);
    // Making the row current fires currentRowChanged, so the name box is filled by NameFor here.
    // The clear above covers an entry of -1, where no row is selected.
    ui_->lstServerList->setCurrentRow(logic_.SourceEntry());
    return true;
}

void frmReportProfileCopy::btnOK_Click()
{
    if (refuseUnstorableText({ui_->edtNewReportProfile}, this)) return;
    const int entry = ui_->lstServerList->currentRow();
    auto answer = logic_.OK(entry, ui_->edtNewReportProfile->text());
    // On Yes the same row and name go in again with sourceGoneAgreed set, which skips the deletion
    // check; on No nothing has been stored.
    if (answer.sourceGone) {
        if (!agreedToStore(answer.sourceGone, this)) return;
        answer = logic_.OK(entry, ui_->edtNewReportProfile->text(), true);
    }
    // The three parts of the answer are independent. Status -2 shows a box, selects the name and
    // stays open; status 0 shows none and closes.
    if (answer.box) showBox(*answer.box, this);
    if (answer.selectName) {
        ui_->edtNewReportProfile->setFocus();
        ui_->edtNewReportProfile->selectAll();
    }
    if (answer.close) accept();
}

} // namespace desk
