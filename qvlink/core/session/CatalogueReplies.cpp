/*
 * Decodes catalogue replies into names, texts and custom index records, reading them through
 * WireReader at fixed offsets. Fields are read first and ok() is asked afterwards, so functions
 * that return their own result drop what they decoded when a read has failed. Name lists go
 * through appendRecordList, which applies the count and repeat rules.
 */
#include "qvlink/core/session/CatalogueReplies.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {

// The texts of the custom index information land in buffers of 256 bytes.
constexpr std::size_t kInfoTextLimit = 255;

std::string cut(std::string text, std::size_t limit)
{
    if (text.size() > limit) text.resize(limit);
    return text;
}

} // namespace

// The view points into the reply and is good only as long as its bytes are. A field without NUL
// keeps its full width, because substr takes npos as the rest.
std::string_view textField(WireReader& r, std::size_t offset, std::size_t width)
{
    const std::string_view field = r.bytes(offset, width);
    return field.substr(0, field.find('\0'));
}

std::optional<std::size_t> appendNameList(std::optional<std::string_view> reply, std::size_t width,
                                          bool trim, RepeatTest<std::string> repeats,
                                          std::vector<std::string>& list)
{
    // The repeat test sees the entry after any trimming, so the held name must be in the same
    // form. The count returned includes a dropped repeat.
    return appendRecordList(reply, width, repeats, list,
                            [&](WireReader& r, std::size_t at, std::vector<std::string>& out) {
                                const std::string_view name = textField(r, at, width);
                                out.emplace_back(trim ? trimmedRight(name) : name);
                            });
}

std::optional<std::vector<std::string>> readNameList(std::string_view reply, std::size_t width,
                                                     [[maybe_unused]] std::int32_t asked, bool trim)
{
    std::vector<std::string> names;
    if (!appendNameList(reply, width, trim, nullptr, names)) return std::nullopt;
    return names;
}

std::optional<std::vector<std::string>> readTextBlock(std::string_view reply)
{
    WireReader r(reply);
    const std::uint32_t length = r.u32(4);
    const std::string_view block = r.bytes(8, length);
    if (!r.ok()) return std::nullopt;
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < block.size();) {
        // Without a further NUL, find gives npos and min turns it into the block's end. The five
        // bytes A, B, NUL, NUL, C give AB, an empty text and C; then at is 6 and the loop ends.
        const std::size_t end = std::min(block.find('\0', at), block.size());
        texts.emplace_back(block.substr(at, end - at));
        at = end + 1;
    }
    return texts;
}

std::optional<std::vector<std::string>> readTrimmedTexts(std::string_view reply,
                                                         [[maybe_unused]] std::int32_t asked)
{
    auto texts = readTextBlock(reply);
    if (!texts) return std::nullopt;
    std::vector<std::string> kept;
    for (const std::string& text : *texts)
        if (std::string trimmed = trimRight(text); !trimmed.empty())
            kept.push_back(std::move(trimmed));
    return kept;
}

std::optional<CustomIndexInfo> readCustomIndexInfo(std::string_view reply)
{
    WireReader r(reply);
    CustomIndexInfo info;
    info.id = std::to_string(r.i32(4));
    // The three fields of fixed width hold at most 192 bytes and stay under the limit; only the
    // order-by text can be long enough to be cut.
    info.description = cut(r.text(8, 128), kInfoTextLimit);
    info.tableName = cut(r.text(136, 128), kInfoTextLimit);
    info.fieldDefinitions = cut(r.text(264, 192), kInfoTextLimit);
    // The order-by text is the reply's last field; it runs to the first NUL or the end.
    info.orderBy = cut(r.text(456, reply.size() > 456 ? reply.size() - 456 : 0), kInfoTextLimit);
    if (!r.ok()) return std::nullopt;
    return info;
}

} // namespace qvlink
