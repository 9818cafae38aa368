#include "desk/profiles/frmReportProfileCopyLogic.h"

#include "desk/common/ProfilePictureChanged.h"
#include "desk/profiles/ProfileDefinitionCopy.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ProfileDefinitionCalls.h"
#include "desk/server/ReportProfileNames.h"
#include "desk/server/clsServer.h"

#include <algorithm>

namespace desk {

namespace {

// Add's status, and its result, whose note reports a store that may have been made.
struct Added {
    std::int32_t status;
    ServerResult result;
};

Added added(const clsServer* logon, const ReportProfileHandle& definition)
{
    // The copy is a new profile under a name of its own, which the server refuses when it
    // holds one (-2), also when another client stored it since the dialog opened: nothing
    // of theirs is written over and there is no record loaded before to compare.
    ServerResult result = addDefinition(logon, definition);
    // An insert that fails as a call is a failure, never a copy made.
    const std::int32_t status =
        result.outcome() == ServerOutcome::NotReceived ? kStatusNotFoundOrRefused : result.istat();
    return {status, std::move(result)};
}

// The copy's name, given before it is stored: a name the definition does not take stores
// nothing (it would be stored under the source's name).
[[nodiscard]] bool renamed(const ReportProfileHandle& definition, const QString& name)
{
    const ServerResult result = nameDefinition(definition, name);
    return result.answered();
}

constexpr std::int32_t kNameTaken = -2;

} // namespace

DialogLoad frmReportProfileCopyLogic::Load()
{
    const auto client = server_ ? server_->ServerConnection() : nullptr;
    const auto failure = [client] {
        return DialogLoad::close(failureBox(
            QStringLiteral("Error retrieving Report Profile Definition"), client, ui::vbOKOnly));
    };
    if (!client) return failure();
    auto got = fetchReportDefinition(server_.get(), profile_);
    definition_ = got.answered() ? got.take() : ReportProfileHandle();
    if (!definition_) return failure();
    names_.clear();
    sourceEntry_ = -1;
    for (const auto& server : servers_) {
        if (!server) continue;
        if (sourceEntry_ < 0 && server->Name() == server_->Name())
            sourceEntry_ = int(names_.size());
        names_.push_back(server->Name());
    }
    return DialogLoad::show();
}

bool frmReportProfileCopyLogic::onSourceServer(int entry) const
{
    return entry >= 0 && entry < int(names_.size()) &&
           names_[std::size_t(entry)] == server_->Name();
}

QString frmReportProfileCopyLogic::NameFor(int entry) const
{
    return onSourceServer(entry) ? QString() : profile_;
}

std::optional<ui::MessageBoxRequest> frmReportProfileCopyLogic::StatusBox(std::int32_t status)
{
    QString text;
    switch (status) {
    case 0: return std::nullopt;
    case -1: text = QStringLiteral("Report Profile Copy Failure"); break;
    case -2: text = QStringLiteral("Report Profile already exists"); break;
    case -3: text = QStringLiteral("Form Overlay error during copy"); break;
    case kProfilePictureChangedStatus:
        text = QStringLiteral("Form Overlay error during copy\r\n\r\n") +
               profilePictureChangedText(QStringLiteral("Copy"));
        break;
    default: text = QStringLiteral("Unexpected error, rc = ") + QString::number(status); break;
    }
    return ui::MessageBoxRequest{text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")};
}

std::optional<ui::MessageBoxRequest>
frmReportProfileCopyLogic::statusFailure(std::int32_t status, const ServerResult* result,
                                         CallRoute logon)
{
    const std::optional<ui::MessageBoxRequest> said = StatusBox(status);
    if (!said) return std::nullopt;
    // The status's text is the box's first line; the rest is the failure presenter's.
    return failureRequest(failureOf(said->text, result, logon, said->style, said->title));
}

frmReportProfileCopyLogic::OkAnswer
frmReportProfileCopyLogic::stored(std::int32_t status, const ServerResult& result, CallRoute logon)
{
    const std::optional<ui::MessageBoxRequest> box = statusFailure(status, &result, logon);
    // A taken name keeps the dialog, so the typed name and the chosen server are not lost;
    // so does a picture that changed as it was sent, for the copy to be made again.
    if (status == kNameTaken) return {.box = box, .selectName = true};
    if (status == kProfilePictureChangedStatus) return {.box = box};
    return {.box = box, .close = true};
}

frmReportProfileCopyLogic::OkAnswer frmReportProfileCopyLogic::OK(int entry, const QString& name,
                                                                  bool sourceGoneAgreed)
{
    if (!definition_ || entry < 0 || entry >= int(names_.size())) return {};
    // Nothing is sent without a name: the server would be asked for a profile named "".
    if (name.trimmed().isEmpty())
        return {.box = ui::MessageBoxRequest{
                    QStringLiteral("Please enter a name for the new Report Profile."),
                    ui::vbOKOnly | ui::vbExclamation, QString()}};
    // The copy is made from the definition read at loading; a source deleted since then is
    // copied only when the user agrees. A list that cannot be read decides nothing.
    if (!sourceGoneAgreed) {
        const auto listed = listReportProfiles(server_.get());
        if (listed.answered() && !listed.value().empty() &&
            std::find(listed.value().begin(), listed.value().end(), profile_.trimmed()) ==
                listed.value().end())
            return {.sourceGone = ui::MessageBoxRequest{
                        QStringLiteral("The report profile ") + profile_.trimmed() +
                            QStringLiteral(" no longer exists on the server: another user has "
                                           "deleted it since this dialog opened.\r\n\r\nMake "
                                           "the copy from the definition read then?"),
                        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()}};
    }
    if (!onSourceServer(entry)) return copyToServer(names_[std::size_t(entry)], name);
    const auto logon = server_ ? server_->ServerConnection() : nullptr;
    if (!renamed(definition_, name))
        return {.box = statusFailure(kStatusNotFoundOrRefused, nullptr, logon)};
    const Added made = added(server_.get(), definition_);
    return stored(made.status, made.result, logon);
}

frmReportProfileCopyLogic::OkAnswer
frmReportProfileCopyLogic::copyToServer(const QString& serverName, const QString& name)
{
    std::shared_ptr<clsServer> target;
    for (const auto& server : servers_)
        if (server && server->Name() == serverName) {
            target = server;
            break;
        }
    if (!target || !target->LoggedOn())
        return {.box =
                    ui::MessageBoxRequest{QStringLiteral("Not connected to server ") + serverName,
                                          ui::vbOKOnly, QString()}};
    auto made = createReportDefinition(target.get());
    const ReportProfileHandle copy = made.answered() ? made.take() : ReportProfileHandle();
    const auto logon = target->ServerConnection();
    if (!copy)
        return {.box = failureBox(QStringLiteral("Error creating Report Profile"), logon,
                                  ui::vbOKOnly)};
    // Every part of the definition travels; a part that cannot be carried fails the copy
    // before anything is stored.
    if (!copyDefinition(definition_, copy))
        return {.box = statusFailure(-1, nullptr, server_->ServerConnection()), .close = true};
    if (!renamed(copy, name))
        return {.box = statusFailure(kStatusNotFoundOrRefused, nullptr, logon)};
    const Added copied = added(target.get(), copy);
    return stored(copied.status, copied.result, logon);
}

} // namespace desk
