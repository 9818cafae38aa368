#pragma once
// What the manager knows of a service's run: files in a private runtime directory, named
// after the service's key (a hash of its name without regard to case, so any name fits a
// socket path).
//   <key>.lock    held with an exclusive open-file-description lock by the service's
//                 process for its whole life: a process that is gone holds nothing, so
//                 its service reads as stopped whatever it reported last;
//   <key>.status  the last status the service reported, replaced whole;
//   <key>.sock    the control channel (ControlChannel.h).
// The directory is `.services` inside the named-object directory of platform/ipc (mode
// 0700, the user's own), a name no named object can have.
#include "platform/svc/ServiceTypes.h"
#include "platform/win/UniqueFd.h"

#include <string>
#include <string_view>

namespace svc {

// The directory, created when missing; empty with the last error set when it cannot be.
[[nodiscard]] std::string runDirectory();
// The path of one of the service's files ("lock", "status", "sock") in `dir`.
std::string runFile(const std::string& dir, std::string_view serviceName, std::string_view kind);

// True while a process holds the service's lock.
[[nodiscard]] bool serviceProcessAlive(const std::string& dir, std::string_view serviceName);
// Takes the service's lock for this process; an empty owner when another process holds
// it (last error ERROR_SERVICE_ALREADY_RUNNING) or it cannot be made.
[[nodiscard]] win::UniqueFd lockServiceProcess(const std::string& dir,
                                               std::string_view serviceName);

// The status as the manager reports it: the last one written while the process lives,
// start pending before it wrote any; stopped when no process holds the lock (with
// ERROR_PROCESS_ABORTED as exit code when it went without reporting stopped).
SERVICE_STATUS readServiceStatus(const std::string& dir, std::string_view serviceName);
[[nodiscard]] bool writeServiceStatus(const std::string& dir, std::string_view serviceName,
                                      const SERVICE_STATUS& status);

} // namespace svc
