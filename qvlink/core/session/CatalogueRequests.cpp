/*
 * Builds the payloads of the catalogue requests, each a block whose size does not depend on the
 * data, with its fields back to back at explicit byte offsets. A field begins where the one before
 * it ends, so a changed width moves the later offsets and the size given to RequestPayload. Apart
 * from masterIndexDataAt, which can refuse its input, the functions pass their arguments on
 * without checks of their own.
 */
#include "qvlink/core/session/CatalogueRequests.h"

#include "qvlink/core/transport/RequestPayload.h"

namespace qvlink::catalogue {

// The user id follows the numbers: 9 + 4 + 4 puts it at 17, and its 9 bytes end at 26. In
// groupsOfProfile the same place holds a profile of 8 bytes, which makes 25.
Payload reportGroups(std::string_view startGroup, std::int32_t direction, std::int32_t count,
                     std::string_view userId)
{
    return RequestPayload(26)
        .text(0, 9, startGroup)
        .i32(9, direction)
        .i32(13, count)
        .text(17, 9, userId)
        .take();
}

Payload reportProfiles(std::string_view group, std::string_view startProfile,
                       std::int32_t direction, std::int32_t count)
{
    return RequestPayload(25)
        .text(0, 9, group)
        .text(9, 8, startProfile)
        .i32(17, direction)
        .i32(21, count)
        .take();
}

// The layout of reportProfiles with a user id in front, so each later field lies 9 bytes further
// on: the group at 9, the start profile at 18.
Payload profilesForUser(std::string_view userId, std::string_view group,
                        std::string_view startProfile, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(34)
        .text(0, 9, userId)
        .text(9, 9, group)
        .text(18, 8, startProfile)
        .i32(26, direction)
        .i32(30, count)
        .take();
}

Payload reportVersions(std::string_view profile, std::uint32_t startVersion, std::int32_t direction,
                       std::int32_t count)
{
    return RequestPayload(20)
        .text(0, 8, profile)
        .u32(8, startVersion)
        .i32(12, direction)
        .i32(16, count)
        .take();
}

Payload nameList(std::string_view startName, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(17).text(0, 9, startName).i32(9, direction).i32(13, count).take();
}

Payload masterIndexDef(std::string_view id, std::string_view startProfile,
                       std::int32_t startIndexNumber)
{
    return RequestPayload(21)
        .text(0, 9, id)
        .text(9, 8, startProfile)
        .i32(17, startIndexNumber)
        .take();
}

Payload masterMatches(std::string_view id, std::string_view key, std::string_view startProfile,
                      std::uint32_t startVersion, std::int32_t startIndexNumber,
                      std::int32_t direction, std::int32_t count)
{
    return RequestPayload(84)
        .text(0, 9, id)
        .text(9, 51, key)
        .text(60, 8, startProfile)
        .u32(68, startVersion)
        .i32(72, startIndexNumber)
        .i32(76, direction)
        .i32(80, count)
        .take();
}

Payload profileName(std::string_view profile)
{
    return RequestPayload(8).text(0, 8, profile).take();
}

// No direction is sent, so the count follows the start user directly at 18.
Payload userList(std::string_view group, std::string_view startUser, std::int32_t count)
{
    return RequestPayload(22).text(0, 9, group).text(9, 9, startUser).i32(18, count).take();
}

Payload groupsOfProfile(std::string_view startGroup, std::int32_t direction, std::int32_t count,
                        std::string_view profile)
{
    return RequestPayload(25)
        .text(0, 9, startGroup)
        .i32(9, direction)
        .i32(13, count)
        .text(17, 8, profile)
        .take();
}

Payload archiveGroups(std::string_view startName, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(20).text(0, 12, startName).i32(12, direction).i32(16, count).take();
}

// The start name has 21 bytes here, against 12 in archiveGroups and 9 in nameList, so the two
// numbers move to 21 and 25.
Payload departments(std::string_view startName, std::int32_t direction, std::int32_t count)
{
    return RequestPayload(29).text(0, 21, startName).i32(21, direction).i32(25, count).take();
}

Payload masterIndexData(std::string_view id, std::string_view startKey, std::int32_t direction,
                        std::int32_t count)
{
    return RequestPayload(68)
        .text(0, 9, id)
        .text(9, 51, startKey)
        .i32(60, direction)
        .i32(64, count)
        .take();
}

Payload masterIndexDataAt(std::string_view id, std::int32_t count,
                          const std::vector<CSearchFieldCriteria>& criteria)
{
    // Room for the full number of criteria is taken whatever the list holds; the 16-bit number at
    // 11 says how many there are. The 13 bytes in front are 9 + 2 + 2.
    RequestPayload p(13 + kMasterIndexDataCriteria * SearchCriterionRecord::Size);
    // The payload has room for 20 criteria; a longer list would be cut silently and
    // search for something the caller did not ask.
    if (criteria.size() > kMasterIndexDataCriteria) p.refuse();
    // The count travels in 16 bits, so its range is tested on the full value: the cast below would
    // turn -1 into 65535.
    if (count < 0 || count > kMasterIndexDataMaxCount) p.refuse();
    p.text(0, 9, id)
        .u16(9, static_cast<std::uint16_t>(count))
        .u16(11, static_cast<std::uint16_t>(criteria.size()));
    // refuse() does not leave the function, so the size is tested again; otherwise a longer list
    // would be encoded past the room made for it.
    if (criteria.size() <= kMasterIndexDataCriteria) encodeSearchCriteria(p.writer(), 13, criteria);
    return p.take();
}

Payload customMatches(std::uint8_t opcode, const CustomMatchQuery& q, std::int32_t count)
{
    // 187 carries wider texts; the numbers follow the texts in the same order.
    const bool wide = opcode == kCustomMatches3;
    const std::size_t criteriaWidth = wide ? 1024 : 192;
    const std::size_t orderByWidth = wide ? 256 : 128;
    // Where the start profile and the five numbers begin, 28 bytes in all. The wide form puts them
    // at 2 * 1024 + 256 = 2304 and is 2332 bytes long; the other puts them at 2 * 192 + 128 = 512
    // and is 540 long.
    const std::size_t start = 2 * criteriaWidth + orderByWidth;
    return RequestPayload(start + 28)
        .freeText(0, criteriaWidth, q.criteria)
        .freeText(criteriaWidth, criteriaWidth, q.fieldDefinitions)
        .freeText(2 * criteriaWidth, orderByWidth, q.orderBy)
        .text(start, 8, q.startProfile)
        .u32(start + 8, q.startVersion)
        .i32(start + 12, q.direction)
        .i32(start + 16, count)
        .u32(start + 20, q.startPage)
        .u32(start + 24, q.startLine)
        .take();
}

Payload customIndexInfo(std::string_view key)
{
    return RequestPayload(64).text(0, 64, key).take();
}

Payload customIndexScript(std::int32_t id)
{
    return RequestPayload(4).i32(0, id).take();
}

Payload importFileNames(std::string_view fileMask)
{
    return RequestPayload(255).text(0, 255, fileMask).take();
}

Payload fileRequest(std::string_view fileName, std::int32_t fileType)
{
    // The name takes 254 bytes, one less than the mask in importFileNames, and the type the last
    // 4.
    return RequestPayload(258).text(0, 254, fileName).i32(254, fileType).take();
}

Payload exportTemplate(std::string_view profile, std::string_view templateName)
{
    return RequestPayload(39).text(0, 8, profile).text(8, 31, templateName).take();
}

} // namespace qvlink::catalogue
