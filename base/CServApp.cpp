/*
 * Takes a service program from its arguments to one action and then ends. InitInstance loads the
 * names, turns the arguments into a run mode, lets the derived class prepare in SpecificInit, and
 * then installs, removes, dispatches or runs in the foreground. Arguments and the path to register
 * come from /proc/self/cmdline, where a NUL ends each item. Installing and removing return
 * nothing, so a handle that cannot be opened just ends the step.
 */
#include "base/CServApp.h"

#include "base/CGeneralUtility.h"
#include "base/ProgramResources.h"

#include "platform/svc/ServiceManager.h"
#include "platform/win/OrdinaryFile.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace qvbase {

namespace {

// The program's arguments after its path, joined by blanks.
std::string programArguments()
{
    std::string cmdline;
    if (!win::readWholeFile("/proc/self/cmdline", cmdline)) return {};
    std::string joined;
    // The first NUL ends the program's path. For "svc\0-install\0" the loop adds "-install", then
    // stands on the last NUL, where start + 1 equals the size, and stops.
    std::size_t start = cmdline.find('\0');
    while (start != std::string::npos && start + 1 < cmdline.size()) {
        const std::size_t end = cmdline.find('\0', start + 1);
        if (!joined.empty()) joined += ' ';
        joined += cmdline.substr(start + 1, end - start - 1);
        start = end;
    }
    return joined;
}

// The program's path as it was started: a program linked under several names keeps the
// name it runs under, which /proc/self/exe would resolve away.
std::string ownExecutable()
{
    std::string cmdline;
    if (win::readWholeFile("/proc/self/cmdline", cmdline)) {
        const std::string started = cmdline.substr(0, cmdline.find('\0'));
        if (!started.empty() && started.front() == '/') return started;
        // A relative path is completed with the current directory, which must still be the one the
        // program was started in: "bin/svc" from /opt gives "/opt/bin/svc". A bare name has no
        // slash and is left to /proc/self/exe.
        char current[4096];
        if (started.find('/') != std::string::npos && ::getcwd(current, sizeof current) != nullptr)
            return std::string(current) + "/" + started;
    }
    char path[4096];
    // readlink writes no closing NUL, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Splits at NULs and skips empty names: "A\0\0B" gives A and B. The last name counts even without
// a NUL behind it.
std::vector<std::string> dependencyList(const std::string& dependencies)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < dependencies.size()) {
        std::size_t end = dependencies.find('\0', start);
        if (end == std::string::npos) end = dependencies.size();
        if (end > start) names.push_back(dependencies.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

CServApp::CServApp(std::uint32_t nameStringId) : m_nameStringId(nameStringId) {}

CServApp::~CServApp()
{
    // Bounded: a worker that never ends must not keep the program from ending.
    if (m_pServiceThread) (void)m_pServiceThread->WaitForEnd(kWorkerWait);
}

int CServApp::InitInstance()
{
    if (!CGeneralUtility().InitWSA()) return 0;
    LoadNameStrings();
    // The table points into m_serviceName, so the names are loaded first and must not change while
    // the dispatcher uses it.
    const svc::SERVICE_TABLE_ENTRY table[] = {{m_serviceName.c_str(), m_serviceMain},
                                              {nullptr, nullptr}};
    m_runMode = ServInitInstance();
    // A 0 from SpecificInit ends the start-up before anything is installed, removed or run.
    if (!SpecificInit(m_runMode == Run_Service || m_runMode == Run_Program)) return 0;
    switch (m_runMode) {
    case Run_Install: InstallService(m_serviceName, m_displayName); break;
    case Run_Uninstall: RemoveService(m_serviceName); break;
    case Run_Service: (void)svc::StartServiceCtrlDispatcher(table); break;
    case Run_Program: RunAsProgram(); break;
    case Run_Unknown: break;
    }
    return 0;
}

int CServApp::LoadNameStrings()
{
    std::string text;
    (void)LoadStringResource(m_nameStringId, text);
    // Split at the first line feed; text without one serves as both names.
    if (const std::size_t lf = text.find('\n'); lf != std::string::npos) {
        m_serviceName = text.substr(0, lf);
        m_displayName = text.substr(lf + 1);
    } else {
        m_serviceName = text;
        m_displayName = text;
    }
    return 1;
}

Run_Prog CServApp::GetCommandLineParm()
{
    return ParseOptions(programArguments());
}

Run_Prog CServApp::ParseOptions(const std::string& arguments)
{
    // A "/" counts only when there is no "-" anywhere: "/program now" gives "program", but
    // "/a-install" gives "install".
    std::size_t mark = arguments.find('-');
    if (mark == std::string::npos) mark = arguments.find('/');
    if (mark == std::string::npos) return Run_Service;
    std::string option = arguments.substr(mark + 1);
    const std::size_t last = option.find_last_not_of(" \t\r\n");
    option.erase(last == std::string::npos ? 0 : last + 1);
    if (option.empty()) return Run_Service;
    const std::string word = option.substr(0, option.find(' '));
    if (word == "install") return Run_Install;
    if (word == "uninstall") return Run_Uninstall;
    if (word == "program") return Run_Program;
    CGeneralUtility().AddToMessageLog("", "Unknown command line parameter '" + word +
                                              "'\n\nProgram stopping");
    return Run_Unknown;
}

void CServApp::InstallService(const std::string& serviceName, const std::string& displayName)
{
    const std::string path = ownExecutable();
    if (path.empty()) return;
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CREATE_SERVICE));
    if (!manager) return;
    // Runs as the installing user in a process of its own; "automatic" is recorded, but
    // nothing starts services at boot on this platform.
    const svc::ScHandle service(
        svc::CreateService(manager.get(), serviceName, displayName, svc::SERVICE_ALL_ACCESS,
                           svc::SERVICE_WIN32_OWN_PROCESS, svc::SERVICE_AUTO_START,
                           svc::SERVICE_ERROR_NORMAL, {path}, dependencyList(m_strDependencies)));
}

void CServApp::RemoveService(const std::string& serviceName)
{
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT));
    if (!manager) return;
    const svc::ScHandle service(
        svc::OpenService(manager.get(), serviceName,
                         svc::SERVICE_STOP | svc::SERVICE_QUERY_STATUS | svc::SERVICE_DELETE));
    if (!service) return;
    svc::SERVICE_STATUS status;
    // Deletion follows whether or not the stop worked. After an accepted stop the wait is one
    // second plus at most 30 more, and it ends early once a query fails or the state is no longer
    // stop pending.
    if (svc::ControlService(service.get(), svc::SERVICE_CONTROL_STOP, &status)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (int check = 0;
             check < kStopPendingChecks && svc::QueryServiceStatus(service.get(), &status) &&
             status.dwCurrentState == svc::SERVICE_STOP_PENDING;
             ++check)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    (void)svc::DeleteService(service.get());
}

} // namespace qvbase
