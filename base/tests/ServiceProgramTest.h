#pragma once
// A test that installs and runs the service program of the tests: a registry and named
// objects of its own, the program linked under the product's service names in an
// execute directory whose path has a blank, the string table naming the services, and a
// trace of what the services did. Services and programs left running are stopped at the
// end; one that does not stop fails the test.
#include "base/COMEvents.h"
#include "base/CQVData.h"
#include "base/CSingleton.h"
#include "base/ProgramResources.h"

#include "platform/svc/ServiceManager.h"
#include "platform/win/Registry.h"
#include "testing/Eventually.h"
#include "testing/TempDir.h"
#include "testing/TempIpcDirectory.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qvbasetest {

// String resource ids of the console: the service names.
constexpr unsigned kMsgId = 101, kRptId = 102, kArchId = 103, kLpdId = 104;
inline const char* const kServiceNames[] = {"QvMsgSvc", "QvRptSvc", "QvArchSvc", "QvLpdSvc"};

class ServiceProgramTest : public ::testing::Test {
protected:
    ServiceProgramTest()
    {
        executeDir = dir.path() + "/execute dir/";
        dir.write("execute dir/.keep", "");
        for (const char* name : kServiceNames) {
            EXPECT_EQ(::symlink(SERVICE_PROGRAM, (executeDir + name).c_str()), 0);
        }
        for (unsigned i = 0; i < 4; ++i)
            qvbase::SetStringResource(kMsgId + i, kServiceNames[i]);
        win::RegKey key;
        EXPECT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\VOXMERE\\Quivra"), 0);
        EXPECT_EQ(key.setString("Execute Dir", executeDir), 0);
        // The process data reads the settings once per process: read them again.
        (void)qvbase::GetQVDataPtr()->GetQVReg()->LoadRegistry();
        ::setenv("QVBASE_SERVICE_TRACE", dir.file("trace").c_str(), 1);
    }

    ~ServiceProgramTest() override
    {
        // Nothing may outlive the test's directories: every service's and program's work
        // ends on its stop event, held set until they have all gone, so that one that
        // opens its event late still finds the request.
        std::vector<std::unique_ptr<qvbase::COMEvents>> stops;
        for (int id = 0; id < 4; ++id) {
            stops.push_back(std::make_unique<qvbase::COMEvents>(id, "", true, 0));
            (void)stops.back()->Set();
        }
        for (const char* name : kServiceNames) {
            const svc::DWORD state = waitForState(name, svc::SERVICE_STOPPED);
            EXPECT_TRUE(state == 0 || state == svc::SERVICE_STOPPED) << name << " still runs";
        }
        qvbase::CMsgSingleton msg;
        qvbase::CRSSingleton rpt;
        qvbase::CArchSingleton arch;
        qvbase::CLPDSingleton lpd;
        EXPECT_TRUE(qvtest::eventually([&] {
            return !msg.ProgramIsRunning() && !rpt.ProgramIsRunning() && !arch.ProgramIsRunning() &&
                   !lpd.ProgramIsRunning();
        })) << "a service program still runs";
        ::unsetenv("QVBASE_SERVICE_TRACE");
        ::unsetenv("QVBASE_SERVICE_DEAF_MS");
        ::unsetenv("QVBASE_SERVICE_LATE_MS");
    }

    std::vector<std::string> trace() const
    {
        std::vector<std::string> lines;
        std::ifstream in(dir.file("trace"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Whether a line of the trace contains `text`, waiting for it within the bound.
    bool waitForTrace(const std::string& text) const
    {
        return qvtest::eventually([&] {
            for (const std::string& line : trace())
                if (line.find(text) != std::string::npos) return true;
            return false;
        });
    }

    // The service's state once it is `state`, else the last one seen when the bound ran
    // out (0 at once for no such service).
    static svc::DWORD waitForState(const std::string& name, svc::DWORD state)
    {
        svc::DWORD seen = 0;
        bool gone = false;
        (void)qvtest::eventually([&] {
            const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT));
            const svc::ScHandle service(
                svc::OpenService(manager.get(), name, svc::SERVICE_QUERY_STATUS));
            if (!service) return gone = true;
            svc::SERVICE_STATUS status;
            seen = svc::QueryServiceStatus(service.get(), &status) ? status.dwCurrentState : 0;
            return seen == state;
        });
        return gone ? 0 : seen;
    }

    static bool installed(const std::string& name)
    {
        const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_CONNECT));
        return svc::ScHandle(svc::OpenService(manager.get(), name, svc::SERVICE_QUERY_STATUS)) !=
               nullptr;
    }

    qvtest::TempRegistry registry;
    qvtest::TempIpcDirectory ipc;
    qvtest::TempDir dir;
    std::string executeDir;
};

} // namespace qvbasetest
