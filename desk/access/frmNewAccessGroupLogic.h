#pragma once
// What the new access group dialogs decide apart from their widgets: a page access group
// (the server's security group, frmSecurityGroupNew) or a user access group (its supervisor
// group, frmSupervisorGroupNew), created under a name not yet taken and stored with its
// description. Tests drive it directly.
#include "desk/server/ChangedElsewhere.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct AccessGroupTexts {
    QString caption;
    QString nameLabel;
    QString nameEmpty;
    QString nameTaken;
    QString createFailed;
    QString updateFailed;
    std::int32_t helpContext = 0;
};
[[nodiscard]] const AccessGroupTexts& accessGroupTexts(AccessGroupKind kind);

// What OK answers: the box, and whether the name box takes the focus.
struct AccessGroupAnswer {
    std::optional<ui::MessageBoxRequest> message;
    bool focusName = false;
};

class frmNewAccessGroupLogic {
public:
    explicit frmNewAccessGroupLogic(AccessGroupKind kind) : kind_(kind) {}

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // How a description another client gave a group of the name meanwhile is asked about
    // (the dialog asks over itself).
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    [[nodiscard]] AccessGroupKind kind() const { return kind_; }
    // The group was created and described.
    [[nodiscard]] bool Ok() const { return Ok_; }

    // Creates the group as typed; each OK that failed leaves nothing behind, and the next
    // starts again with a new create call.
    [[nodiscard]] AccessGroupAnswer OK(const QString& name, const QString& description);

private:
    AccessGroupKind kind_;
    std::shared_ptr<clsServer> Server_;
    Ask ask_ = [](const ui::MessageBoxRequest& box) {
        return static_cast<int>(ui::MsgBox(box.text, box.style, box.title));
    };
    bool Ok_ = false;
};

} // namespace desk
