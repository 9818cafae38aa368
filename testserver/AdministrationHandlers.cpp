// Administration requests on the logon port: user profiles, image mappings, import
// profiles, the logon defaults, report groups and their assignment lists. Each passes the
// administrators' checks (AdministrationGuard.h); changes go into the catalogue, so a
// later read returns them.
#include "testserver/AdministrationGuard.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ChunkedFile.h"
#include "testserver/Families.h"
#include "testserver/PasswordPolicy.h"
#include "testserver/Statuses.h"
#include "testserver/UserDeletion.h"

#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <optional>
#include <span>

namespace testserver {

namespace {

using admin::Entry;
using admin::guarded;
using admin::kVariable;
using admin::loggedOnGuarded;
using admin::ok;
using admin::refuse;
using qvlink::WireReader;
using qvlink::WireWriter;

// The server's own numbers, written apart from the client's.
constexpr std::uint8_t kRetrieveUserProfile = 79;
constexpr std::uint8_t kInsertUserProfile = 80;
constexpr std::uint8_t kDeleteUserProfile = 81;
constexpr std::uint8_t kRetrieveImageMapping = 82;
constexpr std::uint8_t kInsertImageMapping = 83;
constexpr std::uint8_t kDeleteImageMapping = 84;
constexpr std::uint8_t kInsertReportGroup = 85;
constexpr std::uint8_t kDeleteReportGroup = 86;
constexpr std::uint8_t kRecycleReport = 13;
constexpr std::uint8_t kImportFile = 15;
constexpr std::uint8_t kDeleteReportDefinition = 89;
constexpr std::uint8_t kDeleteReportVersion = 90;
constexpr std::uint8_t kRetrieveImportProfile = 93;
constexpr std::uint8_t kInsertImportProfile = 94;
constexpr std::uint8_t kDeleteImportProfile = 95;
constexpr std::uint8_t kRetrieveLogonDefaults = 116;
constexpr std::uint8_t kSaveLogonDefaults = 117;
constexpr std::uint8_t kUpdateReportGroupInfo = 118;
constexpr std::uint8_t kUpdateProfileGroups = 120;
constexpr std::uint8_t kUpdateUserGroups = 121;

constexpr std::size_t kUserRecord = 196;
constexpr std::size_t kImageMappingRecord = 254;
constexpr std::size_t kImportProfileRecord = 298;
constexpr std::size_t kLogonDefaultsRecord = 24;
constexpr std::size_t kImportHeader = 279;
// The status of the second reply to the last chunk of an accepted import.
constexpr std::uint16_t kImportAccepted = 27;

// Recycling and an import's last chunk are answered twice, refusals included: the server's
// connection adds the second reply to a refusal (answeredTwice, ReplyForm.h).

// ---- user profiles ----

std::string authorityText(int authority)
{
    return std::string(1, static_cast<char>('0' + authority));
}

// Administrators read every profile, a user its own: the profile dialogs load any user's
// for an administrator, whose store the rights table then decides.
Reply retrieveUserProfile(RequestContext& ctx, WireReader& r)
{
    const std::string id = r.text(0, 9);
    if (!admin::isAdministrator(ctx) && id != ctx.connection.userId)
        return refuse(ctx, status::NotAuthorised);
    const User* u = ctx.server.catalogue.findUser(id);
    if (u == nullptr) return refuse(ctx, status::NotFound);
    WireWriter w(kUserRecord);
    w.text(0, 9, u->id);
    w.text(9, 51, u->name);
    // The password stays on the server: its field goes out empty.
    w.text(69, 16, u->phone);
    w.text(85, 56, u->comments);
    w.text(141, 2, authorityText(u->authority));
    w.text(143, 21, u->department);
    w.i32(164, u->passwordExpires);
    w.i32(168, u->passwordChangedTime);
    w.i32(172, u->disabled ? 0 : 1);
    w.i32(176, u->mustChange ? 1 : 0);
    w.i32(180, u->allAccess);
    w.i32(184, u->expDateMarker);
    w.i32(188, u->startDate);
    w.i32(192, u->endDate);
    return ok(ctx, w.data());
}

// A user profile as a 'P' request carries it.
struct SentProfile {
    std::string id;
    std::string password;
    int authority = 3;
    User fields; // the members the record sets, id and password aside
};

std::optional<SentProfile> readProfile(WireReader& r)
{
    constexpr std::size_t at = 8;
    SentProfile p;
    p.id = r.text(at, 9);
    p.password = r.text(at + 60, 9);
    const std::string level = r.text(at + 141, 2);
    if (p.id.empty() || level.size() != 1 || level[0] < '1' || level[0] > '3') return std::nullopt;
    User& u = p.fields;
    u.name = r.text(at + 9, 51);
    u.phone = r.text(at + 69, 16);
    u.comments = r.text(at + 85, 56);
    u.authority = level[0] - '0';
    u.department = r.text(at + 143, 21);
    u.passwordExpires = r.i32(at + 164);
    // The password-changed time at 168 is the server's to give: what a client sends there
    // is not read.
    u.disabled = r.i32(at + 172) == 0;
    u.mustChange = r.i32(at + 176) != 0;
    u.allAccess = r.i32(at + 180);
    u.expDateMarker = r.i32(at + 184);
    u.startDate = r.i32(at + 188);
    u.endDate = r.i32(at + 192);
    return p;
}

// The rights table of the user profile dialogs, kept by the server: what `by` may store
// as the new state `next` of the existing profile `old`. Flags compare as set or not.
bool mayUpdate(const User& by, const User& old, const User& next, bool passwordChanged,
               bool neverExpiring)
{
    const bool own = &by == &old;
    const auto flag = [](std::int32_t v) { return v != 0; };
    const bool levelKept = next.authority == old.authority;
    const bool enabledKept = next.disabled == old.disabled;
    const bool departmentKept = next.department == old.department;
    const bool allAccessKept = flag(next.allAccess) == flag(old.allAccess);
    const bool passwordPropertiesKept = next.mustChange == old.mustChange &&
                                        flag(next.passwordExpires) == flag(old.passwordExpires);
    const bool datesKept = next.startDate == old.startDate && next.endDate == old.endDate;
    // Whether the dates count is the server's record of the user's time limit: only a
    // system administrator sets it through a profile, so that nobody else can put off an
    // expiry.
    const bool recordKept = next.expDateMarker == old.expDateMarker;
    // A time limit stays on or off; only its dates move.
    const bool limitKept = (next.startDate == 0) == (old.startDate == 0);
    // A user's own password changes with the old one (the password change request), never
    // through the profile.
    if (own && passwordChanged) return false;
    if (by.authority == 1) return !own || (levelKept && enabledKept && limitKept);
    if (!own && !admin::administers(by, old)) return false;
    const bool kept = levelKept && enabledKept && departmentKept && allAccessKept && recordKept;
    // A password is made never to expire only while the logon defaults allow it.
    const bool expiryAllowed =
        next.passwordExpires != 0 || old.passwordExpires == 0 || neverExpiring;
    // A department administrator: name, phone, comment and the password properties of the
    // users of its department, their dates within the limit; of its own profile the same
    // but its dates.
    if (by.authority == 2) return kept && expiryAllowed && (own ? datesKept : limitKept);
    // A user: name, phone and comment of its own profile.
    return own && kept && passwordPropertiesKept && datesKept;
}

// What `by` may add: a system administrator any user; a department administrator users
// (level 3) of its own department who do not ignore page level security, whose password
// expires unless the logon defaults allow never-expiring passwords.
bool mayAdd(const User& by, const User& next, bool neverExpiring)
{
    if (by.authority == 1) return true;
    return by.authority == 2 && next.authority == 3 && !by.department.empty() &&
           next.department == by.department && next.allAccess == 0 &&
           (next.passwordExpires != 0 || neverExpiring);
}

// Every logged-on user sends it: the rights table decides what each may store.
Reply insertUserProfile(RequestContext& ctx, WireReader& r)
{
    const bool insert = r.i32(0) == 1;
    const bool passwordChanged = r.i32(4) != 0;
    const auto sent = readProfile(r);
    if (!sent) return refuse(ctx, status::Malformed);
    const User* by = admin::caller(ctx);
    if (by == nullptr) return refuse(ctx, status::NotLoggedOn);

    auto& users = ctx.server.catalogue.users;
    User* u = users.find(sent->id);
    const bool neverExpiring = neverExpiringAllowed(ctx.server.catalogue);
    if (insert ? !mayAdd(*by, sent->fields, neverExpiring)
               : u != nullptr && !mayUpdate(*by, *u, sent->fields, passwordChanged, neverExpiring))
        return refuse(ctx, status::NotAuthorised);
    if (insert && u != nullptr) return refuse(ctx, status::AlreadyExists);
    // A user id names no access group: owners of access rules, supervisors and the supervised
    // are named alike, so the new user would take on the group's.
    SecurityCatalogue& security = ctx.server.catalogue.security;
    if (insert && (findGroup(security.securityGroups, sent->id) != nullptr ||
                   findGroup(security.supervisorGroups, sent->id) != nullptr))
        return refuse(ctx, status::AlreadyExists);
    if (!insert && u == nullptr)
        return refuse(ctx, by->authority <= 2 ? status::NotFound : status::NotAuthorised);
    // A new user always brings a password; an update changes it only when told to.
    if (insert || passwordChanged)
        if (const auto refused =
                passwordRefusal(ctx.server.catalogue, sent->id, sent->password, std::nullopt))
            return refuse(ctx, *refused);
    if (u == nullptr) {
        User added;
        added.id = sent->id;
        u = &users.add(std::move(added));
    }
    const bool disabling = sent->fields.disabled && !u->disabled;
    // The logon's own state (password and when it was set, expiry, show-logon flag) stays
    // unless a new password came.
    User next = sent->fields;
    next.id = sent->id;
    next.password = u->password;
    next.passwordChangedTime = u->passwordChangedTime;
    next.showLogon = u->showLogon;
    next.expired = u->expired;
    *u = std::move(next);
    if (insert || passwordChanged) ctx.server.setPassword(*u, sent->password);
    if (disabling) ctx.server.endSessionsOf(sent->id, UserEnded::Disabled);
    return ok(ctx);
}

Reply deleteUserProfile(RequestContext& ctx, WireReader& r)
{
    auto& users = ctx.server.catalogue.users;
    const std::string id = r.text(0, 9);
    const User* target = users.find(id);
    if (target == nullptr) return refuse(ctx, status::NotFound);
    // Nobody removes the user it works as, and a department administrator only the users
    // of its own department.
    const User* by = admin::caller(ctx);
    if (by == nullptr || !admin::administers(*by, *target))
        return refuse(ctx, status::NotAuthorised);
    ctx.server.endSessionsOf(id, UserEnded::Deleted);
    // Nothing of it is handed to a new user of its id.
    [[maybe_unused]] const bool deleted = deleteUser(ctx.server.catalogue, id);
    return ok(ctx);
}

// ---- image mappings ----

std::vector<ImageMapping>::iterator findMapping(RequestContext& ctx, const std::string& profile)
{
    auto& list = ctx.server.catalogue.imageMappings;
    return std::find_if(list.begin(), list.end(),
                        [&](const ImageMapping& m) { return m.profile == profile; });
}

Reply retrieveImageMapping(RequestContext& ctx, WireReader& r)
{
    const auto it = findMapping(ctx, r.text(0, 8));
    if (it == ctx.server.catalogue.imageMappings.end()) return refuse(ctx, status::NotFound);
    return ok(ctx, it->record);
}

Reply insertImageMapping(RequestContext& ctx, WireReader& r)
{
    const std::string profile = r.text(0, 8);
    if (profile.empty()) return refuse(ctx, status::Malformed);
    const std::string record(ctx.request.fields());
    if (const auto it = findMapping(ctx, profile); it != ctx.server.catalogue.imageMappings.end())
        it->record = record;
    else
        ctx.server.catalogue.imageMappings.push_back({profile, record});
    return ok(ctx);
}

Reply deleteImageMapping(RequestContext& ctx, WireReader& r)
{
    const auto it = findMapping(ctx, r.text(0, 8));
    if (it == ctx.server.catalogue.imageMappings.end()) return refuse(ctx, status::NotFound);
    ctx.server.catalogue.imageMappings.erase(it);
    return ok(ctx);
}

// ---- import profiles ----

std::vector<ImportProfile>::iterator findImportProfile(RequestContext& ctx, const std::string& name)
{
    auto& list = ctx.server.catalogue.importProfiles;
    return std::find_if(list.begin(), list.end(),
                        [&](const ImportProfile& p) { return p.name == name; });
}

Reply retrieveImportProfile(RequestContext& ctx, WireReader& r)
{
    const auto it = findImportProfile(ctx, r.text(0, 9));
    if (it == ctx.server.catalogue.importProfiles.end()) return refuse(ctx, status::NotFound);
    WireWriter w(kImportProfileRecord);
    w.text(0, 9, it->name);
    w.text(9, 255, it->fileName);
    w.text(264, 8, it->profile);
    w.text(272, 2, it->sourceData);
    w.text(274, 2, it->carriageControl);
    w.i32(276, it->recordLength);
    w.i32(280, it->fileDate);
    w.i32(284, it->fileTime);
    w.i32(288, it->fileSize);
    w.text(292, 2, it->autoImport);
    w.i32(294, it->blockLength);
    return ok(ctx, w.data());
}

// Adds the import profile, or replaces the one of the same name.
Reply insertImportProfile(RequestContext& ctx, WireReader& r)
{
    ImportProfile p;
    p.name = r.text(0, 9);
    if (p.name.empty()) return refuse(ctx, status::Malformed);
    p.fileName = r.text(9, 255);
    p.profile = r.text(264, 8);
    p.sourceData = r.text(272, 2);
    p.carriageControl = r.text(274, 2);
    p.recordLength = r.i32(276);
    p.fileDate = r.i32(280);
    p.fileTime = r.i32(284);
    p.fileSize = r.i32(288);
    p.autoImport = r.text(292, 2);
    p.blockLength = r.i32(294);
    auto& list = ctx.server.catalogue.importProfiles;
    if (const auto it = findImportProfile(ctx, p.name); it != list.end()) {
        *it = std::move(p);
    } else {
        // The list stays sorted by name for the list request.
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const ImportProfile& e) { return e.name > p.name; });
        list.insert(at, std::move(p));
    }
    return ok(ctx);
}

