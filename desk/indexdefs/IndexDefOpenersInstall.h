#pragma once
// Installs the index definition family's openers (desk/common/IndexDefOpeners.h).
namespace desk {

void installIndexDefOpeners();

} // namespace desk
