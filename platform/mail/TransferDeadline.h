#pragma once
// The time a whole libcurl transfer may take, kept by the caller rather than by the
// library: the library ends a transfer at its own total limit with the same "timed out" as
// at its connect and stall limits, and which of them was reached could then only be
// guessed from a clock. This one says so itself: a transfer it ended is told as over its
// time, and any other as what it was.
#include "platform/mail/SendProgress.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>

namespace mail {

class TransferDeadline {
public:
    // `seconds` from the watch on (0 or less: no limit).
    explicit TransferDeadline(long seconds) : seconds_(seconds) {}
    TransferDeadline(const TransferDeadline&) = delete;
    TransferDeadline& operator=(const TransferDeadline&) = delete;

    // Watches the transfer of `handle` from now on. The handle calls back into this object
    // until it is cleaned up, its goodbye to the server included, so this object is made
    // before the handle and outlives it: the goodbye is held to the limit too.
    void watch(CURL* handle);
    // Tells `progress` the bytes sent as the transfer runs, and ends the transfer once its
    // Cancel is set, unless the whole upload has gone by then. `progress` outlives the handle.
    void report(SendProgress* progress) { progress_ = progress; }

    // `code` is the transfer's result: true when this limit is what ended it.
    [[nodiscard]] bool ended(CURLcode code) const;
    // `code` is the transfer's result: true when the user's Cancel ended it.
    [[nodiscard]] bool cancelled(CURLcode code) const;

private:
    // Called while the transfer runs, in every step of it, and about once a second while
    // nothing comes.
    static int check(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    long seconds_;
    std::optional<std::chrono::steady_clock::time_point> end_;
    bool reached_ = false;
    SendProgress* progress_ = nullptr;
    bool cancelled_ = false;
};

} // namespace mail
