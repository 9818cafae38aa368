#include "desk/profiles/frmVersionReArchiveLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "desk/server/ReportProfileNames.h"

#include <algorithm>

namespace desk {

std::optional<ui::MessageBoxRequest>
noReportProfiles(const ServerValue<std::vector<QString>>& listed, CallRoute route)
{
    const QString title = QStringLiteral("Get First Report Profile Failure");
    const auto box = [&](const QString& text) {
        return failureBox(text, listed, route, ui::vbOKOnly | ui::vbExclamation, title);
    };
    switch (listed.outcome()) {
    case ServerOutcome::Answered:
        if (!listed.value().empty()) return std::nullopt;
        return box(statusLine(kStatusNotFoundOrRefused));
    case ServerOutcome::ServerSaidNo: return box(statusLine(listed.istat()));
    case ServerOutcome::NotReceived:
    case ServerOutcome::NotFoundOrRefused: break;
    }
    // A list that broke off, at its first request or a later one, is no list to choose from.
    return box(QStringLiteral("The report profiles could not be read from the server."));
}

DialogLoad frmVersionReArchiveLogic::Load()
{
    okay_ = false;
    entries_.clear();
    selected_ = -1;
    if (!server_ || !server_->LoggedOn()) return DialogLoad::close();
    const bool system = server_->AuthorityLevel() == 1;
    if (system) entries_.push_back(QStringLiteral("None"));
    const auto listed = listReportProfiles(server_.get());
    if (auto box = noReportProfiles(listed, server_->ServerConnection()))
        return DialogLoad::close(std::move(*box));
    entries_.insert(entries_.end(), listed.value().begin(), listed.value().end());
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
