#pragma once
// Reading the replies of the catalogue requests. Nothing from the server is trusted: a
// list whose count runs past the bytes received is a failed reply. A page that brings more
// entries than the request asked for (`asked`) is taken whole: the bytes bound it.
#include "qvlink/core/wire/WireReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Whether the first entry of a page is the one a walk holds already (a later page of a
// record list repeats it); none for a first page.
template <class T> using RepeatTest = const std::function<bool(const T&)>*;

// Record list: 16-bit count at 4, the records back to back from 6, decoded onto the end of
// `list`, its first record left out when `repeats` says it is the entry held already (a
// later page of a walk begins with it). `emplace` is called as emplace(reader, offset, list)
// for each record and adds the entry. The count of records the page brought, or nothing
// when there is no reply or its records run past its bytes (what was appended by then is
// the caller's to drop).
template <class T, class Emplace>
[[nodiscard]] std::optional<std::size_t>
appendRecordList(std::optional<std::string_view> reply, std::size_t recordSize,
                 RepeatTest<T> repeats, std::vector<T>& list, Emplace emplace)
{
    if (!reply) return std::nullopt;
    WireReader r(*reply);
    const std::uint16_t count = r.u16(4);
    if (!r.ok() || !r.has(6, std::size_t{count} * recordSize)) return std::nullopt;
    if (count > 0) {
        // Grows by doubling as push_back would, but once for the page.
        const std::size_t needed = list.size() + count;
        if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
        // The first record is read as an entry to be compared, and taken back off the end
        // when it is the repeat: no entry after it moves.
        emplace(r, 6, list);
        if (repeats && (*repeats)(list.back())) list.pop_back();
        for (std::size_t i = 1; i < count; ++i)
            emplace(r, 6 + i * recordSize, list);
    }
    if (!r.ok()) return std::nullopt;
    return std::size_t{count};
}

// The same list on its own; `read` is called as read(reader, offset) and returns the entry.
template <class T, class Read>
[[nodiscard]] std::optional<std::vector<T>>
readRecordList(std::string_view reply, std::size_t recordSize, [[maybe_unused]] std::int32_t asked,
               Read read)
{
    std::vector<T> entries;
    const auto brought = appendRecordList(
        reply, recordSize, RepeatTest<T>{}, entries,
        [&](WireReader& r, std::size_t at, std::vector<T>& out) { out.push_back(read(r, at)); });
    if (!brought) return std::nullopt;
    return entries;
}

// A text field of `width` bytes up to its first NUL, as WireReader::text reads it, but
// without making a string of it.
[[nodiscard]] std::string_view textField(WireReader& r, std::size_t offset, std::size_t width);

// A record that is one name of `width` bytes.
[[nodiscard]] std::optional<std::vector<std::string>>
readNameList(std::string_view reply, std::size_t width, std::int32_t asked, bool trim);
[[nodiscard]] std::optional<std::size_t> appendNameList(std::optional<std::string_view> reply,
                                                        std::size_t width, bool trim,
                                                        RepeatTest<std::string> repeats,
                                                        std::vector<std::string>& list);

// Text block: 32-bit byte count at 4, then that many bytes of NUL-terminated texts. Every
// text as it stands, empty ones included; a last text without terminator runs to the end
// of the block.
[[nodiscard]] std::optional<std::vector<std::string>> readTextBlock(std::string_view reply);
// The texts trimmed and the empty ones left out, however many more than `asked`.
[[nodiscard]] std::optional<std::vector<std::string>> readTrimmedTexts(std::string_view reply,
                                                                       std::int32_t asked);

// The custom index of a user or a report profile, each text at most 255 characters.
struct CustomIndexInfo {
    std::string id; // the server's 32-bit id as signed decimal text
    std::string description;
    std::string tableName;
    std::string fieldDefinitions;
    std::string orderBy;
};
[[nodiscard]] std::optional<CustomIndexInfo> readCustomIndexInfo(std::string_view reply);

} // namespace qvlink
