#pragma once
// Opening a report version through the logon's connection for an action that holds it only
// while it works (a report window, printing or mailing versions): the version, or the
// opening's failure, which the caller's box reports as every failure is.
#include "desk/server/FailureBox.h"
#include "desk/server/ServerFailure.h"
#include "desk/server/clsServer.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

// A version opened, or nothing with the failed call (none where no call was made), and the
// connections the opening went over, which its box reports. `lost`: the open lost a
// connection, so that an action opening one version after another stops at the box that
// reports it rather than reporting it again for each.
struct OpenedVersion {
    com::ComPtr<qvlink::IReportVersion> version = nullptr;
    std::optional<ServerFailure> failure = std::nullopt;
    bool lost = false;
    CallRoute route = CallRoute();
};
[[nodiscard]] OpenedVersion versionOpened(const clsServer* server, const QString& name,
                                          std::int32_t version);

} // namespace desk
