// What the report-server port of the demo server refuses a user by command security and by
// page level security, request by request as the client sends them.
#include "testserver/CatalogueSections.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testserver;
using qvlink::IPC_RQ_PACKET;
using qvtest::field;
using qvtest::i32;

namespace {

constexpr std::uint8_t kGetPage = 4, kNextPage = 5, kLastPage = 7, kTextSearch = 9, kIndexList = 30,
                       kGetNote = 103, kSaveNote = 104, kDeleteNote = 105, kRightsLan = 168,
                       kEmailFile = 166, kOpenIndex = 3;

class ReportCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        logon = std::make_unique<WireConnection>(server, Port::Logon);
        ASSERT_TRUE(logon->connected());
        connectReport();
    }

    // A report connection of its own, in place of the one held.
    void connectReport()
    {
        report = std::make_unique<WireConnection>(server, Port::Report);
        ASSERT_TRUE(report->connected());
    }
    int logonRequest(std::uint8_t opcode, const std::string& payload)
    {
        return logon->send(opcode, payload);
    }
    // Logs the user on as a local-network client; its client id.
    std::uint32_t logOn(const std::string& user, const std::string& password)
    {
        return logon->logOn(user, password);
    }
    int reportRequest(const IPC_RQ_PACKET& packet) { return report->send(packet); }
    // What the report connection's last request was answered.
    const qvlink::IPC_RS_PACKET& reply() const { return report->reply; }
    // Opens a version for the client id on the report connection.
    void open(const std::string& profile, std::uint32_t version, std::uint32_t clientId)
    {
        ASSERT_EQ(reportRequest(openReportRequest(profile, version, clientId)), 0);
        handle = reply().Reader().i16(4);
    }
    IPC_RQ_PACKET withHandle(std::uint8_t opcode)
    {
        IPC_RQ_PACKET p(opcode);
        p.Fields().i16(1, handle);
        p.Fields().u16(3, 64000);
        return p;
    }
    // The status of a page request, and the page number its reply carries.
    std::pair<int, std::uint32_t> page(std::uint8_t opcode, std::uint32_t number = 0)
    {
        IPC_RQ_PACKET p = withHandle(opcode);
        p.Fields().u32(5, number);
        const int status = reportRequest(p);
        return {status, status == 0 ? reply().Reader().u32(6) : 0};
    }

    qvtest::TempRegistry registry;
    TestServer server{loadCatalogue(QV_DEMO_CATALOGUE)};
    std::unique_ptr<WireConnection> logon;
    std::unique_ptr<WireConnection> report;
    std::int16_t handle = 0;
};

// The command block of one level: the ten commands, 22 further values, 20 zero bytes.
std::string block(std::initializer_list<int> denied)
{
    std::string out;
    for (int i = 0; i < 32; ++i) {
        bool deny = false;
        for (int d : denied)
            deny = deny || d == i;
        out += i32(i < 10 && !deny ? 1 : 0);
    }
    return out + std::string(20, '\0');
}

} // namespace

// With CLERK's command security for INVOICE denying e-mail and page notes, the note and
// e-mail requests are refused and change nothing; once the setting is deleted they are
// served again.
TEST_F(ReportCommands, ACommandTheUsersCommandSecurityDeniesIsRefused)
{
    logOn("ADMIN", "ADMIN1");
    const std::string key = field("CLERK", 9) + field("INVOICE", 8);
    ASSERT_EQ(logonRequest(172, key + block({1, 2, 3, 4}) + block({1, 2, 3, 4})), 0);

    WireConnection clerkLogon(server, Port::Logon);
    open("INVOICE", 1, clerkLogon.logOn("CLERK", "CLERK1"));
    ASSERT_EQ(page(kGetPage, 3).first, 0);

    IPC_RQ_PACKET rights(kRightsLan);
    ASSERT_EQ(reportRequest(rights), 0);
    EXPECT_BYTES_EQ(block({1, 2, 3, 4}).substr(0, 40), std::string(reply().Data().substr(4, 40)));

    IPC_RQ_PACKET save(kSaveNote);
    save.Fields().i32(1, 5);
    save.Fields().chars(5, 5, "Paid.");
    IPC_RQ_PACKET email(kEmailFile);
    email.Fields().text(1, 254, "TXT");
    email.Fields().text(255, 50, "1-2");
    const struct {
        const char* what;
        IPC_RQ_PACKET packet;
    } cases[] = {{"save note", save},
                 {"delete note", IPC_RQ_PACKET(kDeleteNote)},
                 {"read note", IPC_RQ_PACKET(kGetNote)},
                 {"e-mail file", email}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reportRequest(c.packet), status::NotAuthorised);
        EXPECT_BYTES_EQ(std::string("\x02", 1) + char(c.packet.Opcode()) +
                            std::string("\x2f\x00", 2),
                        std::string(reply().Data()));
    }
    server.inspect([](ServerState& s) {
        EXPECT_EQ(s.catalogue.reportContent.of("INVOICE", 1).notes.count(3), 0u);
    });

    ASSERT_EQ(logonRequest(178, key + std::string(148, '\0')), 0);
    EXPECT_EQ(reportRequest(save), 0);
    EXPECT_EQ(reportRequest(email), 0);
    server.inspect([](ServerState& s) {
        EXPECT_EQ(s.catalogue.reportContent.of("INVOICE", 1).notes[3], "Paid.");
    });
}

