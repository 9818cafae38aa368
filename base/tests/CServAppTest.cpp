/*
 * Checks how a service program chooses its mode from its arguments, takes its names from a string
 * resource, waits for its worker thread and reports its status to the service manager. The first
 * tests use the classes inside this process, through small subclasses that open inner members and
 * a sink that records event-log entries. The ServiceProgramTest cases start separate programs with
 * CRunProgram and judge them by the manager's records and by the trace they leave. A full run
 * there goes through install, start, stop and uninstall in that order.
 */
#include "base/tests/ServiceProgramTest.h"
#include "testing/VanishedIpcDirectory.h"

#include "base/CGeneralUtility.h"
#include "base/CRunProgram.h"
#include "base/CServApp.h"
#include "base/CServiceHandler.h"

#include "platform/svc/ServiceDispatcher.h"
#include "platform/win/LastError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qvbase;
using qvbasetest::ServiceProgramTest;

struct LogEntry {
    std::string source, first, text;
};

// Collects the event-log entries written while it lives.
class RecordedLog {
public:
    // Installing the new sink hands back the one before it, which is kept so that the destructor
    // can restore it.
    RecordedLog()
        : previous_(SetMessageLogSink(
              [this](const std::string& s, const std::string& f, const std::string& t) {
                  entries.push_back({s, f, t});
              }))
    {
    }
    ~RecordedLog() { SetMessageLogSink(previous_); }
    // The installed sink holds this object's address, so a copy would not receive any entries, yet
    // its destructor would change the sink as well.
    RecordedLog(const RecordedLog&) = delete;
    RecordedLog& operator=(const RecordedLog&) = delete;
    // Declared before previous_ and therefore built first: the sink installed while previous_ is
    // initialised already has a list to write to.
    std::vector<LogEntry> entries;

private:
    MessageLogSink previous_;
};

TEST(CServApp, OptionsOfTheProgramsArguments)
{
    struct Case {
        const char* arguments;
        Run_Prog mode;
        const char* unknownWord; // logged when the mode is Run_Unknown
    };
    // Only one leading "-" or "/" is taken off, and the word then runs to the next blank. So
    // "--install" leaves "-install", and "- install" leaves an empty word, which is unknown. A
    // dash with nothing but blanks behind it means the service mode, as does text without a dash.
    // Case matters: "-Install" is unknown.
    const Case cases[] = {
        {"", Run_Service, nullptr},
        {"-install", Run_Install, nullptr},
        {"/uninstall", Run_Uninstall, nullptr},
        {"-program with more words", Run_Program, nullptr},
        {"-install   ", Run_Install, nullptr},
        {"-", Run_Service, nullptr},
        {"-   ", Run_Service, nullptr},
        {"-Install", Run_Unknown, "Install"},
        {"- install", Run_Unknown, ""},
        {"--install", Run_Unknown, "-install"},
        {"plain words", Run_Service, nullptr},
    };
    for (const Case& c : cases) {
        // A new log for each case, so that the number of entries counted below belongs to this
        // case alone.
        RecordedLog log;
        EXPECT_EQ(CServApp::ParseOptions(c.arguments), c.mode) << c.arguments;
        if (c.unknownWord == nullptr) {
            EXPECT_TRUE(log.entries.empty()) << c.arguments;
            continue;
        }
        ASSERT_EQ(log.entries.size(), 1u) << c.arguments;
        EXPECT_EQ(log.entries[0].source, "OM");
        EXPECT_EQ(log.entries[0].text, "Unknown command line parameter '" +
                                           std::string(c.unknownWord) + "'\n\nProgram stopping");
    }
}

// Makes the name functions callable from the tests and replaces the two hooks: SpecificInit
// answers with the constructor's number, and RunAsProgram only counts its calls.
class NamedApp : public CServApp {
public:
    explicit NamedApp(unsigned id, int specific = 1) : CServApp(id), specific_(specific) {}
    using CServApp::DisplayName;
    using CServApp::LoadNameStrings;
    using CServApp::ServiceName;
    int ran = 0;

protected:
    int SpecificInit(int) override { return specific_; }
    void RunAsProgram() override { ++ran; }

private:
    int specific_;
};

