#pragma once
// Installs the profile administration family's openers (desk/common/ProfileOpeners.h).
namespace desk {

void installProfileOpeners();

} // namespace desk
