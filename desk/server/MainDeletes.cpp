/*
 * Sends deletes and re-archive requests to the server and works out what to tell the user when one
 * is refused. The request makers return closures, which requestStatus runs on the current
 * connection, folding call failure, status and exceptions into one RequestAnswer. deleteObject
 * runs the whole sequence: the question, the request, then on a negative status a lookup through
 * storedOn to tell an object already gone from a real failure. deleteNamed builds the texts, the
 * lookup and the request for that sequence from a single name.
 */
#include "desk/server/MainDeletes.h"

#include "desk/common/BareName.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/LogonEnded.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"

#include "qvlink/automation/QvLinkLib.h"
#include <exception>

namespace desk {

namespace {

// Whether the server still holds the object, each kind by its own lookup. The exact lookups
// answer a refused request as they answer a name the server does not hold: only the server's
// list says an object is gone.
Listing storedOn(qvlink::IClient& client, const StillStored& object)
{
    // Master indexes and report groups are looked up by the name as given, the other kinds by its
    // bare name.
    switch (object.kind) {
    case NamedObject::ImportProfile: return importProfileListing(client, bareName(object.name));
    case NamedObject::ReportProfile: return reportProfileListing(client, bareName(object.name));
    case NamedObject::UserProfile: return userIdListing(client, bareName(object.name));
    case NamedObject::MasterIndex: return masterIndexListing(client, object.name);
    case NamedObject::SecurityGroup: return pageAccessGroupListing(client, bareName(object.name));
    case NamedObject::SupervisorGroup: return userAccessGroupListing(client, bareName(object.name));
    case NamedObject::ReportGroup: return reportGroupListing(client, object.name);
    }
    // A value outside the enumerators gives Unknown, so it can never be reported as an object that
    // is gone.
    return Listing::Unknown;
}

} // namespace

ServerRequest deleteRequest(NamedObject object, const QString& name)
{
    // The name is captured by copy, because the request may run after the caller's string has
    // gone.
    return [object, name](qvlink::IClient& client) -> ServerResult {
        using C = qvlink::IClient;
        // This object owns the string for the whole call; the cases below only lend its pointer.
        const com::Bstr sent = toBstr(name);
        switch (object) {
        case NamedObject::ImportProfile:
            return storeAction(client, &C::DeleteImportProfile, sent.get());
        case NamedObject::ReportProfile:
            return storeAction(client, &C::DeleteReportProfile, sent.get());
        case NamedObject::UserProfile:
            return storeAction(client, &C::DeleteUserProfile, sent.get());
        case NamedObject::MasterIndex:
            return storeAction(client, &C::DeleteMasterIndexDef, sent.get());
        case NamedObject::SecurityGroup:
            return storeAction(client, &C::DeleteSecurityGroup, sent.get());
        case NamedObject::SupervisorGroup:
            return storeAction(client, &C::DeleteSupervisorGroup, sent.get());
        case NamedObject::ReportGroup:
            // Without a profile the request deletes the whole group.
            return storeAction(client, &C::DeleteReportGroup, sent.get(), com::Variant::missing());
        }
        // Reached only by a value outside the enumerators: nothing is sent, and the status comes
        // with a successful hr.
        return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    };
}

ServerRequest versionDeleteRequest(const QString& report, std::int32_t version)
{
    return [report, version](qvlink::IClient& client) {
        // The temporary string lives until the end of the full expression, so its pointer stays
        // valid throughout storeAction.
        return storeAction(client, &qvlink::IClient::DeleteReportVersion, toBstr(report).get(),
                           version);
    };
}

bool confirmDelete(QWidget* owner, const QString& question, const QString& title)
{
    return ui::MsgBox(question, ui::vbYesNo, title, owner) == ui::vbYes;
}

RequestAnswer requestStatus(const clsServer* server, const ServerRequest& request)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // The default answer has status -1, no note and both flags false.
    if (!client) return {};
    try {
        const ServerResult result = request(*client);
        // The status counts only when the call itself succeeded: a failed hr with a status of 0
        // gives -1, not a 0 that deleteObject would take for success. The connection is tested
        // only after a failed result.
        return {win::FAILED(result.hr()) ? -1 : result.istat(), storeNoteOf(result),
                result.sentUnanswered(), result.failed() && connectionLost(client)};
    } catch (const std::exception&) {
        // A standard exception becomes an ordinary negative status here, so callers need no
        // handler of their own for it. Both flags stay false on this path.
        return {-1, StoreNote{logonEndedSentence(client)}, false};
    }
}

