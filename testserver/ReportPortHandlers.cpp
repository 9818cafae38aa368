// The report-server port: opening and closing a version, its index descriptors, pages,
// text search, page notes, export templates, the user's command rights and the PDF check.
// Index requests and files have families of their own (ReportIndexHandlers.cpp,
// ReportFileHandlers.cpp).
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/Families.h"
#include "testserver/ReadRights.h"
#include "testserver/ReportConnection.h"
#include "testserver/ReportContent.h"
#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace testserver {

namespace {

using qvlink::WireWriter;

constexpr std::uint8_t kDescriptors = 2;
constexpr std::uint8_t kGetPage = 4;
constexpr std::uint8_t kNextPage = 5;
constexpr std::uint8_t kPrevPage = 6;
constexpr std::uint8_t kLastPage = 7;
constexpr std::uint8_t kTextSearch = 9;
constexpr std::uint8_t kClose = 11;
constexpr std::uint8_t kPing = 40;
constexpr std::uint8_t kGetNote = 103;
constexpr std::uint8_t kSaveNote = 104;
constexpr std::uint8_t kDeleteNote = 105;
constexpr std::uint8_t kNotedPages = 113;
constexpr std::uint8_t kOpen = 151;
constexpr std::uint8_t kTemplateList = 154;
constexpr std::uint8_t kTemplate = 155;
constexpr std::uint8_t kDeleteTemplate = 156;
constexpr std::uint8_t kRightsLan = 168;
constexpr std::uint8_t kIsPdf = 181;
constexpr std::uint8_t kRightsRemote = 182;

constexpr std::size_t kPacket = 7531;
// Page data that still fits a short frame behind the page reply's 11 leading bytes.
constexpr std::size_t kMaxPageData = qvlink::kShortReplyLimit - 11;
constexpr std::size_t kMaxNote = 7526;
constexpr std::int32_t kMaxNotedPages = 1000;
constexpr std::int32_t kMaxTemplates = 1000;

// The form name the open reply carries: the overlay file without its ".bmp".
std::string formName(const Profile& p)
{
    std::string name = p.formOverlay;
    if (name.size() > 4) {
        std::string tail = name.substr(name.size() - 4);
        for (auto& ch : tail)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (tail == ".bmp") name.resize(name.size() - 4);
    }
    return name.substr(0, 12);
}

std::int16_t nextHandle()
{
    static std::atomic<int> counter{0};
    return static_cast<std::int16_t>(1 + counter.fetch_add(1) % 32000);
}

// The values the custom indexes' hits find on the version's pages: each hit's row, read
// by the index's field list ("ACCOUNT,INVOICE,AMOUNT" against "1000002231 10079005 96.10"),
// stands on the hit's page and line, so a hit opens a page that holds it.
std::vector<PlacedValue> customHitValues(const Catalogue& c, const std::string& profile,
                                         std::uint32_t version)
{
    const auto words = [](const std::string& text, const char* separators) {
        std::vector<std::string> out;
        std::size_t at = text.find_first_not_of(separators);
        while (at != std::string::npos) {
            const std::size_t end = text.find_first_of(separators, at);
            out.push_back(text.substr(at, end == std::string::npos ? end : end - at));
            at = text.find_first_not_of(separators, end);
        }
        return out;
    };
    std::vector<PlacedValue> placed;
    for (const CustomIndex& x : c.customIndexes) {
        const std::vector<std::string> fields = words(x.fieldDefinitions, ", ");
        for (const CustomMatch& m : x.matches) {
            if (m.profile != profile || m.version != version) continue;
            const std::vector<std::string> values = words(m.results, " ");
            for (std::size_t i = 0; i < std::min(fields.size(), values.size()); ++i)
                placed.push_back({m.page, static_cast<int>(m.line), fields[i], values[i]});
        }
    }
    return placed;
}

// The master index keys found in the version: each stands on a detail line of its own (the
// first lines of the first pages, one key a line), in the page's column of the first field
// of the index it was found by, so that the version opened at a key finds it there.
std::vector<PlacedValue> masterKeyValues(const Catalogue& c, const Profile& profile,
                                         const Version& version, const PageGenerator& pages)
{
    std::vector<PlacedValue> placed;
    const int rows = pages.ledgerLinesPerPage();
    if (rows <= 0 || version.pages == 0) return placed;
    std::size_t n = 0;
    for (const MasterIndex& m : c.masterIndexes)
        for (const MasterIndexHit& hit : m.hits) {
            if (hit.profile != profile.name || hit.version != version.number) continue;
            const auto index =
                std::find_if(profile.indexes.begin(), profile.indexes.end(),
                             [&](const IndexDefinition& d) { return d.number == hit.indexNumber; });
            if (index == profile.indexes.end() || index->fields.empty()) continue;
            const auto& columns = pages.columns();
            const auto field =
                std::find_if(columns.begin(), columns.end(), [&](const LedgerField& f) {
                    return f.column == index->fields.front().column;
                });
            if (field == columns.end()) continue;
            const auto page = static_cast<std::uint32_t>(1 + n % version.pages);
            const int row = static_cast<int>(n / version.pages) % rows;
            placed.push_back({page, PageGenerator::pageLineOfLedgerRow(row), field->name, hit.key});
            ++n;
        }
    return placed;
}

Reply open(RequestContext& ctx)
{
    if (ctx.request.packet.size() != kPacket) return refused(ctx, status::Malformed);
    auto r = ctx.request.reader();
    const std::string profileName = r.text(1, 8);
    const std::uint32_t versionNumber = r.u32(9);
    const std::uint32_t clientId = r.u32(15);

    auto& rc = ctx.connection.get<ReportConnection>();
    rc.close();
    ctx.connection.clientId.reset();
    ctx.connection.userId.clear();
    // Reports are served only to a live logon of a user still enabled, and only what its
    // user may see.
    const User* user = ctx.server.userOf(clientId);
    if (clientId == 0 || user == nullptr)
        return refused(ctx, ctx.server.sessions.endedWith(clientId).value_or(status::NotLoggedOn));
    if (user->disabled) return refused(ctx, status::UserDisabled);
    Catalogue& c = ctx.server.catalogue;
    const Profile* p = findProfile(c, profileName);
    const Version* v = p == nullptr ? nullptr : findVersion(*p, versionNumber);
    if (v == nullptr || !maySeeProfile(c, *user, p->name))
        return refused(ctx, reportstatus::NoSuchReport);

    const VersionContent& content = c.reportContent.of(p->name, v->number);
    rc.open = true;
    rc.handle = nextHandle();
    rc.user = user->id;
    rc.lanClient = ctx.server.sessions.lanClient(clientId);
    ctx.connection.clientId = clientId;
    ctx.connection.userId = user->id;
    rc.profile = p->name;
    rc.version = v->number;
    rc.catalogued = v->dateOfCtlg + v->timeOfCtlg;
    rc.pageCount = v->pages;
    auto pages = std::make_shared<PageGenerator>(p->name, v->number, p->description, content.layout,
                                                 v->reportDate, p->pageKind);
    if (!content.importedPages.empty()) {
        pages->useImported(content.importedPages);
        rc.pageCount = static_cast<std::uint32_t>(content.importedPages.size());
    } else {
        // A custom index's hit is placed last: it names its page and line itself.
        pages->place(masterKeyValues(c, *p, *v, *pages));
        pages->place(customHitValues(c, p->name, v->number));
    }
    rc.pages = std::move(pages);
    rc.admitted = admittedPages(c, *user, *p, *rc.pages, rc.pageCount);
    rc.rightsRead = ctx.server.rightsChanges;

    WireWriter body(296);
    body.i16(0, rc.handle);
    body.chars(2, 12, formName(*p));
    body.u32(15, rc.pageCount);
    body.text(19, 256, p->fontName);
    body.i32(275, p->fontSize);
    body.ch(279, p->fontBold ? '1' : '0');
    body.i32(280, p->overlayX);
    body.i32(284, p->overlayY);
    body.i32(288, p->overlayWidth);
    body.i32(292, p->overlayHeight);
    return Reply::final(kOpen, status::Ok, body.data());
}

Reply close(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    rc->close();
    return Reply::final(kClose);
}

Reply descriptors(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    const Profile* p = rc == nullptr ? nullptr : openProfile(ctx, *rc);
    if (p == nullptr) return refused(ctx, reportstatus::NotOpen);
    constexpr std::size_t kDescriptor = 210;
    constexpr std::size_t kFieldSlots = 5;
    WireWriter body(2 + p->indexes.size() * kDescriptor);
    body.u16(0, static_cast<std::uint16_t>(p->indexes.size()));
    for (std::size_t i = 0; i < p->indexes.size(); ++i) {
        const IndexDefinition& d = p->indexes[i];
        const std::size_t at = 2 + i * kDescriptor;
        const std::size_t fields = std::min(d.fields.size(), kFieldSlots);
        body.text(at, 31, d.name);
        body.u16(at + 31, static_cast<std::uint16_t>(d.number));
        body.u16(at + 33, static_cast<std::uint16_t>(fields));
        for (std::size_t f = 0; f < fields; ++f) {
            const std::size_t fat = at + 35 + f * 35;
            body.text(fat, 31, d.fields[f].name);
            body.u16(fat + 31, static_cast<std::uint16_t>(d.fields[f].length));
            body.u16(fat + 33, static_cast<std::uint16_t>(d.fields[f].type));
        }
    }
    return Reply::final(kDescriptors, status::Ok, body.data());
}

// The page reply: data length, page number, a byte not read, the data. The page becomes
// the connection's current page.
Reply pageReply(RequestContext& ctx, ReportConnection& rc, std::uint32_t number)
{
    if (number == 0 || number > rc.pageCount) return refused(ctx, reportstatus::NotFound);
    const std::uint16_t wanted = ctx.request.reader().u16(3);
    const auto [text, lasting, room] = rc.pages->pageBytes(number);
    const std::string_view data =
        text.substr(0, std::min(static_cast<std::size_t>(wanted), kMaxPageData));
    rc.currentPage = number;
    WireWriter lead(7);
    lead.u16(0, static_cast<std::uint16_t>(data.size()));
    lead.u32(2, number);
    Reply reply = Reply::final(ctx.request.opcode, status::Ok);
    Frame& frame = reply.frames.front();
    frame.data.append(lead.data());
    // A page the generator keeps is sent from there, the generator held for the send; one
    // made for this ask alone is gone at the next, so it goes into the reply.
    if (lasting)
        frame.endWithKept(data, rc.pages, room);
    else
        frame.data.append(data);
    return reply;
}

// The nearest page from `from` on (or back) that the user may see; 0 when there is none.
std::uint32_t admittedFrom(const ReportConnection& rc, std::uint32_t from, bool forward)
{
    for (std::uint32_t n = from; n >= 1 && n <= rc.pageCount; forward ? ++n : --n)
        if (admits(rc.admitted, n)) return n;
    return 0;
}

// A page asked for by number that page level security withholds is refused as not
// authorised; the next, previous and last page are the nearest the user may see.
Reply page(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    switch (ctx.request.opcode) {
    case kGetPage: {
        const std::uint32_t number = ctx.request.reader().u32(5);
        if (number >= 1 && number <= rc->pageCount && !admits(rc->admitted, number))
            return refused(ctx, status::NotAuthorised);
        return pageReply(ctx, *rc, number);
    }
    case kNextPage: return pageReply(ctx, *rc, admittedFrom(*rc, rc->currentPage + 1, true));
    case kPrevPage:
        return pageReply(ctx, *rc,
                         rc->currentPage == 0 ? 0 : admittedFrom(*rc, rc->currentPage - 1, false));
    default: return pageReply(ctx, *rc, admittedFrom(*rc, rc->pageCount, false));
    }
}

char fold(char c, bool caseSensitive)
{
    return caseSensitive ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A hit of `text` on a page that begins in columns [column, column + width) of its line
// (the band the search covers): the first (or, going backwards, the last) hit's byte
// position in the page.
std::optional<std::size_t> findOnPage(const std::string& page, const std::string& text,
                                      bool forward, bool caseSensitive, std::size_t column,
                                      std::size_t width)
{
    std::optional<std::size_t> found;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at + text.size() <= page.size(); ++at) {
        if (at > 0 && page[at - 1] == '\n') lineStart = at;
        const std::size_t col = at - lineStart + 1;
        if (col < column || col >= column + width) continue;
        bool hit = true;
        for (std::size_t i = 0; hit && i < text.size(); ++i)
            hit = fold(page[at + i], caseSensitive) == fold(text[i], caseSensitive) &&
                  page[at + i] != '\r' && page[at + i] != '\n';
        if (!hit) continue;
        found = at;
        if (forward) break;
    }
    return found;
}

Reply textSearch(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    auto r = ctx.request.reader();
    const std::uint16_t wanted = r.u16(3);
    const std::string text = r.text(5, 81);
    const bool forward = r.u16(86) != 0;
    const bool caseSensitive = r.u16(88) != 0;
    const std::uint32_t start = std::max<std::uint32_t>(1, r.u32(90));
    const std::uint32_t end = std::min(r.u32(94), rc->pageCount);
    const std::size_t column = std::max<std::uint16_t>(1, r.u16(98));
    const std::size_t width = r.u16(100) == 0 ? 0xFFFF : r.u16(100);
    if (text.empty()) return refused(ctx, status::Malformed);

    // Forwards from the start page up to the end page; backwards from the start page down
    // to the end page, or to page 1 when the end page lies after the start.
    const std::uint32_t last = forward ? end : (end < start ? std::max<std::uint32_t>(end, 1) : 1);
    for (std::uint32_t number = start; forward ? number <= last : number >= last;
         forward ? ++number : --number) {
        if (number == 0 || number > rc->pageCount) break;
        if (!admits(rc->admitted, number)) {
            if (!forward && number == 1) break;
            continue;
        }
        std::string data = rc->pages->page(number);
        const auto hit = findOnPage(data, text, forward, caseSensitive, column, width);
        if (!hit) {
            if (!forward && number == 1) break;
            continue;
        }
        data.resize(std::min({data.size(), static_cast<std::size_t>(wanted), kMaxPageData - 3}));
        rc->currentPage = number;
        WireWriter body(10);
        body.u16(0, static_cast<std::uint16_t>(data.size()));
        body.i32(2, static_cast<std::int32_t>(*hit));
        body.u32(6, number);
        body.bytes(10, data);
        return Reply::final(kTextSearch, status::Ok, body.data());
    }
    return refused(ctx, reportstatus::NotFound);
}

Reply ping(RequestContext& ctx)
{
    WireWriter body(2);
    body.u16(0, ctx.request.reader().u16(1));
    return Reply::final(kPing, status::Ok, body.data());
}

// The notes of the open version; null without a version or a current page, or once the
// version was deleted or moved away from its number while open here: a note sent then
// would wait under the number for the next version given it, or land on one given it
// already.
std::map<std::uint32_t, std::string>* notesOf(RequestContext& ctx, ReportConnection*& rc)
{
    rc = openReport(ctx, false);
    if (rc == nullptr || rc->currentPage == 0 || openVersion(ctx, *rc) == nullptr) return nullptr;
    return &ctx.server.catalogue.reportContent.of(rc->profile, rc->version).notes;
}

// The refusal of a note request that found no notes to act on.
Reply noNotes(RequestContext& ctx, const ReportConnection* rc)
{
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (rc->currentPage == 0) return refused(ctx, reportstatus::NoCurrentPage);
    return refused(ctx, reportstatus::NoSuchReport);
}

Reply note(RequestContext& ctx)
{
    ReportConnection* rc = nullptr;
    auto* notes = notesOf(ctx, rc);
    if (notes == nullptr) return noNotes(ctx, rc);
    if (auto denied = deniedCommand(ctx, *rc, Command::ViewNotes)) return *denied;
    const auto it = notes->find(rc->currentPage);
    const std::string text = it == notes->end() ? std::string() : it->second;
    WireWriter body(4);
    body.i32(0, static_cast<std::int32_t>(text.size()));
    body.bytes(4, text);
    return Reply::final(kGetNote, status::Ok, body.data());
}

Reply saveNote(RequestContext& ctx)
{
    ReportConnection* rc = nullptr;
    auto* notes = notesOf(ctx, rc);
    if (notes == nullptr) return noNotes(ctx, rc);
    auto r = ctx.request.reader();
    const std::int32_t length = r.i32(1);
    if (length < 0 || static_cast<std::size_t>(length) > kMaxNote)
        return refused(ctx, status::Malformed);
    const std::string text(r.bytes(5, static_cast<std::size_t>(length)));
    if (!r.ok()) return refused(ctx, status::Malformed);
    // An empty note is no note: saving one deletes the page's note, which takes the right
    // to delete notes.
    const Command command = text.empty() ? Command::DeleteNotes : Command::UpdateNotes;
    if (auto denied = deniedCommand(ctx, *rc, command)) return *denied;
    if (text.empty())
        notes->erase(rc->currentPage);
    else
        (*notes)[rc->currentPage] = text;
    return Reply::final(kSaveNote);
}

Reply deleteNote(RequestContext& ctx)
{
    ReportConnection* rc = nullptr;
    auto* notes = notesOf(ctx, rc);
    if (notes == nullptr) return noNotes(ctx, rc);
    if (auto denied = deniedCommand(ctx, *rc, Command::DeleteNotes)) return *denied;
    notes->erase(rc->currentPage);
    return Reply::final(kDeleteNote);
}

// Pages with notes after the start page, in page order.
Reply notedPages(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (openVersion(ctx, *rc) == nullptr) return refused(ctx, reportstatus::NoSuchReport);
    if (auto denied = deniedCommand(ctx, *rc, Command::ViewNotes)) return *denied;
    auto r = ctx.request.reader();
    const std::int32_t start = r.i32(1);
    const std::int32_t count = std::clamp(r.i32(5), 0, kMaxNotedPages);
    const auto& notes = ctx.server.catalogue.reportContent.of(rc->profile, rc->version).notes;
    std::vector<std::uint32_t> pages;
    for (auto it = notes.upper_bound(start < 0 ? 0u : static_cast<std::uint32_t>(start));
         it != notes.end() && pages.size() < static_cast<std::size_t>(count); ++it)
        if (admits(rc->admitted, it->first)) pages.push_back(it->first);
    WireWriter body(4 + 4 * pages.size());
    body.i32(0, static_cast<std::int32_t>(pages.size()));
    for (std::size_t i = 0; i < pages.size(); ++i)
        body.u32(4 + 4 * i, pages[i]);
    return Reply::final(kNotedPages, status::Ok, body.data());
}

// The user who opened the report, or null when it is gone.
const User* reportUser(RequestContext& ctx, const ReportConnection& rc)
{
    return ctx.server.catalogue.findUser(rc.user);
}

// Templates of the open version's profile whose names come after the start name. Given a
// user id: the templates offered to that user, listed to whoever may read what it owns.
Reply templateList(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    const Profile* p = rc == nullptr ? nullptr : openProfile(ctx, *rc);
    if (p == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::ExportTemplates)) return *denied;
    auto r = ctx.request.reader();
    const std::string user = r.text(1, 9);
    const std::int32_t count = std::clamp(r.i32(14), 0, kMaxTemplates);
    const std::string start = r.text(18, 31);
    const Catalogue& c = ctx.server.catalogue;
    const User* reader = reportUser(ctx, *rc);
    if (reader == nullptr || (!user.empty() && !mayReadOwner(c, *reader, user)))
        return refused(ctx, status::NotAuthorised);
    const auto offered = [&](const ExportTemplateDef& t) {
        return user.empty() || templateOffered(c, user, *p, t);
    };
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < p->exportTemplates.size(); ++i) {
        const ExportTemplateDef& t = p->exportTemplates[i];
        if (!offered(t) || (!start.empty() && t.name <= start)) continue;
        chosen.push_back(i);
    }
    std::sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
        return p->exportTemplates[a].name < p->exportTemplates[b].name;
    });
    if (chosen.size() > static_cast<std::size_t>(count))
        chosen.resize(static_cast<std::size_t>(count));
    constexpr std::size_t kRecord = 52;
    WireWriter body(4 + chosen.size() * kRecord);
    body.i32(0, static_cast<std::int32_t>(chosen.size()));
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const ExportTemplateDef& t = p->exportTemplates[chosen[i]];
        const std::size_t at = 4 + i * kRecord;
        body.text(at, 8, p->name);
        body.i32(at + 8, static_cast<std::int32_t>(chosen[i]));
        body.text(at + 12, 31, t.name);
        body.text(at + 43, 9, t.owner);
    }
    return Reply::final(kTemplateList, status::Ok, body.data());
}

