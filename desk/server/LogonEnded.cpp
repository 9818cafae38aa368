/*
 * Asks the client library whether the server ended the logon and turns its code into a sentence
 * for a failure box.
 */
#include "desk/server/LogonEnded.h"

#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/ServerCall.h"

namespace desk {

namespace {

// The logon failure codes the client library gives a logon the server ended.
constexpr std::int32_t kUserDisabled = 14;
constexpr std::int32_t kOutsideActiveDates = 15;

} // namespace

QString logonEndedSentence(qvlink::IClient* client)
{
    // No client and an unanswered read both give "", so an empty sentence does not prove that the
    // logon still holds.
    if (!client) return {};
    const auto logonEnd = serverRead(client, &qvlink::IClient::get_LogonEnded);
    if (!logonEnd.answered()) return {};
    switch (logonEnd.value()) {
    case 0: return {};
    case kUserDisabled:
        return QStringLiteral("The server has ended this session: the user id is disabled.");
    case kOutsideActiveDates:
        return QStringLiteral("The server has ended this session: the user id is not active "
                              "today.");
    // Any other nonzero code still means an ended session, only without a reason.
    default: return QStringLiteral("The server has ended this session.");
    }
}

} // namespace desk
