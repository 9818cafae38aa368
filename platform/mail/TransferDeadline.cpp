#include "platform/mail/TransferDeadline.h"

namespace mail {

void TransferDeadline::watch(CURL* handle)
{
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

int TransferDeadline::check(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
{
    auto* deadline = static_cast<TransferDeadline*>(self);
    if (SendProgress* progress = deadline->progress_) {
        progress->sent.store(static_cast<std::int64_t>(sent));
        // Once the whole message has gone the server may already have taken it: a Cancel
        // then would tell of a mail not sent that was, and the user would send it twice.
        const bool allGone = total > 0 && sent >= total;
        if (!allGone && progress->cancelled.load()) {
            deadline->cancelled_ = true;
            return 1;
        }
    }
    if (!deadline->end_ || std::chrono::steady_clock::now() < *deadline->end_) return 0;
    deadline->reached_ = true;
    return 1;
}

} // namespace mail
