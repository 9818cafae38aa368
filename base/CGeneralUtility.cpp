#include "base/CGeneralUtility.h"

#include "base/CRunProgram.h"
#include "base/MessagePump.h"
#include "base/SpawnProgram.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace qvbase {

namespace {

std::mutex sinkMutex;
MessageLogSink& sinkSlot()
{
    static MessageLogSink sink;
    return sink;
}

void writeSyslog(const std::string& source, const std::string& first, const std::string& text)
{
    openlog(source.c_str(), LOG_PID, LOG_DAEMON);
    syslog(LOG_ERR, "%s", first.c_str());
    syslog(LOG_ERR, "%s", text.c_str());
    closelog();
}

bool statIs(const std::string& path, bool directory)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) == directory;
}

} // namespace

MessageLogSink SetMessageLogSink(MessageLogSink sink)
{
    std::lock_guard lock(sinkMutex);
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
    return mkdir(path.c_str(), 0777) == 0 ? 1 : 0;
}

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
    std::string current = path.substr(0, path.find('/'));
    for (int i = n - 1; i >= 1; --i) {
        current += '/';
        current += levels[static_cast<std::size_t>(i)];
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
    error->clear();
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
    ReapLater(pid);
    return 1;
}

std::string CGeneralUtility::GetLastErrorText(unsigned long code)
{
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
    const unsigned long lastError = win::GetLastError();
    if (source.empty()) source = "OM";
    char first[256];
    std::snprintf(first, sizeof first, "%s error: %d", source.c_str(), static_cast<int>(lastError));
    MessageLogSink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = sinkSlot();
    }
    if (sink)
        sink(source, first, text);
    else
        writeSyslog(source, first, text);
}

std::string CGeneralUtility::GetThisHostName() const
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    std::string host = name;
    if (const std::size_t dot = host.find('.'); dot != std::string::npos) host.erase(dot);
    return host.substr(0, 15);
}

void CGeneralUtility::MessagePump()
{
    PumpWaitingMessages();
}

} // namespace qvbase
