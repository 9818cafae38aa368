// A deleted user leaves nothing behind. The catalogue after CLERK's deletion must be the
// catalogue loaded without CLERK: every mention of it taken out of every section the file
// holds, so that a table added later that names users is checked by naming CLERK in the
// fixture.
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace userdeletion {

using namespace testserver;
using qvtest::field;
using qvtest::i32;
using Json = nlohmann::json;

constexpr const char* kUser = "CLERK";
constexpr std::uint8_t kDeleteUser = 81, kUpdateUserCommands = 175;

bool names(const Json& j, const std::string& user)
{
    return j.is_string() && j.get<std::string>() == user;
}

// `j` without the user: a text naming it taken out of a list, an entry of a list that
// names it in a member taken out with it. The one thing kept is an export template the
// user owned: it stays for whoever is assigned it, owned by nobody.
Json without(const Json& j, const std::string& user, bool templates = false)
{
    if (j.is_object()) {
        Json out = Json::object();
        for (const auto& [key, value] : j.items())
            out[key] = without(value, user, key == "exportTemplates");
        return out;
    }
    if (!j.is_array()) return j;
    Json out = Json::array();
    for (Json e : j) {
        if (names(e, user)) continue;
        if (e.is_object()) {
            const auto named =
                std::find_if(e.begin(), e.end(), [&](const Json& v) { return names(v, user); });
            if (named != e.end()) {
                if (!(templates && named.key() == "owner")) continue;
                *named = "";
            }
        }
        out.push_back(without(e, user));
    }
    return out;
}

// The demo catalogue with CLERK in every section that can name a user, beside what the
// demo gives it already (groups, template lists and a template, an access group, a
// supervisor, a custom index).
Json fixture()
{
    std::ifstream in(QV_DEMO_CATALOGUE);
    Json j = Json::parse(in);
    Json& s = j["security"];
    s["supervisorGroups"][0]["members"].push_back(kUser);
    s["fieldValues"].push_back({{"owner", kUser}, {"field", "REGION"}, {"value", "SOUTH"}});
    Json index = s["indexes"][0];
    index["owner"] = kUser;
    s["indexes"].push_back(index);
    s["supervisions"].push_back({{"supervisor", kUser}, {"users", {"SALES"}}});
    j["reportRights"] = Json::array({{{"user", kUser}, {"profile", "INVOICE"}}});
    return j;
}

TEST(UserDeletion, ADeletedUserLeavesNothingInAnyTable)
{
    qvtest::TempRegistry registry;
    const Json withUser = fixture();
    TestServer server{parseCatalogue(withUser.dump())};
    server.start();
    WireConnection admin(server, Port::Logon);
    admin.logOn("ADMIN", "ADMIN1");
    // Its command security, which only a request stores.
    ASSERT_EQ(admin.send(kUpdateUserCommands,
                         field(kUser, 9) + field("", 8) + std::string(2 * 37 * 4, '\1')),
              0);
    ASSERT_EQ(admin.send(kDeleteUser, field(kUser, 9)), 0);

    Catalogue left = parseCatalogue(without(withUser, kUser).dump());
    Catalogue deleted;
    server.inspect([&](ServerState& s) { deleted = s.catalogue; });
    // The user table tells records apart by when they joined: compared by the users alone.
    EXPECT_TRUE(std::equal(deleted.users.begin(), deleted.users.end(), left.users.begin(),
                           left.users.end()));
    deleted.users = left.users;
    EXPECT_TRUE(deleted.reportGroups == left.reportGroups);
    EXPECT_TRUE(deleted.profiles == left.profiles);
    EXPECT_TRUE(deleted.customIndexes == left.customIndexes);
    EXPECT_TRUE(deleted.templateAssignments == left.templateAssignments);
    EXPECT_TRUE(deleted.security == left.security);
    EXPECT_TRUE(deleted.reportContent == left.reportContent);
    EXPECT_TRUE(deleted == left);
}

} // namespace userdeletion
