// Definitions on the logon port: a profile's index definitions, report definition and
// export templates; custom index information, scripts and matches.
#include "testserver/CatalogueHandlers.h"

#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/Families.h"
#include "testserver/FileService.h"
#include "testserver/Statuses.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <algorithm>
#include <tuple>

namespace testserver {

namespace cataloguerq {

namespace {

// ---- definitions ----

Reply indexDefinitions(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    if (p == nullptr) return refuse(ctx, status::NotFound);
    return recordList(ctx, records::kIndexRecord, p->indexes.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          records::indexRecord(w, at, p->name, p->indexes[i]);
                      });
}

Reply reportDefinition(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    if (p == nullptr) return refuse(ctx, status::NotFound);
    return ok(ctx, records::reportDefinitionBody(*p));
}

Reply exportTemplate(RequestContext& ctx, WireReader& r)
{
    const Profile* p = findProfile(ctx.server.catalogue, r.text(0, 8));
    const std::string name = r.text(8, 31);
    if (p == nullptr) return refuse(ctx, status::NotFound);
    for (const ExportTemplateDef& t : p->exportTemplates)
        if (t.name == name) return ok(ctx, records::exportTemplate(p->name, t));
    return refuse(ctx, status::NotFound);
}

// ---- custom indexes ----

Reply customInfo(RequestContext& ctx, WireReader& r)
{
    const std::string key = r.text(0, 64);
    const bool ofReport = ctx.request.opcode == kCustomOfReport;
    for (const CustomIndex& x : ctx.server.catalogue.customIndexes) {
        const auto& owners = ofReport ? x.profiles : x.users;
        if (std::find(owners.begin(), owners.end(), key) == owners.end()) continue;
        WireWriter w(4 + 128 + 128 + 192 + 128);
        w.i32(0, x.id);
        w.text(4, 128, x.description);
        w.text(132, 128, x.tableName);
        w.text(260, 192, x.fieldDefinitions);
        w.text(452, 128, x.orderBy);
        return ok(ctx, w.data());
    }
    return refuse(ctx, status::NotFound);
}

Reply customScript(RequestContext& ctx, WireReader& r)
{
    const CustomIndex* x = findCustomIndex(ctx.server.catalogue, r.i32(0));
    if (x == nullptr)
        return Reply::final(kCustomScript, status::NotFound, {}, qvlink::FrameForm::Long);
    return downloadReply(kCustomScript, x->script);
}

// The search terms of a custom index query: the criteria text split at " AND "; a row
// matches when its results hold every term. This server's own reading of the text.
bool meetsCriteria(const CustomMatch& m, std::string_view criteria)
{
    constexpr std::string_view kAnd = " AND ";
    while (!criteria.empty()) {
        const std::size_t cut = criteria.find(kAnd);
        const std::string_view term = criteria.substr(0, cut);
        if (!term.empty() && m.results.find(term) == std::string::npos) return false;
        criteria =
            cut == std::string_view::npos ? std::string_view{} : criteria.substr(cut + kAnd.size());
    }
    return true;
}

Reply customMatches(RequestContext& ctx, WireReader& r)
{
    const std::uint8_t op = ctx.request.opcode;
    const bool wide = op == kCustomMatches3;
    const std::size_t textWidth = wide ? 1024 : 192;
    const std::size_t start = 2 * textWidth + (wide ? 256 : 128);
    const std::string criteria = r.text(0, textWidth);
    const std::string fields = r.text(textWidth, textWidth);
    const std::string profile = r.text(start, 8);
    const std::uint32_t version = r.u32(start + 8);
    const auto forward = forwardOf(r.i32(start + 12));
    const std::uint32_t page = r.u32(start + 20);
    const std::uint32_t line = r.u32(start + 24);
    const bool wideRecord = op != kCustomMatches;
    const std::size_t recordSize =
        wideRecord ? records::kWideCustomMatch : records::kNarrowCustomMatch;
    const auto count = pageCount(r.i32(start + 16), recordSize);
    if (!forward || !count) return refuse(ctx, status::Malformed);

    // A user is shown only the rows of reports it may open.
    const Catalogue& c = ctx.server.catalogue;
    const User* reader = admin::caller(ctx);
    std::vector<const CustomMatch*> rows;
    for (const CustomIndex& x : c.customIndexes)
        if (x.fieldDefinitions == fields)
            for (const CustomMatch& m : x.matches)
                if (meetsCriteria(m, criteria) && reader != nullptr &&
                    maySeeProfile(c, *reader, m.profile))
                    rows.push_back(&m);
    const auto pos = pagePositions(
        rows, PageQuery{!profile.empty(), *forward, false, *count}, [&](const CustomMatch* m) {
            const auto a = std::tie(m->profile, m->version, m->page, m->line);
            const auto b = std::tie(profile, version, page, line);
            return a < b ? -1 : a == b ? 0 : 1;
        });
    return recordList(ctx, recordSize, pos.size(),
                      [&](WireWriter& w, std::size_t at, std::size_t i) {
                          const CustomMatch& m = *rows[pos[i]];
                          const Profile* p = findProfile(c, m.profile);
                          records::customMatch(w, at, m, wideRecord,
                                               p == nullptr ? nullptr : findVersion(*p, m.version));
                      });
}

using namespace readers;

// A profile's definitions, its export templates among them, go to whoever may open it: a
// user with no templates assigned is offered every template of the report. Custom matches
// are every user's search, each shown the rows of the reports it may open; scripts hold
// only the search form.
constexpr Entry kEntries[] = {
    {kIndexDefinitions, 8, &indexDefinitions, &profileAt<0, 8>},
    {kReportDefinition, 8, &reportDefinition, &profileAt<0, 8>},
    {kExportTemplate, 39, &exportTemplate, &profileAt<0, 8>},
    {kCustomMatches, 540, &customMatches, &everyone},
    {kCustomMatches2, 540, &customMatches, &everyone},
    {kCustomMatches3, 2332, &customMatches, &everyone},
    {kCustomOfReport, 64, &customInfo, &profileAt<0, 64>},
    {kCustomOfUser, 64, &customInfo, &ownerAtOrEveryone<0, 64>},
    {kCustomScript, 4, &customScript, &everyone},
};

} // namespace

} // namespace cataloguerq

void addCatalogueDefinitionHandlers(HandlerTable& table)
{
    cataloguerq::addEntries(table, cataloguerq::kEntries);
}

} // namespace testserver
