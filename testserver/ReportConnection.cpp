/*
 * Keeps a report connection usable from one request to the next. Handlers get their report through
 * openReport, which checks the handle and, when the server's rights counter has moved, has
 * followRights work out the admitted pages again. openProfile and openVersion go back to the
 * catalogue on each call, so a profile or version deleted meanwhile comes back as null and not as
 * a stale pointer. versionIndex builds its indexes from the admitted pages, which is why
 * followRights throws them away when those pages change.
 */
#include "testserver/ReportConnection.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/ReadRights.h"
#include "testserver/Statuses.h"

#include <cctype>

namespace testserver {

ReportConnection* openReport(RequestContext& ctx, bool carriesHandle)
{
    auto& rc = ctx.connection.get<ReportConnection>();
    if (!rc.open) return nullptr;
    if (carriesHandle) {
        qvlink::WireReader r = ctx.request.reader();
        // A request too short to hold the handle fails on r.ok(), whatever i16 gave for it.
        if (r.i16(1) != rc.handle || !r.ok()) return nullptr;
    }
    if (rc.rightsRead != ctx.server.rightsChanges && !followRights(ctx, rc)) return nullptr;
    return &rc;
}

bool followRights(RequestContext& ctx, ReportConnection& rc)
{
    // Noted before the work, so the next request skips it until the counter moves again.
    rc.rightsRead = ctx.server.rightsChanges;
    const Catalogue& c = ctx.server.catalogue;
    const User* user = c.findUser(rc.user);
    // A profile deleted meanwhile is each request's own refusal.
    const Profile* p = openProfile(ctx, rc);
    if (user == nullptr || p == nullptr) return true;
    if (!maySeeProfile(c, *user, rc.profile)) {
        rc.close();
        return false;
    }
    AdmittedPages admitted = admittedPages(c, *user, *p, *rc.pages, rc.pageCount);
    if (admitted == rc.admitted) return true;
    // The index values were kept for the pages admitted before: made again on next use.
    rc.admitted = std::move(admitted);
    rc.indexes.clear();
    // List windows and the index page cursor are positions in the old indexes and mean nothing in
    // the new ones.
    rc.lists.clear();
    rc.indexPageCursor.reset();
    // The PDF requests serve the current page without a check of their own, so a page withheld
    // from now on must not stay current.
    if (!admits(rc.admitted, rc.currentPage)) rc.currentPage = 0;
    return true;
}

std::optional<Reply> deniedCommand(RequestContext& ctx, const ReportConnection& rc, Command command)
{
    if (commandAllowed(ctx.server.catalogue, rc.user, rc.profile, rc.lanClient, command))
        return std::nullopt;
    return refused(ctx, status::NotAuthorised);
}

const Profile* openProfile(RequestContext& ctx, const ReportConnection& rc)
{
    return findProfile(ctx.server.catalogue, rc.profile);
}

const Version* openVersion(RequestContext& ctx, const ReportConnection& rc)
{
    const Profile* p = openProfile(ctx, rc);
    const Version* v = p == nullptr ? nullptr : findVersion(*p, rc.version);
    return v != nullptr && v->dateOfCtlg + v->timeOfCtlg == rc.catalogued ? v : nullptr;
}

const VersionIndex* versionIndex(RequestContext& ctx, ReportConnection& rc, int number)
{
    if (auto it = rc.indexes.find(number); it != rc.indexes.end()) return it->second.get();
    const Profile* p = openProfile(ctx, rc);
    if (p == nullptr) return nullptr;
    for (const auto& d : p->indexes) {
        if (d.number != number) continue;
        auto index = std::make_unique<VersionIndex>(*rc.pages, rc.pageCount, d);
        // Values of pages the user may not see are not served either.
        index->keepPages([&](std::uint32_t page) { return admits(rc.admitted, page); });
        // The object stays where it is when its unique_ptr moves into the map, so this pointer
        // holds until the index is dropped by followRights or close().
        const VersionIndex* made = index.get();
        rc.indexes[number] = std::move(index);
        return made;
    }
    return nullptr;
}

bool isPdfVersion(const Version& v)
{
    std::string ext = v.extension;
    for (auto& ch : ext)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return ext == "PDF";
}

std::optional<std::vector<Criterion>> readCriteria(const Request& request, std::size_t countAt,
                                                   std::size_t at, std::size_t slots)
{
    constexpr std::size_t kCriterion = 54;
    qvlink::WireReader r = request.reader();
    const std::uint16_t count = r.u16(countAt);
    // Both limits are checked before the list is sized: three criteria, for instance, need 162
    // bytes from `at`.
    if (count > slots || !r.require(at, count * kCriterion)) return std::nullopt;
    std::vector<Criterion> list(count);
    for (std::size_t i = 0; i < count; ++i) {
        // One criterion is field, operator, 51 bytes of value and connector: 1 + 1 + 51 + 1 = 54.
        const std::size_t c = at + i * kCriterion;
        list[i].field = r.u8(c);
        list[i].op = r.u8(c + 1);
        list[i].value = r.text(c + 2, 51);
        list[i].connector = r.u8(c + 53);
    }
    return list;
}

} // namespace testserver
