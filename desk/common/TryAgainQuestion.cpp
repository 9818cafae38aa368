#include "desk/common/TryAgainQuestion.h"

#include "desk/common/ConnectionLost.h"
#include "desk/common/LogonLapse.h"

#include <utility>

namespace desk {

namespace {

constexpr std::int32_t kButtons = 0xF;

} // namespace

ui::MessageBoxRequest tryAgainQuestion(ui::MessageBoxRequest failure, const QString& offer,
                                       const StoreConnections& over)
{
    // A box that offers nothing more: the failure and why, with OK alone.
    const auto told = [&failure](QString text) {
        failure.text = std::move(text);
        failure.style = (failure.style & ~kButtons) | ui::vbOKOnly;
        return failure;
    };
    if (connectionLost(over.logon) || connectionLost(over.report))
        return told(withConnectionState(over.report, over.logon, failure.text));
    // Nor over a logon the server has ended (the user id disabled meanwhile): every later
    // request is refused as this one was, so the box says the session is over, last.
    if (const QString ended = logonLapseSentence(over.logon); !ended.isEmpty())
        return told(withLapse(failure.text, ended));
    failure.text += QStringLiteral("\r\n\r\n") + offer;
    return failure;
}

} // namespace desk