Reply deleteImportProfile(RequestContext& ctx, WireReader& r)
{
    const auto it = findImportProfile(ctx, r.text(0, 9));
    if (it == ctx.server.catalogue.importProfiles.end()) return refuse(ctx, status::NotFound);
    ctx.server.catalogue.importProfiles.erase(it);
    return ok(ctx);
}

// ---- logon defaults ----

Reply retrieveLogonDefaults(RequestContext& ctx, WireReader&)
{
    return ok(ctx, logonDefaults(ctx.server.catalogue));
}

Reply saveLogonDefaults(RequestContext& ctx, WireReader&)
{
    ctx.server.catalogue.logonDefaults = std::string(ctx.request.fields());
    return ok(ctx);
}

// ---- report definitions and versions ----

Profile* profileNamed(RequestContext& ctx, const std::string& name)
{
    for (Profile& p : ctx.server.catalogue.profiles)
        if (p.name == name) return &p;
    return nullptr;
}

Reply deleteReportDefinition(RequestContext& ctx, WireReader& r)
{
    const std::string name = r.text(0, 8);
    auto& profiles = ctx.server.catalogue.profiles;
    if (std::erase_if(profiles, [&](const Profile& p) { return p.name == name; }) == 0)
        return refuse(ctx, status::NotFound);
    for (ReportGroup& g : ctx.server.catalogue.reportGroups)
        std::erase(g.profiles, name);
    std::erase_if(ctx.server.catalogue.templateAssignments,
                  [&](const TemplateAssignment& a) { return a.profile == name; });
    // Its access rules go with it, so that a new profile of its name starts with none.
    forgetProfile(ctx.server.catalogue.security, name);
    return ok(ctx);
}

