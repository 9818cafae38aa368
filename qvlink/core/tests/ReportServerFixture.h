#pragma once
// A stand-in server with a ledger report for the report connection tests: profile LEDGER
// in group SALES (user CLERK; OTHER may not see it), version 1 of 50 pages with 50 ledger
// lines each (2500 account numbers in index 1), version 2 stored as PDF, and export
// templates of two owners.
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueSections.h"
#include "testserver/PageGenerator.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// `extra` is added to the catalogue's members (sections of its own, with a leading comma),
// `content` to the entries of "versionContent" (with a leading comma).
inline std::string ledgerCatalogue(const std::string& extra = {}, const std::string& content = {})
{
    return R"({
  "users": [{"id": "CLERK", "password": "clerk1", "authority": 3},
            {"id": "OTHER", "password": "other1", "authority": 3},
            {"id": "ADMIN", "password": "admin1", "authority": 1}],
  "reportGroups": [{"name": "SALES", "profiles": ["LEDGER"], "users": ["CLERK"]}],
  "profiles": [
    {"name": "LEDGER", "description": "SALES LEDGER", "formOverlay": "LEDFORM",
     "fontName": "Courier New", "fontSize": 8, "fontBold": true, "overlay": [5, 6, 700, 900],
     "indexes": [
       {"number": 1, "name": "ACCOUNT", "type": "D",
        "fields": [{"name": "ACCOUNT", "column": 2, "length": 10, "type": 1, "level": "D"}]},
       {"number": 2, "name": "CUSTOMER DATE", "type": "D",
        "fields": [{"name": "CUSTOMER", "column": 14, "length": 24, "type": 2, "level": "D"},
                   {"name": "DATE", "column": 60, "length": 8, "type": 1, "level": "D"}]},
       {"number": 3, "name": "PAGE", "fields": [{"name": "PAGE", "line": 1, "column": 118,
                                                  "length": 12, "type": 2}]}],
     "versions": [{"number": 1, "pages": 50, "date": "20240131"},
                  {"number": 2, "pages": 3, "date": "20240229", "extension": "PDF"}],
     "exportTemplates": [{"name": "Clerk totals", "owner": "CLERK"},
                         {"name": "Admin totals", "owner": "ADMIN"},
                         {"name": "Budget", "owner": "ADMIN"}]}
  ],
  "files": [{"name": "LEDFORM.bmp", "overlay": [300, 200], "written": "20240115093000"}],
  "versionContent": [{"profile": "LEDGER", "version": 1, "lines": 57, "columns": 132})" +
           content + "]" + extra + "\n}";
}

// Pages of version 1 as the server lays them out, run on the version's date.
inline testserver::PageGenerator ledgerPages()
{
    return testserver::PageGenerator("LEDGER", 1, "SALES LEDGER", {57, 132}, "20240131");
}

class ReportServerTest : public ::testing::Test {
protected:
    void startServer(const std::string& catalogue = ledgerCatalogue())
    {
        server = std::make_unique<testserver::TestServer>(testserver::parseCatalogue(catalogue));
        server->start();
        session = logon("CLERK", "clerk1");
    }
    void SetUp() override { startServer(); }

    qvlink::CQuivServer entry() const
    {
        return qvlink::CQuivServer("TEST", "", "127.0.0.1", server->reportPort(),
                                   server->logonPort());
    }
    std::unique_ptr<qvlink::CQuivClient> logon(const std::string& user, const std::string& pw)
    {
        return std::make_unique<qvlink::CQuivClient>(user, pw, entry(), false, "", 1);
    }
    std::shared_ptr<qvlink::CQuivReport> open(std::uint32_t version = 1)
    {
        return session->OpenReport("LEDGER", version, 0, {});
    }
    std::vector<testserver::Request> reportRequests() const
    {
        std::vector<testserver::Request> out;
        for (auto& r : server->requestLog())
            if (r.port == testserver::Port::Report) out.push_back(r);
        return out;
    }
    std::vector<std::uint8_t> reportOpcodes() const
    {
        std::vector<std::uint8_t> out;
        for (const auto& r : reportRequests())
            out.push_back(r.opcode);
        return out;
    }

    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<qvlink::CQuivClient> session;
};

} // namespace qvtest
