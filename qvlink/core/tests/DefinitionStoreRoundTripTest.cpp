// Definitions stored whole through the stand-in server on loopback: report definitions
// with their form overlay pictures, master index definitions, export templates and user
// template lists read back as they were stored; the statuses of the server are reached;
// limits and unreadable pictures send nothing; a user who is no administrator is refused,
// except for the templates they own and their own template list.
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <tuple>

using namespace qvlink;

namespace {

// PAYFORM.bmp is large enough to come in three chunks.
constexpr const char* kRoundTripCatalogue = R"({
  "users": [{"id": "ADMIN", "password": "admin1", "authority": 1},
            {"id": "CLERK", "password": "clerk1", "authority": 3}],
  "reportGroups": [{"name": "ALL", "profiles": ["PAYROLL"], "users": ["ADMIN", "CLERK"]}],
  "profiles": [
    {"name": "PAYROLL", "description": "Monthly payroll register", "formOverlay": "PAYFORM",
     "versions": [{"number": 1}, {"number": 2}],
     "exportTemplates": [{"name": "Monthly totals", "owner": "CLERK"},
                         {"name": "By department", "owner": "ADMIN"}]},
    {"name": "INVOICE", "description": "Customer invoices"}
  ],
  "files": [{"name": "PAYFORM.bmp", "overlay": [800, 700], "written": "20240115093000"}]
})";

class DefinitionStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<testserver::TestServer>(
            testserver::parseCatalogue(kRoundTripCatalogue));
        server->start();
        admin = logon("ADMIN", "admin1");
        server->clearRequestLog();
    }
    std::unique_ptr<CQuivClient> logon(const std::string& user, const std::string& password)
    {
        return std::make_unique<CQuivClient>(
            user, password,
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
    }
    void setCacheDirectory(std::string_view dir)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setString("CacheRes", dir), 0);
    }
    std::vector<std::uint8_t> opcodes() const
    {
        std::vector<std::uint8_t> out;
        for (const auto& r : server->requestLog())
            out.push_back(r.opcode);
        return out;
    }
    // The bytes the server holds under a file name, or nothing.
    std::optional<std::string> serverFile(const std::string& name)
    {
        std::optional<std::string> bytes;
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& f : s.catalogue.files)
                if (f.name == name) bytes = f.bytes;
        });
        return bytes;
    }
    std::string storedOverlay(const std::string& profile)
    {
        std::string overlay = "<none>";
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile) overlay = p.formOverlay;
        });
        return overlay;
    }

    qvtest::TempRegistry registry;
    qvtest::TempDir dir;
    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> admin;
};

CReportDefinition stock()
{
    CReportDefinition d;
    d.PcRptName("STOCK");
    d.Description("Stock on hand");
    d.ArchGroup("ARCH2024");
    d.DateRow(1);
    d.DateColumn(60);
    d.DateLength(8);
    d.HeaderRows(3);
    d.ReportType("T");
    d.FontName("Courier New");
    d.FontSize(10);
    d.FontBold(1);
    d.OverlayWidth(816);
    d.AddReportIdentifier(CQuivReportIdentifier("STOCK", "TITLE", 1, 1, 20, 13));
    CIndexDefinition item(1);
    item.Name("ITEM");
    item.SetIndexType("D");
    *item.NewIndexField() = CIndexField("ITEM", 8, 2, 0, 2, 1, 0, CIndexLevel::Detail, 0);
    *item.NewIndexField() = CIndexField("QTY", 5, 3, 0, 40, 0, 1, CIndexLevel::Detail, 0);
    *item.NewTestField() =
        CTestField("KIND", "T", "WID", 0, 0, 2, 3, 1, 0, 0, 0, CIndexLevel::Detail);
    d.AddIndexDefinition(std::move(item));
    return d;
}

