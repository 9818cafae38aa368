// The catalogue lists of the logon session: report groups, profiles and versions, master
// index names and data, users, import profiles, archive groups and departments.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/PagedWalk.h"

namespace qvlink {

using namespace catalogue;

namespace {

// Requests 9 and 10 have neither direction nor order: the server's order stands.
constexpr bool kKeepOrder = false;

// Each list decoded straight onto the end of the walk's list from the reply's bytes: a
// large catalogue's lists are long, and this is most of what reading them costs.
std::optional<std::size_t> appendGroups(std::optional<std::string_view> reply,
                                        RepeatTest<CQuivGroup> repeats,
                                        std::vector<CQuivGroup>& list)
{
    // The lambda gets the reader and the offset of one record, decodes into a local record and
    // builds the list entry from it in place. The repeats test is handed through from the walk.
    return appendRecordList(reply, ReportGroupRecord::Size, repeats, list,
                            [](WireReader& r, std::size_t at, std::vector<CQuivGroup>& out) {
                                ReportGroupRecord record;
                                record.decode(r, at);
                                out.emplace_back(record);
                            });
}

std::optional<std::size_t> appendProfiles(std::optional<std::string_view> reply,
                                          RepeatTest<CQuivProfile> repeats,
                                          std::vector<CQuivProfile>& list)
{
    return appendRecordList(reply, ReportProfileRecord::Size, repeats, list,
                            [](WireReader& r, std::size_t at, std::vector<CQuivProfile>& out) {
                                // Unlike the groups, a profile is built straight from the wire
                                // bytes. The pointer carries no length, so the full record size is
                                // requested from the reader first.
                                out.emplace_back(CQuivProfile::WireRecord{
                                    r.bytes(at, ReportProfileRecord::Size).data()});
                            });
}

// A version list belongs to the profile asked for.
auto appendVersions(std::string_view profile)
{
    // The closure holds a view, not a copy, of the profile name, so the caller's text must outlive
    // the walk. RetrieveReportVersions meets this by finishing the walk before it returns.
    return [profile](std::optional<std::string_view> reply, RepeatTest<CQuivVersion> repeats,
                     std::vector<CQuivVersion>& list) {
        return appendRecordList(reply, REPORT_VERSION_STR::Size, repeats, list,
                                [&](WireReader& r, std::size_t at, std::vector<CQuivVersion>& out) {
                                    REPORT_VERSION_STR record;
                                    record.decode(r, at);
                                    // The profile name comes from the request, not from the
                                    // decoded record; emplace_back returns the new entry, so it is
                                    // set right there.
                                    out.emplace_back(record).Profile(profile);
                                });
    };
}

std::optional<std::size_t> appendUserIdNames(std::optional<std::string_view> reply,
                                             RepeatTest<CQuivUserIDName> repeats,
                                             std::vector<CQuivUserIDName>& list)
{
    // The 60 bytes are the two fields read below, 9 + 51. A record at offset 60 has its first
    // field at 60 to 68 and its second at 69 to 119; changing one width means changing the record
    // size and the second offset too.
    return appendRecordList(reply, 60, repeats, list,
                            [](WireReader& r, std::size_t at, std::vector<CQuivUserIDName>& out) {
                                out.emplace_back(textField(r, at, 9), textField(r, at + 9, 51));
                            });
}

// A name list's reader for a walk: names `width` bytes wide, trimmed when `trim`.
auto appendNames(std::size_t width, bool trim)
{
    // Width and trim are captured by value because the closure is used after appendNames has
    // returned, when references to its parameters would dangle.
    return [=](std::optional<std::string_view> reply, RepeatTest<std::string> repeats,
               std::vector<std::string>& list) {
        return appendNameList(reply, width, trim, repeats, list);
    };
}

// The start key of the next page: the last entry's name, or the last name itself.
constexpr auto nameOf = [](const auto& last) -> std::string { return last.Name(); };
// Returns a copy, so the start key stays valid however the list is later moved or regrown.
constexpr auto itself = [](const std::string& last) { return last; };

std::optional<std::vector<std::string>> readNames(const std::optional<std::string>& reply,
                                                  std::size_t width, std::int32_t asked, bool trim)
{
    // A failed request stays nullopt, which keeps it distinct from a reply that holds no names.
    if (!reply) return std::nullopt;
    return readNameList(*reply, width, asked, trim);
}

std::optional<std::vector<std::string>> readTexts(const std::optional<std::string>& reply,
                                                  std::int32_t asked)
{
    // Passes a failure on as readNames does, but for texts that carry no fixed width.
    if (!reply) return std::nullopt;
    return readTrimmedTexts(*reply, asked);
}

} // namespace

// Form for callers that keep the data after the packet is gone. The packet is local, so the view
// returned by the other overload must be copied into a string before this method returns.
std::optional<std::string> CQuivClient::CatalogueReply(std::uint8_t opcode,
                                                       const std::optional<std::string>& payload)
{
    IPC_RS_PACKET reply;
    const auto data = CatalogueReply(opcode, payload, reply);
    if (!data) return std::nullopt;
    return std::string(*data);
}

std::optional<std::string_view>
CQuivClient::CatalogueReply(std::uint8_t opcode, const std::optional<std::string>& payload,
                            IPC_RS_PACKET& reply)
{
    // A payload that could not be encoded ends here, which lets callers pass an encoder's result
    // straight in without checking it.
    if (!payload) return std::nullopt;
    // A non-zero status of whatever kind becomes nullopt; the code itself is not passed on to the
    // caller.
    if (Request(IPC_RQ_PACKET32(opcode, *payload), reply) != 0) return std::nullopt;
    // The view points into the caller's packet, so it is good only until that packet is reused or
    // destroyed.
    return reply.Data();
}

// Runs a paged list from one opcode and three callables: payload builds the request for a start
// key and count, append decodes a reply onto the list, and keyOf takes the key from an entry. T is
// named by the caller and the rest is deduced. The start key is taken by value because it is the
// walk's moving cursor.
template <class T, class Key, class Payload, class Append, class KeyOf>
std::optional<std::vector<T>>
CQuivClient::WalkRecords(std::uint8_t opcode, std::int32_t pageSize, std::int32_t maximum,
                         bool reverse, Key start, Payload&& payload, Append&& append, KeyOf&& keyOf)
{
    auto walk = pagedWalk<T>(PageForm::Records, pageSize, maximum, reverse);
    // One reply buffer for the whole walk, each page read where it was received.
    IPC_RS_PACKET reply;
    // Reads the start key at the time of the call, so each page is requested from where advance
    // left it. The view is decoded before the next request overwrites the shared packet. A failed
    // request reaches append as nullopt.
    walk.append = [&](std::int32_t count, std::vector<T>& list, RepeatTest<T> repeats) {
        return append(CatalogueReply(opcode, payload(start, count), reply), repeats, list);
    };
    // Moves the cursor to the last entry's key, from which the next request is built.
    walk.advance = [&](const T& last) { start = keyOf(last); };
    // Recognises an entry whose key equals the current start key. If a page ended at "C", the
    // cursor is "C", and a "C" on the next page is seen as the entry already held.
    walk.atStart = [&](const T& entry) { return keyOf(entry) == start; };
    // The callbacks refer to this method's parameters and locals, so the walk has to finish here
    // and must not be stored for later.
    return walkPages(walk);
}

int CQuivClient::Accepted(std::uint8_t opcode, const std::optional<std::string>& payload)
{
    // Only the presence of a reply counts: one with no data still gives 1, while a payload that
    // could not be encoded or a non-zero status gives 0.
    return CatalogueReply(opcode, payload) ? 1 : 0;
}

std::optional<std::vector<CQuivGroup>>
CQuivClient::RetrieveReportGroups(std::string_view startGroup, std::int32_t direction,
                                  std::int32_t order, std::int32_t maximum, std::string_view userId)
{
    // Direction is sent to the server, but order is not: it only decides the reverse flag. With
    // direction 0 and order 0 the flag is false; with direction 0 and order 1 it is true, and the
    // server is still asked for direction 0. The other lists that take both arguments follow the
    // same rule.
    return WalkRecords<CQuivGroup>(
        kReportGroups, kNamePage, maximum, direction != order, std::string(startGroup),
        [&](const auto& start, auto count) {
            return reportGroups(start, direction, count, userId);
        },
        appendGroups, nameOf);
}

std::optional<std::vector<CQuivProfile>>
CQuivClient::RetrieveReportProfiles(std::string_view group, std::string_view startProfile,
                                    std::int32_t direction, std::int32_t order,
                                    std::int32_t maximum)
{
    return WalkRecords<CQuivProfile>(
        kReportProfiles, kNamePage, maximum, direction != order, std::string(startProfile),
        [&](const auto& start, auto count) {
            // The group is fixed for the whole walk; only the start profile and the count can
            // change between pages.
            return reportProfiles(group, start, direction, count);
        },
        appendProfiles, nameOf);
}

std::optional<std::vector<CQuivProfile>>
CQuivClient::RetrieveReportProfilesForUser(std::string_view group, std::string_view userId,
                                           std::string_view startProfile, std::int32_t direction,
                                           std::int32_t order, std::int32_t maximum)
{
    return WalkRecords<CQuivProfile>(
        kProfilesForUser, kNamePage, maximum, direction != order, std::string(startProfile),
        [&](const auto& start, auto count) {
            // The encoder takes the user before the group, the reverse of this method's
            // parameters. Both are string views, so a swap would compile unnoticed.
            return profilesForUser(userId, group, start, direction, count);
        },
        appendProfiles, nameOf);
}

std::optional<std::vector<CQuivVersion>>
CQuivClient::RetrieveReportVersions(std::string_view profile, std::uint32_t startVersion,
                                    std::int32_t direction, std::int32_t order,
                                    std::int32_t maximum)
{
    // The cursor is a version number here, not a name, so Key is deduced as std::uint32_t and the
    // key function has to return something comparable with it.
    return WalkRecords<CQuivVersion>(
        kReportVersions, kVersionPage, maximum, direction != order, startVersion,
        [&](const auto& start, auto count) {
            return reportVersions(profile, start, direction, count);
        },
        appendVersions(profile), [](const CQuivVersion& last) { return last.Version(); });
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveMasterIndexes(std::string_view startName, std::int32_t direction,
                                   std::int32_t order, std::int32_t maximum)
{
    // Names are 9 bytes wide and left untrimmed, so the start key for the next page is the name as
    // it was read, padding included.
    return WalkRecords<std::string>(
        kMasterIndexes, kNamePage, maximum, direction != order, std::string(startName),
        [&](const auto& start, auto count) { return nameList(start, direction, count); },
        appendNames(9, false), itself);
}

std::optional<std::vector<std::string>> CQuivClient::RetrieveUserIDs(std::string_view group,
                                                                     std::string_view startUserId,
                                                                     std::int32_t maximum)
{
    // Uses the short page and the server's order, as these requests have no direction to compare
    // with. Names are trimmed here, unlike the master index and import profile lists.
    return WalkRecords<std::string>(
        kUserIds, kShortPage, maximum, kKeepOrder, std::string(startUserId),
        [&](const auto& start, auto count) { return userList(group, start, count); },
        appendNames(9, true), itself);
}

std::optional<std::vector<CQuivUserIDName>>
CQuivClient::RetrieveUserIDNames(std::string_view firstText, std::string_view startUserId,
                                 std::int32_t maximum)
{
    // Shares the userList encoder with RetrieveUserIDs, with firstText in the place of the group.
    // The next page starts from the user id, not from the name beside it.
    return WalkRecords<CQuivUserIDName>(
        kUserIdNames, kShortPage, maximum, kKeepOrder, std::string(startUserId),
        [&](const auto& start, auto count) { return userList(firstText, start, count); },
        appendUserIdNames, [](const CQuivUserIDName& last) { return last.UserID(); });
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveImportProfiles(std::string_view startName, std::int32_t direction,
                                    std::int32_t order, std::int32_t maximum)
{
    // Same encoder, width and untrimmed names as RetrieveMasterIndexes; only the opcode differs.
    return WalkRecords<std::string>(
        kImportProfiles, kNamePage, maximum, direction != order, std::string(startName),
        [&](const auto& start, auto count) { return nameList(start, direction, count); },
        appendNames(9, false), itself);
}

std::optional<std::vector<CQuivGroup>>
CQuivClient::RetrieveReportGroupsAssignedToProfile(std::string_view startGroup,
                                                   std::string_view profile, std::int32_t direction,
                                                   std::int32_t order, std::int32_t maximum)
{
    return WalkRecords<CQuivGroup>(
        kGroupsOfProfile, kNamePage, maximum, direction != order, std::string(startGroup),
        [&](const auto& start, auto count) {
            // The profile stays the same from page to page and goes last, after the start group
            // that moves with the walk.
            return groupsOfProfile(start, direction, count, profile);
        },
        appendGroups, nameOf);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveArchiveGroups(std::string_view startName, std::int32_t direction,
                                   std::int32_t order, std::int32_t maximum)
{
    // An owned copy, because the walk replaces it after a page while startName is only a view of
    // the caller's text.
    std::string start(startName);
    // The Continued form takes whole pages from fetch instead of having records appended, so
    // WalkRecords does not fit and the callbacks are set here.
    auto walk = pagedWalk<std::string>(PageForm::Continued, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        // The requested count goes both into the request and to the parser, so the two must stay
        // the same value.
        return readTexts(CatalogueReply(kArchiveGroups, archiveGroups(start, direction, count)),
                         count);
    };
    // Fetch captures the start key by reference, so this assignment is what makes the next request
    // continue from the last name received.
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>> CQuivClient::RetrieveDepartments(std::string_view startName,
                                                                         std::int32_t direction,
                                                                         std::int32_t order,
                                                                         std::int32_t maximum)
{
    std::string start(startName);
    // Built like RetrieveArchiveGroups, with its own opcode and encoder; a change to how one
    // continues its pages probably belongs in both.
    auto walk = pagedWalk<std::string>(PageForm::Continued, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readTexts(CatalogueReply(kDepartments, departments(start, direction, count)), count);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveMasterIndexData(const char* id, const char* startKey, std::int32_t direction,
                                     std::int32_t order, std::int32_t maximum)
{
    // Checked before the walk is set up, since constructing the std::string start key from a null
    // pointer would be undefined behaviour.
    if (id == nullptr || startKey == nullptr) return std::nullopt;
    return WalkRecords<std::string>(
        kMasterIndexData, kNamePage, maximum, direction != order, std::string(startKey),
        [&](const auto& start, auto count) { return masterIndexData(id, start, direction, count); },
        appendNames(51, false), itself);
}

// Shared body of the first, next, last and previous requests, which differ only in opcode. It
// sends a single request and does no paging, so the caller's count is used as it is.
std::optional<std::vector<std::string>>
CQuivClient::MasterIndexDataAt(std::uint8_t opcode, const char* id, std::int32_t count,
                               const std::vector<CSearchFieldCriteria>& criteria)
{
    if (id == nullptr) return std::nullopt;
    // Entries are 51 bytes wide and untrimmed, as in RetrieveMasterIndexData. The count is also
    // given to the parser as the number asked for.
    return readNames(CatalogueReply(opcode, masterIndexDataAt(id, count, criteria)), 51, count,
                     false);
}

std::optional<std::vector<std::string>>
CQuivClient::GetFirstMasterIndexData(const char* id, std::int32_t count,
                                     const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kFirstMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetNextMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    // No start key is passed along: the request is built from the same id, count and criteria as
    // the first one, and only the opcode asks for the next entries.
    return MasterIndexDataAt(kNextMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetLastMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kLastMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetPrevMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kPrevMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveImportFileNames(std::string_view fileMask)
{
    // One request for the whole list: there is no start key, count or limit, so the mask is the
    // only way to narrow the result.
    const auto reply = CatalogueReply(kImportFileNames, importFileNames(fileMask));
    if (!reply) return std::nullopt;
    // Parsed as a block of text and not as fixed-width names, so no width or expected count is
    // supplied.
    return readTextBlock(*reply);
}

} // namespace qvlink
