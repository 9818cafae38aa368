// The report connection against the stand-in server: opening (only for a live logon),
// closing when the last holder lets go, pages, text search, index pages, index value
// lists, notes, rights, the PDF check, export templates, ping and cancelling.
#include "qvlink/core/tests/ReportServerFixture.h"

#include "qvlink/core/report/ReportRequests.h"
#include "qvlink/core/session/CQvIntException.h"

#include "platform/win/Registry.h"
#include "testing/Eventually.h"
#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace qvlink;
using qvtest::ReportServerTest;

namespace {

class ReportConnection : public ReportServerTest {};

int32_t exceptionCode(const std::function<void()>& f, int32_t* value = nullptr)
{
    try {
        f();
    } catch (const CQvIntException& e) {
        if (value) *value = e.Value();
        return e.Code();
    }
    return 0;
}

TEST_F(ReportConnection, OpensWithTheFieldsOfTheOpenReply)
{
    const auto report = open();
    EXPECT_EQ(report->Profile(), "LEDGER");
    EXPECT_EQ(report->Version(), 1u);
    EXPECT_EQ(report->PageCount(), 50u);
    EXPECT_EQ(report->FormName(), "LEDFORM");
    EXPECT_EQ(report->FontName(), "Courier New");
    EXPECT_EQ(report->FontSize(), 8);
    EXPECT_EQ(report->FontBold(), 1);
    EXPECT_EQ(report->OverlayX(), 5);
    EXPECT_EQ(report->OverlayHeight(), 900);
    EXPECT_NE(report->Handle(), 0);

    const auto defs = report->RetrieveIndexDefinitions();
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs.at(1)->GetName(), "CUSTOMER DATE");
    EXPECT_EQ(defs.at(1)->GetFieldCount(), 2);
    EXPECT_EQ(defs.at(1)->GetIndexField(0)->GetLength(), 24);

    // The open request presents the session's client id.
    const auto log = reportRequests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].packet.size(), 7531u);
    EXPECT_EQ(log[0].packet.substr(15, 4), qvtest::le32(session->ClientID()));
    EXPECT_EQ(reportOpcodes(), (std::vector<std::uint8_t>{151, 2}));
}

TEST_F(ReportConnection, CloseIsSentWhenTheLastHolderLetsGo)
{
    std::shared_ptr<CQuivReport> version = open();
    std::shared_ptr<CQuivReport> page = version;
    const std::int16_t handle = version->Handle();
    version.reset();
    EXPECT_EQ(reportOpcodes(), (std::vector<std::uint8_t>{151, 2}));
    page.reset();
    const auto log = reportRequests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].opcode, 11);
    EXPECT_EQ(log[2].packet.substr(1, 2), qvtest::le16(static_cast<std::uint16_t>(handle)));
    EXPECT_TRUE(server->waitForOpenConnections(1, 2000)); // the logon connection alone
}

TEST_F(ReportConnection, RefusedOpensLeaveNoConnectionBehind)
{
    std::int32_t value = 0;
    EXPECT_EQ(exceptionCode([&] { open(99); }, &value), kReportOpenFailed);
    EXPECT_EQ(value, 60);
    // A profile name that does not fit its slot is not sent at all.
    EXPECT_EQ(exceptionCode([&] { (void)session->OpenReport("LEDGERXX", 1, 0, {}); }, &value),
              kReportOpenFailed);
    EXPECT_EQ(value, -1);
    // OTHER is logged on but the profile is in none of its groups.
    auto other = logon("OTHER", "other1");
    EXPECT_EQ(exceptionCode([&] { (void)other->OpenReport("LEDGER", 1, 0, {}); }, &value),
              kReportOpenFailed);
    EXPECT_TRUE(server->waitForOpenConnections(2, 2000)); // the two logon connections

    // Opened, but the index definitions are refused: the version is closed on the server.
    server->clearRequestLog();
    server->injectFault(
        testserver::Fault::answering(63).onPort(testserver::Port::Report).onOpcode(2));
    EXPECT_EQ(exceptionCode([&] { open(); }, &value), kReportOpenFailed);
    EXPECT_EQ(value, 63);
    EXPECT_EQ(reportOpcodes(), (std::vector<std::uint8_t>{151, 2, 11}));
    EXPECT_TRUE(server->waitForOpenConnections(2, 2000));
}

