/*
 * Fetches the server's report profile names for the dialog, or tells it to close, with a box when
 * the listing gives cause for one.
 */
#include "desk/profiles/frmVersionSelectReportProfileLogic.h"

#include "desk/server/clsServer.h"
#include "desk/profiles/frmVersionReArchiveLogic.h"
#include "desk/server/ReportProfileNames.h"

namespace desk {

DialogLoad frmVersionSelectReportProfileLogic::Load()
{
    // Cleared first, so a load that closes early leaves no earlier pick behind.
    target_.clear();
    if (!server_ || !server_->LoggedOn()) return DialogLoad::close();
    auto listed = listReportProfiles(server_.get());
    if (auto box = noReportProfiles(listed, server_->ServerConnection()))
        return DialogLoad::close(std::move(*box));
    entries_ = listed.take();
    return DialogLoad::show();
}

} // namespace desk
