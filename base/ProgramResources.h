#pragma once
// The running program's resources as the library reads them: its string table (texts by
// id, such as a service's names) and its version information ("ProductVersion" and the
// like). A program has no resource section here, so it puts its resources in at start-up,
// before the library's classes read them; each is one table per process.
#include <string>

namespace qvbase {

void SetStringResource(unsigned id, std::string text);
// False, and `text` emptied, when the program has no string of that id.
bool LoadStringResource(unsigned id, std::string& text);

void SetVersionResource(std::string key, std::string value);
// The value of the key, compared with regard to case as the version block's keys are;
// empty when the program has none.
std::string VersionResourceValue(const std::string& key);

} // namespace qvbase
