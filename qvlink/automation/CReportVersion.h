#pragma once
// ReportVersion: one open report version on a report connection of its own, made only by
// the Client's OpenReport. It holds the logon session and the connection counted; the
// page, index page, export template and template list objects made from it hold the
// connection too, which closes the version on the server when the last of them lets go.
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/records/ElementList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvlink {

class CQuivReport;
class CQuivIndexPage;
class CQuivPage;

class CReportVersion
    : public com::Object<CReportVersion, IReportVersion, com::SupportErrorInfoFor<IReportVersion>> {
public:
    // Values per page of an index value list; page numbers per batch of those with notes;
    // entries per page of the template information.
    static constexpr std::int32_t kValuePage = 1000;
    static constexpr std::size_t kNotedBatch = 1000;
    static constexpr std::int32_t kTemplatePage = 100;

    // Opens the version on a new report connection of the session and loads the user's
    // rights on it: Refused when there is no session or the server refuses, NotAnswered
    // when the connection failed or no reply came, CutShort when a reply came in part.
    enum class Opened { Yes, Refused, NotAnswered, CutShort };
    [[nodiscard]] Opened Open(SessionRef session, const std::string& profile,
                              std::uint32_t version);

    HRESULT GetPageData(std::int32_t PageNumber, VARIANT* pvarPageData,
                        std::int32_t* istat) override;
    HRESULT get_PageCount(std::int32_t* count) override;
    HRESULT CancelRequest(std::int32_t* istat) override;
    HRESULT GetFirstIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT GetLastIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) override;
    HRESULT get_Version(std::int32_t* version) override;
    HRESULT get_profile(BSTR* profile) override;
    HRESULT Ping(std::int32_t cBytes, std::int32_t* istat) override;
    HRESULT OpenIndex(std::int32_t IndexNumber, std::int32_t* istat) override;
    HRESULT TextSearch(BSTR pszSearchText, VARIANT* pvarReportPage, const VARIANT& bSearchForward,
                       const VARIANT& bCaseSensitive, const VARIANT& StartPage,
                       const VARIANT& EndPage, const VARIANT& Column, const VARIANT& Length,
                       std::int32_t* istat) override;
    HRESULT SearchIndex(BSTR SearchKey, VARIANT* pvarIndexPage, std::int32_t* istat) override;
    HRESULT GetFirstPage(VARIANT* pvarReportPage, std::int32_t* istat) override;
    HRESULT GetNextpage(VARIANT* pvarReportPage, std::int32_t* istat) override;
    HRESULT GetPrevPage(VARIANT* pvarReportPage, std::int32_t* istat) override;
    HRESULT GetLastPage(VARIANT* pvarReportPage, std::int32_t* istat) override;
    HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) override;
    HRESULT GetFirstIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                          VARIANT* pvarIndexValue, std::int32_t* istat) override;
    HRESULT GetLastIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                         VARIANT* pvarIndexValue, std::int32_t* istat) override;
    HRESULT GetNextIndex(VARIANT* pvarIndexValue, std::int32_t* istat) override;
    HRESULT GetPrevIndex(VARIANT* pvarIndexValue, std::int32_t* istat) override;
    HRESULT GetFirstIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                              std::int32_t* istat) override;
    HRESULT GetNextIndexPage(VARIANT* pIndexPage, std::int32_t* istat) override;
    HRESULT GetPrevIndexPage(VARIANT* pIndexPage, std::int32_t* istat) override;
    HRESULT GetLastIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                             std::int32_t* istat) override;
    HRESULT GetIndexPage(VARIANT* pvarIndexPage, const VARIANT& Offset, VARIANT* CriteriaCollection,
                         std::int32_t* istat) override;
    HRESULT GetFirstPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) override;
    HRESULT GetNextPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) override;
    HRESULT GetPage(std::int32_t PageNumber, VARIANT* pvarReportPage, std::int32_t* istat) override;
    HRESULT get_FormOverlay(BSTR* path) override;
    HRESULT get_FontName(BSTR* name) override;
    HRESULT get_FontSize(std::int32_t* size) override;
    HRESULT get_FontBold(std::int32_t* bold) override;
    HRESULT get_OverlayX(std::int32_t* value) override;
    HRESULT get_OverlayY(std::int32_t* value) override;
    HRESULT get_OverlayWidth(std::int32_t* value) override;
    HRESULT get_OverlayHeight(std::int32_t* value) override;
    HRESULT GetFirstExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum, VARIANT* Owner,
                                       std::int32_t* piStat) override;
    HRESULT GetNextExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum, VARIANT* Owner,
                                      std::int32_t* piStat) override;
    HRESULT GetExportTemplate(BSTR ExpTempName, VARIANT* ppExpTemp, std::int32_t* istat) override;
    HRESULT CreateExportTemplate(VARIANT* ppExpTemp, std::int32_t* piStat) override;
    HRESULT DeleteExportTemplate(BSTR ExpTempName, std::int32_t* piStat) override;
    HRESULT CreateUserExportTemplateList(VARIANT* pvarUserExportTemplateList,
                                         std::int32_t* piStat) override;
    HRESULT get_PdfPage(BSTR* pVal) override;
    HRESULT get_PdfReport(BSTR* pVal) override;
    HRESULT get_EmailFile(std::int32_t UsePDF, std::int32_t FitToPage, std::int32_t Landscape,
                          std::int32_t Overlay, BSTR Range, BSTR* pFileName) override;
    HRESULT delete_EmailFile(BSTR FileName, std::int32_t* pVal) override;
    HRESULT IsPrintAllowed(std::int32_t* pVal) override;
    HRESULT IsEmailAllowed(std::int32_t* pVal) override;
    HRESULT IsViewAnnotationsAllowed(std::int32_t* pVal) override;
    HRESULT IsUpdateAnnotationsAllowed(std::int32_t* pVal) override;
    HRESULT IsDeleteAnnotationsAllowed(std::int32_t* pVal) override;
    HRESULT IsExportAllowed(std::int32_t* pVal) override;
    HRESULT IsOverlayAllowed(std::int32_t* pVal) override;
    HRESULT IsNotifyAllowed(std::int32_t* pVal) override;
    HRESULT get_PdfPassword(VARIANT* pPassword, std::int32_t* pVal) override;
    HRESULT IsCopyToClipboardAllowed(std::int32_t* pRes) override;
    HRESULT IsExportTemplateAllowed(std::int32_t* pRes) override;
    HRESULT get_PDFRangeEmailFile(BSTR pageRange, BSTR* pFileName) override;
    HRESULT ReportIsPDF(std::int32_t* pVal) override;
    HRESULT IsConnected(std::int32_t* pVal) override;

