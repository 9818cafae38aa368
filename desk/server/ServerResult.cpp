/*
 * Turns a call's HRESULT, status and raised error into an outcome and, for a failure, its kind.
 * The constructor takes the library's error, outcome() sorts by HRESULT and status, and error()
 * goes on to the error code, from which failure() fills the value for a box. Notes added later
 * change what a box says and, once the logon has ended, the kind too. The looked_ flag runs
 * through all of this: a move passes it on, and the destructor aborts if it is still false while
 * the stop flag is set.
 */
#include "desk/server/ServerResult.h"

#include "desk/server/AutomationText.h"
#include "qvlink/automation/ErrorCode.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace desk {

namespace {

#ifdef QVDESK_CHECKED_RESULTS
constexpr bool kCheckedBuild = true;
#else
constexpr bool kCheckedBuild = false;
#endif

std::atomic<bool>& stopFlag()
{
    static std::atomic<bool> stop{kCheckedBuild};
    return stop;
}

} // namespace

void stopAtUncheckedResults(bool stop)
{
    // A checked build keeps stopping even when false is passed; elsewhere the argument decides.
    stopFlag().store(stop || kCheckedBuild);
}

bool stopsAtUncheckedResults()
{
    return stopFlag().load();
}

// Without a status of its own, a successful call is given 0, so that outcome() reads it as
// Answered.
ServerResult::ServerResult(win::HRESULT hr) : ServerResult(hr, win::SUCCEEDED(hr) ? 0 : -1) {}

ServerResult::ServerResult(win::HRESULT hr, std::int32_t istat) : hr_(hr), istat_(istat)
{
    if (win::FAILED(hr)) {
        RaisedError raised = lastRaisedError();
        description_ = std::move(raised.description);
        code_ = raised.code;
        described_ = raised.described;
        // A member that failed as a call set no status the caller may read.
        istat_ = kStatusNotFoundOrRefused;
    }
}

ServerResult::ServerResult(ServerResult&& other) noexcept
    : hr_(other.hr_), istat_(other.istat_), description_(std::move(other.description_)),
      code_(other.code_), described_(other.described_), failureNote_(std::move(other.failureNote_)),
      endedSentence_(std::move(other.endedSentence_)), ended_(other.ended_), store_(other.store_),
      notedUnsent_(other.notedUnsent_), notedStore_(other.notedStore_), looked_(other.looked_)
{
    // The duty to look has moved to the new object, so the emptied one must not abort when it is
    // destroyed.
    other.looked_ = true;
}

ServerResult& ServerResult::operator=(ServerResult&& other) noexcept
{
    // Without this test a self-assignment would move the contents into the temporary and lose
    // them. The temporary carries the old looked_ flag, so overwriting an unread result aborts at
    // the end of this block.
    if (this != &other) {
        // The result written over is dropped as surely as one that ends its life.
        ServerResult dropped(std::move(*this));
        hr_ = other.hr_;
        istat_ = other.istat_;
        description_ = std::move(other.description_);
        code_ = other.code_;
        described_ = other.described_;
        failureNote_ = std::move(other.failureNote_);
        endedSentence_ = std::move(other.endedSentence_);
        ended_ = other.ended_;
        store_ = other.store_;
        notedUnsent_ = other.notedUnsent_;
        notedStore_ = other.notedStore_;
        looked_ = other.looked_;
        other.looked_ = true;
    }
    return *this;
}

ServerResult::~ServerResult()
{
    if (looked_ || !stopsAtUncheckedResults()) return;
    std::fprintf(stderr,
                 "qvdesk: a server result was never looked at (HRESULT 0x%08x, status %d)\n",
                 static_cast<unsigned>(hr_), static_cast<int>(istat_));
    std::abort();
}

ServerOutcome ServerResult::outcome() const
{
    look();
    // The HRESULT is tested first because a failed call also carries status -1 and would otherwise
    // pass for NotFoundOrRefused. With a successful HRESULT, status 3 gives NotReceived, -1
    // NotFoundOrRefused and, say, 5 ServerSaidNo.
    if (win::FAILED(hr_) || istat_ == kStatusTransportFailure) return ServerOutcome::NotReceived;
    if (istat_ == 0) return ServerOutcome::Answered;
    if (istat_ == kStatusNotFoundOrRefused) return ServerOutcome::NotFoundOrRefused;
    return ServerOutcome::ServerSaidNo;
}

