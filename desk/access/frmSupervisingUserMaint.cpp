/*
 * Shows whom a supervisor inherits access from as two lists and passes each move between them to
 * logic_. Moves are only noted while the user works; OK has the logic send them, and afterwards
 * the lists are corrected if one was refused. Set the server and the supervisor before Load, which
 * fills both lists.
 */
#include "desk/access/frmSupervisingUserMaint.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/common/CommandGuard.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmSupervisingUserMaint.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 514;
}

frmSupervisingUserMaint::frmSupervisingUserMaint(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSupervisingUserMaint>())
{
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("Inherit Access from User/Group"));
    pair_ = new AssignmentListPair(*ui_->lbAssignedUsers, *ui_->lbAvailableUsers, *ui_->btnAssign,
                                   *ui_->btnRemove);
    // Asked before a name moves: a refusal is shown at once and false keeps the name in its list,
    // so the logic never notes a move that it would not allow.
    pair_->mayMove = guarded(this, [this](const QString& name, bool assign) {
        const auto refused = logic_.MoveRefusal(name, assign);
        if (refused) showBox(*refused, this);
        return !refused;
    });
    // Nothing is sent here. The logic cancels opposite moves, so assigning a name and removing it
    // again before OK leaves nothing to send.
    pair_->onAssign = guarded(this, [this](const QString& name) { logic_.Assign(name); });
    pair_->onRemove = guarded(this, [this](const QString& name) { logic_.Remove(name); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    // Esc and the close box end the dialog as Cancel does: after an OK that stored part of
    // the moves, the user learns what stays stored.
    QObject::connect(this, &QDialog::rejected, this, guarded(this, [this] {
                         if (const auto reported = logic_.CancelBox()) showBox(*reported, this);
                     }));
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
}

frmSupervisingUserMaint::~frmSupervisingUserMaint() = default;

void frmSupervisingUserMaint::setSupervisor(const QString& supervisor)
{
    logic_.setSupervisor(supervisor);
    ui_->lblSupervisor->setText(supervisor);
}

bool frmSupervisingUserMaint::Load()
{
    SupervisingOpening o;
    {
        // The inner scope ends the busy cursor before a message box can open.
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    pair_->fill(o.assigned, o.available);
    if (o.message) showBox(*o.message, parentWidget());
    return !o.close;
}

void frmSupervisingUserMaint::btnOK_Click()
{
    saveAndClose(*this, [this] { return logic_.OK(); });
    // A refused move left the pending moves: its name goes back where the server holds it.
    if (result() == QDialog::Accepted) return;
    // Set only when the server's own list showed that the move had not been made. If that list
    // could not be read, the move stays pending and the name stays where the user put it.
    if (const auto& refused = logic_.refused()) {
        QStringList assigned = pair_->assignedNames();
        QStringList available = pair_->availableNames();
        QStringList& from = refused->assign ? assigned : available;
        QStringList& to = refused->assign ? available : assigned;
        // For a refused assignment of CLERK, CLERK leaves the assigned names and joins the
        // available ones, sorted again. A name not found in the list it should leave changes
        // nothing, so it cannot be added twice.
        if (from.removeAll(refused->name) > 0) {
            to << refused->name;
            sortByCharacterCode(to);
            pair_->fill(assigned, available);
        }
    }
}

QLabel& frmSupervisingUserMaint::lblSupervisor() const
{
    return *ui_->lblSupervisor;
}
QListWidget& frmSupervisingUserMaint::lbAssignedUsers() const
{
    return *ui_->lbAssignedUsers;
}
QListWidget& frmSupervisingUserMaint::lbAvailableUsers() const
{
    return *ui_->lbAvailableUsers;
}

} // namespace desk
