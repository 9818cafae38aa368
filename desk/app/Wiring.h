#pragma once
// Connects the window families: each installs the openers through which the others open
// its windows. The one place that knows every family.
namespace desk {

void installOpeners();

} // namespace desk
