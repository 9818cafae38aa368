#include "base/CRunProgram.h"
#include "base/CThreadObj.h"

#include "testing/Eventually.h"
#include "testing/ScopedCurrentDirectory.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>

#include <cstdio>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <vector>

namespace {

using qvbase::CRunProgram;

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST(CRunProgram, SplitCommandLine)
{
    struct Case {
        const char* line;
        int result;
        const char* directory;
        const char* file;
        const char* arguments;
    };
    const Case cases[] = {
        {"\"/opt/Quivra Services/msgsvc\" -install now", 1, "/opt/Quivra Services", "msgsvc",
         " -install now"},
        {"\"/opt/q/msgsvc\"", 1, "/opt/q", "msgsvc", ""},
        {"msgsvc -program", 1, "", "msgsvc", "-program"},
        {"/usr/bin/env", 1, "/usr/bin", "env", ""},
        // A tab ends an unquoted program's path as a blank does.
        {"/usr/bin/env\t-i x", 1, "/usr/bin", "env", "-i x"},
        {"msgsvc\t-program", 1, "", "msgsvc", "-program"},
        {"\"/opt/q/msgsvc -install", 0, "", "", ""},
        {"", 1, "", "", ""},
    };
    for (const Case& c : cases) {
        std::string directory = "x", file = "x", arguments = "x";
        EXPECT_EQ(CRunProgram::SplitCommandLine(c.line, directory, file, arguments), c.result)
            << c.line;
        EXPECT_EQ(directory, c.directory) << c.line;
        EXPECT_EQ(file, c.file) << c.line;
        EXPECT_EQ(arguments, c.arguments) << c.line;
    }
}

TEST(CRunProgram, ArgumentVectorSplitsAtBlanksAndQuotesGroup)
{
    EXPECT_EQ(CRunProgram::ArgumentVector("/a b/p", " -install  \"two words\" x\"y z\" \"\""),
              (std::vector<std::string>{"/a b/p", "-install", "two words", "xy z", ""}));
    EXPECT_EQ(CRunProgram::ArgumentVector("/p", ""), std::vector<std::string>{"/p"});
}

// Argument texts and the arguments that must arrive: blanks and tabs part them, double
// quotes group (and are dropped), backslashes before a double quote halve and an odd one
// passes the quote on, other backslashes stay, a doubled quote inside a group is a quote.
const struct ArgumentCase {
    const char* arguments;
    std::vector<std::string> expected;
} kArgumentCases[] = {
    {R"(say \"hi\" end)", {"say", "\"hi\"", "end"}},
    {R"("say \"hi\" end")", {"say \"hi\" end"}},
    {R"(a\\"b c"d)", {"a\\b cd"}}, // 2 backslashes: one, and the quote groups
    {R"(a\\\"b)", {"a\\\"b"}},     // 3 backslashes: one and a quote
    {R"(C:\dir\ \\server\share\)", {"C:\\dir\\", "\\\\server\\share\\"}},
    {R"("C:\dir\\" next)", {"C:\\dir\\", "next"}}, // a folder's last backslash before the quote
    {R"("a""b" c)", {"a\"b", "c"}},                // a doubled quote inside a group
    {R"("" x)", {"", "x"}},
    {R"("a b" "" c)", {"a b", "", "c"}},
    {"a\tb  \t c", {"a", "b", "c"}},
    {R"(x"y z")", {"xy z"}},
    {R"("open to the end)", {"open to the end"}},
    {"\"Caf\xc3\xa9 \xc3\x9c"
     "ber\"",
     {"Caf\xc3\xa9 \xc3\x9c"
      "ber"}},
    {R"(-msg "He said \"no, \\\"never\\\"\"" -v)", {"-msg", "He said \"no, \\\"never\\\"\"", "-v"}},
};

