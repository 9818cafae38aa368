#pragma once
// A toolbox the service programs make wherever they need one of its services: platform
// checks, file and directory checks, message boxes, the program's version information,
// starting a program and waiting for threads, the event log, texts for system and socket
// error codes, the computer name, a folder browser, service states and starting a
// service. Paths use "/".
#include "base/CThreadObj.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ui {
class ListView;
}

namespace qvbase {

// Where event-log entries go: syslog unless a test put its own sink in place.
using MessageLogSink = std::function<void(const std::string& source, const std::string& first,
                                          const std::string& text)>;
// Returns the sink it replaces; an empty one puts syslog back.
MessageLogSink SetMessageLogSink(MessageLogSink sink);

// Lets the user pick a directory under a title; the empty string when none was picked.
// The toolkit's directory dialog unless a test put its own browser in place.
using DirectoryBrowser = std::function<std::string(QWidget* owner, const std::string& title)>;
// Returns the browser it replaces; an empty one puts the dialog back.
DirectoryBrowser SetDirectoryBrowser(DirectoryBrowser browser);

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
    // A directory the user picks, ending in "/"; empty when none was picked.
    std::string BrowseForDirectory(QWidget* owner) const;

    // Boxes with the program's title, through the toolkit's message-box service.
    void Message(const std::string& text) const;
    // 6 for Yes, 7 for No.
    int MessageYesNo(const std::string& text) const;
    // The first selected row, -1 when none is selected or the list is empty.
    int GetSelectedItem(const ui::ListView* list) const;

    // The running program's version information (ProgramResources.h).
    std::string GetVersionInfo(const std::string& key) const;
    std::string GetProductVersion() const { return GetVersionInfo("ProductVersion"); }

    // 1 when the program started, else 0 with "Error starting process '%s': %s" in *error.
    int StartProcess(std::string directory, const std::string& program,
                     const std::string& arguments, std::uint16_t showCmd, std::string* error);
    // 1 when the thread ended within `timeout` ms (a negative one: however long it takes),
    // else 0 (also for no thread).
    int WaitForThread(const CWorkerThread* thread, int timeout) const;
    // Waits for the thread in 10 ms steps, pumping events between them, about ten
    // seconds at most.
    void WaitForThreadEnd(const CWorkerThread* thread) const;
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

    int ServiceIsRunning(const std::string& serviceName) const;
    int ServiceIsStopped(const std::string& serviceName) const;
    // Starts the service named by the program's string resource `id` when it is stopped
    // and waits up to 15 seconds for it to run: 1 when it runs (or already ran), else 0
    // with the reason in GetError.
    int StartNTService(unsigned id);

protected:
    int ServiceMatchesState(const std::string& serviceName, unsigned long state) const;

    // Splits the path at its "/" from the right: the last part first. The leftmost part
    // is not stored; the result is the number stored.
    static int ParseDirectoryLevels(const std::string& path, std::vector<std::string>& levels);

private:
    std::string m_error;
    pid_t m_pid = -1;
};

} // namespace qvbase
