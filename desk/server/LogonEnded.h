#pragma once
// A logon the server has ended while the user worked (the user id disabled, or outside the
// dates it is active): every later request on it fails, and nothing logs it on again by
// itself. A failure box says so, so that the user knows the session is over rather than
// trying the command once more.
#include "desk/server/Handles.h"

#include <QString>

namespace desk {

// The sentence that says the server ended the logon, or "" while it holds (or the client
// cannot tell).
[[nodiscard]] QString logonEndedSentence(qvlink::IClient* client);

} // namespace desk
