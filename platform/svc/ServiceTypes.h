/*
 * Gives code that installs, starts, stops and queries services one set of constants and one status
 * type, with no platform service header needed. Types and rights are bits to be combined, while
 * start types, states and controls are single values to compare whole.
 */
#pragma once
// The service manager's numbers with their platform values: service types, start types,
// states, controls, access rights, the status record, and the error numbers the
// manager gives beyond those of platform/win.
#include "platform/win/Errors.h"
#include "platform/win/Types.h"

namespace svc {

using win::BOOL;
using win::DWORD;

constexpr DWORD SERVICE_WIN32_OWN_PROCESS = 0x10;
constexpr DWORD SERVICE_INTERACTIVE_PROCESS = 0x100;

// Zero is a real start type here, so a record whose start value could not be read, left at 0,
// looks the same as a boot start.
constexpr DWORD SERVICE_BOOT_START = 0;
constexpr DWORD SERVICE_SYSTEM_START = 1;
constexpr DWORD SERVICE_AUTO_START = 2;
constexpr DWORD SERVICE_DEMAND_START = 3;
constexpr DWORD SERVICE_DISABLED = 4;

constexpr DWORD SERVICE_ERROR_IGNORE = 0;
constexpr DWORD SERVICE_ERROR_NORMAL = 1;

constexpr DWORD SERVICE_STOPPED = 1;
constexpr DWORD SERVICE_START_PENDING = 2;
constexpr DWORD SERVICE_STOP_PENDING = 3;
constexpr DWORD SERVICE_RUNNING = 4;
constexpr DWORD SERVICE_CONTINUE_PENDING = 5;
constexpr DWORD SERVICE_PAUSE_PENDING = 6;
constexpr DWORD SERVICE_PAUSED = 7;

// A control is a code sent one at a time; SERVICE_ACCEPT_STOP is a bit in dwControlsAccepted, and
// shares the value 1 with SERVICE_CONTROL_STOP only by coincidence.
constexpr DWORD SERVICE_CONTROL_STOP = 1;
constexpr DWORD SERVICE_CONTROL_INTERROGATE = 4;
constexpr DWORD SERVICE_ACCEPT_STOP = 1;

// Rights on the manager.
constexpr DWORD SC_MANAGER_CONNECT = 0x1;
constexpr DWORD SC_MANAGER_CREATE_SERVICE = 0x2;
constexpr DWORD SC_MANAGER_ALL_ACCESS = 0xF003F;
// Rights on a service.
constexpr DWORD SERVICE_QUERY_CONFIG = 0x1;
constexpr DWORD SERVICE_QUERY_STATUS = 0x4;
constexpr DWORD SERVICE_START = 0x10;
constexpr DWORD SERVICE_STOP = 0x20;
constexpr DWORD SERVICE_INTERROGATE = 0x80;
constexpr DWORD SERVICE_USER_DEFINED_CONTROL = 0x100;
constexpr DWORD SERVICE_DELETE = 0x10000; // the standard DELETE right
// 0xF0000 for the standard rights, SERVICE_DELETE's 0x10000 among them, plus 0x1FF for the nine
// service rights.
constexpr DWORD SERVICE_ALL_ACCESS = 0xF01FF;

constexpr DWORD ERROR_DEPENDENT_SERVICES_RUNNING = 1051;
constexpr DWORD ERROR_INVALID_SERVICE_CONTROL = 1052;
constexpr DWORD ERROR_SERVICE_DISABLED = 1058;
constexpr DWORD ERROR_FAILED_SERVICE_CONTROLLER_CONNECT = 1063;
constexpr DWORD ERROR_PROCESS_ABORTED = 1067;
constexpr DWORD ERROR_SERVICE_DEPENDENCY_FAIL = 1068;
constexpr DWORD ERROR_INVALID_SERVICE_ACCOUNT = 1057;
constexpr DWORD ERROR_CIRCULAR_DEPENDENCY = 1059;
constexpr DWORD ERROR_SERVICE_NOT_IN_EXE = 1083;

struct SERVICE_STATUS {
    DWORD dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    DWORD dwCurrentState = SERVICE_STOPPED;
    DWORD dwControlsAccepted = 0;
    DWORD dwWin32ExitCode = 0;
    DWORD dwServiceSpecificExitCode = 0;
    DWORD dwCheckPoint = 0;
    DWORD dwWaitHint = 0;

    // Compares all seven fields, so a moved dwCheckPoint alone makes two statuses differ.
    bool operator==(const SERVICE_STATUS&) const = default;
};

} // namespace svc