TEST_F(ReportConnection, ClientIdWithoutALiveLogonIsRefused)
{
    std::int32_t value = 0;
    auto bypass = entry().ConnectBypassLogon("CLERK");
    bypass->SetClientID(session->ClientID() ^ 0x5A5A5A5Au);
    EXPECT_EQ(exceptionCode([&] { (void)bypass->OpenReport("LEDGER", 1, 0, {}); }, &value),
              kReportOpenFailed);
    EXPECT_EQ(value, 43);

    // A client id stops counting once its logon connection is gone.
    bypass->SetClientID(session->ClientID());
    EXPECT_NE(bypass->OpenReport("LEDGER", 1, 0, {}), nullptr);
    session.reset();
    ASSERT_TRUE(server->waitForOpenConnections(0, 2000));
    EXPECT_EQ(exceptionCode([&] { (void)bypass->OpenReport("LEDGER", 1, 0, {}); }, &value),
              kReportOpenFailed);
    EXPECT_EQ(value, 43);
}

TEST_F(ReportConnection, PagesFollowTheConnectionsCurrentPage)
{
    const auto report = open();
    const auto pages = qvtest::ledgerPages();
    const auto two = report->GetPage(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Number(), 2u);
    EXPECT_EQ(two->Offset(), -1);
    EXPECT_EQ(std::string(two->Data(), two->Length()), pages.page(2));
    EXPECT_EQ(two->Length(), 57u * 134u);

    EXPECT_EQ(report->GetNextPage()->Number(), 3u);
    EXPECT_EQ(report->GetPrevPage()->Number(), 2u);
    EXPECT_EQ(report->GetLastPage()->Number(), 50u);
    EXPECT_FALSE(report->GetNextPage());
    EXPECT_EQ(report->GetFirstPage()->Number(), 1u);
    EXPECT_FALSE(report->GetPrevPage());
    EXPECT_FALSE(report->GetPage(0));
    EXPECT_FALSE(report->GetPage(51));
    // A refused page leaves the connection usable.
    EXPECT_EQ(report->GetPage(7)->Number(), 7u);
}

