/*
 * Runs the requests of one open report version over a socket of its own. Construction connects,
 * opens the version and loads the index definitions; destruction closes version and socket.
 * Requests are built by reportrq and pass through Transact, and replies are decoded at fixed
 * offsets by a WireReader, with the bounds checked before a result is handed out. The server keeps
 * a current page: currentPage_ mirrors it, and owedReturn_ holds the page still to be returned to
 * when a visit could not be undone. Index pages are asked for in currentIndex_, which OpenIndex
 * sets.
 */
#include "qvlink/core/report/CQuivReport.h"

#include "platform/win/Errors.h"
#include "qvlink/core/report/ReportRequests.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CQvIntException.h"
#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/WireReader.h"

#include <utility>

namespace qvlink {

namespace {

// Reply layouts, offsets from the start of the reply data.
constexpr std::size_t kOpenReplySize = 300;
// The page number occupies offsets 6 to 9 and the data starts at 11; the byte at 10 is not read.
constexpr std::size_t kPageHead = 11;
constexpr std::size_t kSearchHead = 14;
// Four bytes ahead of the flags and 37 flags of four bytes each: 152 bytes.
constexpr std::size_t kSecurityReplySize = 4 + 4 * CQuivReport::kSecurityFlags;

} // namespace

CQuivReport::CQuivReport(std::string profile, std::uint32_t version, int openFlag,
                         std::uint32_t clientId, const std::string& host, std::uint16_t port,
                         ProgressFn progress, std::shared_ptr<std::int32_t> logonEnd)
    : profile_(std::move(profile)), version_(version), progress_(std::move(progress)),
      logonEnded_(std::move(logonEnd))
{
    if (const SocketStatus connected = socket_.ConnectTo(host, port); !connected)
        throw CQvIntException(kReportConnectFailed, connected.error());
    Open(openFlag, clientId);
    // The destructor does not run for an object whose constructor throws, so the close request has
    // to be sent from here.
    try {
        LoadIndexDefinitions();
    } catch (const CQvIntException&) {
        // The version is open on the server: it is closed before the connection goes.
        CloseVersion();
        throw;
    }
}

CQuivReport::~CQuivReport()
{
    CloseVersion();
    indexDefs_.clear();
}

void CQuivReport::CloseVersion()
{
    IPC_RS_PACKET reply;
    // handle_ is cleared only when the server accepted the close; the socket is closed in either
    // case.
    if (Succeeds(reportrq::withHandle(reportop::kClose, handle_), reply)) handle_ = 0;
    socket_.Close();
}

std::unique_ptr<CQuivReport> CQuivClient::OpenReport(const std::string& profile,
                                                     std::uint32_t version, int flag,
                                                     const ProgressFn& progress)
{
    // The report shares the session's logonEnded_ note, so a refusal met on the report's
    // connection is seen by the session too. A failed open leaves as the constructor's exception,
    // never as a null pointer.
    return std::make_unique<CQuivReport>(profile, version, flag, ClientID(), Server().HostName(),
                                         Server().ReportServerPort(), progress, logonEnded_);
}

SocketStatus CQuivReport::Transact(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                   std::optional<std::size_t> downloadLimit)
{
    ++requestsTried_;
    // Taken before the exchange, because a failed transaction closes the socket: asked afterwards,
    // a request lost midway would pass for one never sent.
    lastUnsent_ = !socket_.IsOpen();
    downloadCut_ = false;
    const SocketStatus exchanged =
        downloadLimit ? socket_.TransactMsg(request, reply, *downloadLimit, state_, progress_, 0)
                      : socket_.TransactMsg(request, reply, state_, progress_, 0);
    const SocketStatus received = NoteEndingRefusal(request, exchanged, reply);
    lastUnanswered_ = !received;
    return received;
}

SocketStatus CQuivReport::NoteEndingRefusal(const IPC_RQ_PACKET& request, SocketStatus received,
                                            const IPC_RS_PACKET& reply)
{
    // The server refuses a disabled user's requests on every connection of the logon; the
    // one on a report's is as much the end of the logon as one on the logon's own.
    noteLogonEnded(logonEnded_, ReplyStatus(request.Opcode(), received, reply));
    return received;
}

int CQuivReport::Request(const std::optional<IPC_RQ_PACKET>& request, IPC_RS_PACKET& reply)
{
    // An empty request never reaches Transact, so the flags are cleared here; otherwise they would
    // still tell of the request before it. requestsTried_ does not move.
    lastUnanswered_ = false;
    lastUnsent_ = false;
    downloadCut_ = false;
    if (!request) return -1;
    return Request(*request, reply);
}

int CQuivReport::Request(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply)
{
    const SocketStatus received = Transact(request, reply);
    if (!received) return -1;
    return ReplyStatus(request.Opcode(), received, reply);
}

void CQuivReport::Open(int openFlag, std::uint32_t clientId)
{
    IPC_RS_PACKET reply;
    const int status = Request(reportrq::open(profile_, version_, openFlag != 0, clientId), reply);
    if (status != 0) OpenFailed(status);

    WireReader r = reply.Reader();
    // The last field, the overlay height, takes bytes 296 to 299, so the 300 bytes required here
    // cover every field read below.
    r.require(0, kOpenReplySize);
    handle_ = r.i16(4);
    formName_ = r.text(6, 12);
    pageCount_ = r.u32(19);
    fontName_ = r.text(23, 256);
    fontSize_ = r.i32(279);
    fontBold_ = r.ch(283) == '1' ? 1 : 0;
    overlayX_ = r.i32(284);
    overlayY_ = r.i32(288);
    overlayWidth_ = r.i32(292);
    overlayHeight_ = r.i32(296);
    // An unreadable reply was still an answer: lastUnanswered_ is false, so LastReplyCut() is too,
    // and this -1 is thrown as kReportOpenFailed, not kReportOpenCut.
    if (!r.ok()) OpenFailed(-1);
}

void CQuivReport::OpenFailed(int status) const
{
    // Taken before the version is closed: the close is a request of its own.
    throw CQvIntException(status == -1 && LastReplyCut() ? kReportOpenCut : kReportOpenFailed,
                          status);
}

void CQuivReport::LoadIndexDefinitions()
{
    if (!indexDefs_.empty()) return;
    IPC_RS_PACKET reply;
    const int status = Request(reportrq::withHandle(reportop::kIndexDescriptors, handle_), reply);
    if (status != 0) OpenFailed(status);

    WireReader r = reply.Reader();
    const std::uint16_t count = r.u16(4);
    // Collected in a local list and moved over at the end, so a reply that breaks off halfway
    // leaves indexDefs_ untouched.
    ElementList<CIndexDefinition> defs;
    for (std::size_t i = 0; i < count && r.ok(); ++i) {
        INDEX_DESCRIPTOR_STR record;
        // The count takes bytes 4 and 5, so record 0 starts at 6 and record 2 at 6 plus two record
        // sizes.
        if (!record.decode(r, 6 + i * INDEX_DESCRIPTOR_STR::Size)) break;
        defs.append(CIndexDefinition(record), count);
    }
    // A count that runs past the reply is a broken reply, not a shorter list.
    if (!r.ok()) OpenFailed(-1);
    indexDefs_ = std::move(defs);
}

std::unique_ptr<CQuivPage> CQuivReport::PageRequest(std::uint8_t opcode, std::uint32_t pageNumber)
{
    reportrq::page(pageRequest_, opcode, handle_, pageNumber);
    IPC_RS_PACKET& reply = pageReply_;
    // Unknown from the moment of sending: after a failure the server may or may not have moved,
    // and a note must not be written on a guessed page.
    currentPage_ = 0;
    if (!Succeeds(pageRequest_, reply)) return nullptr;
    WireReader r = reply.Reader();
    const std::uint16_t length = r.u16(4);
    const std::uint32_t number = r.u32(6);
    const std::string_view data = r.bytes(kPageHead, length);
    if (!r.ok()) return nullptr;
    // The number comes from the reply, since for the next, previous and last page the caller sent
    // none.
    currentPage_ = number;
    // The last argument is the position of a search hit; a plain page has none and passes -1.
    return std::make_unique<CQuivPage>(number, length, data.data(), -1);
}

std::unique_ptr<CQuivPage> CQuivReport::GetPage(std::uint32_t pageNumber)
{
    auto page = VisitPage(pageNumber);
    if (page) owedReturn_ = 0; // the walk now stands where its caller put it
    return page;
}

std::unique_ptr<CQuivPage> CQuivReport::VisitPage(std::uint32_t pageNumber)
{
    return PageRequest(reportop::kGetPage, pageNumber);
}

// Say the walk stands on page 5, a note needed page 9 and the return to 5 fails: 5 is owed.
// GetNextPage then asks for 5 again through BackOnWalk before it sends kNextPage, and so gets 6
// rather than 10.
void CQuivReport::ReturnToPage(std::uint32_t pageNumber)
{
    if (!VisitPage(pageNumber)) owedReturn_ = pageNumber;
}

bool CQuivReport::BackOnWalk()
{
    if (owedReturn_ == 0) return true;
    // The page itself is dropped; it is requested only to move the server. A failure keeps the
    // debt for the next step.
    if (!VisitPage(owedReturn_)) return false;
    owedReturn_ = 0;
    return true;
}

std::unique_ptr<CQuivPage> CQuivReport::GetNextPage()
{
    if (!BackOnWalk()) return nullptr;
    return PageRequest(reportop::kNextPage);
}

std::unique_ptr<CQuivPage> CQuivReport::GetPrevPage()
{
    if (!BackOnWalk()) return nullptr;
    return PageRequest(reportop::kPrevPage);
}

std::unique_ptr<CQuivPage> CQuivReport::GetLastPage()
{
    // The last page does not depend on where the server stands, so an owed page need not be
    // fetched first. The debt is dropped only on success, as a failed call leaves the walk where
    // it was.
    auto page = PageRequest(reportop::kLastPage);
    if (page) owedReturn_ = 0;
    return page;
}

std::unique_ptr<CQuivPage> CQuivReport::TextSearch(std::string_view text, int forward,
                                                   int caseSensitive, std::uint32_t startPage,
                                                   std::uint32_t endPage, int column, int length)
{
    if (endPage == 0) endPage = pageCount_;
    if (length == 0) length = static_cast<int>(text.size());
    IPC_RS_PACKET reply;
    currentPage_ = 0;
    if (!Succeeds(reportrq::textSearch(handle_, text, static_cast<std::uint16_t>(forward),
                                       static_cast<std::uint16_t>(caseSensitive), startPage,
                                       endPage, static_cast<std::uint16_t>(column),
                                       static_cast<std::uint16_t>(length)),
                  reply))
        return nullptr;
    WireReader r = reply.Reader();
    const std::uint16_t dataLength = r.u16(4);
    const std::int32_t position = r.i32(6);
    // The hit's position sits at 6, where a page reply has its number, so the number is at 10 here
    // and the data at 14.
    const std::uint32_t number = r.u32(10);
    const std::string_view data = r.bytes(kSearchHead, dataLength);
    if (!r.ok()) return nullptr;
    currentPage_ = number;
    // The hit becomes the walk's new place, so a page owed from before no longer matters.
    owedReturn_ = 0;
    return std::make_unique<CQuivPage>(number, dataLength, data.data(), position);
}

int CQuivReport::OpenIndex(int indexNumber)
{
    // The request holds the number in 16 bits: one beyond them would open another index.
    const auto number = narrowed<std::uint16_t>(indexNumber);
    // For example, 65537 would wrap to 1. Nothing is tried here, so RequestsTried() stays the same
    // and tells a caller that the last-request flags belong to an earlier call.
    if (!number) return -1;
    IPC_RS_PACKET reply;
    const SocketStatus received = Transact(reportrq::openIndex(handle_, *number), reply);
    // Without an answer currentIndex_ keeps its value; only a reply changes it, to the new index
    // or, on refusal, to 0.
    if (!received) return -1;
    const int status = ReplyStatus(reportop::kOpenIndex, received, reply);
    currentIndex_ = status == 0 ? indexNumber : 0;
    return status;
}

std::unique_ptr<CQuivIndexPage>
CQuivReport::IndexPageRequest(std::uint32_t position, std::uint8_t mode, const Criteria* criteria)
{
    IPC_RS_PACKET reply;
    currentPage_ = 0;
    // The cast loses nothing: currentIndex_ holds either 0 or a number that passed the 16-bit
    // check in OpenIndex.
    if (!Succeeds(reportrq::indexPage(handle_, position, mode,
                                      static_cast<std::uint16_t>(currentIndex_), criteria),
                  reply))
        return nullptr;
    WireReader r = reply.Reader();
    rp_USER_INDEX2 record;
    if (!record.decode(r, 4)) return nullptr;
    currentPage_ = record.pageNumber;
    owedReturn_ = 0;
    return std::make_unique<CQuivIndexPage>(record);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::GetIndexPage(std::uint32_t position,
                                                          const Criteria* criteria)
{
    return IndexPageRequest(position, indexmode::PageAt, criteria);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::GetFirstIndexPage(const Criteria* criteria)
{
    return IndexPageRequest(0, indexmode::PageFirst, criteria);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::GetNextIndexPage(const Criteria* criteria)
{
    return IndexPageRequest(0, indexmode::PageNext, criteria);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::GetPrevIndexPage(const Criteria* criteria)
{
    return IndexPageRequest(0, indexmode::PagePrev, criteria);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::GetLastIndexPage(const Criteria* criteria)
{
    return IndexPageRequest(0, indexmode::PageLast, criteria);
}

std::unique_ptr<CQuivIndexPage> CQuivReport::SearchIndex(std::string_view key)
{
    const CIndexDefinition* def = indexDefs_.findFirst(
        [this](const CIndexDefinition& d) { return d.GetIndexNumber() == currentIndex_; });
    if (def == nullptr || def->GetFieldCount() == 0) return nullptr;

    // The key is cut into the index fields in order; a key that ends early leaves the
    // remaining fields empty. Character fields (type 2) match by prefix, others from the
    // key on.
    Criteria criteria;
    std::size_t at = 0;
    for (int i = 0; i < def->GetFieldCount(); ++i) {
        const CIndexField* field = def->GetIndexField(i);
        const std::size_t length = field->GetLength();
        // With fields of 4 and 6 characters, "AB12XY" gives "AB12" and "XY", while "AB1" gives
        // "AB1" and an empty piece. The test against key.size() is needed because substr throws
        // when its start lies past the end.
        const std::string_view piece =
            at < key.size() ? key.substr(at, length) : std::string_view();
        at += length;
        criteria.emplace_back(i, field->GetType() == 2 ? 7 : 5, piece, 1);
    }
    // The last criterion has no successor to be joined to, so its operator becomes End. back() has
    // an element because a field count of 0 returned above.
    criteria.back().LogicalOperator(CSearchFieldCriteria::CLogicalOperator::End);
    return IndexPageRequest(0, indexmode::PageAt, &criteria);
}

CQuivReport::ValueList CQuivReport::IndexListRequest(const std::optional<IPC_RQ_PACKET>& request)
{
    IPC_RS_PACKET reply;
    if (!Succeeds(request, reply)) return std::nullopt;
    WireReader r = reply.Reader();
    const std::uint16_t count = r.u16(4);
    // The room for all records is checked at once, so the loop can decode without testing each
    // one, and a short reply gives no list instead of a partial one.
    r.require(6, static_cast<std::size_t>(count) * INDEXVALUE_STR::Size);
    if (!r.ok()) return std::nullopt;
    std::vector<CIndexValue> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        INDEXVALUE_STR record;
        record.decode(r, 6 + i * INDEXVALUE_STR::Size);
        values.emplace_back(record);
    }
    return values;
}

namespace {

// Brings the wanted count into 16 bits: -5 becomes 0 and 70000 becomes 65535. A count may be
// clamped like this, but an index number may not, since it would then name another index; the
// callers refuse that instead.
std::uint16_t wanted(int largest)
{
    if (largest < 0) return 0;
    return largest > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(largest);
}

} // namespace

CQuivReport::ValueList CQuivReport::IndexList(std::uint8_t mode, int indexNumber,
                                              const Criteria& criteria)
{
    const auto number = narrowed<std::uint16_t>(indexNumber);
    if (!number) return std::nullopt;
    return IndexListRequest(reportrq::indexList(handle_, *number, mode, criteria));
}

CQuivReport::ValueList CQuivReport::IndexListEx(std::uint8_t mode, int indexNumber, int largest,
                                                const Criteria* criteria)
{
    const auto number = narrowed<std::uint16_t>(indexNumber);
    if (!number) return std::nullopt;
    return IndexListRequest(
        reportrq::indexListEx(handle_, *number, mode, criteria, wanted(largest)));
}

std::uint16_t CQuivReport::Ping(std::uint16_t value)
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::ping(value), reply)) return 0;
    WireReader r = reply.Reader();
    const std::uint16_t answer = r.u16(4);
    // An answer of 0 looks the same as a failure, so a value other than 0 makes the more telling
    // ping.
    return r.ok() ? answer : 0;
}

std::optional<std::string> CQuivReport::RetrieveAnnotationData()
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::bare(reportop::kGetAnnotation), reply)) return std::nullopt;
    WireReader r = reply.Reader();
    const std::int32_t length = r.i32(4);
    if (!r.ok()) return std::nullopt;
    // A zero or negative length means no note and gives an empty text, which callers can tell from
    // the nothing of a failure. The test also keeps a negative length out of the cast below.
    if (length <= 0) return std::string();
    const std::string_view text = r.bytes(8, static_cast<std::size_t>(length));
    if (!r.ok()) return std::nullopt;
    return std::string(text);
}

