#pragma once
// Starts another program from a directory, a file name and arguments, optionally waits
// for it while the caller's events keep flowing, and keeps the exit code and the error
// text of the last start.
//
// Programs start from an argument list, never through a shell: the file is the program,
// the arguments are split at blanks (double quotes group), so a path with a blank names
// exactly that program. Paths use "/".
#include "platform/win/UniqueFd.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvbase {

class CRunProgram {
public:
    CRunProgram() = default;
    CRunProgram(const CRunProgram&) = default;
    CRunProgram& operator=(const CRunProgram&) = default;
    virtual ~CRunProgram() = default;

    // The current directory of started programs; fixed by the first start when empty.
    void SetRunningDir(std::string directory) { m_runningDir = std::move(directory); }
    // Kept for the callers that set it; a started program has no window to show.
    void SetShowCmd(int showCmd) { m_showCmd = showCmd; }
    // Every start then runs from the system program directory.
    void SetSystemProgram(int systemProgram) { m_systemProgram = systemProgram; }

    // Splits the command line and starts it, waiting at most `limit` ms (0 or below: until
    // the program ends). TRUE when it started and, waited for, ended within the limit.
    int StartAndWait(const std::string& commandLine, int limit);
    int StartAndWait(std::string directory, std::string file, std::string arguments, int limit);
    // Starts the program; waits only for a StartAndWait.
    int Start(std::string directory, std::string file, std::string arguments, int limit);

    const std::string& GetError() const { return m_error; }
    // The program's exit code after a waited start; 259 while it still ran.
    std::uint32_t GetExitCode() const { return m_exitCode; }
    std::uint32_t LastProcID() const { return static_cast<std::uint32_t>(m_pid); }
    // The last start's process and main thread. Both are the process id here (a process's
    // main thread has its id); the process is reaped by then or left to the reaper.
    pid_t LastProcHandle() const { return m_pid; }
    pid_t LastThread() const { return m_pid; }
    // TRUE while the last program started has not ended; FALSE after a failed start. A
    // console that started a program without waiting asks it whether that program, and no
    // other of the same name, still runs.
    [[nodiscard]] int LastProgramIsRunning() const { return m_ended && !m_ended->load() ? 1 : 0; }

    static constexpr std::uint32_t kStillActive = 259;
    // The directory of SetSystemProgram.
    static constexpr const char* kSystemDirectory = "/usr/bin";

    // Splits a command line into directory (without its last "/"), file and arguments
    // (what follows the path, its leading blank kept; an unquoted path ends at a blank or a
    // tab). FALSE, all empty, for an opening quote without its closing one.
    static int SplitCommandLine(const std::string& commandLine, std::string& directory,
                                std::string& file, std::string& arguments);
    // The argument vector a start hands the program: the path, then the arguments split
    // at blanks, double quotes grouping (the quotes themselves dropped), a backslash before
    // a double quote passing it on as part of the argument (\" gives ", \\" gives \ and
    // groups), as the C runtime's command-line rules read them.
    static std::vector<std::string> ArgumentVector(const std::string& path,
                                                   const std::string& arguments);

protected:
    int Process(const std::string& directory, const std::string& file, const std::string& arguments,
                int limit);
    // Creates the process; a derived class may create it otherwise. On failure fills
    // `error` and returns FALSE.
    virtual int StartProcess(std::string directory, const std::string& file,
                             const std::string& arguments, std::uint16_t showCmd,
                             std::string* error);
    // Waits for the last started program in 100 ms steps, pumping events between them;
    // a negative limit: none. TRUE when it ended.
    int WaitForLastThread(int limit);
    static void MessagePump();

    pid_t m_pid = -1;

private:
    std::string m_runningDir;
    int m_showCmd = 0;
    int m_systemProgram = 0;
    int m_wait = 0;
    std::uint32_t m_exitCode = 0;
    std::string m_error;
    // Set once the last program was reaped with its exit status.
    bool m_reaped = false;
    int m_status = 0;
    // Set by the reaper once a program nobody waited for to its end has ended.
    std::shared_ptr<const std::atomic<bool>> m_ended;
    // The last program's process, whose exit status stays readable when the system reaps
    // it unasked (the host ignores SIGCHLD).
    std::shared_ptr<const win::UniqueFd> m_process;
};

} // namespace qvbase