Reply deleteReportVersion(RequestContext& ctx, WireReader& r)
{
    Profile* p = profileNamed(ctx, r.text(0, 8));
    const std::uint32_t number = r.u32(8);
    if (p == nullptr ||
        std::erase_if(p->versions, [&](const Version& v) { return v.number == number; }) == 0)
        return refuse(ctx, status::NotFound);
    ctx.server.catalogue.reportContent.drop(p->name, number);
    return ok(ctx);
}

// Two replies: the request is taken, then the outcome. The version moves to the new
// report profile as its newest version; without a new profile it is archived again under
// its own.
Reply recycleReport(RequestContext& ctx, WireReader& r)
{
    Profile* from = profileNamed(ctx, r.text(0, 8));
    const std::uint32_t number = r.u32(8);
    const std::string target = r.text(12, 8);
    Profile* to = target.empty() ? from : profileNamed(ctx, target);
    std::uint16_t outcome = status::NotFound;
    if (from != nullptr && to != nullptr) {
        const auto it = std::find_if(from->versions.begin(), from->versions.end(),
                                     [&](const Version& v) { return v.number == number; });
        if (it != from->versions.end()) {
            Version moved = *it;
            from->versions.erase(it);
            moved.number = to->versions.empty() ? 1 : to->versions.back().number + 1;
            // An imported version keeps showing its file's text under its new place, and its
            // page notes with it.
            ctx.server.catalogue.reportContent.move(from->name, number, to->name, moved.number);
            to->versions.push_back(std::move(moved));
            outcome = status::Ok;
        }
    }
    Reply reply = ok(ctx);
    reply.then(Frame{qvlink::FrameForm::Short,
                     Reply::data(qvlink::kFinalReply, kRecycleReport, outcome, {}),
                     {}});
    return reply;
}

