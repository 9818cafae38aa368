#pragma once
// The profile administration dialogs as the main window opens them (installed by
// desk/app). Each is modal over `owner` and talks to the server itself; what the caller
// needs afterwards comes back as the opener's result.
#include "desk/common/Opener.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

using ServerList = std::vector<std::shared_ptr<clsServer>>;

// The target profile picked for `count` versions of `source` ("None" for none); nothing
// after Cancel or when the profiles could not be listed.
Opener<std::optional<QString>(QWidget* owner, const std::shared_ptr<clsServer>& server,
                              const QString& source, std::int32_t count)>&
reArchiveDialog();
// The profile picked to edit on a version of `profile`; "" when nothing was picked.
Opener<QString(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile)>&
selectReportProfileDialog();
// A new import profile ("") or the one named, and its properties.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name)>&
importProfileDialog();
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name)>&
importProfilePropertiesDialog();
// Import File: local files sent to the server.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server)>& serverImportDialog();
// A copy of `profile` on its server or on one of `targets`.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const ServerList& targets,
            const QString& profile)>&
reportProfileCopyDialog();
// The retrieval limit of a profile, or of the server's default for "AllReports".
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& report)>&
retrievalLimitDialog();
// The read-only properties of the profile of that name; nothing for "".
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile)>&
reportProfilePropertiesDialog();
// The read-only properties of a version of `profile`; `description` is shown as given.
struct VersionPropertiesRequest {
    QWidget* owner = nullptr;
    std::shared_ptr<clsServer> server;
    QString profile;
    QString description;
    std::int32_t version = 0;
};
Opener<void(const VersionPropertiesRequest&)>& versionPropertiesDialog();

} // namespace desk
