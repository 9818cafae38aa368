#include "desk/server/FailureBox.h"

#include "desk/server/ConnectionLost.h"
#include "desk/server/LogonEnded.h"

namespace desk {

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

// Whether the failure kind says the request's connection closed under it.
bool closedUnder(std::optional<ErrorKind> kind)
{
    return kind && closesConnection(*kind);
}

// Whether the action's own version connection is lost: asked of the version, or, while it
// was being opened, as the opening's failure says.
bool ownVersionLost(CallRoute route, std::optional<ErrorKind> kind)
{
    if (!route.ownVersion) return false;
    return route.version ? connectionLost(route.version) : closedUnder(kind);
}

// Whether the lost connection explains a failure of this kind, so that the box reports the
// loss in its own words instead of the library's.
bool lossExplains(std::optional<ErrorKind> kind, CallRoute route)
{
    return closedUnder(kind) && (routeLost(route) || ownVersionLost(route, kind));
}

// The sentence reporting the lost connection: the logon's when that has gone (logging on again
// mends both), else the version's; "" while they hold. Each says what works from any window the
// user is in: a lost logon is mended by the main window's Log Off and Log On (closing a window
// mends nothing, and closing the main window ends the program); a lost version by opening it
// again, which the logon still serves.
QString connectionSentence(CallRoute route, std::optional<ErrorKind> kind)
{
    if (connectionLost(route.logon))
        return QStringLiteral(
            "The connection to the server is lost. Log off and log on to the server again.");
    if (ownVersionLost(route, kind))
        return QStringLiteral("The connection to the server is lost. Open the report again.");
    if (connectionLost(route.version))
        return QStringLiteral("The connection to the server is lost. Close this window and open "
                              "the report again.");
    return {};
}

// The parts the connections add: each has its one place, so a failure reported again over the
// same connections says nothing twice.
FailureParts withConnectionState(FailureParts failure, CallRoute route,
                                 std::optional<ErrorKind> kind)
{
    if (QString lost = connectionSentence(route, kind); !lost.isEmpty())
        failure.connection = std::move(lost);
    return failure;
}

FailureParts composed(const QString& first, const ServerResult* result, CallRoute route,
                      StoreNote note, std::int32_t style, const QString& title)
{
    FailureParts failure{.first = first, .style = style, .title = title};
    // The notes a store's gateway left (the change may have been made, or was not sent),
    // with the sentence saying the server has ended the logon; else that sentence alone.
    if (note.ending.isEmpty() && note.sentence.isEmpty() && result) note = storeNoteOf(*result);
    if (note.ending.isEmpty()) note.ending = logonEndedSentence(route.logon);
    failure.storeNote = std::move(note.sentence);
    failure.ended = std::move(note.ending);
    if (result && win::FAILED(result->hr())) {
        // A store never sent is said in the note's own words; the library's words for that
        // kind would say it a second time. Decided by the kind, never by comparing texts.
        const QString said = failureSaid(*result, route);
        const bool notedUnsent = !failure.storeNote.isEmpty() &&
                                 (result->notedUnsent() || result->error() == ErrorKind::NotSent);
        if (!said.isEmpty() && !notedUnsent) failure.said = said;
    }
    return withConnectionState(std::move(failure), route, result ? result->error() : std::nullopt);
}

} // namespace

StoreNote storeNoteOf(const ServerResult& result)
{
    return {result.endedSentence(), result.storeSentence()};
}

FailureParts failureOf(const QString& first, CallRoute route, std::int32_t style,
                       const QString& title)
{
    return composed(first, nullptr, route, {}, style, title);
}

FailureParts failureOf(const QString& first, const ServerResult& result, CallRoute route,
                       std::int32_t style, const QString& title)
{
    return composed(first, &result, route, {}, style, title);
}

FailureParts failureOf(const QString& first, const ServerResult* result, CallRoute route,
                       std::int32_t style, const QString& title)
{
    return composed(first, result, route, {}, style, title);
}

FailureParts failureOf(const QString& first, const StoreNote& note, CallRoute route,
                       std::int32_t style, const QString& title)
{
    return composed(first, nullptr, route, note, style, title);
}

FailureParts failureOf(const QString& first, const std::optional<ServerFailure>& failed,
                       CallRoute route, std::int32_t style, const QString& title)
{
    FailureParts failure = composed(first, nullptr, route, {}, style, title);
    if (!failed) return failure;
    failure = withConnectionState(std::move(failure), route, failed->kind);
    failure.said = failureSaid(*failed, route);
    return failure;
}

