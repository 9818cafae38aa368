// What the demo catalogue offers an administrator: users with and without assigned export
// templates, image mappings, and import profiles with local files to import (the files
// beside the catalogue, under import/).
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "platform/win/Paths.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/PageGenerator.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace qvlink;

namespace {

class DemoAdministration : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        admin = std::make_unique<CQuivClient>(
            "ADMIN", "ADMIN1",
            CQuivServer("DEMO", "", "127.0.0.1", server.reportPort(), server.logonPort()), false,
            "", 1);
    }
    std::vector<std::string> offeredOnInvoice(const std::string& user)
    {
        std::vector<std::string> names;
        auto report = admin->OpenReport("INVOICE", 1, 0, {});
        const auto list = report ? report->GetExpTempInfoList("", 100, user) : std::nullopt;
        if (list)
            for (const auto& e : *list)
                names.push_back(e.ExpTempName());
        return names;
    }

    testserver::TestServer server{testserver::loadCatalogue(QV_DEMO_CATALOGUE)};
    std::unique_ptr<CQuivClient> admin;
};

TEST_F(DemoAdministration, UsersWithAndWithoutAssignedTemplates)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(V({"Customers by region", "Invoice amounts"}), offeredOnInvoice("CLERK"));
    // SALES has no list of its own: the templates it owns.
    EXPECT_EQ(V({"Customers by region"}), offeredOnInvoice("SALES"));
    EXPECT_EQ(V(), offeredOnInvoice("DEPTADM"));
    const auto clerk = admin->RetrieveUserProfile("CLERK");
    ASSERT_TRUE(clerk);
    EXPECT_EQ("555-0101", clerk->Phone());
    EXPECT_EQ("Accounts receivable", clerk->Comments());
}

TEST_F(DemoAdministration, ImageMappings)
{
    const auto invoice = admin->RetrieveImageMapping("INVOICE");
    ASSERT_TRUE(invoice);
    EXPECT_EQ("DOCIMAGE", invoice->JU_App());
    EXPECT_EQ("INVOICE NUMBER", invoice->QV_IndxFld());
    EXPECT_EQ("D", invoice->Map2Type());
    EXPECT_EQ(8, invoice->QV_Len2());
    EXPECT_EQ(12, invoice->LastVer());
    EXPECT_NE(nullptr, admin->RetrieveImageMapping("PAYROLL"));
    EXPECT_EQ(nullptr, admin->RetrieveImageMapping("STOCK"));
}

TEST_F(DemoAdministration, EachImportProfileHasAFileToImport)
{
    const std::string dir = win::joinPath(win::dirName(QV_DEMO_CATALOGUE), "import");
    const struct {
        const char* file;
        const char* importProfile;
        const char* reportProfile;
        const char* firstWords;
    } imports[] = {
        {"INV0325.TXT", "INVIMP", "INVOICE", "SALES LEDGER"},
        {"PAY0325.TXT", "PAYIMP", "PAYROLL", "PAYROLL REGISTER  MARCH 2025"},
        {"STOCK.DAT", "STKIMP", "STOCK", "STOCK ON HAND\r\n\r\nITEM"},
    };
    for (const auto& i : imports) {
        SCOPED_TRACE(i.file);
        const auto profile = admin->RetrieveImportProfile(i.importProfile);
        ASSERT_TRUE(profile);
        const auto before = admin->RetrieveReportVersions(i.reportProfile, 0, 1, 1, 1000);
        ASSERT_TRUE(before);
        EXPECT_EQ(27, admin->ImportFile(win::joinPath(dir, i.file), i.file, profile->CrrtCntl(),
                                        profile->SourceData(), profile->LRecl(), i.importProfile,
                                        i.reportProfile));
        const auto after = admin->RetrieveReportVersions(i.reportProfile, 0, 1, 1, 1000);
        ASSERT_TRUE(after);
        ASSERT_EQ(before->size() + 1, after->size());
        // The new version is listed as the others are: catalogued today, with its size.
        std::uint32_t newest = 0;
        const CQuivVersion* imported = nullptr;
        for (const auto& v : *after)
            if (v.Version() >= newest) {
                newest = v.Version();
                imported = &v;
            }
        ASSERT_NE(imported, nullptr);
        EXPECT_FALSE(imported->DateOfCtlg().empty());
        EXPECT_FALSE(imported->TimeOfCtlg().empty());
        EXPECT_FALSE(imported->ArchiveLabel().empty());
        EXPECT_EQ(imported->FileSize(), std::filesystem::file_size(win::joinPath(dir, i.file)));
        // Opened, it shows the file's own lines (an ANSI control character in the first
        // column is no part of them).
        const auto report = admin->OpenReport(i.reportProfile, imported->Version(), 0, {});
        ASSERT_TRUE(report);
        EXPECT_GE(report->PageCount(), 1u);
        const auto page = report->GetPage(1);
        ASSERT_TRUE(page);
        ASSERT_NE(page->Data(), nullptr);
        EXPECT_NE(std::string(page->Data()).find(i.firstWords), std::string::npos) << page->Data();
        EXPECT_EQ(std::string(page->Data()).find("VELMORA"), std::string::npos);
    }
}

