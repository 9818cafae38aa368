// What the demo catalogue offers an administrator: users with and without assigned export
// templates, image mappings, and import profiles with local files to import (the files
// beside the catalogue, under import/).
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQuivClient.h"

#include "platform/win/Paths.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(before->size() + 1, after->size());
    }
}

} // namespace
