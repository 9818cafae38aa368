// A service program for the manager's tests. Arguments: a trace file, to which it
// appends what happened to it, one line each, and what to do:
//   serve   report start pending, then running; stop on the stop control
//   die     end the process before reporting anything of its own
//   quiet   return from the main function without any report
//   linger  as serve, but its process stays a while after it reported its stop
//   diestop as serve, but its process ends in its handler of the stop control
#include "platform/svc/ServiceDispatcher.h"
#include "platform/win/LastError.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::string traceFile;
std::string mode;
std::mutex mutex;
std::condition_variable stopAsked;
bool stopping = false;
svc::SERVICE_STATUS_HANDLE handle = nullptr;
// A report and its trace line are one step: a control that the report lets in (the manager
// sees the state at once) must not be traced before it.
std::mutex traceMutex;

void trace(const std::string& line)
{
    std::ofstream(traceFile, std::ios::app) << line << std::endl;
}

void report(svc::DWORD state, svc::DWORD checkPoint)
{
    svc::SERVICE_STATUS status;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == svc::SERVICE_START_PENDING ? 0 : svc::SERVICE_ACCEPT_STOP;
    status.dwCheckPoint = checkPoint;
    status.dwWaitHint = checkPoint != 0 ? 3000 : 0;
    std::lock_guard lock(traceMutex);
    trace("report " + std::to_string(state) + " " +
          std::to_string(svc::SetServiceStatus(handle, &status)));
}

void handler(svc::DWORD control)
{
    {
        std::lock_guard lock(traceMutex);
        trace("control " + std::to_string(control));
    }
    if (control != svc::SERVICE_CONTROL_STOP) return;
    if (mode == "diestop") std::_Exit(4);
    report(svc::SERVICE_STOP_PENDING, 1);
    std::lock_guard lock(mutex);
    stopping = true;
    stopAsked.notify_all();
}

void serviceMain(svc::DWORD argc, char** argv)
{
    trace("main " + std::to_string(argc) + " " + argv[0]);
    if (mode == "die") std::_Exit(3);
    if (mode == "quiet") return;
    handle = svc::RegisterServiceCtrlHandler(argv[0], handler);
    report(svc::SERVICE_START_PENDING, 1);
    report(svc::SERVICE_RUNNING, 0);
    std::unique_lock lock(mutex);
    stopAsked.wait(lock, [] { return stopping; });
    lock.unlock();
    report(svc::SERVICE_STOPPED, 0);
    // A service may have work left after its last report (files to close, threads to
    // join): its process goes only afterwards.
    if (mode == "linger") std::this_thread::sleep_for(std::chrono::seconds(2));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    traceFile = argv[1];
    mode = argv[2];
    const svc::SERVICE_TABLE_ENTRY table[] = {{"TestService", serviceMain}, {nullptr, nullptr}};
    const svc::BOOL rc = svc::StartServiceCtrlDispatcher(table);
    trace("dispatcher " + std::to_string(rc) + " " + std::to_string(win::GetLastError()) + " " +
          (std::getenv(svc::kServiceNameVariable) != nullptr ? "env" : "noenv"));
    return 0;
}