// An imported version moved to another report profile still shows its file's text there.
TEST_F(DemoAdministration, AnImportedVersionKeepsItsTextWhenItMoves)
{
    const std::string file =
        win::joinPath(win::joinPath(win::dirName(QV_DEMO_CATALOGUE), "import"), "INV0325.TXT");
    ASSERT_EQ(27, admin->ImportFile(file, "INV0325.TXT", "1", "2", 0, "INVIMP", "INVOICE"));
    const auto newest = [&](const char* profile) {
        const auto versions = admin->RetrieveReportVersions(profile, 0, 1, 1, 1000);
        std::uint32_t number = 0;
        if (versions)
            for (const auto& v : *versions)
                number = std::max(number, v.Version());
        return number;
    };
    const std::uint32_t imported = newest("INVOICE");
    ASSERT_EQ(0, admin->RecycleReport("INVOICE", imported, "STMTS"));
    const auto report = admin->OpenReport("STMTS", newest("STMTS"), 0, {});
    ASSERT_TRUE(report);
    const auto page = report->GetPage(1);
    ASSERT_TRUE(page);
    EXPECT_NE(std::string(page->Data()).find("SALES LEDGER"), std::string::npos);
    EXPECT_EQ(std::string(page->Data()).find("VELMORA"), std::string::npos);
}

