/*
 * Builds the payloads for group lists, member lists, group updates and supervisor assignments, and
 * reads a group list reply back into entries. Requests made of fixed 9-byte names and numbers have
 * a constant size, while a group update grows with its texts and members. The reader accepts the
 * count first, then pairs name i with description i.
 */
#include "qvlink/core/session/SecurityRequests.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/ParallelArrays.h"
#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/transport/VariablePayload.h"
#include "qvlink/core/wire/WireReader.h"

namespace qvlink::securityop {

namespace {

// The server's fields behind the texts of a group payload, terminator included.
constexpr std::size_t kNameField = widths::GroupName.width;
constexpr std::size_t kDescriptionField = widths::GroupDescription.width;

} // namespace

Payload groupList(std::string_view startName, std::int32_t direction, std::int32_t count)
{
    // Group lists share the catalogue's name list layout, so a change to nameList changes this
    // request too.
    return catalogue::nameList(startName, direction, count);
}

Payload memberList(std::string_view owner, std::string_view startUserId, std::int32_t direction,
                   std::int32_t count)
{
    return RequestPayload(26)
        .text(0, 9, owner)
        .text(9, 9, startUserId)
        .i32(18, direction)
        .i32(22, count)
        .take();
}

Payload groupUpdate(std::string_view name, std::string_view description,
                    const std::vector<std::string>& members)
{
    VariablePayload p;
    // The name goes in as a key, which is refused when too long, because a shortened name could
    // mean another group; the description only loses its tail.
    p.key(name, kNameField)
        .freeText(description, kDescriptionField)
        .i32(static_cast<std::int32_t>(members.size()));
    for (const std::string& m : members)
        p.key(m, kNameField);
    return p.take();
}

Payload groupName(std::string_view name)
{
    return RequestPayload(9).text(0, 9, name).take();
}

Payload supervisorPair(std::string_view supervisor, std::string_view userId)
{
    return RequestPayload(18).text(0, 9, supervisor).text(9, 9, userId).take();
}

std::optional<std::vector<GroupEntry>> readGroupArrays(std::string_view reply, std::int32_t asked)
{
    constexpr ArrayColumn kNames{6, 9};
    // Descriptions start after all 1000 name slots, used or not: 6 + 9 * 1000 = 9006. Entry 2 has
    // its name at 24 and its description at 9068.
    constexpr ArrayColumn kDescriptions{kNames.offset + kNames.width * kGroupSlots, 31};
    WireReader r(reply);
    const auto count = parallelCount(r, kGroupSlots, asked, {kNames, kDescriptions});
    if (!count) return std::nullopt;
    std::vector<GroupEntry> entries(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        entries[i].name = r.text(kNames.offset + i * kNames.width, kNames.width);
        entries[i].description =
            r.text(kDescriptions.offset + i * kDescriptions.width, kDescriptions.width);
    }
    // One failed read drops the whole list, so a caller does not get a partly filled one.
    if (!r.ok()) return std::nullopt;
    return entries;
}

} // namespace qvlink::securityop
