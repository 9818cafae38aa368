#pragma once
// The repository's own sources for the tests that scan them: every .cpp and .h below the
// root, outside the build folders, hidden folders and tests, with its text.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace wintest {

// Calls `visit` with each source's path relative to `root` ("platform/ui/Settings.cpp")
// and its text.
inline void forEachSource(
    const std::filesystem::path& root,
    const std::function<void(const std::string& relative, const std::string& text)>& visit)
{
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with(".") || name == "tests")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !(name.ends_with(".cpp") || name.ends_with(".h"))) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        visit(fs::relative(it->path(), root).generic_string(), text.str());
    }
}

} // namespace wintest
