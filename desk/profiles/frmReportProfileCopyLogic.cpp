#include "desk/profiles/frmReportProfileCopyLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/profiles/ProfileDefinitionCopy.h"
#include "platform/com/Variant.h"

namespace desk {

namespace {

ui::MessageBoxRequest plainBox(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

std::int32_t added(qvlink::IReportProfile& definition)
{
    std::int32_t istat = -1;
    // An insert that fails as a call is a failure, never a copy made.
    if (win::FAILED(definition.Add(&istat))) return -1;
    return istat;
}

} // namespace

DialogLoad frmReportProfileCopyLogic::Load()
{
    const auto failure = [] {
        return DialogLoad::close(
            plainBox(QStringLiteral("Error retrieving Report Profile Definition")));
    };
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    if (!client) return failure();
    com::Variant object;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetReportDefinition(toBstr(profile_).get(), &object, &istat)))
        istat = -1;
    definition_ = istat < 0 ? nullptr : objectOf<qvlink::IReportProfile>(object);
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
    default: text = QStringLiteral("Unexpected error, rc = ") + QString::number(status); break;
    }
    return ui::MessageBoxRequest{text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")};
}

frmReportProfileCopyLogic::OkAnswer frmReportProfileCopyLogic::OK(int entry, const QString& name)
{
    if (!definition_ || entry < 0 || entry >= int(names_.size())) return {};
    // Nothing is sent without a name: the server would be asked for a profile named "".
    if (name.trimmed().isEmpty())
        return {.box = ui::MessageBoxRequest{
                    QStringLiteral("Please enter a name for the new Report Profile."),
                    ui::vbOKOnly | ui::vbExclamation, QString()}};
    if (!onSourceServer(entry)) return copyToServer(names_[std::size_t(entry)], name);
    (void)definition_->put_PcRptName(toBstr(name).get());
    return {.box = StatusBox(added(*definition_)), .close = true};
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
        return {.box = plainBox(QStringLiteral("Not connected to server ") + serverName)};
    com::Variant object;
    std::int32_t istat = -1;
    if (win::FAILED(target->ServerConnection()->CreateReportDefinition(&object, &istat)))
        istat = -1;
    const auto copy = istat < 0 ? nullptr : objectOf<qvlink::IReportProfile>(object);
    if (!copy) return {.box = plainBox(QStringLiteral("Error creating Report Profile"))};
    // Every part of the definition travels; a part that cannot be carried fails the copy
    // before anything is stored.
    if (!copyDefinition(*definition_, *copy)) return {.box = StatusBox(-1), .close = true};
    (void)copy->put_PcRptName(toBstr(name).get());
    return {.box = StatusBox(added(*copy)), .close = true};
}

} // namespace desk