FailureParts failureOf(const QString& first, const QString& said, CallRoute route,
                       std::int32_t style, const QString& title)
{
    FailureParts failure = composed(first, nullptr, route, {}, style, title);
    if (!routeLost(route)) failure.said = said;
    return failure;
}

FailureParts followedBy(FailureParts failure, const QString& paragraph)
{
    failure.followUp =
        failure.followUp.isEmpty() ? paragraph : failure.followUp + kParagraph + paragraph;
    return failure;
}

FailureParts withConnectionState(FailureParts failure, CallRoute route)
{
    if (failure.ended.isEmpty()) failure.ended = logonEndedSentence(route.logon);
    return withConnectionState(std::move(failure), route, std::nullopt);
}

QString failureCause(FailureParts failure)
{
    failure.connection.clear();
    failure.ended.clear();
    return failureText(failure);
}

QString failureText(const FailureParts& failure)
{
    QString text;
    for (const QString* part : {&failure.first, &failure.said, &failure.storeNote,
                                &failure.followUp, &failure.connection, &failure.ended}) {
        if (part->isEmpty()) continue;
        if (!text.isEmpty()) text += kParagraph;
        text += *part;
    }
    return text;
}

ui::MessageBoxRequest failureRequest(const FailureParts& failure)
{
    return {failureText(failure), failure.style, failure.title};
}

QString failureText(const QString& first, const StoreNote& note, CallRoute route)
{
    return failureText(failureOf(first, note, route));
}

QString failureText(const QString& first, const QString& said, CallRoute route)
{
    return failureText(failureOf(first, said, route));
}

QString failureText(const QString& first, CallRoute route)
{
    return failureText(failureOf(first, route));
}

QString failureText(const QString& first, const ServerResult& result, CallRoute route)
{
    return failureText(failureOf(first, result, route));
}

QString failureText(const QString& first, const ServerResult* result, CallRoute route)
{
    return failureText(failureOf(first, result, route));
}

ui::MessageBoxRequest failureBox(const QString& first, CallRoute route, std::int32_t style,
                                 const QString& title)
{
    return failureRequest(failureOf(first, route, style, title));
}

ui::MessageBoxRequest failureBox(const QString& first, const ServerResult& result, CallRoute route,
                                 std::int32_t style, const QString& title)
{
    return failureRequest(failureOf(first, result, route, style, title));
}

ui::MessageBoxRequest failureBox(const QString& first, const QString& said, CallRoute route,
                                 std::int32_t style, const QString& title)
{
    return failureRequest(failureOf(first, said, route, style, title));
}

std::vector<ui::MessageBoxRequest> actionBoxes(const std::vector<ActionBox>& boxes, CallRoute route)
{
    const bool lost = routeLost(route);
    std::vector<ui::MessageBoxRequest> shown;
    for (const ActionBox& box : boxes) {
        if (!lost || box.kind() != ActionBox::Kind::Failure) {
            shown.push_back(box.request());
            continue;
        }
        shown.push_back(failureRequest(withConnectionState(box.parts(), route)));
        break;
    }
    return shown;
}

QString failureSaid(const ServerResult& result, CallRoute route)
{
    // A request that never came back, or was never sent, is explained by the lost connection; only
    // where that does not explain it is the library's own text said.
    if (lossExplains(result.error(), route)) return {};
    return result.said();
}

QString failureSaid(const ServerFailure& failure, CallRoute route)
{
    return lossExplains(failure.kind, route) ? QString() : failure.said();
}

QString notHadWords(std::optional<ErrorKind> kind)
{
    if (!kind) return QStringLiteral("the server did not send it.");
    switch (*kind) {
    // The server answered, and its answer was no: a user without the right, or a page its
    // page level security withholds, is told so, never that something broke on the way.
    case ErrorKind::Refused:
    case ErrorKind::Ended: return QStringLiteral("the server refused it.");
    case ErrorKind::NotReceived:
    case ErrorKind::CutShort:
    case ErrorKind::NotSent: return QStringLiteral("the server did not send it.");
    case ErrorKind::Checked: return QStringLiteral("it could not be asked of the server.");
    }
    return QStringLiteral("the server did not send it.");
}

QString statusLine(std::int32_t status)
{
    return QStringLiteral("RC = ") + QString::number(status);
}

bool routeLost(CallRoute route)
{
    return connectionLost(route.logon) || connectionLost(route.version);
}

} // namespace desk
