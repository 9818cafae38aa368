#pragma once
// Opening a report version through the logon's connection for an action that holds it only
// while it works (a report window, printing or mailing versions): the version, or the box's
// text that says why there is none, reported as every failure is.
#include "desk/server/clsServer.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace desk {

// A version opened, or nothing with the text of the box that says why, starting with
// `failure`. `lost`: the open lost a connection, so that an action opening one version after
// another stops at the box that reports it rather than reporting it again for each.
struct OpenedVersion {
    com::ComPtr<qvlink::IReportVersion> version;
    QString failure;
    bool lost = false;
};
[[nodiscard]] OpenedVersion versionOpened(const clsServer* server, const QString& name,
                                          std::int32_t version, const QString& failure);

} // namespace desk
