// A service program on the service application frame, the other process of the service
// tests. It runs as the service its file name names (QvMsgSvc, QvRptSvc, QvArchSvc,
// QvLpdSvc: the message, report, archive and LPD services), with that kind's singleton
// and stop event. With QVBASE_SERVICE_TRACE set it appends what happens to it to that
// file, one line each, its name first. With QVBASE_SERVICE_DEAF_MS set it lets that many
// milliseconds pass between marking itself running and opening its stop event: a program
// slow to get there, so that a stop asked for in between can be tested. With
// QVBASE_SERVICE_LATE_MS set it lets that many milliseconds pass before it marks itself
// running: a program its console has started that does not yet show as running.
#include "base/CQVData.h"
#include "base/CServApp.h"
#include "base/CServiceHandler.h"
#include "base/CSingleton.h"
#include "base/ProgramResources.h"

#include "platform/svc/ServiceTypes.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr unsigned kNameString = 1;

std::string serviceName;
int stopEventId = 0;

void trace(const std::string& line)
{
    if (const char* file = std::getenv("QVBASE_SERVICE_TRACE"))
        std::ofstream(file, std::ios::app) << serviceName << ' ' << line << std::endl;
}

void pauseFor(const char* variable)
{
    if (const char* ms = std::getenv(variable))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(ms)));
}

void untilItListens()
{
    pauseFor("QVBASE_SERVICE_DEAF_MS");
}

std::unique_ptr<qvbase::CSingleton> singleton()
{
    if (serviceName == "QvRptSvc") return std::make_unique<qvbase::CRSSingleton>();
    if (serviceName == "QvArchSvc") return std::make_unique<qvbase::CArchSingleton>();
    if (serviceName == "QvLpdSvc") return std::make_unique<qvbase::CLPDSingleton>();
    return std::make_unique<qvbase::CMsgSingleton>();
}

std::string statusText(const svc::SERVICE_STATUS& status)
{
    return std::to_string(status.dwCurrentState) + " " + std::to_string(status.dwCheckPoint);
}

// Held by the control handler while it stops the work and logs the stop pending state,
// so that the work's end (and the stopped report) comes after that line.
std::mutex controlMutex;

// The work waits for the stop event, as the product's services do.
class SampleHandler : public qvbase::CServiceHandler {
public:
    using CServiceHandler::CServiceHandler;
    void SetStopEvent(qvbase::COMEvents* event) { m_pStopEvent = event; }
    std::string State() const { return statusText(Status()); }

protected:
    void ServiceMain() override
    {
        trace("running " + State());
        (void)m_pStopEvent->Wait(-1);
        const std::lock_guard lock(controlMutex);
        trace("work ended");
    }
};

std::atomic<SampleHandler*> handler{nullptr};

void control(svc::DWORD code)
{
    if (handler == nullptr) return;
    if (code == svc::SERVICE_CONTROL_STOP) {
        const std::lock_guard lock(controlMutex);
        if (SampleHandler* h = handler.load()) {
            h->StopThisService();
            trace("stop requested " + h->State());
        }
    } else if (code == svc::SERVICE_CONTROL_INTERROGATE) {
        const std::lock_guard lock(controlMutex);
        if (SampleHandler* h = handler.load()) h->ReportCurrentState();
    }
}

void serviceMain(svc::DWORD /*argc*/, char** argv)
{
    const auto mark = singleton();
    (void)mark->VerifySingletonProcess();
    untilItListens();
    qvbase::COMEvents stop(stopEventId, "", true, 0);
    SampleHandler service(qvbase::GetQVDataPtr());
    handler = &service;
    service.SetService(1);
    service.SetServiceName(argv[0]);
    service.SetStopEvent(&stop);
    if (!service.RegisterSCHandler(argv[0], control)) trace("no handler");
    service.StartThisService();
    {
        const std::lock_guard lock(controlMutex);
        handler = nullptr;
    }
    trace("ended " + service.State());
    mark->SingletonClosed();
}

class SampleApp : public qvbase::CServApp {
public:
    SampleApp() : CServApp(kNameString) { SetMainProgPtr(serviceMain); }

protected:
    void RunAsProgram() override
    {
        pauseFor("QVBASE_SERVICE_LATE_MS");
        const auto mark = singleton();
        trace("program " + std::to_string(mark->VerifySingletonProcess()));
        untilItListens();
        qvbase::COMEvents stop(stopEventId, "", true, 0);
        (void)stop.Wait(-1);
        mark->SingletonClosed();
        trace("program ended");
    }
};

} // namespace

int main(int /*argc*/, char** argv)
{
    std::string path = argv[0];
    serviceName = path.substr(path.rfind('/') + 1);
    const char* kinds[] = {"QvMsgSvc", "QvRptSvc", "QvArchSvc", "QvLpdSvc"};
    for (int i = 0; i < 4; ++i)
        if (serviceName == kinds[i]) stopEventId = i;
    qvbase::SetStringResource(kNameString, serviceName + "\nQuivra " + serviceName);
    SampleApp app;
    return app.InitInstance();
}
