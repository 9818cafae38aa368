#pragma once
// What one call of a QvLink member brought back, in the four kinds a window must tell apart. A
// result has to be looked at: one that ends its life unread stops the program in the builds that
// check them (the checked build, and every test), so that a failed call cannot pass as an answer
// merely because nobody asked. Reading the value a call brought does not count as looking: only the
// outcome (or the status or HRESULT themselves) does.
#include "desk/server/ServerFailure.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

// The library's codes for a failure's kind, read in ServerResult.cpp alone.
namespace qvlink {
enum class ErrorCode : std::uint32_t;
} // namespace qvlink

namespace desk {

enum class ServerOutcome {
    Answered,          // the call succeeded and the server answered with status 0
    ServerSaidNo,      // the server answered with a status of its own (not authorized, ...)
    NotReceived,       // the call failed, or the reply never came: nothing can be read from it
    NotFoundOrRefused, // status -1: the member could not tell "not there" from "refused"
};

// Statuses the library sets for what it could not tell or could not get.
inline constexpr std::int32_t kStatusNotFoundOrRefused = -1;
inline constexpr std::int32_t kStatusTransportFailure = 3;

class [[nodiscard]] ServerResult {
public:
    // A call that answers through its HRESULT alone (a property, a member without status).
    explicit ServerResult(win::HRESULT hr);
    // A call that answers with a status as well. A failed call takes the description it left
    // at once, before another call replaces it.
    ServerResult(win::HRESULT hr, std::int32_t istat);

    // A result handed on (returned, stored) hands on the duty to look at it.
    ServerResult(ServerResult&& other) noexcept;
    ServerResult& operator=(ServerResult&& other) noexcept;
    ServerResult(const ServerResult&) = delete;
    ServerResult& operator=(const ServerResult&) = delete;
    ~ServerResult();

    [[nodiscard]] ServerOutcome outcome() const;
    [[nodiscard]] bool answered() const { return outcome() == ServerOutcome::Answered; }
    [[nodiscard]] bool failed() const { return !answered(); }
    // The kind of failure; nothing for an answered call.
    [[nodiscard]] std::optional<ErrorKind> error() const;
    // The failure whole, to be handed on to the box that reports it; nothing for an answered
    // call.
    [[nodiscard]] std::optional<ServerFailure> failure() const;
    [[nodiscard]] win::HRESULT hr() const;
    // The status the member set; -1 when the call failed before it could set one.
    [[nodiscard]] std::int32_t istat() const;
    // What a failed call said of itself ("Automation error" when it said nothing); "" for a
    // call that did not fail as a call.
    [[nodiscard]] QString description() const;
    // What a failed call said of itself beyond that it failed: its description when it left
    // one, else "".
    [[nodiscard]] QString said() const;
    // The note a failed call's box ends with: the sentence saying the server has ended the
    // logon the call went over (noteLogonEnded), or the store's note (noteStoreFailure); "" while
    // the logon holds or where nothing was noted. Reading it is not looking at the result.
    [[nodiscard]] const QString& failureNote() const { return failureNote_; }
    void noteLogonEnded(QString sentence)
    {
        notedStore_ = false;
        ended_ = ended_ || !sentence.isEmpty();
        endedSentence_ = sentence;
        failureNote_ = std::move(sentence);
        // The note is the sentence alone now: it no longer says a store was not sent.
        notedUnsent_ = false;
    }
    // The sentence saying the server has ended the logon alone, without a store's note on a
    // change that may have been made or was not sent: for a box that says that in its own
    // words. Reading it is not looking at the result.
    [[nodiscard]] const QString& endedSentence() const { return endedSentence_; }
    // Whether the store was sent and its answer never came (the connection dropped, the
    // reply cut short): the server may have done what was asked all the same. A call that
    // failed here before anything was sent (a value the object would not take) is not, nor
    // is a read, such as one a record's write makes before it writes.
    [[nodiscard]] bool sentUnanswered() const;
    // Marks the result as a store's (done by the store gateways alone).
    void markStore() { store_ = true; }
    // The note a store's box ends with: the logon-ended sentence, after, for a store sent whose
    // answer never came, the sentence saying the change may have been made all the same, and
    // for one never sent over a connection already lost, the sentence saying so.
    // Noting is not looking at the result.
    void noteStoreFailure(const QString& logonEnded);
    // Whether that note says the change was not sent.
    [[nodiscard]] bool notedUnsent() const { return notedUnsent_; }
    // That note's own sentence, without the one saying the server has ended the logon: that
    // the change may have been made, or was not sent; "" where none was noted. Reading it is
    // not looking at the result.
    [[nodiscard]] QString storeSentence() const;

private:
    void look() const { looked_ = true; }
    [[nodiscard]] bool unanswered() const;
    [[nodiscard]] bool unsent() const;

    win::HRESULT hr_;
    std::int32_t istat_;
    QString description_;
    qvlink::ErrorCode code_{};
    bool described_ = false;
    QString failureNote_;
    QString endedSentence_;
    bool ended_ = false;
    bool store_ = false;
    bool notedUnsent_ = false;
    bool notedStore_ = false;
    mutable bool looked_ = false;
};

// A value a call read, with the result of reading it. The value is what the call left and is
// only the server's word when the result was Answered.
template <class T> class [[nodiscard]] ServerValue : public ServerResult {
public:
    ServerValue(ServerResult result, T value)
        : ServerResult(std::move(result)), value_(std::move(value))
    {
    }
    [[nodiscard]] const T& value() const { return value_; }
    [[nodiscard]] T take() { return std::move(value_); }

private:
    T value_;
};

// What a store's box says when the store was sent and its answer never came.
[[nodiscard]] QString unansweredStoreSentence();
// What it says when the store was never sent, an earlier request having lost the connection
// (what the library itself says of such a store).
[[nodiscard]] QString unsentStoreSentence();

// Whether every one of several calls was answered; each is looked at, also after a failure.
[[nodiscard]] inline bool allAnswered(std::initializer_list<const ServerResult*> results)
{
    bool all = true;
    for (const ServerResult* result : results)
        all = result->answered() && all;
    return all;
}

// The results of a run of writes to one object (its property puts before it is stored), of
// which the first that failed is kept: a run with a failure sends nothing, and says why.
class FirstFailure {
public:
    void add(ServerResult result)
    {
        const bool failed = result.failed();
        if (first_.answered() && failed) first_ = std::move(result);
    }
    // Answered when every write was.
    [[nodiscard]] ServerResult take() { return std::move(first_); }

private:
    ServerResult first_{win::S_OK};
};

// Whether a result nobody looked at stops the program. The checked build stops always; tests
// turn it on for builds without it.
void stopAtUncheckedResults(bool stop);
[[nodiscard]] bool stopsAtUncheckedResults();

} // namespace desk
