#pragma once
// The outcome of handing a message over. A user who cancels is not a failure: the
// caller treats it as the mail program's own "cancelled" answer.
#include <QString>

#include <utility>

namespace mail {

enum class SendStatus { Sent, Cancelled, Failed };

struct [[nodiscard]] SendResult {
    SendStatus status = SendStatus::Failed;
    QString error; // why it failed; empty unless Failed

    static SendResult sent() { return {SendStatus::Sent, {}}; }
    static SendResult cancelled() { return {SendStatus::Cancelled, {}}; }
    static SendResult failed(QString why) { return {SendStatus::Failed, std::move(why)}; }
    bool ok() const { return status != SendStatus::Failed; }
};

} // namespace mail
