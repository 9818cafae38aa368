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
    // Tells `progress` the bytes of the upload the peer has taken (handed to the socket and
    // acknowledged, not merely queued) as the transfer runs, and ends the transfer once its
    // Cancel is set, unless the peer has accepted the upload by then. `progress` outlives
    // the handle.
    void report(SendProgress* progress) { progress_ = progress; }
    // Ends the transfer once the peer has neither taken nor sent a byte for `seconds`. The
    // library's own stall limit counts bytes handed to the socket, and takes a server still
    // reading a large message from the system's buffers for one that stopped.
    void stallAfter(long seconds) { stallSeconds_ = seconds; }
    // The peer said it accepted the whole upload: from now on a Cancel is too late.
    void uploadAccepted() { accepted_ = true; }
    // Looks at what the socket still holds of the upload as it is closed, `handedOver` bytes
    // of it having been read from the caller and `sentAfter` bytes (a goodbye) sent after it:
    // a peer that hangs up after taking the whole upload may have taken it.
    void closing(int socket, curl_off_t handedOver, curl_off_t sentAfter);

    // `code` is the transfer's result: true when this limit is what ended it.
    [[nodiscard]] bool ended(CURLcode code) const;
    // `code` is the transfer's result: true when the stall limit ended it.
    [[nodiscard]] bool stalled(CURLcode code) const { return code != CURLE_OK && stalled_; }
    // `code` is the transfer's result: true when the user's Cancel ended it.
    [[nodiscard]] bool cancelled(CURLcode code) const;
    // Whether the peer had taken the whole upload (every byte acknowledged) before the
    // transfer ended, without having said it accepted it.
    [[nodiscard]] bool takenNotAccepted() const { return allTaken_ && !accepted_; }

private:
    // Called while the transfer runs, in every step of it, and about once a second while
    // nothing comes.
    static int check(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    long seconds_;
    std::optional<std::chrono::steady_clock::time_point> end_;
    bool reached_ = false;
    // The bytes the socket still holds, unsent or not acknowledged; none when it cannot say.
    static std::optional<curl_off_t> queued(int socket);
    // Notes what the peer has taken of `sent` bytes handed over, of `total`.
    void noteTaken(curl_off_t total, curl_off_t sent, std::optional<curl_off_t> inQueue);
    // Whether the stall limit has passed since the peer last took or sent a byte.
    bool stalledNow(curl_off_t received);

    CURL* handle_ = nullptr;
    SendProgress* progress_ = nullptr;
    bool cancelled_ = false;
    bool accepted_ = false;
    bool allTaken_ = false;
    curl_off_t total_ = 0;
    curl_off_t sent_ = 0;
    curl_off_t taken_ = 0;
    long stallSeconds_ = 0;
    bool stalled_ = false;
    curl_off_t lastTaken_ = -1;
    curl_off_t lastReceived_ = -1;
    std::chrono::steady_clock::time_point lastActivity_{};
};

} // namespace mail
