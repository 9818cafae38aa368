#include "base/CManageServicesDisplay.h"

#include "base/CGeneralUtility.h"
#include "base/COMEvents.h"
#include "base/CQVData.h"
#include "base/CRunProgram.h"
#include "base/ProgramResources.h"
#include "base/ServicePictures.h"

#include <QLabel>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <thread>

namespace qvbase {

CManageServicesDisplay::CManageServicesDisplay()
    : m_picOff(ServicePicture(kPictureOff)), m_picOn(ServicePicture(kPictureOn)),
      m_picNonServ(ServicePicture(kPictureProgramRunning)),
      m_picTrans(ServicePicture(kPictureChanging)),
      m_scm(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT))
{
}

CManageServicesDisplay::~CManageServicesDisplay() = default;

void CManageServicesDisplay::SetMapper(int rows, const ServiceRow* map)
{
    m_map.assign(map, map + (rows > 0 ? rows : 0));
    const std::size_t n = m_map.size();
    m_startOrder.assign(n, 0);
    m_stopOrder.assign(n, 0);
    // The caller guarantees each order holds 1..rows once; a place outside is dropped.
    for (std::size_t row = 0; row < n; ++row) {
        if (m_map[row][4] >= 1 && m_map[row][4] <= n)
            m_startOrder[m_map[row][4] - 1] = static_cast<int>(row);
        if (m_map[row][5] >= 1 && m_map[row][5] <= n)
            m_stopOrder[m_map[row][5] - 1] = static_cast<int>(row);
    }
    m_stopRequests.clear();
    m_stopRequests.resize(n);
    m_programs.assign(n, CRunProgram());
}

void CManageServicesDisplay::SetSingletonList(CSingleton* const* singletons)
{
    m_singletons.assign(singletons, singletons + m_map.size());
}

void CManageServicesDisplay::SetExecutableNames(const std::string* const* names)
{
    m_executableNames.clear();
    for (std::size_t row = 0; row < m_map.size(); ++row)
        m_executableNames.push_back(*names[row]);
}

void CManageServicesDisplay::Startup()
{
    RefreshAllStates();
    StartGeneralTimer();
}

void CManageServicesDisplay::OnTimer(int /*timerId*/)
{
    RefreshAllStates();
}

void CManageServicesDisplay::RefreshAllStates()
{
    for (const ServiceRow& row : std::vector<ServiceRow>(m_map))
        SetServiceStates(row[0], row[1], row[2]);
}

void CManageServicesDisplay::SetServiceStates(std::uint32_t serviceId,
                                              std::uint32_t installedControl,
                                              std::uint32_t runningControl)
{
    const std::string name = ServiceName(serviceId);
    bool installed = false;
    bool running = false;
    if (m_scm) {
        const svc::ScHandle service(svc::OpenService(m_scm.get(), name, svc::SERVICE_QUERY_STATUS));
        if (service) {
            installed = true;
            svc::SERVICE_STATUS status;
            running = svc::QueryServiceStatus(service.get(), &status) &&
                      status.dwCurrentState == svc::SERVICE_RUNNING;
        }
    }
    if (m_runAsService) installed ? SetPicOn(installedControl) : SetPicOff(installedControl);
    if (running)
        SetPicOn(runningControl);
    else if (NonServiceIsRunning(serviceId))
        m_runAsService ? SetPicNonServ(runningControl) : SetPicOn(runningControl);
    else
        SetPicOff(runningControl);
}

int CManageServicesDisplay::ServiceIsRunning(std::uint32_t serviceId) const
{
    return CGeneralUtility().ServiceIsRunning(ServiceName(serviceId));
}

int CManageServicesDisplay::ServiceIsStopped(std::uint32_t serviceId) const
{
    return CGeneralUtility().ServiceIsStopped(ServiceName(serviceId));
}

int CManageServicesDisplay::ServiceIsInstalled(std::uint32_t serviceId) const
{
    if (serviceId == 0) return 1;
    if (!m_scm) return 0;
    const svc::ScHandle service(
        svc::OpenService(m_scm.get(), ServiceName(serviceId), svc::SERVICE_QUERY_STATUS));
    return service ? 1 : 0;
}

