// The Client's archive group and department lists and its single-version lookup, against
// the stand-in server.
#include "qvlink/automation/tests/VersionFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace qvlink;
using namespace com;
using qvtest::objectIn;

namespace {

class ClientListsTest : public qvtest::VersionTest {
protected:
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        c.archiveGroups = {"ARCH1", "ARCH2", "ARCH3"};
        c.departments = {"ACCOUNTS", "SALES"};
        start(std::move(c));
    }
};

} // namespace

// An out VARIANT of a type the list cannot store into takes nothing, yet the step counts:
// the walk goes on with the next name.
TEST_F(ClientListsTest, NamesOutByTheVariantsType)
{
    Variant number(std::int32_t{5});
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetFirstArchiveGroup(&number, &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(number.vt, VT_I4);
    Variant name;
    ASSERT_EQ(client->GetNextArchiveGroup(&name, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    ASSERT_EQ(name.vt, VT_BSTR);
    EXPECT_EQ(Bstr::copyOf(name.bstrVal).str(), u"ARCH2");

    // By reference: written where the VARIANT points.
    Bstr target;
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BYREF | VT_BSTR;
    byRef.pbstrVal = target.out();
    ASSERT_EQ(client->GetFirstDepartment(&byRef, &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(target.str(), u"ACCOUNTS");
    ASSERT_EQ(client->GetNextDepartment(&name, &stat), win::S_OK);
    EXPECT_EQ(Bstr::copyOf(name.bstrVal).str(), u"SALES");
    ASSERT_EQ(client->GetNextDepartment(&name, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
}

TEST_F(ClientListsTest, OneVersionOnlyWhenItsNumberIsThere)
{
    Variant out;
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetReportVersion(Bstr(u"LEDGER").get(), 2, &out, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<IReportCatalog> version = objectIn<IReportCatalog>(out);
    ASSERT_TRUE(version);
    std::int32_t number = 0;
    ASSERT_EQ(version->get_Version(&number), win::S_OK);
    EXPECT_EQ(number, 2);

    // Version 0 is not there: the next one up is not returned in its place.
    Variant none;
    ASSERT_EQ(client->GetReportVersion(Bstr(u"LEDGER").get(), 0, &none, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(none.vt, VT_EMPTY);
    ASSERT_EQ(client->GetReportVersion(Bstr(u"LEDGER").get(), 3, &none, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
}