TEST(CRunProgram, ArgumentVectorPassesEscapedQuotesAndKeepsOtherBackslashes)
{
    for (const ArgumentCase& c : kArgumentCases) {
        SCOPED_TRACE(c.arguments);
        std::vector<std::string> expected{"/p"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(CRunProgram::ArgumentVector("/p", c.arguments), expected);
    }
}

// Every start of a program from a command-line text splits its arguments by the one rule
// above: a start that split them otherwise would cut or change an argument.
TEST(CRunProgram, EveryStartFromArgumentTextSplitsByTheOneRule)
{
    namespace fs = std::filesystem;
    const std::set<std::string> starts{"base/CRunProgram.cpp", "base/CGeneralUtility.cpp"};
    std::set<std::string> found;
    for (auto it = fs::recursive_directory_iterator(fs::path(QV_SOURCE_DIR) / "base");
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == "tests") {
            it.disable_recursion_pending();
            continue;
        }
        const std::string file = fs::relative(it->path(), QV_SOURCE_DIR).string();
        if (!it->is_regular_file() || file.starts_with("base/SpawnProgram.")) continue;
        std::ifstream in(it->path());
        const std::string code{std::istreambuf_iterator<char>(in), {}};
        for (std::size_t at = code.find("SpawnProgram("); at != std::string::npos;
             at = code.find("SpawnProgram(", at + 1)) {
            found.insert(file);
            const std::size_t end = code.find(';', at);
            EXPECT_NE(code.substr(at, end - at).find("ArgumentVector("), std::string::npos)
                << file << " starts a program with arguments not split by ArgumentVector";
        }
    }
    EXPECT_EQ(found, starts) << "a start was added or is gone: list it here";
}

class RunProgramTest : public qvtest::TempDirTest {
protected:
    std::string probeDir() const
    {
        const std::string probe = RUN_PROBE;
        return probe.substr(0, probe.rfind('/'));
    }
    std::string probeFile() const
    {
        const std::string probe = RUN_PROBE;
        return probe.substr(probe.rfind('/') + 1);
    }
    std::string record() const { return dir.file("record"); }
    std::vector<std::string> recorded() const { return lines(dir.read("record")); }
};

TEST_F(RunProgramTest, WaitedStartGivesExitCodeAndArguments)
{
    CRunProgram runner;
    // No trailing "/": the start adds it.
    ASSERT_EQ(runner.StartAndWait(probeDir(), probeFile(), record() + " - 7 \"a b\"", 0), 1);
    EXPECT_EQ(runner.GetExitCode(), 7u);
    EXPECT_EQ(runner.GetError(), "");
    EXPECT_EQ(recorded(), (std::vector<std::string>{probeDir(), record(), "-", "7", "a b"}));
}

TEST_F(RunProgramTest, AQuoteInsideAnArgumentArrivesAsTyped)
{
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(probeDir(), probeFile(), record() + R"( - 0 say \"hi\" end)", 0),
              1);
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{probeDir(), record(), "-", "0", "say", "\"hi\"", "end"}));
}

// Each command line of the table, given whole (a quoted path with a blank, then its
// arguments), reaches the started program as the arguments the table says.
TEST_F(RunProgramTest, EveryArgumentOfACommandLineArrivesWhole)
{
    const std::string spaced = dir.path() + "/with blank";
    std::filesystem::create_directory(spaced);
    std::filesystem::copy_file(RUN_PROBE, spaced + "/probe");
    for (const ArgumentCase& c : kArgumentCases) {
        SCOPED_TRACE(c.arguments);
        CRunProgram runner;
        ASSERT_EQ(
            runner.StartAndWait("\"" + spaced + "/probe\" " + record() + " - 0 " + c.arguments, -1),
            1);
        std::vector<std::string> expected{spaced, record(), "-", "0"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(recorded(), expected);
    }
}

// The program's path ends at a tab as at a blank; a command line that names no program
// fails with a reason, never with the last start's text or none.
TEST_F(RunProgramTest, ACommandLineEndsThePathAtATabAndOneWithoutAProgramSaysWhy)
{
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(std::string(RUN_PROBE) + "\t" + record() + "\t- 0 a", -1), 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{probeDir(), record(), "-", "0", "a"}));
    for (const char* line : {"\"/opt/q/msgsvc -install", "", "\"\" -install"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(runner.StartAndWait(line, -1), 0);
        EXPECT_NE(runner.GetError(), "");
    }
    EXPECT_EQ(runner.Start(probeDir(), "", "-program", 0), 0);
    EXPECT_NE(runner.GetError(), "");
}

