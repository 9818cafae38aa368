/*
 * Carries the delete of a server object from the question to the closing box. deleteNamed builds
 * the texts and callbacks for an object known by its name and hands them to deleteObject, which
 * asks, sends the request through requestStatus and, after a negative status, uses the lookup it
 * was given to find out whether the object is still there. That answer decides between success, a
 * note that the object is already gone and a failure box. The lookups for the different kinds
 * stand near the end.
 */
#include "desk/mainwin/DeleteCommand.h"

#include "desk/common/AutomationText.h"
#include "desk/common/BareName.h"
#include "desk/common/ConnectionLost.h"
#include "desk/common/FailureBox.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "platform/ui/MessageBox.h"

#include <exception>

namespace desk {

bool confirmDelete(QWidget* owner, const QString& question, const QString& title)
{
    return ui::MsgBox(question, ui::vbYesNo, title, owner) == ui::vbYes;
}

RequestAnswer requestStatus(const clsServer* server, const ServerRequest& request)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // A null server and a server without a connection end alike: status -1, no note, and the
    // request is not run.
    if (!client) return {};
    try {
        const ServerResult result = request(*client);
        // A failed HRESULT overrides the status, so a failed call cannot pass for a success
        // through an istat of 0. connectionLost is asked only after a failure.
        return {win::FAILED(result.hr()) ? -1 : result.istat(), result.logonLapse(),
                result.sentUnanswered(), result.failed() && connectionLost(client)};
    } catch (const std::exception&) {
        // A throw becomes an ordinary failure, so callers need to test only the status. There is
        // no result to take the note from, so it is asked of the connection.
        return {-1, logonLapseSentence(client), false};
    }
}

QString versionsNotSentSentence(const QList<std::int32_t>& numbers)
{
    QStringList listed;
    for (const std::int32_t number : numbers)
        listed << QString::number(number);
    // The number 3 alone gives "Version 3 was not sent."; 3 and 5 give "Versions 3, 5 were not
    // sent." commandFailureText does not call this for an empty list.
    return numbers.size() == 1
               ? QStringLiteral("Version ") + listed.front() + QStringLiteral(" was not sent.")
               : QStringLiteral("Versions ") + listed.join(QStringLiteral(", ")) +
                     QStringLiteral(" were not sent.");
}

QString commandFailureText(const QString& text, const RequestAnswer& answer,
                           const clsServer* server, const QList<std::int32_t>& notSent)
{
    QString told = text;
    if (!notSent.isEmpty()) told += QStringLiteral("\r\n\r\n") + versionsNotSentSentence(notSent);
    return failureText(told, StoreNote{answer.note}, server ? server->ServerConnection() : nullptr);
}

bool deleteObject(QWidget* owner, const clsServer* server, const DeleteTexts& texts,
                  const ServerRequest& request)
{
    if (!confirmDelete(owner, texts.question, texts.title)) return false;
    const RequestAnswer answer = requestStatus(server, request);
    if (answer.status >= 0) return true;
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // Without a lookup or a connection the object counts as still listed, which leads to the plain
    // failure box below.
    const Listing listing = texts.stillHeld && client ? texts.stillHeld(*client) : Listing::Listed;
    // A delete whose answer never came, of an object now gone, is most likely this delete's
    // own doing: it is not told as another user's.
    if (listing == Listing::Missing && answer.unanswered) return true;
    if (listing == Listing::Missing) {
        // Not this delete's doing, but what the user wanted holds: the object is gone.
        ui::MsgBox(deletedElsewhereText(texts.what), ui::vbOKOnly | ui::vbInformation, QString(),
                   owner);
        return true;
    }
    QString failure = texts.failure;
    if (listing == Listing::Unknown) {
        // Only the first letter is lowered, so "The import profile INVIMP" becomes "the import
        // profile INVIMP" and the name keeps its case. The test for empty guards the index.
        QString what = texts.what;
        if (!what.isEmpty()) what[0] = what[0].toLower();
        failure = withUnaskedObject(failure, what);
    }
    ui::MsgBox(commandFailureText(failure, answer, server), texts.failureStyle, QString(), owner);
    return false;
}

Listing importProfileHeld(qvlink::IClient& client, const QString& name)
{
    return importProfileListing(client, bareName(name));
}

// The exact lookups answer a refused request as they answer a name the server does not hold:
// only the server's list says an object is gone.
Listing reportProfileHeld(qvlink::IClient& client, const QString& name)
{
    return reportProfileListing(client, bareName(name));
}

Listing userProfileHeld(qvlink::IClient& client, const QString& name)
{
    return userIdListing(client, bareName(name));
}

Listing masterIndexHeld(qvlink::IClient& client, const QString& name)
{
    // The name goes in as it stands, while the other lookups pass it through bareName first.
    return masterIndexListing(client, name);
}

Listing securityGroupHeld(qvlink::IClient& client, const QString& name)
{
    return pageAccessGroupListing(client, bareName(name));
}

Listing supervisorGroupHeld(qvlink::IClient& client, const QString& name)
{
    return userAccessGroupListing(client, bareName(name));
}

bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                 const QString& name, const QString& asked)
{
    // Only the question uses the asked form; the failure text, the lookup and the request use name
    // itself. The lambdas hold references to kind and name, which is enough because deleteObject
    // runs them before it returns.
    return deleteObject(
        owner, server,
        {QString::fromLatin1(kind.question) + (asked.isEmpty() ? name : asked) + u'?',
         QString::fromLatin1(kind.title), QString::fromLatin1(kind.failure) + name,
         ui::vbOKOnly | ui::vbExclamation,
         kind.what ? QString::fromLatin1(kind.what) + name : QString(),
         kind.stillHeld
             ? StillHeld([&](qvlink::IClient& client) { return kind.stillHeld(client, name); })
             : StillHeld()},
        [&](qvlink::IClient& client) { return kind.request(client, toBstr(name).get()); });
}

} // namespace desk
