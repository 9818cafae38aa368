// Index requests of the report-server port: opening an index (3), index pages (26) and
// index value lists (10 and 30). The connection keeps its current index, the position of
// its index page walk and, per index, the entries its last value list held.
#include "testserver/Families.h"
#include "testserver/ReportConnection.h"
#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>

namespace testserver {

namespace {

using qvlink::WireWriter;

constexpr std::uint8_t kOpenIndex = 3;
constexpr std::uint8_t kIndexList = 10;
constexpr std::uint8_t kIndexPage = 26;
constexpr std::uint8_t kIndexListEx = 30;

constexpr std::uint8_t kPageAt = 55, kPageFirst = 56, kPageNext = 57, kPagePrev = 58,
                       kPageLast = 59;
constexpr std::uint8_t kListAt = 50, kListPrev = 51, kListNext = 52, kListFirst = 53,
                       kListLast = 54;

constexpr std::size_t kCriteriaSlots = 139;
// With the list starting at 8, twenty slots of 54 bytes end at 8 + 1080 = 1088, which is where the
// extended request has its value count.
constexpr std::size_t kCriteriaSlotsEx = 20;
// Values one list reply holds at most: what the client asks for at a time, and what fits
// a short frame.
constexpr std::size_t kMaxValues = 1000;
constexpr std::size_t kIndexPageHead = 97;
// What is left for page text once the head is taken off the short reply limit.
constexpr std::size_t kMaxIndexPageData = qvlink::kShortReplyLimit - 4 - kIndexPageHead;

// Makes an index current for the index page requests. The value lists name their index themselves
// and do not depend on this.
Reply openIndex(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    const int number = ctx.request.reader().u16(3);
    // The cursor is a position in the index that was current, so it goes even when the new number
    // turns out to be unknown.
    rc->indexPageCursor.reset();
    if (versionIndex(ctx, *rc, number) == nullptr) {
        // 0 stands for no index open, which indexPage tests for.
        rc->currentIndex = 0;
        return refused(ctx, reportstatus::NoSuchIndex);
    }
    rc->currentIndex = number;
    return Reply::final(kOpenIndex);
}

// Turns a mode into a starting entry and a direction, and lets find look from there for the
// nearest entry that meets the criteria. It does not move the cursor itself; indexPage does that
// once an entry is found.
std::optional<std::size_t> step(const VersionIndex& index, const std::optional<std::size_t>& cursor,
                                std::uint8_t mode, std::uint32_t position,
                                const std::vector<Criterion>& criteria)
{
    const std::size_t size = index.entries().size();
    switch (mode) {
    case kPageAt: return index.find(index.atOffset(position), true, criteria);
    case kPageFirst: return index.find(0, true, criteria);
    // Without a cursor the walk starts at the first entry. From the last entry the start is one
    // past the end, where find must report nothing.
    case kPageNext: return index.find(cursor ? *cursor + 1 : 0, true, criteria);
    case kPagePrev:
        // Nothing lies before the first entry, and subtracting from 0 would wrap round to a huge
        // position.
        if (!cursor || *cursor == 0) return std::nullopt;
        return index.find(*cursor - 1, false, criteria);
    // An empty index is caught first, as size - 1 would wrap round in the same way.
    case kPageLast: return size == 0 ? std::nullopt : index.find(size - 1, false, criteria);
    default: return std::nullopt;
    }
}

// The page an index entry stands on, with where its fields are: rp_USER_INDEX2.
Reply indexPage(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    auto r = ctx.request.reader();
    const std::uint16_t wanted = r.u16(3);
    const std::uint32_t position = r.u32(5);
    const std::uint8_t mode = r.u8(9);
    const bool hasCriteria = r.u8(10) != 0;
    std::vector<Criterion> criteria;
    if (hasCriteria) {
        auto read = readCriteria(ctx.request, 16, 18, kCriteriaSlots);
        if (!read) return refused(ctx, status::Malformed);
        criteria = std::move(*read);
    }
    if (rc->currentIndex == 0) return refused(ctx, reportstatus::NoIndexOpen);
    const VersionIndex* index = versionIndex(ctx, *rc, rc->currentIndex);
    if (index == nullptr) return refused(ctx, reportstatus::NoSuchIndex);
    if (mode < kPageAt || mode > kPageLast) return refused(ctx, status::Malformed);

    const auto found = step(*index, rc->indexPageCursor, mode, position, criteria);
    // A walk that finds nothing leaves the cursor and the current page as they were, so the client
    // can still turn back.
    if (!found) return refused(ctx, reportstatus::NotFound);
    rc->indexPageCursor = *found;
    const IndexEntry& e = index->entries()[*found];
    // The page PDF requests act on moves along with the index walk. It needs no admission check,
    // because versionIndex kept only entries on admitted pages.
    rc->currentPage = e.page;

    std::string data = rc->pages->page(e.page);
    // The text is cut to the smallest of the three sizes and never padded: a page of 5000 bytes
    // with 3000 wanted gives at most 3000. As `wanted` is 16 bits wide, the length fits its field.
    data.resize(std::min({data.size(), static_cast<std::size_t>(wanted), kMaxIndexPageData}));
    WireWriter body(kIndexPageHead);
    body.u16(1, static_cast<std::uint16_t>(data.size()));
    body.text(3, 51, e.value);
    body.u32(56, e.page);
    // The page's line and column of each field go out counted from 0, as the viewer that
    // frames the value reads them; the definitions count both from 1.
    const auto& fields = index->definition().fields;
    for (std::size_t i = 0; i < std::min<std::size_t>(fields.size(), 5); ++i) {
        body.u16(62 + 2 * i, static_cast<std::uint16_t>(std::max(e.rows[i] - 1, 0)));
        body.u16(72 + 2 * i, static_cast<std::uint16_t>(std::max(fields[i].column - 1, 0)));
        body.u16(86 + 2 * i, static_cast<std::uint16_t>(fields[i].length));
    }
    body.bytes(kIndexPageHead, data);
    return Reply::final(kIndexPage, status::Ok, body.data());
}

// Positions of matching entries of the list asked for: forwards from `from`, or the
// `count` matching entries that end just before `before`.
std::vector<std::size_t> forwardFrom(const VersionIndex& index, std::size_t from, std::size_t count,
                                     const std::vector<Criterion>& criteria)
{
    std::vector<std::size_t> out;
    // Each search starts one past the last hit, so no entry is taken twice; fewer than `count`
    // come back when the matches run out.
    for (auto at = index.find(from, true, criteria); at && out.size() < count;
         at = index.find(*at + 1, true, criteria))
        out.push_back(*at);
    return out;
}

std::vector<std::size_t> backwardFrom(const VersionIndex& index, std::size_t before,
                                      std::size_t count, const std::vector<Criterion>& criteria)
{
    std::vector<std::size_t> out;
    // `before` itself is excluded, so 0 leaves nothing to look at and must not reach the
    // subtraction below.
    if (before == 0) return out;
    for (auto at = index.find(before - 1, false, criteria); at && out.size() < count;
         at = *at == 0 ? std::nullopt : index.find(*at - 1, false, criteria))
        out.push_back(*at);
    // Hits were gathered from the end. With matches at 2, 5, 7 and 9, `before` 9 and `count` 2,
    // the search finds 7 then 5 and returns 5, 7.
    std::reverse(out.begin(), out.end());
    return out;
}

// Serves both list requests, which differ in the number of criteria slots and in whether the
// client names a count. Each index has its own window, so walking one list does not disturb
// another.
Reply indexList(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    const bool extended = ctx.request.opcode == kIndexListEx;
    auto r = ctx.request.reader();
    const int number = r.u16(3);
    const std::uint8_t mode = r.u8(5);
    const auto criteria =
        readCriteria(ctx.request, 6, 8, extended ? kCriteriaSlotsEx : kCriteriaSlots);
    if (!criteria || mode < kListAt || mode > kListLast) return refused(ctx, status::Malformed);
    // A count of 0 gives an empty list and leaves the window alone.
    const std::size_t count =
        extended ? std::min<std::size_t>(r.u16(1088), kMaxValues) : kMaxValues;
    const VersionIndex* index = versionIndex(ctx, *rc, number);
    if (index == nullptr) return refused(ctx, reportstatus::NoSuchIndex);

    const std::size_t size = index->entries().size();
    // No window means that no list with values has been served for this index since it was last
    // built; the modes below then start from the front.
    const auto window = rc->lists.find(number);
    const bool walked = window != rc->lists.end();
    std::vector<std::size_t> chosen;
    switch (mode) {
    case kListAt:
        // Repeats the list from where the last one began, which also lets new criteria or another
        // count apply from the same place.
        chosen = forwardFrom(*index, walked ? window->second.begin : 0, count, *criteria);
        break;
    case kListFirst: chosen = forwardFrom(*index, 0, count, *criteria); break;
    case kListLast: chosen = backwardFrom(*index, size, count, *criteria); break;
    case kListNext:
        // The window's end is one past the last entry served, so the walk goes on without
        // repeating it.
        chosen = forwardFrom(*index, walked ? window->second.end : 0, count, *criteria);
        break;
    case kListPrev:
        // Without a window this passes 0, and the answer is empty.
        chosen = backwardFrom(*index, walked ? window->second.begin : 0, count, *criteria);
        break;
    }
    // An empty answer leaves the list where it stood, so a walk can go back from its end.
    if (!chosen.empty()) rc->lists[number] = ListWindow{chosen.front(), chosen.back() + 1};

    // One value takes 51 bytes of text and 4 of offset.
    constexpr std::size_t kValue = 55;
    WireWriter body(2 + chosen.size() * kValue);
    body.u16(0, static_cast<std::uint16_t>(chosen.size()));
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const IndexEntry& e = index->entries()[chosen[i]];
        body.text(2 + i * kValue, 51, e.value);
        body.u32(2 + i * kValue + 51, e.offset);
    }
    return Reply::final(ctx.request.opcode, status::Ok, body.data());
}

} // namespace

// Both list opcodes go to indexList, which reads the layout to expect from the opcode.
void addReportIndexHandlers(HandlerTable& table)
{
    table.add(Port::Report, kOpenIndex, &openIndex);
    table.add(Port::Report, kIndexPage, &indexPage);
    table.add(Port::Report, kIndexList, &indexList);
    table.add(Port::Report, kIndexListEx, &indexList);
}

} // namespace testserver
