#include "desk/profiles/frmVersionReArchiveLogic.h"

#include "desk/common/clsServer.h"
#include "desk/profiles/ReportProfileNames.h"

#include <algorithm>

namespace desk {

ui::MessageBoxRequest firstReportProfileFailure(std::int32_t status)
{
    return {QStringLiteral("RC = ") + QString::number(status), ui::vbOKOnly | ui::vbExclamation,
            QStringLiteral("Get First Report Profile Failure")};
}

DialogLoad frmVersionReArchiveLogic::Load()
{
    okay_ = false;
    entries_.clear();
    selected_ = -1;
    if (!server_ || !server_->LoggedOn()) return DialogLoad::close();
    const bool system = server_->AuthorityLevel() == 1;
    if (system) entries_.push_back(QStringLiteral("None"));
    const ReportProfileNames listed = listReportProfiles(server_->ServerConnection());
    if (listed.firstStatus != 0)
        return DialogLoad::close(firstReportProfileFailure(listed.firstStatus));
    entries_.insert(entries_.end(), listed.names.begin(), listed.names.end());
    if (system) {
        selected_ = 0;
    } else {
        const auto source = std::find(entries_.begin(), entries_.end(), source_);
        // A source the server no longer lists cannot be shown in a list that takes no
        // text: the first profile is offered instead, so OK always names a listed one.
        selected_ = source == entries_.end() ? 0 : int(source - entries_.begin());
    }
    return DialogLoad::show();
}

void frmVersionReArchiveLogic::OK(int entry)
{
    if (entry < 0 || entry >= int(entries_.size())) return;
    target_ = entries_[std::size_t(entry)];
    okay_ = true;
}

void frmVersionReArchiveLogic::Cancel()
{
    target_.clear();
    okay_ = false;
}

} // namespace desk
