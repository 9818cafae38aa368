#pragma once
// The service side of a service program: registers its control handler with the service
// manager, reports its state (start pending, running, stop pending, stopped), and passes
// a stop request on to the service's work by setting its stop event.
//
// Reports are serialised process-wide: the control handler (on the dispatcher's thread)
// and the service's own thread report through one lock, and the pending states take
// their check points from one counter of the process (1, 2, 3, ...; never reset).
#include "base/COMEvents.h"
#include "base/CQVData.h"

#include "platform/svc/ServiceDispatcher.h"

#include <string>

namespace qvbase {

class CServiceHandler {
public:
    explicit CServiceHandler(CQVData* data);
    // Copies share the stop event, the process data and the status handle.
    CServiceHandler(const CServiceHandler& other);
    CServiceHandler& operator=(const CServiceHandler& other);
    virtual ~CServiceHandler() = default;

    void SetServiceName(std::string name) { m_serviceName = std::move(name); }
    void SetService(int runningAsService) { m_bService = runningAsService; }
    int RegisterSCHandler(const std::string& serviceName, svc::LPHANDLER_FUNCTION handler);
    // TRUE without the manager while not running as a service.
    int ReportStatusToSCMgr(svc::DWORD state, svc::DWORD exitCode, svc::DWORD waitHint);
    // Reports start pending and running, runs ServiceMain, then reports stopped.
    void StartThisService();
    // Reports stop pending and sets the stop event, also when the report failed.
    void StopThisService();
    void ReportCurrentState();

protected:
    // The service's work; returns when the service is to end.
    virtual void ServiceMain() {}
    svc::SERVICE_STATUS Status() const;

    COMEvents* m_pStopEvent = nullptr; // not owned
    std::string m_serviceName;
    CQVData* m_pData; // not owned

private:
    int m_bService = 0;
    svc::SERVICE_STATUS_HANDLE m_hStatus = nullptr;
    svc::SERVICE_STATUS m_ssStatus;
};

} // namespace qvbase