// ---- importing a file ----

// The import a connection is receiving.
struct ImportUpload {
    std::string header;
    ChunkedFile file;
};

// Chunks arrive in order; the last one's header must repeat the first's, and the bytes
// must add up to the size announced. An accepted file becomes the newest version of the
// import's report profile.
Reply importFile(RequestContext& ctx, WireReader& r)
{
    auto& upload = ctx.connection.get<ImportUpload>();
    const std::string_view fields = ctx.request.fields();
    const bool first = r.i32(0) == 1;
    const bool last = r.i32(4) == 1;
    std::size_t at = 8;
    if (first) {
        if (fields.size() < at + 4 + kImportHeader) return refuse(ctx, status::Malformed);
        upload.header = std::string(fields.substr(at + 4, kImportHeader));
        if (!upload.file.start(r.u32(at))) {
            upload = {};
            return refuse(ctx, status::Malformed);
        }
        at += 4 + kImportHeader;
    } else if (!upload.file.open()) {
        return refuse(ctx, status::Malformed);
    } else if (last) {
        if (fields.substr(at, kImportHeader) != upload.header) {
            upload = {};
            return refuse(ctx, status::Malformed);
        }
        at += kImportHeader;
    }
    const std::string_view data = fields.substr(std::min(at, fields.size()));
    if (!upload.file.add(data)) {
        upload = {};
        return refuse(ctx, status::Malformed);
    }
    if (!last) return ok(ctx);

    const ImportUpload done = std::move(upload);
    upload = {};
    WireReader h(done.header);
    std::uint16_t outcome = kImportAccepted;
    Profile* target = profileNamed(ctx, h.text(265, 8));
    if (!done.file.whole()) outcome = status::Malformed;
    // A file sent without an import profile goes to the report profile named with it.
    else if ((!h.text(0, 9).empty() &&
              findImportProfile(ctx, h.text(0, 9)) == ctx.server.catalogue.importProfiles.end()) ||
             target == nullptr || h.text(9, 256).empty())
        outcome = status::NotFound;
    else {
        // Catalogued now, as large as the file that came.
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char date[16];
        char time[16];
        std::strftime(date, sizeof date, "%Y%m%d", &utc);
        std::strftime(time, sizeof time, "%H%M%S", &utc);
        Version v = catalogueVersion(
            target->versions.empty() ? 1 : target->versions.back().number + 1, 1, date, time);
        v.fileSize = static_cast<std::uint32_t>(done.file.bytes().size());
        // The version shows the file's own text, laid out by its import profile's carriage
        // control (PC for a file sent without one).
        const auto profile = findImportProfile(ctx, h.text(0, 9));
        const bool byProfile = profile != ctx.server.catalogue.importProfiles.end();
        // Nothing of a version that held the number before carries over to the new one.
        ctx.server.catalogue.reportContent.drop(target->name, v.number);
        VersionContent& content = ctx.server.catalogue.reportContent.of(target->name, v.number);
        content.importedPages = importedTextPages(
            done.file.bytes(), byProfile ? profile->carriageControl : "1", content.layout.lines);
        v.pages = static_cast<std::uint32_t>(content.importedPages.size());
        target->versions.push_back(std::move(v));
    }
    Reply reply = ok(ctx);
    reply.then(Frame{
        qvlink::FrameForm::Short, Reply::data(qvlink::kFinalReply, kImportFile, outcome, {}), {}});
    return reply;
}

