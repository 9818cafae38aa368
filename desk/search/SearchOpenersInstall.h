#pragma once
// Installs the index search family's openers (desk/server/SearchOpeners.h).
namespace desk {

void installSearchOpeners();

} // namespace desk
