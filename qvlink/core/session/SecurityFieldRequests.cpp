/*
 * Builds the requests for security fields and their values, and decodes the two list replies.
 * Requests with fixed offsets go through RequestPayload, while the two updates are written part
 * after part with VariablePayload. Both readers share one decoder and differ only in the slot
 * count they pass.
 */
#include "qvlink/core/session/SecurityFieldRequests.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/session/ParallelArrays.h"
#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/transport/VariablePayload.h"

namespace qvlink::securityop {

namespace {

constexpr std::size_t kOwnerWidth = widths::UserId.width;
constexpr std::size_t kNameWidth = widths::SecurityFieldName.width;

// Two arrays of 31-byte texts: the first at 6, the second right after the first's slots.
std::optional<std::vector<TextPair>> readTextPairs(std::string_view reply, std::int32_t asked,
                                                   std::size_t slots)
{
    const ArrayColumn first{6, kNameWidth};
    // The offset follows from the slots laid out, not the entries sent: with 100 slots the second
    // array starts at 6 + 31 * 100 = 3106 even if the count is 1.
    const ArrayColumn second{first.offset + first.width * slots, kNameWidth};
    WireReader r(reply);
    // Both arrays are checked here before the vector is sized from the server's count. A count of
    // 0 gives an empty list, a failed check gives nothing.
    const auto count = parallelCount(r, slots, asked, {first, second});
    if (!count) return std::nullopt;
    std::vector<TextPair> entries(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        entries[i].first = r.text(first.offset + i * first.width, first.width);
        entries[i].second = r.text(second.offset + i * second.width, second.width);
    }
    if (!r.ok()) return std::nullopt;
    return entries;
}

} // namespace

Payload fieldList(std::string_view startName, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(39)
        .text(0, kNameWidth, startName)
        .i32(31, direction)
        .i32(35, count)
        .take();
}

Payload fieldUpdate(std::string_view name, std::string_view description)
{
    // The name identifies the field, so key refuses one that is too long, while freeText cuts the
    // description.
    return VariablePayload().key(name, kNameWidth).freeText(description, kNameWidth).take();
}

Payload fieldName(std::string_view name)
{
    return RequestPayload(kNameWidth).text(0, kNameWidth, name).take();
}

Payload fieldValueList(std::string_view owner, std::string_view fieldName,
                       std::string_view startValue, std::int32_t direction, std::int32_t count)
{
    // The fields lie without gaps: 9 + 31 = 40, 40 + 31 = 71, then two 4-byte numbers reach 79.
    return RequestPayload(79)
        .text(0, kOwnerWidth, owner)
        .text(9, kNameWidth, fieldName)
        .text(40, kNameWidth, startValue)
        .i32(71, direction)
        .i32(75, count)
        .take();
}

Payload fieldValueUpdate(std::string_view owner, std::string_view fieldName,
                         std::string_view oldValue, std::string_view newValue)
{
    // The old value finds the entry to change and the new one becomes a key of its own:
    // neither is cut.
    return VariablePayload()
        .key(owner, kOwnerWidth)
        .key(fieldName, kNameWidth)
        .key(oldValue, kNameWidth)
        .key(newValue, kNameWidth)
        .take();
}

Payload fieldValueKey(std::string_view owner, std::string_view fieldName, std::string_view value)
{
    // The same leading fields as in fieldValueList, ending at 71 without direction and count.
    return RequestPayload(71)
        .text(0, kOwnerWidth, owner)
        .text(9, kNameWidth, fieldName)
        .text(40, kNameWidth, value)
        .take();
}

std::optional<std::vector<TextPair>> readFieldArrays(std::string_view reply, std::int32_t asked)
{
    // The slot count must match this reply's layout, or the second texts are read from the wrong
    // offset.
    return readTextPairs(reply, asked, kFieldSlots);
}

std::optional<std::vector<TextPair>> readFieldValueArrays(std::string_view reply,
                                                          std::int32_t asked)
{
    return readTextPairs(reply, asked, kFieldValueSlots);
}

} // namespace qvlink::securityop
