#pragma once
// Installs the index search family's openers (desk/common/SearchOpeners.h).
namespace desk {

void installSearchOpeners();

} // namespace desk
