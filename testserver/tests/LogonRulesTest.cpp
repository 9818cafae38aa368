// How the stand-in answers logons and password changes, seen through the client.
#include "testserver/CatalogueSections.h"
#include "testserver/DayNumber.h"
#include "testserver/TestServer.h"

#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CQvIntException.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace qvlink;

namespace {

// Logs users on to a TestServer through the client classes and checks which logons and password
// changes are accepted and which status the refused ones carry. Each test gets a fresh fixture, so
// a password changed in one test is back to its first value in the next. A test either keeps the
// client that logon() returns and works through it, or asks refusal() for the status alone. Server
// log lines collect in the shared log, filled by the callback from logging() and searched by
// logged().
class LogonRules : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    std::unique_ptr<CQuivClient> logon(const std::string& user, const std::string& password,
                                       bool change = false, const std::string& newPassword = "")
    {
        // The CQuivServer is a temporary that ends with this statement; the client it returns
        // lives on with the caller.
        return registration().Connect(user, password, change, newPassword, 1);
    }
    // The code a refused logon raises; 0 when it logs on.
    int refusal(const std::string& user, const std::string& password, bool change = false,
                const std::string& newPassword = "")
    {
        try {
            // A client that does log on is dropped at once. Only CQvIntException is turned into a
            // code; another exception type fails the test.
            logon(user, password, change, newPassword);
            return 0;
        } catch (const CQvIntException& e) {
            return e.Code();
        }
    }
    CQuivServer registration() const
    {
        return CQuivServer("TEST", "", "127.0.0.1", server.reportPort(), server.logonPort());
    }

    // Waits until the server's log holds a line with `text` (the line of a request is
    // written just after its reply went out).
    bool logged(const std::string& text)
    {
        std::unique_lock lock(log.mutex);
        // The predicate runs before the first wait, so a line already written counts, even one
        // from earlier in the test, since lines are never removed. A missing line costs the full
        // ten seconds.
        return log.grew.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const auto& line : log.lines)
                if (line.find(text) != std::string::npos) return true;
            return false;
        });
    }
    testserver::ServerOptions logging()
    {
        testserver::ServerOptions options;
        options.logLine = [this](const std::string& line) {
            std::lock_guard lock(log.mutex);
            log.lines.push_back(line);
            log.grew.notify_all();
        };
        return options;
    }

    // Must stay declared before the server: members are destroyed in reverse order, so the
    // callback, which holds this, can still write here while the server is being destroyed.
    struct {
        std::mutex mutex;
        std::condition_variable grew;
        std::vector<std::string> lines;
    } log;
    qvtest::TempRegistry registry;
    testserver::TestServer server{testserver::parseCatalogue(R"({"users": [
        {"id": "ADMIN", "password": "admin1", "authority": 1, "department": "HQ", "showLogon": true},
        {"id": "DEPTADM", "password": "dept1", "authority": 2, "department": "ACCOUNTS"},
        {"id": "DEPTADM2", "password": "dept2", "authority": 2, "department": "ACCOUNTS"},
        {"id": "CLERK", "password": "clerk1", "authority": 3, "department": "ACCOUNTS"},
        {"id": "SALES", "password": "sales1", "authority": 3, "department": "SALES"},
        {"id": "EXPIRED", "password": "old1", "authority": 3, "expired": true},
        {"id": "NEWUSER", "password": "start1", "authority": 3, "mustChange": true},
        {"id": "LOCKED", "password": "locked1", "authority": 3, "disabled": true},
        {"id": "RETIRED", "password": "gone1", "authority": 3, "activeTo": "20001231"},
        {"id": "FUTURE", "password": "soon1", "authority": 3, "activeFrom": "29991231"}
    ]})"),
                                  logging()};
};

} // namespace

TEST_F(LogonRules, UsersLogOnWithTheirLevelDepartmentAndShowLogonFlag)
{
    const auto admin = logon("ADMIN", "admin1");
    EXPECT_EQ(admin->AuthorityLevel(), 1);
    EXPECT_EQ(admin->Department(), "HQ");
    EXPECT_EQ(admin->ShowLogon(), 1);
    const auto clerk = logon("CLERK", "clerk1");
    EXPECT_EQ(clerk->AuthorityLevel(), 3);
    EXPECT_EQ(clerk->ShowLogon(), 0);
    // Both clients are still held here, so the two IDs belong to logons that exist side by side.
    EXPECT_NE(clerk->ClientID(), admin->ClientID());
}

TEST_F(LogonRules, RefusalsCarryTheStatusesOfTheLogonTable)
{
    EXPECT_EQ(refusal("CLERK", "wrong"), 7);
    EXPECT_EQ(refusal("NOBODY", "x"), 7);
    // User IDs are matched by case, and an unknown ID gets the same status as a wrong password.
    EXPECT_EQ(refusal("clerk", "clerk1"), 7);
    EXPECT_EQ(refusal("EXPIRED", "old1"), 10);
    EXPECT_EQ(refusal("NEWUSER", "start1"), 10);
    EXPECT_EQ(refusal("LOCKED", "locked1"), 14);
    EXPECT_EQ(refusal("RETIRED", "gone1"), 15);
    EXPECT_EQ(refusal("FUTURE", "soon1"), 15);
    EXPECT_EQ(refusal("EXPIRED", "old1", true, "abc"), 11);
    // Expecting 12 and not 7 also shows that the refused change to "abc" above left "old1" in
    // force.
    EXPECT_EQ(refusal("EXPIRED", "old1", true, "old1"), 12);
}

