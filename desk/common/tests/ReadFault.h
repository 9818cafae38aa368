#pragma once
// The two ways a read fails that a window's table drives it through, and what a box says of
// each: the server's refusal, or the connection lost, as every window says them.
#include "qvlink/automation/ErrorCode.h"

#include <QString>

namespace desk::test {

struct ReadFault {
    const char* name;
    qvlink::ErrorCode code;
    bool dropped;
};
inline constexpr ReadFault kReadFaults[] = {{"refused", qvlink::ErrorCode::Refused, false},
                                            {"dropped", qvlink::ErrorCode::NotAnswered, true}};

// What could not be read, then the refusal or the lost connection.
[[nodiscard]] inline QString textAfter(const char* first, const ReadFault& fault)
{
    return QString::fromLatin1(first) + QStringLiteral("\r\n\r\n") +
           (fault.dropped ? QStringLiteral("The connection to the server is lost. Close this "
                                           "window and open the report again.")
                          : QStringLiteral("The server refused the request"));
}

} // namespace desk::test
