#pragma once
// What the report group profiles dialog decides apart from its widgets: the report profiles
// of an existing report group, or a new report group's name and first profiles. Every move
// goes to the group's object at once; OK (or Add for a new group) saves it with Update. A
// group always keeps one profile at least. Tests drive it directly.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/OwnerIdentity.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct GroupProfilesOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    bool newGroup = false; // the name box instead of the group's name, Add instead of OK
    QString group;
    QStringList assigned;  // sorted
    QStringList available; // sorted, without the assigned names
};

// What Add answers: the box, and whether the name box takes the focus with its text
// selected (the name is taken).
struct GroupAddAnswer {
    std::optional<ui::MessageBoxRequest> message;
    bool selectName = false;
};

class frmGroupProfileMaintLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Trailing blanks are cut; empty asks for a new group.
    void setGroup(const QString& group);
    [[nodiscard]] bool OKay() const { return OKay_; }

    [[nodiscard]] GroupProfilesOpening Load();
    // Moves one profile on the group; the box when the group did not take the move, which
    // then does not happen.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Assign(const QString& name);
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Remove(const QString& name);
    // How the store's questions are asked (the dialog asks over itself). Its lists are
    // compared name by name and an owner made anew is taken as changed, so none is asked
    // today; the store is given one like every other.
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Existing group: saves the profiles, this dialog's moves over the list as the server
    // holds it now (one that cannot be read again is an error, and nothing is stored). The box
    // when the server refused; the dialog then stays open with its moves.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();
    // New group: creates it under `name` with the profiles assigned.
    [[nodiscard]] GroupAddAnswer Add(const QString& name);

private:
    [[nodiscard]] std::optional<ui::MessageBoxRequest> moved(bool assign, const QString& name);

    std::shared_ptr<clsServer> Server_;
    QString Group_;
    ReportGroupInfoHandle group_;
    // The group's profiles as loaded.
    OwnedNames loaded_;
    bool OKay_ = false;
    Ask ask_ = [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbCancel); };
};

} // namespace desk
