/*
 * Runs the catalogue's server inside the test process and reaches it through the registered QvLink
 * library, so a test's logons and stores take the path a real client takes. The constructor starts
 * the server, registers the library and then enters the server's ports under its name; logons find
 * it by that name. The server's log callback and answers() share one list of lines under a mutex,
 * because they run on different threads. The functions at the end build on this to look up a
 * stored template, replace a user from a second session and supply failing reads.
 */
#include "desk/common/tests/DemoServer.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/Registry.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "platform/com/Variant.h"
#include "platform/win/Registry.h"
#include "testing/Eventually.h"
#include "testing/RegisterLibrary.h"
#include "testserver/CatalogueSections.h"

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace desk::test {

struct DemoServer::Answers {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

namespace {

testserver::ServerOptions answersKept(const std::shared_ptr<DemoServer::Answers>& answers)
{
    testserver::ServerOptions options;
    // The callback holds its own reference to the record, so the lines stay valid for as long as
    // the server keeps the callback.
    options.logLine = [answers](const std::string& line) {
        const std::lock_guard lock(answers->mutex);
        answers->lines.push_back(line);
    };
    return options;
}

} // namespace

// answers_ is declared before server_ and so is made first; with the members in the other order,
// answersKept would be handed an empty pointer.
DemoServer::DemoServer()
    : answers_(std::make_shared<Answers>()),
      server_(testserver::loadCatalogue(QV_DEMO_CATALOGUE), answersKept(answers_))
{
    server_.start();
    // EXPECT is used here because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(qvtest::registerLibrary(QVLINK_LIBRARY_PATH));
    // QvLink keeps registrations below the program's machine key, which the installation
    // makes.
    win::RegKey program;
    EXPECT_EQ(program.create(win::HKEY_LOCAL_MACHINE, Registry::kMachineKey), win::ERROR_SUCCESS);
    EXPECT_EQ(addServer(name(), server_.logonPort(), server_.reportPort()), 0);
}

std::vector<std::string> DemoServer::answers()
{
    // A request's line is kept once its reply is sent, which the client may have read
    // before: every request recorded so far (a cancel packet gets no reply) is waited for.
    const auto replied = [&] {
        // The log is read anew on each try, so a request arriving during the wait is waited for
        // too. With three requests of which one is a cancel, two lines are enough. A line may be
        // added between this count and the lock below, which is why more lines than counted also
        // pass.
        const std::vector<testserver::Request> log = server_.requestLog();
        const auto asked = std::count_if(log.begin(), log.end(),
                                         [](const auto& request) { return !request.isCancel(); });
        const std::lock_guard lock(answers_->mutex);
        return answers_->lines.size() >= static_cast<std::size_t>(asked);
    };
    EXPECT_TRUE(qvtest::eventually(replied)) << "a request the server did not answer";
    // The predicate gave up its lock when it returned, so the copy needs the lock again. After a
    // timeout the test has failed, but the lines kept so far are still returned.
    const std::lock_guard lock(answers_->mutex);
    return answers_->lines;
}

DemoServer::~DemoServer()
{
    server_.stop();
}

bool DemoServer::logOn(clsServer& server, const QString& user, const QString& password)
{
    com::ComPtr<qvlink::IClient> client;
    if (const auto error = CreateClient(client)) {
        ADD_FAILURE() << "no Client: " << error->Description.toStdString();
        return false;
    }
    // Starting at -1 makes a call that returns S_OK without writing a status count as failed.
    std::int32_t istat = -1;
    const win::HRESULT hr = client->LogonLanClient(toBstr(server.Name()).get(), toBstr(user).get(),
                                                   toBstr(password).get(), com::Variant::missing(),
                                                   com::Variant::missing(), &istat);
    // A logon can fail in two ways: the call itself fails and leaves an error description, or it
    // succeeds and istat carries the server's refusal, reported as its number.
    if (hr != win::S_OK || istat != 0) {
        ADD_FAILURE() << user.toStdString() << " did not log on to " << server.Name().toStdString()
                      << ": "
                      << (hr != win::S_OK ? lastErrorDescription().toStdString()
                                          : "status " + std::to_string(istat));
        return false;
    }
    // The connection is handed over only after a successful logon; on failure the caller's server
    // is left as it was.
    server.setServerConnection(std::move(client));
    return true;
}

std::shared_ptr<clsServer> DemoServer::logOn(const QString& user, const QString& password)
{
    auto server = std::make_shared<clsServer>();
    // The name must be set first, since the other overload passes server.Name() to the logon.
    server->setName(name());
    return logOn(*server, user, password) ? server : nullptr;
}

// Names are compared exactly, case included. The result points into the catalogue of `s`, so it
// must not be used after the profile's templates change.
const testserver::ExportTemplateDef* storedExportTemplate(testserver::ServerState& s,
                                                          const std::string& profile,
                                                          const std::string& name)
{
    for (const auto& p : s.catalogue.profiles)
        if (p.name == profile)
            for (const auto& t : p.exportTemplates)
                if (t.name == name) return &t;
    return nullptr;
}

bool userMadeAnewElsewhere(DemoServer& demo, const QString& id, const QString& name,
                           const QString& department)
{
    const auto other = demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    // `client` is a plain pointer into the session `other` holds, so `other` has to live until the
    // last call below.
    qvlink::IClient* client = other ? other->ServerConnection() : nullptr;
    if (!client) {
        ADD_FAILURE() << "the other administrator did not log on";
        return false;
    }
    std::int32_t istat = -1;
    if (client->DeleteUserProfile(toBstr(id).get(), &istat) != win::S_OK || istat != 0) {
        ADD_FAILURE() << "the user was not deleted";
        return false;
    }
    com::Variant made;
    const auto again = client->CreateUserProfile(&made, &istat) == win::S_OK
                           ? objectOf<qvlink::IUserProfile>(made)
                           : nullptr;
    if (!again) {
        ADD_FAILURE() << "no new user profile was made";
        return false;
    }
    // The first refused put ends the chain, and Add is then not called on a half-filled profile.
    // Level and password are fixed here, so a later logon as this user needs the new password.
    const bool put = again->put_UserID(toBstr(id).get()) == win::S_OK &&
                     again->put_Name(toBstr(name).get()) == win::S_OK &&
                     again->put_Department(toBstr(department).get()) == win::S_OK &&
                     again->put_AuthorityLevel(toBstr(QStringLiteral("3")).get()) == win::S_OK &&
                     again->put_PassWord(toBstr(QStringLiteral("AGAIN123")).get()) == win::S_OK;
    if (!put || again->Add(&istat) != win::S_OK || istat != 0) {
        ADD_FAILURE() << "the user was not added again";
        return false;
    }
    return true;
}

std::vector<FailedRead> failedReads(std::uint8_t opcode)
{
    return {{testserver::Fault::answering(1).onOpcode(opcode), true},
            {testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(opcode), false}};
}

} // namespace desk::test
