#pragma once
// The service's side of the manager: the program started as a service hands its main
// function to the dispatcher, which runs it on a thread of its own while the calling
// thread answers the manager's controls through the handler the service registered.
#include "platform/svc/ServiceTypes.h"

#include <string>

namespace svc {

using LPSERVICE_MAIN_FUNCTION = void (*)(DWORD argc, char** argv);
using LPHANDLER_FUNCTION = void (*)(DWORD control);

struct SERVICE_TABLE_ENTRY {
    const char* lpServiceName;
    LPSERVICE_MAIN_FUNCTION lpServiceProc;
};

struct ServiceStatusHandleData;
using SERVICE_STATUS_HANDLE = ServiceStatusHandleData*;

// How StartService tells the program which service it runs as; the dispatcher takes it
// out of the environment, so the service's own children do not inherit it.
inline constexpr const char* kServiceNameVariable = "QUIVRA_SERVICE_NAME";

// Runs the first entry of the table (closed by an entry with null members) as the
// service StartService started, and returns once its main function has returned. FALSE
// at once with ERROR_FAILED_SERVICE_CONTROLLER_CONNECT when the process was not started
// by the manager, and with ERROR_SERVICE_ALREADY_RUNNING when the service runs elsewhere.
win::BOOL StartServiceCtrlDispatcher(const SERVICE_TABLE_ENTRY* table);

// Called from the service's main function. The handler runs on the dispatcher's thread,
// one control at a time. Null with ERROR_SERVICE_NOT_IN_EXE outside a dispatcher.
[[nodiscard]] SERVICE_STATUS_HANDLE RegisterServiceCtrlHandler(const std::string& name,
                                                               LPHANDLER_FUNCTION handler);
// Records the status for the manager; FALSE for an unknown handle or state, or when the
// record cannot be written.
win::BOOL SetServiceStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status);

} // namespace svc