TEST_F(ReportConnection, TextSearchFindsTheHitAndItsPosition)
{
    const auto report = open();
    const auto pages = qvtest::ledgerPages();
    const std::string page9 = pages.page(9);
    const std::string account = testserver::PageGenerator::lines(page9)[10].substr(1, 10);

    server->clearRequestLog();
    const auto hit = report->TextSearch(account, 1, 1, 1, 0, 1, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Number(), 9u);
    EXPECT_EQ(hit->Offset(), static_cast<std::int32_t>(page9.find(account)));
    EXPECT_EQ(std::string(hit->Data(), hit->Length()), page9);
    // End page 0 goes as the page count, length 0 as the text's length.
    const std::string sent = reportRequests().at(0).packet;
    EXPECT_EQ(sent.substr(94, 4), qvtest::le32(50));
    EXPECT_EQ(sent.substr(100, 2), qvtest::le16(static_cast<std::uint16_t>(account.size())));

    // The account stands in columns 2 to 11: a search confined elsewhere misses it.
    EXPECT_FALSE(report->TextSearch(account, 1, 1, 1, 0, 20, 80));
    // Backwards from the last page, without regard to case.
    const auto back = report->TextSearch("page total", 0, 0, 50, 1, 1, 80);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Number(), 50u);
    EXPECT_FALSE(report->TextSearch("page total", 1, 1, 1, 0, 1, 80));
    // The notes now act on the page the search found.
    EXPECT_EQ(report->SaveAnnotationData("found here"), 1);
    EXPECT_EQ(report->GetPageNumsWithAnnot(0), (std::vector<std::int32_t>{50}));

    server->clearRequestLog();
    EXPECT_FALSE(report->TextSearch(std::string(81, 'x'), 1, 1, 1, 0, 1, 0));
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(ReportConnection, IndexPagesWalkTheCurrentIndex)
{
    const auto report = open();
    EXPECT_FALSE(report->GetFirstIndexPage(nullptr)); // no index open yet
    EXPECT_EQ(report->OpenIndex(9), 63);
    EXPECT_EQ(report->CurrentIndex(), 0);
    ASSERT_EQ(report->OpenIndex(1), 0);
    EXPECT_EQ(report->CurrentIndex(), 1);

    const auto first = report->GetFirstIndexPage(nullptr);
    ASSERT_TRUE(first);
    const std::string smallest = first->IndexValue().Value();
    EXPECT_EQ(smallest.size(), 10u);
    const std::string page(first->Data(), first->Length());
    const auto lines = testserver::PageGenerator::lines(page);
    // The line and the column of the value on the page, each counted from 0.
    const int row = first->Row(1);
    ASSERT_GE(row, 0);
    EXPECT_EQ(lines.at(static_cast<std::size_t>(row)).substr(1, 10), smallest);
    EXPECT_EQ(first->Column(1), 1);
    EXPECT_EQ(first->FieldLength(1), 10);
    EXPECT_EQ(first->Row(2), 0);

    const auto second = report->GetNextIndexPage(nullptr);
    ASSERT_TRUE(second);
    EXPECT_GT(second->IndexValue().Value(), smallest);
    EXPECT_EQ(report->GetPrevIndexPage(nullptr)->IndexValue().Value(), smallest);
    const auto last = report->GetLastIndexPage(nullptr);
    ASSERT_TRUE(last);
    EXPECT_FALSE(report->GetNextIndexPage(nullptr));

    // The key search positions at the first value not below the key.
    const auto found = report->SearchIndex(second->IndexValue().Value());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->IndexValue().Value(), second->IndexValue().Value());
    // The index page is the connection's current page: its note lands there.
    EXPECT_EQ(report->SaveAnnotationData("index hit"), 1);
    EXPECT_EQ(report->GetPageNumsWithAnnot(0),
              (std::vector<std::int32_t>{static_cast<std::int32_t>(found->Number())}));

    // At a position: the entries' offsets start at 350.
    const auto at = report->GetIndexPage(350, nullptr);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->IndexValue().Value(), smallest);
}

TEST_F(ReportConnection, SearchIndexCutsTheKeyIntoTheIndexFields)
{
    const auto report = open();
    server->clearRequestLog();
    EXPECT_FALSE(report->SearchIndex("ANY")); // no current index: nothing is sent
    EXPECT_TRUE(reportRequests().empty());

    ASSERT_EQ(report->OpenIndex(2), 0);
    server->clearRequestLog();
    const auto hit = report->SearchIndex("GALLAGHER STEEL");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->IndexValue().Value().substr(0, 15), "GALLAGHER STEEL");
    // Character field: "BW" with the first 24 characters; the date past the key's end is
    // empty, compared with ">=" and closing the list.
    const std::string sent = reportRequests().at(0).packet;
    const std::string expected =
        qvtest::fromHex("1a") + sent.substr(1, 2) + qvtest::fromHex("00 fa 00 00 00 00 37 01") +
        sent.substr(1, 2) + qvtest::fromHex("02 00 37 02 00") + std::string(1, '\0') +
        std::string(1, '\7') + qvtest::field("GALLAGHER STEEL", 51) + std::string(1, '\1') +
        std::string(1, '\1') + std::string(1, '\5') + qvtest::field("", 51) + std::string(1, '\3');
    EXPECT_BYTES_EQ(expected, sent.substr(0, expected.size()));
}

