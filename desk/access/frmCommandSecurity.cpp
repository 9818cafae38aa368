/*
 * Ties the command security logic to its widgets through the logic's view, the state both sides
 * share. A changed check is written into the view, names and buttons then run an action of the
 * logic, and render copies the whole view back to the widgets. Rows and view entries are matched
 * by position, so both must keep the same order. The syncing_ flag keeps render's own changes from
 * being taken for the user's.
 */
#include "desk/access/frmCommandSecurity.h"

#include "desk/access/AccessDialogs.h"
#include "desk/common/CommandGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmCommandSecurity.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace desk {

namespace {

using Mode = CommandSecurityMode;

void fillCommands(QTreeWidget& list)
{
    // Rows are added in table order, so row i stands for kCommandEntries[i] and for entry i of the
    // view's checks.
    for (const CommandEntry& entry : kCommandEntries) {
        auto* item = new QTreeWidgetItem(QStringList{QString::fromLatin1(entry.text)});
        item->setData(0, Qt::UserRole, entry.slot);
        item->setCheckState(0, Qt::Unchecked);
        list.addTopLevelItem(item);
    }
    // The list is at least as wide as its header's text.
    list.setMinimumWidth(
        std::max(list.minimumWidth(), list.header()->sectionSizeHint(0) + 2 * list.frameWidth()));
}

// The list must not have more rows than checks has entries; fillCommands adds one row per command,
// which is the array's size.
void showChecks(QTreeWidget& list, const std::array<bool, kCommandEntries.size()>& checks)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setCheckState(0, checks[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                   : Qt::Unchecked);
}

void showNames(QListWidget& list, const std::vector<CheckedName>& names)
{
    // Items are rebuilt only when the count or a name differs. With A and B listed, checking B
    // just sets check states, while a new list of A and C clears and refills, which loses
    // selection and scroll position.
    bool same = list.count() == static_cast<int>(names.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == names[static_cast<std::size_t>(i)].name;
    if (!same) {
        list.clear();
        for (const CheckedName& n : names) {
            auto* item = new QListWidgetItem(n.name, &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    // Both ways lead here with as many items as names, so the index stays in range.
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(names[static_cast<std::size_t>(i)].checked ? Qt::Checked
                                                                               : Qt::Unchecked);
}

// The Ctrl state of the click (or key) that changed a check.
bool ctrlDown()
{
    return (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

frmCommandSecurity::frmCommandSecurity(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmCommandSecurity>())
{
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("Set Command Security"));
    QFont caption(QStringLiteral("Arial"));
    caption.setPointSizeF(15.75);
    ui_->MainCaption->setFont(caption);
    QFont description(QStringLiteral("Comic Sans MS"));
    description.setPointSizeF(11.25);
    for (QLabel* label : {ui_->lblGenDefault, ui_->lblUserDefaultText, ui_->lblProfileDefaultText,
                          ui_->lblUserProfileText})
        label->setFont(description);
    fillCommands(*ui_->lvSettings);
    fillCommands(*ui_->lvRSettings);
    // Replaces the logic's default, which names no owner, so that its boxes stand over this
    // dialog.
    logic_.ask = [this](const ui::MessageBoxRequest& box) {
        return ui::MsgBox(box.text, box.style, box.title, this);
    };
    const auto onCommand = [this](QTreeWidget* list, bool remote) {
        QObject::connect(
            list, &QTreeWidget::itemChanged, this, guarded(this, [this, list, remote](auto* item) {
                // render sets check states too, and that emits the same signal.
                if (syncing_) return;
                auto& checks = remote ? logic_.view().remote : logic_.view().local;
                // A row that is not found is -1, which turns into the largest size_t, so the
                // single range test below refuses it as well.
                const auto at = static_cast<std::size_t>(list->indexOfTopLevelItem(item));
                if (at < checks.size()) checks[at] = item->checkState(0) == Qt::Checked;
            }));
    };
    onCommand(ui_->lvSettings, false);
    onCommand(ui_->lvRSettings, true);
    const auto onName = [this](QListWidget* list, bool users) {
        QObject::connect(list, &QListWidget::itemChanged, this,
                         guarded(this, [this, list, users](auto* item) {
                             if (syncing_) return;
                             auto& names = users ? logic_.view().users : logic_.view().profiles;
                             const auto at = static_cast<std::size_t>(list->row(item));
                             if (at >= names.size()) return;
                             // The view must hold the new check before the logic runs, because the
                             // logic reads it to tell choosing a name from clearing it.
                             names[at].checked = item->checkState() == Qt::Checked;
                             // With A checked, a plain click on B makes the logic clear A and read
                             // B's settings. With Ctrl down both stay checked, and since two are
                             // then chosen, no settings are read.
                             const bool ctrl = ctrlDown();
                             act([&] {
                                 if (users)
                                     logic_.UserChecked(at, ctrl);
                                 else
                                     logic_.ProfileChecked(at, ctrl);
                             });
                         }));
    };
    onName(ui_->lbUsers, true);
    onName(ui_->lbProfiles, false);
    const auto bind = [this](QPushButton* button, auto action) {
        onClicked(button, this, [this, action] { act(action); });
    };
    bind(ui_->btnDelete, [this] { logic_.Delete(); });
    bind(ui_->btnResetToDefault, [this] { logic_.ResetToDefault(); });
    bind(ui_->btnReset, [this] { logic_.Reset(); });
    bind(ui_->bntAllowNone, [this] { logic_.AllowNone(); });
    bind(ui_->btnSetAll, [this] { logic_.AllowAll(); });
    bind(ui_->btnSave, [this] {
        const ui::BusyCursor busy;
        logic_.Save();
    });
    bind(ui_->btnHelp, [this] { logic_.Help(); });
    bind(ui_->ToUserProfileBtn, [this] { logic_.ShowView(Mode::UserProfile); });
    bind(ui_->ToUserBtn, [this] { logic_.ShowView(Mode::UserDefault); });
    bind(ui_->ToProfileBtn, [this] { logic_.ShowView(Mode::ProfileDefault); });
    bind(ui_->ToDefaultBtn, [this] { logic_.ShowView(Mode::GeneralDefault); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmCommandSecurity::~frmCommandSecurity() = default;

// The view is rendered even when the action closed the logic. The base class's reject is called
// directly, so this closing does not ask about unsaved changes.
template <class Action> void frmCommandSecurity::act(Action&& action)
{
    action();
    render();
    if (logic_.view().closed) QDialog::reject();
}

// The mode must be set before this call, since the logic lays out the view for it. A user list
// that cannot be read closes the dialog; general defaults that cannot be read leave it open with
// Save disabled.
bool frmCommandSecurity::Load()
{
    {
        const ui::BusyCursor busy;
        logic_.Load();
    }
    render();
    return !logic_.view().closed;
}

// Exit, Esc and the close box alike ask about unsaved changes first.
void frmCommandSecurity::reject()
{
    runCommand(this, [&] {
        // Exit gives true when nothing is unsaved or the user answers No. Yes saves but gives
        // false like Cancel, so the dialog stays open and is rendered to show what the save left.
        if (logic_.Exit())
            QDialog::reject();
        else
            render();
    });
}

void frmCommandSecurity::render()
{
    // The setters below emit their signals at once, so the flag has to cover them all. A return
    // added before it is cleared would leave the check handlers ignoring the user.
    syncing_ = true;
    const CommandSecurityView& v = logic_.view();
    showChecks(*ui_->lvSettings, v.local);
    showChecks(*ui_->lvRSettings, v.remote);
    showNames(*ui_->lbUsers, v.users);
    showNames(*ui_->lbProfiles, v.profiles);
    ui_->MainCaption->setText(v.mainCaption);
    ui_->lblWhichActive->setText(v.whichActive);
    ui_->lblUser->setVisible(v.usersShown);
    ui_->lbUsers->setVisible(v.usersShown);
    ui_->lblProfiles->setVisible(v.profilesShown);
    ui_->lbProfiles->setVisible(v.profilesShown);
    // description may hold no mode, and then all four texts are hidden; otherwise the one of its
    // mode is shown.
    ui_->lblGenDefault->setVisible(v.description == Mode::GeneralDefault);
    ui_->lblUserDefaultText->setVisible(v.description == Mode::UserDefault);
    ui_->lblProfileDefaultText->setVisible(v.description == Mode::ProfileDefault);
    ui_->lblUserProfileText->setVisible(v.description == Mode::UserProfile);
    ui_->btnDelete->setVisible(v.deleteShown);
    ui_->btnSave->setEnabled(v.saveEnabled);
    syncing_ = false;
}

QListWidget& frmCommandSecurity::lbUsers() const
{
    return *ui_->lbUsers;
}
QListWidget& frmCommandSecurity::lbProfiles() const
{
    return *ui_->lbProfiles;
}
QTreeWidget& frmCommandSecurity::lvSettings() const
{
    return *ui_->lvSettings;
}
QTreeWidget& frmCommandSecurity::lvRSettings() const
{
    return *ui_->lvRSettings;
}
// name must be the object name of a push button in the layout, such as btnSave; for another name
// there is no button to refer to.
QPushButton& frmCommandSecurity::button(const char* name) const
{
    return *findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace desk
