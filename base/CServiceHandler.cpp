/*
 * Carries a service through its states and reports them to the service manager. StartThisService
 * runs the work on the calling thread between the running and stopped reports, and StopThisService
 * sets the event that asks it to end. Both fill one status record under a process-wide lock.
 * RegisterSCHandler comes first, since it stores the handle the reports go through.
 */
#include "base/CServiceHandler.h"

#include <mutex>

namespace qvbase {

namespace {

std::mutex& reportMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Guarded by reportMutex.
svc::DWORD checkPoint = 1;

} // namespace

CServiceHandler::CServiceHandler(CQVData* data) : m_pData(data) {}

CServiceHandler::CServiceHandler(const CServiceHandler& other)
    : m_pStopEvent(other.m_pStopEvent), m_serviceName(other.m_serviceName), m_pData(other.m_pData),
      m_bService(other.m_bService), m_hStatus(other.m_hStatus), m_ssStatus(other.Status())
{
}

CServiceHandler& CServiceHandler::operator=(const CServiceHandler& other)
{
    if (this == &other) return *this;
    // Status takes the report lock itself, and one thread must not lock a std::mutex twice, so it
    // is read before the lock below.
    const svc::SERVICE_STATUS status = other.Status();
    m_pStopEvent = other.m_pStopEvent;
    m_serviceName = other.m_serviceName;
    m_pData = other.m_pData;
    m_bService = other.m_bService;
    m_hStatus = other.m_hStatus;
    std::lock_guard lock(reportMutex());
    m_ssStatus = status;
    return *this;
}

int CServiceHandler::RegisterSCHandler(const std::string& serviceName,
                                       svc::LPHANDLER_FUNCTION handler)
{
    m_hStatus = svc::RegisterServiceCtrlHandler(serviceName, handler);
    return m_hStatus != nullptr ? 1 : 0;
}

int CServiceHandler::ReportStatusToSCMgr(svc::DWORD state, svc::DWORD exitCode, svc::DWORD waitHint)
{
    if (!m_bService) return 1;
    std::lock_guard lock(reportMutex());
    m_ssStatus.dwServiceType = svc::SERVICE_WIN32_OWN_PROCESS;
    m_ssStatus.dwControlsAccepted =
        state == svc::SERVICE_START_PENDING ? 0 : svc::SERVICE_ACCEPT_STOP;
    m_ssStatus.dwCurrentState = state;
    m_ssStatus.dwWin32ExitCode = exitCode;
    m_ssStatus.dwServiceSpecificExitCode = 0;
    m_ssStatus.dwWaitHint = waitHint;
    // Running and stopped use up no number: start pending reports 1, running 0, then stop pending
    // 2.
    m_ssStatus.dwCheckPoint =
        state == svc::SERVICE_RUNNING || state == svc::SERVICE_STOPPED ? 0 : checkPoint++;
    return svc::SetServiceStatus(m_hStatus, &m_ssStatus);
}

void CServiceHandler::StartThisService()
{
    if (ReportStatusToSCMgr(svc::SERVICE_START_PENDING, 0, 3000)) {
        if (!ReportStatusToSCMgr(svc::SERVICE_RUNNING, 0, 0)) return;
        ServiceMain();
    }
    // Stopped comes last, after ServiceMain has returned, and also when the start pending report
    // failed and the work never ran.
    if (m_hStatus != nullptr) (void)ReportStatusToSCMgr(svc::SERVICE_STOPPED, 0, 0);
}

void CServiceHandler::StopThisService()
{
    {
        // Stored here because the report below returns early when not running as a service. The
        // block ends first, since the report takes the same lock.
        std::lock_guard lock(reportMutex());
        m_ssStatus.dwCurrentState = svc::SERVICE_STOP_PENDING;
    }
    // The work is told to stop whether or not the report was taken: here a report is a
    // file written, which can fail, and a service that cannot say it is stopping must
    // still stop.
    (void)ReportStatusToSCMgr(svc::SERVICE_STOP_PENDING, 0, 3000);
    if (m_pStopEvent != nullptr) (void)m_pStopEvent->Set();
}

// Status has released the lock before the report takes it; repeating a pending state uses up
// another check point.
void CServiceHandler::ReportCurrentState()
{
    (void)ReportStatusToSCMgr(Status().dwCurrentState, 0, 0);
}

svc::SERVICE_STATUS CServiceHandler::Status() const
{
    std::lock_guard lock(reportMutex());
    return m_ssStatus;
}

} // namespace qvbase
