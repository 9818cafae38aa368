#include "desk/server/FailureBox.h"

#include "desk/server/ConnectionLost.h"
#include "desk/server/LogonEnded.h"

namespace desk {

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

// The text with another paragraph after it; an empty text is the paragraph alone.
QString joined(const QString& text, const QString& paragraph)
{
    return text.isEmpty() ? paragraph : text + kParagraph + paragraph;
}

// Whether the failure kind says the request's connection closed under it.
bool closedUnder(const ServerResult* result)
{
    const std::optional<ErrorKind> kind = result ? result->error() : std::nullopt;
    return kind && closesConnection(*kind);
}

// Whether the action's own version connection is lost: asked of the version, or, while it
// was being opened, told by the opening's failure.
bool ownVersionLost(CallRoute route, const ServerResult* result)
{
    if (!route.ownVersion) return false;
    return route.version ? connectionLost(route.version) : closedUnder(result);
}

// The text ending with the note ("" adds nothing). A box is often made of another box's text
// with more after it: the note is said once, and last, wherever it came in.
QString withNote(const QString& text, const QString& note)
{
    if (note.isEmpty()) return text;
    QString out = text;
    out.remove(kParagraph + note);
    return joined(out, note);
}

// The sentence put into the failure's text, before the closing sentence that the server has
// ended the session when there is one; said once, however often the text already says it.
QString withSentence(const QString& failure, const QString& sentence)
{
    const QString lost = kParagraph + sentence;
    QString text = failure;
    text.remove(lost);
    const qsizetype ended =
        text.lastIndexOf(kParagraph + QStringLiteral("The server has ended this session"));
    if (ended < 0) return joined(text, sentence);
    return text.left(ended) + lost + text.mid(ended);
}

// The failure's text with the lost connection told: the logon's when that has gone (logging
// on again mends both), else the version's.
QString withConnectionState(CallRoute route, const ServerResult* result, const QString& failure)
{
    if (connectionLost(route.logon))
        return withSentence(failure, QStringLiteral("The connection to the server is lost. Close "
                                                    "this window and log on to the server again."));
    if (ownVersionLost(route, result))
        return withSentence(failure,
                            QStringLiteral("The connection to the server is lost. Open the "
                                           "report again."));
    if (connectionLost(route.version))
        return withSentence(failure, QStringLiteral("The connection to the server is lost. Close "
                                                    "this window and open the report again."));
    return failure;
}

QString composed(const QString& first, const ServerResult* result, CallRoute route,
                 const QString& storeNote = {})
{
    // The notes a store's gateway left (the change may have been made, or was not sent),
    // with the sentence saying the server has ended the logon; else that sentence alone.
    QString note = storeNote;
    if (note.isEmpty() && result) note = result->logonLapse();
    if (note.isEmpty()) note = logonEndedSentence(route.logon);
    QString text = first;
    if (result && win::FAILED(result->hr())) {
        // Nor is what the store's note or the window's own first line say already.
        const QString said = failureSaid(*result, route);
        if (!said.isEmpty() && !first.contains(said) && !note.contains(said))
            text = joined(text, said);
    }
    return withConnectionState(route, result, withNote(text, note));
}

} // namespace

QString failureText(const QString& first, const StoreNote& note, CallRoute route)
{
    return composed(first, nullptr, route, note.text);
}

QString failureText(const QString& first, const QString& said, CallRoute route)
{
    if (routeLost(route) || said.isEmpty()) return failureText(first, route);
    return failureText(joined(first, said), route);
}

QString failureText(const QString& first, CallRoute route)
{
    return composed(first, nullptr, route);
}

QString failureText(const QString& first, const ServerResult& result, CallRoute route)
{
    return composed(first, &result, route);
}

QString failureText(const QString& first, const ServerResult* result, CallRoute route)
{
    return composed(first, result, route);
}

ui::MessageBoxRequest failureBox(const QString& first, CallRoute route, std::int32_t style,
                                 const QString& title)
{
    return {failureText(first, route), style, title};
}

ui::MessageBoxRequest failureBox(const QString& first, const ServerResult& result, CallRoute route,
                                 std::int32_t style, const QString& title)
{
    return {failureText(first, result, route), style, title};
}

ui::MessageBoxRequest failureBox(const QString& first, const QString& said, CallRoute route,
                                 std::int32_t style, const QString& title)
{
    return {failureText(first, said, route), style, title};
}

std::optional<ui::MessageBoxRequest> failureBox(const std::optional<ui::MessageBoxRequest>& box,
                                                CallRoute route)
{
    if (!box) return std::nullopt;
    return failureBox(box->text, route, box->style, box->title);
}

std::vector<ui::MessageBoxRequest> actionBoxes(const std::vector<ActionBox>& boxes, CallRoute route)
{
    const bool lost = routeLost(route);
    std::vector<ui::MessageBoxRequest> shown;
    for (const ActionBox& box : boxes) {
        if (!lost || box.tells() != ActionBox::Tells::Failure) {
            shown.push_back(box.request());
            continue;
        }
        shown.push_back(*failureBox(box.request(), route));
        break;
    }
    return shown;
}

QString failureSaid(const ServerResult& result, CallRoute route)
{
    // A request that never came back, or was never sent, is told by the lost connection; only
    // where that does not tell it is the library's own text said.
    if (closedUnder(&result) && (routeLost(route) || ownVersionLost(route, &result))) return {};
    return result.said();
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
