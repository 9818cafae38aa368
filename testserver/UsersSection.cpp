// The "users" section: one object per user.
//
//   {"id": "CLERK", "password": "clerk1", "authority": 3, "department": "ACCOUNTS",
//    "name": "Carol Clerk",
//    "showLogon": false, "expired": false, "mustChange": false, "disabled": false,
//    "activeFrom": "20240101", "activeTo": "20991231",
//    "phone": "555-0100", "comments": "...",
//    "exportTemplates": {"INVOICE": ["Invoice amounts"]}}
//
// "activeFrom" and "activeTo" (either may stand alone, both inclusive) are the user's time
// span, read back through its profile as the dates of a time-limited user.
// "exportTemplates" lists, per report profile, the export templates assigned to the user;
// a user without it is offered the templates of its own.
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"
#include "testserver/DayNumber.h"

#include <unordered_set>

namespace testserver {

namespace {

// Widths of the logon request and reply fields, less their terminators.
constexpr std::size_t kIdChars = 8;
constexpr std::size_t kDepartmentChars = 20;
constexpr std::size_t kNameChars = 50;
constexpr std::size_t kPhoneChars = 15;
constexpr std::size_t kCommentChars = 55;
constexpr std::size_t kProfileChars = 7;
constexpr std::size_t kTemplateChars = 30;

void loadAssignments(const nlohmann::json& entry, const std::string& user, Catalogue& catalogue)
{
    if (!entry.contains("exportTemplates")) return;
    const auto& byProfile = entry.at("exportTemplates");
    if (!byProfile.is_object())
        throw CatalogueError("\"exportTemplates\" must map report profiles to template names");
    for (const auto& [profile, names] : byProfile.items()) {
        TemplateAssignment a;
        a.user = user;
        a.profile = json::text(nlohmann::json{{"profile", profile}}, "profile", kProfileChars);
        if (!names.is_array()) throw CatalogueError("profile " + a.profile + ": must list names");
        for (const auto& n : names)
            a.templates.push_back(json::text(nlohmann::json{{"name", n}}, "name", kTemplateChars));
        catalogue.templateAssignments.push_back(std::move(a));
    }
}

std::int32_t dayOf(const std::string& yyyymmdd, const char* key)
{
    const auto day = dayNumber(yyyymmdd);
    if (!day) throw CatalogueError(std::string("\"") + key + "\" is no date of the calendar");
    return *day;
}

} // namespace

void loadUsers(const nlohmann::json& section, Catalogue& catalogue)
{
    // Read in the file's order, then put in id order in one step.
    std::vector<User> users(catalogue.users.begin(), catalogue.users.end());
    std::unordered_set<std::string> ids;
    for (const User& u : users)
        ids.insert(u.id);
    for (const auto& entry : json::arrayOfObjects(section)) {
        User user;
        user.id = json::text(entry, "id", kIdChars);
        try {
            if (user.id.empty()) throw CatalogueError("\"id\" is empty");
            if (!ids.insert(user.id).second) throw CatalogueError("listed twice");
            user.password = json::text(entry, "password", kIdChars);
            user.authority = static_cast<int>(json::integer(entry, "authority", 1, 3));
            user.department = json::text(entry, "department", kDepartmentChars, "");
            user.name = json::text(entry, "name", kNameChars, "");
            user.showLogon = json::flag(entry, "showLogon");
            user.expired = json::flag(entry, "expired");
            user.mustChange = json::flag(entry, "mustChange");
            user.disabled = json::flag(entry, "disabled");
            // The catalogue's active dates are the time span a profile stores.
            const auto from = json::date(entry, "activeFrom");
            const auto to = json::date(entry, "activeTo");
            if (from || to) {
                user.expDateMarker = kTimeSpanMarker;
                user.startDate = from ? dayOf(*from, "activeFrom") : 0;
                user.endDate = to ? dayOf(*to, "activeTo") : 0;
            }
            user.phone = json::text(entry, "phone", kPhoneChars, "");
            user.comments = json::text(entry, "comments", kCommentChars, "");
            loadAssignments(entry, user.id, catalogue);
        } catch (const CatalogueError& e) {
            throw CatalogueError("user " + user.id + ": " + e.what());
        }
        users.push_back(std::move(user));
    }
    if (const auto twice = catalogue.users.assign(std::move(users)))
        throw CatalogueError("user " + *twice + ": listed twice");
}

} // namespace testserver
