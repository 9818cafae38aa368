#include "base/CRunProgram.h"

#include "base/MessagePump.h"
#include "base/SpawnProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace qvbase {

int CRunProgram::StartAndWait(const std::string& commandLine, int limit)
{
    std::string directory, file, arguments;
    if (!SplitCommandLine(commandLine, directory, file, arguments)) {
        m_error = "The command line '" + commandLine + "' opens a quote it does not close.";
        return 0;
    }
    return StartAndWait(std::move(directory), std::move(file), std::move(arguments), limit);
}

int CRunProgram::StartAndWait(std::string directory, std::string file, std::string arguments,
                              int limit)
{
    m_wait = 1;
    return Start(std::move(directory), std::move(file), std::move(arguments), limit);
}

int CRunProgram::Start(std::string directory, std::string file, std::string arguments, int limit)
{
    m_exitCode = 0;
    if (m_systemProgram) {
        directory = kSystemDirectory;
    } else if (directory.empty()) {
        char current[4096];
        if (getcwd(current, sizeof current) != nullptr) directory = current;
    }
    if (file.empty()) {
        // A failed start always says why: the caller shows this text.
        m_error = "No program was named to start.";
        m_wait = 0;
        return 0;
    }
    return Process(directory, file, arguments, limit);
}

int CRunProgram::Process(const std::string& directory, const std::string& file,
                         const std::string& arguments, int limit)
{
    m_reaped = false;
    m_ended.reset();
    m_process.reset();
    if (!StartProcess(directory, file, arguments, static_cast<std::uint16_t>(m_showCmd),
                      &m_error)) {
        m_wait = 0;
        return 0;
    }
    int result = 1;
    if (m_wait) {
        result = WaitForLastThread(limit > 0 ? limit : -1);
        if (m_reaped) {
            m_exitCode = WIFEXITED(m_status) ? static_cast<std::uint32_t>(WEXITSTATUS(m_status))
                                             // A program ended by a signal: the shell's convention.
                                             : static_cast<std::uint32_t>(128 + WTERMSIG(m_status));
        } else {
            m_exitCode = kStillActive;
        }
    }
    if (!m_reaped) m_ended = ReapLater(m_pid);
    m_wait = 0;
    return result;
}

int CRunProgram::StartProcess(std::string directory, const std::string& file,
                              const std::string& arguments, std::uint16_t /*showCmd*/,
                              std::string* error)
{
    if (directory.empty() || directory.back() != '/') directory += '/';
    if (m_runningDir.empty()) m_runningDir = directory;
    // The root alone stands for "no directory given": the caller's current one.
    if (m_runningDir == "/") m_runningDir.clear();

    const std::string path = directory + file;
    error->clear();
    pid_t pid = -1;
    const int rc = SpawnProgram(ArgumentVector(path, arguments), m_runningDir, pid);
    if (rc != 0) {
        *error =
            "Error starting process '" + file + "' under '" + directory + "': " + std::strerror(rc);
        return 0;
    }
    m_pid = pid;
    m_process = std::make_shared<const win::UniqueFd>(HoldProcess(pid));
    return 1;
}

int CRunProgram::WaitForLastThread(int limit)
{
    int counted = 0;
    for (;;) {
        int status = 0;
        const pid_t rc = waitpid(m_pid, &status, WNOHANG);
        if (rc == m_pid) {
            m_reaped = true;
            m_status = status;
            return 1;
        }
        if (rc < 0 && errno != EINTR) {
            // The system reaped it unasked (the host ignores SIGCHLD): it has ended, and its
            // status is read from the hold on its process. Where the system kept none, the
            // end is still no success: the caller is told the exit code is not known.
            m_reaped = true;
            if (const std::optional<int> reaped =
                    m_process ? ReapedStatus(*m_process) : std::nullopt) {
                m_status = *reaped;
                return 1;
            }
            m_status = 0;
            m_error = "The program ended, but its exit code could not be learnt.";
            return 0;
        }
        if (limit >= 0 && counted > limit) return 0;
        MessagePump();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        counted += 100;
    }
}

void CRunProgram::MessagePump()
{
    PumpWaitingMessages();
}

int CRunProgram::SplitCommandLine(const std::string& commandLine, std::string& directory,
                                  std::string& file, std::string& arguments)
{
    directory.clear();
    file.clear();
    arguments.clear();
    std::string path;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t close = commandLine.find('"', 1);
        if (close == std::string::npos) return 0;
        path = commandLine.substr(1, close - 1);
        arguments = commandLine.substr(close + 1);
    } else if (const std::size_t blank = commandLine.find_first_of(" \t");
               blank != std::string::npos) {
        // A tab ends the path as a blank does, as the command-line rules have it.
        path = commandLine.substr(0, blank);
        arguments = commandLine.substr(blank + 1);
    } else {
        path = commandLine;
    }
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) {
        directory = path.substr(0, slash);
        file = path.substr(slash + 1);
    } else {
        file = path;
    }
    return 1;
}

std::vector<std::string> CRunProgram::ArgumentVector(const std::string& path,
                                                     const std::string& arguments)
{
    // The command-line rules of the C runtime that the product's programs were written for:
    // 2n backslashes before a double quote give n backslashes and the quote groups; 2n+1
    // give n backslashes and a quote of the argument's own; other backslashes are kept; a
    // quote right after a closing one inside a group is a quote of the argument's own.
    std::vector<std::string> args{path};
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char c = arguments[i];
        if (c == '\\') {
            std::size_t run = 0;
            while (i + run < arguments.size() && arguments[i + run] == '\\')
                ++run;
            inWord = true;
            if (i + run < arguments.size() && arguments[i + run] == '"') {
                current.append(run / 2, '\\');
                if (run % 2 == 1) {
                    current += '"';
                    i += run; // the quote is taken
                } else {
                    i += run - 1; // the quote groups, next round
                }
            } else {
                current.append(run, '\\');
                i += run - 1;
            }
        } else if (c == '"') {
            inWord = true;
            if (quoted && i + 1 < arguments.size() && arguments[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) args.push_back(std::move(current));
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) args.push_back(std::move(current));
    return args;
}

} // namespace qvbase
