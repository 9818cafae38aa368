#include "qvlink/core/session/SecurityRequests.h"

#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/wire/WireReader.h"

namespace qvlink::securityop {

namespace {

// The server's fields behind the texts of a variable payload, terminator included.
constexpr std::size_t kNameField = 9;
constexpr std::size_t kDescriptionField = 31;

// Appends `s` with its terminator; false when `s` holds a NUL of its own or, being a name,
// does not fit its field on the server (a cut name would name another group or user).
bool appendText(std::string& out, std::string_view s, std::size_t field)
{
    if (s.find('\0') != std::string_view::npos || s.size() >= field) return false;
    out.append(s).push_back('\0');
    return true;
}

// A free text is cut to its field instead.
bool appendFreeText(std::string& out, std::string_view s, std::size_t field)
{
    return appendText(out, s.substr(0, field - 1), field);
}

void appendI32(std::string& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xff));
}

} // namespace

Payload groupList(std::string_view startName, std::int32_t direction, std::int32_t count)
{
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
    std::string out;
    if (!appendText(out, name, kNameField) || !appendFreeText(out, description, kDescriptionField))
        return std::nullopt;
    appendI32(out, static_cast<std::int32_t>(members.size()));
    for (const std::string& m : members)
        if (!appendText(out, m, kNameField)) return std::nullopt;
    return out;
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
    constexpr std::size_t kNames = 6, kNameWidth = 9;
    constexpr std::size_t kDescriptions = kNames + kNameWidth * kGroupSlots, kDescWidth = 31;
    WireReader r(reply);
    const std::uint16_t count = r.u16(4);
    if (!r.ok() || count > kGroupSlots || count > asked || !r.has(kNames, count * kNameWidth) ||
        !r.has(kDescriptions, count * kDescWidth))
        return std::nullopt;
    std::vector<GroupEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].name = r.text(kNames + i * kNameWidth, kNameWidth);
        entries[i].description = r.text(kDescriptions + i * kDescWidth, kDescWidth);
    }
    if (!r.ok()) return std::nullopt;
    return entries;
}

} // namespace qvlink::securityop
