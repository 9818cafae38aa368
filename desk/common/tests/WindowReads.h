#pragma once
// A window run against the stand-in server with each of its reads failed in turn. A plain
// run first learns the reads the window makes as it opens and, where it stores, as it is
// edited and its OK pressed: the requests the server served before the first that changed
// what it holds. Then the run is made again once for each read, refused and then dropped,
// and tells what the user was shown and whether anything the server holds changed.
//
// Every run starts from the catalogue as the server first stored it, on a logon of its own (a
// dropped connection stays gone), so one server serves a whole table.
#include "desk/common/tests/DemoServer.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Service.h"
#include "testserver/Catalogue.h"
#include "testserver/Fault.h"
#include "testserver/Port.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QDialog;

namespace desk::test {

// One request a window made: the nth of its port and opcode in the run.
struct WindowRequest {
    testserver::Port port = testserver::Port::Logon;
    std::uint8_t opcode = 0;
    std::uint32_t nth = 1;
    // The server stored something else after serving it.
    bool stored = false;
};

// What the server holds, without the page contents that reading a version makes on first
// use (a read, not a store).
[[nodiscard]] testserver::Catalogue serverRecords(const testserver::Catalogue& catalogue);

// The names of the openers desk/common declares (`opener("name")` in its sources): every
// window one family opens for another, and every top window the main window opens.
[[nodiscard]] std::set<std::string> declaredOpeners(const std::filesystem::path& deskCommon);

// Modal dialogs worked by one function however many are shown; the names of those shown.
class WorkedDialogs : public ui::ModalDialogRunner {
public:
    using Work = std::function<int(QDialog&)>;
    void setWork(Work work) { work_ = std::move(work); }
    int run(QDialog& dialog) override;
    std::vector<QString> shown;

private:
    Work work_;
};

// Message boxes recorded and answered the way out: No, Cancel or Abort where the box offers
// it, else its default button.
class RecordedBoxes : public ui::MessageBoxService {
public:
    std::int32_t show(const ui::MessageBoxRequest& request) override;
    QStringList texts;
};

// A window's run: `open` gets ready what the window is handed (its requests are the test's,
// not the window's) and answers the opening, which opens the window on the logged-on server
// and, where it stores, edits it and presses OK (through the dialogs' work).
struct WindowScript {
    using Opening = std::function<void()>;
    QString user = QStringLiteral("ADMIN");
    QString password = QStringLiteral("ADMIN1");
    std::function<Opening(const std::shared_ptr<clsServer>&)> open;
    WorkedDialogs::Work work;
};

// The outcome of one run.
struct WindowRun {
    std::vector<WindowRequest> requests;
    QStringList boxes;
    std::vector<QString> dialogs;
    // The server's records differ from what they were when the window opened.
    bool stored = false;
    // The failed read was reached (always true for a plain run).
    bool faultReached = true;
};

class WindowReadRunner {
public:
    // Watches every handler of the server for changes to what it holds.
    explicit WindowReadRunner(DemoServer& demo);

    // Runs before every run: what a run leaves outside the server (a cache directory, say) is
    // made as the first run found it.
    std::function<void()> beforeRun;

    // The window run with nothing failed.
    [[nodiscard]] WindowRun plain(const WindowScript& script);
    // The reads of a plain run: its requests before the first that stored.
    [[nodiscard]] static std::vector<WindowRequest> readsOf(const WindowRun& run);
    // The window run with `read` failed as `fault` (its port, opcode and nth are set here).
    [[nodiscard]] WindowRun failed(const WindowScript& script, const WindowRequest& read,
                                   testserver::Fault fault);

private:
    [[nodiscard]] WindowRun run(const WindowScript& script,
                                const std::optional<testserver::Fault>& fault);

    struct Served {
        std::mutex mutex;
        std::vector<std::pair<testserver::Request, bool>> log;
    };

    DemoServer& demo_;
    testserver::Catalogue pristine_;
    std::shared_ptr<Served> served_ = std::make_shared<Served>();
};

// What a read's failure is called in a test's messages: "logon port opcode 78 (2nd)".
[[nodiscard]] std::string describe(const WindowRequest& read);

} // namespace desk::test