TEST_F(RunProgramTest, CommandLineWithBlankInPath)
{
    const std::string spaced = dir.path() + "/with blank";
    std::filesystem::create_directory(spaced);
    std::filesystem::copy_file(RUN_PROBE, spaced + "/probe");
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait("\"" + spaced + "/probe\" " + record() + " - 3", -1), 1);
    EXPECT_EQ(runner.GetExitCode(), 3u);
    EXPECT_EQ(recorded().front(), spaced);
}

TEST_F(RunProgramTest, RunningDirectoryIsFixedByTheFirstStart)
{
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait(probeDir() + "/", probeFile(), record() + " - 0", 0), 1);
    const std::string copy = dir.path() + "/probe";
    std::filesystem::copy_file(RUN_PROBE, copy);
    ASSERT_EQ(runner.StartAndWait(dir.path(), "probe", record() + " - 0", 0), 1);
    // The second program is the copy, but runs where the first one did.
    EXPECT_EQ(recorded().front(), probeDir());
}

TEST_F(RunProgramTest, WaitGivesUpAtItsLimitAndLeavesTheProgramRunning)
{
    CRunProgram runner;
    const std::string gate = dir.file("gate");
    EXPECT_EQ(runner.StartAndWait(probeDir(), probeFile(), record() + " " + gate + " 0", 250), 0);
    EXPECT_EQ(runner.GetExitCode(), CRunProgram::kStillActive);
    EXPECT_EQ(kill(static_cast<pid_t>(runner.LastProcID()), 0), 0);
    EXPECT_EQ(runner.LastProcHandle(), static_cast<pid_t>(runner.LastProcID()));
    EXPECT_EQ(runner.LastThread(), runner.LastProcHandle());
    dir.write("gate", "");
    // The program ends now and is reaped; the directory it watches must outlive it.
    EXPECT_TRUE(
        qvtest::eventually([&] { return kill(static_cast<pid_t>(runner.LastProcID()), 0) != 0; }));
}

// A program named from a relative directory is the one below the caller's current
// directory, though it starts in that directory.
TEST_F(RunProgramTest, RelativeDirectoryNamesTheProgramFromTheCallersDirectory)
{
    dir.write("sub/.keep", "");
    std::filesystem::copy_file(RUN_PROBE, dir.file("sub/probe"));
    const qvtest::ScopedCurrentDirectory here(dir.path());
    ASSERT_TRUE(here.entered());
    CRunProgram runner;
    ASSERT_EQ(runner.StartAndWait("sub", "probe", record() + " - 4", 0), 1) << runner.GetError();
    EXPECT_EQ(runner.GetExitCode(), 4u);
    EXPECT_EQ(std::filesystem::canonical(recorded().front()),
              std::filesystem::canonical(dir.file("sub")));
}

TEST_F(RunProgramTest, StartWithoutWaitKeepsExitCodeZero)
{
    CRunProgram runner;
    ASSERT_EQ(runner.Start(probeDir(), probeFile(), record() + " - 9", 0), 1);
    EXPECT_EQ(runner.GetExitCode(), 0u);
}

// A host that ignores SIGCHLD has its children reaped by the system: a program that ran
// fine is still reported as ended with its own exit code.
namespace {
// Whether this kernel holds a reaped child's exit status for its process descriptor
// (Linux 6.15 and later).
bool kernelKeepsReapedStatus()
{
    utsname name{};
    if (uname(&name) != 0) return false;
    int major = 0, minor = 0;
    if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 6 || (major == 6 && minor >= 15);
}
} // namespace

TEST_F(RunProgramTest, AHostIgnoringSigchldGetsTheExitCodeOfAProgramThatRan)
{
    struct IgnoredSigchld {
        struct sigaction previous {};
        IgnoredSigchld()
        {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGCHLD, &ignore, &previous);
        }
        ~IgnoredSigchld() { sigaction(SIGCHLD, &previous, nullptr); }
    } ignored;
    // Older kernels keep no exit status for a child the system reaped unasked; there the
    // runner must say so rather than report a success it cannot know.
    const bool statusKept = kernelKeepsReapedStatus();
    for (const int code : {0, 6}) {
        CRunProgram runner;
        const int rc = runner.StartAndWait(probeDir(), probeFile(),
                                           record() + " - " + std::to_string(code), 0);
        if (!statusKept) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(runner.GetError(),
                      "The program ended, but its exit code could not be learnt.");
            continue;
        }
        ASSERT_EQ(rc, 1) << runner.GetError();
        EXPECT_EQ(runner.GetExitCode(), static_cast<std::uint32_t>(code));
        EXPECT_EQ(runner.GetError(), "");
    }
}