private:
    // A page or index page that did not come: the server says "no such page" (past the
    // end) by a refusal, so a refusal leaves the status -1; a request that got no answer
    // raises "The server did not send the page".
    HRESULT PageNotThere() const;
    // A list (index values, pages with notes, template information) that did not come:
    // the server ends such a list by an empty answer, so both a refusal ("The list could
    // not be read") and no answer ("The server did not send the list") raise.
    HRESULT ListNotReceived() const;
    using Criteria = std::vector<CSearchFieldCriteria>;
    using ValuePage = std::vector<CIndexValue>;
    enum class PageWalk { First, Next, Prev, Last };
    enum class Edge { First, Last };

    template <class F> HRESULT ReportMember(std::int32_t* istat, F&& body);
    template <class T, class F> HRESULT VersionGet(T* result, F&& read);
    template <class F> HRESULT Flag(std::int32_t* result, F&& read);
    // A right the open brought; raises when the rights did not come.
    template <class F> HRESULT Right(std::int32_t* result, F&& read);
    HRESULT PageMember(VARIANT* out, std::int32_t* istat, PageWalk walk);
    HRESULT StorePage(std::unique_ptr<CQuivPage> page, VARIANT* out, std::int32_t* istat);
    HRESULT IndexDefStep(VARIANT* out, std::int32_t* istat, PageWalk step);
    HRESULT IndexListBegin(std::int32_t index, VARIANT* criteria, VARIANT* out, std::int32_t* istat,
                           Edge edge);
    HRESULT IndexListStep(VARIANT* out, std::int32_t* istat, bool forward);
    HRESULT GiveValue(VARIANT* out, std::int32_t* istat);
    HRESULT IndexPageWalk(VARIANT* out, VARIANT* criteria, std::int32_t* istat, PageWalk walk);
    HRESULT StoreIndexPage(std::unique_ptr<CQuivIndexPage> page, VARIANT* out);
    // A page found by an offset or a key: handed out, and the page walk goes on from it.
    HRESULT BeginIndexPages(std::unique_ptr<CQuivIndexPage> page, VARIANT* out,
                            std::int32_t* istat);
    // A batch of noted page numbers taken over, its first number handed out. `full` says
    // whether the batch as received (before a repeated start was dropped) filled a batch.
    HRESULT GiveNoted(std::vector<std::int32_t> batch, bool full, VARIANT* out,
                      std::int32_t* istat);
    HRESULT TemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner, std::int32_t* istat,
                         bool first);
    HRESULT TemplateObject(std::string_view name, VARIANT* out, std::int32_t* istat);
    HRESULT Pdf(BSTR* result, int pageFlag);

    SessionRef session_;
    std::shared_ptr<CQuivReport> report_;

    std::optional<ElementList<CIndexDefinition>> indexDefs_;
    std::size_t defCursor_ = 0;
    bool defStarted_ = false;

    std::int32_t valueIndex_ = 0;
    std::optional<Criteria> valueCriteria_;
    // Shared with the IndexVal objects handed out from it.
    std::shared_ptr<ValuePage> values_;
    std::size_t valueCursor_ = 0;
    bool valueStarted_ = false;

    std::optional<Criteria> pageCriteria_;
    bool indexPageStarted_ = false;

    std::vector<std::int32_t> noted_;
    // A full batch may be followed by more; a shorter one was the end of the list.
    bool notedFull_ = false;
    std::size_t notedCursor_ = 0;
    bool notedStarted_ = false;

    std::vector<CQuivExpTempInfo> templates_;
    std::size_t templateCursor_ = 0;
    bool templateStarted_ = false;
};

} // namespace qvlink
