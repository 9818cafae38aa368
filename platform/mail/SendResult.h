#pragma once
// The outcome of handing a message over. A user who cancels is not a failure: the
// caller treats it as the mail program's own "cancelled" answer.
#include <QString>

#include <utility>

namespace mail {

enum class SendStatus { Sent, Cancelled, Failed };

// What a failure was: only a login the mail server refused says the password was wrong.
enum class SendFailure { Other, LoginRefused };

struct [[nodiscard]] SendResult {
    SendStatus status = SendStatus::Failed;
    QString error; // why it failed; empty unless Failed
    SendFailure failure = SendFailure::Other;

    static SendResult sent() { return {SendStatus::Sent, {}}; }
    static SendResult cancelled() { return {SendStatus::Cancelled, {}}; }
    static SendResult failed(QString why, SendFailure kind = SendFailure::Other)
    {
        return {SendStatus::Failed, std::move(why), kind};
    }
    bool ok() const { return status != SendStatus::Failed; }
};

} // namespace mail