TEST_F(ReportConnection, IndexValueListsOf2500ValuesComeAThousandAtATime)
{
    const auto report = open();
    const auto first = report->GetFirstIndexListEx(1, 1000, nullptr);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1000u);
    EXPECT_TRUE(std::is_sorted(first->begin(), first->end()));
    EXPECT_EQ(first->front().Offset(), 350u);
    EXPECT_EQ((*first)[1].Offset(), 414u);
    const auto second = report->GetNextIndexListEx(1, 1000, nullptr);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 1000u);
    EXPECT_LT(first->back(), second->front());
    const auto third = report->GetNextIndexListEx(1, 1000, nullptr);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->size(), 500u);
    const auto past = report->GetNextIndexListEx(1, 1000, nullptr);
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->empty());
    EXPECT_EQ(report->GetPrevIndexListEx(1, 1000, nullptr)->front(), second->front());
    EXPECT_EQ(report->GetLastIndexListEx(1, 1000, nullptr)->back(), third->back());

    // With criteria: the values that begin with the first value's first nine digits.
    const std::string prefix = first->front().Value().substr(0, 9);
    const CQuivReport::Criteria criteria{CSearchFieldCriteria(0, 7, prefix, 3)};
    const auto some = report->GetFirstIndexList(1, criteria);
    ASSERT_TRUE(some);
    ASSERT_FALSE(some->empty());
    for (const auto& v : *some)
        EXPECT_EQ(v.Value().substr(0, 9), prefix);

    // More criteria than the packet holds: refused without a request.
    server->clearRequestLog();
    const CQuivReport::Criteria many(21, CSearchFieldCriteria(0, 1, "X", 1));
    EXPECT_FALSE(report->GetFirstIndexListEx(1, 1000, &many));
    EXPECT_TRUE(reportRequests().empty());
    EXPECT_FALSE(report->GetFirstIndexListEx(7, 1000, nullptr)); // no such index
}

TEST_F(ReportConnection, NotesBelongToTheCurrentPage)
{
    const auto report = open();
    EXPECT_FALSE(report->RetrieveAnnotationData()); // no page read yet
    (void)report->GetPage(3);
    EXPECT_EQ(report->RetrieveAnnotationData(), "");
    EXPECT_EQ(report->SaveAnnotationData("Checked\r\nby CLERK"), 1);
    (void)report->GetPage(5);
    EXPECT_EQ(report->RetrieveAnnotationData(), "");
    EXPECT_EQ(report->SaveAnnotationData(std::string("with\0nul", 8)), 1);
    (void)report->GetPage(3);
    EXPECT_EQ(report->RetrieveAnnotationData(), "Checked\r\nby CLERK");

    // Another connection to the same version sees them.
    const auto other = open();
    EXPECT_EQ(other->GetPageNumsWithAnnot(0), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(other->GetPageNumsWithAnnot(3), (std::vector<std::int32_t>{5}));
    (void)other->GetPage(5);
    EXPECT_EQ(other->RetrieveAnnotationData(), std::string("with\0nul", 8));
    EXPECT_EQ(other->DeleteAnnotation(), 1);
    EXPECT_EQ(report->GetPageNumsWithAnnot(0), (std::vector<std::int32_t>{3}));

    server->clearRequestLog();
    EXPECT_EQ(report->SaveAnnotationData(std::string(7527, 'n')), 0);
    EXPECT_TRUE(reportRequests().empty());
    EXPECT_EQ(report->SaveAnnotationData(std::string(7526, 'n')), 1);
    EXPECT_EQ(report->RetrieveAnnotationData()->size(), 7526u);
}

TEST_F(ReportConnection, RightsComeFromTheRequestOfTheClientsKind)
{
    startServer(qvtest::ledgerCatalogue(R"(,
  "reportRights": [{"user": "CLERK", "profile": "LEDGER",
                    "lan": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1], "remote": [0, 1, 7, 0, 0, 1]}])"));
    const auto report = open();
    EXPECT_EQ(report->GetPrintAllowed(), 0); // nothing fetched yet
    EXPECT_EQ(report->GetCommandSecurityFlags(), 0);
    EXPECT_EQ(reportOpcodes().back(), 182);
    EXPECT_EQ(report->GetEmailAllowed(), 1);
    EXPECT_EQ(report->GetViewAnnotationsAllowed(), 7);
    EXPECT_EQ(report->GetExportAllowed(), 1);
    report->SetLanClient(1);
    EXPECT_EQ(report->GetCommandSecurityFlags(), 1);
    EXPECT_EQ(reportOpcodes().back(), 168);
    EXPECT_EQ(report->GetExportTemplateAllowed(), 1);

    EXPECT_EQ(report->ReportIsPDF(), 0);
    EXPECT_EQ(open(2)->ReportIsPDF(), 1);
    EXPECT_EQ(report->StoredAsPdf(), std::optional<bool>(false));
    // A refusal says neither: the server answers every open version with its kind.
    server->injectFault(
        testserver::Fault::answering(44).onPort(testserver::Port::Report).onOpcode(181));
    EXPECT_EQ(report->StoredAsPdf(), std::nullopt);
    EXPECT_FALSE(report->LastRequestUnanswered());
    EXPECT_EQ(report->StoredAsPdf(), std::optional<bool>(false));
}

TEST_F(ReportConnection, ExportTemplatesOfTheVersionsProfile)
{
    const auto report = open();
    const auto all = report->GetExpTempInfoList("", 100, "");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].ExpTempName(), "Admin totals");
    EXPECT_EQ((*all)[2].ExpTempName(), "Clerk totals");
    EXPECT_EQ((*all)[2].Owner(), "CLERK");
    const auto after = report->GetExpTempInfoList("Budget", 100, "");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 1u);
    EXPECT_EQ(report->GetExpTempInfoList("", 100, "CLERK")->size(), 1u);

    const auto def = report->GetExpTempDef("Budget");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->Description(), "Budget");
    EXPECT_EQ(def->Owner(), "ADMIN");
    EXPECT_FALSE(report->GetExpTempDef("Nothing"));

    EXPECT_EQ(report->DeleteExportTemplate("Budget"), 0); // another owner's
    EXPECT_EQ(report->DeleteExportTemplate("Clerk totals"), 1);
    EXPECT_EQ(report->GetExpTempInfoList("", 100, "")->size(), 2u);
}

