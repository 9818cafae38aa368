#pragma once
// The application frame of a service program. At start-up it reads the program's
// options and does one thing: installs the program as a service, removes that service,
// hands the process to the service manager, or runs the program's work in the
// foreground; then the program ends.
//
// A program's main function constructs its application object (a class derived from
// this one), calls InitInstance and returns. The options are the program's arguments,
// not a command line searched for them, so a program path with a blank or a "-" works.
#include "base/CThreadObj.h"

#include "platform/svc/ServiceDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvbase {

enum Run_Prog {
    Run_Install = 0,
    Run_Uninstall = 1,
    Run_Service = 2,
    Run_Program = 3,
    Run_Unknown = 4
};

class CServApp {
public:
    // `nameStringId`: the program's string resource "<service name>\n<display name>".
    explicit CServApp(std::uint32_t nameStringId);
    CServApp(const CServApp&) = delete;
    CServApp& operator=(const CServApp&) = delete;
    // Waits for the worker thread, at most kWorkerWait.
    virtual ~CServApp();

    void SetMainProgPtr(svc::LPSERVICE_MAIN_FUNCTION serviceMain) { m_serviceMain = serviceMain; }
    // The start-up; always FALSE, so that no message loop follows.
    virtual int InitInstance();
    Run_Prog ServInitInstance() { return GetCommandLineParm(); }
    // Report nothing, as the manager's console expects of them; the console looks at the
    // manager afterwards.
    void InstallService(const std::string& serviceName, const std::string& displayName);
    void RemoveService(const std::string& serviceName);

    // The option of the program's arguments (joined by blanks): the text after the first
    // "-" (else "/"), up to its first blank, compared with case. An unknown word goes to
    // the event log. Empty or no option: Run_Service.
    static Run_Prog ParseOptions(const std::string& arguments);

    static constexpr std::chrono::seconds kWorkerWait{30};
    // How long RemoveService waits for a service in stop pending before deleting it.
    static constexpr int kStopPendingChecks = 30;

protected:
    virtual int SpecificInit(int /*running*/) { return 1; }
    virtual void RunAsProgram() = 0;
    int LoadNameStrings();

    const std::string& ServiceName() const { return m_serviceName; }
    const std::string& DisplayName() const { return m_displayName; }

    // The worker doing the service's work, when the program keeps one; not owned.
    std::shared_ptr<CWorkerThread> m_pServiceThread;
    // The services this one depends on, each name ended by a NUL.
    std::string m_strDependencies;

private:
    Run_Prog GetCommandLineParm();

    Run_Prog m_runMode = Run_Unknown;
    std::string m_displayName;
    std::string m_serviceName;
    std::uint32_t m_nameStringId;
    svc::LPSERVICE_MAIN_FUNCTION m_serviceMain = nullptr;
};

} // namespace qvbase
