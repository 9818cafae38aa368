#pragma once
// Installs the access family's openers (desk/common/AccessOpeners.h).
namespace desk {

void installAccessOpeners();

} // namespace desk
