/*
 * Copies the strings its logic loaded into the labels of a fixed-size dialog. The two derived
 * classes differ only in the kind and the picture they pass to the shared constructor. Load does
 * the reading, so the constructor needs neither server nor group name.
 */
#include "desk/access/frmAccessGroupProp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "platform/ui/ImageList.h"

#include "desk/access/ui_frmAccessGroupProp.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

namespace {

// As wide as the server's properties box, its sibling.
constexpr double kAccessGroupPropWidth = 3840;

} // namespace

// The logic keeps a reference to kind, so kind must outlive the dialog; the static ones passed
// below do.
frmAccessGroupProp::frmAccessGroupProp(const AccessGroupPropKind& kind, const char* picture,
                                       QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmAccessGroupProp>()), logic_(kind)
{
    ui_->setupUi(this);
    // This replaces the whole set of flags, so hints not listed, such as the maximize button, are
    // left out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(kind.caption);
    // The group's picture of the tree, as tall as two lines of text.
    const int size = 2 * fontMetrics().height();
    // A font height of 16 asks for a picture of 32 by 32.
    ui_->Image1->setPixmap(ui::stockPicture(QString::fromLatin1(picture)).pixmap(size, size));
    onClicked(ui_->btnOK, this, [this] { accept(); });
    keepDesignWidth(*this, *ui_->Line1, kAccessGroupPropWidth);
}

frmAccessGroupProp::~frmAccessGroupProp() = default;

bool frmAccessGroupProp::Load()
{
    // After a refusal the labels are not filled, and the caller must not show the dialog.
    if (const auto refused = logic_.Load()) {
        ui::MsgBox(refused->text, refused->style, refused->title, this);
        return false;
    }
    ui_->lblGroupName->setText(logic_.GroupName());
    ui_->lblDescription->setText(logic_.Description());
    ui_->lblServerName->setText(logic_.ServerName());
    return true;
}

QLabel& frmAccessGroupProp::lblGroupName() const
{
    return *ui_->lblGroupName;
}
QLabel& frmAccessGroupProp::lblDescription() const
{
    return *ui_->lblDescription;
}
QLabel& frmAccessGroupProp::lblServerName() const
{
    return *ui_->lblServerName;
}
QPushButton& frmAccessGroupProp::btnOK() const
{
    return *ui_->btnOK;
}

frmSecurityGroupProp::frmSecurityGroupProp(QWidget* owner)
    : frmAccessGroupProp(AccessGroupPropKind::pageAccessGroup(), "Data Access Group", owner)
{
}

frmSupervisorGroupProp::frmSupervisorGroupProp(QWidget* owner)
    : frmAccessGroupProp(AccessGroupPropKind::userAccessGroup(), "User Access Group", owner)
{
}

} // namespace desk