TEST_F(ReportConnection, PingCancelAndALostConnection)
{
    const auto report = open();
    EXPECT_EQ(report->Ping(0xBEEF), 0xBEEF);
    EXPECT_EQ(report->CancelRequest(), 25); // nothing running
    server->stop();
    EXPECT_EQ(report->Ping(7), 0);
    EXPECT_FALSE(report->GetPage(1));
}

// A ping's handler that answers with `progress` progress replies 50 ms apart before the
// answer, and sets `received` once the server has the request: a cancel from then on finds
// it running.
auto slowPing(int progress, bool honoursCancel, std::atomic<bool>& received)
{
    return [progress, honoursCancel, &received](testserver::RequestContext&) {
        received = true;
        auto reply = testserver::Reply::final(40, 0, qvtest::le16(1));
        for (int i = 0; i < progress; ++i)
            reply.progressBefore(40, "", std::chrono::milliseconds(50));
        reply.honoursCancel = honoursCancel;
        return reply;
    };
}

TEST_F(ReportConnection, CancelRequestEndsTheRunningTransaction)
{
    const auto report = open();
    // A ping that keeps the client waiting with progress replies.
    std::atomic<bool> received = false;
    server->addHandler(testserver::Port::Report, 40, slowPing(40, true, received));
    std::uint16_t answer = 99;
    std::thread running([&] { answer = report->Ping(1); });
    EXPECT_TRUE(qvtest::eventually([&] { return received.load(); }));
    EXPECT_EQ(report->CancelRequest(), 23);
    running.join();
    EXPECT_EQ(answer, 0);
    // The connection is still in step.
    EXPECT_EQ(report->GetPage(4)->Number(), 4u);
}

TEST_F(ReportConnection, CancelGivesUpAConnectionWhoseServerDoesNotEndTheRequest)
{
    const qvtest::TempRegistry registry;
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    ASSERT_EQ(key.setDword("Cancel Timeout", 1), 0);
    const auto report = open();
    // A ping answered with progress replies for a long while, deaf to the cancel packet.
    std::atomic<bool> received = false;
    server->addHandler(testserver::Port::Report, 40, slowPing(200, false, received));
    std::uint16_t answer = 99;
    std::thread running([&] { answer = report->Ping(1); });
    EXPECT_TRUE(qvtest::eventually([&] { return received.load(); }));
    EXPECT_EQ(report->CancelRequest(), 23);
    running.join();
    EXPECT_EQ(answer, 0);
    // The connection was given up: nothing later is read from the abandoned reply.
    EXPECT_EQ(report->GetPage(4), nullptr);
}

} // namespace