int CManageServicesDisplay::NonServiceIsRunning(std::uint32_t serviceId) const
{
    CSingleton* singleton = GetAppSingleton(serviceId);
    if (singleton != nullptr && singleton->ProgramIsRunning()) return 1;
    // A program this console started runs from its start on, before it marks itself
    // running: a second press meanwhile stops it rather than starting another copy.
    const int row = RowOf(serviceId);
    return row >= 0 ? m_programs[static_cast<std::size_t>(row)].LastProgramIsRunning() : 0;
}

std::uint32_t CManageServicesDisplay::SetTransitionOn(std::uint32_t serviceId, int forRunning)
{
    const int row = RowOf(serviceId);
    if (row < 0) return 0;
    const std::uint32_t control = m_map[static_cast<std::size_t>(row)][forRunning ? 2 : 1];
    if (control == 0) return 0;
    SetPicTrans(control);
    return control;
}

void CManageServicesDisplay::StartServiceA(std::uint32_t serviceId)
{
    if (serviceId == 0 || SetTransitionOn(serviceId, 1) == 0) return;
    const auto row = static_cast<std::size_t>(RowOf(serviceId));
    // A stop asked for before this start is not one for the run that starts now.
    m_stopRequests[row].reset();
    CGeneralUtility utility;
    if (m_runAsService) {
        (void)utility.StartNTService(serviceId);
        return;
    }
    const std::string directory =
        m_distClient ? utility.GetClientProgramDirectory() : utility.GetProgramDirectory();
    // The program runs until it is stopped: waiting for its end here would keep every
    // other service from starting and hold the console in this call. The runner is kept,
    // so that a stop waits for this very program even before it has marked itself running.
    CRunProgram& runner = m_programs[row];
    runner = CRunProgram();
    if (!runner.Start(directory, GetExecutableName(serviceId), "-program", 0))
        utility.Message(runner.GetError());
}

void CManageServicesDisplay::StopThisService(std::uint32_t serviceId)
{
    if (serviceId == 0 || SetTransitionOn(serviceId, 1) == 0) return;
    const auto row = static_cast<std::size_t>(RowOf(serviceId));
    // A named event goes with its last holder: set and closed at once, the request would
    // be lost for a program that opens its stop event only afterwards (one just started),
    // which would then find a fresh event and never stop. Held, it waits for the program.
    auto stop = std::make_unique<COMEvents>(static_cast<int>(m_map[row][3]), "", true, 0);
    (void)stop->Set();
    m_stopRequests[row] = std::move(stop);
}

int CManageServicesDisplay::InstallService(std::uint32_t serviceId)
{
    if (SetTransitionOn(serviceId, 0) == 0) return 1;
    CRunProgram runner;
    if (!runner.StartAndWait(ExecuteDirectory(), GetExecutableName(serviceId), "-install", 0)) {
        CGeneralUtility().Message(runner.GetError());
        return 0;
    }
    for (int check = 0; check < kInstallChecks; ++check) {
        PauseBetweenChecks(serviceId, kInstallCheckMs);
        if (ServiceIsInstalled(serviceId)) return 1;
    }
    // The program ran but no service came of it: the callers must not go on to start it.
    return 0;
}

int CManageServicesDisplay::RemoveService(std::uint32_t serviceId)
{
    if (serviceId == 0 || SetTransitionOn(serviceId, 0) == 0) return 1;
    CRunProgram runner;
    if (!runner.StartAndWait(ExecuteDirectory(), GetExecutableName(serviceId), "-uninstall", 0)) {
        CGeneralUtility().Message(runner.GetError());
        return 0;
    }
    return 1;
}