// CLERK belongs to PAYVIEW, whose security index on PAYROLL admits employee numbers from
// its EMPLOYEE value (1000) on: the pages of the ACCOUNTS department, 1 to 5. Other pages
// are refused by number, skipped by the next, previous and last page, and neither their
// index values nor their text are found. ADMIN, without a security index, is served all.
TEST_F(ReportCommands, PageLevelSecurityServesOnlyThePagesTheUsersCriteriaAdmit)
{
    open("PAYROLL", 36, logOn("CLERK", "CLERK1"));
    const std::pair<int, std::uint32_t> served{0, 5};
    EXPECT_EQ(page(kGetPage, 1), (std::pair<int, std::uint32_t>{0, 1}));
    EXPECT_EQ(page(kGetPage, 5), served);
    EXPECT_EQ(page(kGetPage, 6).first, status::NotAuthorised);
    EXPECT_EQ(page(kGetPage, 25).first, status::NotAuthorised);
    EXPECT_NE(page(kNextPage).first, 0) << "no page after 5 is CLERK's";
    EXPECT_EQ(page(kLastPage), served);

    IPC_RQ_PACKET openIndex = withHandle(kOpenIndex);
    openIndex.Fields().u16(3, 1);
    ASSERT_EQ(reportRequest(openIndex), 0);
    IPC_RQ_PACKET values = withHandle(kIndexList);
    values.Fields().u16(3, 1);
    values.Fields().u8(5, 53);
    values.Fields().u16(1088, 1000);
    ASSERT_EQ(reportRequest(values), 0);
    const std::uint16_t count = reply().Reader().u16(4);
    EXPECT_EQ(count, 100u) << "the employees of ACCOUNTS";
    for (std::uint16_t i = 0; i < count; ++i)
        EXPECT_GE(std::stoi(reply().Reader().text(6 + i * 55, 51)), 1000);

    // Forwards through the version, from page 1.
    const auto search = [this] {
        IPC_RQ_PACKET p = withHandle(kTextSearch);
        p.Fields().text(5, 81, "HEAD OFFICE");
        p.Fields().u16(86, 1);
        p.Fields().u32(90, 1);
        p.Fields().u32(94, 25);
        return reportRequest(p);
    };
    EXPECT_EQ(search(), 65) << "not found";

    ASSERT_NO_FATAL_FAILURE(connectReport());
    open("PAYROLL", 36, logOn("ADMIN", "ADMIN1"));
    EXPECT_EQ(page(kGetPage, 6), (std::pair<int, std::uint32_t>{0, 6}));
    EXPECT_EQ(search(), 0);
    EXPECT_EQ(reply().Reader().u32(10), 6u);
}

// Rights taken away while a report is open reach it at once: the pages "Ignore Page Level
// Security" gave CLERK at the open are refused once ADMIN stores its profile without it.
TEST_F(ReportCommands, AnOpenReportServesOnlyWhatTheRightsGiveNow)
{
    server.inspect([](ServerState& s) { s.catalogue.findUser("CLERK")->allAccess = 1; });
    open("PAYROLL", 36, logOn("CLERK", "CLERK1"));
    EXPECT_EQ(page(kGetPage, 6), (std::pair<int, std::uint32_t>{0, 6}));

    WireConnection admin(server, Port::Logon);
    admin.logOn("ADMIN", "ADMIN1");
    constexpr std::uint8_t kStoreUser = 80;
    const std::string clerkWithoutAllAccess =
        i32(0) + i32(0) + field("CLERK", 9) + field("Carol Clerk", 51) + field("", 9) +
        field("555-0101", 16) + field("Accounts receivable", 56) + field("3", 2) +
        field("ACCOUNTS", 21) + i32(0) + i32(0) + i32(1) + i32(0) + i32(0) + i32(0) + i32(0) +
        i32(0);
    ASSERT_EQ(admin.send(kStoreUser, clerkWithoutAllAccess), 0);
    EXPECT_EQ(page(kGetPage, 6).first, status::NotAuthorised);
    EXPECT_EQ(page(kGetPage, 5), (std::pair<int, std::uint32_t>{0, 5}));
}
