// Files of a report connection against the stand-in server, into a temporary cache
// directory: the overlay fetched once and then found current, PDF files of a page and of
// a version with their password, unique PDF names, e-mail attachments, names that must
// stay inside the cache, and downloads that fail.
#include "qvlink/core/tests/ReportServerFixture.h"

#include "qvlink/core/report/PdfPasswordField.h"
#include "qvlink/core/report/RotorScrambler.h"

#include "platform/win/FileTime.h"
#include "platform/win/Paths.h"
#include "platform/win/ProgramCacheFolder.h"
#include "platform/win/Registry.h"
#include "testing/HexBytes.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace qvlink;

namespace {

namespace fs = std::filesystem;

const std::string kPassword = "Open-Sesame 7";

// A scrambler key under which the password's scrambled bytes hold NULs (and no marker).
std::array<std::uint8_t, 5> keyWithNul(const std::string& password)
{
    for (int k = 0;; ++k) {
        const std::array<std::uint8_t, 5> key{static_cast<std::uint8_t>(k),
                                              static_cast<std::uint8_t>(k >> 8), 3, 5, 7};
        CRotorScrambler r;
        r.SetKey(key[0], key[1], key[2], key[3], key[4]);
        const auto* out =
            r.Encode(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
        const std::string scrambled =
            std::string(reinterpret_cast<const char*>(key.data()), 5) +
            std::string(reinterpret_cast<const char*>(out), password.size());
        if (std::count(scrambled.begin(), scrambled.end(), '\0') >= 2 &&
            scrambled.find(kPdfPasswordMarker) == std::string::npos)
            return key;
    }
}

std::string versionTwoContent()
{
    const auto key = keyWithNul(kPassword);
    std::string list;
    for (auto b : key)
        list += (list.empty() ? "" : ", ") + std::to_string(b);
    return R"(, {"profile": "LEDGER", "version": 2, "pdfPassword": ")" + kPassword +
           R"(", "passwordKey": [)" + list + "]}";
}

class ReportFiles : public qvtest::ReportServerTest {
protected:
    void SetUp() override
    {
        startServer(qvtest::ledgerCatalogue({}, versionTwoContent()));
        setCache(cache.path());
    }
    // The next request of `opcode` on the report port meets `kind` (a refusal answers 65).
    void injectReportFault(testserver::FaultKind kind, std::uint8_t opcode)
    {
        testserver::Fault fault = testserver::Fault::of(kind);
        fault.status = 65;
        server->injectFault(fault.onPort(testserver::Port::Report).onOpcode(opcode));
    }
    void setCache(const std::string& value)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setString("CacheRes", value), 0);
    }
    // The program's own folder below the cache directory, where PDF and e-mail files go.
    struct ProgramFiles {
        std::string path;
        std::string file(const std::string& name) const { return path + "/" + name; }
        std::string read(const std::string& name) const
        {
            std::ifstream in(file(name), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }
        void write(const std::string& name, const std::string& bytes) const
        {
            std::ofstream(file(name), std::ios::binary) << bytes;
        }
        bool exists(const std::string& name) const { return fs::exists(file(name)); }
    };
    ProgramFiles files() const
    {
        const auto folder = win::programCacheFolder(cache.path());
        EXPECT_TRUE(folder);
        return {folder.value_or(cache.path())};
    }
    // Every entry of the cache directory and of the program's folder in it, temporary files
    // included; the folder itself and its lock are no entries.
    std::vector<std::string> cacheEntries() const
    {
        const fs::path own = files().path;
        std::vector<std::string> names;
        for (const fs::path& dir : {fs::path(cache.path()), own})
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path() != own && e.path().filename() != ".qvcache.lock")
                    names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string serverFile(const std::string& name)
    {
        std::string bytes;
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& f : s.catalogue.files)
                if (f.name == name) bytes = f.bytes;
        });
        return bytes;
    }

    qvtest::TempRegistry registry;
    qvtest::TempDir cache;
};

