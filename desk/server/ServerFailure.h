#pragma once
// A failed call of the library as one value, from the call to the box: its kind, the status
// the member set, and what the library said of it. Windows and the presenter decide by the
// kind; the words are only ever shown.
#include <QString>

#include <cstdint>

namespace desk {

// What kind of failure a call that was not answered met: read from the status the member set
// and from the code of the error it raised, never from its text.
enum class ErrorKind {
    Refused,     // the server answered no; the status says how (-1: not there, or refused)
    NotReceived, // the request was sent and its answer never came: the connection is closed
    CutShort,    // the request was sent and its answer came in part: the connection is closed
    NotSent,     // the request was never sent: an earlier one had lost the connection
    Ended,       // the server has ended the logon the call went over
    Checked,     // the library refused the call before sending anything
};

// Whether a failure of this kind leaves the call's connection closed: the box reports it as the
// lost connection, not in the library's words. Every kind answers here, so one added later
// cannot be missed by a caller that asks.
[[nodiscard]] constexpr bool closesConnection(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::NotReceived:
    case ErrorKind::CutShort:
    case ErrorKind::NotSent: return true;
    case ErrorKind::Refused:
    case ErrorKind::Ended:
    case ErrorKind::Checked: return false;
    }
    return false;
}

struct ServerFailure {
    ErrorKind kind = ErrorKind::Checked;
    // The status the member set; -1 when the call failed as a call and set none.
    std::int32_t status = -1;
    // The call itself failed (it raised an error), as against a status the server answered.
    bool raised = false;
    // What the library said of the failure: its description, "Automation error" when it left
    // none of its own (`described` false).
    QString description = QString();
    bool described = false;

    // The library's own words beyond that the call failed; "" when it said nothing of its own.
    [[nodiscard]] QString said() const { return described ? description : QString(); }
    // The server answered, and its answer was no.
    [[nodiscard]] bool refused() const
    {
        return kind == ErrorKind::Refused || kind == ErrorKind::Ended;
    }
    // The connection failed under the call.
    [[nodiscard]] bool connectionFailed() const { return closesConnection(kind); }
};

} // namespace desk
