#include "platform/svc/ServiceManager.h"
#include "platform/svc/ServiceDispatcher.h"
#include "platform/svc/ServiceRecord.h"
#include "platform/win/LastError.h"
#include "platform/win/Registry.h"
#include "testing/Eventually.h"
#include "testing/TempDir.h"
#include "testing/TempIpcDirectory.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace svc;

class ServiceManagerTest : public ::testing::Test {
protected:
    qvtest::TempRegistry registry;
    qvtest::TempIpcDirectory ipc;
    qvtest::TempDir dir;
    ScHandle manager{OpenSCManager({}, SC_MANAGER_ALL_ACCESS)};
    std::vector<std::string> created;

    // A failed test must not leave services running: stop what runs, dependents first
    // (a stop refused for a running dependent is tried again in the next round).
    ~ServiceManagerTest() override
    {
        for (int round = 0; round < 3; ++round) {
            for (const std::string& name : created) {
                ScHandle service(OpenService(manager.get(), name, SERVICE_ALL_ACCESS));
                SERVICE_STATUS status;
                if (service && ControlService(service.get(), SERVICE_CONTROL_STOP, &status)) {
                    EXPECT_EQ(waitFor(service.get(), SERVICE_STOPPED).dwCurrentState,
                              SERVICE_STOPPED)
                        << name << " still runs";
                }
            }
        }
    }

    ScHandle create(const std::string& name, const std::string& mode,
                    std::vector<std::string> dependencies = {})
    {
        created.push_back(name);
        return ScHandle(CreateService(manager.get(), name, name + " display", SERVICE_ALL_ACCESS,
                                      SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS,
                                      SERVICE_AUTO_START, SERVICE_ERROR_NORMAL,
                                      {TEST_SERVICE, trace(name), mode}, dependencies));
    }
    std::string trace(const std::string& name) const { return dir.file(name + ".trace"); }
    std::vector<std::string> traceLines(const std::string& name) const
    {
        std::vector<std::string> lines;
        std::ifstream in(trace(name));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The state the manager reports once it is `state`, or the last one seen when the
    // bound ran out.
    SERVICE_STATUS waitFor(SC_HANDLE service, DWORD state)
    {
        SERVICE_STATUS status;
        (void)qvtest::eventually([&] {
            EXPECT_EQ(QueryServiceStatus(service, &status), 1);
            return status.dwCurrentState == state;
        });
        return status;
    }
    // The service's trace once its last line begins with `last`; empty when that never
    // came within the bound.
    std::vector<std::string> waitForTrace(const std::string& name, const std::string& last)
    {
        std::vector<std::string> lines;
        if (qvtest::eventually([&] {
                lines = traceLines(name);
                return !lines.empty() && lines.back().rfind(last, 0) == 0;
            }))
            return lines;
        return {};
    }
};

TEST_F(ServiceManagerTest, RecordsKeepTheProgramAsAnArgumentListAndTheInstallingUser)
{
    ASSERT_TRUE(manager);
    ScHandle service = create("QvSample", "serve");
    ASSERT_TRUE(service);
    win::RegKey key;
    ASSERT_EQ(key.open(win::HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\qvsample"),
              0);
    win::RegValue program;
    ASSERT_EQ(key.getValue("ImagePath", program), 0);
    EXPECT_EQ(program.type, win::REG_MULTI_SZ);
    EXPECT_EQ(program.data, std::string(TEST_SERVICE) + '\0' + trace("QvSample") + '\0' + "serve" +
                                std::string(2, '\0'));
    win::DWORD type = 0, start = 0;
    ASSERT_EQ(key.getDword("Type", type), 0);
    ASSERT_EQ(key.getDword("Start", start), 0);
    EXPECT_EQ(type, SERVICE_WIN32_OWN_PROCESS); // never interactive
    EXPECT_EQ(start, SERVICE_AUTO_START);
    std::string account;
    ASSERT_EQ(key.getString("ObjectName", account), 0);
    EXPECT_FALSE(account.empty());
    EXPECT_NE(account, "LocalSystem");
}

// A record's values are read by type: a program or a dependency list kept as a number, or a
// start type kept as text, is not read as one.
TEST_F(ServiceManagerTest, ARecordValueOfAnotherTypeIsNotRead)
{
    ASSERT_TRUE(manager);
    ScHandle service = create("QvSample", "serve");
    ASSERT_TRUE(service);
    {
        win::RegKey key;
        ASSERT_EQ(key.open(win::HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\qvsample",
                           win::KEY_ALL_ACCESS),
                  0);
        ASSERT_EQ(key.setDword("ImagePath", 0x6E69622F), 0); // "/bin" as a number's bytes
        ASSERT_EQ(key.setBinary("DependOnService", std::string("ab\0\0", 4)), 0);
        ASSERT_EQ(key.setString("Start", "2"), 0);
        ASSERT_EQ(key.setDword("DisplayName", 7), 0);
    }
    const auto record = svc::readServiceRecord("QvSample");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->program.empty());
    EXPECT_TRUE(record->dependencies.empty());
    EXPECT_EQ(record->startType, 0u);
    EXPECT_EQ(record->displayName, "");
}

// A program or a dependency kept as one text holding a NUL ("/bin/serve\0--evil") is no text:
// split there, it was read as a program and an argument nobody stored. A text without one is
// the one program it names, and a list is read item by item.
TEST_F(ServiceManagerTest, ARecordTextHoldingANulIsNotSplitIntoItems)
{
    ASSERT_TRUE(manager);
    ScHandle service = create("QvSample", "serve");
    ASSERT_TRUE(service);
    const auto store = [](const char* name, DWORD type, const std::string& data) {
        win::RegKey key;
        ASSERT_EQ(key.open(win::HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\qvsample",
                           win::KEY_ALL_ACCESS),
                  0);
        ASSERT_EQ(win::RegSetValueEx(key.get(), name, type,
                                     reinterpret_cast<const win::BYTE*>(data.data()),
                                     static_cast<DWORD>(data.size())),
                  0);
    };
    store("ImagePath", win::REG_SZ, std::string("/bin/serve\0--evil\0", 18));
    store("DependOnService", win::REG_EXPAND_SZ, std::string("Other\0Extra\0", 12));
    auto record = svc::readServiceRecord("QvSample");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->program.empty());
    EXPECT_TRUE(record->dependencies.empty());

