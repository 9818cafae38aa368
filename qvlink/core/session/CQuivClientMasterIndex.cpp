// Master index definitions and matches, and the matches of custom index searches.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/PagedWalk.h"

namespace qvlink {

using namespace catalogue;

namespace {

// Looks up one master index definition with a single request, and collects master index and custom
// search matches page by page. Both match searches build a walk from callbacks: fetch requests a
// page from the current position and decodes it, and advance moves that position to the last match
// received. The position lives in local variables or a local query that the callbacks capture by
// reference, so the walk has to finish inside the method that built it. The three public custom
// searches differ in opcode alone and share one implementation, where the opcode also decides the
// record layout.
constexpr std::size_t kMasterMatchSize = 88;

// A custom match record: the version at 4, the page at 88, the query results from 92 and
// the line after them; bytes 0 to 3 are not read.
struct CustomMatchLayout {
    // Distance from one record to the next. It must equal 92 + resultsWidth + 4, the last four
    // bytes being the line number: 92 + 128 + 4 = 224 and 92 + 1280 + 4 = 1376.
    std::size_t size;
    std::size_t resultsWidth;
};
constexpr CustomMatchLayout kNarrowMatch{224, 128};
constexpr CustomMatchLayout kWideMatch{1376, 1280};

// Offsets are relative to the record's start. For a narrow record at 1000 the version is read at
// 1004, the page at 1088, the results from 1092 and the line at 1220, which ends the record at
// 1224. The line has no fixed offset because it moves with the width of the results.
CQuivMasterIndexRpt readCustomMatch(WireReader& r, std::size_t at, CustomMatchLayout layout)
{
    REPORT_VERSION_STR version;
    version.decode(r, at + 4);
    const std::int32_t page = r.i32(at + 88);
    const std::string results = r.text(at + 92, layout.resultsWidth);
    const std::int32_t line = r.i32(at + 92 + layout.resultsWidth);
    return CQuivMasterIndexRpt(version, page, line, results);
}

} // namespace

std::unique_ptr<CQuivMasterIndex> CQuivClient::RetrieveMasterIndexDef(std::string_view id,
                                                                      std::string_view startProfile,
                                                                      std::int32_t startIndexNumber)
{
    const auto reply =
        CatalogueReply(kMasterIndexDef, masterIndexDef(id, startProfile, startIndexNumber));
    if (!reply) return nullptr;
    WireReader r(*reply);
    MasterIndexRecord record;
    // Both checks are needed before the fields are used: the decoder's own verdict, and the
    // reader's state after the reads. Either failure gives the same null as a request without a
    // reply.
    if (!record.decode(r, 4) || !r.ok()) return nullptr;
    return std::make_unique<CQuivMasterIndex>(record.name, record.assigned, record.fields);
}

std::optional<std::vector<CQuivMasterIndexRpt>>
CQuivClient::RetrieveMasterMatches(std::string_view id, std::string_view key,
                                   std::string_view startProfile, std::uint32_t startVersion,
                                   std::int32_t startIndexNumber, std::int32_t direction,
                                   std::int32_t order, std::int32_t maximum)
{
    // The position is held in an owned string and two numbers because it changes from page to
    // page, while id, key and direction stay as the caller gave them.
    std::string profile(startProfile);
    std::uint32_t version = startVersion;
    std::int32_t indexNumber = startIndexNumber;
    // The last argument is true when direction and order differ; the server is sent the direction
    // but not the order.
    auto walk =
        pagedWalk<CQuivMasterIndexRpt>(PageForm::Records, kShortPage, maximum, direction != order);
    // The walk decides how many records to ask for. That count goes into the request and also to
    // the list reader along with the reply. An empty optional reports a failed page, which is
    // distinct from a page without matches.
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivMasterIndexRpt>> {
        const auto reply =
            CatalogueReply(kMasterMatches,
                           masterMatches(id, key, profile, version, indexNumber, direction, count));
        if (!reply) return std::nullopt;
        return readRecordList<CQuivMasterIndexRpt>(
            *reply, kMasterMatchSize, count, [&](WireReader& r, std::size_t at) {
                // The index number takes the first four bytes and the version record the rest. The
                // id is not in the record, so the one searched for is put into each match.
                const std::int32_t number = r.i32(at);
                REPORT_VERSION_STR record;
                record.decode(r, at + 4);
                return CQuivMasterIndexRpt(id, number, record);
            });
    };
    // Profile, version and index number together form the position, so all three must move at
    // once; the next fetch sees them through its references.
    walk.advance = [&](const CQuivMasterIndexRpt& last) {
        profile = last.Profile();
        version = last.Version();
        indexNumber = last.IndexNumber();
    };
    // Compares with the variables that advance overwrites: before the first advance it recognises
    // the caller's start position, afterwards the match the walk last moved to.
    walk.atStart = [&](const CQuivMasterIndexRpt& entry) {
        return entry.Profile() == profile && entry.Version() == version &&
               entry.IndexNumber() == indexNumber;
    };
    return walkPages(walk);
}

std::optional<std::vector<CQuivMasterIndexRpt>>
CQuivClient::CustomMatches(std::uint8_t opcode, std::string_view criteria,
                           std::string_view fieldDefinitions, std::string_view orderBy,
                           std::string_view startProfile, std::uint32_t startVersion,
                           std::uint32_t startPage, std::uint32_t startLine, std::int32_t direction,
                           std::int32_t order, std::int32_t maximum)
{
    // The query owns copies of its texts. Criteria, field definitions and ordering stay fixed
    // during the walk, while the four start fields are rewritten by advance.
    CustomMatchQuery query{std::string(criteria),
                           std::string(fieldDefinitions),
                           std::string(orderBy),
                           std::string(startProfile),
                           startVersion,
                           startPage,
                           startLine,
                           direction};
    // Any opcode other than kCustomMatches gets the wide layout, so a further opcode with narrow
    // records would have to be added to this test.
    const CustomMatchLayout layout = opcode == kCustomMatches ? kNarrowMatch : kWideMatch;
    // Unlike the master match walk, this one uses the Continued form and sets no atStart callback.
    auto walk = pagedWalk<CQuivMasterIndexRpt>(PageForm::Continued, kShortPage, maximum,
                                               direction != order);
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivMasterIndexRpt>> {
        const auto reply = CatalogueReply(opcode, customMatches(opcode, query, count));
        if (!reply) return std::nullopt;
        return readRecordList<CQuivMasterIndexRpt>(
            *reply, layout.size, count,
            [&](WireReader& r, std::size_t at) { return readCustomMatch(r, at, layout); });
    };
    // A custom match is located by page and line within a report version, so these replace the
    // index number as the position. Both are decoded as signed numbers and converted to the
    // unsigned type the query holds.
    walk.advance = [&](const CQuivMasterIndexRpt& last) {
        query.startProfile = last.Profile();
        query.startVersion = last.Version();
        query.startPage = static_cast<std::uint32_t>(last.PageNo());
        query.startLine = static_cast<std::uint32_t>(last.LineNo());
    };
    return walkPages(walk);
}

std::optional<std::vector<CQuivMasterIndexRpt>> CQuivClient::RetrieveCustomMatches(
    std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
    std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
    std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum)
{
    return CustomMatches(kCustomMatches, criteria, fieldDefinitions, orderBy, startProfile,
                         startVersion, startPage, startLine, direction, order, maximum);
}

std::optional<std::vector<CQuivMasterIndexRpt>> CQuivClient::RetrieveCustomMatches2(
    std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
    std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
    std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum)
{
    return CustomMatches(kCustomMatches2, criteria, fieldDefinitions, orderBy, startProfile,
                         startVersion, startPage, startLine, direction, order, maximum);
}

std::optional<std::vector<CQuivMasterIndexRpt>> CQuivClient::RetrieveCustomMatches3(
    std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
    std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
    std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum)
{
    return CustomMatches(kCustomMatches3, criteria, fieldDefinitions, orderBy, startProfile,
                         startVersion, startPage, startLine, direction, order, maximum);
}

} // namespace qvlink
