/*
 * Puts the shared request checks in front of each catalogue handler and builds the replies those
 * handlers send. addEntries turns each table entry into a closure on the logon port; when a
 * request arrives, the closure tests payload size, logon and read rights in that order, then runs
 * the entry's body. Bodies read their paging fields through listArgs and answer with a record list
 * or a text block.
 */
#include "testserver/CatalogueHandlers.h"

#include "testserver/Statuses.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <algorithm>

namespace testserver::cataloguerq {

namespace {

// The checks every catalogue request shares, then its own handler. Downloads answer their
// refusals in the long form the client reads them in.
Handler guarded(const Entry& e)
{
    // The entry is captured by value, so the stored handler does not need the caller's table to
    // outlive addEntries.
    return [e](RequestContext& ctx) {
        const bool download = e.opcode == kDownload || e.opcode == kCustomScript;
        const auto form = download ? qvlink::FrameForm::Long : qvlink::FrameForm::Short;
        // Comes first because the readers check and the body take fields at fixed offsets; a
        // payload too long is refused like one too short.
        if (ctx.request.fields().size() != e.payload)
            return Reply::final(e.opcode, status::Malformed, {}, form);
        // Looked up on each request, so a logged-on id the catalogue does not hold is answered
        // like no logon.
        const User* reader = ctx.connection.loggedOn()
                                 ? ctx.server.catalogue.findUser(ctx.connection.userId)
                                 : nullptr;
        if (reader == nullptr) return Reply::final(e.opcode, status::NotLoggedOn, {}, form);
        WireReader r = ctx.request.reader();
        if (!e.readers(ctx, *reader, r))
            return Reply::final(e.opcode, status::NotAuthorised, {}, form);
        return e.body(ctx, r);
    };
}

} // namespace

namespace readers {

bool everyone(const RequestContext&, const User&, WireReader)
{
    return true;
}

bool administrators(const RequestContext&, const User& reader, WireReader)
{
    return reader.authority <= 2;
}

} // namespace readers

void addEntries(HandlerTable& table, std::span<const Entry> entries, Access access)
{
    for (const Entry& e : entries)
        table.add(Port::Logon, e.opcode, guarded(e), access);
}

Reply refuse(RequestContext& ctx, std::uint16_t status)
{
    return Reply::final(ctx.request.opcode, status);
}

Reply ok(RequestContext& ctx, std::string_view body)
{
    return Reply::final(ctx.request.opcode, status::Ok, body);
}

std::string text(const std::string& s)
{
    return s;
}

namespace {

// A record list's header and count at the front of `w`.
void writeListHead(RequestContext& ctx, WireWriter& w, std::size_t count)
{
    w.bytes(0, qvlink::Header{qvlink::kFinalReply, ctx.request.opcode, status::Ok}.Encode());
    // The count field has 16 bits, so callers must keep a list within 65535 records.
    w.u16(qvlink::Header::kSize, static_cast<std::uint16_t>(count));
}

} // namespace

WireWriter recordListData(RequestContext& ctx, std::size_t recordSize, std::size_t count)
{
    WireWriter w(kRecordsAt + count * recordSize);
    writeListHead(ctx, w, count);
    return w;
}

Reply recordListOf(RequestContext& ctx, std::size_t recordSize, std::string_view records)
{
    WireWriter head(kRecordsAt);
    // The records must be whole ones: 27 bytes at 9 each give a count of 3.
    writeListHead(ctx, head, records.size() / recordSize);
    std::string data;
    data.reserve(kRecordsAt + records.size());
    data.append(head.data()).append(records);
    Reply reply;
    reply.frames.push_back({qvlink::FrameForm::Short, std::move(data), {}});
    return reply;
}

Reply recordListReply(WireWriter& data)
{
    Reply reply;
    reply.frames.push_back({qvlink::FrameForm::Short, data.take(), {}});
    return reply;
}

// A text block: the byte count, then NUL-terminated texts.
Reply textBlock(RequestContext& ctx, const std::vector<const std::string*>& texts)
{
    // The texts AB and C make a block of 5 bytes: the count covers the NULs but not its own four
    // bytes. No texts give a count of 0.
    std::string block;
    for (const std::string* t : texts)
        block.append(*t).push_back('\0');
    WireWriter w(4);
    w.u32(0, static_cast<std::uint32_t>(block.size()));
    return ok(ctx, w.data() + block);
}

// The count asked, bounded by what one reply can carry.
std::optional<std::size_t> pageCount(std::int32_t asked, std::size_t recordSize, std::size_t head)
{
    if (asked < 1) return std::nullopt;
    // The division drops a record that would fit only in part.
    const std::size_t fits = (qvlink::kShortReplyLimit - head) / recordSize;
    return std::min<std::size_t>(static_cast<std::size_t>(asked), fits);
}

std::optional<bool> forwardOf(std::int32_t direction)
{
    if (direction == 1) return true;
    if (direction == 0) return false;
    return std::nullopt;
}

int compareText(std::string_view a, std::string_view b)
{
    // Compares bytes without folding case, so B comes before a; a list searched with this must be
    // sorted the same way.
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

std::optional<ListArgs> listArgs(WireReader& r, std::size_t startAt, std::size_t startWidth,
                                 std::size_t directionAt, std::size_t countAt,
                                 std::size_t recordSize)
{
    ListArgs a;
    a.start = r.text(startAt, startWidth);
    const auto forward = forwardOf(r.i32(directionAt));
    const auto count = pageCount(r.i32(countAt), recordSize);
    // A bad direction or count voids the whole request, which the list handlers answer as
    // malformed.
    if (!forward || !count) return std::nullopt;
    a.forward = *forward;
    a.count = *count;
    return a;
}

} // namespace testserver::cataloguerq