TEST_F(DefinitionStore, ReportDefinitionsAreAddedUpdatedAndReadBack)
{
    const CReportDefinition d = stock();
    EXPECT_EQ(0, admin->InsertReportDefinition(d, 1));
    auto back = admin->RetrieveReportDefinition("STOCK");
    ASSERT_TRUE(back);
    // Field by field, identifiers and index definitions with their records, as sent.
    EXPECT_TRUE(d.GetReportDefinitionBody() == back->GetReportDefinitionBody());

    EXPECT_EQ(45, admin->InsertReportDefinition(d, 1)); // exists
    CReportDefinition missing(d);
    missing.PcRptName("NOSUCH");
    EXPECT_EQ(46, admin->InsertReportDefinition(missing, 0)); // update of nothing

    // An update replaces the definition and keeps the versions and templates.
    CReportDefinition payroll(*admin->RetrieveReportDefinition("PAYROLL"));
    payroll.NameChanged(1); // no picture to send
    payroll.Description("Payroll, all sites");
    EXPECT_EQ(0, admin->InsertReportDefinition(payroll, 0));
    EXPECT_EQ("Payroll, all sites", admin->RetrieveReportDefinition("PAYROLL")->Description());
    const auto versions = admin->RetrieveReportVersions("PAYROLL", 0, 1, 1, 99);
    ASSERT_TRUE(versions);
    EXPECT_EQ(2u, versions->size());
    EXPECT_NE(nullptr, admin->RetrieveExportTemplate("PAYROLL", "Monthly totals"));

    // A name that does not fit sends nothing.
    server->clearRequestLog();
    CReportDefinition tooLong(d);
    tooLong.PcRptName("TOOLONGP");
    EXPECT_EQ(3, admin->InsertReportDefinition(tooLong, 1));
    EXPECT_TRUE(opcodes().empty());
}

TEST_F(DefinitionStore, TheOverlayPictureGoesFirstInChunks)
{
    const std::string cache = dir.file("cache");
    setCacheDirectory(cache + " ");
    // A name without directory: the cache's file with ".bmp" appended.
    const std::string picture(600000, 'p');
    dir.write("cache/NEWFORM.bmp", picture);
    CReportDefinition d = stock();
    d.FormOverlay("NEWFORM");
    EXPECT_EQ(0, admin->InsertReportDefinition(d, 1));
    EXPECT_EQ((std::vector<std::uint8_t>{125, 125, 153}), opcodes());
    const auto log = server->requestLog();
    EXPECT_EQ(1, log[0].reader().i32(270)); // not the cache's copy of the server's picture
    EXPECT_EQ(picture, serverFile("NEWFORM.bmp"));
    EXPECT_EQ("NEWFORM", storedOverlay("STOCK"));

    // A picture the administrator chose: sent under its file name, stored without the
    // extension.
    server->clearRequestLog();
    const std::string logo = dir.write("pictures/LOGO.bmp", "BM logo");
    d.FormOverlay(logo);
    EXPECT_EQ(0, admin->InsertReportDefinition(d, 0));
    EXPECT_EQ((std::vector<std::uint8_t>{125, 153}), opcodes());
    EXPECT_EQ("LOGO.bmp", server->requestLog()[0].reader().text(12, 258));
    EXPECT_EQ("BM logo", serverFile("LOGO.bmp"));
    EXPECT_EQ("LOGO", storedOverlay("STOCK"));
    EXPECT_EQ("LOGO", admin->RetrieveReportDefinition("STOCK")->FormOverlay());

    // A renamed profile sends no picture, but the field is still cut to the file name.
    server->clearRequestLog();
    d.NameChanged(1);
    d.FormOverlay(dir.file("pictures/OTHER.bmp"));
    EXPECT_EQ(0, admin->InsertReportDefinition(d, 0));
    EXPECT_EQ((std::vector<std::uint8_t>{153}), opcodes());
    EXPECT_EQ("OTHER", storedOverlay("STOCK"));
}

// A picture another program writes on while its last chunk is taken went as it was then:
// the definition that would name it is not stored, and the status says the file changed.
// Left alone, the same picture and definition are stored.
TEST_F(DefinitionStore, APictureThatChangesWhileItIsSentStoresNoDefinition)
{
    const std::string logo = dir.write("pictures/LOGO.bmp", "BM logo");
    CReportDefinition d = stock();
    d.FormOverlay(logo);
    bool grown = false;
    server->addHandler(testserver::Port::Logon, 125, [&](testserver::RequestContext&) {
        if (!grown) std::ofstream(logo, std::ios::binary | std::ios::app) << " and more";
        grown = true;
        return testserver::Reply::final(125, 0);
    });
    server->clearRequestLog();
    EXPECT_EQ(502, admin->InsertReportDefinition(d, 1));
    EXPECT_EQ((std::vector<std::uint8_t>{125}), opcodes());
    EXPECT_EQ("<none>", storedOverlay("STOCK"));

    server->clearRequestLog();
    EXPECT_EQ(0, admin->InsertReportDefinition(d, 1));
    EXPECT_EQ((std::vector<std::uint8_t>{125, 153}), opcodes());
    EXPECT_EQ("LOGO", storedOverlay("STOCK"));
}

