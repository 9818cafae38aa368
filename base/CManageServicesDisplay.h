#pragma once
// The engine of the service console: for each of the product's service programs it shows
// one picture for the service's installed state and one for its running state, refreshes
// both every second, and installs, removes, starts and stops one service or all of them.
//
// The console describes its services in a service map, one row per service:
//   0 service id: the console's string resource holding the service's name
//   1 control id of the installed picture (0: none)   2 of the running picture (0: none)
//   3 the service's stop event id                     4 place in the start order (1..rows)
//   5 place in the stop order (1..rows)
// Picture controls are the window's QLabel children whose "controlId" property holds the
// control id. Services are stopped only through their stop events; installs, removals and
// program runs start the service program with "-install", "-uninstall" or "-program".
#include "base/COMEvents.h"
#include "base/CRunProgram.h"
#include "base/CServiceDependencyList.h"
#include "base/CSingleton.h"

#include "platform/svc/ServiceManager.h"

#include <QPixmap>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace qvbase {

class CManageServicesDisplay {
public:
    using ServiceRow = std::array<std::uint32_t, 6>;
    static constexpr const char* kControlIdProperty = "controlId";
    static constexpr int kTimerId = 100;
    static constexpr int kTimerPeriodMs = 1000;

    CManageServicesDisplay();
    CManageServicesDisplay(const CManageServicesDisplay&) = delete;
    CManageServicesDisplay& operator=(const CManageServicesDisplay&) = delete;
    virtual ~CManageServicesDisplay();

    void SetWindow(QWidget* window) { m_window = window; }
    void SetMapper(int rows, const ServiceRow* map);
    // One element per row of the map, so after SetMapper.
    void SetSingletonList(CSingleton* const* singletons);
    void SetExecutableNames(const std::string* const* names);
    void SetExcludeIDs(const std::vector<std::uint16_t>& ids) { m_excludeIds = ids; }
    CServiceDependencyList::POSITION AddItem(std::uint32_t serviceId)
    {
        return m_dependencies.AddItem(serviceId);
    }
    int AddItemDependency(CServiceDependencyList::POSITION position, std::uint32_t dependentId)
    {
        return m_dependencies.AddItemDependency(position, dependentId);
    }
    void SetRunAsService(int runAsService) { m_runAsService = runAsService; }
    void SetDistClient() { m_distClient = 1; }
    // The first refresh, then one every second on the window's thread.
    void Startup();
    void CloseOut() { StopGeneralTimer(); }

    void OnTimer(int timerId);
    void RefreshAllStates();
    int ServiceIsRunning(std::uint32_t serviceId) const;
    int ServiceIsInstalled(std::uint32_t serviceId) const;
    // Starts a service that runs neither way (1, or 0 when a needed install failed), or
    // stops a running one with its dependents first (0).
    int ToggleServiceRun(std::uint32_t serviceId);
    // Removes an installed service, installs a missing one; nothing in program mode.
    void ToggleServiceInstall(std::uint32_t serviceId);
    // Sets the service's stop event and holds it set until VerifyServiceStopped has seen
    // the service stop (or given up), or the service is started again.
    void StopThisService(std::uint32_t serviceId);
    // Each walks the services on its own. One pressed while another runs (inside the
    // wait for a service program) is refused with kAllServicesBusy.
    void StartAllServices();
    void StopAllServices();
    void InstallAllServices();
    void UninstallAllServices();
    static constexpr const char* kAllServicesBusy =
        "Another operation on all services is still running. Try again when it has finished.";

    // The polls of installs and stops.
    static constexpr int kInstallChecks = 50;
    static constexpr int kInstallCheckMs = 200;
    static constexpr int kStopChecks = 40;
    static constexpr int kStopCheckMs = 500;

protected:
    void SetServiceStates(std::uint32_t serviceId, std::uint32_t installedControl,
                          std::uint32_t runningControl);
    void SetPicOn(std::uint32_t control) { SetPicture(control, m_picOn); }
    void SetPicOff(std::uint32_t control) { SetPicture(control, m_picOff); }
    void SetPicNonServ(std::uint32_t control) { SetPicture(control, m_picNonServ); }
    void SetPicTrans(std::uint32_t control) { SetPicture(control, m_picTrans); }
    int ServiceIsStopped(std::uint32_t serviceId) const;
    int NonServiceIsRunning(std::uint32_t serviceId) const;
    // 1 when the service exists afterwards (or no picture could mark the install);
    // 0 when the program could not run or the service did not appear.
    int InstallService(std::uint32_t serviceId);
    int RemoveService(std::uint32_t serviceId);
    void StartServiceA(std::uint32_t serviceId);
    void StartServiceRunning(std::uint32_t serviceId);
    void VerifyServiceInstalled(std::uint32_t serviceId);
    int VerifyServiceRemoved(std::uint32_t serviceId);
    // Waits until the service has stopped, as a service and as a program, within the
    // polls; reports "Unable to stop Service" and returns 0 when it does not.
    int VerifyServiceStopped(std::uint32_t serviceId);
    void StopDependentServices(std::uint32_t serviceId);
    std::uint32_t SetTransitionOn(std::uint32_t serviceId, int forRunning);
    void StartGeneralTimer();
    void StopGeneralTimer();
    std::uint32_t Mapper(int row, int column) const;
    CSingleton* GetAppSingleton(std::uint32_t serviceId) const;
    std::string GetExecutableName(std::uint32_t serviceId) const;
    int IgnoreForThisProduct(int row) const;
    int GetNextIndx(const std::vector<int>& order);
    virtual void PostStartupAction(std::uint32_t /*serviceId*/) {}
    // The pause of `milliseconds` between two checks of an install or a stop of the service;
    // the polls' one way of passing time.
    virtual void PauseBetweenChecks(std::uint32_t serviceId, int milliseconds);

    const std::vector<int>& StartOrder() const { return m_startOrder; }
    const std::vector<int>& StopOrder() const { return m_stopOrder; }

private:
    // The row of the service, -1 when none has it.
    int RowOf(std::uint32_t serviceId) const;
    // Whether the service runs neither as a service nor as a program, nor as the program
    // this console started for its row.
    bool HasStopped(std::uint32_t serviceId) const;
    QLabel* Control(std::uint32_t control) const;
    void SetPicture(std::uint32_t control, const QPixmap& picture) const;
    std::string ServiceName(std::uint32_t serviceId) const;
    std::string ExecuteDirectory() const;
    // Runs `step` with the id of each row of `order` but the excluded ones.
    void ForEachService(const std::vector<int>& order,
                        const std::function<void(std::uint32_t)>& step);

    CServiceDependencyList m_dependencies;
    int m_position = -1;
    int m_walking = 0;
    bool m_walkingAll = false;
    std::vector<int> m_stopOrder;
    std::vector<int> m_startOrder;
    int m_distClient = 0;
    int m_runAsService = 1;
    QPointer<QWidget> m_window;
    std::vector<ServiceRow> m_map;
    std::vector<CSingleton*> m_singletons;
    std::vector<std::string> m_executableNames;
    // Per row: the stop request held set until the stop is seen through, and the runner
    // of the program started in program mode (which knows whether it has ended).
    std::vector<std::unique_ptr<COMEvents>> m_stopRequests;
    std::vector<CRunProgram> m_programs;
    std::vector<std::uint16_t> m_excludeIds;
    int m_timerId = 0;
    std::unique_ptr<QTimer> m_timer;
    QPixmap m_picOff;
    QPixmap m_picOn;
    QPixmap m_picNonServ;
    QPixmap m_picTrans;
    svc::ScHandle m_scm;
};

} // namespace qvbase
