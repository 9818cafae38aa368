/*
 * Gives the service programs small helpers over files, message boxes, processes, threads, the
 * service manager and the log. The log sink and the directory browser are process-wide hooks, each
 * guarded by a mutex and copied out before it is called. StartNTService leaves its reason in
 * m_error, which belongs to the object and has meaning only after a 0 result. The last-error
 * number is shared state too: GetLastErrorText without an argument and AddToMessageLog read it, so
 * they must run before another call changes it.
 */
#include "base/CGeneralUtility.h"

#include "base/CRunProgram.h"
#include "base/MessagePump.h"
#include "base/ProgramResources.h"
#include "base/SpawnProgram.h"

#include "platform/svc/ServiceManager.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/UserPath.h"

#include <QFile>
#include <QFileDialog>

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace qvbase {

namespace {

std::mutex sinkMutex;
// A static inside a function is built at first use, so the slot is ready even for code that runs
// during static initialisation.
MessageLogSink& sinkSlot()
{
    static MessageLogSink sink;
    return sink;
}

void writeSyslog(const std::string& source, const std::string& first, const std::string& text)
{
    // openlog may keep the pointer to the name instead of copying it, so source must stay alive
    // until closelog.
    openlog(source.c_str(), LOG_PID, LOG_DAEMON);
    // The text goes in as an argument, not as the format, so a percent sign in it is logged as it
    // stands.
    syslog(LOG_ERR, "%s", first.c_str());
    syslog(LOG_ERR, "%s", text.c_str());
    closelog();
}

std::mutex browserMutex;
DirectoryBrowser& browserSlot()
{
    static DirectoryBrowser browser;
    return browser;
}

std::string dialogBrowser(QWidget* owner, const std::string& title)
{
    const QString picked =
        QFileDialog::getExistingDirectory(owner, QString::fromStdU16String(win::ansiToUtf16(title)),
                                          QString(), QFileDialog::ShowDirsOnly);
    // The path is turned into the bytes the file system uses, not into the code page of the title.
    // A cancelled dialog gives an empty string.
    return QFile::encodeName(picked).toStdString();
}

QString boxText(const std::string& ansi)
{
    return QString::fromStdU16String(win::ansiToUtf16(ansi));
}

// Texts of the service manager's error numbers, which have no errno of their own.
const char* serviceErrorText(unsigned long code)
{
    switch (code) {
    case 1051:
        return "A stop control has been sent to a service that other running services are "
               "dependent on.";
    case 1052: return "The requested control is not valid for this service.";
    case 1053:
        return "The service did not respond to the start or control request in a timely fashion.";
    case 1056: return "An instance of the service is already running.";
    case 1057: return "The account name is invalid or does not exist.";
    case 1058: return "The service cannot be started because it is disabled.";
    case 1059: return "Circular service dependency was specified.";
    case 1060: return "The specified service does not exist as an installed service.";
    case 1061: return "The service cannot accept control messages at this time.";
    case 1062: return "The service has not been started.";
    case 1063: return "The service process could not connect to the service controller.";
    case 1067: return "The process terminated unexpectedly.";
    case 1068: return "The dependency service or group failed to start.";
    case 1072: return "The specified service has been marked for deletion.";
    case 1073: return "The specified service already exists.";
    case 1083:
        return "The executable program that this service is configured to run in does not "
               "implement the service.";
    default: return nullptr;
    }
}

bool statIs(const std::string& path, bool directory)
{
    struct stat info {};
    if (!win::lookUserPath(path, info)) return false;
    // With directory false, anything that exists and is not a directory matches, a device or
    // socket included. A path that cannot be looked up matches neither way.
    return S_ISDIR(info.st_mode) == directory;
}

} // namespace

MessageLogSink SetMessageLogSink(MessageLogSink sink)
{
    std::lock_guard lock(sinkMutex);
    // The old sink is moved out before the new one goes in, under one lock, so a caller can put
    // back exactly what it replaced.
    MessageLogSink previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

int CGeneralUtility::VerifyFileName(const std::string& path) const
{
    return statIs(path, false) ? 1 : 0;
}

int CGeneralUtility::DirectoryExists(const std::string& path) const
{
    return statIs(path, true) ? 1 : 0;
}

int CGeneralUtility::EstablishDirectory(const std::string& path) const
{
    if (DirectoryExists(path)) return 1;
    // The umask of the process still cuts the 0777. When the path exists as a file, mkdir fails
    // and the result is 0.
    return mkdir(path.c_str(), 0777) == 0 ? 1 : 0;
}

// For "/a/b/c.txt" it stores "c.txt", "b" and "a" and returns 3; the empty part before the first
// slash is left out. Elements past the returned count keep their old content, so the size of
// levels is not the number of parts.
int CGeneralUtility::ParseDirectoryLevels(const std::string& path, std::vector<std::string>& levels)
{
    std::string rest = path;
    int stored = 0;
    for (std::size_t slash = rest.rfind('/'); slash != std::string::npos; slash = rest.rfind('/')) {
        if (levels.size() <= static_cast<std::size_t>(stored)) levels.resize(stored + 1);
        levels[stored++] = rest.substr(slash + 1);
        rest.erase(slash);
    }
    return stored;
}

void CGeneralUtility::VerifyAllDirectories(const std::string& path) const
{
    std::vector<std::string> levels(10);
    const int n = ParseDirectoryLevels(path, levels);
    // An absolute path starts from an empty string, since its first slash is at position 0.
    std::string current = path.substr(0, path.find('/'));
    // Runs from the outermost directory inward and stops before index 0, the file name. For
    // "/a/b/c.txt" it checks "/a", then "/a/b".
    for (int i = n - 1; i >= 1; --i) {
        current += '/';
        current += levels[static_cast<std::size_t>(i)];
        // A directory that cannot be made ends the loop, since nothing below it could be made
        // either.
        if (!DirectoryExists(current) && mkdir(current.c_str(), 0777) != 0) return;
    }
}

std::string CGeneralUtility::GetProgramDirectory() const
{
    // Where the product's service programs are installed.
    return "/opt/quivra/bin/";
}

int CGeneralUtility::StartProcess(std::string directory, const std::string& program,
                                  const std::string& arguments, std::uint16_t /*showCmd*/,
                                  std::string* error)
{
    // error must not be null. Clearing it first keeps an old text from being taken for a failure
    // of this start.
    error->clear();
    // The directory serves both as the front of the program path and as the argument for the
    // working directory, so it needs its closing slash; an empty one becomes "/".
    if (directory.empty() || directory.back() != '/') directory += '/';
    pid_t pid = -1;
    const int rc =
        SpawnProgram(CRunProgram::ArgumentVector(directory + program, arguments), directory, pid);
    if (rc != 0) {
        *error = "Error starting process '" + program + "': " + std::strerror(rc);
        return 0;
    }
    // Nobody here waits for the program; it is reaped when it ends.
    m_pid = pid;
    // Without this the ended child would stay in the process table as a zombie until this process
    // ends.
    ReapLater(pid);
    return 1;
}

DirectoryBrowser SetDirectoryBrowser(DirectoryBrowser browser)
{
    std::lock_guard lock(browserMutex);
    DirectoryBrowser previous = std::move(browserSlot());
    browserSlot() = std::move(browser);
    return previous;
}

std::string CGeneralUtility::BrowseForDirectory(QWidget* owner) const
{
    DirectoryBrowser browser;
    {
        // Only the copy is made under the lock. Holding it while the user picks would block
        // SetDirectoryBrowser until the dialog closes.
        std::lock_guard lock(browserMutex);
        browser = browserSlot();
    }
    std::string picked =
        browser ? browser(owner, "Select a Directory") : dialogBrowser(owner, "Select a Directory");
    // An empty result must stay empty, or a cancelled choice would turn into the root directory.
    if (!picked.empty() && picked.back() != '/') picked += '/';
    return picked;
}

void CGeneralUtility::Message(const std::string& text) const
{
    (void)ui::MsgBox(boxText(text));
}

int CGeneralUtility::MessageYesNo(const std::string& text) const
{
    return ui::MsgBox(boxText(text), ui::vbYesNo);
}

int CGeneralUtility::GetSelectedItem(const ui::ListView* list) const
{
    if (list == nullptr) return -1;
    // Only top-level rows are looked at, and with several selected the lowest index wins.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) return i;
    return -1;
}

std::string CGeneralUtility::GetVersionInfo(const std::string& key) const
{
    return VersionResourceValue(key);
}

int CGeneralUtility::WaitForThread(const CWorkerThread* thread, int timeout) const
{
    if (thread == nullptr) return 0;
    // A negative timeout takes the wait without a limit, so the result can only be 1. Neither
    // branch pumps messages; WaitForThreadEnd does.
    if (timeout < 0) {
        thread->WaitForEnd();
        return 1;
    }
    return thread->WaitForEnd(std::chrono::milliseconds(timeout)) ? 1 : 0;
}

void CGeneralUtility::WaitForThreadEnd(const CWorkerThread* thread) const
{
    if (thread == nullptr) return;
    // The thread is tested before the first pause, so one that has ended costs no wait. The limit
    // allows 1001 pauses of 10 ms, about 10 seconds, and the caller is not told whether the thread
    // ended or the time ran out.
    for (int tests = 1; !thread->HasEnded(); ++tests) {
        if (tests > 1001) return;
        MessagePump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int CGeneralUtility::ServiceIsRunning(const std::string& serviceName) const
{
    return ServiceMatchesState(serviceName, svc::SERVICE_RUNNING);
}

int CGeneralUtility::ServiceIsStopped(const std::string& serviceName) const
{
    return ServiceMatchesState(serviceName, svc::SERVICE_STOPPED);
}

// A failed open or query gives 0, the same as another state. ServiceIsRunning and ServiceIsStopped
// can therefore both be 0, for a missing service or one that is just starting, and one must not be
// read as the opposite of the other.
int CGeneralUtility::ServiceMatchesState(const std::string& serviceName, unsigned long state) const
{
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT));
    if (!manager) return 0;
    const svc::ScHandle service(
        svc::OpenService(manager.get(), serviceName, svc::SERVICE_QUERY_STATUS));
    if (!service) return 0;
    svc::SERVICE_STATUS status;
    return svc::QueryServiceStatus(service.get(), &status) && status.dwCurrentState == state ? 1
                                                                                             : 0;
}

int CGeneralUtility::StartNTService(unsigned id)
{
    std::string name;
    (void)LoadStringResource(id, name);
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT));
    if (!manager) {
        m_error = "Error Opening SC Manager: " + GetLastErrorText();
        return 0;
    }
    const svc::ScHandle service(
        svc::OpenService(manager.get(), name, svc::SERVICE_QUERY_STATUS | svc::SERVICE_START));
    if (!service) {
        // The error number is read straight after the failed open, before another call can replace
        // it.
        m_error = win::GetLastError() == win::ERROR_SERVICE_DOES_NOT_EXIST
                      ? "VXHUV7008-Request to start a service that does not exist"
                      : "OpenService Failed: " + GetLastErrorText();
        return 0;
    }
    svc::SERVICE_STATUS status;
    // A service whose state cannot be read is not started blind.
    if (!svc::QueryServiceStatus(service.get(), &status)) {
        m_error = "QueryServiceStatus failed: " + GetLastErrorText();
        return 0;
    }
    // Only a stopped service is sent a start; any other state returns at once, without the wait
    // below.
    if (status.dwCurrentState != svc::SERVICE_STOPPED) return 1;
    if (!svc::StartService(service.get())) {
        m_error = "StartService failed: " + GetLastErrorText();
        return 0;
    }
    // There are fifteen checks with a pause of one second before each but the first, so the pauses
    // add up to 14 seconds at most.
    for (int check = 0; check < 15; ++check) {
        if (check > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!svc::QueryServiceStatus(service.get(), &status) ||
            status.dwCurrentState == svc::SERVICE_RUNNING)
            return 1;
        // Stopped again: it will not come to run by waiting.
        if (status.dwCurrentState == svc::SERVICE_STOPPED) break;
    }
    m_error = "Service failed to start";
    return 0;
}

