#include "desk/server/TryAgainQuestion.h"

#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/FailureBox.h"
#include "desk/server/LogonEnded.h"

#include <utility>

namespace desk {

namespace {

constexpr std::int32_t kButtons = 0xF;

} // namespace

TryAgainBox tryAgainQuestion(ui::MessageBoxRequest failure, const QString& offer,
                             const StoreConnections& over)
{
    // A box that offers nothing more: the failure and why, with OK alone.
    const auto told = [&failure](QString text) {
        failure.text = std::move(text);
        failure.style = (failure.style & ~kButtons) | ui::vbOKOnly;
        return TryAgainBox{failure, TryAgainBox::Offers::Nothing};
    };
    // No try can succeed over a connection that has gone, nor over a logon the server has
    // ended (the user id disabled meanwhile): the box says which, as every failure box does.
    const CallRoute route(over.logon, over.report);
    if (routeLost(route) || !logonEndedSentence(over.logon).isEmpty())
        return told(failureText(failure.text, route));
    failure.text += QStringLiteral("\r\n\r\n") + offer;
    return {failure, TryAgainBox::Offers::TryAgain};
}

} // namespace desk
