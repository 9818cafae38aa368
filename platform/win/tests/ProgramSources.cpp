/*
 * Gathers C++ source text for tests that scan it. programSources walks a fixed list of top folders
 * and returns each file with its comments removed, while forEachSource walks everything below the
 * root and hands the unaltered text to a callback. Both read through readSource and prune folders
 * during the walk.
 */
#include "platform/win/tests/ProgramSources.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace qvtest {

namespace fs = std::filesystem;

std::string readSource(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened inserts nothing, so the caller gets an empty string and no
    // error.
    text << in.rdbuf();
    return text.str();
}

std::string withoutComments(const std::string& text)
{
    // [\s\S] lets a block comment span lines, and the lazy *? ends it at the first closing mark. A
    // line comment's newline stays.
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comment, "");
}

std::vector<ProgramSource> programSources(const fs::path& root)
{
    std::vector<ProgramSource> sources;
    for (const char* top : {"base", "components", "desk", "lens", "platform", "qvlink", "unhook"}) {
        // Throws if a listed folder is missing below the root.
        for (auto it = fs::recursive_directory_iterator(root / top);
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = it->path().filename().string();
            if (it->is_directory() && name == "tests") {
                // Must come before the loop's ++it, which would otherwise descend into the folder.
                it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file() || !(name.ends_with(".cpp") || name.ends_with(".h")))
                continue;
            sources.push_back(
                {fs::relative(it->path(), root).string(), withoutComments(readSource(it->path()))});
        }
    }
    return sources;
}

// The text of the call whose "(" is at `open`, up to its closing parenthesis.
std::string callAt(const std::string& code, std::size_t open)
{
    // For "(a, f(b)) + 1" the depth goes 1, 2, 1, 0 and the result is "(a, f(b))".
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(') ++depth;
        if (code[i] == ')' && --depth == 0) return code.substr(open, i - open + 1);
    }
    // The parentheses never balanced, so the rest of the text is returned.
    return code.substr(open);
}

void forEachSource(
    const fs::path& root,
    const std::function<void(const std::string& relative, const std::string& text)>& visit)
{
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string name = it->path().filename().string();
        // Applies at any depth, but not to the root's own name.
        if (it->is_directory() && (name == "build" || name.starts_with(".") || name == "tests")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !(name.ends_with(".cpp") || name.ends_with(".h"))) continue;
        visit(fs::relative(it->path(), root).generic_string(), readSource(it->path()));
    }
}

} // namespace qvtest
