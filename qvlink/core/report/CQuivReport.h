#pragma once
// One open report version on a connection of its own to the server's report-server port:
// the version opened on the server, its index definitions, pages, index pages, index
// value lists, text search, page notes, export templates, the user's rights on it, and
// the files it fetches into the cache directory (form overlay, PDF and e-mail files).
//
// Holders share it (the automation layer keeps it in a shared_ptr); destroying it, when
// the last holder lets go, closes the version on the server and the connection.
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivIndexPage.h"
#include "qvlink/core/records/CQuivPage.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/report/ReportRequests.h"
#include "qvlink/core/transport/CQuivClientSocket.h"
#include "qvlink/core/transport/CRequestState.h"
#include "qvlink/core/transport/FileDownload.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Codes of CQvIntException raised by the report constructor.
inline constexpr std::int32_t kReportConnectFailed = 4;
inline constexpr std::int32_t kReportOpenFailed = 5;
inline constexpr std::int32_t kReportOpenCut = 6;

class CQuivReport {
public:
    using Criteria = std::vector<CSearchFieldCriteria>;
    static constexpr std::size_t kSecurityFlags = 37;

    // Connects, opens the version and loads its index definitions. Throws
    // CQvIntException: code 4 with the Windows Sockets error when the connection fails,
    // code 5 with the server's status (-1 when the transaction failed) when the open or
    // the index definitions are refused, code 6 (value -1) when the reply to either came in
    // part before the connection ended. Nothing of a failed construction stays open. A refusal
    // that ends the logon the version is opened under is noted in `logonEnd` (none: not noted).
    CQuivReport(std::string profile, std::uint32_t version, int openFlag, std::uint32_t clientId,
                const std::string& host, std::uint16_t port, ProgressFn progress = {},
                std::shared_ptr<std::int32_t> logonEnd = {});
    // Sends the close request, whatever becomes of it, and closes the connection.
    ~CQuivReport();
    CQuivReport(const CQuivReport&) = delete;
    CQuivReport& operator=(const CQuivReport&) = delete;

    // Whether the session that opened the report is a local-network client: it chooses the
    // command-security request and travels with request 180.
    int LanClient() const { return lanClient_; }
    void SetLanClient(int lan) { lanClient_ = lan; }

    std::string Profile() const { return profile_; }
    std::uint32_t Version() const { return version_; }
    std::uint32_t PageCount() const { return pageCount_; }
    std::string FormName() const { return formName_; }
    void FormName(std::string name) { formName_ = std::move(name); }
    std::string FontName() const { return fontName_; }
    std::int32_t FontSize() const { return fontSize_; }
    std::int32_t FontBold() const { return fontBold_; }
    std::int32_t OverlayX() const { return overlayX_; }
    std::int32_t OverlayY() const { return overlayY_; }
    std::int32_t OverlayWidth() const { return overlayWidth_; }
    std::int32_t OverlayHeight() const { return overlayHeight_; }
    int FormOverlaySet() const { return formOverlaySet_; }
    void FormOverlaySet(int set) { formOverlaySet_ = set; }
    std::int16_t Handle() const { return handle_; }
    int CurrentIndex() const { return currentIndex_; }
    // The page the last page, index page or text search request left current on the
    // server; 0 when unknown (none yet, or the last one failed). The note requests act on
    // that page, so a caller with a page of its own compares before it writes a note.
    std::uint32_t CurrentPage() const { return currentPage_; }
    // Whether the last request had no answer (the connection failed), as opposed to one
    // the server answered, refusal or not.
    [[nodiscard]] bool LastRequestUnanswered() const { return lastUnanswered_; }
    // Whether the last request was never sent: an earlier one had already lost the
    // connection. The server cannot have acted on it, unlike one it got and never answered.
    [[nodiscard]] bool LastRequestUnsent() const { return lastUnsent_; }
    // Whether the last request's reply came in part and the connection ended under it.
    // A download whose connection ended after its first reply came in part too.
    [[nodiscard]] bool LastReplyCut() const
    {
        return lastUnanswered_ && (downloadCut_ || socket_.LastReplyCut());
    }
    // How many requests this connection has tried, sent or not. A call that tried none (it
    // refused what it was given before sending) met none of the fate the two flags above
    // tell of the last one an earlier call tried.
    [[nodiscard]] std::uint64_t RequestsTried() const { return requestsTried_; }
    // Whether the connection still stands: a transaction that failed closed it, and the
    // report never connects again; nor does one the server ended while it was idle.
    [[nodiscard]] bool Connected() const { return socket_.IsOpen() && !socket_.PeerClosed(); }

