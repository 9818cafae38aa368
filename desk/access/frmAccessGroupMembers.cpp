/*
 * Puts the members logic behind widgets. The constructor dresses one layout for either kind of
 * group with texts looked up by kind, Load fills it from the logic's answer, and OK hands the
 * description and the assigned names back to the logic. The widgets hold the edits until then; the
 * logic holds the group name and the result.
 */
#include "desk/access/frmAccessGroupMembers.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmAccessGroupMembers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace desk {

frmAccessGroupMembers::frmAccessGroupMembers(AccessGroupKind kind, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmAccessGroupMembers>()), logic_(kind)
{
    ui_->setupUi(this);
    setAccessGroupWidths(*this);
    const AccessGroupMembersTexts& texts = accessGroupMembersTexts(kind);
    setObjectName(texts.objectName);
    fixedDialogFrame(*this, QStringLiteral("User Maintenance"));
    ui_->lblGroupCaption->setText(texts.groupLabel);
    ui_->lblAssigned->setText(texts.membersLabel);
    selectAllOnEntry(ui_->edtDescription);
    pair_ = new AssignmentListPair(*ui_->lbAssignedUsers, *ui_->lbAvailableUsers, *ui_->btnAssign,
                                   *ui_->btnRemove);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

frmAccessGroupMembers::~frmAccessGroupMembers() = default;

bool frmAccessGroupMembers::Load()
{
    MembersOpening o;
    {
        // The block ends the busy cursor's scope before a box can be shown.
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    ui_->lblGroupName->setText(logic_.GroupName());
    showWhole(*ui_->edtDescription, o.description);
    pair_->fill(o.members, o.available);
    // The box is owned by the parent because this dialog is not on the screen yet.
    if (o.message) showBox(*o.message, parentWidget());
    return !o.close;
}

void frmAccessGroupMembers::btnOK_Click()
{
    // Text that cannot be stored is refused before the logic runs, so the dialog stays open and
    // nothing is sent.
    if (refuseUnstorableText({ui_->edtDescription}, this)) return;
    std::optional<ui::MessageBoxRequest> failed;
    {
        const ui::BusyCursor busy;
        failed = logic_.OK(ui_->edtDescription->text(), pair_->assignedNames(), askingOver(this));
    }
    // Box and closing are decided apart: a box does not by itself keep the dialog open, and
    // without Ok() it stays open for another try.
    if (failed) showBox(*failed, this);
    if (logic_.Ok()) accept();
}

void frmAccessGroupMembers::btnHelp_Click()
{
    showHelpTopic(this, accessGroupMembersTexts(logic_.kind()).helpContext);
}

QLabel& frmAccessGroupMembers::lblGroupName() const
{
    return *ui_->lblGroupName;
}
QLineEdit& frmAccessGroupMembers::edtDescription() const
{
    return *ui_->edtDescription;
}
QListWidget& frmAccessGroupMembers::lbAssignedUsers() const
{
    return *ui_->lbAssignedUsers;
}
QListWidget& frmAccessGroupMembers::lbAvailableUsers() const
{
    return *ui_->lbAvailableUsers;
}

} // namespace desk