// A page note belongs to its version, not to its number: it follows a version archived
// again under a new number, goes with a deleted one, and is refused to a window still
// open on a version deleted meanwhile, so that no version later given the number shows a
// note written for another.
TEST_F(DemoAdministration, APageNoteStaysWithItsVersionAndNeverReachesOneGivenItsNumber)
{
    const auto numbers = [&] {
        std::vector<std::uint32_t> listed;
        if (const auto versions = admin->RetrieveReportVersions("INVOICE", 0, 1, 1, 1000))
            for (const auto& v : *versions)
                listed.push_back(v.Version());
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    // The note of page 1 of a version as a window opened now reads it.
    const auto noteOf = [&](std::uint32_t version) {
        const auto report = admin->OpenReport("INVOICE", version, 0, {});
        const auto page = report ? report->GetPage(1) : nullptr;
        return page ? report->RetrieveAnnotationData() : std::nullopt;
    };
    enum class Then { ArchivedAgain, Deleted, DeletedWhileOpen, NumberGivenWhileOpen };
    const struct {
        const char* what;
        Then then;
    } cases[] = {
        {"archived again under a new number", Then::ArchivedAgain},
        {"deleted, its number given again", Then::Deleted},
        {"deleted while a window is open on it", Then::DeletedWhileOpen},
        {"its number given to another while a window is open on it", Then::NumberGivenWhileOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = numbers();
        ASSERT_GE(before.size(), 2u);
        const std::uint32_t newest = before.back();
        // The oldest version archived again becomes the newest; the newest one deleted
        // leaves its number to the next version archived.
        const std::uint32_t noted = c.then == Then::ArchivedAgain ? before.front() : newest;
        const auto window = admin->OpenReport("INVOICE", noted, 0, {});
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->GetPage(1));
        const bool savedLate =
            c.then == Then::DeletedWhileOpen || c.then == Then::NumberGivenWhileOpen;
        if (!savedLate) {
            ASSERT_EQ(1, window->SaveAnnotationData("Paid."));
        }
        if (c.then == Then::ArchivedAgain) {
            ASSERT_EQ(0, admin->RecycleReport("INVOICE", noted, ""));
            ASSERT_EQ(numbers().back(), newest + 1);
            EXPECT_EQ(noteOf(newest + 1), std::optional<std::string>("Paid."));
            continue;
        }
        ASSERT_EQ(1, admin->DeleteReportVersion("INVOICE", newest));
        // The window still open on the deleted version is told its note was not kept,
        // before and after the oldest version archived again takes the freed number.
        if (c.then == Then::DeletedWhileOpen) {
            EXPECT_EQ(0, window->SaveAnnotationData("Paid."));
        }
        ASSERT_EQ(0, admin->RecycleReport("INVOICE", before.front(), ""));
        ASSERT_EQ(numbers().back(), newest);
        if (c.then == Then::NumberGivenWhileOpen) {
            EXPECT_EQ(0, window->SaveAnnotationData("Paid."));
            // Nor does it read the notes of the version that took the number.
            const auto holder = admin->OpenReport("INVOICE", newest, 0, {});
            ASSERT_TRUE(holder && holder->GetPage(1));
            ASSERT_EQ(1, holder->SaveAnnotationData("Checked."));
            EXPECT_EQ(window->GetPageNumsWithAnnot(0), std::nullopt);
            ASSERT_EQ(1, holder->SaveAnnotationData(""));
        }
        EXPECT_EQ(noteOf(newest), std::optional<std::string>(""));
    }
}

// The codes of the demo's import profiles are those the import profile dialogs offer:
// source data 1, 2, 5 or 6, carriage control 1, 2 or 3.
TEST_F(DemoAdministration, ImportProfilesCarryTheCodesTheDialogsOffer)
{
    for (const char* name : {"INVIMP", "PAYIMP", "STKIMP"}) {
        SCOPED_TRACE(name);
        const auto profile = admin->RetrieveImportProfile(name);
        ASSERT_TRUE(profile);
        EXPECT_NE(std::string("1256").find(profile->SourceData()), std::string::npos)
            << profile->SourceData();
        EXPECT_NE(std::string("123").find(profile->CrrtCntl()), std::string::npos)
            << profile->CrrtCntl();
        EXPECT_EQ(profile->SourceData().size(), 1u);
        EXPECT_EQ(profile->CrrtCntl().size(), 1u);
    }
}

// Each hit of the demo's custom index opens a page that holds its values on the hit's line,
// and every page of a version carries that version's date.
TEST_F(DemoAdministration, CustomIndexHitsOpenPagesThatHoldTheirValues)
{
    std::vector<testserver::CustomMatch> hits;
    server.inspect([&](testserver::ServerState& s) {
        const auto* custom = testserver::findCustomIndex(s.catalogue, 101);
        ASSERT_NE(custom, nullptr);
        hits = custom->matches;
    });
    ASSERT_FALSE(hits.empty());
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.results);
        const auto report = admin->OpenReport(hit.profile, hit.version, 0, {});
        ASSERT_TRUE(report);
        const auto page = report->GetPage(hit.page);
        ASSERT_TRUE(page);
        const auto lines = testserver::PageGenerator::lines(page->Data());
        ASSERT_GE(lines.size(), hit.line);
        const std::string& line = lines[hit.line - 1];
        const std::string account = hit.results.substr(0, 10);
        const std::string invoice = hit.results.substr(11, 8);
        std::string amount = hit.results.substr(20);
        std::erase(amount, ',');
        EXPECT_EQ(testserver::PageGenerator::cut(line, 2, 10), account) << line;
        EXPECT_EQ(testserver::PageGenerator::cut(line, 50, 8), invoice) << line;
        EXPECT_NE(testserver::PageGenerator::cut(line, 70, 14).find(amount), std::string::npos)
            << line;
    }
}

