/*
 * Connects the widgets of the group profiles dialog to its logic object, which holds the group and
 * talks to the server. Load asks the logic for an opening and sets up either existing-group mode
 * with OK or new-group mode with a name box and Add. Each move between the lists is first put to
 * the logic, and a move that went through updates the save buttons. The dialog accepts itself on
 * Add only when the logic reports OKay.
 */
#include "desk/users/frmGroupProfileMaint.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MousePointer.h"

#include "desk/users/ui_frmGroupProfileMaint.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace desk {

frmGroupProfileMaint::frmGroupProfileMaint(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmGroupProfileMaint>())
{
    ui_->setupUi(this);
    // Replaces the logic's default, which answers every question with Cancel without showing it.
    logic_.setAsk(askingOver(this));
    setBoxWidth(*ui_->edtGroupName, boxWidth(widths::GroupName));
    // setWindowFlags replaces the whole set, so the title bar and close button have to be named
    // again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installCodeBox(ui_->edtGroupName);
    pair_ = new AssignmentListPair(*ui_->AssignedProfileList, *ui_->AvailableProfileList,
                                   *ui_->btnAssign, *ui_->btnRemove);
    // A name moves on screen only once the group took the move.
    pair_->mayMove = guarded(this, [this](const QString& name, bool assign) {
        const auto refused = assign ? logic_.Assign(name) : logic_.Remove(name);
        if (refused) showBox(*refused, this);
        return !refused;
    });
    pair_->afterMove = [this](bool) { enableSave(); };
    QObject::connect(ui_->edtGroupName, &QLineEdit::textChanged, this,
                     guarded(this, [this] { edtGroupName_Change(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnAdd, this, [this] { btnAdd_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmGroupProfileMaint::~frmGroupProfileMaint() = default;

bool frmGroupProfileMaint::Load()
{
    // OK stays off until a move goes through: a group opened with three profiles cannot be saved
    // until one has been assigned or removed.
    for (QPushButton* b : {ui_->btnAssign, ui_->btnRemove, ui_->btnOK, ui_->btnAdd})
        b->setEnabled(false);
    GroupProfilesOpening o;
    {
        // The block ends the busy cursor before a message box can wait for the user.
        const ui::BusyCursor busy;
        o = logic_.Load();
    }
    ui_->lblGroupName->setVisible(!o.newGroup);
    ui_->lblGroupName->setText(o.group);
    ui_->edtGroupName->setVisible(o.newGroup);
    ui_->btnOK->setVisible(!o.newGroup);
    ui_->btnAdd->setVisible(o.newGroup);
    ui_->btnOK->setDefault(!o.newGroup);
    ui_->btnAdd->setDefault(o.newGroup);
    pair_->fill(o.assigned, o.available);
    if (o.newGroup) {
        ui_->edtGroupName->clear();
        // Called directly because clearing an already empty box emits no textChanged, and the
        // lists would then stay enabled without a name.
        edtGroupName_Change();
    }
    // Shown over the parent, as this dialog is not on screen until Load has returned true.
    if (o.message) showBox(*o.message, parentWidget());
    return !o.close;
}

// Without a name the lists are locked. With a name but no assigned profile the lists open and Add
// stays off; the first assignment then turns it on through enableSave.
void frmGroupProfileMaint::edtGroupName_Change()
{
    const bool named = !ui_->edtGroupName->text().isEmpty();
    ui_->AssignedProfileList->setEnabled(named);
    ui_->AvailableProfileList->setEnabled(named);
    ui_->btnAdd->setEnabled(named && ui_->AssignedProfileList->count() > 0);
}

// Sets both buttons whatever the mode, since Load shows only one of them. Removing the last
// profile brings the count to 0 and turns both off, so an empty group cannot be saved.
void frmGroupProfileMaint::enableSave()
{
    const bool assigned = ui_->AssignedProfileList->count() > 0;
    ui_->btnOK->setEnabled(assigned);
    ui_->btnAdd->setEnabled(assigned && !ui_->edtGroupName->text().isEmpty());
}

void frmGroupProfileMaint::btnOK_Click()
{
    // The logic sets OKay only when the list was stored or there was nothing to store.
    saveAndClose(*this, [this] { return logic_.OK(); });
}

void frmGroupProfileMaint::btnAdd_Click()
{
    if (refuseUnstorableText({ui_->edtGroupName}, this)) return;
    // A refused name stops here, before any lookup or store.
    GroupAddAnswer answer;
    {
        const ui::BusyCursor busy;
        answer = logic_.Add(ui_->edtGroupName->text());
    }
    if (answer.message) showBox(*answer.message, this);
    if (answer.selectName) {
        ui_->edtGroupName->setFocus();
        ui_->edtGroupName->selectAll();
    }
    // After a taken name, a failed lookup or a refused store OKay is still false, so the dialog
    // stays open with its profiles for another try.
    if (logic_.OKay()) accept();
}

QLabel& frmGroupProfileMaint::lblGroupName() const
{
    return *ui_->lblGroupName;
}
QLineEdit& frmGroupProfileMaint::edtGroupName() const
{
    return *ui_->edtGroupName;
}
QListWidget& frmGroupProfileMaint::AssignedProfileList() const
{
    return *ui_->AssignedProfileList;
}
QListWidget& frmGroupProfileMaint::AvailableProfileList() const
{
    return *ui_->AvailableProfileList;
}
QPushButton& frmGroupProfileMaint::btnAssign() const
{
    return *ui_->btnAssign;
}
QPushButton& frmGroupProfileMaint::btnRemove() const
{
    return *ui_->btnRemove;
}
QPushButton& frmGroupProfileMaint::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmGroupProfileMaint::btnAdd() const
{
    return *ui_->btnAdd;
}

} // namespace desk
