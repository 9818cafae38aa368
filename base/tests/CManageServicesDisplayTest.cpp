#include "base/tests/ServiceProgramTest.h"

#include "base/CGeneralUtility.h"
#include "base/CManageServicesDisplay.h"
#include "base/CRunProgram.h"
#include "base/CSingleton.h"
#include "base/ServicePictures.h"

#include "platform/ui/Service.h"
#include "testing/ScopedCurrentDirectory.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace qvbase;
using qvbasetest::kArchId;
using qvbasetest::kLpdId;
using qvbasetest::kMsgId;
using qvbasetest::kRptId;
using qvbasetest::ServiceProgramTest;

TEST(ServicePictures, FourPicturesOfThirteenPixels)
{
    const QRgb green = qRgb(0, 255, 0), red = qRgb(255, 0, 0), dark = qRgb(0, 128, 0);
    struct Case {
        int resource;
        QRgb topLeft, bottomRight, middle;
    };
    for (const Case& c :
         {Case{kPictureOn, green, green, dark}, Case{kPictureOff, red, red, red},
          Case{kPictureProgramRunning, green, red, red}, Case{kPictureChanging, green, red, red}}) {
        const QImage image = ServicePicture(c.resource).toImage();
        ASSERT_EQ(image.size(), QSize(13, 13)) << c.resource;
        EXPECT_EQ(image.pixel(0, 0), c.topLeft) << c.resource;
        EXPECT_EQ(image.pixel(12, 12), c.bottomRight) << c.resource;
        EXPECT_EQ(image.pixel(6, 7), c.middle) << c.resource;
    }
    // Program running is split across, changing along the diagonal.
    EXPECT_EQ(ServicePicture(kPictureProgramRunning).toImage().pixel(12, 0), green);
    EXPECT_EQ(ServicePicture(kPictureChanging).toImage().pixel(12, 0), red);
    EXPECT_TRUE(ServicePicture(2999).isNull());
}

// The display with its protected members in reach.
class Display : public CManageServicesDisplay {
public:
    using CManageServicesDisplay::GetExecutableName;
    using CManageServicesDisplay::GetNextIndx;
    using CManageServicesDisplay::InstallService;
    using CManageServicesDisplay::Mapper;
    using CManageServicesDisplay::StartOrder;
    using CManageServicesDisplay::StartServiceA;
    using CManageServicesDisplay::StopOrder;
    using CManageServicesDisplay::VerifyServiceStopped;
    std::vector<std::uint32_t> postStartup;
    // The services whose polls a test knows to be in vain: they run through without a
    // pause, and the pauses they would have made are counted.
    std::set<std::uint32_t> inVain;
    std::map<std::uint32_t, int> pausesSkipped;

protected:
    void PostStartupAction(std::uint32_t id) override { postStartup.push_back(id); }
    void PauseBetweenChecks(std::uint32_t id, int milliseconds) override
    {
        if (inVain.contains(id))
            ++pausesSkipped[id];
        else
            CManageServicesDisplay::PauseBetweenChecks(id, milliseconds);
    }
};

// A console window: two picture controls per service.
class DisplayTest : public ServiceProgramTest {
protected:
    DisplayTest()
    {
        // Rows: message, report, archive, LPD, started in that order and stopped in the
        // reverse. The report and archive services depend on the message service; the LPD
        // row has no running picture.
        rows = {{{kMsgId, 11, 21, 0, 1, 4},
                 {kRptId, 12, 22, 1, 2, 3},
                 {kArchId, 13, 23, 2, 3, 2},
                 {kLpdId, 14, 0, 3, 4, 1}}};
        for (std::uint32_t id : {11, 12, 13, 14, 21, 22, 23}) {
            auto* label = new QLabel(&window);
            label->setProperty(CManageServicesDisplay::kControlIdProperty, id);
        }
        display.SetWindow(&window);
        display.SetMapper(4, rows.data());
        CSingleton* singletons[] = {&msg, &rpt, &arch, &lpd};
        display.SetSingletonList(singletons);
        const std::string names[] = {"QvMsgSvc", "QvRptSvc", "QvArchSvc", "QvLpdSvc"};
        const std::string* namePointers[] = {&names[0], &names[1], &names[2], &names[3]};
        display.SetExecutableNames(namePointers);
        const auto position = display.AddItem(kMsgId);
        EXPECT_EQ(display.AddItemDependency(position, kRptId), 1);
        EXPECT_EQ(display.AddItemDependency(position, kArchId), 1);
    }

