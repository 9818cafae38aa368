/*
 * Builds the byte payloads that list, update, delete and look up security indexes, and turns two
 * kinds of reply into vectors. Requests with fixed slots go through RequestPayload, where each
 * value has its own offset; the update, whose length depends on its texts and criteria, goes
 * through VariablePayload. Both readers let parallelCount settle the number of entries, then
 * gather entry i from slot i of each array they read, and return nothing if the reader reports a
 * failed read.
 */
#include "qvlink/core/session/SecurityIndexRequests.h"

#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/session/ParallelArrays.h"
#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/transport/VariablePayload.h"
#include "qvlink/core/wire/FieldWidth.h"

namespace qvlink::securityop {

namespace {

constexpr std::size_t kOwnerWidth = 9;
constexpr std::size_t kProfileWidth = widths::ProfileName.width;
constexpr std::size_t kFieldNameWidth = 31;

} // namespace

// The slots are packed: 9 + 8 puts the first number at 17, and three 4-byte numbers end at 29, the
// size reserved.
Payload indexList(std::string_view owner, std::string_view startProfile,
                  std::int32_t startIndexNumber, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(29)
        .text(0, kOwnerWidth, owner)
        .text(9, kProfileWidth, startProfile)
        .i32(17, startIndexNumber)
        .i32(21, direction)
        .i32(25, count)
        .take();
}

Payload indexUpdate(std::string_view owner, std::string_view profile, std::int32_t indexNumber,
                    const std::vector<CQuivSecurityIndexCriteria>& criteria)
{
    VariablePayload p;
    // refuse() does not leave the function: the chain below still runs, and the refusal shows only
    // in what take() returns.
    if (criteria.size() > kCriteriaSlots) p.refuse();
    p.key(owner, kOwnerWidth)
        .key(profile, kProfileWidth)
        .i32(indexNumber)
        .i32(static_cast<std::int32_t>(criteria.size()));
    // The count written above tells how many groups follow. A group's length varies with its name:
    // "DEPT" gives 4 + 4 + 5 + 4 + 4 = 21 bytes.
    for (const CQuivSecurityIndexCriteria& c : criteria)
        p.i32(c.IndexField())
            .i32(c.CompareOp())
            .key(c.SecurityField(), kFieldNameWidth)
            .i32(c.BooleanOp())
            .i32(c.Order());
    return p.take();
}

Payload indexDelete(std::string_view owner, std::string_view profile, std::int32_t indexNumber)
{
    RequestPayload p(18);
    p.text(0, kOwnerWidth, owner).text(9, kProfileWidth, profile);
    // Checked before the cast, which would turn 258 into 2 and -1 into 255.
    if (indexNumber < 0 || indexNumber > 0xff) return std::nullopt;
    p.writer().u8(17, static_cast<std::uint8_t>(indexNumber));
    return p.take();
}

Payload indexKey(std::string_view owner, std::string_view profile, std::int32_t indexNumber)
{
    return RequestPayload(21)
        .text(0, kOwnerWidth, owner)
        .text(9, kProfileWidth, profile)
        .i32(17, indexNumber)
        .take();
}

std::optional<std::vector<IndexEntry>> readIndexArrays(std::string_view reply, std::int32_t asked)
{
    constexpr ArrayColumn kProfiles{6, 8};
    constexpr ArrayColumn kNumbers{kProfiles.offset + kProfiles.width * kIndexSlots, 4};
    constexpr ArrayColumn kNames{kNumbers.offset + kNumbers.width * kIndexSlots, 31};
    // The offsets are computed from the widths and kIndexSlots; changing one of those so that an
    // array moves off its place in the reply stops the build.
    static_assert(kNumbers.offset == 8006 && kNames.offset == 12006);
    WireReader r(reply);
    const auto count = parallelCount(r, kIndexSlots, asked, {kProfiles, kNumbers, kNames});
    if (!count) return std::nullopt;
    std::vector<IndexEntry> entries(*count);
    // For i = 2 the profile is read at 6 + 16 = 22, the number at 8006 + 8 = 8014 and the name at
    // 12006 + 62 = 12068.
    for (std::size_t i = 0; i < *count; ++i) {
        entries[i].profile = r.text(kProfiles.offset + i * kProfiles.width, kProfiles.width);
        entries[i].indexNumber = r.i32(kNumbers.offset + i * kNumbers.width);
        entries[i].indexName = r.text(kNames.offset + i * kNames.width, kNames.width);
    }
    if (!r.ok()) return std::nullopt;
    return entries;
}

std::optional<std::vector<CQuivSecurityIndexCriteria>> readCriteriaArrays(std::string_view reply)
{
    // Bytes 406 to 3505 hold an array the client does not read.
    constexpr ArrayColumn kFields{6, 4};
    constexpr ArrayColumn kCompare{3506, 4};
    constexpr ArrayColumn kNames{3906, 31};
    constexpr ArrayColumn kConnectors{7006, 4};
    constexpr ArrayColumn kOrders{7406, 4};
    WireReader r(reply);
    // No asked count reaches this reader, so the slot count is passed in its place.
    const auto count = parallelCount(r, kCriteriaSlots, static_cast<std::int32_t>(kCriteriaSlots),
                                     {kFields, kCompare, kNames, kConnectors, kOrders});
    if (!count) return std::nullopt;
    std::vector<CQuivSecurityIndexCriteria> criteria;
    criteria.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const std::string name = r.text(kNames.offset + i * kNames.width, kNames.width);
        // The order in which these arguments are evaluated is unspecified; it does not matter,
        // since each read gives its own offset.
        criteria.emplace_back(r.i32(kFields.offset + i * 4), r.i32(kCompare.offset + i * 4),
                              name.c_str(), r.i32(kConnectors.offset + i * 4),
                              r.i32(kOrders.offset + i * 4));
    }
    if (!r.ok()) return std::nullopt;
    return criteria;
}

} // namespace qvlink::securityop
