// Loading the JSON catalogue.
#include "testserver/CatalogueSections.h"

#include <gtest/gtest.h>

using namespace testserver;

namespace {

// Tests which JSON texts load as a catalogue and what the error says when one does not. This
// helper turns a refusal into its message, so that a table of bad texts can be checked against the
// words each message must contain. It catches CatalogueError alone; another exception type escapes
// and fails the test. The remaining tests read loaded users and their defaults.
std::string loadError(const std::string& json)
{
    try {
        parseCatalogue(json);
    } catch (const CatalogueError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Catalogue, DemoCatalogueLoads)
{
    const Catalogue demo = loadCatalogue(QV_DEMO_CATALOGUE);
    const User* admin = demo.findUser("ADMIN");
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->authority, 1);
    EXPECT_TRUE(admin->showLogon);
    const User* expired = demo.findUser("EXPIRED");
    ASSERT_NE(expired, nullptr);
    EXPECT_TRUE(expired->expired);
    // User ids are matched by case: ADMIN exists, admin does not.
    EXPECT_EQ(demo.findUser("admin"), nullptr);
    ASSERT_EQ(demo.security.indexes.size(), 1u);
    EXPECT_EQ(demo.security.indexes[0].criteria.at(0).securityField, "EMPLOYEE");
}

TEST(Catalogue, UserFieldsWithTheirDefaults)
{
    const Catalogue c = parseCatalogue(R"({"users": [
        {"id": "CLERK", "password": "pw", "authority": 2, "department": "B\u00fcro",
         "mustChange": true, "disabled": true, "activeFrom": "20240101", "activeTo": "20241231"},
        {"id": "PLAIN", "password": "pw", "authority": 3}
    ]})");
    const User* clerk = c.findUser("CLERK");
    ASSERT_NE(clerk, nullptr);
    EXPECT_EQ(clerk->department, "B\xFCro"); // kept as Windows-1252, as the wire carries it
    EXPECT_TRUE(clerk->mustChange);
    EXPECT_TRUE(clerk->disabled);
    // The active dates are the time span its profile reads back: day numbers that count.
    EXPECT_EQ(clerk->expDateMarker, kTimeSpanMarker);
    // Days counted from 30 December 1899: 1 January 2024 is 45292, and 31 December lies 365 days
    // later in that leap year.
    EXPECT_EQ(clerk->startDate, 45292);
    EXPECT_EQ(clerk->endDate, 45657);
    const User* plain = c.findUser("PLAIN");
    EXPECT_EQ(plain->department, "");
    EXPECT_FALSE(plain->showLogon || plain->expired || plain->mustChange || plain->disabled);
    // Without active dates the marker stays 0, so the zero start date is not read as part of a
    // time span.
    EXPECT_EQ(plain->expDateMarker, 0);
    EXPECT_EQ(plain->startDate, 0);
}

TEST(Catalogue, ValuesTheWireCannotCarryAreRefusedWithTheirPlace)
{
    // Each mention is a fragment of the message, often with the user or field at fault. The two
    // activeTo rows differ: 2024-1-1 has the wrong form, while 20240230 has the right form but
    // names no real day.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"noSuchSection": []})", "unknown section \"noSuchSection\""},
        {R"({"users": {}})", "must be an array"},
        {R"({"users": [{"id": "TOOLONGID", "password": "p", "authority": 3}]})", "\"id\""},
        {R"({"users": [{"id": "A", "password": "p", "authority": 4}]})", "user A: \"authority\""},
        {R"({"users": [{"id": "A", "authority": 3}]})", "\"password\" is missing"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3},
                       {"id": "A", "password": "q", "authority": 3}]})",
         "listed twice"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3, "department": "\u4e00"}]})",
         "cannot carry"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3, "activeTo": "2024-1-1"}]})",
         "YYYYMMDD"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3, "activeTo": "20240230"}]})",
         "user A: \"activeTo\" is no date of the calendar"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3, "showLogon": 1}]})",
         "true or false"},
        {R"({"users": [{"id": "A", "password": "p", "authority": 3, "exportTemplates": ["X"]}]})",
         "user A: \"exportTemplates\""},
        {R"({"imageMappings": [{"profile": "INVOICE", "maps": [{}, {}, {}, {}, {}]}]})",
         "image mapping INVOICE: at most four"},
        {R"({"imageMappings": [{"profile": "INVOICE"}, {"profile": "INVOICE"}]})", "listed twice"},
        {R"({"imageMappings": [{"profile": "TOOLONGP"}]})", "\"profile\""},
        {"[1, 2]", "JSON object"},
        {"{", "not valid JSON"},
    };
    // The second call runs only when the expectation fails, to print the message actually given.
    for (const auto& c : cases)
        EXPECT_NE(loadError(c.json).find(c.mentions), std::string::npos) << c.json << "\n"
                                                                         << loadError(c.json);
}

TEST(Catalogue, MissingFileNamesThePath)
{
    try {
        loadCatalogue("/nonexistent/catalogue.json");
        // Reached only if the load succeeds; FAIL records a fatal failure and returns.
        FAIL();
    } catch (const CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/catalogue.json"), std::string::npos);
    }
}
