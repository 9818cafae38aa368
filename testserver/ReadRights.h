#pragma once
// Who may read what the server holds of a report profile, of an owner of access rules or
// of an export template. A user reads the profiles its report groups give it (the ones it
// may open), and what is its own; an administrator what it administers.
#include "testserver/Catalogue.h"

#include <string_view>

namespace testserver {

// Whether `reader` may open the profile's versions, and so read its versions and
// definitions: an administrator every profile, a user those of its report groups.
[[nodiscard]] bool maySeeProfile(const Catalogue& c, const User& reader, std::string_view profile);

// Whether `reader` may read what `owner` holds (its access rules, report groups, custom
// index, template lists): its own; a system administrator everyone's; a department
// administrator the users it administers. An access group's only a system administrator.
[[nodiscard]] bool mayReadOwner(const Catalogue& c, const User& reader, std::string_view owner);

// Whether the user is offered the profile's template: the templates assigned to it, or,
// while it has no list stored for the profile, the ones it owns.
[[nodiscard]] bool templateOffered(const Catalogue& c, std::string_view user,
                                   const Profile& profile, const ExportTemplateDef& t);

// Whether `by` may change or delete the template: its owner's own, a system administrator's
// every one, a department administrator's those of the users it administers.
[[nodiscard]] bool mayChangeTemplate(const Catalogue& c, const User& by, std::string_view owner);

} // namespace testserver