// ---- report groups and assignment lists ----

ReportGroup* findGroup(RequestContext& ctx, const std::string& name)
{
    for (ReportGroup& g : ctx.server.catalogue.reportGroups)
        if (g.name == name) return &g;
    return nullptr;
}

bool hasProfile(RequestContext& ctx, const std::string& name)
{
    return findProfile(ctx.server.catalogue, name) != nullptr;
}

bool hasUser(RequestContext& ctx, const std::string& id)
{
    return ctx.server.catalogue.findUser(id) != nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Creates the group when it is new and assigns the report profile to it, when one is
// named. Adding what is already there is refused as existing.
Reply insertReportGroup(RequestContext& ctx, WireReader& r)
{
    const std::string group = r.text(0, 9);
    const std::string profile = r.text(9, 8);
    if (group.empty()) return refuse(ctx, status::Malformed);
    if (!profile.empty() && !hasProfile(ctx, profile)) return refuse(ctx, status::NotFound);
    ReportGroup* g = findGroup(ctx, group);
    if (g != nullptr && (profile.empty() || contains(g->profiles, profile)))
        return refuse(ctx, status::AlreadyExists);
    if (g == nullptr)
        g = &ctx.server.catalogue.reportGroups.emplace_back(ReportGroup{group, {}, {}});
    if (!profile.empty()) g->profiles.push_back(profile);
    sortCatalogue(ctx.server.catalogue);
    return ok(ctx);
}

// Without a profile the whole group goes; with one, only that profile leaves it.
Reply deleteReportGroup(RequestContext& ctx, WireReader& r)
{
    const std::string group = r.text(0, 9);
    const std::string profile = r.text(9, 8);
    auto& groups = ctx.server.catalogue.reportGroups;
    ReportGroup* g = findGroup(ctx, group);
    if (g == nullptr) return refuse(ctx, status::NotFound);
    if (profile.empty()) {
        std::erase_if(groups, [&](const ReportGroup& e) { return e.name == group; });
        return ok(ctx);
    }
    if (std::erase(g->profiles, profile) == 0) return refuse(ctx, status::NotFound);
    return ok(ctx);
}

// Reads the NUL-terminated texts and 32-bit counts of an assignment list.
class ListReader {
public:
    explicit ListReader(std::string_view data) : data_(data) {}

    std::optional<std::string> text(std::size_t width)
    {
        const std::size_t end = data_.find('\0', at_);
        if (end == std::string_view::npos || end - at_ >= width) return std::nullopt;
        std::string s(data_.substr(at_, end - at_));
        at_ = end + 1;
        return s;
    }
    std::optional<std::vector<std::string>> texts(std::size_t width)
    {
        if (data_.size() - at_ < 4) return std::nullopt;
        const std::uint32_t n = WireReader(data_).u32(at_);
        at_ += 4;
        // Every text takes at least its terminator.
        if (n > data_.size() - at_) return std::nullopt;
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < n; ++i) {
            auto s = text(width);
            if (!s) return std::nullopt;
            out.push_back(std::move(*s));
        }
        return out;
    }
    bool atEnd() const { return at_ == data_.size(); }

private:
    std::string_view data_;
    std::size_t at_ = 0;
};

