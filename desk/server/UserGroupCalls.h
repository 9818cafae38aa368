#pragma once
// A report group's report profiles through the logon, as the group profiles dialog edits
// them: the group looked up or made empty, its profiles and every report profile of the
// server listed, and a profile moved on the group's object.
#include "desk/server/Handles.h"
#include "desk/server/OwnerIdentity.h"
#include "desk/server/ServerResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

// The group named `name`; none unless the lookup answered with one.
[[nodiscard]] ServerValue<ReportGroupInfoHandle> reportGroupOf(const clsServer& server,
                                                               const QString& name);
// An empty group to fill; none unless the server answered with one.
[[nodiscard]] ServerValue<ReportGroupInfoHandle> newReportGroup(const clsServer& server);
// The profiles the group's object holds (as the dialog's moves left them); nothing when the
// list failed. `firstStatus` as readNames gives it.
[[nodiscard]] std::optional<QStringList> groupProfiles(const ReportGroupInfoHandle& group,
                                                       std::int32_t* firstStatus = nullptr);
// What tells the group from one made anew under its name, as its object holds it now;
// nothing when it could not be read whole.
[[nodiscard]] std::optional<OwnerIdentity> reportGroupIdentity(const ReportGroupInfoHandle& group);
// Every report profile of the server; nothing when the list failed.
[[nodiscard]] std::optional<QStringList> reportProfileNames(const clsServer& server,
                                                            std::int32_t* firstStatus);
// Assigns (or with `assign` false unassigns) a profile on the group's object.
[[nodiscard]] ServerResult moveGroupProfile(const ReportGroupInfoHandle& group, bool assign,
                                            const QString& profile);

} // namespace desk