std::optional<ErrorKind> ServerResult::error() const
{
    // This goes through outcome(), so asking for the error or the failure counts as looking.
    if (answered()) return std::nullopt;
    // An ended logon outranks the other kinds, so noting it can turn a Refused into Ended.
    // CutShort must be tested before unanswered(), which is true for it as well.
    if (ended_) return ErrorKind::Ended;
    if (unsent()) return ErrorKind::NotSent;
    if (win::FAILED(hr_) && code_ == qvlink::ErrorCode::CutShort) return ErrorKind::CutShort;
    if (unanswered() || code_ == qvlink::ErrorCode::NotReceived) return ErrorKind::NotReceived;
    if (win::SUCCEEDED(hr_) || code_ == qvlink::ErrorCode::Refused) return ErrorKind::Refused;
    // A failure that names no kind was raised by the library's own checks, or by an object
    // that is not the library's: either way nothing reached the server.
    return ErrorKind::Checked;
}

std::optional<ServerFailure> ServerResult::failure() const
{
    const std::optional<ErrorKind> kind = error();
    if (!kind) return std::nullopt;
    return ServerFailure{.kind = *kind,
                         .status = istat_,
                         .raised = win::FAILED(hr_),
                         .description = description_,
                         .described = described_};
}

win::HRESULT ServerResult::hr() const
{
    look();
    return hr_;
}

std::int32_t ServerResult::istat() const
{
    look();
    return istat_;
}

QString ServerResult::description() const
{
    look();
    return description_;
}

QString ServerResult::said() const
{
    look();
    return described_ ? description_ : QString();
}

bool ServerResult::unanswered() const
{
    // The library sets the transport status when the connection failed under a request it
    // sent, and raises an error of that kind when the reply never came or was cut short.
    return istat_ == kStatusTransportFailure ||
           (win::FAILED(hr_) &&
            (code_ == qvlink::ErrorCode::NotAnswered || code_ == qvlink::ErrorCode::CutShort));
}

bool ServerResult::unsent() const
{
    // Unlike outcome(), this and unanswered() leave looked_ alone, which lets noteStoreFailure()
    // use them without discharging the caller's duty.
    return win::FAILED(hr_) && code_ == qvlink::ErrorCode::NotSent;
}

bool ServerResult::sentUnanswered() const
{
    look();
    return store_ && unanswered();
}

void ServerResult::noteStoreFailure(const QString& logonEnded)
{
    // Once set, ended_ stays set even if a later note brings an empty sentence; the sentence
    // itself is replaced each time.
    ended_ = ended_ || !logonEnded.isEmpty();
    endedSentence_ = logonEnded;
    notedUnsent_ = false;
    notedStore_ = false;
    // The request was either answered or refused, or failed before sending for another reason, so
    // the note is the logon sentence alone, possibly empty.
    if (!unanswered() && !unsent()) {
        failureNote_ = logonEnded;
        return;
    }
    notedStore_ = true;
    // One of the two held to get here, so not unanswered means unsent.
    notedUnsent_ = !unanswered();
    failureNote_ = notedUnsent_ ? unsentStoreSentence() : unansweredStoreSentence();
    if (!logonEnded.isEmpty()) failureNote_ += QStringLiteral("\r\n\r\n") + logonEnded;
}

QString ServerResult::storeSentence() const
{
    // Rebuilt from the two flags, because failureNote_ may have the logon sentence appended.
    if (!notedStore_) return {};
    return notedUnsent_ ? unsentStoreSentence() : unansweredStoreSentence();
}

QString unansweredStoreSentence()
{
    return QStringLiteral(
        "The server's answer did not come: the change may have been made all the same.");
}

QString unsentStoreSentence()
{
    return QStringLiteral(
        "The change was not sent: the connection to the server had already been lost.");
}

} // namespace desk
