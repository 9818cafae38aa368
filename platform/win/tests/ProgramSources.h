#pragma once
// The program's own sources for the tables that hold a kind of place to its rule: every
// .cpp and .h below the deliverables' folders, tests left out, read as code (comments
// blanked, since a comment makes nothing and starts nothing); and the repository's sources
// as they are, for the scans that read them whole.
#include <filesystem>
#include <functional>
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

// The text of the call whose "(" is at `open` in `code`, up to its closing parenthesis.
[[nodiscard]] std::string callAt(const std::string& code, std::size_t open);

// Calls `visit` with each .cpp and .h below `root`, outside the build folders, hidden
// folders and tests: its path relative to `root` ("platform/ui/Settings.cpp") and its text.
void forEachSource(
    const std::filesystem::path& root,
    const std::function<void(const std::string& relative, const std::string& text)>& visit);

} // namespace qvtest
