#include "desk/access/frmNewAccessGroupLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/users/UserDialogs.h"

#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

const AccessGroupTexts& accessGroupTexts(AccessGroupKind kind)
{
    static const AccessGroupTexts page{QStringLiteral("New Page Access Group"),
                                       QStringLiteral("Page Access Group:"),
                                       QStringLiteral("Please enter a Security Group name."),
                                       QStringLiteral("Please enter a unique Security Group name."),
                                       QStringLiteral("Error creating Security Group."),
                                       QStringLiteral("Error updating Security group"),
                                       502};
    static const AccessGroupTexts user{
        QStringLiteral("New User Access Group"),
        QStringLiteral("User Access Group:"),
        QStringLiteral("Please enter a Supervisor Group name."),
        QStringLiteral("Please enter a unique Supervisor Group name."),
        QStringLiteral("Error creating Supervisor Group."),
        QStringLiteral("Error updating Supervisor group"),
        512};
    return kind == AccessGroupKind::Page ? page : user;
}

namespace {

// Creates the group object through `create` and stores it with the description: 0, the
// create call's status (-2 the name is taken), or 1 when the update failed.
template <class Group>
std::int32_t createGroup(qvlink::IClient& client,
                         win::HRESULT (qvlink::IClient::*create)(com::BSTR, com::VARIANT*,
                                                                 std::int32_t*),
                         const QString& name, const QString& description)
{
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED((client.*create)(toBstr(name).get(), &made, &istat))) return -1;
    if (istat != 0) return istat;
    const com::ComPtr<Group> group = objectOf<Group>(made);
    if (!group) return -1;
    std::int32_t stored = -1;
    if (win::FAILED(group->put_Description(toBstr(description).get())) ||
        win::FAILED(group->Update(&stored)) || stored != 0)
        return 1;
    return 0;
}

// Whether the server holds a user of the id. A lookup that fails is no answer: the server's
// own store then decides.
bool userHeld(qvlink::IClient& client, const QString& name)
{
    com::Variant found;
    std::int32_t istat = -1;
    return win::SUCCEEDED(client.GetUserProfile(toBstr(name).get(), &found, &istat)) && istat == 0;
}

} // namespace

AccessGroupAnswer frmNewAccessGroupLogic::OK(const QString& name, const QString& description)
{
    AccessGroupAnswer out;
    const AccessGroupTexts& texts = accessGroupTexts(kind_);
    const auto warn = [&](const QString& text, bool focus) {
        out.message = ui::MessageBoxRequest{text, ui::vbExclamation, QString()};
        out.focusName = focus;
        return out;
    };
    if (name.isEmpty()) return warn(texts.nameEmpty, true);
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return warn(texts.createFailed, false);
    // A user's id is taken as well: access rules, supervisions and memberships name users and
    // groups alike, so the server keeps the two apart.
    if (userHeld(*client, name)) return warn(texts.nameTaken, true);
    const std::int32_t status =
        kind_ == AccessGroupKind::Page
            ? createGroup<qvlink::ISecurityGroup>(*client, &qvlink::IClient::CreateSecurityGroup,
                                                  name, description)
            : createGroup<qvlink::ISupervisorGroup>(
                  *client, &qvlink::IClient::CreateSupervisorGroup, name, description);
    if (status == -2) return warn(texts.nameTaken, true);
    if (status == 1) return warn(withLogonLapse(client, texts.updateFailed), false);
    if (status != 0) return warn(withLogonLapse(client, texts.createFailed), false);
    Ok_ = true;
    return out;
}

} // namespace desk