    // The user's rights, as the last command-security reply gave them (0 before one).
    std::int32_t GetPrintAllowed() const { return security_[0]; }
    std::int32_t GetEmailAllowed() const { return security_[1]; }
    std::int32_t GetViewAnnotationsAllowed() const { return security_[2]; }
    std::int32_t GetUpdateAnnotationsAllowed() const { return security_[3]; }
    std::int32_t GetDeleteAnnotationsAllowed() const { return security_[4]; }
    std::int32_t GetExportAllowed() const { return security_[5]; }
    std::int32_t GetOverlayAllowed() const { return security_[6]; }
    std::int32_t GetNotifyAllowed() const { return security_[7]; }
    std::int32_t GetCopyToClipboardAllowed() const { return security_[8]; }
    std::int32_t GetExportTemplateAllowed() const { return security_[9]; }

    // Pages: a new page, or null on failure. The server's current page follows them.
    [[nodiscard]] std::unique_ptr<CQuivPage> GetPage(std::uint32_t pageNumber);
    // Page 1.
    [[nodiscard]] std::unique_ptr<CQuivPage> GetFirstPage() { return GetPage(1); }
    [[nodiscard]] std::unique_ptr<CQuivPage> GetNextPage();
    [[nodiscard]] std::unique_ptr<CQuivPage> GetPrevPage();
    [[nodiscard]] std::unique_ptr<CQuivPage> GetLastPage();
    // A page asked for on the way, for a request that acts on the current page (a note of
    // a page object held from earlier), not as a step of the caller's walk.
    [[nodiscard]] std::unique_ptr<CQuivPage> VisitPage(std::uint32_t pageNumber);
    // Puts the server's current page back on `pageNumber`, the page the caller's walk
    // stands on, after a visit. Refused (or unanswered), it is owed: the walk's next step
    // (the next or previous page, the current page's PDF) asks for it first and fails while
    // the server does not give it, so the walk never goes on from the page visited.
    void ReturnToPage(std::uint32_t pageNumber);
    // The page of the next hit, its Offset the hit's position; end page 0 means the last
    // page, length 0 the length of the text. A text over 80 characters is not sent.
    [[nodiscard]] std::unique_ptr<CQuivPage> TextSearch(std::string_view text, int forward,
                                                        int caseSensitive, std::uint32_t startPage,
                                                        std::uint32_t endPage, int column,
                                                        int length);

    // 0 when the server opened the index (it becomes the current index), the server's
    // status when it refused (the current index is then 0), -1 when the request failed.
    int OpenIndex(int indexNumber);

    // Index pages of the current index; `criteria` may be null (no list).
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> GetIndexPage(std::uint32_t position,
                                                               const Criteria* criteria);
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> GetFirstIndexPage(const Criteria* criteria);
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> GetNextIndexPage(const Criteria* criteria);
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> GetPrevIndexPage(const Criteria* criteria);
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> GetLastIndexPage(const Criteria* criteria);
    // The index page at the key, cut into the current index's fields; null without a
    // request when the current index has no definition with fields.
    [[nodiscard]] std::unique_ptr<CQuivIndexPage> SearchIndex(std::string_view key);

    // Index value lists (request 10: criteria required, at most 139).
    using ValueList = std::optional<std::vector<CIndexValue>>;
    ValueList GetIndexList(int index, const Criteria& c)
    {
        return IndexList(indexmode::ListAt, index, c);
    }
    ValueList GetPrevIndexList(int index, const Criteria& c)
    {
        return IndexList(indexmode::ListPrev, index, c);
    }
    ValueList GetNextIndexList(int index, const Criteria& c)
    {
        return IndexList(indexmode::ListNext, index, c);
    }
    ValueList GetFirstIndexList(int index, const Criteria& c)
    {
        return IndexList(indexmode::ListFirst, index, c);
    }
    ValueList GetLastIndexList(int index, const Criteria& c)
    {
        return IndexList(indexmode::ListLast, index, c);
    }
    // Request 30: up to `largest` values, criteria optional (at most 20).
    ValueList GetIndexListEx(int index, int largest, const Criteria* c)
    {
        return IndexListEx(indexmode::ListAt, index, largest, c);
    }
    ValueList GetPrevIndexListEx(int index, int largest, const Criteria* c)
    {
        return IndexListEx(indexmode::ListPrev, index, largest, c);
    }
    ValueList GetNextIndexListEx(int index, int largest, const Criteria* c)
    {
        return IndexListEx(indexmode::ListNext, index, largest, c);
    }
    ValueList GetFirstIndexListEx(int index, int largest, const Criteria* c)
    {
        return IndexListEx(indexmode::ListFirst, index, largest, c);
    }
    ValueList GetLastIndexListEx(int index, int largest, const Criteria* c)
    {
        return IndexListEx(indexmode::ListLast, index, largest, c);
    }

