// Administration requests on the logon port that store a definition whole: report
// definitions (after their form overlay picture), master index definitions, export
// templates and users' export template lists. Each passes the administrators' checks
// (AdministrationGuard.h), except a user's own templates and template lists, which any
// logged-on user stores; what is stored reads back through the catalogue requests.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ChunkedFile.h"
#include "testserver/Families.h"
#include "testserver/FileService.h"
#include "testserver/ReadRights.h"
#include "testserver/Statuses.h"
#include "testserver/StoredRecords.h"

#include "platform/win/FileTime.h"
#include "platform/win/Paths.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <chrono>

namespace testserver {

namespace {

using admin::Entry;
using admin::guarded;
using admin::kVariable;
using admin::ok;
using admin::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

// The server's own numbers, written apart from the client's.
constexpr std::uint8_t kInsertExportTemplate = 98;
constexpr std::uint8_t kInsertMasterIndex = 108;
constexpr std::uint8_t kDeleteMasterIndex = 109;
constexpr std::uint8_t kOverlayChunk = 125;
constexpr std::uint8_t kInsertReportDefinition = 153;
constexpr std::uint8_t kUserTemplateList = 158;

constexpr std::size_t kExportTemplateRecord = 22819;
constexpr std::size_t kMasterIndexRecord = 699;
constexpr std::size_t kUserTemplateListRecord = 31019;
constexpr std::size_t kMaxUserTemplates = 1000;
constexpr std::size_t kOverlayHeader = 274;

Profile* profileNamed(Catalogue& c, const std::string& name)
{
    const auto it = std::find_if(c.profiles.begin(), c.profiles.end(),
                                 [&](const Profile& p) { return p.name == name; });
    return it == c.profiles.end() ? nullptr : &*it;
}

// ---- form overlay pictures ----

// The picture a connection is receiving.
struct OverlayUpload {
    std::string name;
    ChunkedFile file;
};

// The reply to a chunk: the stop flag at reply offset 8.
Reply chunkReply(RequestContext& ctx, bool stop)
{
    WireWriter w(8);
    w.i32(4, stop ? 1 : 0);
    return ok(ctx, w.data());
}

void storeFile(Catalogue& c, const std::string& name, std::string bytes)
{
    const win::FILETIME now = win::toFileTime(std::chrono::system_clock::now());
    auto it = std::find_if(c.files.begin(), c.files.end(),
                           [&](const ServerFile& f) { return f.name == name; });
    if (it == c.files.end()) it = c.files.insert(c.files.end(), ServerFile{name, {}, {}, {}, {}});
    it->bytes = std::move(bytes);
    it->created = it->accessed = it->written = now;
}

// Chunks arrive in order and must add up to the size announced; the last one stores the
// picture. A first chunk whose directory flag says the picture is the client's cached copy
// of one this server holds, at the same size, is told to stop: nothing needs sending.
Reply overlayChunk(RequestContext& ctx, WireReader& r)
{
    auto& upload = ctx.connection.get<OverlayUpload>();
    const std::string_view fields = ctx.request.fields();
    if (fields.size() < 8) return refuse(ctx, status::Malformed);
    const bool first = r.i32(0) == 1;
    const bool last = r.i32(4) == 1;
    std::size_t at = 8;
    if (first) {
        if (fields.size() < kOverlayHeader) return refuse(ctx, status::Malformed);
        const std::string name = r.text(12, 258);
        if (!win::isSafeName(name)) return refuse(ctx, status::Malformed);
        upload.name = name;
        if (!upload.file.start(r.u32(8))) {
            upload = {};
            return refuse(ctx, status::Malformed);
        }
        const ServerFile* held = findFile(ctx.server.catalogue.files, overlayFileName(upload.name));
        if (r.i32(270) == 0 && held != nullptr && held->bytes.size() == upload.file.total()) {
            upload = {};
            return chunkReply(ctx, true);
        }
        at = kOverlayHeader;
    } else if (!upload.file.open()) {
        return refuse(ctx, status::Malformed);
    }
    const std::string_view data = fields.substr(at);
    if (!upload.file.add(data)) {
        upload = {};
        return refuse(ctx, status::Malformed);
    }
    if (!last) return chunkReply(ctx, false);
    OverlayUpload done = std::move(upload);
    upload = {};
    if (!done.file.whole()) return refuse(ctx, status::Malformed);
    storeFile(ctx.server.catalogue, overlayFileName(done.name), done.file.takeBytes());
    return chunkReply(ctx, false);
}

// ---- report definitions ----

// 1 adds a profile that must be new (45 when it exists); 0 updates one that must exist
// (46). An update keeps the profile's versions and export templates.
Reply insertReportDefinition(RequestContext& ctx, WireReader& r)
{
    const std::string_view fields = ctx.request.fields();
    if (fields.size() < 4) return refuse(ctx, status::Malformed);
    const bool insert = r.i32(0) == 1;
    auto definition = records::readReportDefinitionBody(fields.substr(4));
    if (!definition) return refuse(ctx, status::Malformed);
    Catalogue& c = ctx.server.catalogue;
    Profile* held = profileNamed(c, definition->name);
    if (insert && held != nullptr) return refuse(ctx, status::AlreadyExists);
    if (!insert && held == nullptr) return refuse(ctx, status::NotFound);
    if (held != nullptr) {
        definition->versions = std::move(held->versions);
        definition->exportTemplates = std::move(held->exportTemplates);
        *held = std::move(*definition);
    } else {
        c.profiles.push_back(std::move(*definition));
        sortCatalogue(c);
    }
    return ok(ctx);
}

// ---- master indexes ----

std::vector<MasterIndex>::iterator findMasterIndexNamed(Catalogue& c, const std::string& name)
{
    return std::find_if(c.masterIndexes.begin(), c.masterIndexes.end(),
                        [&](const MasterIndex& m) { return m.name == name; });
}

bool assigns(const MasterIndex& m, const MasterIndexHit& hit)
{
    return std::any_of(m.assigned.begin(), m.assigned.end(), [&](const MasterIndexAssignment& a) {
        return a.profile == hit.profile && a.indexNumber == hit.indexNumber;
    });
}

// Adds the master index or replaces its definition. The keys it collected stay while the
// report profile index they came from is still assigned to it.
Reply insertMasterIndex(RequestContext& ctx, WireReader&)
{
    auto m = records::readMasterIndexDefinition(ctx.request.fields());
    if (!m) return refuse(ctx, status::Malformed);
    Catalogue& c = ctx.server.catalogue;
    for (const MasterIndexAssignment& a : m->assigned)
        if (findProfile(c, a.profile) == nullptr) return refuse(ctx, status::NotFound);
    if (const auto it = findMasterIndexNamed(c, m->name); it != c.masterIndexes.end()) {
        m->hits = std::move(it->hits);
        std::erase_if(m->hits, [&](const MasterIndexHit& h) { return !assigns(*m, h); });
        *it = std::move(*m);
    } else {
        c.masterIndexes.push_back(std::move(*m));
    }
    sortCatalogue(c);
    return ok(ctx);
}

Reply deleteMasterIndex(RequestContext& ctx, WireReader& r)
{
    Catalogue& c = ctx.server.catalogue;
    const auto it = findMasterIndexNamed(c, r.text(0, 9));
    if (it == c.masterIndexes.end()) return refuse(ctx, status::NotFound);
    c.masterIndexes.erase(it);
    return ok(ctx);
}

// ---- export templates ----

// Adds the template to its report profile, or replaces the one of the same name. A user
// stores only a template they own, and replaces none that another user owns; an
// administrator stores any.
Reply insertExportTemplate(RequestContext& ctx, WireReader&)
{
    auto stored = records::readExportTemplate(ctx.request.fields());
    if (!stored) return refuse(ctx, status::Malformed);
    Profile* p = profileNamed(ctx.server.catalogue, stored->profile);
    if (p == nullptr) return refuse(ctx, status::NotFound);
    auto& list = p->exportTemplates;
    const auto it = std::find_if(list.begin(), list.end(), [&](const ExportTemplateDef& t) {
        return t.name == stored->definition.name;
    });
    // Whoever stores it may change both the template it replaces and the one it stores: a
    // template is nobody else's to take over or give away.
    const User* by = admin::caller(ctx);
    const Catalogue& c = ctx.server.catalogue;
    if (by == nullptr || !mayChangeTemplate(c, *by, stored->definition.owner) ||
        (it != list.end() && !mayChangeTemplate(c, *by, it->owner)))
        return refuse(ctx, status::NotAuthorised);
    if (it != list.end())
        *it = std::move(stored->definition);
    else
        list.push_back(std::move(stored->definition));
    return ok(ctx);
}

// Replaces the user's template list for the report profile; every name must be a template
// of that profile. An empty list is kept as such: the user then has none assigned. A user
// stores their own list; an administrator that of a user it administers.
Reply userTemplateList(RequestContext& ctx, WireReader& r)
{
    const std::size_t count = r.u16(0);
    const std::string user = r.text(2, 9);
    const std::string profile = r.text(11, 8);
    if (count > kMaxUserTemplates) return refuse(ctx, status::Malformed);
    if (user != ctx.connection.userId && !admin::administersName(ctx, user))
        return refuse(ctx, status::NotAuthorised);
    Catalogue& c = ctx.server.catalogue;
    const Profile* p = findProfile(c, profile);
    if (p == nullptr || c.findUser(user) == nullptr) return refuse(ctx, status::NotFound);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = r.text(19 + i * 31, 31);
        const bool known = std::any_of(p->exportTemplates.begin(), p->exportTemplates.end(),
                                       [&](const ExportTemplateDef& t) { return t.name == name; });
        if (!known) return refuse(ctx, status::NotFound);
        names.push_back(std::move(name));
    }
    auto& list = c.templateAssignments;
    const auto it = std::find_if(list.begin(), list.end(), [&](const TemplateAssignment& a) {
        return a.user == user && a.profile == profile;
    });
    if (it != list.end())
        it->templates = std::move(names);
    else
        list.push_back({user, profile, std::move(names)});
    return ok(ctx);
}

constexpr Entry kEntries[] = {
    {kOverlayChunk, kVariable, &overlayChunk},
    {kInsertReportDefinition, kVariable, &insertReportDefinition},
    {kInsertMasterIndex, kMasterIndexRecord, &insertMasterIndex},
    {kDeleteMasterIndex, 21, &deleteMasterIndex},
};

// What users keep of their own: their templates and their template lists.
constexpr Entry kUserEntries[] = {
    {kInsertExportTemplate, kExportTemplateRecord, &insertExportTemplate},
    {kUserTemplateList, kUserTemplateListRecord, &userTemplateList},
};

} // namespace

void addDefinitionStoreHandlers(HandlerTable& table)
{
    for (const Entry& e : kEntries)
        table.add(Port::Logon, e.opcode, guarded(e));
    for (const Entry& e : kUserEntries)
        table.add(Port::Logon, e.opcode, admin::loggedOnGuarded(e));
}

} // namespace testserver