    // 'o' on, 'x' off, 'p' program running, 't' changing, '-' none.
    char picture(std::uint32_t control) const
    {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->property(CManageServicesDisplay::kControlIdProperty).toUInt() != control)
                continue;
            const QImage shown = label->pixmap().toImage();
            if (shown.isNull()) return '-';
            for (const auto& [resource, letter] :
                 {std::pair{kPictureOn, 'o'}, std::pair{kPictureOff, 'x'},
                  std::pair{kPictureProgramRunning, 'p'}, std::pair{kPictureChanging, 't'}})
                if (ServicePicture(resource).toImage() == shown) return letter;
        }
        return '?';
    }
    // Runs the service programs as a distributed client's console does: from a directory
    // named relative to its own current one.
    void runProgramsFromClientDirectory()
    {
        const std::string programs = CGeneralUtility().GetClientProgramDirectory();
        dir.write(programs + "/.keep", "");
        for (const char* name : qvbasetest::kServiceNames)
            ASSERT_EQ(::symlink(SERVICE_PROGRAM, dir.file(programs + "/" + name).c_str()), 0);
        here = std::make_unique<qvtest::ScopedCurrentDirectory>(dir.path());
        ASSERT_TRUE(here->entered());
        display.SetDistClient();
    }
    bool programsRunning(std::initializer_list<CSingleton*> kinds) const
    {
        return std::all_of(kinds.begin(), kinds.end(),
                           [](CSingleton* kind) { return kind->ProgramIsRunning() != 0; });
    }
    bool programsGone(std::initializer_list<CSingleton*> kinds) const
    {
        return std::none_of(kinds.begin(), kinds.end(),
                            [](CSingleton* kind) { return kind->ProgramIsRunning() != 0; });
    }

    // The pictures of the installed and then the running controls of the rows.
    std::string pictures() const
    {
        std::string shown;
        for (std::uint32_t control : {11, 12, 13, 14, 21, 22, 23})
            shown += picture(control);
        return shown;
    }

    ui::ScopedService<ui::MessageBoxService> boxes{
        std::make_shared<qvtest::ScriptedMessageBoxes>()};
    qvtest::ScriptedMessageBoxes& scripted()
    {
        return static_cast<qvtest::ScriptedMessageBoxes&>(*boxes);
    }
    std::array<CManageServicesDisplay::ServiceRow, 4> rows;
    CMsgSingleton msg;
    CRSSingleton rpt;
    CArchSingleton arch;
    CLPDSingleton lpd;
    QWidget window;
    Display display;
    std::unique_ptr<qvtest::ScopedCurrentDirectory> here;
};

