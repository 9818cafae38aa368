#include "platform/mail/TransferDeadline.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>

namespace mail {

void TransferDeadline::watch(CURL* handle)
{
    handle_ = handle;
    if (seconds_ > 0) end_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &TransferDeadline::check);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

// A transfer this object stopped ends with whatever code the library gives the step it was
// in: the login's step tells an abort as a refused login ("Login denied"), which would make a
// Cancel forget a good password.
bool TransferDeadline::ended(CURLcode code) const
{
    return code != CURLE_OK && reached_;
}

bool TransferDeadline::cancelled(CURLcode code) const
{
    return code != CURLE_OK && cancelled_;
}

std::optional<curl_off_t> TransferDeadline::queued(int socket)
{
    int bytes = 0;
    if (socket < 0 || ::ioctl(socket, SIOCOUTQ, &bytes) != 0) return std::nullopt;
    return bytes;
}

void TransferDeadline::noteTaken(curl_off_t total, curl_off_t sent,
                                 std::optional<curl_off_t> inQueue)
{
    if (total > 0) total_ = total;
    sent_ = std::max(sent_, sent);
    // Without the socket's word nothing more than what was handed over is known taken.
    const curl_off_t taken = std::max<curl_off_t>(0, sent_ - inQueue.value_or(0));
    taken_ = std::max(taken_, taken);
    if (progress_) progress_->sent.store(static_cast<std::int64_t>(taken_));
    if (inQueue && total_ > 0 && sent_ >= total_ && *inQueue == 0) allTaken_ = true;
}

bool TransferDeadline::stalledNow(curl_off_t received)
{
    if (stallSeconds_ <= 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (taken_ != lastTaken_ || received != lastReceived_) {
        lastTaken_ = taken_;
        lastReceived_ = received;
        lastActivity_ = now;
        return false;
    }
    return now - lastActivity_ >= std::chrono::seconds(stallSeconds_);
}

void TransferDeadline::closing(int socket, curl_off_t handedOver, curl_off_t sentAfter)
{
    // The last of the upload may have gone after the transfer last told its progress.
    std::optional<curl_off_t> inQueue = queued(socket);
    // What went after the upload (the goodbye) is no part of it.
    if (inQueue) inQueue = std::max<curl_off_t>(0, *inQueue - sentAfter);
    noteTaken(0, handedOver, inQueue);
}

int TransferDeadline::check(void* self, curl_off_t, curl_off_t received, curl_off_t total,
                            curl_off_t sent)
{
    auto* deadline = static_cast<TransferDeadline*>(self);
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (deadline->handle_ &&
        curl_easy_getinfo(deadline->handle_, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK)
        socket = CURL_SOCKET_BAD;
    deadline->noteTaken(total, sent, queued(socket));
    // The bytes handed to the socket are not yet the server's: until it says it accepted the
    // message, a Cancel ends the send. The caller tells a Cancel that came once every byte had
    // reached the server as a mail that may have been sent.
    if (deadline->progress_ && !deadline->accepted_ && deadline->progress_->cancelled.load()) {
        deadline->cancelled_ = true;
        return 1;
    }
    if (deadline->stalledNow(received)) {
        deadline->stalled_ = true;
        return 1;
    }
    if (!deadline->end_ || std::chrono::steady_clock::now() < *deadline->end_) return 0;
    deadline->reached_ = true;
    return 1;
}

} // namespace mail
