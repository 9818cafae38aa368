#include "desk/profiles/frmVersionSelectReportProfileLogic.h"

#include "desk/common/clsServer.h"
#include "desk/profiles/ReportProfileNames.h"
#include "desk/profiles/frmVersionReArchiveLogic.h"

namespace desk {

DialogLoad frmVersionSelectReportProfileLogic::Load()
{
    target_.clear();
    if (!server_ || !server_->LoggedOn()) return DialogLoad::close();
    ReportProfileNames listed = listReportProfiles(server_->ServerConnection());
    if (listed.firstStatus != 0)
        return DialogLoad::close(firstReportProfileFailure(listed.firstStatus));
    entries_ = std::move(listed.names);
    return DialogLoad::show();
}

} // namespace desk