// Each version a master index key was found in holds the key on one of its first pages.
TEST_F(DemoAdministration, MasterIndexKeysStandOnTheirVersionsPages)
{
    std::vector<testserver::MasterIndexHit> hits;
    server.inspect([&](testserver::ServerState& s) {
        for (const auto& m : s.catalogue.masterIndexes)
            hits.insert(hits.end(), m.hits.begin(), m.hits.end());
    });
    ASSERT_FALSE(hits.empty());
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.key + " in " + hit.profile + " " + std::to_string(hit.version));
        const auto report = admin->OpenReport(hit.profile, hit.version, 0, {});
        ASSERT_TRUE(report);
        bool found = false;
        for (std::uint32_t n = 1; !found && n <= std::min(report->PageCount(), 5u); ++n)
            if (const auto page = report->GetPage(n))
                found = std::string(page->Data()).find(hit.key) != std::string::npos;
        EXPECT_TRUE(found);
    }
}

TEST_F(DemoAdministration, AVersionsPagesCarryItsRunDate)
{
    const auto versions = admin->RetrieveReportVersions("INVOICE", 0, 1, 1, 1000);
    ASSERT_TRUE(versions);
    ASSERT_GE(versions->size(), 2u);
    std::vector<std::string> dates;
    for (const auto& v : {versions->front(), versions->back()}) {
        const auto report = admin->OpenReport("INVOICE", v.Version(), 0, {});
        ASSERT_TRUE(report);
        const auto page = report->GetPage(2);
        ASSERT_TRUE(page);
        const std::string date = v.ReportDate();
        ASSERT_EQ(date.size(), 8u);
        const std::string shown =
            "RUN DATE " + date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
        EXPECT_NE(std::string(page->Data()).find(shown), std::string::npos) << shown;
        dates.push_back(date);
    }
    EXPECT_NE(dates[0], dates[1]);
}

// The logon policy dialog accepts each value as the demo server first gives it.
TEST_F(DemoAdministration, LogonDefaultsLieInsideThePolicyRanges)
{
    const auto defaults = admin->RetrieveLogonDefaults();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->PasswordMinLength(), 4);
    EXPECT_GE(defaults->PasswordDuration(), 1);
    EXPECT_LE(defaults->PasswordDuration(), 365);
    EXPECT_GE(defaults->LogonAttempts(), 0);
    EXPECT_LE(defaults->LogonAttempts(), 99);
    EXPECT_GE(defaults->IdleLogoffTime(), 0);
    EXPECT_LE(defaults->IdleLogoffTime(), 3600);
}

// Each field of INVOICE's demo templates stands over the ledger column it is named for,
// on every detail line between the page's header and footer lines.
TEST_F(DemoAdministration, TheInvoiceTemplatesFrameTheirLedgerColumnsOnTheDetailLines)
{
    std::size_t seen = 0;
    server.inspect([&](testserver::ServerState& s) {
        const testserver::Profile* invoice = testserver::findProfile(s.catalogue, "INVOICE");
        ASSERT_NE(invoice, nullptr);
        for (const auto& t : invoice->exportTemplates) {
            SCOPED_TRACE(t.name);
            EXPECT_EQ(t.headerRows, testserver::PageGenerator::kHeaderLines);
            EXPECT_EQ(t.footerRows, testserver::PageGenerator::kFooterLines);
            for (const auto& f : t.fields) {
                SCOPED_TRACE(f.column);
                const auto& ledger = testserver::ledgerFields();
                const auto named = std::find_if(ledger.begin(), ledger.end(),
                                                [&](const auto& l) { return f.column == l.name; });
                ASSERT_NE(named, ledger.end());
                EXPECT_EQ(f.level, "1");                                    // a detail field
                EXPECT_EQ(f.line, testserver::PageGenerator::kHeaderLines); // counted from 0
                EXPECT_EQ(f.col + 1, named->column);                        // likewise
                EXPECT_EQ(f.width, named->length);
                // The viewer takes the field's type from its standard test: the same type.
                ASSERT_FALSE(f.tests.empty());
                EXPECT_EQ(f.tests[0].name, "(none)");
                EXPECT_EQ(f.tests[0].type, f.type[0] - 'b');
                EXPECT_EQ(f.tests[0].type, f.column == "AMOUNT" ? 17 : 0);
                ++seen;
            }
        }
    });
    EXPECT_EQ(seen, 5u);
}

} // namespace

