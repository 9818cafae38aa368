/*
 * Fetches an http or https URL into a local file through libcurl, writing to a partial file that
 * takes the target's name only after a complete 200 answer. downloadToFile sets up the handle and
 * runs it; during that run libcurl passes each block of the body to receive, which counts it,
 * creates the file at the first one and writes it. Both share one Transfer: libcurl reports a
 * refused block only as a write error, so receive leaves the reason there for downloadToFile to
 * turn into an outcome. Returning early without a commit discards what was written.
 */
#include "platform/mail/HttpDownload.h"

#include "platform/mail/Curl.h"
#include "platform/mail/TransferDeadline.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace mail {

namespace {

// The partial file of a transfer: removed unless it was completed and renamed. Made at the
// first data, so that a transfer that brings none leaves no file; written beside the target
// in the folder the one opener walked and holds.
class PartialFile {
public:
    explicit PartialFile(std::string target) : target_(std::move(target)) {}
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // False before the first data and also after a failed create, so it tells whether there is a
    // file to write to or commit.
    bool created() const { return writer_ && writer_->ok(); }

    [[nodiscard]] bool create()
    {
        writer_.emplace(target_, win::FileAccess::OwnerOnly);
        return writer_->ok();
    }

    // Needs a successful create first, as commit does: the writer is dereferenced unchecked.
    [[nodiscard]] bool write(const char* data, size_t size)
    {
        return writer_->write(std::string_view(data, size));
    }

    [[nodiscard]] bool commit() { return writer_->commit(); }

private:
    std::string target_;
    std::optional<win::AtomicFileWriter> writer_;
};

struct Transfer {
    PartialFile file;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0;
    // Nonzero marks a write error as a local file problem; downloadToFile tests it before
    // reporting FileError.
    int fileErrno = 0;
    bool failedCreating = false;
    bool tooLarge = false;
};

// The libcurl write callback: returning anything but the byte count offered ends the transfer with
// CURLE_WRITE_ERROR, so each failure path records its reason and returns 0.
size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Zero equals the count offered here, so this is no failure, and an empty body creates no
    // file.
    if (bytes == 0) return 0;
    // A length the server did not announce is counted as it comes.
    transfer->received += bytes;
    // Checked before writing, so the block that passes the limit never reaches the file. With a
    // limit of 1000, blocks of 900 and 100 are accepted and one further byte is refused.
    if (transfer->maxBytes != 0 && transfer->received > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    if (!transfer->file.created() && !transfer->file.create()) {
        transfer->fileErrno = errno;
        transfer->failedCreating = true;
        return 0;
    }
    if (!transfer->file.write(data, bytes)) {
        // EIO stands in when errno is 0, because a zero fileErrno would not be reported as a file
        // error.
        transfer->fileErrno = errno ? errno : EIO;
        return 0;
    }
    return bytes;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    // The prefix must be given in lower case, as only the text is folded. A text shorter than the
    // prefix yields a shorter substring and simply compares unequal.
    return win::ansiToLower(text.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}

} // namespace

bool isHttpUrl(const std::string& url)
{
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

DownloadResult downloadToFile(const std::string& url, const std::string& path,
                              const DownloadLimits& limits)
{
    DownloadResult result;
    if (!isHttpUrl(url)) {
        result.outcome = DownloadOutcome::Refused;
        return result;
    }
    // Before the handle, which calls into it until its end.
    TransferDeadline deadline(limits.totalSeconds);
    CurlEasy curl = makeCurlEasy();
    if (!curl) {
        result.message = "out of memory";
        return result;
    }
    CURL* h = curl.get();
    Transfer transfer{PartialFile(path)};
    transfer.maxBytes = limits.maxBytes;
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // isHttpUrl saw only the first URL; this holds the redirect targets to the same two schemes.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // Less than one byte a second over stallSeconds counts as a stall. A server that trickles just
    // above that is stopped by the total deadline instead.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    deadline.watch(h);
    // A length the server announces is refused before anything is written.
    if (limits.maxBytes != 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min<std::uint64_t>(
                             limits.maxBytes, std::numeric_limits<curl_off_t>::max())));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);

    // Asked before the other codes are looked at, so an expired total limit is reported as
    // TimedOut.
    if (deadline.ended(code)) {
        result.outcome = DownloadOutcome::TimedOut;
        return result;
    }
    if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer.tooLarge)) {
        result.outcome = DownloadOutcome::TooLarge;
        return result;
    }
    if (code == CURLE_WRITE_ERROR && transfer.fileErrno != 0) {
        result.outcome = DownloadOutcome::FileError;
        result.whileCreating = transfer.failedCreating;
        result.fileError = win::win32ErrorFromErrno(transfer.fileErrno);
        return result;
    }
    // Only a whole 200 answer is the file: a redirection left unfollowed (no Location, or
    // several choices) brings the server's page, and 206 a part of the file.
    if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && result.httpStatus != 200)) {
        result.outcome = DownloadOutcome::HttpError;
        return result;
    }
    if (code != CURLE_OK) {
        result.message = *detail ? detail : curl_easy_strerror(code);
        return result;
    }
    // False after an empty 200 answer: there is nothing to commit, any file already at the target
    // stays, and the result is Retrieved with fileCreated false.
    const bool made = transfer.file.created();
    if (made && !transfer.file.commit()) {
        result.outcome = DownloadOutcome::FileError;
        // The field starts as true, so a failed commit has to clear it to count as a writing
        // error.
        result.whileCreating = false;
        result.fileError = win::win32ErrorFromErrno(errno);
        return result;
    }
    result.outcome = DownloadOutcome::Retrieved;
    result.fileCreated = made;
    return result;
}

} // namespace mail
