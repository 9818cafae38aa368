#pragma once
// The service control manager, as the programs that install, start, query, stop and
// remove services call it. Records live in the registry (ServiceRecord.h), runs in the
// private runtime directory (RunState.h). Every call returns what the platform's does
// and sets the thread's last error on failure, with the platform's error numbers.
//
// Services run as the user who installed them, never with more rights (no account to
// name, no system account that would be root): the manager records the installing user,
// refuses any other account, and starts a service only for that user. The interactive
// flag is dropped from the type. A start type is
// recorded as given; nothing starts an automatic service at boot or log-on.
//
// A start spawns the program from its argument list (never through a shell) in a session
// of its own, with its standard descriptors on /dev/null, and returns once the program
// has connected through StartServiceCtrlDispatcher (ServiceDispatcher.h). Start arguments
// are not passed on: the service's main function gets its name alone.
#include "platform/svc/ServiceTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace svc {

struct ScHandleData;
using SC_HANDLE = ScHandleData*;

// An owner that closes the handle once.
struct ScHandleCloser {
    void operator()(SC_HANDLE handle) const;
};
using ScHandle = std::unique_ptr<ScHandleData, ScHandleCloser>;

// The manager of this computer; `machine` must be empty (no remote manager).
[[nodiscard]] SC_HANDLE OpenSCManager(const std::string& machine, DWORD access);
// `program` is the program's path followed by its arguments. `account` must be empty
// (the installing user) and the password too.
[[nodiscard]] SC_HANDLE
CreateService(SC_HANDLE manager, const std::string& name, const std::string& displayName,
              DWORD access, DWORD serviceType, DWORD startType, DWORD errorControl,
              const std::vector<std::string>& program, const std::vector<std::string>& dependencies,
              const std::string& account = {}, const std::string& password = {});
[[nodiscard]] SC_HANDLE OpenService(SC_HANDLE manager, const std::string& name, DWORD access);
win::BOOL CloseServiceHandle(SC_HANDLE handle);

// Starts the services it depends on first (those stopped), then the service. A service
// that has reported its stop while its process is still on its way out is started once
// that process has gone (within the start limit), never refused as running.
win::BOOL StartService(SC_HANDLE service);
// Stop needs a service that accepts it and no running service that depends on it.
// Waits at most 30 seconds for the service's handler.
win::BOOL ControlService(SC_HANDLE service, DWORD control, SERVICE_STATUS* status);
win::BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status);
// A stopped service goes at once; a running one is marked and goes when it stops
// (meanwhile OpenService and CreateService give ERROR_SERVICE_MARKED_FOR_DELETE).
win::BOOL DeleteService(SC_HANDLE service);

} // namespace svc