int CManageServicesDisplay::VerifyServiceStopped(std::uint32_t serviceId)
{
    // The request is given up with the wait: a later start must not meet it.
    struct Release {
        std::unique_ptr<COMEvents>* request;
        ~Release()
        {
            if (request != nullptr) request->reset();
        }
    } release{nullptr};
    if (const int row = RowOf(serviceId); row >= 0)
        release.request = &m_stopRequests[static_cast<std::size_t>(row)];
    for (int check = 0; check < kStopChecks; ++check) {
        if (HasStopped(serviceId)) return 1;
        PauseBetweenChecks(serviceId, kStopCheckMs);
    }
    CGeneralUtility().Message("Unable to stop Service");
    return 0;
}

bool CManageServicesDisplay::HasStopped(std::uint32_t serviceId) const
{
    if (ServiceIsInstalled(serviceId) && !ServiceIsStopped(serviceId)) return false;
    // Programs count in both modes: a program is stopped through the same event, and in
    // program mode nothing is installed, so the manager alone would call every program
    // stopped at once, one that never heard its stop included.
    return RowOf(serviceId) < 0 || NonServiceIsRunning(serviceId) == 0;
}

void CManageServicesDisplay::StopDependentServices(std::uint32_t serviceId)
{
    std::vector<std::uint16_t> dependents;
    for (std::uint16_t dependent = 0; m_dependencies.GetNextDependent(serviceId, dependent);)
        dependents.push_back(dependent);
    for (const std::uint16_t dependent : dependents) {
        StopThisService(dependent);
        (void)VerifyServiceStopped(dependent);
    }
}

int CManageServicesDisplay::ToggleServiceRun(std::uint32_t serviceId)
{
    if (!ServiceIsRunning(serviceId) && !NonServiceIsRunning(serviceId)) {
        if (!ServiceIsInstalled(serviceId) && m_runAsService && !InstallService(serviceId))
            return 0;
        StartServiceA(serviceId);
        return 1;
    }
    StopDependentServices(serviceId);
    StopThisService(serviceId);
    (void)VerifyServiceStopped(serviceId);
    return 0;
}

void CManageServicesDisplay::ToggleServiceInstall(std::uint32_t serviceId)
{
    if (!m_runAsService) return;
    // A service that is there is removed; only a missing one is installed, so a removal
    // that failed is never followed by an install.
    if (ServiceIsInstalled(serviceId))
        (void)VerifyServiceRemoved(serviceId);
    else
        (void)InstallService(serviceId);
}

void CManageServicesDisplay::StartServiceRunning(std::uint32_t serviceId)
{
    if (ServiceIsRunning(serviceId) || NonServiceIsRunning(serviceId)) return;
    // Programs run as programs need no service: in program mode nothing is installed, as
    // a single start installs nothing there either.
    if (!m_runAsService || ServiceIsInstalled(serviceId) || InstallService(serviceId))
        StartServiceA(serviceId);
}

void CManageServicesDisplay::VerifyServiceInstalled(std::uint32_t serviceId)
{
    if (!ServiceIsInstalled(serviceId)) (void)InstallService(serviceId);
}

int CManageServicesDisplay::VerifyServiceRemoved(std::uint32_t serviceId)
{
    if (!ServiceIsInstalled(serviceId)) return 0;
    if (ServiceIsRunning(serviceId)) {
        StopThisService(serviceId);
        if (!VerifyServiceStopped(serviceId)) return 0;
    }
    (void)RemoveService(serviceId);
    return 1;
}

void CManageServicesDisplay::StartAllServices()
{
    ForEachService(m_startOrder, [this](std::uint32_t id) {
        StartServiceRunning(id);
        PostStartupAction(id);
    });
}

void CManageServicesDisplay::StopAllServices()
{
    ForEachService(m_stopOrder, [this](std::uint32_t id) {
        StopThisService(id);
        (void)VerifyServiceStopped(id);
    });
}

void CManageServicesDisplay::InstallAllServices()
{
    ForEachService(m_startOrder, [this](std::uint32_t id) { VerifyServiceInstalled(id); });
}

void CManageServicesDisplay::UninstallAllServices()
{
    ForEachService(m_stopOrder, [this](std::uint32_t id) { (void)VerifyServiceRemoved(id); });
}

