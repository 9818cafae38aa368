/*
 * Builds mkstemp templates beside a target, shortening a long base name so that the dot, tag and
 * random suffix still fit.
 */
#include "platform/win/TemporaryName.h"

#include "platform/win/Paths.h"

#include <cstdint>
#include <cstdio>

namespace win {

namespace {

constexpr std::string_view kRandomSuffix = ".XXXXXX";
constexpr std::size_t kHashMark = 9; // "~" and eight hex digits

std::uint32_t fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::string temporaryStem(std::string_view name, std::size_t reserved)
{
    // The first test keeps the subtraction from wrapping below zero; with that much reserved the
    // name comes back uncut.
    if (reserved >= kMaxFileNameBytes || name.size() <= kMaxFileNameBytes - reserved)
        return std::string(name);
    // With no tag, 8 bytes are reserved: 255 - 8 = 247, less 9 for the mark keeps at most 238
    // bytes. name[keep] exists, as the name is longer than 247.
    std::size_t keep = kMaxFileNameBytes - reserved;
    keep = keep > kHashMark ? keep - kHashMark : 0;
    // Not inside a character: its continuation bytes go with it.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    char mark[kHashMark + 1];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(fnv1a(name)));
    return std::string(name.substr(0, keep)) + mark;
}

std::string temporaryTemplate(std::string_view target, std::string_view tag)
{
    const std::size_t reserved = 1 + tag.size() + kRandomSuffix.size();
    return joinPath(dirName(target), "." + temporaryStem(baseName(target), reserved) +
                                         std::string(tag) + std::string(kRandomSuffix));
}

} // namespace win