namespace {

// Whether a text from a page passes the check of an index field of the type: numeric (1),
// alphanumeric (2), a date laid out YYYY/MM/DD (6); the demo uses no other.
bool fitsType(const std::string& text, int type)
{
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    switch (type) {
    case 1: return !t.empty() && t.find_first_not_of("0123456789 ") == std::string::npos;
    case 2: return true;
    case 6: return t.size() == 10 && t[4] == '/' && t[7] == '/';
    default: return false;
    }
}

} // namespace

// Each demo profile's pages are of its own kind; rows are dated on or before their
// version's run date; every index field's text fits its type; and an account keeps its
// customer from one INVOICE version to the next.
TEST_F(DemoAdministration, EachProfilesPagesAreOfItsKindDatedByTheirRunAndFitTheirIndexes)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"INVOICE", "SALES LEDGER BY ACCOUNT"},
        {"OLDINV", "SALES LEDGER BY ACCOUNT"},
        {"PAYROLL", "MONTHLY PAYROLL REGISTER"},
        {"STAFF", "STAFF LIST BY DEPARTMENT"},
        {"STOCK", "STOCK ON HAND BY ITEM"},
        {"GLEDGER", "GENERAL LEDGER DETAIL"},
        {"TRIALBL", "TRIAL BALANCE"},
        {"STMTS", "CUSTOMER STATEMENTS"},
        {"SALESRP", "SALES BY REGION"},
        {"COMMISS", "SALES COMMISSION STATEMENT"},
        {"DELIVER", "DELIVERY NOTES"},
    };
    std::map<std::string, std::string> customerOfAccount;
    for (const auto& [name, heading] : kinds) {
        SCOPED_TRACE(name);
        testserver::Profile profile;
        server.inspect([&](testserver::ServerState& s) {
            const testserver::Profile* p = testserver::findProfile(s.catalogue, name);
            ASSERT_NE(p, nullptr);
            profile = *p;
        });
        ASSERT_FALSE(profile.versions.empty());
        const auto& columns = testserver::pageColumns(profile.pageKind);
        for (const testserver::Version& v : {profile.versions.front(), profile.versions.back()}) {
            const auto report = admin->OpenReport(name, v.number, 0, {});
            ASSERT_TRUE(report);
            for (const std::uint32_t n : {1u, report->PageCount()}) {
                const auto page = report->GetPage(n);
                ASSERT_TRUE(page);
                const auto lines = testserver::PageGenerator::lines(page->Data());
                ASSERT_GT(lines.size(), 6u);
                EXPECT_NE(lines[1].find(heading), std::string::npos) << lines[1];
                for (std::size_t at = testserver::PageGenerator::kHeaderLines;
                     at < lines.size() && lines[at].find_first_not_of(' ') == 1; ++at) {
                    const std::string& line = lines[at];
                    for (const auto& c : columns) {
                        const std::string_view column(c.name);
                        if (column != "DATE" && column != "STARTED") continue;
                        EXPECT_LE(testserver::PageGenerator::cut(line, c.column, 8), v.reportDate)
                            << line;
                    }
                    for (const auto& index : profile.indexes)
                        for (const auto& f : index.fields)
                            EXPECT_TRUE(fitsType(
                                testserver::PageGenerator::cut(line, f.column, f.length), f.type))
                                << f.name << ": " << line;
                    if (std::string_view(name) == "INVOICE") {
                        const std::string account = testserver::PageGenerator::cut(line, 2, 10);
                        const std::string customer = testserver::PageGenerator::cut(line, 14, 24);
                        const auto [known, added] = customerOfAccount.emplace(account, customer);
                        EXPECT_EQ(known->second, customer) << account;
                    }
                }
            }
        }
    }
}