TEST(CServApp, NameStringGivesServiceAndDisplayName)
{
    // A line break parts the service name from the display name. Without one, as in 7002, the
    // whole text serves as both.
    SetStringResource(7001, "QvMsgSvc\nQuivra Message Service");
    SetStringResource(7002, "QvRptSvc");
    NamedApp both(7001), one(7002);
    EXPECT_EQ(both.LoadNameStrings(), 1);
    EXPECT_EQ(both.ServiceName(), "QvMsgSvc");
    EXPECT_EQ(both.DisplayName(), "Quivra Message Service");
    EXPECT_EQ(one.LoadNameStrings(), 1);
    EXPECT_EQ(one.ServiceName(), "QvRptSvc");
    EXPECT_EQ(one.DisplayName(), "QvRptSvc");
}

TEST(CServApp, WorkerThreadIsWaitedForAtTheEnd)
{
    // Both flags are declared outside the inner block because the worker uses them by reference
    // until the app's destructor has finished with it.
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    {
        struct Access : NamedApp {
            using NamedApp::m_pServiceThread;
            using NamedApp::NamedApp;
        } app(7001);
        app.m_pServiceThread = CWorkerThread::Begin([&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ended = true;
        });
        // Released only now, the worker may still be in its sleep when the app goes out of scope.
        // That ended is true right after the block shows that the destructor waited for it.
        release = true;
    }
    EXPECT_TRUE(ended);
}

class ServiceHandlerTest : public qvtest::TempRegistryTest {
protected:
    qvtest::TempIpcDirectory ipc;
};

struct ReportingHandler : CServiceHandler {
    using CServiceHandler::CServiceHandler;
    using CServiceHandler::Status;
    // The handler gets a plain pointer. The tests declare the event before the handler, so it is
    // destroyed after it.
    void SetStopEvent(COMEvents* event) { m_pStopEvent = event; }
};

TEST_F(ServiceHandlerTest, OutsideTheManagerEveryReportIsTakenAndStopSetsTheEvent)
{
    COMEvents stop(2, "", true, 0);
    ReportingHandler handler(GetQVDataPtr());
    handler.SetStopEvent(&stop);
    // SetService has not been called, so the handler does not count as running under the manager
    // and the report succeeds with nobody to receive it.
    EXPECT_EQ(handler.ReportStatusToSCMgr(svc::SERVICE_RUNNING, 0, 0), 1);
    handler.StopThisService();
    // A limit of 0 leaves no time for a late signal: the event must already be set when
    // StopThisService returns.
    EXPECT_EQ(stop.Wait(0), 1);
}

// A report that fails (no status handle to write through) does not keep the stop request
// from the work.
TEST_F(ServiceHandlerTest, AStopRequestSetsTheEventAlsoWhenItsReportFails)
{
    COMEvents stop(1, "", true, 0);
    ReportingHandler handler(GetQVDataPtr());
    handler.SetStopEvent(&stop);
    // The handler now counts as a service, but RegisterSCHandler was never called, so there is no
    // status handle and the report below gives 0.
    handler.SetService(1);
    EXPECT_EQ(handler.ReportStatusToSCMgr(svc::SERVICE_RUNNING, 0, 0), 0);
    handler.StopThisService();
    EXPECT_EQ(stop.Wait(0), 1);
    // The handler's own status moves to stop pending even though the manager never heard of it.
    EXPECT_EQ(handler.Status().dwCurrentState, svc::SERVICE_STOP_PENDING);
}

