#pragma once
// The command security dialog (frmCommandSecurity.ui, "Set Command Security"): nine
// commands allowed or not, for local and for remote access, at the level the caller's mode
// names; view buttons switch between the four levels. What it decides is
// frmCommandSecurityLogic. The caller sets Server, calls one mode member, runs Load (false:
// the dialog closed while loading) and shows it; Exit (also Esc and the close box) asks
// about unsaved changes.
#include "desk/access/frmCommandSecurityLogic.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace Ui {
class frmCommandSecurity;
}

namespace desk {

class frmCommandSecurity : public QDialog {
public:
    explicit frmCommandSecurity(QWidget* owner = nullptr);
    ~frmCommandSecurity() override;

    frmCommandSecurityLogic& logic() { return logic_; }
    void setServer(std::shared_ptr<clsServer> server) { logic_.setServer(std::move(server)); }
    void GeneralDefault() { logic_.GeneralDefault(); }
    void GeneralUserDefault() { logic_.GeneralUserDefault(); }
    void GeneralProfileDefault() { logic_.GeneralProfileDefault(); }
    void UserProfileDefault() { logic_.UserProfileDefault(); }

    [[nodiscard]] bool Load();
    void reject() override;

    QListWidget& lbUsers() const;
    QListWidget& lbProfiles() const;
    QTreeWidget& lvSettings() const;
    QTreeWidget& lvRSettings() const;
    QPushButton& button(const char* name) const;

private:
    // Runs a logic action and shows what it left; closes when the logic closed.
    template <class Action> void act(Action&& action);
    void render();

    std::unique_ptr<Ui::frmCommandSecurity> ui_;
    frmCommandSecurityLogic logic_;
    bool syncing_ = false;
};

} // namespace desk
