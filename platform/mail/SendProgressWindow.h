#pragma once
// A send that may take minutes (a large attachment over a slow line) runs on a thread of its
// own while this window shows how much of the message has gone and offers Cancel; the
// program's windows stay alive meanwhile. Cancel cancels the whole send: the server is left
// before the message's end and takes none of it.
#include "platform/mail/SendProgress.h"
#include "platform/mail/SendResult.h"

#include <QtGlobal>

#include <functional>

class QWidget;

namespace mail {

// The window's object name, by which it is found.
inline constexpr const char* kSendProgressWindowName = "mailSendProgress";

// Runs `send` (given the progress to tell and to watch for Cancel) for a message of
// `totalBytes`, and gives its result once it has ended. Closing the window that sends
// (`owner`'s, when shown) or the program's exit cancels the send as Cancel does.
SendResult sendWithProgress(QWidget* owner, qint64 totalBytes,
                            const std::function<SendResult(SendProgress&)>& send);

} // namespace mail
