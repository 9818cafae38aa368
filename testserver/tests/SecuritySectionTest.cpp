// The security section of the JSON catalogue: security fields, the values each owner
// holds and security indexes with their criteria, kept in the order the server pages.
#include "testserver/CatalogueSections.h"

#include <gtest/gtest.h>

#include <string>

using namespace testserver;

namespace {

// Feeds JSON text straight to parseCatalogue, with no server running, and checks the security
// tables it returns. One test gives rows out of order and expects them sorted, with omitted
// members left empty. The other gives documents that each break a size limit and expects
// CatalogueError.
TEST(SecuritySection, FieldsValuesAndIndexesLoadSorted)
{
    const Catalogue c = parseCatalogue(R"({"security": {
        "fields": [{"name": "REGION", "description": "Sales region"}, {"name": "DEPT"}],
        "fieldValues": [{"owner": "JDOE", "field": "REGION", "value": "SOUTH"},
                        {"owner": "JDOE", "field": "REGION", "value": "NORTH"},
                        {"owner": "ADMIN", "field": "DEPT", "value": "IT"}],
        "indexes": [{"owner": "PAYVIEW", "profile": "PAYROLL", "number": 2},
                    {"owner": "PAYVIEW", "profile": "PAYROLL", "number": 1,
                     "criteria": [{"indexField": 3, "compare": 7, "securityField": "REGION",
                                   "connector": 3, "order": 1}]}]}})");
    const SecurityCatalogue& s = c.security;
    // The size is asserted before indexing, so a short table ends the test instead of reading past
    // the vector.
    ASSERT_EQ(s.fields.size(), 2u);
    EXPECT_EQ(s.fields[0].name, "DEPT");
    EXPECT_EQ(s.fields[0].description, "");
    EXPECT_EQ(s.fields[1].description, "Sales region");
    ASSERT_EQ(s.fieldValues.size(), 3u);
    EXPECT_EQ(s.fieldValues[0].owner, "ADMIN");
    // Both JDOE rows share owner and field, so the value decides: NORTH moves ahead of SOUTH
    // although it was listed second.
    EXPECT_EQ(s.fieldValues[1].value, "NORTH");
    ASSERT_EQ(s.indexes.size(), 2u);
    EXPECT_EQ(s.indexes[0].number, 1);
    ASSERT_EQ(s.indexes[0].criteria.size(), 1u);
    EXPECT_EQ(s.indexes[0].criteria[0].indexField, 3);
    EXPECT_EQ(s.indexes[0].criteria[0].compareOp, 7);
    EXPECT_EQ(s.indexes[0].criteria[0].securityField, "REGION");
    EXPECT_TRUE(s.indexes[1].criteria.empty());
}

TEST(SecuritySection, ValuesTheWireCannotCarryAreRefused)
{
    // Builds 101 criteria with orders 1 to 101, separated by commas except before the first.
    std::string many;
    for (int i = 1; i <= 101; ++i)
        many +=
            std::string(i == 1 ? "" : ",") +
            R"({"indexField": 1, "compare": 1, "securityField": "F", "connector": 3, "order": )" +
            std::to_string(i) + "}";
    // In order: an empty name, a name of 31 characters, an owner of 9, a profile of 8 (PAYROLL,
    // with 7, loads above), a number too large for one byte, and the 101 criteria.
    const std::string cases[] = {
        R"({"security": {"fields": [{"name": ""}]}})",
        R"({"security": {"fields": [{"name": "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"}]}})",
        R"({"security": {"fieldValues": [{"owner": "ABCDEFGHI", "field": "F", "value": "V"}]}})",
        R"({"security": {"indexes": [{"owner": "O", "profile": "PAYROLL1", "number": 1}]}})",
        R"({"security": {"indexes": [{"owner": "O", "profile": "P", "number": 256}]}})",
        R"({"security": {"indexes": [{"owner": "O", "profile": "P", "number": 1, "criteria": [)" +
            many + "]}]}}",
    };
    for (const auto& json : cases)
        EXPECT_THROW(parseCatalogue(json), CatalogueError) << json;
}

} // namespace
