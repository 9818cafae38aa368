#pragma once
// What the catalogue request handlers on the logon port share: their opcodes, the checks
// every request passes before its handler, and the reply forms (record lists, text
// blocks, pages of sorted names). The handlers live by family, as the client's session
// files do: CatalogueListHandlers.cpp, CatalogueMasterIndexHandlers.cpp,
// CatalogueDefinitionHandlers.cpp (with the custom indexes) and CatalogueFileHandlers.cpp.
//
// Every request needs a logon on its connection and a payload of exactly its size, and
// names who may read what it asks for; anyone else is refused as not authorised.
// Record lists answer from the start key inclusive (a later page repeats the entry the
// client already has and the client skips it); text blocks and custom matches answer from
// just after it. No page holds more than the count asked or more than a reply can carry.
#include "testserver/HandlerTable.h"
#include "testserver/ReadRights.h"
#include "testserver/SortedPage.h"
#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testserver::cataloguerq {

using qvlink::WireReader;
using qvlink::WireWriter;

// The opcodes of the catalogue requests; the server keeps its own numbers, written apart
// from the client's, so that a wrong number on either side shows in the loopback tests.
inline constexpr std::uint8_t kGroups = 70;
inline constexpr std::uint8_t kProfiles = 71;
inline constexpr std::uint8_t kVersions = 72;
inline constexpr std::uint8_t kMasterIndexes = 73;
inline constexpr std::uint8_t kMasterIndexDef = 74;
inline constexpr std::uint8_t kMasterMatches = 76;
inline constexpr std::uint8_t kIndexDefinitions = 77;
inline constexpr std::uint8_t kUserIds = 78;
inline constexpr std::uint8_t kImportProfiles = 92;
inline constexpr std::uint8_t kDownload = 106;
inline constexpr std::uint8_t kMasterData = 107;
inline constexpr std::uint8_t kFileExists = 110;
inline constexpr std::uint8_t kFileInformation = 111;
inline constexpr std::uint8_t kImportFiles = 115;
inline constexpr std::uint8_t kGroupsOfProfile = 119;
inline constexpr std::uint8_t kUserIdNames = 122;
inline constexpr std::uint8_t kArchiveGroups = 123;
inline constexpr std::uint8_t kDepartments = 124;
inline constexpr std::uint8_t kFirstData = 126;
inline constexpr std::uint8_t kNextData = 127;
inline constexpr std::uint8_t kLastData = 128;
inline constexpr std::uint8_t kPrevData = 129;
inline constexpr std::uint8_t kReportDefinition = 152;
inline constexpr std::uint8_t kExportTemplate = 155;
inline constexpr std::uint8_t kCustomMatches = 161;
inline constexpr std::uint8_t kCustomOfReport = 162;
inline constexpr std::uint8_t kCustomOfUser = 163;
inline constexpr std::uint8_t kCustomScript = 164;
inline constexpr std::uint8_t kProfilesForUser = 179;
inline constexpr std::uint8_t kCustomMatches2 = 186;
inline constexpr std::uint8_t kCustomMatches3 = 187;

// A handler whose request has passed the common checks; it reads its fields from `r`.
using Body = Reply (*)(RequestContext& ctx, WireReader& r);

// Whether the logged-on `reader` may read what the request asks for, told from its payload
// before its handler runs.
using Readers = bool (*)(const RequestContext& ctx, const User& reader, WireReader r);

struct Entry {
    std::uint8_t opcode;
    std::size_t payload;
    Body body;
    Readers readers; // no default: every request says who reads it
};

