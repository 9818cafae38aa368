#pragma once
// Installs the index definition family's openers (desk/server/IndexDefOpeners.h).
namespace desk {

void installIndexDefOpeners();

} // namespace desk