// A department administrator assigns a group's users, never its report profiles, and only
// the users of its own department join or leave.
bool mayChangeMembers(RequestContext& ctx, const ReportGroup* g,
                      const std::vector<std::string>& profiles,
                      const std::vector<std::string>& users)
{
    const User* by = admin::caller(ctx);
    if (by == nullptr) return false;
    if (by->authority == 1) return true;
    if (g == nullptr) return false;
    std::vector<std::string> sortedProfiles = profiles;
    std::sort(sortedProfiles.begin(), sortedProfiles.end());
    std::vector<std::string> storedProfiles = g->profiles;
    std::sort(storedProfiles.begin(), storedProfiles.end());
    if (sortedProfiles != storedProfiles) return false;
    const auto changed = [&](const std::string& id) {
        return contains(users, id) != contains(g->users, id);
    };
    for (const std::string& id : users)
        if (changed(id) && !admin::administersName(ctx, id)) return false;
    for (const std::string& id : g->users)
        if (changed(id) && !admin::administersName(ctx, id)) return false;
    return true;
}

Reply updateReportGroupInfo(RequestContext& ctx, WireReader&)
{
    ListReader in(ctx.request.fields());
    const auto group = in.text(9);
    const auto profiles = in.texts(8);
    const auto users = in.texts(9);
    if (!group || !profiles || !users || !in.atEnd()) return refuse(ctx, status::Malformed);
    if (group->empty()) return refuse(ctx, status::Malformed);
    for (const std::string& p : *profiles)
        if (!hasProfile(ctx, p)) return refuse(ctx, status::NotFound);
    for (const std::string& u : *users)
        if (!hasUser(ctx, u)) return refuse(ctx, status::NotFound);
    ReportGroup* g = findGroup(ctx, *group);
    if (!mayChangeMembers(ctx, g, *profiles, *users)) return refuse(ctx, status::NotAuthorised);
    // A group the server does not hold yet is created with the two lists: this is how
    // the desktop saves a new group.
    if (g == nullptr)
        g = &ctx.server.catalogue.reportGroups.emplace_back(ReportGroup{*group, {}, {}});
    g->profiles = *profiles;
    g->users = *users;
    sortCatalogue(ctx.server.catalogue);
    return ok(ctx);
}