// The status reports reach the manager with the process's check points, shared by every
// handler object: the service runs in this test's process.
TEST_F(ServiceHandlerTest, PendingReportsCountOneCheckPointAcrossHandlers)
{
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_ALL_ACCESS));
    // Only the service's record is needed. Its program is not run in this test, which calls the
    // dispatcher itself instead of starting the service.
    const svc::ScHandle service(svc::CreateService(
        manager.get(), "InProcess", "", svc::SERVICE_ALL_ACCESS, svc::SERVICE_WIN32_OWN_PROCESS,
        svc::SERVICE_DEMAND_START, 1, {"/bin/true"}, {}));
    ASSERT_TRUE(service);
    ::setenv(svc::kServiceNameVariable, "InProcess", 1);
    // The service function must be a plain function pointer, so its lambda cannot capture and
    // shares data with the test through statics. Statics survive a repeated run of the test, hence
    // the clearing.
    static std::vector<svc::SERVICE_STATUS> seen;
    static std::vector<svc::SERVICE_STATUS> reported;
    seen.clear();
    reported.clear();
    static svc::SC_HANDLE queried;
    queried = service.get();
    const svc::SERVICE_TABLE_ENTRY table[] = {
        {"InProcess",
         [](svc::DWORD, char** argv) {
             ReportingHandler first(GetQVDataPtr()), second(GetQVDataPtr());
             for (ReportingHandler* h : {&first, &second}) {
                 h->SetService(1);
                 ASSERT_EQ(h->RegisterSCHandler(argv[0], [](svc::DWORD) {}), 1);
             }
             // Keeps two views of each report, the status the handler holds and the one the
             // manager gives back, so that they can be compared once the dispatcher has returned.
             auto report = [](ReportingHandler& h, svc::DWORD state) {
                 EXPECT_EQ(h.ReportStatusToSCMgr(state, 0, 3000), 1);
                 reported.push_back(h.Status());
                 svc::SERVICE_STATUS status;
                 EXPECT_EQ(svc::QueryServiceStatus(queried, &status), 1);
                 seen.push_back(status);
             };
             report(first, svc::SERVICE_START_PENDING);
             report(second, svc::SERVICE_START_PENDING);
             report(first, svc::SERVICE_RUNNING);
             report(second, svc::SERVICE_STOP_PENDING);
             report(first, svc::SERVICE_STOPPED);
         }},
        {nullptr, nullptr}};
    ASSERT_EQ(svc::StartServiceCtrlDispatcher(table), 1);
    // A failed ASSERT inside the service function leaves only that function; this check keeps the
    // indexes below within the list.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen, reported);
    // The count belongs to the process, and earlier tests may have moved it on, so the first value
    // is taken as found. Starting from 1, the five reports carry 1, 2, 0, 3, 0: pending states
    // count on across both handlers, while running and stopped carry 0 without resetting the
    // count.
    const svc::DWORD first = seen[0].dwCheckPoint;
    EXPECT_GE(first, 1u);
    EXPECT_EQ(seen[1].dwCheckPoint, first + 1);
    EXPECT_EQ(seen[2].dwCheckPoint, 0u);
    EXPECT_EQ(seen[3].dwCheckPoint, first + 2);
    EXPECT_EQ(seen[4].dwCheckPoint, 0u);
    // No control is accepted while the service is starting; stop is accepted once it runs.
    EXPECT_EQ(seen[0].dwControlsAccepted, 0u);
    EXPECT_EQ(seen[2].dwControlsAccepted, svc::SERVICE_ACCEPT_STOP);
    EXPECT_EQ(seen[3].dwWaitHint, 3000u);
}