TEST_F(DisplayTest, MapOrdersAndLookups)
{
    EXPECT_EQ(display.StartOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(display.StopOrder(), (std::vector<int>{3, 2, 1, 0}));
    std::vector<int> walked;
    for (int row; (row = display.GetNextIndx(display.StopOrder())) != -1;)
        walked.push_back(row);
    EXPECT_EQ(walked, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(display.GetNextIndx(display.StartOrder()), 0); // a new walk
    while (display.GetNextIndx(display.StartOrder()) != -1) {
    }

    EXPECT_EQ(display.Mapper(1, 3), 1u);
    scripted().answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_EQ(display.Mapper(4, 0), 0u);
    EXPECT_EQ(display.Mapper(0, 4), 0u); // the orders are not read through the map
    EXPECT_EQ(display.GetExecutableName(999), "");
    ASSERT_EQ(scripted().boxes().size(), 3u);
    EXPECT_EQ(scripted().boxes()[0].text, "Internal error accessing servMap");
    EXPECT_EQ(scripted().boxes()[2].text, "Internal GetAppSingleton Error -- no id found");
    EXPECT_EQ(display.GetExecutableName(kRptId), "QvRptSvc");
    EXPECT_EQ(display.ServiceIsInstalled(0), 1);
    EXPECT_EQ(display.AddItemDependency(99, kRptId), 0);

    // An id without a row: the lookup is reported, and it counts as not running; there is
    // no row to install or start it by.
    scripted().answer(ui::vbOK);
    EXPECT_EQ(display.ToggleServiceRun(999), 1);
    ASSERT_EQ(scripted().boxes().size(), 4u);
    EXPECT_EQ(scripted().boxes()[3].text, "Internal GetAppSingleton Error -- no id found");
    EXPECT_TRUE(trace().empty());
}

TEST_F(DisplayTest, PicturesFollowTheStatesOnEachTimerTick)
{
    display.Startup();
    EXPECT_EQ(pictures(), "xxxxxxx");
    // A service program running outside the manager shows as such while services are
    // managed as services.
    ASSERT_EQ(rpt.VerifySingletonProcess(), 1);
    const svc::ScHandle manager(svc::OpenSCManager({}, svc::SC_MANAGER_ALL_ACCESS));
    const svc::ScHandle created(svc::CreateService(
        manager.get(), "QvMsgSvc", "", svc::SERVICE_ALL_ACCESS, svc::SERVICE_WIN32_OWN_PROCESS,
        svc::SERVICE_AUTO_START, 1, {executeDir + "QvMsgSvc"}, {}));
    ASSERT_TRUE(created);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pictures() == "oxxxxpx"; }, 5000)) << pictures();
    display.CloseOut();
    rpt.SingletonClosed();
    // No refresh after CloseOut: a timer due half a period after the display's next tick
    // fires after that tick would have.
    bool past = false;
    QTimer::singleShot(CManageServicesDisplay::kTimerPeriodMs * 3 / 2, [&] { past = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return past; }, 30000));
    EXPECT_EQ(pictures(), "oxxxxpx");

    // Program mode: installed pictures stay as they are, a running program is on.
    display.SetRunAsService(0);
    ASSERT_EQ(rpt.VerifySingletonProcess(), 1);
    window.findChildren<QLabel*>()[0]->clear();
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "-xxxxox");
    rpt.SingletonClosed();
}

TEST_F(DisplayTest, RowWithoutRunningPictureCannotStartOrStop)
{
    COMEvents stop(3, "", true, 0); // held, so that a stop set by the display would stay
    display.StopThisService(kLpdId);
    display.StopThisService(0);
    display.StartServiceA(kLpdId);
    EXPECT_EQ(stop.Wait(0), 0);
    EXPECT_FALSE(installed("QvLpdSvc"));
    EXPECT_TRUE(trace().empty());
    EXPECT_EQ(pictures(), "-------");
}

TEST_F(DisplayTest, ProgramModeShowsTheRunnersErrorWhenTheProgramIsMissing)
{
    display.SetRunAsService(0);
    scripted().answer(ui::vbOK);
    EXPECT_EQ(display.ToggleServiceRun(kMsgId), 1);
    ASSERT_EQ(scripted().boxes().size(), 1u);
    EXPECT_EQ(scripted().boxes()[0].text,
              QString::fromStdString("Error starting process 'QvMsgSvc' under '" +
                                     CGeneralUtility().GetProgramDirectory() +
                                     "': No such file or directory"));
    EXPECT_FALSE(installed("QvMsgSvc")); // never installed in program mode
    display.ToggleServiceInstall(kMsgId);
    EXPECT_FALSE(installed("QvMsgSvc"));
}