int CQuivReport::SaveAnnotationData(std::string_view text)
{
    IPC_RS_PACKET reply;
    return Succeeds(reportrq::saveAnnotation(text), reply) ? 1 : 0;
}

int CQuivReport::DeleteAnnotation()
{
    IPC_RS_PACKET reply;
    // The packet is given the opcode alone, with no page number, so the server's current page
    // decides whose note goes.
    return Succeeds(reportrq::bare(reportop::kDeleteAnnotation), reply) ? 1 : 0;
}

std::optional<std::vector<std::int32_t>> CQuivReport::GetPageNumsWithAnnot(std::int32_t startPage)
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::annotatedPages(startPage), reply)) return std::nullopt;
    WireReader r = reply.Reader();
    const std::int32_t count = r.i32(4);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge count.
    if (count < 0 || count > kAnnotatedPagesWanted)
        r.fail();
    else
        r.require(8, static_cast<std::size_t>(count) * 4);
    if (!r.ok()) return std::nullopt;
    std::vector<std::int32_t> pages;
    pages.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        pages.push_back(r.i32(8 + 4 * i));
    return pages;
}

std::optional<std::vector<CQuivExpTempInfo>>
CQuivReport::GetExpTempInfoList(std::string_view startName, std::int32_t count,
                                std::string_view userId)
{
    IPC_RS_PACKET reply;
    // The user goes first and the start name last, the reverse of this method's own parameters.
    // Both are string views here, so a swap could compile unnoticed.
    if (!Succeeds(reportrq::expTempList(userId, count, startName), reply)) return std::nullopt;
    WireReader r = reply.Reader();
    const std::int32_t n = r.i32(4);
    if (n < 0)
        r.fail();
    else
        r.require(8, static_cast<std::size_t>(n) * ExpTempListRecord::Size);
    if (!r.ok()) return std::nullopt;
    std::vector<CQuivExpTempInfo> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        ExpTempListRecord record;
        record.decode(r, 8 + i * ExpTempListRecord::Size);
        list.emplace_back(record);
    }
    return list;
}