TEST_F(ServiceProgramTest, InstallRunStopOnItsEventAndUninstall)
{
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvMsgSvc", "-install", 0), 1) << runner.GetError();
    EXPECT_TRUE(installed("QvMsgSvc"));
    // The record names the program by its path, blank and all, and nothing else.
    win::RegKey key;
    ASSERT_EQ(key.open(win::HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\QvMsgSvc"),
              0);
    win::RegValue program;
    ASSERT_EQ(key.getValue("ImagePath", program), 0);
    EXPECT_NE(program.data.find("/execute dir/"), std::string::npos);
    std::string display;
    ASSERT_EQ(key.getString("DisplayName", display), 0);
    EXPECT_EQ(display, "Quivra QvMsgSvc");

    CGeneralUtility utility;
    // The service is named by the id of its string resource. A result of 1 means that it is
    // running, not merely that the start was asked for, as the next check relies on.
    ASSERT_EQ(utility.StartNTService(qvbasetest::kMsgId), 1) << utility.GetError();
    EXPECT_EQ(utility.ServiceIsRunning("QvMsgSvc"), 1);
    EXPECT_EQ(utility.ServiceIsStopped("QvMsgSvc"), 0);
    // Already running: nothing more is asked of the manager.
    EXPECT_EQ(utility.StartNTService(qvbasetest::kMsgId), 1);

    // Held until the service has stopped: it may not have opened its event yet.
    COMEvents stop(0, "", true, 0);
    // Set gives 0 on success. This stop goes through the event and not the manager, so the trace
    // expected below has no "stop requested" line.
    ASSERT_EQ(stop.Set(), 0);
    EXPECT_EQ(waitForState("QvMsgSvc", svc::SERVICE_STOPPED), svc::SERVICE_STOPPED);
    // Start pending took check point 1; running and stopped carry none.
    const std::vector<std::string> expected = {"QvMsgSvc running 4 0", "QvMsgSvc work ended",
                                               "QvMsgSvc ended 1 0"};
    // The manager can show the service as stopped before the program has written its last trace
    // line, so that line is waited for separately.
    ASSERT_TRUE(waitForTrace(" ended "));
    // The two numbers in a trace line are the state and the check point: 4 is SERVICE_RUNNING and
    // 1 is SERVICE_STOPPED.
    EXPECT_EQ(trace(), expected);

    ASSERT_EQ(runner.StartAndWait(executeDir, "QvMsgSvc", "-uninstall", 0), 1);
    EXPECT_FALSE(installed("QvMsgSvc"));
}

TEST_F(ServiceProgramTest, StopControlOfTheManagerSetsTheStopEvent)
{
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvRptSvc", "-install", 0), 1);
    CGeneralUtility utility;
    ASSERT_EQ(utility.StartNTService(qvbasetest::kRptId), 1) << utility.GetError();
    // Removal sends the stop control, waits for the stop and deletes the service.
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvRptSvc", "-uninstall", 0), 1);
    EXPECT_FALSE(installed("QvRptSvc"));
    ASSERT_TRUE(waitForTrace(" ended "));
    const std::vector<std::string> lines = trace();
    // One line more than after a stop through the event: the manager's control adds "stop
    // requested 3 2", where 3 is SERVICE_STOP_PENDING.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "QvRptSvc running 4 0");
    EXPECT_EQ(lines[1], "QvRptSvc stop requested 3 2"); // the second check point
    EXPECT_EQ(lines[2], "QvRptSvc work ended");
    EXPECT_EQ(lines[3], "QvRptSvc ended 1 0");
}

TEST_F(ServiceProgramTest, UnknownOptionInstallsNothing)
{
    CRunProgram runner;
    // The 1 only says that the program was started and ended within the wait; whether it accepted
    // the option shows in the missing service record.
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvMsgSvc", "-Install", 0), 1);
    EXPECT_FALSE(installed("QvMsgSvc"));
    // Run from a console without an option, the program finds no manager and ends.
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvMsgSvc", "", 0), 1);
    EXPECT_EQ(runner.GetExitCode(), 0u);
    // Neither run got as far as the service's work, which would have left a trace.
    EXPECT_TRUE(trace().empty());
}

// A program whose folder of named objects vanished (its parent went with a session) ended
// by std::terminate as its stop event was made; now its calls fail and it ends itself.
TEST_F(ServiceProgramTest, AProgramWhoseNamedObjectsFolderVanishedEndsItself)
{
    // The parent folder is declared first so that it outlives the object that works inside it.
    qvtest::TempDir session;
    const qvtest::VanishedIpcDirectory gone(session.path() + "/session");
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(executeDir, "QvMsgSvc", "-program", 0), 1) << runner.GetError();
    // An end through std::terminate would not give exit code 0, and the trace line checked next
    // shows that the program reached its regular end.
    EXPECT_EQ(runner.GetExitCode(), 0u);
    EXPECT_TRUE(waitForTrace("QvMsgSvc program ended"));
}

TEST_F(ServiceProgramTest, StartNTServiceErrors)
{
    CGeneralUtility utility;
    // The resource exists but no service of that name was created, so the failure comes from the
    // manager's lookup and not from a missing name.
    SetStringResource(7100, "NoSuchService");
    EXPECT_EQ(utility.StartNTService(7100), 0);
    EXPECT_EQ(utility.GetError(), "VXHUV7008-Request to start a service that does not exist");
    // The number is appended in hexadecimal: 1060 is 0x424.
    EXPECT_EQ(CGeneralUtility::GetLastErrorText(1060),
              "The specified service does not exist as an installed service. (0x424)");

    // A service whose program ends at once never runs: the start is a failure.
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_ALL_ACCESS));
    // /bin/true exits at once without ever connecting to the dispatcher, so the manager sees the
    // process end before any running report.
    const svc::ScHandle service(svc::CreateService(
        manager.get(), "Quitter", "", svc::SERVICE_ALL_ACCESS, svc::SERVICE_WIN32_OWN_PROCESS,
        svc::SERVICE_DEMAND_START, 1, {"/bin/true"}, {}));
    ASSERT_TRUE(service);
    SetStringResource(7101, "Quitter");
    EXPECT_EQ(utility.StartNTService(7101), 0);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the text and leaves its ending open.
    EXPECT_EQ(
        utility.GetError().rfind("StartService failed: The process terminated unexpectedly.", 0),
        0u)
        << utility.GetError();
}

} // namespace