    store("ImagePath", win::REG_SZ, std::string("/bin/serve\0", 11));
    store("DependOnService", win::REG_MULTI_SZ, std::string("Other\0Extra\0\0", 13));
    record = svc::readServiceRecord("QvSample");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->program, std::vector<std::string>{"/bin/serve"});
    EXPECT_EQ(record->dependencies, (std::vector<std::string>{"Other", "Extra"}));
}

// Two programs installing one service at the same moment (two threads here, each with its
// own program): one stores its record and is told so, the other is told the service exists,
// and the record is the first one's whole.
TEST_F(ServiceManagerTest, TwoInstallsOfOneServiceAtOnceStoreOneRecord)
{
    ASSERT_TRUE(manager);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ScHandle handles[2];
        DWORD errors[2] = {0, 0};
        const auto install = [&](int i) {
            handles[i] = ScHandle(CreateService(
                manager.get(), "QvRace", "display " + std::to_string(i), SERVICE_ALL_ACCESS,
                SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                {TEST_SERVICE, "program" + std::to_string(i)}, {}));
            if (!handles[i]) errors[i] = win::GetLastError();
        };
        std::thread first(install, 0);
        std::thread second(install, 1);
        first.join();
        second.join();
        ASSERT_NE(bool(handles[0]), bool(handles[1])) << "both or neither installed";
        const int made = handles[0] ? 0 : 1;
        EXPECT_EQ(errors[1 - made], win::ERROR_SERVICE_EXISTS);
        const auto record = svc::readServiceRecord("QvRace");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->displayName, "display " + std::to_string(made));
        EXPECT_EQ(record->program,
                  (std::vector<std::string>{TEST_SERVICE, "program" + std::to_string(made)}));
        ASSERT_TRUE(DeleteService(handles[made].get()));
        handles[made] = ScHandle();
        ASSERT_FALSE(svc::readServiceRecord("QvRace")) << "the record outlived its deletion";
    }
}

