// The "users" section: one object per user.
//
//   {"id": "CLERK", "password": "clerk1", "authority": 3, "department": "ACCOUNTS",
//    "name": "Carol Clerk",
//    "showLogon": false, "expired": false, "mustChange": false, "disabled": false,
//    "activeFrom": "20240101", "activeTo": "20991231"}
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"

namespace testserver {

namespace {

// Widths of the logon request and reply fields, less their terminators.
constexpr std::size_t kIdChars = 8;
constexpr std::size_t kDepartmentChars = 20;
constexpr std::size_t kNameChars = 50;

} // namespace

void loadUsers(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& entry : json::arrayOfObjects(section)) {
        User user;
        user.id = json::text(entry, "id", kIdChars);
        try {
            if (user.id.empty()) throw CatalogueError("\"id\" is empty");
            if (catalogue.findUser(user.id) != nullptr) throw CatalogueError("listed twice");
            user.password = json::text(entry, "password", kIdChars);
            user.authority = static_cast<int>(json::integer(entry, "authority", 1, 3));
            user.department = json::text(entry, "department", kDepartmentChars, "");
            user.name = json::text(entry, "name", kNameChars, "");
            user.showLogon = json::flag(entry, "showLogon");
            user.expired = json::flag(entry, "expired");
            user.mustChange = json::flag(entry, "mustChange");
            user.disabled = json::flag(entry, "disabled");
            user.activeFrom = json::date(entry, "activeFrom");
            user.activeTo = json::date(entry, "activeTo");
        } catch (const CatalogueError& e) {
            throw CatalogueError("user " + user.id + ": " + e.what());
        }
        catalogue.users.push_back(std::move(user));
    }
}

} // namespace testserver