TEST_F(DisplayTest, InstallStartStopDependentsInOrderAndUninstall)
{
    display.InstallAllServices();
    for (const char* name : qvbasetest::kServiceNames)
        EXPECT_TRUE(installed(name)) << name;
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "ooooxxx");

    // The LPD service has no running picture: the console cannot start it.
    display.StartAllServices();
    EXPECT_EQ(display.postStartup, (std::vector<std::uint32_t>{kMsgId, kRptId, kArchId, kLpdId}));
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
        EXPECT_EQ(waitForState(name, svc::SERVICE_RUNNING), svc::SERVICE_RUNNING) << name;
    EXPECT_EQ(waitForState("QvLpdSvc", svc::SERVICE_STOPPED), svc::SERVICE_STOPPED);
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "ooooooo");

    // The message service runs: its dependents stop first, in the order added, each
    // waited for, then the service itself. A service's work ends before it reports the
    // stopped state the display waits for; its last line comes after, so only the work's
    // end shows the order.
    EXPECT_EQ(display.ToggleServiceRun(kMsgId), 0);
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
        EXPECT_EQ(waitForState(name, svc::SERVICE_STOPPED), svc::SERVICE_STOPPED) << name;
    std::vector<std::string> ended;
    ASSERT_TRUE(waitForTrace("QvMsgSvc ended"));
    for (const std::string& line : trace())
        if (line.ends_with(" work ended")) ended.push_back(line);
    const std::vector<std::string> expected = {"QvRptSvc work ended", "QvArchSvc work ended",
                                               "QvMsgSvc work ended"};
    EXPECT_EQ(ended, expected);

    // Started again by a toggle; stopping all skips the excluded report service.
    EXPECT_EQ(display.ToggleServiceRun(kMsgId), 1);
    EXPECT_EQ(display.ToggleServiceRun(kRptId), 1);
    EXPECT_EQ(waitForState("QvRptSvc", svc::SERVICE_RUNNING), svc::SERVICE_RUNNING);
    display.SetExcludeIDs({static_cast<std::uint16_t>(kRptId)});
    display.StopAllServices();
    EXPECT_EQ(waitForState("QvMsgSvc", svc::SERVICE_STOPPED), svc::SERVICE_STOPPED);
    EXPECT_TRUE(CGeneralUtility().ServiceIsRunning("QvRptSvc"));
    display.SetExcludeIDs({});

    // Removing a running service stops it first; toggling installs it again.
    display.ToggleServiceInstall(kRptId);
    EXPECT_FALSE(installed("QvRptSvc"));
    display.ToggleServiceInstall(kRptId);
    EXPECT_TRUE(installed("QvRptSvc"));
    display.UninstallAllServices();
    for (const char* name : qvbasetest::kServiceNames)
        EXPECT_FALSE(installed(name)) << name;
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "xxxxxxx");
}

// Program mode runs the service programs as programs: Start All starts each without
// waiting for its end, so they run together, and installs nothing; Stop All ends them
// through their stop events.
TEST_F(DisplayTest, ProgramModeStartAllRunsTheProgramsTogetherAndStopAllEndsThem)
{
    runProgramsFromClientDirectory();
    display.SetRunAsService(0);

    display.StartAllServices();
    EXPECT_EQ(display.postStartup, (std::vector<std::uint32_t>{kMsgId, kRptId, kArchId, kLpdId}));
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
        EXPECT_TRUE(waitForTrace(std::string(name) + " program 1")) << name;
    EXPECT_TRUE(qvtest::eventually([&] { return programsRunning({&msg, &rpt, &arch}); }));
    EXPECT_EQ(lpd.ProgramIsRunning(), 0) << "no running picture: not started";
    for (const char* name : qvbasetest::kServiceNames)
        EXPECT_FALSE(installed(name)) << name << ": program mode installs nothing";
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "----ooo");

    // Stop All returns once the programs have ended.
    display.StopAllServices();
    EXPECT_TRUE(programsGone({&msg, &rpt, &arch}));
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
        EXPECT_TRUE(waitForTrace(std::string(name) + " program ended")) << name;
    display.RefreshAllStates();
    EXPECT_EQ(pictures(), "----xxx");
    EXPECT_TRUE(scripted().boxes().empty());
}

