#pragma once
// The program's own sources for the tables that hold a kind of place to its rule: every
// .cpp and .h below the deliverables' folders, tests left out, read as code (comments
// blanked, since a comment makes nothing and starts nothing).
#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

struct ProgramSource {
    std::string relative; // from the root, with '/'
    std::string code;
};

[[nodiscard]] std::string readSource(const std::filesystem::path& path);
[[nodiscard]] std::string withoutComments(const std::string& text);
[[nodiscard]] std::vector<ProgramSource> programSources(const std::filesystem::path& root);

} // namespace qvtest
