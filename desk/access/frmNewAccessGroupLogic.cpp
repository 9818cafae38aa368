#include "desk/access/frmNewAccessGroupLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

// A Create member's status for a name the server holds in any letter case.
constexpr std::int32_t kNameExists = -2;

} // namespace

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
    auto* client = connectionOf(Server_);
    if (!client) return warn(texts.createFailed, false);
    // A user's id is taken as well: access rules, supervisions and memberships name users and
    // groups alike, so the server keeps the two apart. The user lookup answers the same for
    // an id the server does not hold and for one it refused to read, so the user list says.
    switch (userIdListing(*client, name)) {
    case Listing::Listed: return warn(texts.nameTaken, true);
    case Listing::Missing: break;
    case Listing::Unknown:
        return warn(unaskedNameText(client, QStringLiteral("a user or group named ") + name),
                    false);
    }
    AccessGroupMade made = createAccessGroup(*Server_, kind_, name);
    switch (made.result.outcome()) {
    case ServerOutcome::Answered: break;
    case ServerOutcome::ServerSaidNo:
        if (made.result.istat() == kNameExists) return warn(texts.nameTaken, true);
        [[fallthrough]];
    case ServerOutcome::NotFoundOrRefused:
    case ServerOutcome::NotReceived:
        return warn(failureText(texts.createFailed, made.result, client), false);
    }
    // Through the record store, as a group the server did not hold: one another client
    // stored under the name meanwhile is merged as a change of theirs.
    AccessGroupContext context{*client, std::move(made.save), texts.createFailed};
    const StoreAnswer answer = RecordStore<AccessGroupTraits>::opened({kind_, name}, std::nullopt)
                                   .store(context, {description, {}}, ask_);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return out;
    case StoreOutcome::Refused: return warn(failureText(texts.updateFailed, client), false);
    case StoreOutcome::RereadFailed:
    case StoreOutcome::DeletedElsewhere:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: out.message = answer.box; return out;
    }
    Ok_ = true;
    return out;
}

} // namespace desk