TEST_F(LogonRules, ExpiredPasswordIsReplacedAtLogon)
{
    EXPECT_EQ(refusal("EXPIRED", "old1", true, "fresh1"), 0);
    // Status 7 instead of 10: the old password is now simply wrong, no longer expired.
    EXPECT_EQ(refusal("EXPIRED", "old1"), 7);
    EXPECT_EQ(refusal("EXPIRED", "fresh1"), 0);
}

TEST_F(LogonRules, PasswordChangesByTheUserAndByAdministrators)
{
    const auto clerk = logon("CLERK", "clerk1");
    EXPECT_EQ(clerk->ChangePassword("CLERK", "wrong", "clerk2", 0), 0);
    EXPECT_EQ(clerk->ChangePassword("CLERK", "clerk1", "clerk2", 0), 1);
    // The client takes over the new password once its own user's change succeeds.
    EXPECT_EQ(clerk->Password(), "clerk2");
    EXPECT_EQ(clerk->ChangePassword("SALES", "", "sales2", 0), 0); // a user may not
    // Refused as not authorised: status 45 means "already exists" to the client.
    EXPECT_TRUE(logged("request 114 (31 bytes) -> status 47"));

    const auto deptAdmin = logon("DEPTADM", "dept1");
    // An administrator leaves the old password empty; CLERK's is "clerk2" by now.
    EXPECT_EQ(deptAdmin->ChangePassword("CLERK", "", "clerk3", 0), 1); // own department
    EXPECT_EQ(deptAdmin->ChangePassword("SALES", "", "sales2", 0), 0); // another one
    // Nor an administrator's, of the own department or not.
    EXPECT_EQ(deptAdmin->ChangePassword("DEPTADM2", "", "dept3", 0), 0);
    EXPECT_EQ(deptAdmin->ChangePassword("ADMIN", "", "admin2", 0), 0);
    // Changing CLERK's password must not touch the one this client keeps for its own user.
    EXPECT_EQ(deptAdmin->Password(), "dept1");

    const auto admin = logon("ADMIN", "admin1");
    EXPECT_EQ(admin->ChangePassword("SALES", "", "sales2", 1), 1);
    // The 1 passed above sets this demand. Status 10 and not 7 shows that "sales2" itself was
    // accepted.
    EXPECT_EQ(refusal("SALES", "sales2"), 10); // must change it at the next logon
    EXPECT_EQ(refusal("SALES", "sales2", true, "sales3"), 0);
    EXPECT_EQ(refusal("CLERK", "clerk3"), 0);
}

// A time span stored through the profile admits its first and last day; a date of 0 leaves
// its side open, and without the marker the dates do not count.
TEST_F(LogonRules, ATimeSpanStoredThroughTheProfileAdmitsItsDaysAtLogon)
{
    const auto admin = logon("ADMIN", "admin1");
    // Dates are day counts, so today - 1 is yesterday across a month's end too. Read once, so that
    // the cases share one reference day.
    const std::int32_t today = testserver::today();
    const struct {
        const char* what;
        bool marked;
        std::int32_t start, end;
        int refusal;
    } cases[] = {
        // Without the marker first: a profile cannot take it back.
        {"ended, without the marker", false, today - 30, today - 1, 0},
        {"today alone", true, today, today, 0},
        {"up to yesterday", true, today - 30, today - 1, 15},
        {"from tomorrow", true, today + 1, today + 30, 15},
        {"no start, up to today", true, 0, today, 0},
        {"from tomorrow, no end", true, today + 1, 0, 15},
        {"no time limit, the marker left", true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from what the case before it stored, so the order of the table matters.
        auto profile = admin->RetrieveUserProfile("SALES");
        ASSERT_TRUE(profile);
        if (c.marked) profile->SetExpDateMarker();
        profile->startDate(c.start);
        profile->endDate(c.end);
        // SALES already exists, so this call replaces the stored profile; the logon below shows
        // that the password "sales1" survives it.
        ASSERT_EQ(admin->InsertUserProfile(*profile, 0), 0);
        EXPECT_EQ(refusal("SALES", "sales1"), c.refusal);
        const auto stored = admin->RetrieveUserProfile("SALES");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->ExpirationDatePresent(), c.marked);
        // Without the marker the dates are not kept: the first case sends today - 30 and reads
        // back 0.
        EXPECT_EQ(stored->startDate(), c.marked ? c.start : 0);
        EXPECT_EQ(stored->endDate(), c.marked ? c.end : 0);
    }
}
