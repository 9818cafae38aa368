// Single lookups and files of the logon session against the stand-in server: definitions
// of a profile, master index definitions, custom index information and scripts, file
// names, and the form overlay fetched into a temporary cache directory.
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CatalogueReplies.h"

#include "platform/win/FileTime.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace qvlink;

namespace {

// Profiles, a master index with more assignments than one reply holds, a custom index,
// files. The overlay is large enough to come in three chunks.
constexpr const char* kCatalogue = R"({
  "users": [{"id": "CLERK", "password": "clerk1", "authority": 3, "name": "Carol Clerk"},
            {"id": "ADMIN", "password": "admin1", "authority": 1}],
  "reportGroups": [{"name": "PAY", "profiles": ["PAYROLL"], "users": ["CLERK"]}],
  "profiles": [
    {"name": "PAYROLL", "description": "Monthly payroll register", "archiveGroup": "ARCH2024",
     "formOverlay": "PAYFORM", "fontName": "Courier New", "fontSize": 9,
     "overlay": [10, 20, 816, 1056], "maxVerToKeep": 24,
     "identifiers": [{"name": "TITLE", "sequence": 1, "row": 1, "column": 50, "length": 16}],
     "indexes": [
       {"number": 1, "name": "EMPLOYEE", "fields": [
          {"name": "EMPNO", "column": 1, "length": 8},
          {"name": "DEPT", "column": 12, "length": 4, "ascending": false}],
        "tests": [{"name": "KIND", "literal": "SAL", "column": 30, "length": 3}]},
       {"number": 2, "name": "COSTCENTRE", "type": "D", "security": true,
        "fields": [{"name": "CC", "column": 40, "length": 6}]}],
     "versions": {"count": 3, "pages": 4, "from": "20240131"},
     "exportTemplates": [{"name": "Monthly totals", "owner": "CLERK", "separator": ";",
       "fields": [{"column": "EMPNO", "col": 1, "width": 8},
                  {"column": "AMOUNT", "col": 60, "width": 12}]}]}
  ],
  "masterIndexes": [
    {"name": "CUSTNO", "fields": [{"name": "CUSTOMER NUMBER", "length": 10}],
     "assigned": [{"profile": "A1", "index": 1}, {"profile": "A2", "index": 1},
                  {"profile": "A3", "index": 1}, {"profile": "A4", "index": 1},
                  {"profile": "A5", "index": 1}, {"profile": "A6", "index": 1},
                  {"profile": "A7", "index": 1}, {"profile": "A8", "index": 1},
                  {"profile": "A9", "index": 1}, {"profile": "B1", "index": 2, "keep": 6}]}
  ],
  "customIndexes": [
    {"id": 7, "description": "Invoices by customer", "table": "INVOICES",
     "fields": "CUSTNO,INVNO,AMOUNT", "orderBy": "CUSTNO", "users": ["CLERK"],
     "profiles": ["PAYROLL"], "script": ["Sub Form_Load", "End Sub"]}
  ],
  "importFiles": ["PAY0124.TXT", "PAY0224.TXT", "INV0124.DAT"],
  "files": [
    {"name": "PAYFORM.bmp", "overlay": [800, 700], "written": "20240115093000"},
    {"name": "SMALL.bmp", "text": "BM tiny", "written": "20240201120000"}
  ]
})";

class CatalogueFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<testserver::TestServer>(testserver::parseCatalogue(kCatalogue));
        server->start();
        session = sessionOf("CLERK", "clerk1");
        server->clearRequestLog();
    }
    std::unique_ptr<CQuivClient> sessionOf(const char* user, const char* password) const
    {
        return std::make_unique<CQuivClient>(
            user, password,
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
    }
    void setMachineValue(std::string_view name, std::string_view value)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setString(name, value), 0);
    }
    void setMachineDword(std::string_view name, win::DWORD value)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setDword(name, value), 0);
    }
    std::vector<std::uint8_t> opcodes() const
    {
        std::vector<std::uint8_t> out;
        for (const auto& r : server->requestLog())
            out.push_back(r.opcode);
        return out;
    }
    void replaceScript(std::string script)
    {
        server->inspect(
            [&](testserver::ServerState& s) { s.catalogue.customIndexes[0].script = script; });
    }

    qvtest::TempRegistry registry;
    qvtest::TempDir dir;
    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> session;
};

} // namespace

TEST_F(CatalogueFiles, IndexDefinitionsOfAProfile)
{
    const auto defs = session->RetrieveIndexDefinitions("PAYROLL");
    ASSERT_TRUE(defs);
    ASSERT_EQ(defs->size(), 2u);
    const CIndexDefinition& employee = (*defs)[0];
    EXPECT_EQ(employee.GetName(), "EMPLOYEE");
    EXPECT_EQ(employee.GetIndexNumber(), 1);
    ASSERT_EQ(employee.GetFieldCount(), 2);
    EXPECT_EQ(employee.GetIndexField(1)->GetName(), "DEPT");
    EXPECT_EQ(employee.GetIndexField(1)->GetLength(), 4);
    EXPECT_FALSE(employee.GetIndexField(1)->IsAscending());
    EXPECT_EQ((*defs)[1].GetIndexType(), "D");
    EXPECT_TRUE((*defs)[1].SecurityIndex());

    EXPECT_FALSE(session->RetrieveIndexDefinitions("NOSUCH"));
    EXPECT_FALSE(session->RetrieveIndexDefinitions("TOOLONG1")); // refused, not sent
    EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{77, 77}));
}

