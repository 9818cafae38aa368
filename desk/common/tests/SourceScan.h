#pragma once
// Reading the program's sources for the scans that hold desk/ to its gateways: the members
// the type library declares, the sources below desk/ as code (comments and literals blanked),
// the arguments of a call, and the check of a scan's findings against its list of files
// still waiting to be moved.
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace desk::scan {

namespace fs = std::filesystem;

[[nodiscard]] std::string readFile(const fs::path& path);

// Each member of the type library: its name and the numbers of parameters it is declared
// with (a name may stand in several interfaces).
using Members = std::map<std::string, std::set<std::size_t>>;
[[nodiscard]] Members membersOf(const fs::path& root);

// The text with comments, strings and character literals blanked (line breaks kept).
[[nodiscard]] std::string codeOnly(const std::string& text);

// The number of arguments of the call whose argument list starts at `from`.
[[nodiscard]] std::size_t argumentsAt(const std::string& code, std::size_t from);

// The line (from 1) of a place in a text.
[[nodiscard]] std::size_t lineAt(const std::string& code, std::size_t at);

// Whether a call of `name` in that file is taken for a method of desk's own that shares a
// member's name and number of arguments.
[[nodiscard]] bool ownMethod(const std::string& relative, const std::string& name);

// The program's own sources below desk/ (.cpp and .h, tests left out), as code only.
struct Source {
    std::string relative; // from the root, with '/'
    std::string code;
};
[[nodiscard]] std::vector<Source> deskSources(const fs::path& root);

// The tests the sources define, as a test filter names them: "Suite.Name" for each TEST and
// TEST_F; for a TEST_P, only where its suite is instantiated, "Suite.Name" and
// "Prefix/Suite.Name" for each instantiation. A test that does not run is none: one disabled
// (DISABLED_ before its suite, its name or its instantiation), one the preprocessor leaves
// out (#if 0) and the text of a macro, which names no test of its own.
[[nodiscard]] std::set<std::string> testNames(const std::vector<Source>& sources);

// The test sources compiled into a test program that links `library` (desk_users, ...), as
// the folder's CMakeLists.txt (its text given) builds them: the program's own sources and
// those of the libraries it links, each "<folder>/..." from the root. A test in a source no
// program compiles, or in a program that cannot reach the library, cannot run its code.
[[nodiscard]] std::set<std::string> testSourcesLinking(const std::string& cmakeLists,
                                                       const std::string& folder,
                                                       const std::string& library);

// The library a source of desk/ is built into: desk_<its folder>.
[[nodiscard]] std::string libraryOf(std::string_view source);

// The tests a test program that links the source's library runs, as desk/CMakeLists.txt below
// `root` builds them: a test in a file no program compiles, or in a program that cannot reach
// the source, holds nothing of it.
[[nodiscard]] std::set<std::string> testsThatCanRun(const fs::path& root, std::string_view source);

// "file:line: what" for a finding at `at` in a source.
[[nodiscard]] std::string finding(const Source& source, std::size_t at, const std::string& what);
[[nodiscard]] std::string fileOf(const std::string& finding);

// Fails on any finding, naming each; `rule` says what the findings break.
void expectNoFindings(const std::vector<std::string>& findings, const std::string& rule);

} // namespace desk::scan
