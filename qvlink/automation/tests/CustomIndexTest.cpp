// The Client's custom index members: the information and script of a custom index, and
// the matches its searches find, in the short and the long form, against the stand-in
// server and against scripted replies of known bytes.
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::field;
using qvtest::fromHex;
using qvtest::lastErrorText;
using qvtest::le16;
using qvtest::le32;
using qvtest::objectIn;

namespace {

// Requests are told apart by opcode: GetFirstCustomMatch and GetNextCustomMatch send 161, while
// their counterparts ending in 2 send 187. The two forms carry the same three texts and start key,
// but in fields of different width.
constexpr std::uint8_t kShortForm = 161;
constexpr std::uint8_t kLongForm = 187;
constexpr std::uint8_t kInfoOfReport = 162;
constexpr std::uint8_t kInfoOfUser = 163;
// One more than twice 500, so a full walk has to go past the 500-match edge, and also past row
// 600, where the matches change to version 2.
constexpr int kMatches = 1001;

// Numbers are padded to four digits, so rowOf(5) is "ROW 0005" and rowOf(1001) is "ROW 1001". The
// padding lets criteria such as "ROW 05" pick exactly the rows 500 to 599.
std::string rowOf(int i)
{
    char row[32];
    std::snprintf(row, sizeof row, "ROW %04d", i);
    return row;
}

// Where the start key of a custom-match request sits: after the three texts.
struct RequestLayout {
    std::size_t textWidth;
    std::size_t orderByWidth;
    // Criteria and field list share one width and the order-by text has its own: 2 * 192 + 128 =
    // 512 for the short form, 2 * 1024 + 256 = 2304 for the long form.
    std::size_t start() const { return 2 * textWidth + orderByWidth; }
};
constexpr RequestLayout kShortLayout{192, 128};
constexpr RequestLayout kLongLayout{1024, 256};

// The place a request continues from, compared member by member. A default StartKey equals what a
// request carries when it starts at the beginning.
struct StartKey {
    std::string profile;
    std::uint32_t version = 0;
    std::uint32_t page = 0;
    std::uint32_t line = 0;
    bool operator==(const StartKey&) const = default;
};

StartKey startOf(const testserver::Request& r)
{
    // Every opcode other than the long form is read with the short layout, so pass only
    // custom-match requests here.
    const RequestLayout l = r.opcode == kLongForm ? kLongLayout : kShortLayout;
    qvlink::WireReader w = r.reader();
    // In the short form the key begins at 512: profile at 512, version at 520, page at 532, line
    // at 536. The four bytes at start + 12 hold the direction, which the page-edge test checks by
    // itself.
    return {w.text(l.start(), 8), w.u32(l.start() + 8), w.u32(l.start() + 20),
            w.u32(l.start() + 24)};
}

class CustomIndexTest : public qvtest::VersionTest {
protected:
    // The custom index has to be complete before start() is called, because the catalogue is moved
    // into it.
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        // Matches on both versions of LEDGER, ten lines to a page, so that the page and
        // line of the last match carry the walk on.
        testserver::CustomIndex x;
        x.id = 42;
        x.description = "Ledger rows";
        x.tableName = "LEDGERROWS";
        x.fieldDefinitions = "ACCOUNT,AMOUNT";
        x.orderBy = "ACCOUNT";
        // The user and the profile lead to this index by separate requests: CLERK is found only as
        // a user and LEDGER only as a report, which the information test relies on.
        x.users = {"CLERK"};
        x.profiles = {"LEDGER"};
        x.script = "Sub Form_Load\r\nEnd Sub\r\n";
        for (int i = 0; i < kMatches; ++i)
            x.matches.push_back({"LEDGER", i < 600 ? 1u : 2u,
                                 static_cast<std::uint32_t>(i % 600 / 10 + 1),
                                 static_cast<std::uint32_t>(i % 10 + 1), rowOf(i + 1)});
        c.customIndexes.push_back(std::move(x));
        start(std::move(c));
    }

    using First = HRESULT (IClient::*)(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*);
    using Next = HRESULT (IClient::*)(VARIANT*, std::int32_t*);

