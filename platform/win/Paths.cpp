/*
 * Works on paths as text and never asks the file system whether a name exists or is a link. Both
 * "/" and "\" separate parts, except in normalFolderPath, which leaves the splitting to
 * std::filesystem. childPath cuts a name down to its last part and checks that before joining it,
 * while isInside has normalise resolve both paths and then compares them part by part.
 */
#include "platform/win/Paths.h"

#include <filesystem>
#include <vector>

namespace win {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t lastSeparator(std::string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

// Splits at "/" and "\" and resolves "." and ".." lexically. False when ".." climbs
// above the start.
bool normalise(std::string_view path, std::vector<std::string_view>& parts)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // The end of the text closes a part as a separator does: "a/b" gives "a" at i = 1 and "b"
        // at i = 3.
        if (i == path.size() || isSeparator(path[i])) {
            const std::string_view part = path.substr(start, i - start);
            start = i + 1;
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    }
    return true;
}

} // namespace

std::string joinPath(std::string_view dir, std::string_view name)
{
    if (dir.empty()) return std::string(name);
    if (name.empty()) return std::string(dir);
    std::string out(dir);
    const bool dirEnds = isSeparator(out.back());
    const bool nameStarts = isSeparator(name.front());
    if (dirEnds && nameStarts)
        name.remove_prefix(1);
    else if (!dirEnds && !nameStarts)
        out += '/';
    out += name;
    return out;
}

std::string baseName(std::string_view path)
{
    const std::size_t at = lastSeparator(path);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string dirName(std::string_view path)
{
    const std::size_t at = lastSeparator(path);
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at));
}

bool isSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (isSeparator(c) || c == '\0') return false;
    return true;
}

std::optional<std::string> childPath(std::string_view dir, std::string_view name)
{
    // Folders in the name are dropped, not refused: "../../x" becomes "x". What is refused is a
    // name whose last part is unusable, such as "a/.." or "a/".
    const std::string base = baseName(name);
    if (!isSafeName(base)) return std::nullopt;
    return joinPath(dir, base);
}

bool isInside(std::string_view dir, std::string_view path)
{
    std::vector<std::string_view> dirParts;
    std::vector<std::string_view> pathParts;
    const bool dirAbsolute = !dir.empty() && isSeparator(dir.front());
    const bool pathAbsolute = !path.empty() && isSeparator(path.front());
    if (!normalise(dir, dirParts)) return false;
    if (pathAbsolute) {
        if (!dirAbsolute || !normalise(path, pathParts)) return false;
    } else {
        // A relative path is resolved on top of dir's own parts. With dir "/a/b", "../b/c" ends as
        // a, b, c and is inside; "../c" ends as a, c and is not.
        pathParts = dirParts;
        if (!normalise(path, pathParts)) return false;
    }
    // The folder itself does not count as inside, and the loop below relies on pathParts being the
    // longer list.
    if (pathParts.size() <= dirParts.size()) return false;
    for (std::size_t i = 0; i < dirParts.size(); ++i)
        if (pathParts[i] != dirParts[i]) return false;
    return true;
}

std::string normalFolderPath(std::string_view path)
{
    std::string folder = std::filesystem::path(path).lexically_normal().string();
    // The size check keeps the root "/" from becoming an empty string.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace win
