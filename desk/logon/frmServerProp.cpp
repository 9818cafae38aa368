/*
 * Shows one server's registration and logon state in a fixed-size, read-only dialog. setServer
 * hands the server to frmServerPropLogic, which works out the texts, and then copies them into the
 * labels; it must succeed before the dialog is shown.
 */
#include "desk/logon/frmServerProp.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "platform/ui/ImageList.h"

#include "desk/logon/ui_frmServerProp.h"

#include <QLabel>
#include <QPushButton>

namespace desk {

namespace {

// As designed: 3840 twips wide.
constexpr double kServerPropWidth = 3840;

} // namespace

frmServerProp::frmServerProp(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmServerProp>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The server's picture stands as tall as two lines of text.
    const int picture = 2 * fontMetrics().height();
    ui_->picServer->setPixmap(ui::stockPicture(QStringLiteral("Server")).pixmap(picture, picture));
    onClicked(ui_->btnOK, this, [this] { accept(); });
    keepDesignWidth(*this, *ui_->Line1, kServerPropWidth);
}

// Defined here because deleting the Ui object needs its full type.
frmServerProp::~frmServerProp() = default;

// The name must be the object name of a QLabel in the design: the result of the search is
// dereferenced directly.
QLabel& frmServerProp::label(const char* name) const
{
    return *findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton& frmServerProp::btnOK() const
{
    return *ui_->btnOK;
}

// A null server returns false without a box and without closing the dialog; a refusal by the logic
// does both.
bool frmServerProp::setServer(const std::shared_ptr<clsServer>& server)
{
    if (!server) return false;
    if (const auto refusal = logic_.setServer(server)) {
        ui::MsgBox(refusal->text, refusal->style, refusal->title, this);
        reject();
        return false;
    }
    ui_->lblServerName->setText(logic_.ServerName());
    ui_->lblIPAddress->setText(logic_.IPAddress());
    ui_->lblLgnPort->setText(logic_.LgnPort());
    ui_->lblRSPort->setText(logic_.RSPort());
    ui_->lblStatus->setText(logic_.Status());
    ui_->lblUserID->setText(logic_.userID());
    ui_->lblDepartment->setText(logic_.Department());
    if (logic_.Authority()) ui_->lblAuthority->setText(*logic_.Authority());
    const bool shown = logic_.UserRowsShown();
    // Captions are hidden together with their values, so no caption stands alone when logged off.
    for (QLabel* row : {ui_->lblUserIDCaption, ui_->lblUserID, ui_->lblAuthorityCaption,
                        ui_->lblAuthority, ui_->lblDepartmentCaption, ui_->lblDepartment})
        row->setVisible(shown);
    return true;
}

} // namespace desk
