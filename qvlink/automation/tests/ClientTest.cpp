// The Client object against the stand-in server: the server list, the three logons and
// their statuses, the session values, password change, the channel session, ServerInfo,
// and how long the logon connection lives.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CServerInfo.h"
#include "qvlink/automation/tests/ServerFixture.h"

#include "platform/com/DispatchDriver.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/HiveFile.h"
#include "qvlink/automation/tests/LastErrorText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::registerServer;

namespace {

// Upper bound in milliseconds for waitForOpenConnections, for counts that may settle only after
// the releasing call has returned.
constexpr int kWaitMs = 5000;

// The description of the thread's error information, consumed.
struct LogonResult {
    // The two results are kept apart because a refused logon still returns S_OK and shows only in
    // istat. hr fails for an argument that cannot be converted, or when no server is registered at
    // all.
    HRESULT hr;
    std::int32_t istat;
};

// Logs on through LogonLanClient. The Bstr temporaries and the defaulted missing VARIANTs live
// until the call's full expression ends, so the pointers handed over stay valid throughout it.
LogonResult logon(IClient& client, const char16_t* server, const char16_t* user,
                  const char16_t* password, const VARIANT& change = Variant::missing(),
                  const VARIANT& newPassword = Variant::missing())
{
    LogonResult r{};
    // 99 is no status that a test expects, so a logon that leaves the status unwritten cannot pass
    // for a real answer.
    r.istat = 99;
    r.hr = client.LogonLanClient(Bstr(server).get(), Bstr(user).get(), Bstr(password).get(), change,
                                 newPassword, &r.istat);
    return r;
}

// Reads any string property through a pointer to its getter. A failed getter yields "<failed>",
// which keeps it apart from a property that succeeds with an empty text, as get_PassWord does
// after a logon.
std::u16string text(IClient& client, HRESULT (IClient::*get)(BSTR*))
{
    Bstr value;
    const HRESULT hr = (client.*get)(value.out());
    return win::SUCCEEDED(hr) ? value.str() : u"<failed>";
}

std::int32_t number(IClient& client, HRESULT (IClient::*get)(std::int32_t*))
{
    // The getter's HRESULT is dropped. A getter that fails without writing leaves -999, and tests
    // compare with that value to see that no session exists.
    std::int32_t value = -999;
    (client.*get)(&value);
    return value;
}

// The server names a walk of GetFirstServer / GetNextServer returns.
std::vector<std::u16string> serverWalk(IClient& client)
{
    std::vector<std::u16string> names;
    Variant name;
    std::int32_t istat = 0;
    // The end of the list (istat -1) and a failing HRESULT both stop the loop, so an empty result
    // alone does not tell an empty list from a failed one. Each name is copied before the next
    // call reuses the VARIANT.
    for (HRESULT hr = client.GetFirstServer(&name, &istat); hr == win::S_OK && istat == 0;
         hr = client.GetNextServer(&name, &istat))
        names.emplace_back(bstrView(name.bstrVal));
    return names;
}

class ClientTest : public qvtest::StandInServerTest {
protected:
    // A new Client, not logged on, for each test, as the framework constructs the fixture anew
    // each time. Being a member of the derived class, it is released before the base class's
    // members are destroyed.
    ComPtr<CClient> client = makeObject<CClient>();
};

} // namespace