TEST_F(CatalogueFiles, ReportDefinitionAndExportTemplate)
{
    const auto def = session->RetrieveReportDefinition("PAYROLL");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->PcRptName(), "PAYROLL");
    EXPECT_EQ(def->Description(), "Monthly payroll register");
    EXPECT_EQ(def->ArchGroup(), "ARCH2024");
    EXPECT_EQ(def->FormOverlay(), "PAYFORM");
    EXPECT_EQ(def->FontSize(), 9);
    EXPECT_EQ(def->OverlayHeight(), 1056);
    EXPECT_EQ(def->MaxVerToKeep(), 24);
    EXPECT_EQ(def->ReportIdentifierCount(), 1);
    EXPECT_EQ(def->IndexDefinitionCount(), 2);

    const auto tmpl = session->RetrieveExportTemplate("PAYROLL", "Monthly totals");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->Description(), "Monthly totals");
    EXPECT_EQ(tmpl->SepChar(), ";");
    EXPECT_EQ(tmpl->Owner(), "CLERK");
    EXPECT_EQ(tmpl->NumFields(), 2u);
    EXPECT_FALSE(session->RetrieveExportTemplate("PAYROLL", "No such template"));
}

TEST_F(CatalogueFiles, MasterIndexDefinitionInPiecesOfNine)
{
    const auto first = session->RetrieveMasterIndexDef("CUSTNO", "", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "CUSTNO");
    EXPECT_EQ(first->GetAssignedProfIndexCount(), 9u);
    ASSERT_EQ(first->GetFieldCount(), 1u);
    EXPECT_EQ(first->GetIndexField(0)->Name(), "CUSTOMER NUMBER");
    // From the last assignment held: it comes again, then the tenth.
    const auto rest = session->RetrieveMasterIndexDef("CUSTNO", "A9", 1);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->GetAssignedProfIndexCount(), 2u);
    EXPECT_NE(rest->GetAssignedProfIndex("B1", 2), nullptr);
    EXPECT_FALSE(session->RetrieveMasterIndexDef("NOSUCH", "", 0));
}

TEST_F(CatalogueFiles, CustomIndexInformationAndScript)
{
    CustomIndexInfo info;
    ASSERT_TRUE(session->GetCIDInfo(0, "CLERK", info));
    EXPECT_EQ(info.id, "7");
    EXPECT_EQ(info.description, "Invoices by customer");
    EXPECT_EQ(info.tableName, "INVOICES");
    EXPECT_EQ(info.fieldDefinitions, "CUSTNO,INVNO,AMOUNT");
    EXPECT_EQ(info.orderBy, "CUSTNO");
    CustomIndexInfo ofReport;
    ASSERT_TRUE(session->GetCIDInfo(1, "PAYROLL", ofReport));
    EXPECT_EQ(ofReport.id, "7");
    CustomIndexInfo untouched{"x", "", "", "", ""};
    EXPECT_FALSE(session->GetCIDInfo(0, "NOBODY", untouched));
    EXPECT_EQ(untouched.id, "x");
    EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{163, 162, 163}));

    EXPECT_EQ(session->GetCIDScript(7), "Sub Form_Load\r\nEnd Sub\r\n");
    EXPECT_FALSE(session->GetCIDScript(8));
    // The session is still in step after a refused script.
    EXPECT_TRUE(session->GetCIDInfo(0, "CLERK", info));
}

TEST_F(CatalogueFiles, ScriptsInSeveralChunksAndOverTheLimit)
{
    // 1.2 MB: three chunks of at most 512000 bytes.
    std::string big;
    for (int i = 0; big.size() < 1'200'000; ++i)
        big += "' line " + std::to_string(i) + "\r\n";
    replaceScript(big);
    EXPECT_EQ(session->GetCIDScript(7), big);

    // A machine setting of 1024 KB refuses it before anything is kept; the chunks that
    // follow are read and dropped, so the session stays in step.
    setMachineDword("Script Buffer", 1024);
    EXPECT_FALSE(session->GetCIDScript(7));
    setMachineDword("Script Buffer", 2048);
    EXPECT_EQ(session->GetCIDScript(7).value_or("").size(), big.size());
}

TEST_F(CatalogueFiles, FileNamesAndFileExistence)
{
    // Import files are named to the administrators who import them.
    const auto admin = sessionOf("ADMIN", "admin1");
    EXPECT_EQ(admin->RetrieveImportFileNames("PAY*.TXT"),
              (std::vector<std::string>{"PAY0124.TXT", "PAY0224.TXT"}));
    EXPECT_EQ(admin->RetrieveImportFileNames("*.XLS"), std::vector<std::string>{});
    // Whether an import file is there is theirs to ask too.
    int answer = -1;
    EXPECT_EQ(admin->TransferFile("INV0124.DAT", 15, answer), 1);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(admin->TransferFile("NONE.DAT", 15, answer), 1);
    EXPECT_EQ(answer, 0);
    answer = -1;
    EXPECT_EQ(admin->TransferFile(std::string(254, 'x'), 15, answer), 0);
    EXPECT_EQ(answer, 0);
}