    // The rows of a walk begun with `first` and continued with `next` until the status
    // says -1; `kept` receives the object of the first match.
    std::vector<std::string> walk(First first, Next next, const std::string& criteria,
                                  ComPtr<IMasterIndexReport>* kept = nullptr)
    {
        std::vector<std::string> rows;
        Variant out;
        // 9 is neither 0 (a match) nor -1 (the end), so a member that leaves the status unwritten
        // is noticed. The tests below start their status the same way.
        std::int32_t stat = 9;
        IClient& c = *client;
        EXPECT_EQ((c.*first)(Bstr::fromAnsi(criteria).get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                             Bstr(u"ACCOUNT").get(), &out, &stat),
                  win::S_OK);
        // The same Variant receives each match in turn, so the row text is read before the next
        // call replaces it. If GetFirst leaves the status at 9, the loop is skipped and the check
        // after it fails.
        while (stat == 0) {
            ComPtr<IMasterIndexReport> match = objectIn<IMasterIndexReport>(out);
            // Leaving here keeps the status at 0, so the check for -1 below reports the missing
            // object instead of the walk looping on it.
            if (!match) break;
            if (kept && rows.empty()) *kept = match;
            Bstr results;
            match->get_QueryResults(results.out());
            rows.push_back(results.toAnsi());
            EXPECT_EQ((c.*next)(&out, &stat), win::S_OK);
        }
        EXPECT_EQ(stat, -1);
        return rows;
    }

    // Gives a copy of the log as it stands now, in log order and without requests to other ports.
    // Tests take it before and after a call and compare the sizes to see whether the client asked
    // the server again.
    std::vector<testserver::Request> logonRequests() const
    {
        std::vector<testserver::Request> out;
        for (const auto& r : server->requestLog())
            if (r.port == testserver::Port::Logon) out.push_back(r);
        return out;
    }
};

// The expected result of a full walk: rows 1 to count in order. Comparing against it catches a row
// that is skipped, repeated or out of place at a page edge.
std::vector<std::string> allRows(int count)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(rowOf(i));
    return rows;
}

} // namespace