TEST_F(ServiceManagerTest, CallsFailWithThePlatformsErrorNumbers)
{
    struct Case {
        const char* what;
        std::function<bool()> call;
        DWORD error;
    };
    ScHandle existing = create("Existing", "serve");
    ScHandle queryOnly(OpenService(manager.get(), "EXISTING", SERVICE_QUERY_STATUS));
    ASSERT_TRUE(queryOnly);
    ScHandle connectOnly(OpenSCManager({}, SC_MANAGER_CONNECT));
    SERVICE_STATUS status;
    const std::vector<Case> cases = {
        {"missing",
         [&] { return OpenService(manager.get(), "Missing", SERVICE_ALL_ACCESS) != nullptr; },
         win::ERROR_SERVICE_DOES_NOT_EXIST},
        {"twice", [&] { return create("existing", "serve") != nullptr; },
         win::ERROR_SERVICE_EXISTS},
        {"account",
         [&] {
             return ScHandle(CreateService(manager.get(), "Other", "", SERVICE_ALL_ACCESS,
                                           SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, 1,
                                           {TEST_SERVICE}, {}, "LocalSystem")) != nullptr;
         },
         ERROR_INVALID_SERVICE_ACCOUNT},
        {"name", [&] { return create("a\\b", "serve") != nullptr; }, win::ERROR_INVALID_NAME},
        {"create right",
         [&] {
             return ScHandle(CreateService(connectOnly.get(), "Other", "", SERVICE_ALL_ACCESS,
                                           SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, 1,
                                           {TEST_SERVICE}, {})) != nullptr;
         },
         win::ERROR_ACCESS_DENIED},
        {"start right", [&] { return StartService(queryOnly.get()) != 0; },
         win::ERROR_ACCESS_DENIED},
        {"stop right",
         [&] { return ControlService(queryOnly.get(), SERVICE_CONTROL_STOP, &status) != 0; },
         win::ERROR_ACCESS_DENIED},
        {"not active",
         [&] { return ControlService(existing.get(), SERVICE_CONTROL_STOP, &status) != 0; },
         win::ERROR_SERVICE_NOT_ACTIVE},
        {"bad control", [&] { return ControlService(existing.get(), 2, &status) != 0; },
         ERROR_INVALID_SERVICE_CONTROL},
        {"remote",
         [&] { return ScHandle(OpenSCManager("elsewhere", SC_MANAGER_ALL_ACCESS)) != nullptr; },
         win::ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        win::SetLastError(0);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(win::GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(QueryServiceStatus(queryOnly.get(), &status), 1);
    EXPECT_EQ(status.dwCurrentState, SERVICE_STOPPED);
}

TEST_F(ServiceManagerTest, ServiceRunsDetachedAndStopsOnItsControl)
{
    ScHandle service = create("QvSample", "serve");
    ASSERT_EQ(StartService(service.get()), 1) << win::GetLastError();
    SERVICE_STATUS status = waitFor(service.get(), SERVICE_RUNNING);
    EXPECT_EQ(status.dwCurrentState, SERVICE_RUNNING);
    EXPECT_EQ(status.dwControlsAccepted, SERVICE_ACCEPT_STOP);
    win::SetLastError(0);
    EXPECT_EQ(StartService(service.get()), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_ALREADY_RUNNING);

    ASSERT_EQ(ControlService(service.get(), SERVICE_CONTROL_INTERROGATE, &status), 1);
    EXPECT_EQ(status.dwCurrentState, SERVICE_RUNNING);
    ASSERT_EQ(ControlService(service.get(), SERVICE_CONTROL_STOP, &status), 1);
    // The answer is the state after the handler ran: stopping, or already stopped when the
    // service's own thread was quicker than the answer.
    EXPECT_TRUE(status.dwCurrentState == SERVICE_STOP_PENDING ||
                status.dwCurrentState == SERVICE_STOPPED)
        << status.dwCurrentState;
    status = waitFor(service.get(), SERVICE_STOPPED);
    EXPECT_EQ(status.dwCurrentState, SERVICE_STOPPED);
    EXPECT_EQ(status.dwWin32ExitCode, 0u);

    const auto lines = waitForTrace("QvSample", "dispatcher");
    // The main function gets the service's name alone; the name is gone from the
    // environment the service's own children would inherit.
    const std::vector<std::string> expected = {
        "main 1 QvSample", "report 2 1", "report 4 1", "control 4",
        "control 1",       "report 3 1", "report 1 1", "dispatcher 1 0 noenv"};
    EXPECT_EQ(lines, expected);
    // It can run again.
    ASSERT_EQ(StartService(service.get()), 1);
    EXPECT_EQ(waitFor(service.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    ASSERT_EQ(ControlService(service.get(), SERVICE_CONTROL_STOP, &status), 1);
    EXPECT_EQ(waitFor(service.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
}

// A service whose process stays a while after it reported its stop: a start asked for as
// soon as the stop shows, of the service itself or of one that depends on it, runs it
// again once the old process has gone.
TEST_F(ServiceManagerTest, AStartRightAfterAReportedStopRunsTheServiceAgain)
{
    ScHandle base = create("Base", "linger");
    ScHandle top = create("Top", "serve", {"Base"});
    SERVICE_STATUS status;
    struct Case {
        const char* what;
        SC_HANDLE started;
    };
    for (const Case& c : {Case{"itself", base.get()}, Case{"as a dependency", top.get()}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(StartService(base.get()), 1) << win::GetLastError();
        ASSERT_EQ(waitFor(base.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
        ASSERT_EQ(ControlService(base.get(), SERVICE_CONTROL_STOP, &status), 1);
        ASSERT_EQ(waitFor(base.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
        ASSERT_EQ(StartService(c.started), 1) << win::GetLastError();
        EXPECT_EQ(waitFor(base.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
        // The new run began after the old one's dispatcher had returned.
        const std::vector<std::string> lines = traceLines("Base");
        const auto lastDispatcher = std::find_if(lines.rbegin(), lines.rend(), [](const auto& l) {
            return l.rfind("dispatcher", 0) == 0;
        });
        const auto lastMain = std::find_if(lines.rbegin(), lines.rend(),
                                           [](const auto& l) { return l.rfind("main", 0) == 0; });
        ASSERT_NE(lastDispatcher, lines.rend());
        EXPECT_LT(lastMain - lines.rbegin(), lastDispatcher - lines.rbegin());
        if (c.started == top.get()) {
            EXPECT_EQ(waitFor(top.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
            ASSERT_EQ(ControlService(top.get(), SERVICE_CONTROL_STOP, &status), 1);
            ASSERT_EQ(waitFor(top.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
        }
        ASSERT_EQ(ControlService(base.get(), SERVICE_CONTROL_STOP, &status), 1);
        ASSERT_EQ(waitFor(base.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
        ASSERT_FALSE(waitForTrace("Base", "dispatcher").empty());
    }
}

TEST_F(ServiceManagerTest, ServiceWhoseProcessIsGoneReadsAsStopped)
{
    for (const char* mode : {"die", "quiet"}) {
        const std::string name = std::string("Gone") + mode;
        ScHandle service = create(name, mode);
        (void)StartService(service.get()); // it may be gone before the start sees it run
        const SERVICE_STATUS status = waitFor(service.get(), SERVICE_STOPPED);
        EXPECT_EQ(status.dwCurrentState, SERVICE_STOPPED) << mode;
        // Dying without a word is an abort; returning from the main function is a stop.
        EXPECT_EQ(status.dwWin32ExitCode, std::string(mode) == "die" ? ERROR_PROCESS_ABORTED : 0u)
            << mode;
    }
}

TEST_F(ServiceManagerTest, ProgramNotStartedByTheManagerGetsNoDispatcher)
{
    const SERVICE_TABLE_ENTRY table[] = {{"x", [](DWORD, char**) {}}, {nullptr, nullptr}};
    EXPECT_EQ(StartServiceCtrlDispatcher(table), 0);
    EXPECT_EQ(win::GetLastError(), ERROR_FAILED_SERVICE_CONTROLLER_CONNECT);
    EXPECT_EQ(RegisterServiceCtrlHandler("x", [](DWORD) {}), nullptr);
    EXPECT_EQ(win::GetLastError(), ERROR_SERVICE_NOT_IN_EXE);
}

TEST_F(ServiceManagerTest, DependenciesStartFirstAndHoldTheirStop)
{
    ScHandle base = create("Base", "serve");
    ScHandle top = create("Top", "serve", {"base"});
    ASSERT_EQ(StartService(top.get()), 1) << win::GetLastError();
    EXPECT_EQ(waitFor(base.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    EXPECT_EQ(waitFor(top.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    SERVICE_STATUS status;
    EXPECT_EQ(ControlService(base.get(), SERVICE_CONTROL_STOP, &status), 0);
    EXPECT_EQ(win::GetLastError(), ERROR_DEPENDENT_SERVICES_RUNNING);
    ASSERT_EQ(ControlService(top.get(), SERVICE_CONTROL_STOP, &status), 1);
    EXPECT_EQ(waitFor(top.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
    ASSERT_EQ(ControlService(base.get(), SERVICE_CONTROL_STOP, &status), 1);
    EXPECT_EQ(waitFor(base.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);

    ScHandle loopA = create("LoopA", "serve", {"LoopB"});
    ScHandle loopB = create("LoopB", "serve", {"LoopA"});
    EXPECT_EQ(StartService(loopA.get()), 0);
    EXPECT_EQ(win::GetLastError(), ERROR_CIRCULAR_DEPENDENCY);
}

TEST_F(ServiceManagerTest, RunningServiceDeletedGoesWhenItStops)
{
    ScHandle service = create("QvSample", "serve");
    ASSERT_EQ(StartService(service.get()), 1);
    ASSERT_EQ(waitFor(service.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    ASSERT_EQ(DeleteService(service.get()), 1);
    EXPECT_EQ(OpenService(manager.get(), "QvSample", SERVICE_ALL_ACCESS), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_MARKED_FOR_DELETE);
    EXPECT_FALSE(create("QvSample", "serve"));
    EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_MARKED_FOR_DELETE);
    SERVICE_STATUS status;
    ASSERT_EQ(ControlService(service.get(), SERVICE_CONTROL_STOP, &status), 1);
    ASSERT_FALSE(waitForTrace("QvSample", "dispatcher").empty());
    EXPECT_EQ(OpenService(manager.get(), "QvSample", SERVICE_ALL_ACCESS), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_DOES_NOT_EXIST);
    // A stopped one goes at once.
    ScHandle again = create("QvSample", "serve");
    ASSERT_TRUE(again);
    ASSERT_EQ(DeleteService(again.get()), 1);
    EXPECT_EQ(OpenService(manager.get(), "QvSample", SERVICE_ALL_ACCESS), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_DOES_NOT_EXIST);
}

// Every call on a service through a handle opened before the service was deleted and
// installed anew: each refuses, and the new install is left as it was.
TEST_F(ServiceManagerTest, AHandleOfADeletedServiceNeverActsOnOneMadeAnew)
{
    SERVICE_STATUS status;
    const struct {
        const char* call;
        std::function<BOOL(SC_HANDLE)> act;
    } calls[] = {
        {"StartService", [](SC_HANDLE h) { return StartService(h); }},
        {"ControlService stop",
         [&](SC_HANDLE h) { return ControlService(h, SERVICE_CONTROL_STOP, &status); }},
        {"ControlService interrogate",
         [&](SC_HANDLE h) { return ControlService(h, SERVICE_CONTROL_INTERROGATE, &status); }},
        {"QueryServiceStatus", [&](SC_HANDLE h) { return QueryServiceStatus(h, &status); }},
        {"DeleteService", [](SC_HANDLE h) { return DeleteService(h); }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.call);
        // A name of its own per call: the last one's record goes only with its process.
        const std::string name = std::string("Qv") + std::to_string(&call - calls);
        ScHandle old = create(name, "serve");
        ASSERT_TRUE(old);
        {
            ScHandle other(OpenService(manager.get(), name, SERVICE_ALL_ACCESS));
            ASSERT_EQ(DeleteService(other.get()), 1);
        }
        ScHandle again = create(name, "serve");
        ASSERT_TRUE(again) << win::GetLastError();
        ASSERT_EQ(StartService(again.get()), 1) << win::GetLastError();
        ASSERT_EQ(waitFor(again.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);

        win::SetLastError(0);
        EXPECT_EQ(call.act(old.get()), 0);
        EXPECT_EQ(win::GetLastError(), win::ERROR_SERVICE_DOES_NOT_EXIST);
        // The new install is there and runs.
        ScHandle now(OpenService(manager.get(), name, SERVICE_ALL_ACCESS));
        ASSERT_TRUE(now) << win::GetLastError();
        EXPECT_EQ(waitFor(now.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
        ASSERT_EQ(ControlService(now.get(), SERVICE_CONTROL_STOP, &status), 1);
        EXPECT_EQ(waitFor(now.get(), SERVICE_STOPPED).dwCurrentState, SERVICE_STOPPED);
    }
}

// A list item the record would not give back whole (an empty one ends the list, a NUL
// splits it) is refused, and nothing is stored.
TEST_F(ServiceManagerTest, AListItemThatCannotBeReadBackWholeIsRefused)
{
    const struct {
        std::vector<std::string> program;
        std::vector<std::string> dependencies;
    } cases[] = {
        {{TEST_SERVICE, "arg with blank", "", "x\ny", "last"}, {}},
        {{TEST_SERVICE, ""}, {}},
        {{TEST_SERVICE, std::string("a\0b", 3)}, {}},
        {{TEST_SERVICE}, {"Base", ""}},
    };
    for (const auto& c : cases) {
        win::SetLastError(0);
        EXPECT_EQ(ScHandle(CreateService(manager.get(), "QvSample", "", SERVICE_ALL_ACCESS,
                                         SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                         SERVICE_ERROR_NORMAL, c.program, c.dependencies)),
                  nullptr)
            << c.program.size();
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
        EXPECT_FALSE(readServiceRecord("QvSample"));
    }
    EXPECT_EQ(
        ScHandle(CreateService(manager.get(), "QvSample", std::string("Qv\0Sample", 9),
                               SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                               SERVICE_ERROR_NORMAL, {TEST_SERVICE}, {})),
        nullptr)
        << "a display name the record would cut at its NUL";
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    // Blanks, line breaks and bytes of no code page are whole items.
    const std::vector<std::string> program{TEST_SERVICE, "arg with blank", "x\ny", "\xff\xfe"};
    ScHandle service(CreateService(manager.get(), "QvSample", "", SERVICE_ALL_ACCESS,
                                   SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                   SERVICE_ERROR_NORMAL, program, {}));
    ASSERT_TRUE(service);
    const std::optional<ServiceRecord> record = readServiceRecord("QvSample");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->program, program);
}

// A service whose process ends in its stop handler has failed; it did not merely answer
// late.
TEST_F(ServiceManagerTest, AServiceThatDiesInItsStopHandlerIsToldAsEnded)
{
    ScHandle service = create("QvSample", "diestop");
    ASSERT_EQ(StartService(service.get()), 1) << win::GetLastError();
    ASSERT_EQ(waitFor(service.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    SERVICE_STATUS status;
    win::SetLastError(0);
    EXPECT_EQ(ControlService(service.get(), SERVICE_CONTROL_STOP, &status), 0);
    EXPECT_EQ(win::GetLastError(), ERROR_PROCESS_ABORTED);
    EXPECT_EQ(waitFor(service.get(), SERVICE_STOPPED).dwWin32ExitCode, ERROR_PROCESS_ABORTED);
}

// With the records unreadable, whether a running service depends on the one to stop is not
// known: the stop fails with the read error and the service runs on.
TEST_F(ServiceManagerTest, AStopWithTheRecordsUnreadableFailsWithTheReadError)
{
    ScHandle base = create("Base", "serve");
    ScHandle top = create("Top", "serve", {"Base"});
    ASSERT_EQ(StartService(top.get()), 1) << win::GetLastError();
    ASSERT_EQ(waitFor(top.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    ASSERT_EQ(waitFor(base.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);

    const std::string hive = registry.hiveFile("HKEY_LOCAL_MACHINE");
    const std::string saved = hive + ".saved";
    std::filesystem::copy_file(hive, saved);
    {
        const std::string garbage = hive + ".garbage";
        std::ofstream(garbage) << "not a hive";
        std::filesystem::rename(garbage, hive);
    }
    SERVICE_STATUS status;
    win::SetLastError(0);
    const BOOL stopped = ControlService(base.get(), SERVICE_CONTROL_STOP, &status);
    const DWORD error = win::GetLastError();
    std::filesystem::rename(saved, hive);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(error, win::ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(waitFor(base.get(), SERVICE_RUNNING).dwCurrentState, SERVICE_RUNNING);
    // A control sent is traced by the handler before it is answered.
    const std::vector<std::string> lines = traceLines("Base");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "control 1"), 0) << "the stop reached it";
}

} // namespace

namespace {

// While one lives, the process ignores SIGCHLD, as some hosts of the console do: the system
// then reaps a child itself, and no wait reads its end.
class ChildEndsIgnored {
public:
    ChildEndsIgnored() { ::sigaction(SIGCHLD, &ignored(), &before_); }
    ~ChildEndsIgnored() { ::sigaction(SIGCHLD, &before_, nullptr); }
    ChildEndsIgnored(const ChildEndsIgnored&) = delete;
    ChildEndsIgnored& operator=(const ChildEndsIgnored&) = delete;

private:
    static const struct sigaction& ignored()
    {
        static const struct sigaction action = [] {
            struct sigaction a {};
            a.sa_handler = SIG_IGN;
            return a;
        }();
        return action;
    }
    struct sigaction before_ {};
};

} // namespace

// A program that ends before it runs as a service has failed to start, also where the host
// ignores SIGCHLD and the system reaps it: its end is told at once, not taken for a start
// that is slow to come.
TEST_F(ServiceManagerTest, AProgramThatEndsAtOnceFailsItsStartWhereChildEndsAreIgnored)
{
    for (const bool ignoring : {false, true}) {
        SCOPED_TRACE(ignoring ? "SIGCHLD ignored" : "SIGCHLD as it comes");
        const std::string name = ignoring ? "QvEndsIgnored" : "QvEnds";
        created.push_back(name);
        ScHandle service(CreateService(manager.get(), name, "", SERVICE_ALL_ACCESS,
                                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                       SERVICE_ERROR_NORMAL, {"/bin/true"}, {}));
        ASSERT_TRUE(service);
        std::optional<ChildEndsIgnored> ignore;
        if (ignoring) ignore.emplace();
        win::SetLastError(0);
        EXPECT_EQ(StartService(service.get()), 0);
        EXPECT_EQ(win::GetLastError(), ERROR_PROCESS_ABORTED);
    }
}
