/*
 * Builds the bodies of administration requests as byte strings. Small requests fill fixed slots,
 * whole objects are first copied into a wire record and then encoded, and assignment lists go out
 * as variable-length texts. A refused payload comes back as an empty optional, so the caller has
 * nothing to send. An import takes two steps: importHeader makes the block that importChunk then
 * repeats in the first and last chunks.
 */
#include "qvlink/core/session/AdministrationRequests.h"

#include "qvlink/core/transport/RequestPayload.h"
#include "qvlink/core/transport/VariablePayload.h"
#include "qvlink/core/wire/FieldWidth.h"

namespace qvlink::administration {

namespace {

constexpr std::size_t kUserIdWidth = widths::UserId.width;
constexpr std::size_t kProfileWidth = widths::ProfileName.width;

// The comparison is strict, so one byte of the slot stays spare: in the 9-byte user id slot 8
// characters fit and 9 do not.
bool fits(std::string_view id, std::size_t width)
{
    return id.size() < width;
}

constexpr std::size_t kGroupWidth = widths::GroupName.width;
constexpr std::size_t kAuthLevelWidth = widths::AuthorityLevel.width;
constexpr std::size_t kDepartmentWidth = widths::Department.width;
constexpr std::size_t kImportFileNameWidth = widths::ImportFileName.width;

} // namespace

Payload userId(std::string_view id)
{
    return RequestPayload(kUserIdWidth).text(0, kUserIdWidth, id).take();
}

Payload profile(std::string_view name)
{
    return RequestPayload(kProfileWidth).text(0, kProfileWidth, name).take();
}

Payload userProfile(const CQuivUserProfile& profile, std::int32_t insert)
{
    UserProfileRecord record;
    profile.GetUserProfileDef(record);
    RequestPayload p(kUserProfilePayload);
    // The department names one of the server's departments, and a cut authority level
    // ("12" cut to "1") would make a system administrator: both are refused like the id.
    if (!fits(record.userId, kUserIdWidth) || !fits(record.authLevel, kAuthLevelWidth) ||
        !fits(record.department, kDepartmentWidth))
        p.refuse();
    // Two 32-bit flags fill bytes 0 to 7, which is why the record starts at 8 and
    // kUserProfilePayload adds 8 to its size.
    p.i32(0, insert).i32(4, profile.PasswordChanged());
    record.encode(p.writer(), 8);
    return p.take();
}

Payload imageMapping(const CQuivImageMapping& mapping)
{
    ImageMappingRecord record;
    mapping.GetImageMappingDef(record);
    RequestPayload p(ImageMappingRecord::Size);
    // The report profile name selects the mapping, so a cut one could address another profile's
    // mapping.
    if (!fits(record.qvReport, kProfileWidth)) p.refuse();
    record.encode(p.writer(), 0);
    return p.take();
}

Payload importProfile(const CQuivImportProfile& profile)
{
    ImportProfileRecord record;
    profile.GetImportProfileDef(record);
    RequestPayload p(ImportProfileRecord::Size);
    // The file name names the file the server imports; a cut one could name another.
    if (!fits(record.profName, kUserIdWidth) || !fits(record.fileName, kImportFileNameWidth) ||
        !fits(record.pcRptName, kProfileWidth))
        p.refuse();
    record.encode(p.writer(), 0);
    return p.take();
}

Payload logonDefaults(const CQuivLgnDefaults& defaults)
{
    LgnDefaultsRecord record;
    defaults.GetLgnDefaultsDef(record);
    // A plain writer is used because no field is checked here, so the result always holds a
    // payload.
    WireWriter w(LgnDefaultsRecord::Size);
    record.encode(w, 0);
    return w.take();
}

Payload groupAndProfile(std::string_view group, std::string_view profile)
{
    // An empty profile is a meaningful argument: a group delete sends one to remove the whole
    // group.
    return RequestPayload(kGroupWidth + kProfileWidth)
        .text(0, kGroupWidth, group)
        .text(kGroupWidth, kProfileWidth, profile)
        .take();
}

Payload profileVersion(std::string_view profile, std::uint32_t version)
{
    // 12 is the 8-byte profile slot plus a 4-byte version; the literal offset 8 must stay equal to
    // kProfileWidth.
    return RequestPayload(12).text(0, kProfileWidth, profile).u32(8, version).take();
}

Payload recycle(std::string_view profile, std::uint32_t version, std::string_view newProfile)
{
    // 8 + 4 + 8 = 20 bytes: old profile, version, new profile.
    return RequestPayload(20)
        .text(0, kProfileWidth, profile)
        .u32(8, version)
        .text(12, kProfileWidth, newProfile)
        .take();
}

Payload importHeader(std::string_view importProfile, std::string_view path,
                     std::string_view reportProfile, std::string_view sourceData,
                     std::string_view carriageControl, std::int32_t recordLength)
{
    // Either separator counts, whichever comes last: "C:\in/jan.txt" gives "jan.txt". A path
    // without one is used whole, and a path ending in one gives an empty name.
    const std::size_t cut = path.find_last_of("/\\");
    const std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    RequestPayload p(kImportHeader);
    // The slots adjoin: 9 + 256 = 265, + 8 = 273, two one-byte codes reach 275, and the 32-bit
    // length ends at 279.
    p.text(0, kUserIdWidth, importProfile)
        .text(9, 256, name)
        .text(265, kProfileWidth, reportProfile);
    // front() on an empty view is undefined, so an empty text leaves its code byte unwritten.
    if (!sourceData.empty()) p.writer().ch(273, sourceData.front());
    if (!carriageControl.empty()) p.writer().ch(274, carriageControl.front());
    p.i32(275, recordLength);
    return p.take();
}

std::string importChunk(std::string_view header, bool first, bool last, std::uint32_t total,
                        std::string_view data)
{
    // With a 279-byte header this gives 291 bytes for a first chunk, 287 for a last one and 8 for
    // one in between. A file sent as a single chunk is both first and last and still carries the
    // header once, 291 bytes.
    const std::size_t head = 8 + (first ? 4 : 0) + (first || last ? header.size() : 0);
    WireWriter w(head);
    w.i32(0, first ? 1 : 0);
    w.i32(4, last ? 1 : 0);
    std::size_t at = 8;
    if (first) {
        w.u32(at, total);
        at += 4;
    }
    // The header starts at 12 when the total precedes it, else at 8.
    if (first || last) w.bytes(at, header);
    std::string out = w.take();
    // The writer covers only the head; the file data follows it as raw bytes with no length of its
    // own.
    out.append(data);
    return out;
}

Payload reportGroupInfo(std::string_view group, const std::vector<std::string>& profiles,
                        const std::vector<std::string>& users)
{
    VariablePayload p;
    // The owning name comes first, then the lists, profiles before users; swapping the lists would
    // also check names against the wrong widths.
    p.key(group, kGroupWidth);
    p.keys(profiles, kProfileWidth);
    p.keys(users, kUserIdWidth);
    return p.take();
}

Payload profileGroups(std::string_view profile, const std::vector<std::string>& groups)
{
    VariablePayload p;
    p.key(profile, kProfileWidth);
    p.keys(groups, kGroupWidth);
    return p.take();
}

Payload userGroups(std::string_view user, const std::vector<std::string>& groups)
{
    VariablePayload p;
    // The user id is held to the 9-byte width, where profileGroups holds its profile name to 8.
    p.key(user, kUserIdWidth);
    p.keys(groups, kGroupWidth);
    return p.take();
}

} // namespace qvlink::administration
