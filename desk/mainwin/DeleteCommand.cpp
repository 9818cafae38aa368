#include "desk/mainwin/DeleteCommand.h"

#include "desk/common/AutomationText.h"
#include "desk/common/clsServer.h"
#include "platform/ui/MessageBox.h"

#include <exception>

namespace desk {

bool confirmDelete(QWidget* owner, const QString& question, const QString& title)
{
    return ui::MsgBox(question, ui::vbYesNo, title, owner) == ui::vbYes;
}

std::int32_t requestStatus(const clsServer* server, const ServerRequest& request)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return -1;
    std::int32_t istat = -1;
    try {
        if (win::FAILED(request(*client, &istat))) return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return istat;
}

bool deleteObject(QWidget* owner, const clsServer* server, const DeleteTexts& texts,
                  const ServerRequest& request)
{
    if (!confirmDelete(owner, texts.question, texts.title)) return false;
    if (requestStatus(server, request) >= 0) return true;
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    const Listing listing = texts.stillHeld && client ? texts.stillHeld(*client) : Listing::Listed;
    if (listing == Listing::Missing) {
        // Not this delete's doing, but what the user wanted holds: the object is gone.
        ui::MsgBox(deletedElsewhereText(texts.what), ui::vbOKOnly | ui::vbInformation, QString(),
                   owner);
        return true;
    }
    QString failure = texts.failure;
    if (listing == Listing::Unknown) {
        QString what = texts.what;
        if (!what.isEmpty()) what[0] = what[0].toLower();
        failure = withUnaskedObject(failure, what);
    }
    ui::MsgBox(failure, texts.failureStyle, QString(), owner);
    return false;
}

namespace {

QString nameWithoutBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// An exact lookup that hands out an object of the name.
template <class Member>
Listing heldByLookup(qvlink::IClient& client, const QString& name, Member member)
{
    return lookupListing([&](std::int32_t* istat) {
        com::Variant found;
        return (client.*member)(toBstr(nameWithoutBlanks(name)).get(), &found, istat);
    });
}

} // namespace

Listing importProfileHeld(qvlink::IClient& client, const QString& name)
{
    return importProfileListing(client, nameWithoutBlanks(name));
}

Listing reportProfileHeld(qvlink::IClient& client, const QString& name)
{
    return heldByLookup(client, name, &qvlink::IClient::GetReportProfileInfo);
}

Listing userProfileHeld(qvlink::IClient& client, const QString& name)
{
    return heldByLookup(client, name, &qvlink::IClient::GetUserProfileInfo);
}

Listing masterIndexHeld(qvlink::IClient& client, const QString& name)
{
    return masterIndexListing(client, name);
}

Listing securityGroupHeld(qvlink::IClient& client, const QString& name)
{
    return heldByLookup(client, name, &qvlink::IClient::GetSecurityGroup);
}

Listing supervisorGroupHeld(qvlink::IClient& client, const QString& name)
{
    return heldByLookup(client, name, &qvlink::IClient::GetSupervisorGroup);
}

bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                 const QString& name, const QString& asked)
{
    return deleteObject(
        owner, server,
        {QString::fromLatin1(kind.question) + (asked.isEmpty() ? name : asked) + u'?',
         QString::fromLatin1(kind.title), QString::fromLatin1(kind.failure) + name,
         ui::vbOKOnly | ui::vbExclamation,
         kind.what ? QString::fromLatin1(kind.what) + name : QString(),
         kind.stillHeld
             ? StillHeld([&](qvlink::IClient& client) { return kind.stillHeld(client, name); })
             : StillHeld()},
        [&](qvlink::IClient& client, std::int32_t* istat) {
            return (client.*kind.request)(toBstr(name).get(), istat);
        });
}

} // namespace desk