TEST_F(DefinitionStore, PicturesGoInChunksOfAtMost512000Bytes)
{
    setCacheDirectory(dir.file("cache"));
    using C = std::tuple<int, int, std::size_t>; // first, last, data bytes
    const struct {
        std::size_t size;
        std::vector<C> expected;
    } cases[] = {
        {0, {C{1, 1, 0}}},
        {512000, {C{1, 1, 512000}}},
        {512001, {C{1, 0, 512000}, C{0, 1, 1}}},
    };
    CReportDefinition d = stock();
    d.FormOverlay("SIZED");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        dir.write("cache/SIZED.bmp", std::string(c.size, 's'));
        server->clearRequestLog();
        ASSERT_EQ(0, admin->InsertReportDefinition(d, c.size == 0 ? 1 : 0));
        std::vector<C> chunks;
        for (const auto& request : server->requestLog()) {
            if (request.opcode != 125) continue;
            auto r = request.reader();
            const int first = r.i32(0);
            chunks.emplace_back(first, r.i32(4), request.fields().size() - (first ? 274 : 8));
        }
        EXPECT_EQ(c.expected, chunks);
        EXPECT_EQ(c.size, serverFile("SIZED.bmp")->size());
    }
}

TEST_F(DefinitionStore, TheServersOwnPictureInTheCacheStopsAfterOneChunk)
{
    const std::string cache = dir.file("cache");
    setCacheDirectory(cache);
    std::string path;
    ASSERT_TRUE(admin->GetFormOverlay("PAYFORM", path));
    ASSERT_EQ(win::joinPath(cache, "PAYFORM.bmp"), path);
    ASSERT_GT(dir.read("cache/PAYFORM.bmp").size(), 512000u);

    server->clearRequestLog();
    CReportDefinition payroll(*admin->RetrieveReportDefinition("PAYROLL"));
    payroll.FormOverlay(path);
    EXPECT_EQ(0, admin->InsertReportDefinition(payroll, 0));
    EXPECT_EQ((std::vector<std::uint8_t>{152, 125, 153}), opcodes());
    EXPECT_EQ(0, server->requestLog()[1].reader().i32(270));
    EXPECT_EQ("PAYFORM", storedOverlay("PAYROLL"));
}

TEST_F(DefinitionStore, UnreadablePicturesAndRefusedUploadsStoreNothing)
{
    // No cache directory: a name without directory is not looked for anywhere else.
    CReportDefinition d = stock();
    d.FormOverlay("NEWFORM");
    EXPECT_EQ(501, admin->InsertReportDefinition(d, 1));
    setCacheDirectory(dir.file("cache"));
    EXPECT_EQ(501, admin->InsertReportDefinition(d, 1)); // not in the cache
    d.FormOverlay(dir.file("pictures/MISSING.bmp"));
    EXPECT_EQ(501, admin->InsertReportDefinition(d, 1));
    EXPECT_TRUE(opcodes().empty());
    EXPECT_EQ("<none>", storedOverlay("STOCK"));

    // The server refuses the picture: the definition is not sent.
    d.FormOverlay(dir.write("pictures/LOGO.bmp", "BM"));
    auto clerk = logon("CLERK", "clerk1");
    server->clearRequestLog();
    EXPECT_EQ(47, clerk->InsertReportDefinition(d, 1));
    EXPECT_EQ((std::vector<std::uint8_t>{125}), opcodes());
    d.NameChanged(1);
    EXPECT_EQ(47, clerk->InsertReportDefinition(d, 1));
    EXPECT_EQ("<none>", storedOverlay("STOCK"));
}

CQuivMasterIndex storedCustomerNumber()
{
    return CQuivMasterIndex("CUSTNO",
                            {CMasterIndexAssignedProfileIndex("INVOICE", 1, 6),
                             CMasterIndexAssignedProfileIndex("PAYROLL", 2, 0)},
                            {CMasterIndexField("CUSTOMER NUMBER", 2, 10, 1)});
}

MasterIndexRecord recordOf(const CQuivMasterIndex& m)
{
    return MasterIndexRecord(m);
}