std::unique_ptr<CQuivExportTemplate> CQuivReport::GetExpTempDef(std::string_view templateName)
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::expTempByName(reportop::kExpTempDef, templateName), reply))
        return nullptr;
    WireReader r = reply.Reader();
    EXPORT_TEMPLATE record;
    // A refusal and a record that cannot be decoded both end as null.
    if (!record.decode(r, 4)) return nullptr;
    return std::make_unique<CQuivExportTemplate>(record);
}

int CQuivReport::DeleteExportTemplate(std::string_view templateName)
{
    IPC_RS_PACKET reply;
    return Succeeds(reportrq::expTempByName(reportop::kExpTempDelete, templateName), reply) ? 1 : 0;
}

int CQuivReport::GetCommandSecurityFlags()
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::commandSecurity(lanClient_ != 0), reply)) return 0;
    WireReader r = reply.Reader();
    // The full size is required before the first flag is written, so security_ never mixes old and
    // new rights. A later call that fails leaves the earlier rights and securityRead_ standing.
    if (!r.require(0, kSecurityReplySize)) return 0;
    for (std::size_t i = 0; i < kSecurityFlags; ++i)
        security_[i] = r.i32(4 + 4 * i);
    securityRead_ = true;
    // A 0 means either that printing is not allowed or that the rights did not come.
    return security_[0] == 1 ? 1 : 0;
}

