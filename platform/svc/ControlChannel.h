#pragma once
// The control channel between the manager and a service's process: a Unix stream socket
// in the private runtime directory. The manager sends one control code (4 bytes, little
// endian) and the service answers with its status after its handler has run (seven
// 4-byte fields). Each side checks that the other runs as the same user.
#include "platform/svc/ServiceTypes.h"
#include "platform/win/UniqueFd.h"

#include <chrono>
#include <string>

namespace svc {

// Listens at `path` (a stale socket there is replaced); an empty owner with the last
// error set on failure.
[[nodiscard]] win::UniqueFd listenForControls(const std::string& path);

// Takes one waiting connection and reads its control code; false for a peer of another
// user or one that sent no whole code (its connection is then dropped).
[[nodiscard]] bool acceptControl(int listenFd, win::UniqueFd& peer, DWORD& control);
void answerControl(const win::UniqueFd& peer, const SERVICE_STATUS& status);

// Sends the control and waits at most `limit` for the answer. ERROR_SUCCESS with the
// status filled, ERROR_SERVICE_REQUEST_TIMEOUT when no answer came in time,
// ERROR_PROCESS_ABORTED when the service closed the connection without an answer (its
// process ended in its handler), ERROR_SERVICE_CANNOT_ACCEPT_CTRL when nobody listens.
[[nodiscard]] DWORD sendControl(const std::string& path, DWORD control, SERVICE_STATUS& status,
                                std::chrono::milliseconds limit);

} // namespace svc
