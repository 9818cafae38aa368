#pragma once
// What deleting a user takes from the catalogue. A user id is given again once its user is
// gone, and the new user must start with nothing of the old one, so every table that holds
// something for a user by its id is cleared here, and only here.
#include "testserver/Catalogue.h"

#include <string>

namespace testserver {

// Removes the user and what the catalogue holds for it: its report group memberships,
// export template lists and the templates' ownership (the templates stay for whoever is
// assigned them, owned by nobody), its access rules, group memberships and supervisions,
// its command security on the administration and report sides, and its custom index
// assignments. False when there was no such user.
bool deleteUser(Catalogue& c, const std::string& id);

} // namespace testserver