QString versionsNotSentSentence(const QList<std::int32_t>& numbers)
{
    QStringList listed;
    for (const std::int32_t number : numbers)
        listed << QString::number(number);
    // {7} gives "Version 7 was not sent." and {7, 6} gives "Versions 7, 6 were not sent." The list
    // must not be empty, which commandFailureText checks before it calls.
    return numbers.size() == 1
               ? QStringLiteral("Version ") + listed.front() + QStringLiteral(" was not sent.")
               : QStringLiteral("Versions ") + listed.join(QStringLiteral(", ")) +
                     QStringLiteral(" were not sent.");
}

QString commandFailureText(const QString& text, const RequestAnswer& answer,
                           const clsServer* server, const QList<std::int32_t>& notSent)
{
    QString reported = text;
    if (!notSent.isEmpty())
        reported += QStringLiteral("\r\n\r\n") + versionsNotSentSentence(notSent);
    // The unsent versions are joined to the command's text first, so they come as part of it and
    // not after the note. The connection is fetched afresh, so its state is that at the time of
    // the box, not of the request.
    return failureText(
        failureOf(reported, answer.note, server ? server->ServerConnection() : nullptr));
}

bool deleteObject(QWidget* owner, const clsServer* server, const DeleteTexts& texts,
                  const ServerRequest& request)
{
    if (!confirmDelete(owner, texts.question, texts.title)) return false;
    const RequestAnswer answer = requestStatus(server, request);
    // Zero and positive statuses both count as deleted; only a negative one leads to the lookup.
    if (answer.status >= 0) return true;
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // Without a lookup or a connection the object is taken as still listed, which leads to the
    // plain failure box rather than to a claim that it is gone.
    const Listing listing =
        texts.stillStored && client ? storedOn(*client, *texts.stillStored) : Listing::Listed;
    // A delete whose answer never came, of an object now gone, is most likely this delete's
    // own doing: it is not reported as another user's.
    if (listing == Listing::Missing && answer.unanswered) return true;
    if (listing == Listing::Missing) {
        // Not this delete's doing, but what the user wanted holds: the object is gone.
        ui::MsgBox(deletedElsewhereText(texts.what), ui::vbOKOnly | ui::vbInformation, QString(),
                   owner);
        return true;
    }
    QString failure = texts.failure;
    if (listing == Listing::Unknown) {
        QString what = texts.what;
        // The name goes into the middle of a sentence: "The import profile INVIMP" becomes "the
        // import profile INVIMP". The check for empty guards the access to the first character.
        if (!what.isEmpty()) what[0] = what[0].toLower();
        failure = withUnaskedObject(failure, what);
    }
    ui::MsgBox(commandFailureText(failure, answer, server), texts.failureStyle, QString(), owner);
    return false;
}

ServerRequest reArchiveRequest(const QString& report, std::int32_t version,
                               const std::optional<QString>& target)
{
    return [report, version, target](qvlink::IClient& client) {
        // No target is sent as a missing argument, which differs from a target that is present but
        // empty: that one is sent as a string.
        const com::Variant to = target ? com::Variant(toBstr(*target)) : com::Variant::missing();
        return storeAction(client, &qvlink::IClient::RecycleReport, toBstr(report).get(), version,
                           to);
    };
}

Listing objectStored(const clsServer* server, const StillStored& object)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // Without a connection the answer is Unknown, not Missing, so a caller cannot conclude that
    // the object was deleted.
    return client ? storedOn(*client, object) : Listing::Unknown;
}

Listing versionStored(const clsServer* server, const QString& report, std::int32_t version)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    return client ? versionListing(*client, report, version) : Listing::Unknown;
}

bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                 const QString& name, const QString& asked)
{
    // Only the question uses the shown name. With name "A" and asked "A (old)" the question ends
    // in "A (old)?", while the failure text, the lookup and the request all use "A".
    return deleteObject(
        owner, server,
        {QString::fromLatin1(kind.question) + (asked.isEmpty() ? name : asked) + u'?',
         QString::fromLatin1(kind.title), QString::fromLatin1(kind.failure) + name,
         ui::vbOKOnly | ui::vbExclamation, QString::fromLatin1(kind.what) + name,
         StillStored{kind.object, name}},
        deleteRequest(kind.object, name));
}

} // namespace desk