TEST_F(CustomIndexTest, ShortFormWalksEveryMatchOnceAcrossThePageEdge)
{
    server->clearRequestLog();
    Variant out;
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetFirstCustomMatch(Bstr(u"ROW").get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                                          Bstr(u"ACCOUNT").get(), &out, &stat),
              win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<IMasterIndexReport> first = objectIn<IMasterIndexReport>(out);
    ASSERT_TRUE(first);
    // The first request starts at the beginning: no profile, version, page or line.
    const auto firstPage = logonRequests();
    // GetFirst may send more than one request to gather its matches, so only the first is checked
    // for the empty start key, and the number of requests is kept for the comparisons below.
    ASSERT_FALSE(firstPage.empty());
    EXPECT_EQ(firstPage.front().opcode, kShortForm);
    EXPECT_EQ(startOf(firstPage.front()), StartKey{});
    EXPECT_EQ(firstPage.front().reader().i32(kShortLayout.start() + 12), 1); // forward

    // 500 matches come with the first GetFirst; the 501st is asked from the 500th.
    for (int i = 2; i <= 500; ++i) {
        // These 499 calls hand out matches 2 to 500 from what the client already holds, so the
        // request count must not change.
        ASSERT_EQ(client->GetNextCustomMatch(&out, &stat), win::S_OK);
        ASSERT_EQ(stat, 0);
    }
    EXPECT_EQ(logonRequests().size(), firstPage.size());
    ASSERT_EQ(client->GetNextCustomMatch(&out, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    const auto afterEdge = logonRequests();
    ASSERT_GT(afterEdge.size(), firstPage.size());
    // Match 500 is on version 1, page 50, line 10.
    EXPECT_EQ(startOf(afterEdge[firstPage.size()]), (StartKey{"LEDGER", 1, 50, 10}));
    Bstr results;
    ASSERT_EQ(objectIn<IMasterIndexReport>(out)->get_QueryResults(results.out()), win::S_OK);
    EXPECT_EQ(results.toAnsi(), rowOf(501));

    // The first match's object outlives the page it came from.
    Bstr profile, master;
    // By now `out` has been overwritten 500 times and a further page has been loaded. The index
    // number starts at 9 so that the expected 0 must have been written by the getter.
    std::int32_t version = 0, page = 0, indexNumber = 9;
    first->get_QueryResults(results.out());
    first->get_profile(profile.out());
    first->get_Version(&version);
    first->get_PageNo(&page);
    first->get_MasterXID(master.out());
    first->get_IndexNumber(&indexNumber);
    EXPECT_EQ(results.toAnsi(), rowOf(1));
    EXPECT_EQ(profile.str(), u"LEDGER");
    EXPECT_EQ(version, 1);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(master.str(), u"");
    EXPECT_EQ(indexNumber, 0);
}

TEST_F(CustomIndexTest, BothFormsWalkAllMatchesAndEndTheSameWay)
{
    for (const auto& [first, next, opcode] :
         {std::tuple{&IClient::GetFirstCustomMatch, &IClient::GetNextCustomMatch, kShortForm},
          std::tuple{&IClient::GetFirstCustomMatch2, &IClient::GetNextCustomMatch2, kLongForm}}) {
        // The opcode is a std::uint8_t, which would print as a character; the cast makes the trace
        // show 161 or 187.
        SCOPED_TRACE(static_cast<int>(opcode));
        server->clearRequestLog();
        EXPECT_EQ(walk(first, next, "ROW"), allRows(kMatches));
        for (const auto& r : logonRequests())
            EXPECT_EQ(r.opcode, opcode);
        // The end asks again each time and stays at the end.
        const std::size_t before = logonRequests().size();
        // A fresh Variant, so that VT_EMPTY afterwards shows that no match was handed out at the
        // end. The GetNext is answered by exactly one more request.
        Variant out;
        std::int32_t stat = 9;
        ASSERT_EQ((client.get()->*next)(&out, &stat), win::S_OK);
        EXPECT_EQ(stat, -1);
        EXPECT_EQ(out.vt, VT_EMPTY);
        EXPECT_EQ(logonRequests().size(), before + 1);
    }
}

TEST_F(CustomIndexTest, LongCriteriaTravelInFullWithEveryPageOfTheLongForm)
{
    // 1000 characters of terms the stand-in finds in every row.
    std::string criteria = "ROW ";
    // Each step adds 6 characters to the first 4, and 4 + 166 * 6 = 1000 exactly, which still fits
    // the 1024 bytes of the long field. Any other length of the added term could miss 1000 and
    // fail the check below.
    while (criteria.size() < 1000)
        criteria += " AND R";
    ASSERT_EQ(criteria.size(), 1000u);

    server->clearRequestLog();
    EXPECT_EQ(walk(&IClient::GetFirstCustomMatch2, &IClient::GetNextCustomMatch2, criteria),
              allRows(kMatches));
    const auto requests = logonRequests();
    // The bound is worked out from left to right: 1000 / 19 = 52, so at least 53 requests are
    // needed. That is also what 1001 rows take at 19 to a request.
    ASSERT_GT(requests.size(), 2u * 500 / 19);
    for (const auto& r : requests) {
        ASSERT_EQ(r.opcode, kLongForm);
        // Only the first 2304 bytes are compared, since the start key behind them changes from
        // request to request.
        EXPECT_BYTES_EQ(field(criteria, 1024) + field("ACCOUNT,AMOUNT", 1024) +
                            field("ACCOUNT", 256),
                        r.fields().substr(0, kLongLayout.start()));
    }

    // The short form carries what its fields hold: 191 characters.
    server->clearRequestLog();
    Variant out;
    std::int32_t stat = 9;
    // The cut criteria still start a search and return S_OK; the caller is not told that the text
    // was shortened to 191 characters.
    ASSERT_EQ(client->GetFirstCustomMatch(Bstr::fromAnsi(criteria).get(),
                                          Bstr(u"ACCOUNT,AMOUNT").get(), Bstr(u"ACCOUNT").get(),
                                          &out, &stat),
              win::S_OK);
    const auto shortForm = logonRequests();
    ASSERT_FALSE(shortForm.empty());
    EXPECT_EQ(shortForm.front().opcode, kShortForm);
    EXPECT_BYTES_EQ(field(criteria.substr(0, 191), 192), shortForm.front().fields().substr(0, 192));
}

TEST_F(CustomIndexTest, EachGetNextAsksInItsOwnFormWithTheKeptTexts)
{
    Variant out;
    std::int32_t stat = 9;
    // The walk is begun in the long form but continued below in the short one. Both GetNext
    // members work on the same walk, and the texts given here are kept for their requests.
    ASSERT_EQ(client->GetFirstCustomMatch2(Bstr(u"ROW 05").get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                                           Bstr(u"ACCOUNT").get(), &out, &stat),
              win::S_OK);
    ASSERT_EQ(stat, 0);
    // "ROW 05" finds rows 500 to 599; at their end each form asks on from the same page.
    for (int i = 0; i < 99; ++i) {
        // GetFirst gave row 500, so these 99 calls give rows 501 to 599 and use up the matches.
        ASSERT_EQ(client->GetNextCustomMatch(&out, &stat), win::S_OK);
        ASSERT_EQ(stat, 0);
    }
    server->clearRequestLog();
    ASSERT_EQ(client->GetNextCustomMatch(&out, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    const auto shortAsk = logonRequests();
    ASSERT_EQ(shortAsk.size(), 1u);
    EXPECT_EQ(shortAsk.front().opcode, kShortForm);
    // The texts given to the long GetFirst are laid out again in the short widths, 192, 192 and
    // 128 bytes.
    EXPECT_BYTES_EQ(field("ROW 05", 192) + field("ACCOUNT,AMOUNT", 192) + field("ACCOUNT", 128),
                    shortAsk.front().fields().substr(0, kShortLayout.start()));
    EXPECT_EQ(startOf(shortAsk.front()), (StartKey{"LEDGER", 1, 60, 9}));

    server->clearRequestLog();
    // Reaching the end in the short form has not dropped the walk: the other form can still ask,
    // with its own opcode and one request.
    ASSERT_EQ(client->GetNextCustomMatch2(&out, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    ASSERT_EQ(logonRequests().size(), 1u);
    EXPECT_EQ(logonRequests().front().opcode, kLongForm);
}

TEST_F(CustomIndexTest, NoMatchOrNoGetFirstLeavesNothingToContinue)
{
    Variant out;
    std::int32_t stat = 9;
    for (const auto next : {&IClient::GetNextCustomMatch, &IClient::GetNextCustomMatch2}) {
        // Without a GetFirst there are no kept texts to ask with, so both forms raise an error
        // instead of reporting an end, though the status is still set to -1.
        EXPECT_EQ((client.get()->*next)(&out, &stat), kHrInvalidSequence);
        EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
        EXPECT_EQ(stat, -1);
    }

    ASSERT_EQ(client->GetFirstCustomMatch(Bstr(u"NOTHING").get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                                          Bstr(u"ACCOUNT").get(), &out, &stat),
              win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(out.vt, VT_EMPTY);
    // A search that found nothing leaves no walk behind. This differs from a walk that ran to its
    // end, where GetNext goes on returning S_OK with status -1.
    EXPECT_EQ(client->GetNextCustomMatch(&out, &stat), kHrInvalidSequence);

    // A walk begun in one form is ended by a GetFirst of the other, also one whose first
    // page is refused (which is no empty list: it raises).
    ASSERT_EQ(client->GetFirstCustomMatch(Bstr(u"ROW").get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                                          Bstr(u"ACCOUNT").get(), &out, &stat),
              win::S_OK);
    ASSERT_EQ(stat, 0);
    // The fault is bound to the long opcode and set only after the short walk has begun, so it
    // hits the GetFirst of the other form.
    server->injectFault(testserver::Fault::answering(44).onOpcode(kLongForm));
    ASSERT_EQ(client->GetFirstCustomMatch2(Bstr(u"ROW").get(), Bstr(u"ACCOUNT,AMOUNT").get(),
                                           Bstr(u"ACCOUNT").get(), &out, &stat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"The server did not send the list");
    // The status was 0 from the short GetFirst, so -1 here was written by the refused call.
    EXPECT_EQ(stat, -1);
    // The short walk had matches left, but the refused GetFirst has already ended it.
    EXPECT_EQ(client->GetNextCustomMatch(&out, &stat), kHrInvalidSequence);
}

TEST_F(CustomIndexTest, MissingPointersAndNoLogon)
{
    Variant out;
    std::int32_t stat = 9;
    EXPECT_EQ(client->GetFirstCustomMatch(Bstr(u"ROW").get(), nullptr, nullptr, &out, nullptr),
              win::E_POINTER);
    // With the result pointer missing, the status is still set to -1 because its own pointer is
    // valid.
    EXPECT_EQ(client->GetFirstCustomMatch2(Bstr(u"ROW").get(), nullptr, nullptr, nullptr, &stat),
              win::E_POINTER);
    EXPECT_EQ(stat, -1);

    ComPtr<CClient> loggedOff = makeObject<CClient>();
    for (const auto first : {&IClient::GetFirstCustomMatch, &IClient::GetFirstCustomMatch2}) {
        EXPECT_EQ((loggedOff.get()->*first)(Bstr(u"ROW").get(), nullptr, nullptr, &out, &stat),
                  kHrNotLoggedOn);
        EXPECT_EQ(lastErrorText(), u"User not logged on");
    }
    // No walk has been started on this object either, yet the error is the missing logon and not
    // the invalid sequence: the logon is checked first.
    EXPECT_EQ(loggedOff->GetNextCustomMatch(&out, &stat), kHrNotLoggedOn);
    EXPECT_EQ(loggedOff->GetNextCustomMatch2(&out, &stat), kHrNotLoggedOn);
}

// The records of both forms read at their offsets, from replies of known bytes: 4: the
// report version record; 88: page; 92: the query results; then the line, which the next
// page starts from. Bytes 0 to 3 are not read.
TEST_F(CustomIndexTest, MatchRecordsAreReadAtTheirOffsets)
{
    // The widths add up to 84: 8 + 4 + 4 + 12 + 11 + 14 + 4 + 11 + 16. The two dates differ by a
    // day so that a getter reading the wrong one is caught.
    const std::string version = field("LEDGER", 8) + le32(2) + field("PDF", 4) +
                                field("ARCH01", 12) + field("20240229", 11) +
                                field("13:45:10", 14) + le32(4096) + field("20240228", 11) +
                                field("23:59:59", 16);
    ASSERT_EQ(version.size(), 84u);
    struct Form {
        std::uint8_t opcode;
        std::size_t resultsWidth;
        First first;
        Next next;
    };
    for (const Form& f :
         {Form{kShortForm, 128, &IClient::GetFirstCustomMatch, &IClient::GetNextCustomMatch},
          Form{kLongForm, 1280, &IClient::GetFirstCustomMatch2, &IClient::GetNextCustomMatch2}}) {
        SCOPED_TRACE(static_cast<int>(f.opcode));
        // The unread bytes are ff, not zero, so a field read from them would show up as a wrong
        // value. After the 4 + 84 bytes come the page at 88 and the results at 92; the line
        // follows at 220 in the short form and at 1372 in the long one.
        const std::string record = fromHex("ff ff ff ff") + version + le32(12) +
                                   field("0000010042 ACME LTD 1250.00", f.resultsWidth) + le32(8);
        // Apart from the results, a record takes 4 + 84 + 4 + 4 = 96 bytes: 96 + 128 = 224 and 96
        // + 1280 = 1376.
        ASSERT_EQ(record.size(), f.opcode == kShortForm ? 224u : 1376u);
        int asked = 0;
        // Each reply body starts with a two-byte count of the records that follow. The handler
        // does not look at the request, so the texts passed to GetFirst below have no effect on
        // the answer.
        server->addHandler(testserver::Port::Logon, f.opcode,
                           [&, record](testserver::RequestContext&) {
                               // One match, then nothing more.
                               const std::string body = asked++ == 0 ? le16(1) + record : le16(0);
                               return testserver::Reply::final(f.opcode, 0, body);
                           });
        server->clearRequestLog();
        Variant out;
        std::int32_t stat = 9;
        ASSERT_EQ((client.get()->*f.first)(Bstr(u"ACME").get(), Bstr(u"F").get(), Bstr(u"O").get(),
                                           &out, &stat),
                  win::S_OK);
        ASSERT_EQ(stat, 0);
        ComPtr<IMasterIndexReport> match = objectIn<IMasterIndexReport>(out);
        ASSERT_TRUE(match);
        Bstr results, profile, catalogued, reportDate;
        std::int32_t number = 0, page = 0, size = 0;
        match->get_QueryResults(results.out());
        match->get_profile(profile.out());
        match->get_Version(&number);
        match->get_PageNo(&page);
        match->get_FileSize(&size);
        match->get_DateOfCatalog(catalogued.out());
        match->get_ReportDate(reportDate.out());
        EXPECT_EQ(results.str(), u"0000010042 ACME LTD 1250.00");
        EXPECT_EQ(profile.str(), u"LEDGER");
        EXPECT_EQ(number, 2);
        EXPECT_EQ(page, 12);
        EXPECT_EQ(size, 4096);
        EXPECT_EQ(qvtest::ansiText(catalogued.get()), "20240229");
        EXPECT_EQ(qvtest::ansiText(reportDate.get()), "20240228");

        // The next page is asked from that match's profile, version, page and line.
        ASSERT_EQ((client.get()->*f.next)(&out, &stat), win::S_OK);
        EXPECT_EQ(stat, -1);
        const auto log = logonRequests();
        ASSERT_FALSE(log.empty());
        // The line, 8, is not read through a getter here; it shows only in the start key of the
        // last request, which proves that it was taken from behind the results.
        EXPECT_EQ(startOf(log.back()), (StartKey{"LEDGER", 2, 12, 8}));
    }
}

TEST_F(CustomIndexTest, InformationOfAUserAndOfAReportAskTheirOwnRequests)
{
    server->clearRequestLog();
    for (const auto& [member, key, opcode] :
         {std::tuple{&IClient::GetCIDInfoUser, "CLERK", kInfoOfUser},
          std::tuple{&IClient::GetCIDInfoReport, "LEDGER", kInfoOfReport}}) {
        // The Variants are new in each round, so values from the user request cannot pass for
        // those of the report request.
        Variant id, description, table, fields, orderBy;
        std::int32_t stat = 9;
        ASSERT_EQ((client.get()->*member)(Bstr::fromAnsi(key).get(), &id, &description, &table,
                                          &fields, &orderBy, &stat),
                  win::S_OK);
        ASSERT_EQ(stat, 0);
        EXPECT_EQ(qvtest::ansiText(id.bstrVal), "42");
        EXPECT_EQ(qvtest::ansiText(description.bstrVal), "Ledger rows");
        EXPECT_EQ(qvtest::ansiText(table.bstrVal), "LEDGERROWS");
        EXPECT_EQ(qvtest::ansiText(fields.bstrVal), "ACCOUNT,AMOUNT");
        EXPECT_EQ(qvtest::ansiText(orderBy.bstrVal), "ACCOUNT");
        const auto log = logonRequests();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().opcode, opcode);
        // The key in its 64-byte field is the whole request, so any further field would fail this
        // comparison.
        EXPECT_BYTES_EQ(field(key, 64), log.back().fields());
    }

    // The same key asked the other way finds nothing: nothing is written.
    Variant id(u"kept");
    Variant description, table, fields, orderBy;
    std::int32_t stat = 9;
    // CLERK is listed as a user of the index, not as a profile. The call succeeds with status -1,
    // and the id keeps the text it had before.
    ASSERT_EQ(client->GetCIDInfoReport(Bstr(u"CLERK").get(), &id, &description, &table, &fields,
                                       &orderBy, &stat),
              win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(qvtest::ansiText(id.bstrVal), "kept");
    EXPECT_EQ(description.vt, VT_EMPTY);
}

TEST_F(CustomIndexTest, TheScriptIsHandedOverWhole)
{
    Variant script;
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetCIDScript(42, &script, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    // The line breaks, including the last one, must come back unchanged.
    EXPECT_EQ(qvtest::ansiText(script.bstrVal), "Sub Form_Load\r\nEnd Sub\r\n");

    Variant none;
    // SetUp adds an index 42 but no 7. An unknown id is not an error: the result is S_OK with
    // status -1 and an untouched Variant.
    ASSERT_EQ(client->GetCIDScript(7, &none, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(none.vt, VT_EMPTY);
}
