#include "platform/mail/HttpDownload.h"

#include "platform/mail/Curl.h"
#include "platform/mail/TransferDeadline.h"
#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/TemporaryName.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

namespace mail {

namespace {

// The partial file of a transfer: removed unless it was completed and renamed.
class PartialFile {
public:
    explicit PartialFile(std::string target) : target_(std::move(target)) {}
    ~PartialFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!temp_.empty()) ::unlink(temp_.c_str());
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool created() const { return fd_ >= 0; }

    [[nodiscard]] bool create()
    {
        std::string pattern = win::temporaryTemplate(target_);
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return false;
        temp_ = name.data();
        return true;
    }

    [[nodiscard]] bool write(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    [[nodiscard]] bool commit()
    {
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            return false;
        }
        fd_ = -1;
        if (::rename(temp_.c_str(), target_.c_str()) != 0) return false;
        temp_.clear();
        return true;
    }

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

struct Transfer {
    PartialFile file;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0;
    int fileErrno = 0;
    bool failedCreating = false;
    bool tooLarge = false;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes == 0) return 0;
    // A length the server did not announce is counted as it comes.
    transfer->received += bytes;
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
        transfer->fileErrno = errno ? errno : EIO;
        return 0;
    }
    return bytes;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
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
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    deadline.watch(h);
    // A length the server announces is refused before anything is written.
    if (limits.maxBytes != 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min<std::uint64_t>(
                             limits.maxBytes, std::numeric_limits<curl_off_t>::max())));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);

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
    const bool made = transfer.file.created();
    if (made && !transfer.file.commit()) {
        result.outcome = DownloadOutcome::FileError;
        result.whileCreating = false;
        result.fileError = win::win32ErrorFromErrno(errno);
        return result;
    }
    result.outcome = DownloadOutcome::Retrieved;
    result.fileCreated = made;
    return result;
}

} // namespace mail