// The member (a report profile or a user) belongs to exactly the groups named.
Reply updateGroupsOf(RequestContext& ctx, bool ofProfile)
{
    ListReader in(ctx.request.fields());
    const auto member = in.text(ofProfile ? 8 : 9);
    const auto groups = in.texts(9);
    if (!member || !groups || !in.atEnd()) return refuse(ctx, status::Malformed);
    if (ofProfile ? !hasProfile(ctx, *member) : !hasUser(ctx, *member))
        return refuse(ctx, status::NotFound);
    if (!ofProfile && !admin::administersName(ctx, *member))
        return refuse(ctx, status::NotAuthorised);
    for (const std::string& name : *groups)
        if (findGroup(ctx, name) == nullptr) return refuse(ctx, status::NotFound);
    for (ReportGroup& g : ctx.server.catalogue.reportGroups) {
        auto& list = ofProfile ? g.profiles : g.users;
        std::erase(list, *member);
        if (contains(*groups, g.name)) list.push_back(*member);
    }
    sortCatalogue(ctx.server.catalogue);
    return ok(ctx);
}

Reply updateProfileGroups(RequestContext& ctx, WireReader&)
{
    return updateGroupsOf(ctx, true);
}

Reply updateUserGroups(RequestContext& ctx, WireReader&)
{
    return updateGroupsOf(ctx, false);
}

constexpr Entry kEntries[] = {
    {kRetrieveUserProfile, 9, &retrieveUserProfile},
    {kInsertUserProfile, 8 + kUserRecord, &insertUserProfile},
    {kDeleteUserProfile, 9, &deleteUserProfile},
    {kRetrieveImageMapping, 8, &retrieveImageMapping},
    {kInsertImageMapping, kImageMappingRecord, &insertImageMapping},
    {kDeleteImageMapping, 8, &deleteImageMapping},
    {kRetrieveImportProfile, 9, &retrieveImportProfile},
    {kInsertImportProfile, kImportProfileRecord, &insertImportProfile},
    {kDeleteImportProfile, 9, &deleteImportProfile},
    {kRetrieveLogonDefaults, 0, &retrieveLogonDefaults},
    {kSaveLogonDefaults, kLogonDefaultsRecord, &saveLogonDefaults},
    {kDeleteReportDefinition, 8, &deleteReportDefinition},
    {kDeleteReportVersion, 12, &deleteReportVersion},
    {kRecycleReport, 20, &recycleReport},
    {kImportFile, kVariable, &importFile},
    {kInsertReportGroup, 17, &insertReportGroup},
    {kDeleteReportGroup, 17, &deleteReportGroup},
    {kUpdateReportGroupInfo, kVariable, &updateReportGroupInfo},
    {kUpdateProfileGroups, kVariable, &updateProfileGroups},
    {kUpdateUserGroups, kVariable, &updateUserGroups},
};

} // namespace

void addAdministrationHandlers(HandlerTable& table)
{
    for (const Entry& e : kEntries)
        table.add(Port::Logon, e.opcode,
                  // The password rules are every user's to read (a user changing their own
                  // password is shown them), and so is the user's own profile.
                  // A user stores what the rights table lets it change of its own profile.
                  e.opcode == kRetrieveLogonDefaults || e.opcode == kRetrieveUserProfile ||
                          e.opcode == kInsertUserProfile
                      ? loggedOnGuarded(e)
                      : guarded(e));
}

} // namespace testserver
