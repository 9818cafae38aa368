#pragma once
// Re-Archive: the target report profile for the versions selected in the main window. It
// offers every report profile of the server in the server's order, "None" first and
// selected for a system administrator, and changes nothing on the server itself.
#include "desk/server/FailureBox.h"
#include "desk/server/ServerResult.h"
#include "desk/profiles/ProfileForms.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

class frmVersionReArchiveLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setSrcReportProfile(const QString& name) { source_ = name; }
    void setVersionCnt(std::int32_t count) { count_ = count; }

    // Lists the entries; closes with the box when the server lists no profile.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const QString& SourceText() const { return source_; }
    [[nodiscard]] QString CountText() const { return QString::number(count_); }
    [[nodiscard]] const std::vector<QString>& Entries() const { return entries_; }
    [[nodiscard]] int SelectedEntry() const { return selected_; }

    void OK(int entry);
    void Cancel();
    [[nodiscard]] bool OKay() const { return okay_; }
    [[nodiscard]] const QString& TgtReportProfile() const { return target_; }

private:
    std::shared_ptr<clsServer> server_;
    QString source_;
    std::int32_t count_ = 0;
    std::vector<QString> entries_;
    int selected_ = -1;
    bool okay_ = false;
    QString target_;
};

// The box that closes a dialog offering the server's report profiles when it has none to
// offer: the status of a first request the server answered without one ("RC = -1" when it
// holds none), or what could not be read; nothing while the list holds a profile.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
noReportProfiles(const ServerValue<std::vector<QString>>& listed, CallRoute route);

} // namespace desk
