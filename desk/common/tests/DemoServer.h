#pragma once
// The stand-in server in the test's process, serving the demo catalogue, and registered as
// server DEMO through the real QvLink (registered from the build into the test's registry,
// so construct it inside a DeskTest); logons of the demo users (ADMIN/ADMIN1, CLERK/CLERK1
// and the others of the catalogue) go through that QvLink. The server's request log,
// inspect and injected faults give the end-to-end checks.
#include "desk/server/clsServer.h"
#include "testserver/TestServer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desk::test {

class DemoServer {
public:
    DemoServer();
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // The registration's name.
    static QString name() { return QStringLiteral("DEMO"); }

    testserver::TestServer& server() { return server_; }
    // One line a request served, in order, saying the status the server answered (as the
    // server's log words it: "logon: request 40 (12 bytes) -> status 47"), once every request
    // made so far has its line.
    [[nodiscard]] std::vector<std::string> answers();

    // Logs the server (a window's DEMO, say) on as the user through a Client the program
    // makes (CreateClient); false, and the test failed saying why, when the logon did not
    // succeed.
    [[nodiscard]] bool logOn(clsServer& server, const QString& user, const QString& password);
    // A new server DEMO logged on so; null when the logon did not succeed.
    [[nodiscard]] std::shared_ptr<clsServer> logOn(const QString& user, const QString& password);

    // Where the server's thread keeps those lines.
    struct Answers;

private:
    std::shared_ptr<Answers> answers_;
    testserver::TestServer server_;
};

// A read the server refuses, or whose connection it drops, on requests of one kind; a
// refusal is answered again afterwards, a dropped connection stays gone.
struct FailedRead {
    testserver::Fault fault;
    bool answersAfter = false;
};
[[nodiscard]] std::vector<FailedRead> failedReads(std::uint8_t opcode);

// Another administrator, logged on as ADMIN in a client of his own, deletes the user and adds
// one under the same id and name through the library, as a second desk would; false, and the
// test failed saying why, when a step did not succeed. The server gives the new user's
// password its own time.
[[nodiscard]] bool userMadeAnewElsewhere(DemoServer& demo, const QString& id, const QString& name,
                                         const QString& department);

// The export template of the report profile stored under the name, or null.
[[nodiscard]] const testserver::ExportTemplateDef* storedExportTemplate(testserver::ServerState& s,
                                                                        const std::string& profile,
                                                                        const std::string& name);

} // namespace desk::test