TEST_F(DefinitionStore, MasterIndexDefinitionsAreStoredReplacedAndDeleted)
{
    CQuivMasterIndex m = storedCustomerNumber();
    EXPECT_EQ(1, admin->InsertMasterIndexDef(m));
    auto back = admin->RetrieveMasterIndexDef("CUSTNO", "", 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(m), recordOf(*back));
    EXPECT_EQ(6, back->GetAssignedProfIndex("INVOICE", 1)->VersionsToKeep());

    m.RemoveAssignedProfIndex("PAYROLL", 2);
    m.NewIndexField()->Name("REGION");
    EXPECT_EQ(1, admin->InsertMasterIndexDef(m));
    EXPECT_EQ(recordOf(m), recordOf(*admin->RetrieveMasterIndexDef("CUSTNO", "", 0)));
    const auto names = admin->RetrieveMasterIndexes("", 1, 1, 99);
    ASSERT_TRUE(names);
    EXPECT_EQ(1u, names->size());

    // An assignment to a profile the server does not know is refused.
    m.AddAssignedProfileIndexes(CMasterIndexAssignedProfileIndex("NOSUCH", 1, 0));
    EXPECT_EQ(0, admin->InsertMasterIndexDef(m));
    // More than nine assignments are not sent at all.
    server->clearRequestLog();
    for (int i = 0; i < 8; ++i)
        m.AddAssignedProfileIndexes(CMasterIndexAssignedProfileIndex("INVOICE", 2 + i, 0));
    EXPECT_EQ(0, admin->InsertMasterIndexDef(m));
    EXPECT_TRUE(opcodes().empty());

    EXPECT_EQ(1, admin->DeleteMasterIndexDef("CUSTNO"));
    EXPECT_EQ(0, admin->DeleteMasterIndexDef("CUSTNO"));
    EXPECT_EQ(nullptr, admin->RetrieveMasterIndexDef("CUSTNO", "", 0));
}

TEST_F(DefinitionStore, MasterIndexAssignmentsComeBackInTheOrderStored)
{
    // Nine in the order an administrator assigned them: a later piece is asked from the
    // last one and begins with it.
    CQuivMasterIndex m("ORDERED", {}, {CMasterIndexField("CUSTOMER NUMBER", 2, 10, 1)});
    for (int i = 9; i >= 1; --i)
        m.AddAssignedProfileIndexes(
            CMasterIndexAssignedProfileIndex(i % 2 ? "PAYROLL" : "INVOICE", i, i));
    ASSERT_EQ(1, admin->InsertMasterIndexDef(m));
    const auto back = admin->RetrieveMasterIndexDef("ORDERED", "", 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(m), recordOf(*back));
    const auto rest = admin->RetrieveMasterIndexDef("ORDERED", "INVOICE", 2);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->GetAssignedProfIndexCount(), 2u);
    EXPECT_EQ(rest->AssignedProfileIndexes().at(1)->IndexNumber(), 1);
    EXPECT_EQ(admin->RetrieveMasterIndexDef("ORDERED", "INVOICE", 3)->GetAssignedProfIndexCount(),
              0u)
        << "an assignment it does not hold has nothing after it";
}

EXPORT_TEMPLATE recordOf(const CQuivExportTemplate& t)
{
    EXPORT_TEMPLATE r;
    t.GetExpTempDef(r);
    return r;
}

TEST_F(DefinitionStore, ExportTemplatesAreAddedAndReplaced)
{
    CQuivExportTemplate t;
    t.PcRptName("INVOICE");
    t.Description("Amounts due");
    t.ExportMethod("F");
    t.SepChar(";");
    t.TargetDataFile("DUE.CSV");
    t.HeaderRows(2);
    t.Owner("ADMIN");
    CQuivExportField* account = t.NewExportField();
    account->ColumnName("ACCOUNT");
    account->Line(3);
    account->Col(2);
    account->Width(10);
    t.NewExportField()->ColumnName("AMOUNT");
    EXPECT_EQ(1, admin->InsertExportTemplate(t));
    auto back = admin->RetrieveExportTemplate("INVOICE", "Amounts due");
    ASSERT_TRUE(back);
    EXPECT_EQ(recordOf(t), recordOf(*back));

    t.ExportHeadings(0);
    t.DeleteExportField("AMOUNT");
    EXPECT_EQ(1, admin->InsertExportTemplate(t));
    EXPECT_EQ(recordOf(t), recordOf(*admin->RetrieveExportTemplate("INVOICE", "Amounts due")));

    t.PcRptName("NOSUCH");
    EXPECT_EQ(0, admin->InsertExportTemplate(t));
}

std::vector<CQuivExpTempInfo> named(const std::vector<std::string>& names)
{
    std::vector<CQuivExpTempInfo> out;
    for (const std::string& n : names) {
        ExpTempListRecord r;
        r.pcRptName = "PAYROLL";
        r.templateName = n;
        out.emplace_back(r);
    }
    return out;
}

