/*
 * Shows a group's name and its server's name in a small dialog. The constructor builds the
 * widgets, setGroup and setServer fill the labels, and the OK button accepts the dialog.
 */
#include "desk/mainwin/frmGroupProp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/server/clsServer.h"
#include "platform/ui/ImageList.h"

#include "desk/mainwin/ui_frmGroupProp.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

namespace {

// As wide as the server's properties box, its sibling.
constexpr double kGroupPropWidth = 3840;

} // namespace

frmGroupProp::frmGroupProp(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmGroupProp>())
{
    ui_->setupUi(this);
    // Replaces the whole set of window flags, so the title bar and the close button have to be
    // named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The group's picture stands as tall as two lines of text.
    const int picture = 2 * fontMetrics().height();
    ui_->picGroup->setPixmap(ui::stockPicture(QStringLiteral("Group")).pixmap(picture, picture));
    onClicked(ui_->btnOK, this, [this] { accept(); });
    keepDesignWidth(*this, *ui_->Line1, kGroupPropWidth);
}

// Defined here, where the generated Ui class is complete, as unique_ptr needs in order to delete
// it.
frmGroupProp::~frmGroupProp() = default;

void frmGroupProp::setGroup(const QString& group)
{
    ui_->lblGroupName->setText(group);
}

void frmGroupProp::setServer(const clsServer* server)
{
    // A null server empties the label. The pointer is not kept, so a later change of the name does
    // not show.
    ui_->lblServerName->setText(server ? server->Name() : QString());
}

QLabel& frmGroupProp::lblGroupName() const
{
    return *ui_->lblGroupName;
}

QLabel& frmGroupProp::lblServerName() const
{
    return *ui_->lblServerName;
}

QPushButton& frmGroupProp::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