    // The server's answer to the value, 0 on any failure.
    std::uint16_t Ping(std::uint16_t value);

    // The note of the current page ("" when it has none), nothing on failure.
    [[nodiscard]] std::optional<std::string> RetrieveAnnotationData();
    // 1 when the server took the note for the current page; a text over 7526 bytes is
    // not sent.
    int SaveAnnotationData(std::string_view text);
    int DeleteAnnotation();
    // Up to 1000 numbers of pages with notes from `startPage` on.
    [[nodiscard]] std::optional<std::vector<std::int32_t>>
    GetPageNumsWithAnnot(std::int32_t startPage);

    std::optional<std::vector<CQuivExpTempInfo>>
    GetExpTempInfoList(std::string_view startName, std::int32_t count, std::string_view userId);
    [[nodiscard]] std::unique_ptr<CQuivExportTemplate> GetExpTempDef(std::string_view templateName);
    int DeleteExportTemplate(std::string_view templateName);

    // Loads the rights (request 168 for a LAN client, else 182). 1 when print is allowed.
    int GetCommandSecurityFlags();
    // Whether the rights came: a refused or unreadable reply leaves every flag 0, which is
    // no word from the server that the user has no rights.
    [[nodiscard]] bool CommandSecurityRead() const { return securityRead_; }
    // 1 when the server says the version is stored as PDF.
    int ReportIsPDF();
    // Whether the server says the version is stored as PDF; nothing when it did not say
    // (refused, no answer, or a reply that could not be read).
    [[nodiscard]] std::optional<bool> StoredAsPdf();

    // A copy of the index definitions loaded when the version opened.
    ElementList<CIndexDefinition> RetrieveIndexDefinitions() const { return indexDefs_; }

    // From another thread: ends the running transaction. 23 when it ended cancelled, 25
    // when it ended normally (or none was running).
    int CancelRequest();

