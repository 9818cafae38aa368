#include "desk/common/TryAgainQuestion.h"

#include "desk/common/ConnectionLost.h"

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
    failure.text += QStringLiteral("\r\n\r\n") + offer;
    return failure;
}

} // namespace desk
