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
#include <memory>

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
    } imports[] = {
        {"INV0325.TXT", "INVIMP", "INVOICE"},
        {"PAY0325.TXT", "PAYIMP", "PAYROLL"},
        {"STOCK.DAT", "STKIMP", "STOCK"},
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
    }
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
                ++seen;
            }
        }
    });
    EXPECT_EQ(seen, 5u);
}

} // namespace
