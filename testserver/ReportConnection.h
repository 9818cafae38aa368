#pragma once
// What the report-server port keeps for one connection: the version it opened (only with
// the client id of a live logon), the page the connection stands on (the note and PDF
// requests act on it), the current index with its index page cursor, the position of each
// index value list, and the e-mail attachments built for it.
#include "testserver/CommandRights.h"
#include "testserver/HandlerTable.h"
#include "testserver/PageGenerator.h"
#include "testserver/PageSecurity.h"
#include "testserver/ReportCatalogue.h"
#include "testserver/VersionIndex.h"

#include "qvlink/core/wire/WireReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// Statuses of the report-server port (this server's own choice).
namespace reportstatus {
constexpr std::uint16_t NoSuchReport = 60;  // profile or version unknown, or not the user's
constexpr std::uint16_t NotOpen = 61;       // no version open, or another handle
constexpr std::uint16_t NoCurrentPage = 62; // no page has been read yet
constexpr std::uint16_t NoSuchIndex = 63;
constexpr std::uint16_t NoIndexOpen = 64;
constexpr std::uint16_t NotFound = 65; // no page, hit, entry, template or file
constexpr std::uint16_t InvalidRange = 66;
constexpr std::uint16_t NotPdf = 67;
} // namespace reportstatus

// Position of an index value list: the entries the last list held, [begin, end).
struct ListWindow {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct ReportConnection {
    bool open = false;
    std::int16_t handle = 0;
    std::string user;
    bool lanClient = true; // the logon's kind, which chooses the command security in force
    std::string profile;
    std::uint32_t version = 0;
    // When the open version was catalogued: a version given its number later (the open one
    // deleted or moved away) was catalogued at another time, and is not the one open here.
    std::string catalogued;
    std::uint32_t pageCount = 0;
    // Shared with the replies that send its pages from where it keeps them.
    std::shared_ptr<const PageGenerator> pages;
    AdmittedPages admitted; // the pages page level security lets the user see
    // The server's count of rights changes when `admitted` was worked out.
    std::uint64_t rightsRead = 0;
    std::uint32_t currentPage = 0; // 0 until a page has been read

    int currentIndex = 0;
    std::optional<std::size_t> indexPageCursor;
    std::map<int, ListWindow> lists;
    std::map<int, std::unique_ptr<VersionIndex>> indexes; // made on first use

    std::map<std::string, std::string> emailFiles; // server name -> bytes
    int emailSerial = 0;

    void close() { *this = ReportConnection(); }
};

// The final reply to the request with a status and no data.
inline Reply refused(RequestContext& ctx, std::uint16_t status)
{
    return Reply::final(ctx.request.opcode, status);
}

// The refusal of a report command that the command security in force denies the report's
// user, or nothing when it is allowed.
std::optional<Reply> deniedCommand(RequestContext& ctx, const ReportConnection& rc,
                                   Command command);

// The connection's report, or null when no version is open on it or the handle at
// offset 1 of the request is not its own (for the requests that carry one). Every request
// on an open report passes here, so a change of rights reaches it at once: the report is
// closed once its user may no longer open the profile, and the pages it is served follow
// page level security as it stands now.
ReportConnection* openReport(RequestContext& ctx, bool carriesHandle = true);
// Brings the connection's report in line with the rights as they stand: false when its
// user may no longer open it, which closes it.
bool followRights(RequestContext& ctx, ReportConnection& rc);
// The profile and version the connection has open; null when the catalogue lost them.
const Profile* openProfile(RequestContext& ctx, const ReportConnection& rc);
// The version the connection has open as the catalogue lists it now; null once it was
// deleted or moved away from its number, also when another version took the number since.
const Version* openVersion(RequestContext& ctx, const ReportConnection& rc);
// The version's index of that number, made on first use; null when the profile has none.
const VersionIndex* versionIndex(RequestContext& ctx, ReportConnection& rc, int number);

// A version archived as PDF (its file extension says so).
bool isPdfVersion(const Version& v);

// Reads `count` 54-byte criteria from `at`; nothing when they do not fit the request.
std::optional<std::vector<Criterion>> readCriteria(const Request& request, std::size_t countAt,
                                                   std::size_t at, std::size_t slots);

} // namespace testserver
