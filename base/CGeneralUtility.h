#pragma once
// A toolbox the service programs make wherever they need one of its services: platform
// checks, file and directory checks, starting a program, the event log, texts for system
// and socket error codes, the computer name. Paths use "/".
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qvbase {

// Where event-log entries go: syslog unless a test put its own sink in place.
using MessageLogSink = std::function<void(const std::string& source, const std::string& first,
                                          const std::string& text)>;
// Returns the sink it replaces; an empty one puts syslog back.
MessageLogSink SetMessageLogSink(MessageLogSink sink);

class CGeneralUtility {
public:
    // This system counts as the NT family at version 4 or later.
    unsigned long GetOSType() const { return 2; }
    int RunningWindows9598() const { return GetOSType() == 1; }
    int RunningNT() const { return GetOSType() == 2; }
    int RunningNT351() const { return 0; }
    int RunningNT40() const { return GetOSType() == 2; }
    int ValidOperatingSystem() const
    {
        return RunningWindows9598() || RunningNT351() || RunningNT40();
    }

    int VerifyFileName(const std::string& path) const;
    int DirectoryExists(const std::string& path) const;
    // One level: the parent must exist.
    int EstablishDirectory(const std::string& path) const;
    // Makes the missing directories of the path; its last part is a file name and is
    // never made.
    void VerifyAllDirectories(const std::string& path) const;
    std::string GetProgramDirectory() const;
    std::string GetClientProgramDirectory() const { return "dummyclientprogramdirectory"; }

    // 1 when the program started, else 0 with "Error starting process '%s': %s" in *error.
    int StartProcess(std::string directory, const std::string& program,
                     const std::string& arguments, std::uint16_t showCmd, std::string* error);
    // The system's text of the code and the code in hex, "%s (0x%x)"; empty when the
    // system has no text for it.
    static std::string GetLastErrorText(unsigned long code);
    std::string GetLastErrorText() const;
    static std::string SocketErrorText(unsigned long code);
    // An error entry "<source> error: <last error>" and the text; source "OM" when empty.
    void AddToMessageLog(std::string source, const std::string& text) const;
    const std::string& GetError() const { return m_error; }

    // Sockets need no start here; kept for the programs that ask.
    int InitWSA() const { return 1; }
    // The computer name, at most 15 characters; empty when it cannot be read.
    std::string GetThisHostName() const;

    static void MessagePump();

protected:
    // Splits the path at its "/" from the right: the last part first. The leftmost part
    // is not stored; the result is the number stored.
    static int ParseDirectoryLevels(const std::string& path, std::vector<std::string>& levels);

private:
    std::string m_error;
    pid_t m_pid = -1;
};

} // namespace qvbase