std::string CGeneralUtility::GetLastErrorText(unsigned long code)
{
    // The service texts come first. Code 1060, for example, gives its sentence followed by "
    // (0x424)".
    if (const char* text = serviceErrorText(code)) {
        char formatted[512];
        std::snprintf(formatted, sizeof formatted, "%s (0x%lx)", text, code);
        return formatted;
    }
    // The system's texts are those of the errno value the error number stands for.
    for (int e = 1; e < 134; ++e) {
        if (win::win32ErrorFromErrno(e) != code) continue;
        char text[512];
        std::snprintf(text, sizeof text, "%s (0x%lx)", std::strerror(e), code);
        return text;
    }
    return {};
}

std::string CGeneralUtility::GetLastErrorText() const
{
    return GetLastErrorText(win::GetLastError());
}

// Unlike GetLastErrorText, this adds no hex code, and an unlisted number gives an empty string.
std::string CGeneralUtility::SocketErrorText(unsigned long code)
{
    switch (code) {
    case 10053: return "Software caused connection abort";
    case 10054: return "Connection reset by peer";
    case 10056: return "Socket is already connected";
    case 10057: return "Socket is not connected";
    case 10058: return "Peer socket has shut down";
    case 10061: return "Connection refused";
    default: return {};
    }
}

void CGeneralUtility::AddToMessageLog(std::string source, const std::string& text) const
{
    // Read before anything else here, since the later steps could change it.
    const unsigned long lastError = win::GetLastError();
    if (source.empty()) source = "OM";
    char first[256];
    // With no source and last error 2 the line is "OM error: 2"; a very long source is cut to fit
    // the buffer.
    std::snprintf(first, sizeof first, "%s error: %d", source.c_str(), static_cast<int>(lastError));
    MessageLogSink sink;
    {
        std::lock_guard lock(sinkMutex);
        // The sink is called from a copy after the lock is released, so it may itself log or
        // replace the sink without a deadlock.
        sink = sinkSlot();
    }
    if (sink)
        sink(source, first, text);
    else
        writeSyslog(source, first, text);
}

std::string CGeneralUtility::GetThisHostName() const
{
    // The buffer is zeroed and its last byte is not offered to gethostname, so the name is
    // terminated even when it was cut.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    std::string host = name;
    // The domain part goes first, then the length limit applies: "accounting-server-2" becomes
    // "accounting-serv".
    if (const std::size_t dot = host.find('.'); dot != std::string::npos) host.erase(dot);
    return host.substr(0, 15);
}

void CGeneralUtility::MessagePump()
{
    PumpWaitingMessages();
}

} // namespace qvbase
