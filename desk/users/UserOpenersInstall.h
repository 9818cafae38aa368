#pragma once
// Installs the user family's openers (desk/common/UserOpeners.h).
namespace desk {

void installUserOpeners();

} // namespace desk
