#pragma once
// Fetches one file over HTTP or HTTPS into a local path. Nothing but http and https is
// ever fetched. The bytes go to a new file beside the target, created exclusively, and
// are renamed onto the target only when the transfer is complete; a failed transfer
// leaves nothing behind, and an empty one creates no file at all. Connecting, a stalled
// transfer and the whole transfer have time limits, and the file a size limit: a server
// that sends a byte a second, or without end, must not hold the caller or fill the disk.
#include <cstdint>
#include <string>

namespace mail {

enum class DownloadOutcome {
    Retrieved,    // complete (possibly empty: then no file was made)
    Refused,      // not an http or https URL
    HttpError,    // the server answered with any status but 200: an error, a redirection
                  // not followed, or a part of the file
    FileError,    // the local file could not be created or written
    TooLarge,     // the file is larger than the size limit
    TimedOut,     // the whole transfer took longer than its limit
    TransferError // no answer, a broken or stalled transfer
};

struct [[nodiscard]] DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::TransferError;
    long httpStatus = 0;
    bool fileCreated = false;  // Retrieved: the target now exists
    bool whileCreating = true; // FileError: at creating (else at writing) the file
    unsigned fileError = 0;    // FileError: the Win32 error number
    std::string message;       // TransferError: the transfer library's text
};

struct DownloadLimits {
    long connectSeconds = 30;
    long stallSeconds = 60;              // no byte for this long ends the transfer
    long totalSeconds = 600;             // the whole transfer; 0: no limit
    std::uint64_t maxBytes = 512u << 20; // the file; 0: no limit
};

bool isHttpUrl(const std::string& url);

DownloadResult downloadToFile(const std::string& url, const std::string& path,
                              const DownloadLimits& limits = {});

} // namespace mail