int CQuivReport::ReportIsPDF()
{
    // No answer is folded into 0 here; StoredAsPdf keeps the two apart.
    return StoredAsPdf().value_or(false) ? 1 : 0;
}

std::optional<bool> CQuivReport::StoredAsPdf()
{
    IPC_RS_PACKET reply;
    if (!Succeeds(reportrq::bare(reportop::kReportIsPdf), reply)) return std::nullopt;
    WireReader r = reply.Reader();
    const std::uint32_t value = r.u32(4);
    if (!r.ok()) return std::nullopt;
    // Any readable value other than 1 counts as a clear no, not as a missing answer.
    return value == 1;
}

int CQuivReport::CancelRequest()
{
    state_.SignalCancel();
    // Any result but a timeout means the transaction has ended, and its final state decides the
    // code: it may have finished normally before the cancel took hold.
    if (state_.WaitDone(cancelGraceMilliseconds()) != win::WAIT_TIMEOUT)
        return cancelRequestResult(state_.GetState());
    // The server did not end the request in time: the connection is given up, which ends
    // the transaction as a transport failure.
    socket_.Abort();
    // Waits without limit, relying on the abort to make the transaction fail, so this call returns
    // only once the transaction is done. The result is then cancelled whatever state it ended in.
    state_.WaitDone(win::INFINITE);
    return kCancelEndedCancelled;
}

} // namespace qvlink