TEST_F(ClientTest, LogonStatusesAsTheDesktopReadsThem)
{
    registerServer("SERVER2", "DOWN", "127.0.0.1", 1, 1); // nothing listens on port 1
    struct Case {
        const char* what;
        const char16_t* server;
        const char16_t* user;
        const char16_t* password;
        // Set only where the server is made to misbehave. In the other rows the status follows
        // from the names, the password and the user's own state.
        std::optional<testserver::Fault> fault;
        std::int32_t istat;
        // The two optional arguments come last, with defaults, so that only the rows about
        // changing a password need to name them.
        Variant change = Variant::missing();
        Variant newPassword = Variant::missing();
    };
    using testserver::Fault;
    using testserver::FaultKind;
    // The order of the rows matters for user OLD. The refused changes (-7 and -8) leave old1
    // valid, while the last row really replaces it with new1, so a row that logs on with old1 has
    // to stand before it.
    const Case cases[] = {
        {"logged on", u"TEST", u"CLERK", u"clerk1", std::nullopt, 0},
        {"server name with trailing blanks", u"TEST  ", u"CLERK", u"clerk1", std::nullopt, 0},
        {"server name in another case", u"test", u"CLERK", u"clerk1", std::nullopt, -1},
        {"server not registered", u"NOPE", u"CLERK", u"clerk1", std::nullopt, -1},
        {"server not reachable", u"DOWN", u"CLERK", u"clerk1", std::nullopt, -2},
        {"wrong password", u"TEST", u"CLERK", u"wrong", std::nullopt, -4},
        {"unknown user", u"TEST", u"NOBODY", u"x", std::nullopt, -4},
        {"password expired", u"TEST", u"OLD", u"old1", std::nullopt, -6},
        {"new password too short", u"TEST", u"OLD", u"old1", std::nullopt, -7, Variant(true),
         Variant(u"n1")},
        {"new password the old one", u"TEST", u"OLD", u"old1", std::nullopt, -8, Variant(true),
         Variant(u"old1")},
        {"user disabled", u"TEST", u"OFF", u"off1", std::nullopt, -13},
        {"outside the active dates", u"TEST", u"LATER", u"later1", std::nullopt, -14},
        {"status 3", u"TEST", u"CLERK", u"clerk1", Fault::answering(3), -11},
        {"connection dropped", u"TEST", u"CLERK", u"clerk1", Fault::of(FaultKind::Drop), -11},
        {"status 42", u"TEST", u"CLERK", u"clerk1", Fault::answering(42), -9},
        {"status 44", u"TEST", u"CLERK", u"clerk1", Fault::answering(44), -10},
        {"any other status", u"TEST", u"CLERK", u"clerk1", Fault::answering(77), -4},
        {"expired password changed", u"TEST", u"OLD", u"old1", std::nullopt, 0, Variant(true),
         Variant(u"new1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Client of its own for each row, so that no session from an earlier row can affect the
        // status.
        ComPtr<CClient> fresh = makeObject<CClient>();
        // One injected fault serves one logon: the row after status 77 injects none and expects 0,
        // so a fault left over would fail it.
        if (c.fault) server.injectFault(*c.fault);
        const LogonResult r = logon(*fresh, c.server, c.user, c.password, c.change, c.newPassword);
        // Every row expects S_OK, refused logons included; the reason for a refusal travels in
        // istat alone.
        EXPECT_EQ(r.hr, win::S_OK);
        EXPECT_EQ(r.istat, c.istat);
    }
}

// The status pointer has to be checked before any work is done. Each call is followed by a look at
// what it would have changed: the request log, the out VARIANT, the registrations and the session.
TEST_F(ClientTest, NullStatusChangesNothing)
{
    const Variant missing = Variant::missing();
    EXPECT_EQ(client->Logon(Bstr(u"TEST").get(), Bstr(u"CLERK").get(), Bstr(u"clerk1").get(),
                            missing, missing, nullptr),
              win::E_POINTER);
    EXPECT_TRUE(server.requestLog().empty());
    Variant name;
    EXPECT_EQ(client->GetFirstServer(&name, nullptr), win::E_POINTER);
    EXPECT_EQ(name.vt, VT_EMPTY);
    EXPECT_EQ(client->RemoveServer(Bstr(u"TEST").get(), nullptr), win::E_POINTER);
    // TEST is still listed, so RemoveServer did not remove the entry first and notice the null
    // pointer afterwards.
    EXPECT_EQ(serverWalk(*client), std::vector<std::u16string>{u"TEST"});
    EXPECT_EQ(client->ChannelConnect(Bstr(u"TEST").get(), Bstr(u"CLERK").get(), nullptr),
              win::E_POINTER);
    EXPECT_EQ(number(*client, &IClient::get_AuthorityLevel), -999); // still not logged on
}

TEST_F(ClientTest, SessionMembersBeforeLogonRaiseUserNotLoggedOn)
{
    // 5 is a marker: a getter that fails must leave the caller's variable as it was.
    std::int32_t value = 5;
    // -1003 is returned as the HRESULT itself. Being negative it counts as a failure for
    // SUCCEEDED, which is what text() relies on.
    EXPECT_EQ(client->get_AuthorityLevel(&value), -1003);
    EXPECT_EQ(lastErrorText(), u"User not logged on");
    EXPECT_EQ(value, 5);
    Bstr textValue;
    for (auto get : {&IClient::get_UserName, &IClient::get_PassWord, &IClient::get_Department,
                     &IClient::get_ServerName, &IClient::get_ServerAddress}) {
        EXPECT_EQ((client.get()->*get)(textValue.out()), -1003);
        EXPECT_TRUE(textValue.isNull());
    }
    std::int32_t istat = 0;
    EXPECT_EQ(client->ChangePassword(Bstr(u"CLERK").get(), Bstr(u"clerk1").get(),
                                     Bstr(u"clerk2").get(), 0, &istat),
              -1003);
    // ChangePassword reports the missing logon twice, in the HRESULT and in a status of -1. istat
    // started at 0, so the -1 was written by the call.
    EXPECT_EQ(istat, -1);
    // put_ClientID has three answers depending on the session: -1003 without one, E_ACCESSDENIED
    // after a logon to the server, and S_OK on a channel session.
    EXPECT_EQ(client->put_ClientID(7), -1003);

    // Late-bound, the same failure arrives as an exception with its code and source.
    DispatchDriver late(static_cast<IDispatch*>(client.get()));
    const auto r = late.get<std::int32_t>(u"LogonServerPort");
    EXPECT_EQ(r.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(r.error.scode, -1003);
    EXPECT_EQ(r.error.description, u"User not logged on");
    // The server list needs no logon.
    EXPECT_EQ(serverWalk(*client), std::vector<std::u16string>{u"TEST"});
}

TEST_F(ClientTest, SessionValuesAfterLogonAndAFailedSecondLogonKeepsThem)
{
    ASSERT_EQ(logon(*client, u"TEST", u"CLERK", u"clerk1").istat, 0);
    EXPECT_EQ(number(*client, &IClient::get_AuthorityLevel), 3);
    EXPECT_EQ(text(*client, &IClient::get_UserName), u"CLERK");
    EXPECT_EQ(text(*client, &IClient::get_Department), u"ACCOUNTS");
    // The password is not handed back although the logon used clerk1. The getter does succeed,
    // since text() would otherwise return "<failed>".
    EXPECT_EQ(text(*client, &IClient::get_PassWord), u"");
    EXPECT_EQ(text(*client, &IClient::get_ServerName), u"TEST");
    EXPECT_EQ(text(*client, &IClient::get_ServerAddress), u"127.0.0.1");
    EXPECT_EQ(number(*client, &IClient::get_LogonServerPort), server.logonPort());
    EXPECT_EQ(number(*client, &IClient::get_ReportServerPort), server.reportPort());
    EXPECT_EQ(number(*client, &IClient::get_ShowLogon), 1);
    // The id is not known beforehand, so the test only requires it to be non-zero and keeps it, to
    // show that neither put_ClientID nor a failed logon alters it.
    const std::int32_t clientId = number(*client, &IClient::get_ClientID);
    EXPECT_NE(clientId, 0);
    EXPECT_EQ(client->put_ClientID(1234), win::E_ACCESSDENIED);
    EXPECT_EQ(number(*client, &IClient::get_ClientID), clientId);

    // The failed logon goes through the same Client, so the existing session may be replaced only
    // once the new logon has succeeded. User, authority level and client id must all still be
    // CLERK's.
    EXPECT_EQ(logon(*client, u"TEST", u"ADMIN", u"wrong").istat, -4);
    EXPECT_EQ(text(*client, &IClient::get_UserName), u"CLERK");
    EXPECT_EQ(number(*client, &IClient::get_AuthorityLevel), 3);
    EXPECT_EQ(number(*client, &IClient::get_ClientID), clientId);

    // A successful logon swaps the whole session: the user name and the authority level change
    // together, from CLERK and 3 to ADMIN and 1.
    EXPECT_EQ(logon(*client, u"TEST", u"ADMIN", u"admin1").istat, 0);
    EXPECT_EQ(text(*client, &IClient::get_UserName), u"ADMIN");
    EXPECT_EQ(number(*client, &IClient::get_AuthorityLevel), 1);
    // The first session's connection closed with its last holder.
    EXPECT_TRUE(server.waitForOpenConnections(1, kWaitMs));
}

TEST_F(ClientTest, ClientTypeSentAndLocalFlagOfTheThreeLogons)
{
    // Both values are needed to tell the three members apart. Logon and LogonWebClient send the
    // same type 0 and differ in the local flag; Logon and LogonLanClient are both local and differ
    // in the type sent.
    struct Case {
        HRESULT (IClient::*member)(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*);
        std::uint32_t sentType;
        int local;
    };
    const Case cases[] = {{&IClient::Logon, 0, 1},
                          {&IClient::LogonLanClient, 1, 1},
                          {&IClient::LogonWebClient, 0, 0}};
    for (const Case& c : cases) {
        // The same Client logs on three times, so the log is emptied first and the count below
        // covers this logon alone.
        server.clearRequestLog();
        std::int32_t istat = -99;
        const Variant missing = Variant::missing();
        ASSERT_EQ((client.get()->*c.member)(Bstr(u"TEST").get(), Bstr(u"CLERK").get(),
                                            Bstr(u"clerk1").get(), missing, missing, &istat),
                  win::S_OK);
        ASSERT_EQ(istat, 0);
        const auto log = server.requestLog();
        // A logon takes exactly one request. The assertion also guards the access to log[0], which
        // would be out of range on an empty log.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].reader().u32(28), c.sentType);
        EXPECT_EQ(client->session()->ClientIsLocal(), c.local);
    }
}

TEST_F(ClientTest, OptionalArgumentsThatCannotBeConvertedAreInvalid)
{
    // An object serves as the argument that converts neither to the boolean nor to the text the
    // logon wants.
    ComPtr<CClient> other = makeObject<CClient>();
    const Variant object(static_cast<IDispatch*>(other.get()));
    EXPECT_EQ(logon(*client, u"TEST", u"CLERK", u"clerk1", object).hr, win::E_INVALIDARG);
    // The new password is converted even though no change is asked for, so a bad one fails the
    // logon either way.
    EXPECT_EQ(logon(*client, u"TEST", u"CLERK", u"clerk1", Variant::missing(), object).hr,
              win::E_INVALIDARG);
    // Both arguments were refused before anything was sent to the server.
    EXPECT_TRUE(server.requestLog().empty());
    // A text that reads as a boolean converts.
    EXPECT_EQ(logon(*client, u"TEST", u"OLD", u"old1", Variant(u"True"), Variant(u"new1")).istat,
              0);
}

TEST_F(ClientTest, ServerListFromRegistrationsWithGaps)
{
    // The walk treats two kinds of hole differently. An entry without a name is passed over and
    // reading goes on to SERVER3, whereas the missing number 4 ends the list, so SERVER5 is not
    // reached.
    registerServer("SERVER2", "", "nameless.host", 1, 2); // no name: left out
    registerServer("SERVER3", "ALPHA", "alpha.host", 3, 4);
    registerServer("SERVER5", "OMEGA", "omega.host", 5, 6); // after the gap: not read

    // GetNextServer without GetFirstServer starts the walk.
    Variant name;
    std::int32_t istat = -99;
    EXPECT_EQ(client->GetNextServer(&name, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(bstrView(name.bstrVal), u"TEST");
    EXPECT_EQ(client->GetNextServer(&name, &istat), win::S_OK);
    EXPECT_EQ(bstrView(name.bstrVal), u"ALPHA");
    // Asked twice, because the end has to be a stable answer: the walk must not start over by
    // itself after the first -1.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(client->GetNextServer(&name, &istat), win::S_OK);
        EXPECT_EQ(istat, -1);
    }
    EXPECT_EQ(serverWalk(*client), (std::vector<std::u16string>{u"TEST", u"ALPHA"}));

    // Removal goes by the server's name, not by its SERVER3 entry. The walk after it uses the same
    // Client, so its list has to follow the change.
    EXPECT_EQ(client->RemoveServer(Bstr(u"ALPHA").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(serverWalk(*client), std::vector<std::u16string>{u"TEST"});
    // A name that is no longer registered is an ordinary outcome, S_OK with -1, and not an error.
    EXPECT_EQ(client->RemoveServer(Bstr(u"ALPHA").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
}

TEST_F(ClientTest, NoServersRegistered)
{
    // Takes away the registrations under the server key. The assertion on commit makes sure that
    // the Client below really meets an empty list.
    win::RegTransaction clear(win::HKEY_LOCAL_MACHINE);
    clear.deleteTree(qvtest::kServerConfig);
    ASSERT_EQ(clear.commit(), 0);
    // Made after the deletion, so no list read earlier can answer for it.
    ComPtr<CClient> empty = makeObject<CClient>();

    Variant name;
    std::int32_t istat = 0;
    EXPECT_EQ(empty->GetFirstServer(&name, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // Here -1 is the HRESULT as well as the status. With servers registered, stepping past the
    // last one returns S_OK and only the status is -1.
    EXPECT_EQ(empty->GetNextServer(&name, &istat), -1);
    EXPECT_EQ(istat, -1);
    // With no list at all the logon raises an error, while a name missing from an existing list
    // gives S_OK and status -1.
    EXPECT_EQ(logon(*empty, u"TEST", u"CLERK", u"clerk1").hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"No servers found");
    EXPECT_EQ(empty->ChannelConnect(Bstr(u"TEST").get(), Bstr(u"CLERK").get(), &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"No servers found");
}

// Another program damaged the machine settings that hold the registrations: a Client made
// then has no list, which answers for no name. Each look-up says why, where an empty list or
// a name not found would read as "nothing registered" or "that server was removed".
TEST_F(ClientTest, RegistrationsThatCannotBeReadAnswerForNoName)
{
    // The stream is a temporary, closed at the end of this statement, so the damaged line is in
    // the file before the next Client is made.
    std::ofstream(win::hiveFilePath(win::HiveId::LocalMachine), std::ios::app)
        << "\nthis is no setting\n";
    ComPtr<CClient> blind = makeObject<CClient>();
    // Both look-ups are brought to one signature, so that the same four checks apply: the error,
    // its text, the status and an untouched out VARIANT.
    const struct {
        const char* lookUp;
        std::function<HRESULT(Variant& out, std::int32_t& istat)> call;
    } lookUps[] = {
        {"GetFirstServer",
         [&](Variant& out, std::int32_t& istat) { return blind->GetFirstServer(&out, &istat); }},
        {"GetServerInfo",
         [&](Variant& out, std::int32_t& istat) {
             return blind->GetServerInfo(Bstr(u"TEST").get(), &out, &istat);
         }},
    };
    for (const auto& l : lookUps) {
        SCOPED_TRACE(l.lookUp);
        Variant out;
        std::int32_t istat = 0;
        EXPECT_EQ(l.call(out, istat), win::DISP_E_EXCEPTION);
        EXPECT_EQ(lastErrorText(),
                  u"The server registrations could not be read from the machine settings");
        EXPECT_EQ(istat, -1);
        EXPECT_EQ(out.vt, VT_EMPTY);
    }
}

TEST_F(ClientTest, ChannelSessionTakesTheClientIdItIsGiven)
{
    std::int32_t istat = 0;
    // Unlike LogonLanClient, which answers an unknown server with status -1 and S_OK,
    // ChannelConnect raises an error and sets the status too.
    EXPECT_EQ(client->ChannelConnect(Bstr(u"ELSEWHERE").get(), Bstr(u"CLERK").get(), &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Cannot find server");
    EXPECT_EQ(istat, -1);

    ASSERT_EQ(client->ChannelConnect(Bstr(u"TEST").get(), Bstr(u"CLERK").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // None of these values came from the server, as the empty log at the end shows. The level is
    // 3, the department stays empty, and the client id is 0 until the caller supplies one.
    EXPECT_EQ(number(*client, &IClient::get_AuthorityLevel), 3);
    EXPECT_EQ(text(*client, &IClient::get_Department), u"");
    EXPECT_EQ(text(*client, &IClient::get_UserName), u"CLERK");
    EXPECT_EQ(number(*client, &IClient::get_ClientID), 0);
    EXPECT_EQ(client->put_ClientID(0x1234), win::S_OK);
    EXPECT_EQ(number(*client, &IClient::get_ClientID), 0x1234);
    EXPECT_TRUE(server.requestLog().empty()); // it neither connected nor logged on
}

TEST_F(ClientTest, PasswordChangeThroughTheSession)
{
    ASSERT_EQ(logon(*client, u"TEST", u"CLERK", u"clerk1").istat, 0);
    std::int32_t istat = 0;
    EXPECT_EQ(client->ChangePassword(Bstr(u"CLERK").get(), Bstr(u"clerk1").get(),
                                     Bstr(u"clerk2").get(), 0, &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    // The one-letter password is refused through the status, with the HRESULT still S_OK.
    EXPECT_EQ(client->ChangePassword(Bstr(u"CLERK").get(), Bstr(u"clerk2").get(), Bstr(u"c").get(),
                                     0, &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    // A second Client proves that the server itself holds clerk2, and that the refused change to
    // "c" left it in place.
    ComPtr<CClient> again = makeObject<CClient>();
    EXPECT_EQ(logon(*again, u"TEST", u"CLERK", u"clerk2").istat, 0);
}

TEST_F(ClientTest, ServerInfoAddsAndUpdatesRegistrations)
{
    Variant made;
    std::int32_t istat = -99;
    ASSERT_EQ(client->CreateServerInfo(&made, &istat), win::S_OK);
    ASSERT_EQ(made.vt, VT_DISPATCH);
    EXPECT_EQ(istat, 0);
    ComPtr<IServerInfo> info;
    ASSERT_EQ(made.pdispVal->QueryInterface(IID_IServerInfo, info.outVoid()), win::S_OK);

    // Captures info by reference, so it saves whatever the object holds at the moment of the call;
    // the tests below change one property and call it again.
    const auto add = [&] {
        std::int32_t pstat = -99;
        EXPECT_EQ(info->Add(&pstat), win::S_OK);
        return pstat;
    };
    // Walking first makes the Client hold its list, so the walk after a successful Add shows that
    // the held list is brought up to date.
    EXPECT_EQ(serverWalk(*client), std::vector<std::u16string>{u"TEST"}); // list cached
    info->put_Name(Bstr(u"BACKUP").get());
    info->put_Address(Bstr(u"backup.host").get());
    // Cutting to 16 bits would give 70000 - 65536 = 4464, a port that looks valid, hence the
    // refusal of the whole Add.
    info->put_LogonServerPort(70000); // outside 16 bits: refused, not cut to 4464
    info->put_ReportServerPort(7002);
    EXPECT_EQ(add(), -1);
    EXPECT_EQ(serverWalk(*client), std::vector<std::u16string>{u"TEST"});
    // The other edge of the range: cut to 16 bits, -1 would become 65535, the very port that is
    // accepted next.
    info->put_LogonServerPort(-1);
    EXPECT_EQ(add(), -1);
    info->put_LogonServerPort(65535);
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(serverWalk(*client), (std::vector<std::u16string>{u"TEST", u"BACKUP"}));
    EXPECT_EQ(add(), -1); // the name exists

    // GetServerInfo reads the registration; Update changes address and ports.
    ASSERT_EQ(client->GetServerInfo(Bstr(u"BACKUP").get(), &made, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(made.pdispVal->QueryInterface(IID_IServerInfo, info.outVoid()), win::S_OK);
    Bstr address;
    info->get_Address(address.out());
    EXPECT_EQ(address.view(), u"backup.host");
    std::int32_t port = 0;
    info->get_LogonServerPort(&port);
    // The highest port comes back as 65535 and not as -1, so it is read as an unsigned value.
    EXPECT_EQ(port, 65535);
    info->put_Address(Bstr(u"moved.host").get());
    std::int32_t pstat = -99;
    EXPECT_EQ(info->Update(&pstat), win::S_OK);
    EXPECT_EQ(pstat, 0);
    win::RegKey entry;
    // Read straight from the registry, where BACKUP became the second entry, so the check does not
    // depend on the Client's own list.
    ASSERT_EQ(entry.open(win::HKEY_LOCAL_MACHINE, std::string(qvtest::kServerConfig) + "\\Server2"),
              0);
    std::string stored;
    entry.getString("ServerAddress", stored);
    EXPECT_EQ(stored, "moved.host");

    // Update finds its registration by the current name. Changing the name therefore does not
    // rename BACKUP; it points at an entry that does not exist, and the status is -1.
    info->put_Name(Bstr(u"NOSUCH").get());
    EXPECT_EQ(info->Update(&pstat), win::S_OK);
    EXPECT_EQ(pstat, -1);

    // Unknown name: nothing comes back. An out VARIANT of another type is refused.
    EXPECT_EQ(client->GetServerInfo(Bstr(u"NOSUCH").get(), &made, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // The VARIANT still held the BACKUP object from the call before; it is emptied, so a caller
    // cannot take that object for the answer.
    EXPECT_EQ(made.vt, VT_EMPTY);
    Variant number(std::int32_t{3});
    EXPECT_EQ(client->CreateServerInfo(&number, &istat), win::E_INVALIDARG);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(number.vt, VT_I4);

    // Made by CLSID, it has no Client to save through.
    ComPtr<CServerInfo> unbound = makeObject<CServerInfo>();
    unbound->put_Name(Bstr(u"LONELY").get());
    EXPECT_EQ(unbound->Add(&pstat), win::S_OK);
    EXPECT_EQ(pstat, -1);
    // The null pointer is reported even on an object that has no Client.
    EXPECT_EQ(unbound->Add(nullptr), win::E_POINTER);
    ComPtr<ISupportErrorInfo> support = unbound.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IServerInfo), win::S_OK);
    // Error information is vouched for on the object's own interface only; S_FALSE is the "no" of
    // this method, not a failure.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClient), win::S_FALSE);
    EXPECT_FALSE(client.as<ISupportErrorInfo>());
}

TEST_F(ClientTest, LogonConnectionLivesUntilItsLastHolderGoes)
{
    ASSERT_EQ(logon(*client, u"TEST", u"CLERK", u"clerk1").istat, 0);
    ASSERT_TRUE(server.waitForOpenConnections(1, kWaitMs));

    // An object bound to the session keeps it when the Client is released first.
    SessionRef heldByAnObject = client->session();
    Variant info;
    std::int32_t istat = 0;
    // The returned object is the second holder: it keeps the Client alive, and the Client keeps
    // the session.
    ASSERT_EQ(client->GetServerInfo(Bstr(u"TEST").get(), &info, &istat), win::S_OK);
    // Gives up only the test's own reference. The Client lives on through the ServerInfo, so the
    // connection stays open.
    client = nullptr;
    EXPECT_EQ(server.openConnections(), 1u);
    heldByAnObject.reset();
    EXPECT_EQ(server.openConnections(), 1u); // the ServerInfo still holds its Client
    // Releasing the ServerInfo frees the last chain, ServerInfo to Client to session, and the
    // connection closes with it.
    info.clear();
    EXPECT_TRUE(server.waitForOpenConnections(0, kWaitMs));
}

TEST_F(ClientTest, PageHooksHaveNoWebHost)
{
    // A null argument is told apart from an object of the wrong kind: E_POINTER here,
    // E_NOINTERFACE for a real object that is no web page context.
    EXPECT_EQ(client->OnStartPage(nullptr), win::E_POINTER);
    EXPECT_EQ(client->OnStartPage(static_cast<IDispatch*>(client.get())), win::E_NOINTERFACE);
    // Succeeds although no page was ever started, so the end hook needs no matching start.
    EXPECT_EQ(client->OnEndPage(), win::S_OK);
}
