#pragma once
// Installs the logon family's openers (desk/common/LogonOpeners.h).
namespace desk {

void installLogonOpeners();

} // namespace desk
