#include "components/postrix/QVEmail.h"

#include "platform/com/Bstr.h"
#include "platform/mail/HttpDownload.h"
#include "platform/mail/MailHandOff.h"
#include "platform/mail/MailSettings.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/UserPath.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <exception>

namespace postrix {

namespace {

constexpr const char* kSubject = "Quivra Report";
constexpr const char* kBody = "The attached report is sent from Quivra";
constexpr const char* kTraceFileName = "postrixtrace.txt";

// The trace file lies in the temp directory, which other users may share (TEMP unset is
// "/"; a shared /tmp): a name planted there as a link to another file, or a file of
// another user's, must not receive the trace. Opened without following a link, and used
// only when it is a plain file of this user's with no other name. Opened without waiting:
// a pipe planted under the name would hold the open until something reads it.
std::FILE* openTraceFile(const std::string& path)
{
    win::UserPath name;
    if (name.resolve(path, win::UserPath::LastLink::Refuse) != 0) return nullptr;
    struct stat info {};
    win::UniqueFd held = name.openOrCreate(O_WRONLY | O_APPEND, 0600, &info);
    if (!held || info.st_uid != ::geteuid() || info.st_nlink != 1) return nullptr;
    const int fd = held.release();
    std::FILE* file = ::fdopen(fd, "ab");
    if (!file) ::close(fd);
    return file;
}
// The default mail program whose presence selects the desktop-client path.
constexpr const char* kDesktopClientName = "Microsoft Outlook";

// The component keeps its texts in UTF-8, the file system's encoding: a path reaches the
// file system whole, whatever characters it holds, where the code page would turn those
// it lacks into "?" and name another file.
std::string textOf(BSTR text)
{
    return win::utf16ToUtf8(com::bstrView(text));
}

std::string textOf(const QString& text)
{
    return text.toStdString();
}

// At most `count` characters of a UTF-8 text, never half of one.
std::string firstCharacters(const std::string& text, std::size_t count)
{
    const std::u16string wide = win::utf8ToUtf16(text);
    return wide.size() <= count ? text
                                : win::utf16ToUtf8(std::u16string_view(wide).substr(0, count));
}

// A file path as the path of a URL: every part between its "/" percent-encoded. Its names
// are file names, which may hold a blank, "#", "?" or "%": raw, such a URL is refused, cut
// at the "#" or "?" (another file fetched in the attachment's place), or read as an escape.
std::string urlPathOf(const std::string& path)
{
    return QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

mail::Message attachmentMessage(const std::string& localPath)
{
    mail::Message message;
    message.subject = QString::fromLatin1(kSubject);
    message.body = QString::fromLatin1(kBody);
    message.attachments = {QString::fromStdString(localPath)};
    return message;
}

} // namespace

QVEmail::QVEmail()
{
    FindTempDirectory();
}

QVEmail::~QVEmail()
{
    if (m_bTraceOpen) WriteTrace(std::string(39, '-'));
}

HRESULT QVEmail::put_ServerAttPath(BSTR newVal)
{
    m_strServerAttPath = textOf(newVal);
    WriteTrace("ServerAttPath: setting value " + m_strServerAttPath);
    return win::S_OK;
}

HRESULT QVEmail::put_ServerName(BSTR newVal)
{
    m_strServerName = textOf(newVal);
    WriteTrace("ServerName: setting value " + m_strServerName);
    return win::S_OK;
}

HRESULT QVEmail::put_HTTP_MetaPath(BSTR newVal)
{
    m_strMetaPath = textOf(newVal);
    WriteTrace("MetaPath: setting value " + m_strMetaPath);
    return win::S_OK;
}

HRESULT QVEmail::get_LastError(BSTR* pVal)
{
    if (!pVal) return win::E_POINTER;
    *pVal = com::Bstr::fromUtf8(m_strLastError).detach();
    return win::S_OK;
}

HRESULT QVEmail::get_ErrorsFound(std::int32_t* pVal)
{
    if (!pVal) return win::E_POINTER;
    *pVal = m_lErrorsFound;
    return win::S_OK;
}

HRESULT QVEmail::put_Trace(std::int32_t newVal)
{
    if (newVal & 1) {
        m_bTrace = true;
        // A second switch-on keeps the file already open.
        if (!m_bTraceOpen) {
            const std::string path = m_strTempDir + kTraceFileName;
            m_traceFile.reset(openTraceFile(path));
            if (!m_traceFile) {
                SetError("unable to open '" + path);
                return win::S_OK;
            }
            m_bTraceOpen = true;
        }
    } else {
        m_bTrace = false;
    }
    m_bForceMAPI = (newVal & 2) != 0;
    return win::S_OK;
}

HRESULT QVEmail::DoEmailWithAttachment()
{
    // Nothing may escape an automation member; an unexpected failure is one more error.
    try {
        SendAttachment();
    } catch (const std::exception& e) {
        SetError(e.what());
    }
    // Whatever became of the send, what it downloaded goes with its folder.
    m_downloadFolder.reset();
    return win::S_OK;
}

void QVEmail::SendAttachment()
{
    WriteTrace("Starting DoEmailWithAttachment()");
    if (!RetrieveAttachment()) return;
    if (!SendMail()) return;
    if (m_bDeleteAfterSend) {
        WriteTrace("Deleting local temp file");
        m_downloadFolder.reset();
    }
}

namespace {

// An answer below 400 that is not 200 is no error page the code alone explains: the user
// is told why it is not the file.
std::string notTheFile(long httpStatus)
{
    if (httpStatus >= 400) return {};
    if (httpStatus == 206) return ": the server sent only a part of the file";
    if (httpStatus >= 300) return ": the server sent a redirection, not the file";
    return ": the server's answer is not the file";
}

} // namespace

bool QVEmail::RetrieveAttachment()
{
    if (m_strServerName.empty()) {
        WriteTrace("No server specified; assuming non-Web context");
        m_bDeleteAfterSend = false;
        m_strLocalPath = m_strServerAttPath;
        struct stat info {};
        if (!m_strLocalPath.empty() && win::lookUserPath(m_strLocalPath, info)) return true;
        SetError("In non-Web context, attachment file '" + m_strLocalPath + "' doesn't exist");
        return false;
    }

    // Only a file fetched by this send is ever deleted after it; a local attachment of an
    // earlier send does not stop that.
    m_bDeleteAfterSend = false;
    if (!PrepareDownloadNames()) return false;
    const std::string url =
        (m_strServerName.find("://") != std::string::npos ? m_strServerName
                                                          : "http://" + m_strServerName) +
        urlPathOf(m_strUrlPath + "/" + m_strWebFile);
    WriteTrace("RetrieveAttachment: Working with '" + url + "'");

    const mail::DownloadLimits limits = mail::downloadLimits(mail::readMailSettings());
    const mail::DownloadResult download = mail::downloadToFile(url, m_strLocalPath, limits);
    switch (download.outcome) {
    case mail::DownloadOutcome::Refused: SetError("OpenURL failed for '" + url + "'"); return false;
    case mail::DownloadOutcome::HttpError:
        SetError("Error accessing '" + url + "': code: " + std::to_string(download.httpStatus) +
                 notTheFile(download.httpStatus));
        return false;
    case mail::DownloadOutcome::TooLarge:
        SetError("Error accessing '" + url + "': the file is larger than " +
                 std::to_string(limits.maxBytes / 1024) + " KB");
        return false;
    case mail::DownloadOutcome::TimedOut:
        SetError("Error exception accessing url '" + url + "': the download took longer than " +
                 std::to_string(limits.totalSeconds) +
                 (limits.totalSeconds == 1 ? " second" : " seconds"));
        return false;
    case mail::DownloadOutcome::TransferError:
        SetError("Error exception accessing url '" + url +
                 "': " + firstCharacters(download.message, 255));
        return false;
    case mail::DownloadOutcome::FileError:
        WriteTrace("RetrieveAttachment: Starting to retrieve file");
        SetError(std::string(download.whileCreating ? "Failed opening" : "Failed writing") +
                 " temp attachment file: error # " + std::to_string(download.fileError));
        return false;
    case mail::DownloadOutcome::Retrieved: break;
    }
    WriteTrace("RetrieveAttachment: Starting to retrieve file");
    // A download that brought nothing leaves nothing to attach: mailing no report, or an
    // older file that happens to have the name, would be worse than saying so.
    if (!download.fileCreated) {
        SetError("Error accessing '" + url + "': nothing was received");
        return false;
    }
    WriteTrace("RetrieveAttachment: Finished retrieving file");
    m_bDeleteAfterSend = true;
    return true;
}

bool QVEmail::PrepareDownloadNames()
{
    m_strWebFile = "notset";
    const std::size_t slash = m_strServerAttPath.rfind('\\');
    const std::string fileName =
        slash == std::string::npos ? m_strServerAttPath : m_strServerAttPath.substr(slash + 1);
    if (slash != std::string::npos && slash > 0) {
        const std::size_t before = m_strServerAttPath.rfind('\\', slash - 1);
        if (before != std::string::npos)
            m_strWebFile =
                m_strServerAttPath.substr(before + 1, slash - before - 1) + "/" + fileName;
    }
    // The downloaded copy is a plain name inside the send's own folder, whatever the web
    // server's path holds.
    const std::string localName = win::baseName(fileName);
    if (!win::isSafeName(localName)) {
        SetError("Attachment file name '" + fileName + "' cannot be used for a local file");
        return false;
    }
    m_downloadFolder.emplace(m_strTempDir);
    if (!m_downloadFolder->made()) {
        SetError("Failed opening temp attachment file: error # " +
                 std::to_string(m_downloadFolder->error()));
        return false;
    }
    m_strLocalPath = m_downloadFolder->path() + localName;

    const std::size_t root = win::ansiToLower(m_strMetaPath).find("/root");
    if (root != std::string::npos) m_strUrlPath = m_strMetaPath.substr(root + 5);
    return true;
}

bool QVEmail::SendMail()
{
    if (m_bForceMAPI || !IsOutlookDefaultClient()) return UseMAPIClient();
    return UseOutlookClient();
}

bool QVEmail::IsOutlookDefaultClient() const
{
    return mail::defaultMailClient() == QLatin1String(kDesktopClientName);
}

// The desktop-client path: the configured composer gets the message to show the user.
bool QVEmail::UseOutlookClient()
{
    WriteTrace("UseOutlookClient: Creating Outlook Application Object");
    const mail::SendResult result =
        mail::sendMail(mail::MailPath::DesktopClient, attachmentMessage(m_strLocalPath));
    if (!result.ok()) {
        SetError(textOf(result.error));
        return false;
    }
    WriteTrace("UseOutlookClient: Return from showing Outlook Client window");
    return true;
}

// The dialog path: the compose dialog, then SMTP or sendmail. A user who cancels is no
// error, as a cancelled send dialog never was; a failed login or send is one.
bool QVEmail::UseMAPIClient()
{
    WriteTrace("UseMAPIClient: Loading MAPI32 dll");
    WriteTrace("UseMAPIClient: Getting MAPISendMail routine");
    const mail::SendResult result =
        mail::sendMail(mail::MailPath::Dialog, attachmentMessage(m_strLocalPath));
    WriteTrace("UseMAPIClient:  Finished with MAPI");
    if (!result.ok()) {
        SetError(textOf(result.error));
        return false;
    }
    return true;
}

void QVEmail::SetError(const std::string& text)
{
    m_strLastError = text;
    m_lErrorsFound = 1;
}

void QVEmail::FindTempDirectory()
{
    m_strTempDir.clear();
    for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            m_strTempDir = value;
            break;
        }
    }
    if (m_strTempDir.empty()) m_strTempDir = "/tmp";
    if (m_strTempDir.back() != '/') m_strTempDir += '/';
}

void QVEmail::WriteTrace(const std::string& text)
{
    if (!m_bTrace || !m_bTraceOpen) return;
    char stamp[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%m-%d-%Y %H.%M.%S: ", &local);
    std::fputs(stamp, m_traceFile.get());
    std::fputs(text.c_str(), m_traceFile.get());
    std::fputs("\r\n", m_traceFile.get());
    std::fflush(m_traceFile.get());
}

} // namespace postrix