namespace readers {

// What the server lists to every user: names, and the lists the desk shows every level.
bool everyone(const RequestContext& ctx, const User& reader, WireReader r);
bool administrators(const RequestContext& ctx, const User& reader, WireReader r);

// The report profile named at `At` (`Width` bytes): readers who may open it.
template <std::size_t At, std::size_t Width>
bool profileAt(const RequestContext& ctx, const User& reader, WireReader r)
{
    return maySeeProfile(ctx.server.catalogue, reader, r.text(At, Width));
}

// The user (or access group) named at `At`: readers of what it owns. Nobody named asks for
// what the request lists to every user.
template <std::size_t At, std::size_t Width>
bool ownerAtOrEveryone(const RequestContext& ctx, const User& reader, WireReader r)
{
    const std::string owner = r.text(At, Width);
    return owner.empty() || mayReadOwner(ctx.server.catalogue, reader, owner);
}

} // namespace readers

// Adds each entry behind the checks every catalogue request shares. Downloads answer
// their refusals in the long form the client reads them in.
void addEntries(HandlerTable& table, std::span<const Entry> entries,
                Access access = Access::Changes);

Reply refuse(RequestContext& ctx, std::uint16_t status);

Reply ok(RequestContext& ctx, std::string_view body = {});

std::string text(const std::string& s);

// A text block: the byte count, then NUL-terminated texts.
Reply textBlock(RequestContext& ctx, const std::vector<const std::string*>& texts);

// The count asked, bounded by what one reply can carry.
std::optional<std::size_t> pageCount(std::int32_t asked, std::size_t recordSize,
                                     std::size_t head = 6);

std::optional<bool> forwardOf(std::int32_t direction);

int compareText(std::string_view a, std::string_view b);

// A record list: the count, then the records, each written by `write`.
struct ListArgs {
    std::string start;
    bool forward = true;
    std::size_t count = 0;
};

// Where a record list's records start in its reply data: behind the reply's header and the
// count, so that a page of a long list is not copied again.
inline constexpr std::size_t kRecordsAt = qvlink::Header::kSize + 2;

// The reply data of a list of `count` records of `recordSize` bytes, every record still
// zero, and the reply that carries it.
WireWriter recordListData(RequestContext& ctx, std::size_t recordSize, std::size_t count);
Reply recordListReply(WireWriter& data);
// A record list of records laid out already, side by side as the wire carries them: written
// once behind the header and count, never zero-filled first.
Reply recordListOf(RequestContext& ctx, std::size_t recordSize, std::string_view records);

template <class Write>
Reply recordList(RequestContext& ctx, std::size_t recordSize, std::size_t count, Write write)
{
    WireWriter w = recordListData(ctx, recordSize, count);
    for (std::size_t i = 0; i < count; ++i)
        write(w, kRecordsAt + i * recordSize, i);
    return recordListReply(w);
}

// A page of a sorted list of names by start name.
template <class Range, class NameOf>
std::vector<std::size_t> namePage(const Range& sorted, NameOf nameOf, const std::string& start,
                                  bool forward, bool inclusive, std::size_t count)
{
    return pagePositions(sorted, PageQuery{!start.empty(), forward, inclusive, count},
                         [&](const auto& e) { return compareText(nameOf(e), start); });
}

// A forward page of a sorted list of names by start name, as one run of the list.
template <class Range, class NameOf>
PageRun forwardNameRun(const Range& sorted, NameOf nameOf, const std::string& start, bool inclusive,
                       std::size_t count)
{
    return forwardRun(sorted, PageQuery{!start.empty(), true, inclusive, count},
                      [&](const auto& e) { return compareText(nameOf(e), start); });
}

template <class T, class NameOf>
Reply names(RequestContext& ctx, const std::vector<T>& sorted, NameOf nameOf, const ListArgs& a,
            std::size_t width)
{
    const auto pos = namePage(sorted, nameOf, a.start, a.forward, true, a.count);
    return recordList(ctx, width, pos.size(), [&](WireWriter& w, std::size_t at, std::size_t i) {
        w.text(at, width, nameOf(sorted[pos[i]]));
    });
}

std::optional<ListArgs> listArgs(WireReader& r, std::size_t startAt, std::size_t startWidth,
                                 std::size_t directionAt, std::size_t countAt,
                                 std::size_t recordSize);

} // namespace testserver::cataloguerq
