#pragma once
// Installs the access family's openers (desk/common/UserOpeners.h, AccessOpeners.h).
namespace desk {

void installAccessOpeners();

} // namespace desk
