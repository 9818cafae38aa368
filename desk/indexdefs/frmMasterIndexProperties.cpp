/*
 * Shows a master index's name, server and field count in a window that changes nothing. The logic
 * does the read, and Load copies what it obtained into the labels. A failed read is reported in a
 * box but does not stop the window from opening.
 */
#include "desk/indexdefs/frmMasterIndexProperties.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "platform/ui/ImageList.h"

#include "desk/indexdefs/ui_frmMasterIndexProperties.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

frmMasterIndexProperties::frmMasterIndexProperties(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmMasterIndexProperties>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The master index's picture of the tree, as tall as two lines of text.
    const int picture = 2 * fontMetrics().height();
    ui_->Image1->setPixmap(
        ui::stockPicture(QStringLiteral("MasterIndex")).pixmap(picture, picture));
    onClicked(ui_->btnOK, this, [this] { accept(); });
}

frmMasterIndexProperties::~frmMasterIndexProperties() = default;

void frmMasterIndexProperties::Load()
{
    if (const auto failed = logic_.Load())
        ui::MsgBox(failed->text, failed->style, failed->title, this);
    // The logic sets these three values only after its read succeeded, so after a failed first
    // read each test is false and the labels keep their design captions.
    if (logic_.MasterIndexName()) ui_->lblMasterIndexName->setText(*logic_.MasterIndexName());
    if (logic_.ServerName()) ui_->lblServerName->setText(*logic_.ServerName());
    if (logic_.FieldCount()) ui_->lblMasterIndexFieldCount->setText(*logic_.FieldCount());
}

QLabel& frmMasterIndexProperties::lblMasterIndexName() const
{
    return *ui_->lblMasterIndexName;
}
QLabel& frmMasterIndexProperties::lblServerName() const
{
    return *ui_->lblServerName;
}
QLabel& frmMasterIndexProperties::lblMasterIndexFieldCount() const
{
    return *ui_->lblMasterIndexFieldCount;
}
QPushButton& frmMasterIndexProperties::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