// Stop All pressed at once after Start All, while every program or service has marked
// itself running but not yet opened its stop event (each takes long to get there here):
// the stop is heard all the same, Stop All returns once all have ended, and reports
// nothing. As programs first, then as services.
TEST_F(DisplayTest, AStopAskedRightAfterStartAllIsHeard)
{
    runProgramsFromClientDirectory();
    ::setenv("QVBASE_SERVICE_DEAF_MS", "1500", 1);
    for (const int asService : {0, 1}) {
        SCOPED_TRACE(asService ? "as services" : "as programs");
        display.SetRunAsService(asService);
        if (asService) display.InstallAllServices();
        display.StartAllServices();
        display.StopAllServices();
        EXPECT_TRUE(scripted().boxes().empty());
        EXPECT_TRUE(programsGone({&msg, &rpt, &arch}));
        for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
            EXPECT_EQ(CGeneralUtility().ServiceIsRunning(name), 0) << name;
    }
    // Each ran, as a program and as a service, and its work ended on the stop.
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"}) {
        EXPECT_TRUE(waitForTrace(std::string(name) + " program ended")) << name;
        EXPECT_TRUE(waitForTrace(std::string(name) + " work ended")) << name;
    }
}

// A program this console started but that has not yet marked itself running (it takes
// long to get there here) runs all the same: a second press of its button stops it, and
// Start All pressed again starts no second copy. Each program runs once for each start.
TEST_F(DisplayTest, AProgramNotYetMarkedRunningIsStoppedNotStartedTwice)
{
    runProgramsFromClientDirectory();
    display.SetRunAsService(0);
    ::setenv("QVBASE_SERVICE_LATE_MS", "1500", 1);
    EXPECT_EQ(display.ToggleServiceRun(kRptId), 1);
    EXPECT_EQ(display.ToggleServiceRun(kRptId), 0) << "the second press stops it";
    EXPECT_TRUE(programsGone({&rpt}));

    display.StartAllServices();
    display.StartAllServices();
    EXPECT_TRUE(qvtest::eventually([&] { return programsRunning({&msg, &rpt, &arch}); }));
    display.StopAllServices();
    EXPECT_TRUE(programsGone({&msg, &rpt, &arch}));
    EXPECT_TRUE(scripted().boxes().empty());

    ASSERT_TRUE(waitForTrace("QvRptSvc program ended"));
    const std::vector<std::string> lines = trace();
    for (const auto& [name, runs] :
         {std::pair{"QvMsgSvc", 1}, std::pair{"QvRptSvc", 2}, std::pair{"QvArchSvc", 1}})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(name) + " program 1"), runs)
            << name;
    for (const std::string& line : lines)
        EXPECT_FALSE(line.ends_with(" program 0")) << "a second copy ran: " << line;
}

// The stop request a console holds lives until the stop is seen through or the service is
// started again: it must not stop the next run.
TEST_F(DisplayTest, AStopRequestIsHeldUntilItsWaitEndsOrAStart)
{
    display.SetRunAsService(0);
    const auto stopIsSet = [] { return COMEvents(0, "", true, 0).Wait(0) == 1; };
    display.StopThisService(kMsgId);
    EXPECT_TRUE(stopIsSet()) << "held while nobody has the event open";
    EXPECT_EQ(display.VerifyServiceStopped(kMsgId), 1) << "nothing runs";
    EXPECT_FALSE(stopIsSet()) << "given up with the wait";

    display.StopThisService(kMsgId);
    ASSERT_TRUE(stopIsSet());
    scripted().answer(ui::vbOK); // no program in the program directory
    display.StartServiceA(kMsgId);
    EXPECT_EQ(scripted().boxes().size(), 1u);
    EXPECT_FALSE(stopIsSet()) << "a start forgets a stop asked for before it";
}