    // ---- Cache files ----
    // What fetching the form overlay came to: its path given (fetched, found current, or a
    // cached copy standing in while the server cannot be reached); no overlay to fetch (no
    // form, or no cache directory: `path` is left alone); the server's refusal of its
    // information or of its download; no answer and no copy
    // (the connection lost under a request or part way through the download); or a failure
    // (a reply that could not be read, a file that could not be written). `path` is emptied
    // on all but the first two.
    enum class OverlayOutcome { Named, NoOverlay, Refused, NotAnswered, Failed };
    // The form overlay picture in the cache.
    [[nodiscard]] OverlayOutcome GetFormOverlay(std::string& path);
    // What a file request came to: the file written (its path given); the server's
    // refusal to give it (for a PDF: the version is no PDF, or the server would not give
    // it); its refusal of the download that followed; no answer (the connection lost under a
    // request or part way through the download); or a failure: the file not placed in the cache
    // directory (no cache directory, no free name, no room or a folder in its place, or a download
    // that did not hold the bytes it announced, or a page PDF whose page the server could not be
    // brought back to).
    enum class FileOutcome { Written, Refused, DownloadRefused, NotAnswered, Failed };
    // The PDF file of the current page (pageFlag non-zero) or of the whole version; the
    // local path, or empty when it could not be had. Keeps the password it came with.
    [[nodiscard]] FileOutcome GetPdfPage(std::string& path, int pageFlag);
    // 1 with the first free PDF name of the 100 allowed, 0 when all are taken.
    int ConfirmUniqueName(std::string& path, int pageFlag, std::uint32_t pageNumber,
                          const std::string& directory) const;
    // 1 with the password of the last PDF download, 0 when it brought none.
    int GetPdfPassword(std::string& password) const;
    // 1 with the local path of the attachment the server built; 0 otherwise, with the
    // server's explanation in `path` when it refused, else an empty path.
    // `outcome`, when given, tells a refusal from a failure.
    int GetEmailFile(int pdf, int fitToPage, int landscape, int overlay, std::string_view pageRange,
                     std::string& path, FileOutcome* outcome = nullptr);
    int GetPDFRangeEmailFile(std::string_view pageRange, std::string& path,
                             FileOutcome* outcome = nullptr);
    // Deletes the attachment of that name (the part after the last separator) from the
    // cache directory; 1 when the cache directory is known. Only a file this connection
    // handed out (an e-mail or PDF file) and has not deleted yet goes: the program's folder
    // is shared by every connection of the program, and a name another caller was given,
    // or one freed and given again since, is that caller's.
    int DeleteEmailFile(std::string_view path);

private:
    // One transaction: the byte count of the final reply's data. With `downloadLimit`, a
    // download's long-frame replies of at most that many bytes.
    [[nodiscard]] SocketStatus Transact(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                        std::optional<std::size_t> downloadLimit = std::nullopt);
    // Notes a refusal that ends the logon in the note the logon shares; hands `received` back.
    SocketStatus NoteEndingRefusal(const IPC_RQ_PACKET& request, SocketStatus received,
                                   const IPC_RS_PACKET& reply);
    // 0 for the accepted final reply, -1 for a transport failure (or a request that was
    // not sent), else the server's status.
    [[nodiscard]] int Request(const std::optional<IPC_RQ_PACKET>& request, IPC_RS_PACKET& reply);
    [[nodiscard]] int Request(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply);
    [[nodiscard]] bool Succeeds(const std::optional<IPC_RQ_PACKET>& request, IPC_RS_PACKET& reply)
    {
        return Request(request, reply) == 0;
    }
    [[nodiscard]] bool Succeeds(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply)
    {
        return Request(request, reply) == 0;
    }
    void Open(int openFlag, std::uint32_t clientId);
    // Throws the open's failure for `status`, told as cut short where the last reply was.
    [[noreturn]] void OpenFailed(int status) const;
    void LoadIndexDefinitions();
    // Sends the close request, whatever becomes of it, and closes the connection.
    void CloseVersion();
    // A page request (get, next, previous, last; the number only for get), sent from the
    // packet and answered into the reply the report keeps for them.
    [[nodiscard]] std::unique_ptr<CQuivPage> PageRequest(std::uint8_t opcode,
                                                         std::uint32_t pageNumber = 0);
    // Whether the server stands on the walk's page, asking for an owed one first.
    [[nodiscard]] bool BackOnWalk();
    [[nodiscard]] std::unique_ptr<CQuivIndexPage>
    IndexPageRequest(std::uint32_t position, std::uint8_t mode, const Criteria* criteria);
    ValueList IndexList(std::uint8_t mode, int indexNumber, const Criteria& criteria);
    ValueList IndexListEx(std::uint8_t mode, int indexNumber, int largest,
                          const Criteria* criteria);
    ValueList IndexListRequest(const std::optional<IPC_RQ_PACKET>& request);
    int EmailFile(const std::optional<IPC_RQ_PACKET>& request, bool pdf, std::string_view pageRange,
                  std::string& path, FileOutcome& outcome);
    // What a download CreateLocalFile did not place came to (`refused` as it set it).
    [[nodiscard]] FileOutcome DownloadFailed(bool refused) const;
    // Downloads one file to `target` (algorithm of the chunked download): the path it is
    // at, or nothing, leaving no file behind; `refused` is set when the server answered
    // the request with a refusal.
    std::optional<std::string> CreateLocalFile(std::uint8_t opcode, std::int32_t fileType,
                                               std::string_view name, const std::string& directory,
                                               const DownloadFileTimes& times,
                                               const DownloadTarget& target,
                                               bool* refused = nullptr);

    int lanClient_ = 0;
    std::string profile_;
    std::uint32_t version_ = 0;
    std::uint32_t pageCount_ = 0;
    std::string formName_;
    std::string fontName_;
    std::int32_t fontSize_ = 0;
    std::int32_t fontBold_ = 0;
    std::int32_t overlayX_ = 0;
    std::int32_t overlayY_ = 0;
    std::int32_t overlayWidth_ = 0;
    std::int32_t overlayHeight_ = 0;
    std::string pdfPassword_;
    // The files handed out to this connection's callers and not deleted through it.
    std::set<std::string> handedOut_;
    int formOverlaySet_ = 0;
    std::int16_t handle_ = 0;
    std::array<std::int32_t, kSecurityFlags> security_{};
    bool securityRead_ = false;
    ElementList<CIndexDefinition> indexDefs_;
    int currentIndex_ = 0;
    std::uint32_t currentPage_ = 0;
    // The walk's own page when a return to it was refused; 0 when none is owed.
    std::uint32_t owedReturn_ = 0;
    bool lastUnanswered_ = false;
    bool lastUnsent_ = false;
    bool downloadCut_ = false;
    std::uint64_t requestsTried_ = 0;
    CRequestState state_;
    CQuivClientSocket socket_;
    // Page requests and their replies come one after another by the thousand (an export,
    // a print): the packet and the room for the reply are made once, not per page. Only
    // reportrq::page writes the packet, and it writes every byte a page request names.
    IPC_RQ_PACKET pageRequest_{reportop::kGetPage};
    IPC_RS_PACKET pageReply_;
    ProgressFn progress_;
    std::shared_ptr<std::int32_t> logonEnded_;
};

} // namespace qvlink