TEST_F(ReportFiles, OverlayIsFetchedOnceAndThenFoundCurrent)
{
    server->inspect([](testserver::ServerState& s) {
        s.catalogue.files[0].accessed = win::toFileTime(timespec{1705000000, 0});
    });
    const auto report = open();
    std::string path;
    EXPECT_EQ(report->GetFormOverlay(path), CQuivReport::OverlayOutcome::Named);
    EXPECT_EQ(path, cache.file("LEDFORM.bmp"));
    // The server's access time, looked at before reading the file changes it.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1705000000);
    EXPECT_EQ(cache.read("LEDFORM.bmp"), serverFile("LEDFORM.bmp"));
    EXPECT_EQ(win::fileWriteTime(path), win::toFileTime(timespec{1705311000, 0}));

    server->clearRequestLog();
    std::string again;
    EXPECT_EQ(report->GetFormOverlay(again), CQuivReport::OverlayOutcome::Named);
    EXPECT_EQ(again, path);
    EXPECT_EQ(reportOpcodes(), (std::vector<std::uint8_t>{111})); // current: no download

    // A changed cached copy is fetched again.
    cache.write("LEDFORM.bmp", "stale");
    server->clearRequestLog();
    EXPECT_EQ(report->GetFormOverlay(again), CQuivReport::OverlayOutcome::Named);
    EXPECT_EQ(reportOpcodes(), (std::vector<std::uint8_t>{111, 106}));
    EXPECT_EQ(cache.read("LEDFORM.bmp"), serverFile("LEDFORM.bmp"));

    // A refusal names no file, whatever copy stands in the cache (it may be another
    // user's), and is told as the server's refusal, not as a version without an overlay; a
    // server that cannot be reached leaves the cached copy named, where there is one, and
    // is a failure where there is none.
    using testserver::FaultKind;
    using Outcome = CQuivReport::OverlayOutcome;
    const struct {
        const char* name;
        FaultKind kind;
        std::uint8_t opcode;
        bool copy;
        Outcome outcome;
    } cases[] = {
        {"download refused", FaultKind::Status, 106, true, Outcome::Refused},
        {"file refused", FaultKind::Status, 111, true, Outcome::Refused},
        {"file refused, no copy", FaultKind::Status, 111, false, Outcome::Refused},
        {"server gone, a copy cached", FaultKind::ShortFrame, 111, true, Outcome::Named},
        {"server gone, no copy", FaultKind::ShortFrame, 111, false, Outcome::NotAnswered},
        {"download cut, no copy", FaultKind::ShortFrame, 106, false, Outcome::NotAnswered},
        {"download cut, a copy cached", FaultKind::ShortFrame, 106, true, Outcome::Named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(cache.file("LEDFORM.bmp"));
        if (c.copy) cache.write("LEDFORM.bmp", "older");
        const auto fresh = open();
        injectReportFault(c.kind, c.opcode);
        std::string named = "before";
        EXPECT_EQ(fresh->GetFormOverlay(named), c.outcome);
        EXPECT_EQ(named, c.outcome == Outcome::Named ? path : "");
        if (c.copy) {
            EXPECT_EQ(cache.read("LEDFORM.bmp"), "older");
        }
    }
}

TEST_F(ReportFiles, PdfOfTheVersionAndOfThePageWithTheirPassword)
{
    const auto report = open(2);
    std::string password = "untouched";
    EXPECT_EQ(report->GetPdfPassword(password), 0);

    std::string path;
    (void)report->GetPdfPage(path, 0);
    EXPECT_EQ(path, files().file("LEDGER.0000000002.pdf"));
    const std::string pdf = files().read("LEDGER.0000000002.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
    // The file carries the version's catalogue time, 2024-02-29 06:30:00.
    EXPECT_EQ(win::fileWriteTime(path), win::toFileTime(timespec{1709188200, 0}));
    // The scrambled password holds NUL bytes; it still comes out whole.
    ASSERT_EQ(report->GetPdfPassword(password), 1);
    EXPECT_EQ(password, kPassword);

    // The same file again gets a name of its own.
    (void)report->GetPdfPage(path, 0);
    EXPECT_EQ(path, files().file("LEDGER.0000000002_1.pdf"));

    (void)report->GetPage(2);
    (void)report->GetPdfPage(path, 1);
    EXPECT_EQ(path, files().file("LEDGER.0000000002.0000002.pdf"));
    EXPECT_NE(files().read("LEDGER.0000000002.0000002.pdf").find("/Count 1"), std::string::npos);
}

TEST_F(ReportFiles, PdfWithoutPasswordClearsTheLastOne)
{
    const auto locked = open(2);
    std::string path;
    (void)locked->GetPdfPage(path, 0);
    std::string password;
    ASSERT_EQ(locked->GetPdfPassword(password), 1);
    server->inspect([](testserver::ServerState& s) {
        s.catalogue.reportContent.of("LEDGER", 2).pdfPassword.clear();
    });
    (void)locked->GetPdfPage(path, 0);
    EXPECT_FALSE(path.empty());
    EXPECT_EQ(locked->GetPdfPassword(password), 0);
}

TEST_F(ReportFiles, AllHundredPdfNamesTakenGivesNoPath)
{
    files().write("LEDGER.0000000002.pdf", "");
    for (int i = 1; i < 100; ++i)
        files().write("LEDGER.0000000002_" + std::to_string(i) + ".pdf", "");
    const auto report = open(2);
    std::string path = "before";
    (void)report->GetPdfPage(path, 0);
    EXPECT_EQ(path, "");
    EXPECT_EQ(cacheEntries().size(), 100u);
}

// A refused download is the server's answer: nothing is left behind and the connection
// goes on (a ping still answers). A download cut off mid-frame closes the connection.
TEST_F(ReportFiles, FailedDownloadsLeaveNothingBehind)
{
    using testserver::FaultKind;
    const struct {
        const char* name;
        FaultKind kind;
        std::uint8_t opcode;
        bool connectionLives;
    } cases[] = {
        {"PDF of the version refused", FaultKind::Status, 160, true},
        {"PDF of the page refused", FaultKind::Status, 159, true},
        {"overlay refused", FaultKind::Status, 106, true},
        {"e-mail attachment refused", FaultKind::Status, 165, true},
        {"PDF dropped mid-download", FaultKind::ShortFrame, 160, false},
        {"overlay dropped mid-download", FaultKind::ShortFrame, 106, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = open(c.opcode == 106 || c.opcode == 165 ? 1 : 2);
        ASSERT_NE(report->GetFirstPage(), nullptr);
        injectReportFault(c.kind, c.opcode);
        std::string path = "before";
        if (c.opcode == 106)
            EXPECT_EQ(report->GetFormOverlay(path), c.connectionLives
                                                        ? CQuivReport::OverlayOutcome::Refused
                                                        : CQuivReport::OverlayOutcome::NotAnswered);
        else if (c.opcode == 165)
            EXPECT_EQ(report->GetEmailFile(0, 0, 0, 0, "1", path), 0);
        else
            (void)report->GetPdfPage(path, c.opcode == 159 ? 1 : 0);
        EXPECT_EQ(reportOpcodes().back(), c.opcode);
        EXPECT_EQ(path, "");
        EXPECT_TRUE(cacheEntries().empty());
        EXPECT_EQ(report->Ping(7) == 7, c.connectionLives);
    }

    // A handler that fails answers "unsupported", in the form of the request's replies.
    server->addHandler(testserver::Port::Report, 160,
                       [](testserver::RequestContext&) -> testserver::Reply {
                           throw std::runtime_error("handler failed");
                       });
    const auto report = open(2);
    std::string path = "before";
    (void)report->GetPdfPage(path, 0);
    EXPECT_EQ(reportOpcodes().back(), 160);
    EXPECT_EQ(path, "");
    EXPECT_EQ(report->Ping(7), 7);
}

TEST_F(ReportFiles, EmailAttachmentsAreNamedByTheirRange)
{
    const auto report = open();
    std::string path;
    ASSERT_EQ(report->GetEmailFile(1, 1, 0, 1, "2-3", path), 1);
    EXPECT_EQ(path, files().file("LEDGER-1-2.pdf"));
    EXPECT_NE(files().read("LEDGER-1-2.pdf").find("/Count 2"), std::string::npos);
    const auto sent = reportRequests();
    EXPECT_EQ(sent[sent.size() - 2].opcode, 166);
    EXPECT_EQ(sent.back().opcode, 165);

    // The same range again: a file that stands under the name (another request's, or one
    // left from before) is never replaced; the request gets a name of its own.
    files().write("LEDGER-1-2.pdf", "left from an earlier run");
    EXPECT_EQ(report->GetEmailFile(1, 1, 0, 1, "2-3", path), 1);
    EXPECT_EQ(path, files().file("LEDGER-1-2_1.pdf"));
    EXPECT_EQ(files().read("LEDGER-1-2.pdf"), "left from an earlier run");
    EXPECT_NE(files().read("LEDGER-1-2_1.pdf").find("/Count 2"), std::string::npos);
    EXPECT_EQ(report->DeleteEmailFile("C:\\Temp\\LEDGER-1-2_1.pdf"), 1);
    EXPECT_FALSE(files().exists("LEDGER-1-2_1.pdf"));
    EXPECT_TRUE(files().exists("LEDGER-1-2.pdf"));
    EXPECT_EQ(report->GetEmailFile(1, 1, 0, 1, "2-3", path), 1);
    EXPECT_EQ(path, files().file("LEDGER-1-2_1.pdf"));

    ASSERT_EQ(report->GetEmailFile(0, 0, 0, 0, "1", path), 1);
    EXPECT_EQ(files().read("LEDGER-1-1.txt"), qvtest::ledgerPages().page(1));

    report->SetLanClient(1);
    ASSERT_EQ(report->GetPDFRangeEmailFile("4", path), 1);
    EXPECT_EQ(path, files().file("LEDGER-1-4.pdf"));
    const auto range = reportRequests();
    EXPECT_EQ(range[range.size() - 2].packet.substr(317, 4), qvtest::le32(1));

    // A refusal hands back the server's explanation.
    EXPECT_EQ(report->GetEmailFile(1, 0, 0, 0, "60-70", path), 0);
    EXPECT_EQ(path, "Invalid page range: 60-70");
}

// Ranges that begin on the same page, asked for by two connections or by one: each request
// gets a file of its own that holds its own pages, and deleting one leaves the other.
TEST_F(ReportFiles, EachEmailRequestGetsAFileOfItsOwn)
{
    const auto first = open();
    const auto second = open();
    std::string a, b;
    ASSERT_EQ(first->GetEmailFile(1, 1, 0, 1, "1-2", a), 1);
    ASSERT_EQ(second->GetEmailFile(1, 1, 0, 1, "1-5", b), 1);
    EXPECT_NE(a, b);
    EXPECT_NE(files().read(win::baseName(a)).find("/Count 2"), std::string::npos);
    EXPECT_NE(files().read(win::baseName(b)).find("/Count 5"), std::string::npos);
    EXPECT_EQ(first->DeleteEmailFile(a), 1);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_NE(files().read(win::baseName(b)).find("/Count 5"), std::string::npos);

    std::string c, d;
    ASSERT_EQ(first->GetEmailFile(0, 0, 0, 0, "3-4", c), 1);
    ASSERT_EQ(first->GetEmailFile(0, 0, 0, 0, "3", d), 1);
    EXPECT_NE(c, d);
    EXPECT_EQ(files().read(win::baseName(d)), qvtest::ledgerPages().page(3));
    EXPECT_NE(files().read(win::baseName(c)), files().read(win::baseName(d)));
}

// Two callers share the program's folder: a delete names a file by its name alone, and
// only a file the connection itself handed out goes. The name another caller was given
// (the one this caller would have had), the folder's lock, a file nobody handed out and a
// name the connection gave up earlier and another caller took since all stay.
TEST_F(ReportFiles, ADeleteTakesOnlyAFileTheConnectionHandedOut)
{
    const auto first = open(2);
    const auto second = open(2);
    std::string a, b, pdf;
    ASSERT_EQ(first->GetEmailFile(1, 1, 0, 1, "1-2", a), 1);
    ASSERT_EQ(second->GetEmailFile(1, 1, 0, 1, "1-3", b), 1);
    ASSERT_EQ(win::baseName(a), "LEDGER-2-1.pdf");
    ASSERT_EQ(win::baseName(b), "LEDGER-2-1_1.pdf");
    (void)first->GetPdfPage(pdf, 0);
    ASSERT_FALSE(pdf.empty());
    files().write("user.txt", "nobody's download");

    const std::string others[] = {a, "LEDGER-2-1.pdf", pdf, ".qvcache.lock", "user.txt"};
    for (const std::string& name : others) {
        SCOPED_TRACE(name);
        EXPECT_EQ(second->DeleteEmailFile(name), 1);
        EXPECT_TRUE(files().exists(win::baseName(name)));
    }
    EXPECT_NE(files().read(win::baseName(a)).find("/Count 2"), std::string::npos);

    EXPECT_EQ(second->DeleteEmailFile(b), 1);
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(first->DeleteEmailFile("C:\\Temp\\LEDGER-2-1.pdf"), 1);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(first->DeleteEmailFile(pdf), 1);
    EXPECT_FALSE(fs::exists(pdf));

    // The freed name goes to the next request, which the first caller's old name must
    // not reach.
    std::string c;
    ASSERT_EQ(second->GetEmailFile(1, 1, 0, 1, "1", c), 1);
    ASSERT_EQ(c, a);
    EXPECT_EQ(first->DeleteEmailFile(a), 1);
    EXPECT_NE(files().read(win::baseName(c)).find("/Count 1"), std::string::npos);
    EXPECT_TRUE(files().exists(".qvcache.lock"));
    EXPECT_EQ(files().read("user.txt"), "nobody's download");
}

// Another program on the same cache directory asks first and keeps its file.
TEST_F(ReportFiles, AnotherProcessKeepsItsEmailFile)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        int code = 1;
        {
            const auto report = open();
            std::string path;
            if (report && report->GetEmailFile(1, 1, 0, 1, "1-2", path) == 1 &&
                ::write(pipe[1], path.data(), path.size()) == static_cast<ssize_t>(path.size()))
                code = 0;
        }
        ::_exit(code);
    }
    ::close(pipe[1]);
    std::string theirs;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        theirs.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Each program writes into a folder of its own, so the names cannot meet at all.
    ASSERT_EQ(win::baseName(theirs), "LEDGER-1-1.pdf");
    EXPECT_NE(theirs, files().file("LEDGER-1-1.pdf"));

    const auto report = open();
    std::string mine;
    ASSERT_EQ(report->GetEmailFile(1, 1, 0, 1, "1-5", mine), 1);
    EXPECT_NE(mine, theirs);
    std::ifstream kept(theirs, std::ios::binary);
    const std::string theirBytes((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_NE(theirBytes.find("/Count 2"), std::string::npos);
    EXPECT_EQ(report->DeleteEmailFile(mine), 1);
    EXPECT_TRUE(fs::exists(theirs));
}

// The cache directory and its files are the user's alone; a removed directory is made again
// by whichever download comes first, and temporaries a killed program left go with it.
TEST_F(ReportFiles, TheCacheIsTheUsersAloneAndEveryDownloadMakesIt)
{
    const auto report = open(2);
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        fs::remove_all(cache.path());
        std::string path;
        if (kind == 0) {
            ASSERT_EQ(report->GetEmailFile(1, 1, 0, 1, "1", path), 1);
        } else {
            ASSERT_NE(report->GetPage(1), nullptr);
            (void)report->GetPdfPage(path, kind == 1 ? 1 : 0);
            ASSERT_FALSE(path.empty());
        }
        struct stat info {};
        ASSERT_EQ(::stat(cache.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }

    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    int status = 0;
    ::waitpid(ended, &status, 0);
    const std::string left = ".LEDGER-1-1.pdf." + std::to_string(ended) + ".aB3dE6";
    files().write(left, "cut off");
    std::string path;
    ASSERT_EQ(report->GetEmailFile(1, 1, 0, 1, "1", path), 1);
    EXPECT_FALSE(files().exists(left));
}

TEST_F(ReportFiles, NamesFromOutsideStayInsideTheCache)
{
    const qvtest::TempDir outside;
    outside.write("LEDGER-1-1.pdf", "keep me");
    const auto report = open();
    std::string attachment;
    ASSERT_EQ(report->GetEmailFile(1, 1, 0, 1, "1", attachment), 1);
    ASSERT_EQ(attachment, files().file("LEDGER-1-1.pdf"));
    EXPECT_EQ(report->DeleteEmailFile(outside.file("LEDGER-1-1.pdf")), 1);
    EXPECT_EQ(outside.read("LEDGER-1-1.pdf"), "keep me");
    EXPECT_FALSE(files().exists("LEDGER-1-1.pdf"));
    EXPECT_EQ(report->DeleteEmailFile("../" + win::baseName(outside.path()) + "/.."), 1);
    EXPECT_TRUE(fs::exists(outside.path()));

    // A form name with separators from the server: the overlay path stays in the cache, and
    // since the server holds no such form, no path is given and nothing is written.
    server->inspect(
        [](testserver::ServerState& s) { s.catalogue.profiles[0].formOverlay = "../../LEDFORM"; });
    const auto hostile = open();
    EXPECT_EQ(hostile->FormName(), "../../LEDFOR");
    std::string path = "before";
    EXPECT_EQ(hostile->GetFormOverlay(path), CQuivReport::OverlayOutcome::Refused);
    EXPECT_EQ(path, "");
    EXPECT_EQ(reportOpcodes().back(), reportop::kFileInfo);
    EXPECT_TRUE(cacheEntries().empty());
}

TEST_F(ReportFiles, WithoutCacheDirectoryNothingIsTouched)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    ASSERT_EQ(key.setString("CacheRes", "   "), 0);
    const auto report = open(2);
    std::string path = "unchanged";
    EXPECT_EQ(report->GetFormOverlay(path), CQuivReport::OverlayOutcome::NoOverlay);
    EXPECT_EQ(path, "unchanged");
    (void)report->GetPdfPage(path, 0);
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(report->GetEmailFile(1, 0, 0, 0, "1", path), 0);
    EXPECT_EQ(report->DeleteEmailFile("x.pdf"), 0);
}

} // namespace
