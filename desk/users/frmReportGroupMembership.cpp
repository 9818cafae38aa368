/*
 * Builds one membership dialog in three forms from a shared layout, with the membership kind
 * choosing its captions, control names and window style. Moves between the two lists are asked of
 * the logic object first, and a list changes only when the logic raises no objection. Load must
 * run before the dialog is shown, as it fills the owner label and both lists and turns OK off. The
 * first move turns OK on, and OK passes the logic's save to saveAndClose.
 */
#include "desk/users/frmReportGroupMembership.h"

#include "desk/common/CommandGuard.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MousePointer.h"

#include "desk/users/ui_frmReportGroupMembership.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>

namespace desk {

frmReportGroupMembership::frmReportGroupMembership(MembershipKind kind, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportGroupMembership>()), logic_(kind)
{
    ui_->setupUi(this);
    logic_.setAsk(askingOver(this));
    const MembershipTexts& texts = membershipTexts(kind);
    setWindowTitle(texts.caption);
    ui_->lblOwnerCaption->setText(texts.ownerCaption);
    ui_->lblAssigned->setText(texts.assignedCaption);
    ui_->lblAvailable->setText(texts.availableCaption);
    // The dialog and its controls carry the names of the dialog they make up.
    const bool users = kind == MembershipKind::GroupUsers;
    // Renaming does not disturb the ui_ members, which are pointers, but a lookup by object name
    // must use the new names. GroupUsers, for example, gives frmGroupUserMaint, AssignedUserList
    // and lblGroupName.
    setObjectName(kind == MembershipKind::UserGroups ? QStringLiteral("frmUserGroupMaint")
                  : users                            ? QStringLiteral("frmGroupUserMaint")
                                                     : QStringLiteral("frmProfileGroupMaint"));
    ui_->AssignedList->setObjectName(users ? QStringLiteral("AssignedUserList")
                                           : QStringLiteral("AssignedGroupList"));
    ui_->AvailableList->setObjectName(users ? QStringLiteral("AvailableUserList")
                                            : QStringLiteral("AvailableGroupList"));
    ui_->lblOwner->setObjectName(kind == MembershipKind::UserGroups ? QStringLiteral("lblUserID")
                                 : users                            ? QStringLiteral("lblGroupName")
                                         : QStringLiteral("lblProfileName"));
    if (users) {
        // The users of a group may be many: this one is sizable.
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    } else {
        // The layout holds the dialog at its size hint, so it grows with its captions but cannot
        // be dragged larger.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }
    pair_ = new AssignmentListPair(*ui_->AssignedList, *ui_->AvailableList, *ui_->btnAssign,
                                   *ui_->btnRemove);
    // Returning true lets the move go ahead. Assign or Remove is called only when MoveRefusal
    // gives no box; a box from either step is shown and keeps the name where it is.
    pair_->mayMove = guarded(this, [this](const QString& name, bool assign) {
        // A name moves on screen only once the owner's object took the move.
        auto refused = logic_.MoveRefusal(name, assign);
        if (!refused) refused = assign ? logic_.Assign(name) : logic_.Remove(name);
        if (refused) showBox(*refused, this);
        return !refused;
    });
    // Every completed move enables OK, whatever its direction, so moving a name out and back again
    // still leaves OK enabled.
    pair_->afterMove = [this](bool) { ui_->btnOK->setEnabled(true); };
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
frmReportGroupMembership::~frmReportGroupMembership() = default;

bool frmReportGroupMembership::Load()
{
    MembershipOpening o;
    {
        // The inner scope ends the busy cursor before a message box can open below.
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    ui_->lblOwner->setText(o.owner);
    pair_->fill(o.assigned, o.available);
    ui_->btnOK->setEnabled(false);
    // This dialog is not on screen yet, so the box goes over its parent. A message alone does not
    // stop the opening; only o.close makes Load return false.
    if (o.message) showBox(*o.message, parentWidget());
    return !o.close;
}

void frmReportGroupMembership::btnOK_Click()
{
    saveAndClose(*this, [this] { return logic_.OK(); });
}

QLabel& frmReportGroupMembership::lblOwner() const
{
    return *ui_->lblOwner;
}
QListWidget& frmReportGroupMembership::AssignedList() const
{
    return *ui_->AssignedList;
}
QListWidget& frmReportGroupMembership::AvailableList() const
{
    return *ui_->AvailableList;
}
QPushButton& frmReportGroupMembership::btnAssign() const
{
    return *ui_->btnAssign;
}
QPushButton& frmReportGroupMembership::btnRemove() const
{
    return *ui_->btnRemove;
}
QPushButton& frmReportGroupMembership::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