const ExportTemplateDef* namedTemplate(const Profile& p, const std::string& name)
{
    for (const auto& t : p.exportTemplates)
        if (t.name == name) return &t;
    return nullptr;
}

Reply exportTemplate(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    const Profile* p = rc == nullptr ? nullptr : openProfile(ctx, *rc);
    if (p == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::ExportTemplates)) return *denied;
    const ExportTemplateDef* t = namedTemplate(*p, ctx.request.reader().text(1, 31));
    if (t == nullptr) return refused(ctx, reportstatus::NotFound);
    return Reply::final(kTemplate, status::Ok, records::exportTemplate(p->name, *t));
}

// Only whoever may change the template deletes it, for every user.
Reply deleteTemplate(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::ExportTemplates)) return *denied;
    Profile* p = nullptr;
    for (auto& candidate : ctx.server.catalogue.profiles)
        if (candidate.name == rc->profile) p = &candidate;
    if (p == nullptr) return refused(ctx, reportstatus::NotOpen);
    const std::string name = ctx.request.reader().text(1, 31);
    const auto it = std::find_if(p->exportTemplates.begin(), p->exportTemplates.end(),
                                 [&](const ExportTemplateDef& t) { return t.name == name; });
    if (it == p->exportTemplates.end()) return refused(ctx, reportstatus::NotFound);
    const User* user = reportUser(ctx, *rc);
    if (user == nullptr || !mayChangeTemplate(ctx.server.catalogue, *user, it->owner))
        return refused(ctx, status::NotAuthorised);
    p->exportTemplates.erase(it);
    // Deleted for every user: no user's list names it any more.
    for (TemplateAssignment& a : ctx.server.catalogue.templateAssignments)
        if (a.profile == p->name) std::erase(a.templates, name);
    return Reply::final(kDeleteTemplate);
}

