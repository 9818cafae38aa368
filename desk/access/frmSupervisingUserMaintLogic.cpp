#include "desk/access/frmSupervisingUserMaintLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

#include <tuple>

namespace desk {

SupervisingOpening frmSupervisingUserMaintLogic::Load()
{
    additions_.clear();
    removals_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<SupervisingOpening>(
            criticalBox(QStringLiteral("Internal Error, Server is required")));
    if (Supervisor_.isEmpty())
        return closingWith<SupervisingOpening>(
            criticalBox(QStringLiteral("Internal Error, Supervisor is required")));
    SupervisingOpening out;
    const com::Bstr supervisor = toBstr(Supervisor_);
    // The walks of the supervised names answer a string, not a VARIANT.
    const auto asText = [](com::VARIANT* name, const com::Bstr& text) {
        (void)com::Variant(text).detach(name);
    };
    out.assigned = walkNames(
        [&](com::VARIANT* n, std::int32_t* s) {
            com::Bstr name;
            const win::HRESULT hr = client->GetFirstSupervisedUser(supervisor.get(), name.out(), s);
            asText(n, name);
            return hr;
        },
        [&](com::VARIANT* n, std::int32_t* s) {
            com::Bstr name;
            const win::HRESULT hr = client->GetNextSupervisedUser(name.out(), s);
            asText(n, name);
            return hr;
        });
    com::Variant other;
    QStringList offered = walkNames(
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetFirstUserID(id, &other, s); },
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetNextUserID(id, &other, s); });
    offered +=
        walkNames([&](com::VARIANT* g,
                      std::int32_t* s) { return client->GetFirstSecurityGroupName(g, &other, s); },
                  [&](com::VARIANT* g, std::int32_t* s) {
                      return client->GetNextSecurityGroupName(g, &other, s);
                  });
    for (const QString& name : offered)
        if (!out.assigned.contains(name)) out.available << name;
    return out;
}

void frmSupervisingUserMaintLogic::Assign(const QString& name)
{
    if (removals_.removeOne(name)) return;
    if (!additions_.contains(name)) additions_ << name;
}

void frmSupervisingUserMaintLogic::Remove(const QString& name)
{
    if (additions_.removeOne(name)) return;
    if (!removals_.contains(name)) removals_ << name;
}

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::OK()
{
    qvlink::IClient* client = connectionOf(Server_);
    const com::Bstr supervisor = toBstr(Supervisor_);
    using Move = win::HRESULT (qvlink::IClient::*)(com::BSTR, com::BSTR, std::int32_t*);
    for (auto [pending, move, failure] :
         {std::tuple{&removals_, Move{&qvlink::IClient::UnassignSupervisor},
                     "Error Unassigning Supervisor."},
          std::tuple{&additions_, Move{&qvlink::IClient::AssignSupervisor},
                     "Error Assigning Supervisor."}})
        while (!pending->isEmpty()) {
            std::int32_t istat = -1;
            if (!client ||
                win::FAILED(
                    (client->*move)(supervisor.get(), toBstr(pending->front()).get(), &istat)) ||
                istat != 0)
                return ui::MessageBoxRequest{QString::fromLatin1(failure), ui::vbExclamation,
                                             QString()};
            // Sent: a later OK after a failure does not send it again.
            pending->removeFirst();
        }
    return std::nullopt;
}

} // namespace desk
