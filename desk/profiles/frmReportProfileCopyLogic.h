#pragma once
// Report Profile Copy apart from its widgets: the source definition fetched when the
// dialog loads, the servers offered as destinations, the name each selection proposes,
// and OK, which stores the copy with Add on the source's server or on another logged-on
// server and answers the box of its status.
#include "desk/common/ProfileOpeners.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"

#include <QString>

#include <memory>
#include <vector>

namespace desk {

class frmReportProfileCopyLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setServersList(ServerList servers) { servers_ = std::move(servers); }
    void setReportProfile(const QString& name) { profile_ = name; }

    // Fetches the source definition; closes with the box when the server gives none.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const QString& SourceName() const { return profile_; }
    [[nodiscard]] const std::vector<QString>& ServerNames() const { return names_; }
    // The entry of the source's server, selected at loading (-1 when it is not offered).
    [[nodiscard]] int SourceEntry() const { return sourceEntry_; }
    // The name a selection proposes: "" on the source's server, the source's name on
    // another.
    [[nodiscard]] QString NameFor(int entry) const;

    struct OkAnswer {
        std::optional<ui::MessageBoxRequest> box{};
        bool close = false;
        // The name is taken: the dialog stays with the name selected for another.
        bool selectName = false;
        // The source was deleted on its server since the dialog loaded: asked before
        // anything is stored; OK is given again with `sourceGoneAgreed` on Yes.
        std::optional<ui::MessageBoxRequest> sourceGone{};
    };
    [[nodiscard]] OkAnswer OK(int entry, const QString& name, bool sourceGoneAgreed = false);

    // The box of a status of Add; nothing for 0.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest> StatusBox(std::int32_t status);

private:
    [[nodiscard]] bool onSourceServer(int entry) const;
    [[nodiscard]] OkAnswer copyToServer(const QString& serverName, const QString& name);
    // The answer to Add's status; a failure's box reports the state of the logon the copy went to.
    [[nodiscard]] static OkAnswer stored(std::int32_t status, const ServerResult& result,
                                         CallRoute logon);
    // The box of a status of Add reported as a failure over `logon` (`result`: the call's, when
    // it was made); nothing for 0.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    statusFailure(std::int32_t status, const ServerResult* result, CallRoute logon);

    std::shared_ptr<clsServer> server_;
    ServerList servers_;
    QString profile_;
    ReportProfileHandle definition_;
    std::vector<QString> names_;
    int sourceEntry_ = -1;
};

} // namespace desk