Reply rights(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    const auto values = commandRights(ctx.server.catalogue, rc->user, rc->profile,
                                      ctx.request.opcode == kRightsLan);
    WireWriter body(4 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        body.i32(4 * i, values[i]);
    return Reply::final(ctx.request.opcode, status::Ok, body.data());
}

Reply reportIsPdf(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    const Version* v = rc == nullptr ? nullptr : openVersion(ctx, *rc);
    if (v == nullptr) return refused(ctx, reportstatus::NotOpen);
    WireWriter body(4);
    body.u32(0, isPdfVersion(*v) ? 1 : 0);
    return Reply::final(kIsPdf, status::Ok, body.data());
}

} // namespace

void addReportConnectionHandlers(HandlerTable& table)
{
    // Pages, descriptors, searches and pings move only the connection's own position.
    constexpr Access reads = Access::Reads;
    constexpr Access changes = Access::Changes;
    const std::tuple<std::uint8_t, Handler, Access> handlers[] = {
        {kOpen, &open, changes},
        {kClose, &close, changes},
        {kDescriptors, &descriptors, reads},
        {kGetPage, &page, reads},
        {kNextPage, &page, reads},
        {kPrevPage, &page, reads},
        {kLastPage, &page, reads},
        {kTextSearch, &textSearch, reads},
        {kPing, &ping, reads},
        {kGetNote, &note, changes},
        {kSaveNote, &saveNote, changes},
        {kDeleteNote, &deleteNote, changes},
        {kNotedPages, &notedPages, changes},
        {kTemplateList, &templateList, changes},
        {kTemplate, &exportTemplate, changes},
        {kDeleteTemplate, &deleteTemplate, changes},
        {kRightsLan, &rights, changes},
        {kRightsRemote, &rights, changes},
        {kIsPdf, &reportIsPdf, changes},
    };
    for (const auto& [opcode, handler, access] : handlers)
        table.add(Port::Report, opcode, handler, access);
}

} // namespace testserver
