/*
 * Fills a fixed-size dialog of labels from the texts its logic prepares. The server and the
 * profile name have to be set through logic() before Load, which has the logic read the profile
 * and copies the texts over only when the dialog is to be shown.
 */
#include "desk/profiles/frmImportProfileProp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "platform/ui/ImageList.h"

#include "desk/profiles/ui_frmImportProfileProp.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

frmImportProfileProp::frmImportProfileProp(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmImportProfileProp>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Sized from the font so that the picture follows the text: a font 16 pixels high gives a
    // 32-pixel square.
    const int picture = 2 * fontMetrics().height();
    ui_->picImportProfile->setPixmap(
        ui::stockPicture(QStringLiteral("ImportProfile")).pixmap(picture, picture));
    onClicked(ui_->btnOK, this, [this] { accept(); });
}

frmImportProfileProp::~frmImportProfileProp() = default;

// The name must be the object name of a QLabel in the layout, since the pointer found is
// dereferenced as it is.
QLabel& frmImportProfileProp::label(const char* name) const
{
    return *findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton& frmImportProfileProp::btnOK() const
{
    return *ui_->btnOK;
}

bool frmImportProfileProp::Load()
{
    const DialogLoad load = logic_.Load();
    if (load.box) showBox(*load.box, this);
    // On false the labels are left as they were.
    if (!load.shown) return false;
    const auto& t = logic_.Shown();
    ui_->lblImportProfileName->setText(t.name);
    ui_->lblServerName->setText(t.server);
    ui_->lblFileName->setText(t.fileName);
    ui_->lblProfileName->setText(t.reportProfile);
    ui_->lblSourceData->setText(t.sourceData);
    ui_->lblLRECL->setText(t.lrecl);
    ui_->lblCarriageControl->setText(t.carriageControl);
    ui_->lblAutoImport->setText(t.enabled);
    return true;
}

} // namespace desk
