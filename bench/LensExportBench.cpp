// Exporting a whole version of 1000 pages to a file through the viewer control (its
// ExportReport over QvLink's report version object), from a canned peer that answers with
// the stand-in server's recorded replies, beside the bare loop: the same pages fetched
// through the client library from the same peer and the same bytes written to a file
// directly.
#include "bench/CannedPeer.h"
#include "bench/OffscreenApplication.h"

#include "lens/CQvLensCtrl.h"

#include "qvlink/automation/CReportVersion.h"
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "platform/com/Bstr.h"
#include "platform/win/UniqueFd.h"

#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPages = 1000;
constexpr std::size_t kPageBytes = 66 * 134;

constexpr const char* kCatalogue = R"({
  "users": [{"id": "BENCH", "password": "bench1", "authority": 1}],
  "profiles": [{"name": "BENCH", "description": "BENCHMARK LEDGER",
                "versions": [{"number": 1, "pages": 1000}]}],
  "versionContent": [{"profile": "BENCH", "version": 1, "lines": 66, "columns": 132}]
})";

QApplication& application()
{
    return bench::offscreenApplication("lens_export_bench");
}

std::string exportPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "." + std::to_string(::getpid());
}

std::shared_ptr<qvlink::CQuivClient> logOn(std::uint16_t logonPort, std::uint16_t reportPort)
{
    return std::make_shared<qvlink::CQuivClient>(
        "BENCH", "bench1", qvlink::CQuivServer("BENCH", "", "127.0.0.1", reportPort, logonPort),
        false, "", 1);
}

// The control as the report window holds it, with the version opened on the session.
struct Viewer {
    explicit Viewer(const std::shared_ptr<qvlink::CQuivClient>& session)
        : app(application()), version(com::makeObject<qvlink::CReportVersion>()),
          control(com::makeObject<lens::CQvLensCtrl>())
    {
        opened = version->Open(session, "BENCH", 1) == qvlink::CReportVersion::Opened::Yes;
        control->put_ReportVersion(version.get());
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        control->OpenReport(&ok);
        std::int32_t status = -1;
        control->FirstPage(&status);
        opened = opened && status == 0;
    }
    // Every page into `file`, without asking; the control's result.
    std::int32_t exportAll(const std::string& file)
    {
        std::int32_t result = -1;
        control->ExportReport(com::Bstr(std::u16string(file.begin(), file.end())).get(),
                              com::VARIANT_TRUE, com::Bstr(u"").get(), 0, nullptr, nullptr,
                              com::VARIANT_TRUE, &result);
        return result;
    }
    QApplication& app; // the control's window needs one first
    com::ComPtr<qvlink::CReportVersion> version;
    com::ComPtr<lens::CQvLensCtrl> control;
    bool opened = false;
};

// The same file written directly: every page's bytes, a form feed between pages.
bool writeDirectly(qvlink::CQuivReport& report, const std::string& file)
{
    const win::UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd) return false;
    for (std::uint32_t page = 1; page <= kPages; ++page) {
        const auto p = report.GetPage(page);
        if (!p || p->Length() != kPageBytes) return false;
        if (page > 1 && ::write(fd.get(), "\f", 1) != 1) return false;
        if (::write(fd.get(), p->Data(), p->Length()) != static_cast<ssize_t>(p->Length()))
            return false;
    }
    return true;
}

// Each way talks to a peer of its own, recorded from the stand-in server doing that way's
// work once: the two open the version with requests alike but read its pages differently.
std::unique_ptr<bench::CannedPeer> recordPeer(bool throughViewer)
{
    testserver::ServerOptions options;
    options.recordRequests = false;
    testserver::TestServer server(testserver::parseCatalogue(kCatalogue), options);
    server.start();
    bench::RecordingProxy proxy(server.logonPort(), server.reportPort());
    {
        const auto session = logOn(proxy.logonPort(), proxy.reportPort());
        const std::string file = exportPath("lens_export_record");
        bool done = false;
        if (throughViewer) {
            Viewer viewer(session);
            done = viewer.opened && viewer.exportAll(file) == 0;
        } else {
            const auto report = session->OpenReport("BENCH", 1, 0, {});
            done = report && writeDirectly(*report, file);
        }
        ::unlink(file.c_str());
        if (!done) return nullptr;
    }
    return std::make_unique<bench::CannedPeer>(proxy.exchanges(testserver::Port::Logon),
                                               proxy.exchanges(testserver::Port::Report));
}

void cannedPeer(benchmark::State& state)
{
    const auto peer = recordPeer(true);
    if (!peer) {
        state.SkipWithError("recording failed");
        return;
    }
    const auto session = logOn(peer->logonPort(), peer->reportPort());
    Viewer viewer(session);
    const std::string file = exportPath("lens_export");
    for (auto _ : state) {
        if (!viewer.opened || viewer.exportAll(file) != 0) {
            state.SkipWithError("export failed");
            break;
        }
    }
    ::unlink(file.c_str());
    state.SetItemsProcessed(state.iterations() * kPages);
}

void bare(benchmark::State& state)
{
    const auto peer = recordPeer(false);
    if (!peer) {
        state.SkipWithError("recording failed");
        return;
    }
    const auto session = logOn(peer->logonPort(), peer->reportPort());
    const auto report = session->OpenReport("BENCH", 1, 0, {});
    const std::string file = exportPath("lens_export_bare");
    for (auto _ : state) {
        if (!report || !writeDirectly(*report, file)) {
            state.SkipWithError("pages missing");
            break;
        }
    }
    ::unlink(file.c_str());
    state.SetItemsProcessed(state.iterations() * kPages);
}

} // namespace

BENCHMARK(cannedPeer)->Name("LensExport/CannedPeer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare)->Name("LensExport/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
