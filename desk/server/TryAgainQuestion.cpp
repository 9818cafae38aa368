#include "desk/server/TryAgainQuestion.h"

#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/FailureBox.h"
#include "desk/server/LogonEnded.h"

#include <utility>

namespace desk {

namespace {

constexpr std::int32_t kButtons = 0xF;

} // namespace

TryAgainBox tryAgainQuestion(FailureParts failure, const QString& offer,
                             const StoreConnections& over)
{
    // No try can succeed over a connection that has gone, nor over a logon the server has
    // ended (the user id disabled meanwhile): the box says which, as every failure box does,
    // and offers nothing more, with OK alone.
    const CallRoute route(over.logon, over.report);
    if (routeLost(route) || !logonEndedSentence(over.logon).isEmpty()) {
        failure = withConnectionState(std::move(failure), route);
        failure.style = (failure.style & ~kButtons) | ui::vbOKOnly;
        return {failureRequest(failure), TryAgainBox::Offers::Nothing, failure};
    }
    ui::MessageBoxRequest question = failureRequest(failure);
    question.text += QStringLiteral("\r\n\r\n") + offer;
    return {question, TryAgainBox::Offers::TryAgain, std::move(failure)};
}

TryAgainBox tryAgainQuestion(const ui::MessageBoxRequest& failure, const QString& offer,
                             const StoreConnections& over)
{
    return tryAgainQuestion(failureSaying(failure), offer, over);
}

} // namespace desk
