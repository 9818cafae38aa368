#include "desk/common/TryAgainQuestion.h"

#include "desk/common/ConnectionLost.h"
#include "desk/common/LogonLapse.h"

namespace desk {

namespace {

constexpr std::int32_t kButtons = 0xF;

} // namespace

ui::MessageBoxRequest tryAgainQuestion(ui::MessageBoxRequest failure, const QString& offer,
                                       const StoreConnections& over)
{
    if (connectionLost(over.logon) || connectionLost(over.report)) {
        failure.text = withConnectionState(over.report, over.logon, failure.text);
        failure.style = (failure.style & ~kButtons) | ui::vbOKOnly;
        return failure;
    }
    // Nor over a logon the server has ended (the user id disabled meanwhile): every later
    // request is refused as this one was, so the box says the session is over, last.
    if (const QString ended = logonLapseSentence(over.logon); !ended.isEmpty()) {
        failure.text = withLapse(failure.text, ended);
        failure.style = (failure.style & ~kButtons) | ui::vbOKOnly;
        return failure;
    }
    failure.text += QStringLiteral("\r\n\r\n") + offer;
    return failure;
}

} // namespace desk