TEST_F(RunProgramTest, FailuresAndTheirTexts)
{
    CRunProgram runner;
    EXPECT_EQ(runner.StartAndWait(dir.path(), "missing", "-program", 0), 0);
    EXPECT_EQ(runner.GetError(), "Error starting process 'missing' under '" + dir.path() +
                                     "/': No such file or directory");
    // An empty file starts nothing and leaves the last error as it was.
    EXPECT_EQ(runner.Start(dir.path(), "", "", 0), 0);
    EXPECT_NE(runner.GetError(), "");
    EXPECT_EQ(runner.StartAndWait("\"/unclosed -install", 0), 0);
}

class Worker : public qvbase::CThreadObj {
public:
    void Begin() { BeginThread(); }
    void ThreadWork() override
    {
        while (!m_bStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST(CThreadObj, StopWaitsForTheWorkerAndForgetsIt)
{
    Worker worker;
    EXPECT_EQ(worker.ThreadIsRunning(), 0);
    worker.StopThread(-1); // no thread: nothing to do
    worker.Begin();
    EXPECT_EQ(worker.ThreadIsRunning(), 1);
    worker.StopThread(-1);
    EXPECT_EQ(worker.ThreadIsRunning(), 0);
}

// What a late worker shares with its test; it outlives the worker's object.
struct LateState {
    std::atomic<bool> started{false}; // the worker took its state
    std::atomic<bool> gate{false};    // the worker may look at the stop flag
    std::atomic<bool> looked{false};
    std::atomic<bool> sawStop{false}; // what it saw when it first looked
    std::atomic<bool> ended{false};
};

// Looks at the stop flag only once its gate opens, and works on until it sees the flag
// set: a worker that outlives a bounded stop. Besides the flag it uses only its state.
class LateWorker : public qvbase::CThreadObj {
public:
    explicit LateWorker(std::shared_ptr<LateState> state) : state_(std::move(state)) {}
    void Begin()
    {
        state_->started = false;
        BeginThread();
        EXPECT_TRUE(qvtest::eventually([&] { return state_->started.load(); }));
    }
    void ThreadWork() override
    {
        const std::shared_ptr<LateState> state = state_;
        state->started = true;
        while (!state->gate)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state->sawStop = m_bStop != 0;
        state->looked = true;
        while (!m_bStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state->ended = true;
    }

private:
    std::shared_ptr<LateState> state_;
};

TEST(CThreadObj, ABoundedStopThatGivesUpKeepsTheRequestUntilTheWorkerEnds)
{
    auto state = std::make_shared<LateState>();
    LateWorker worker(state);
    worker.Begin();
    worker.StopThread(0);
    EXPECT_EQ(worker.ThreadIsRunning(), 1) << "the worker the stop gave up on still runs";
    state->gate = true;
    worker.StopThread(-1);
    EXPECT_TRUE(state->sawStop) << "the request was still set when the worker looked";
    EXPECT_TRUE(state->ended);
    EXPECT_EQ(worker.ThreadIsRunning(), 0);

    // The next worker starts without the old request, and a stop of any negative limit
    // waits for it.
    state->gate = false;
    state->looked = false;
    state->ended = false;
    worker.Begin();
    state->gate = true;
    EXPECT_TRUE(qvtest::eventually([&] { return state->looked.load(); }));
    EXPECT_FALSE(state->sawStop);
    worker.StopThread(-5);
    EXPECT_TRUE(state->ended);
    EXPECT_EQ(worker.ThreadIsRunning(), 0);
}

TEST(CThreadObj, TheOwnerGoesOnlyAfterItsWorker)
{
    for (const bool stoppedFirst : {true, false}) {
        auto state = std::make_shared<LateState>();
        {
            LateWorker worker(state);
            worker.Begin();
            if (stoppedFirst) worker.StopThread(0); // gives up
            state->gate = true;
        }
        EXPECT_TRUE(state->ended) << "stopped first: " << stoppedFirst;
    }
}

} // namespace