TEST_F(CatalogueFiles, OverlayIsFetchedOnceAndCarriesTheServersTime)
{
    const std::string cache = dir.file("cache");
    setMachineValue("CacheRes", cache + "  ");
    std::string path;
    // A name with a directory and no extension: its last part with ".bmp".
    EXPECT_TRUE(session->GetFormOverlay("\\\\server\\forms\\PAYFORM", path));
    EXPECT_EQ(path, win::joinPath(cache, "PAYFORM.bmp"));
    EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{111, 106}));
    std::string expected;
    server->inspect([&](testserver::ServerState& s) { expected = s.catalogue.files[0].bytes; });
    EXPECT_EQ(dir.read("cache/PAYFORM.bmp"), expected);
    ASSERT_GT(expected.size(), 2u * 512000u);
    win::FILETIME written;
    server->inspect([&](testserver::ServerState& s) { written = s.catalogue.files[0].written; });
    EXPECT_EQ(win::fileWriteTime(path), written);

    // The copy is current: asked about, not fetched again.
    server->clearRequestLog();
    std::string again;
    EXPECT_TRUE(session->GetFormOverlay("PAYFORM.bmp", again));
    EXPECT_EQ(again, path);
    EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{111}));

    // A changed copy is fetched again.
    dir.write("cache/PAYFORM.bmp", "stale");
    server->clearRequestLog();
    EXPECT_TRUE(session->GetFormOverlay("PAYFORM", again));
    EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{111, 106}));
    EXPECT_EQ(dir.read("cache/PAYFORM.bmp"), expected);
}

TEST_F(CatalogueFiles, OverlayNamesStayInsideTheCache)
{
    const std::string cache = dir.file("cache");
    setMachineValue("CacheRes", cache);
    // SMALL is the overlay of no profile, so only an administrator is given it.
    const auto admin = sessionOf("ADMIN", "admin1");
    server->clearRequestLog();
    std::string path = "unchanged";
    EXPECT_TRUE(admin->GetFormOverlay("../../SMALL", path));
    EXPECT_EQ(path, win::joinPath(cache, "SMALL.bmp"));
    EXPECT_TRUE(win::isInside(cache, path));
    EXPECT_EQ(dir.read("cache/SMALL.bmp"), "BM tiny");

    // Names that are no file name: nothing is sent and the path is left alone.
    server->clearRequestLog();
    for (const char* name : {"..", "forms\\..", "a/"}) {
        path = "unchanged";
        EXPECT_TRUE(admin->GetFormOverlay(name, path)) << name;
        EXPECT_EQ(path, "unchanged") << name;
    }
    EXPECT_TRUE(admin->GetFormOverlay("", path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(server->requestLog().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CatalogueFiles, OverlayWithoutCacheDirectoryOrWhenTheDownloadFails)
{
    std::string path = "unchanged";
    EXPECT_TRUE(session->GetFormOverlay("PAYFORM", path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(server->requestLog().empty());

    // A fetch that fails is told, whichever request failed and however: no file is named
    // and none is left in the cache.
    setMachineValue("CacheRes", dir.file("cache"));
    for (const std::uint8_t opcode : {std::uint8_t{111}, std::uint8_t{106}})
        for (const auto& fault : {testserver::Fault::answering(44),
                                  testserver::Fault::of(testserver::FaultKind::Drop)}) {
            SCOPED_TRACE(opcode);
            auto asking = std::make_unique<CQuivClient>(
                "CLERK", "clerk1",
                CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()),
                false, "", 1);
            auto failed = fault;
            server->injectFault(failed.onOpcode(opcode));
            path = "before";
            EXPECT_FALSE(asking->GetFormOverlay("PAYFORM", path));
            EXPECT_EQ(path, "");
            EXPECT_EQ(server->clearFaults(), 0u);
            EXPECT_FALSE(dir.exists("cache/PAYFORM.bmp"));
        }

    // An overlay the server does not have names no file, nothing is written, and a copy
    // that stands in the cache (another user's, fetched earlier) is not handed out.
    // Asked by an administrator: a user is refused an overlay no profile of its own shows.
    auto fresh = std::make_unique<CQuivClient>(
        "ADMIN", "admin1",
        CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false, "",
        1);
    path.clear();
    EXPECT_TRUE(fresh->GetFormOverlay("MISSING", path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(dir.exists("cache/MISSING.bmp"));
    std::filesystem::create_directories(dir.file("cache"));
    dir.write("cache/MISSING.bmp", "another user's");
    path = "before";
    EXPECT_TRUE(fresh->GetFormOverlay("MISSING", path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(dir.read("cache/MISSING.bmp"), "another user's");
}
