#pragma once
// What kind of failure a member raised, set as the help context of its error information.
// The HRESULT of a literal text is DISP_E_EXCEPTION whatever went wrong, and a text may be
// reworded: a caller that must act on the kind (tell a lost connection, ask again, say a
// change may have been made) reads this number instead.
#include "qvlink/automation/TypeLibraryUse.h"

#include <cstdint>

namespace qvlink {

enum class ErrorCode : std::uint32_t {
    // Error information set by someone else (a script's own object, an older library).
    None = 0,
    // The server answered, and its answer was no (no such object, not made).
    Refused = 1,
    // The call's request was sent and its answer never came: the server may have done what
    // it asked. The connection it went over is closed.
    NotAnswered = 2,
    // What the call asked for (a page, a list, a file) did not come: no answer, or a refusal
    // or a reply that could not be read, which the member cannot tell by a status. The
    // connection tells: one that got no answer is closed.
    NotReceived = 3,
    // The request was never sent: an earlier one had already lost the connection.
    NotSent = 4,
    // The library refused the call before sending anything (an unbound object, a calling
    // sequence, no server registered).
    Checked = 5,
    // The call's request was sent and its answer came in part: the connection ended in the
    // middle of the reply, or the reply was shorter than its own length said. The server
    // got the request and may have done what it asked; the connection is closed.
    CutShort = 6,
};

// The highest code: a help context above it is no code of this library's.
inline constexpr ErrorCode kLastErrorCode = ErrorCode::CutShort;

} // namespace qvlink
