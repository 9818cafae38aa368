#pragma once
// Before a command acts on versions of the list by their numbers, each is looked up on the
// server: the number must still belong to the version the row showed (its catalogue date
// and time). A version moved elsewhere or archived again in place leaves its number to
// another version, or to none, and a delete, re-archive, open or print by that number would
// act on a version the user never pointed at.
#include "desk/server/ListedVersion.h"

#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ui {
class ListItem;
}

namespace desk {

class clsServer;
class frmReportSelMain;

namespace versions {

// The version a row of the list shows; nothing for a row that holds none.
[[nodiscard]] std::optional<ListedVersion> listedVersionOf(const ui::ListItem& row);

} // namespace versions

// True when every version is still the one the list shows. Otherwise a box says so and false
// comes back: a version out of date says that the list is out of date, one deleted elsewhere
// says that, and the list is read again (the rows the caller holds are gone then); a lookup that
// failed shows the command's box `unanswered` gives for the version's number, reporting the
// state of the server's connection, and the list stays.
using UnansweredBox = std::function<ui::MessageBoxRequest(std::int32_t number)>;
[[nodiscard]] bool versionsStillListed(frmReportSelMain& window,
                                       const std::vector<versions::ListedVersion>& listed,
                                       const UnansweredBox& unanswered);

// Takes out of the list the row of a version this user's command took from its number (deleted,
// moved to another profile, archived again under a new one), at once rather than by the list
// read again afterwards, which a lost connection refuses: a row left standing would be reported,
// at the next command on it, as a version another user deleted. The row last used goes with
// it: the list's node is what the user works on again, so Refresh, F5 and Print List act on
// the versions that are left. The count below the list follows.
void removeVersionRow(frmReportSelMain& window, ui::ListItem& row);

// Notes a version of `report` that a delete or Re-Archive changed without an answer, so that
// versionsStillListed, finding it gone, reports it as that change's doing rather than another
// user's.
void noteVersionUnanswered(frmReportSelMain& window, const QString& report,
                           const versions::ListedVersion& version);

} // namespace desk