// The template names a user's list shows on an open version of PAYROLL.
std::vector<std::string> offered(CQuivClient& session, const std::string& user)
{
    auto report = session.OpenReport("PAYROLL", 1, 0, {});
    std::vector<std::string> names;
    if (!report) return names;
    const auto list = report->GetExpTempInfoList("", 100, user);
    if (list)
        for (const auto& e : *list)
            names.push_back(e.ExpTempName());
    return names;
}

TEST_F(DefinitionStore, UserTemplateListsReplaceWhatAUserIsOffered)
{
    using V = std::vector<std::string>;
    // Until a list is stored, a user is offered the templates it owns.
    EXPECT_EQ(V({"Monthly totals"}), offered(*admin, "CLERK"));
    EXPECT_EQ(1, admin->InsertUserExportTemplateList("CLERK", "PAYROLL",
                                                     named({"Monthly totals", "By department"})));
    EXPECT_EQ(V({"By department", "Monthly totals"}), offered(*admin, "CLERK"));
    EXPECT_EQ(1, admin->InsertUserExportTemplateList("CLERK", "PAYROLL", named({})));
    EXPECT_EQ(V(), offered(*admin, "CLERK"));

    EXPECT_EQ(0, admin->InsertUserExportTemplateList("CLERK", "PAYROLL", named({"No such"})));
    EXPECT_EQ(0, admin->InsertUserExportTemplateList("NOBODY", "PAYROLL", named({})));
    EXPECT_EQ(0, admin->InsertUserExportTemplateList("CLERK", "NOSUCH", named({})));
    server->clearRequestLog();
    EXPECT_EQ(0, admin->InsertUserExportTemplateList(
                     "CLERK", "PAYROLL", named(std::vector<std::string>(1001, "Monthly totals"))));
    EXPECT_TRUE(opcodes().empty());
}

TEST_F(DefinitionStore, AUserWhoIsNoAdministratorIsRefused)
{
    auto clerk = logon("CLERK", "clerk1");
    CReportDefinition d = stock();
    EXPECT_EQ(47, clerk->InsertReportDefinition(d, 1));
    EXPECT_EQ(0, clerk->InsertMasterIndexDef(storedCustomerNumber()));
    EXPECT_EQ(0, clerk->DeleteMasterIndexDef("CUSTNO"));
    EXPECT_EQ(nullptr, admin->RetrieveReportDefinition("STOCK"));
}

// Templates and template lists are what users keep of their own: a user stores a template
// they own and their own list; another user's, or one that nobody owns, is refused.
TEST_F(DefinitionStore, AUserStoresOnlyTheirOwnTemplatesAndTemplateList)
{
    auto clerk = logon("CLERK", "clerk1");
    const auto templateOf = [](const char* name, const char* owner) {
        CQuivExportTemplate t;
        t.PcRptName("PAYROLL");
        t.Description(name);
        t.Owner(owner);
        return t;
    };
    EXPECT_EQ(0, clerk->InsertExportTemplate(templateOf("Nobodys", "")));
    EXPECT_EQ(0, clerk->InsertExportTemplate(templateOf("Theirs", "ADMIN")));
    // Nor may a user's own template take the place of another user's of the same name.
    EXPECT_EQ(0, clerk->InsertExportTemplate(templateOf("By department", "CLERK")));
    EXPECT_EQ(nullptr, admin->RetrieveExportTemplate("PAYROLL", "Nobodys"));
    EXPECT_EQ(nullptr, admin->RetrieveExportTemplate("PAYROLL", "Theirs"));
    EXPECT_EQ("ADMIN", admin->RetrieveExportTemplate("PAYROLL", "By department")->Owner());

    EXPECT_EQ(1, clerk->InsertExportTemplate(templateOf("Mine", "CLERK")));
    EXPECT_EQ(1, clerk->InsertExportTemplate(templateOf("Monthly totals", "CLERK")));
    EXPECT_NE(nullptr, admin->RetrieveExportTemplate("PAYROLL", "Mine"));

    EXPECT_EQ(0, clerk->InsertUserExportTemplateList("ADMIN", "PAYROLL", named({"Mine"})));
    EXPECT_EQ(1, clerk->InsertUserExportTemplateList("CLERK", "PAYROLL", named({"Mine"})));
    EXPECT_EQ(std::vector<std::string>{"Mine"}, offered(*admin, "CLERK"));
    // ADMIN still has no list of their own: they are offered what they own.
    EXPECT_EQ(std::vector<std::string>{"By department"}, offered(*admin, "ADMIN"));
}

} // namespace
