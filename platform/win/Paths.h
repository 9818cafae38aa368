#pragma once
// Path helpers. Paths are built with "/"; names that arrive from a server or a user
// and become file names go through baseName + isSafeName (or childPath) so that a
// file never lands outside the directory it belongs to.
#include <optional>
#include <string>
#include <string_view>

namespace win {

// "a" + "b" -> "a/b"; an empty side yields the other; no doubled separator.
std::string joinPath(std::string_view dir, std::string_view name);
// The part after the last "/" or "\".
std::string baseName(std::string_view path);
// The part before the last "/" or "\" ("" when there is none).
std::string dirName(std::string_view path);
// True for a plain file name: not "", ".", "..", no "/", "\" or NUL.
bool isSafeName(std::string_view name);
// dir/baseName(name) when that base name is safe, else nothing.
[[nodiscard]] std::optional<std::string> childPath(std::string_view dir, std::string_view name);
// True when `path`, with "." and ".." resolved lexically, lies inside `dir`
// (relative paths are taken relative to `dir`).
bool isInside(std::string_view dir, std::string_view path);
// A folder's path with "." and ".." resolved lexically and no trailing "/" (links are not
// followed): two spellings of one folder give the same text.
std::string normalFolderPath(std::string_view path);

} // namespace win
