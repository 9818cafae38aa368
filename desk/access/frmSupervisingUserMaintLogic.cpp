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
    stored_.clear();
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<SupervisingOpening>(
            criticalBox(QStringLiteral("Internal Error, Server is required")));
    if (Supervisor_.isEmpty())
        return closingWith<SupervisingOpening>(
            criticalBox(QStringLiteral("Internal Error, Supervisor is required")));
    SupervisingOpening out;
    out.assigned = supervised();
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

QStringList frmSupervisingUserMaintLogic::supervised() const
{
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return {};
    const com::Bstr supervisor = toBstr(Supervisor_);
    // The walks of the supervised names answer a string, not a VARIANT.
    const auto asText = [](com::VARIANT* name, const com::Bstr& text) {
        (void)com::Variant(text).detach(name);
    };
    return walkNames(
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
}

namespace {

QString unassignedText(const QString& name)
{
    return name + QStringLiteral(" unassigned");
}
QString assignedText(const QString& name)
{
    return name + QStringLiteral(" assigned");
}

} // namespace

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::OK()
{
    qvlink::IClient* client = connectionOf(Server_);
    const com::Bstr supervisor = toBstr(Supervisor_);
    using Move = win::HRESULT (qvlink::IClient::*)(com::BSTR, com::BSTR, std::int32_t*);
    for (auto [pending, move, failure, done] :
         {std::tuple{&removals_, Move{&qvlink::IClient::UnassignSupervisor},
                     "Error Unassigning Supervisor.", false},
          std::tuple{&additions_, Move{&qvlink::IClient::AssignSupervisor},
                     "Error Assigning Supervisor.", true}})
        while (!pending->isEmpty()) {
            const QString name = pending->front();
            std::int32_t istat = -1;
            const bool sent =
                client &&
                !win::FAILED((client->*move)(supervisor.get(), toBstr(name).get(), &istat)) &&
                istat == 0;
            // A refusal of what the server holds already (another administrator made the
            // move, or the list never held what it removes) is a move done.
            if (!sent && supervised().contains(name) != done) {
                QString text = QString::fromLatin1(failure) + QStringLiteral("\r\n\r\n");
                if (!stored_.isEmpty())
                    text += QStringLiteral("Stored: ") + stored_.join(QStringLiteral(", ")) +
                            QStringLiteral(".\r\n");
                text += QStringLiteral("Not stored: ") + unsent().join(QStringLiteral(", ")) +
                        QStringLiteral(".\r\nOK sends what is not stored again; Cancel "
                                       "leaves it unsent.");
                return ui::MessageBoxRequest{text, ui::vbExclamation, QString()};
            }
            // Stored: a later OK after a failure does not send it again.
            stored_ << (done ? assignedText(name) : unassignedText(name));
            pending->removeFirst();
        }
    return std::nullopt;
}

QStringList frmSupervisingUserMaintLogic::unsent() const
{
    QStringList names;
    for (const QString& name : removals_)
        names << unassignedText(name);
    for (const QString& name : additions_)
        names << assignedText(name);
    return names;
}

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::CancelBox() const
{
    if (stored_.isEmpty()) return std::nullopt;
    const QStringList notStored = unsent();
    QString text = QStringLiteral("These changes stay stored on the server: ") +
                   stored_.join(QStringLiteral(", ")) + u'.';
    if (!notStored.isEmpty())
        text += QStringLiteral("\r\nNot stored: ") + notStored.join(QStringLiteral(", ")) + u'.';
    return ui::MessageBoxRequest{text, ui::vbInformation, QString()};
}

} // namespace desk