// Stop All pressed while Start All waits for an install is refused, and Start All goes
// on to its end; pressed once Start All is done, it stops every service.
TEST_F(DisplayTest, AnAllServicesOperationPressedWhileAnotherWaitsIsRefused)
{
    int pressed = 0;
    QTimer::singleShot(0, [&] {
        ++pressed;
        display.StopAllServices();
    });
    scripted().answer(ui::vbOK);
    display.StartAllServices();
    EXPECT_EQ(pressed, 1) << "pressed while Start All waited";
    ASSERT_EQ(scripted().boxes().size(), 1u);
    EXPECT_EQ(scripted().boxes()[0].text,
              QString::fromLatin1(CManageServicesDisplay::kAllServicesBusy));
    EXPECT_EQ(display.postStartup, (std::vector<std::uint32_t>{kMsgId, kRptId, kArchId, kLpdId}))
        << "each service once, in the start order";
    for (const char* name : {"QvMsgSvc", "QvRptSvc", "QvArchSvc"})
        EXPECT_EQ(waitForState(name, svc::SERVICE_RUNNING), svc::SERVICE_RUNNING) << name;

    display.StopAllServices();
    for (const char* name : qvbasetest::kServiceNames)
        EXPECT_EQ(waitForState(name, svc::SERVICE_STOPPED), svc::SERVICE_STOPPED) << name;
    EXPECT_EQ(scripted().boxes().size(), 1u) << "nothing refused once Start All was done";
}

// A service that does not stop within its checks is reported, and Stop All goes on with
// the next one. The archive service's row names the LPD service's stop event, so the
// archive service never hears the stop. As services, and as programs: there nothing is
// installed, and the console waits for the programs themselves.
TEST_F(DisplayTest, AServiceThatDoesNotStopIsReportedAndStopAllGoesOn)
{
    rows[2][3] = 3;
    display.SetMapper(4, rows.data());
    runProgramsFromClientDirectory();
    for (const int asService : {1, 0}) {
        SCOPED_TRACE(asService ? "as services" : "as programs");
        display.SetRunAsService(asService);
        if (asService) display.InstallAllServices();
        EXPECT_EQ(display.ToggleServiceRun(kArchId), 1);
        EXPECT_EQ(display.ToggleServiceRun(kRptId), 1);
        if (asService) {
            for (const char* name : {"QvRptSvc", "QvArchSvc"})
                ASSERT_EQ(waitForState(name, svc::SERVICE_RUNNING), svc::SERVICE_RUNNING) << name;
        }
        ASSERT_TRUE(qvtest::eventually([&] { return programsRunning({&rpt, &arch}); }));

        const std::size_t before = scripted().boxes().size();
        scripted().answer(ui::vbOK);
        display.inVain = {kArchId};
        display.pausesSkipped.clear();
        display.StopAllServices();
        display.inVain.clear();
        EXPECT_EQ(display.pausesSkipped[kArchId], CManageServicesDisplay::kStopChecks)
            << "a pause after each check";
        ASSERT_EQ(scripted().boxes().size(), before + 1);
        EXPECT_EQ(scripted().boxes().back().text, QStringLiteral("Unable to stop Service"));
        EXPECT_TRUE(programsGone({&rpt}))
            << "the next service in the stop order was stopped after the report";
        EXPECT_TRUE(programsRunning({&arch}));

        // Its own event ends it.
        COMEvents archStop(2, "", true, 0);
        ASSERT_EQ(archStop.Set(), 0);
        ASSERT_TRUE(qvtest::eventually([&] { return programsGone({&arch}); }));
        if (asService) {
            EXPECT_EQ(waitForState("QvArchSvc", svc::SERVICE_STOPPED), svc::SERVICE_STOPPED);
        }
        display.UninstallAllServices();
    }
}

TEST_F(DisplayTest, InstallThatBringsNoServiceFails)
{
    // The console knows the archive service by another name than its program installs.
    qvbase::SetStringResource(kArchId, "NotTheArchiveService");
    display.inVain = {kArchId};
    EXPECT_EQ(display.InstallService(kArchId), 0);
    EXPECT_EQ(display.pausesSkipped[kArchId], CManageServicesDisplay::kInstallChecks)
        << "a pause before each check";
    EXPECT_TRUE(installed("QvArchSvc"));
    EXPECT_EQ(picture(13), 't'); // until the next refresh
}

} // namespace