void CManageServicesDisplay::ForEachService(const std::vector<int>& order,
                                            const std::function<void(std::uint32_t)>& step)
{
    // The runs of service programs wait with the console's events flowing, so the
    // operator can press another all-services button meanwhile. Two walks mixed would
    // undo each other; the second is refused until the first is done.
    if (m_walkingAll) {
        CGeneralUtility().Message(kAllServicesBusy);
        return;
    }
    m_walkingAll = true;
    struct Done {
        bool& walking;
        ~Done() { walking = false; }
    } done{m_walkingAll};
    // A walk of its own: a copy of the order, its own position.
    for (const int row : std::vector<int>(order)) {
        if (row < 0 || static_cast<std::size_t>(row) >= m_map.size()) continue;
        if (IgnoreForThisProduct(row)) continue;
        step(m_map[static_cast<std::size_t>(row)][0]);
    }
}

int CManageServicesDisplay::GetNextIndx(const std::vector<int>& order)
{
    if (!m_walking) {
        m_position = -1;
        m_walking = 1;
    }
    ++m_position;
    if (m_position < static_cast<int>(m_map.size()) &&
        static_cast<std::size_t>(m_position) < order.size())
        return order[static_cast<std::size_t>(m_position)];
    m_walking = 0;
    return -1;
}

int CManageServicesDisplay::IgnoreForThisProduct(int row) const
{
    const std::uint32_t id = m_map[static_cast<std::size_t>(row)][0];
    for (const std::uint16_t exclude : m_excludeIds)
        if (exclude == id) return 1;
    return 0;
}

void CManageServicesDisplay::PauseBetweenChecks(std::uint32_t /*serviceId*/, int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CManageServicesDisplay::StartGeneralTimer()
{
    // The display drives its own refresh: the console forwards no timer messages.
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kTimerPeriodMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { OnTimer(m_timerId); });
    m_timer->start();
    m_timerId = kTimerId;
}

void CManageServicesDisplay::StopGeneralTimer()
{
    if (m_timer) m_timer->stop();
    m_timer.reset();
}

std::uint32_t CManageServicesDisplay::Mapper(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_map.size()) || column < 0 || column > 3) {
        CGeneralUtility().Message("Internal error accessing servMap");
        return 0;
    }
    return m_map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

CSingleton* CManageServicesDisplay::GetAppSingleton(std::uint32_t serviceId) const
{
    const int row = RowOf(serviceId);
    if (row < 0 || static_cast<std::size_t>(row) >= m_singletons.size()) {
        CGeneralUtility().Message("Internal GetAppSingleton Error -- no id found");
        return nullptr;
    }
    return m_singletons[static_cast<std::size_t>(row)];
}

std::string CManageServicesDisplay::GetExecutableName(std::uint32_t serviceId) const
{
    const int row = RowOf(serviceId);
    if (row < 0 || static_cast<std::size_t>(row) >= m_executableNames.size()) {
        CGeneralUtility().Message("Internal GetAppSingleton Error -- no id found");
        return {};
    }
    return m_executableNames[static_cast<std::size_t>(row)];
}

int CManageServicesDisplay::RowOf(std::uint32_t serviceId) const
{
    for (std::size_t row = 0; row < m_map.size(); ++row)
        if (m_map[row][0] == serviceId) return static_cast<int>(row);
    return -1;
}

QLabel* CManageServicesDisplay::Control(std::uint32_t control) const
{
    if (control == 0 || m_window == nullptr) return nullptr;
    for (QLabel* label : m_window->findChildren<QLabel*>())
        if (label->property(kControlIdProperty).toUInt() == control) return label;
    return nullptr;
}

void CManageServicesDisplay::SetPicture(std::uint32_t control, const QPixmap& picture) const
{
    if (QLabel* label = Control(control)) label->setPixmap(picture);
}

std::string CManageServicesDisplay::ServiceName(std::uint32_t serviceId) const
{
    std::string name;
    (void)LoadStringResource(serviceId, name);
    return name;
}

std::string CManageServicesDisplay::ExecuteDirectory() const
{
    return GetQVDataPtr()->GetQVReg()->ExecuteDir();
}

} // namespace qvbase
