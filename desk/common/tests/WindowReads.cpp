/*
 * Plays a window script against the test server, learns which requests the window makes, and
 * replays it with one of them failed. The WindowReadRunner constructor wraps the standard handlers
 * so that each served request lands in a mutex-guarded log shared with the runner. run() resets
 * the catalogue, logs on, prepares the script, clears the log, injects the fault if there is one,
 * then plays the window and numbers what was logged. A test takes the result of plain(), cuts it
 * with readsOf() and passes each read to failed().
 */
#include "desk/common/tests/WindowReads.h"

#include "testserver/Families.h"
#include "testserver/HandlerTable.h"
#include "testserver/ServerState.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace desk::test {

namespace {

// Closes the windows a run left open (a report window, the custom index window), which go
// with their close, so that the next run starts with none.
void closeLeftWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QPointer<QWidget> window = w;
        if (window && window->isVisible()) window->close();
    }
    // Deletions asked for with deleteLater normally wait for the event loop, so they are forced
    // here, before the next run starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

testserver::Catalogue serverRecords(const testserver::Catalogue& catalogue)
{
    testserver::Catalogue records = catalogue;
    auto& versions = records.reportContent.versions;
    // Each version is compared with what a fresh ReportContent makes for the same profile and
    // version. Equal content can be made again and is dropped; content that was altered differs
    // and stays, so a store to it still shows.
    std::erase_if(versions, [](const testserver::VersionContent& v) {
        testserver::ReportContent made;
        return made.of(v.profile, v.version) == v;
    });
    return records;
}

std::set<std::string> declaredOpeners(const std::filesystem::path& deskCommon)
{
    static const std::regex declared(R"re(\bopener\(\s*"(\w+)"\s*\))re");
    std::set<std::string> names;
    // Subdirectories are not searched, and a name declared twice is kept once.
    for (const auto& entry : std::filesystem::directory_iterator(deskCommon)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), declared);
             it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

int WorkedDialogs::run(QDialog& dialog)
{
    // Recorded before the work runs, so a dialog opened from within another is listed after it.
    shown.push_back(dialog.objectName());
    return work_ ? work_(dialog) : QDialog::Rejected;
}

std::int32_t RecordedBoxes::show(const ui::MessageBoxRequest& request)
{
    texts << request.text;
    const std::vector<std::int32_t> answers = ui::messageBoxAnswers(request.style);
    // The order matters: a box offering both No and Cancel is answered No.
    for (const std::int32_t wayOut : {ui::vbNo, ui::vbCancel, ui::vbAbort})
        if (std::find(answers.begin(), answers.end(), wayOut) != answers.end()) return wayOut;
    return ui::messageBoxDefaultAnswer(request.style);
}

WindowReadRunner::WindowReadRunner(DemoServer& demo) : demo_(demo)
{
    demo_.server().inspect([&](testserver::ServerState& s) { pristine_ = s.catalogue; });
    const testserver::HandlerTable standard = testserver::standardHandlers();
    // The opcode counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (const auto port : {testserver::Port::Logon, testserver::Port::Report})
        for (int op = 0; op < 256; ++op) {
            const auto opcode = static_cast<std::uint8_t>(op);
            const testserver::Handler* handler = standard.find(port, opcode);
            if (handler == nullptr) continue;
            // The lambda owns a copy of the handler and a share of the log, so it needs neither
            // the local table nor the runner to outlive this constructor.
            demo_.server().addHandler(
                port, opcode,
                [served = served_, handle = *handler](testserver::RequestContext& ctx) {
                    // One copy and a comparison for a request that changed nothing (most
                    // are reads); the records are compared only when something changed.
                    const testserver::Catalogue before = ctx.server.catalogue;
                    testserver::Reply reply = handle(ctx);
                    const bool changed =
                        !(ctx.server.catalogue == before) &&
                        !(serverRecords(ctx.server.catalogue) == serverRecords(before));
                    std::lock_guard lock(served->mutex);
                    served->log.emplace_back(ctx.request, changed);
                    return reply;
                });
        }
}

WindowRun WindowReadRunner::plain(const WindowScript& script)
{
    return run(script, std::nullopt);
}

std::vector<WindowRequest> WindowReadRunner::readsOf(const WindowRun& run)
{
    std::vector<WindowRequest> reads;
    for (const WindowRequest& r : run.requests) {
        // For read, read, store, read this gives the first two: the store and what follows it are
        // left out.
        if (r.stored) break;
        reads.push_back(r);
    }
    return reads;
}

WindowRun WindowReadRunner::failed(const WindowScript& script, const WindowRequest& read,
                                   testserver::Fault fault)
{
    fault.port = read.port;
    fault.opcode = read.opcode;
    fault.nth = read.nth;
    return run(script, fault);
}

WindowRun WindowReadRunner::run(const WindowScript& script,
                                const std::optional<testserver::Fault>& fault)
{
    WindowRun result;
    if (beforeRun) beforeRun();
    demo_.server().inspect([&](testserver::ServerState& s) { s.catalogue = pristine_; });
    std::shared_ptr<clsServer> server = demo_.logOn(script.user, script.password);
    if (!server) return result;
    const WindowScript::Opening opening = script.open(server);
    testserver::Catalogue opened;
    demo_.server().inspect(
        [&](testserver::ServerState& s) { opened = serverRecords(s.catalogue); });
    {
        std::lock_guard lock(served_->mutex);
        // Drops the logon and the script's preparation, so numbering starts at the window's own
        // first request. The fault is injected only afterwards, so those earlier requests cannot
        // trip it.
        served_->log.clear();
    }
    if (fault) demo_.server().injectFault(*fault);
    {
        auto boxes = std::make_shared<RecordedBoxes>();
        const ui::ScopedService<ui::MessageBoxService> boxService(boxes);
        auto dialogs = std::make_shared<WorkedDialogs>();
        dialogs->setWork(script.work);
        const ui::ScopedService<ui::ModalDialogRunner> dialogService(dialogs);
        opening();
        // Done while both services are still installed, so a box shown by a closing window is
        // recorded too.
        closeLeftWindows();
        result.boxes = boxes->texts;
        result.dialogs = dialogs->shown;
    }
    server.reset();
    // No fault left over means it was used up; a plain run injected none.
    result.faultReached = demo_.server().clearFaults() == 0;

    std::map<std::pair<testserver::Port, std::uint8_t>, std::uint32_t> counts;
    {
        std::lock_guard lock(served_->mutex);
        for (const auto& [request, changed] : served_->log) {
            // A cancel takes a number but is not listed: if the second of three requests with one
            // port and opcode is a cancel, the listed ones are 1 and 3.
            const std::uint32_t nth = ++counts[{request.port, request.opcode}];
            if (request.isCancel()) continue;
            result.requests.push_back({request.port, request.opcode, nth, changed});
        }
    }
    // Compares only the start and end states, so a change undone within the run leaves this false
    // although its request is marked as stored.
    demo_.server().inspect([&](testserver::ServerState& s) {
        result.stored = !(serverRecords(s.catalogue) == opened);
    });
    return result;
}

std::string describe(const WindowRequest& read)
{
    std::string text(testserver::portName(read.port));
    text += " opcode " + std::to_string(read.opcode);
    // The second request of opcode 78 ends in "opcode 78 (request 2 of it)"; a first one carries
    // no count.
    if (read.nth > 1) text += " (request " + std::to_string(read.nth) + " of it)";
    return text;
}

} // namespace desk::test
