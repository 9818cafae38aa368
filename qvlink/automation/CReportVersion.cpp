#include "qvlink/automation/CReportVersion.h"

#include "qvlink/automation/CExportTemplate.h"
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CIndexPage.h"
#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/CReportPage.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CUserExpTempList.h"
#include "qvlink/automation/CriteriaConversion.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PageText.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/RepeatedStart.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/cache/CacheDirectory.h"
#include "qvlink/core/report/CQuivReport.h"
#include "qvlink/core/session/CQvIntException.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>
#include <filesystem>

namespace qvlink {

namespace {

using namespace com;

constexpr ObjectIdentity kVersion{CLSID_ReportVersion, IID_IReportVersion};
constexpr MemberError kReportNotInitialized{"Report object not initialized", 0, false,
                                            ErrorCode::Checked};
constexpr MemberError kVersionNotInitialized{"Report version object not initialized", 0, false,
                                             ErrorCode::Checked};
// The index page walk says so in a literal text of its own.
constexpr MemberError kIndexPageSequence{"Invalid calling sequence", 0, false, ErrorCode::Checked};
constexpr MemberError kInvalidCriteria{"Invalid criteria collection", 0, false, ErrorCode::Checked};
constexpr MemberError kCannotCreateIndexPage{"Unable to create index page interface", 0, false,
                                             ErrorCode::Checked};
constexpr MemberError kCannotInitIndexPage{"Unable to intialize index page interface", 0, false,
                                           ErrorCode::Checked};
// The same words for a key the server found nothing at: its refusal.
constexpr MemberError kIndexKeyRefused{"Unable to intialize index page interface", 0, false,
                                       ErrorCode::Refused};
constexpr MemberError kCannotCreateTemplate{"Unable to create Export template interface", 0, false,
                                            ErrorCode::Checked};
// Whether the report's template list holds the name: the list walked page by page to its
// end. Nothing when a page cannot be read, or the server hands the same page again.
std::optional<bool> listsTemplate(CQuivReport& report, const std::string& name,
                                  std::int32_t pageSize)
{
    const auto nameOf = [](const CQuivExpTempInfo& e) { return e.ExpTempName(); };
    std::string start;
    for (;;) {
        auto page = report.GetExpTempInfoList(start, pageSize, "");
        if (!page) return std::nullopt;
        if (!start.empty()) dropRepeatedStart(*page, start, nameOf);
        if (page->empty()) return false;
        for (const CQuivExpTempInfo& entry : *page)
            if (trimRight(entry.ExpTempName()) == name) return true;
        if (!start.empty() && page->back().ExpTempName() <= start) return std::nullopt;
        start = page->back().ExpTempName();
    }
}

// A template the server lists but did not send.
constexpr MemberError kTemplateNotReceived{"The server did not send the export template", 0, false,
                                           ErrorCode::NotReceived};

constexpr std::int32_t kBadArgument = -2;
// An index page asked for by offset without criteria starts no earlier than this.
constexpr std::uint32_t kFirstIndexOffset = 350;
constexpr std::int32_t kDefaultColumns = 80;

// How a criteria VARIANT of the index page members reads.
enum class CriteriaRead { None, Convert, Invalid };

CriteriaRead readCriteria(const VARIANT* v, bool byRefAllowed)
{
    if (!v) return CriteriaRead::None;
    switch (v->vt) {
    case VT_EMPTY:
    case VT_ERROR: return CriteriaRead::None;
    case VT_DISPATCH: return CriteriaRead::Convert;
    case VT_BYREF | VT_DISPATCH:
        if (!byRefAllowed) return CriteriaRead::Invalid;
        return v->ppdispVal && *v->ppdispVal ? CriteriaRead::Convert : CriteriaRead::None;
    default: return byRefAllowed ? CriteriaRead::Invalid : CriteriaRead::Convert;
    }
}

// An optional argument of the text search, converted to `type` unless missing or empty.
// False when it cannot be.
bool optionalOf(const VARIANT& argument, VARTYPE type, std::int32_t fallback, std::int32_t& out)
{
    if (argument.vt == VT_ERROR || argument.vt == VT_EMPTY) {
        out = fallback;
        return true;
    }
    const VARIANT* value = &argument;
    Variant converted;
    if (argument.vt != VT_BOOL && argument.vt != VT_I4) {
        if (win::FAILED(VariantChangeType(&converted, &argument, 0, type))) return false;
        value = &converted;
    }
    if (type == VT_BOOL) {
        // A flag travels as the low byte of its value: 255 for true, 0 for false.
        const auto raw = value->vt == VT_BOOL ? static_cast<std::uint16_t>(value->boolVal)
                                              : static_cast<std::uint32_t>(value->lVal);
        out = static_cast<std::int32_t>(raw & 0xFFu);
    } else {
        out = value->vt == VT_BOOL ? value->boolVal : value->lVal;
    }
    return true;
}

void putNumber(VARIANT* out, std::int32_t value)
{
    VariantClear(out);
    out->vt = VT_I4;
    out->lVal = value;
}

// The file name after the last separator of a path in the cache directory.
std::string_view fileNameOf(std::string_view path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The name a caller opens as the cache directory, "/" and the name: the file lies in this
// program's own folder there, so the name is the path below the cache directory
// ("qvcache.k3F9aQ/PAYROLL_12.pdf"), not the file's name alone, which names nothing in the
// cache directory itself.
std::string cacheName(const std::string& path)
{
    const auto cache = GetCacheRes();
    if (!cache || path.empty()) return std::string(fileNameOf(path));
    std::string base = std::filesystem::path(*cache).lexically_normal().string();
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::filesystem::path below =
        std::filesystem::path(path).lexically_normal().lexically_relative(base);
    const std::string name = below.generic_string();
    if (name.empty() || name == "." || name.starts_with("..")) return std::string(fileNameOf(path));
    return name;
}

HRESULT nullableString(BSTR* result, std::string_view text)
{
    if (text.empty()) {
        *result = nullptr;
        return win::S_OK;
    }
    return newString(result, text);
}

// The error that says why a file request of `report` brought no file.
HRESULT fileNotBrought(CQuivReport::FileOutcome outcome, const CQuivReport& report)
{
    switch (outcome) {
    case CQuivReport::FileOutcome::DownloadRefused: return raise(kVersion, kFileRefused);
    case CQuivReport::FileOutcome::NotAnswered:
        return raiseUnanswered(kVersion, report, kNotAnswered);
    case CQuivReport::FileOutcome::Written:
    case CQuivReport::FileOutcome::Refused:
    case CQuivReport::FileOutcome::Failed: break;
    }
    return raise(kVersion, kFileNotFetched);
}

// The name of an e-mail attachment the server built, or the error that says why there is
// none.
HRESULT attachmentName(CQuivReport::FileOutcome outcome, const CQuivReport& report,
                       const std::string& path, BSTR* name)
{
    *name = nullptr;
    // An attachment is asked for to be sent: no file is never an answer. A refusal leaves
    // the server's explanation in the path, which is no file.
    switch (outcome) {
    case CQuivReport::FileOutcome::Written: return nullableString(name, path);
    case CQuivReport::FileOutcome::Refused: return raise(kVersion, kAttachmentRefused);
    case CQuivReport::FileOutcome::DownloadRefused:
    case CQuivReport::FileOutcome::NotAnswered:
    case CQuivReport::FileOutcome::Failed: break;
    }
    return fileNotBrought(outcome, report);
}

} // namespace

CReportVersion::Opened CReportVersion::Open(SessionRef session, const std::string& profile,
                                            std::uint32_t version)
{
    if (!session) return Opened::Refused;
    session_ = std::move(session);
    report_.reset();
    std::unique_ptr<CQuivReport> report;
    try {
        report = session_->OpenReport(profile, version, 0, {});
    } catch (const CQvIntException& e) {
        // A connection that failed, or an open whose reply never came whole, is no refusal
        // of the version.
        if (e.Code() == kReportOpenCut) return Opened::CutShort;
        const bool unanswered =
            e.Code() == kReportConnectFailed || (e.Code() == kReportOpenFailed && e.Value() == -1);
        return unanswered ? Opened::NotAnswered : Opened::Refused;
    }
    if (!report) return Opened::Refused;
    report->SetLanClient(session_->ClientIsLocal());
    // Rights that did not come are told by each right member, not taken for none, and a
    // connection lost under their request by the version's next request.
    (void)report->GetCommandSecurityFlags();
    report_ = std::move(report);
    return Opened::Yes;
}

HRESULT CReportVersion::PageNotThere() const
{
    return report_->LastRequestUnanswered() ? raiseUnanswered(kVersion, *report_, kPageNotReceived)
                                            : win::S_OK;
}

HRESULT CReportVersion::ListNotReceived() const
{
    if (report_->LastRequestUnanswered())
        return raiseUnanswered(kVersion, *report_, kListNotReceived);
    return raise(kVersion, kListNotRead);
}

template <class F> HRESULT CReportVersion::ReportMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ReportVersion, istat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        return body();
    });
}

template <class T, class F> HRESULT CReportVersion::VersionGet(T* result, F&& read)
{
    return getterMember(CLSID_ReportVersion, result, [&]() -> HRESULT {
        if (!report_) return raise(kVersion, kVersionNotInitialized);
        *result = read(*report_);
        return win::S_OK;
    });
}

template <class F> HRESULT CReportVersion::Flag(std::int32_t* result, F&& read)
{
    return getterMember(CLSID_ReportVersion, result, [&]() -> HRESULT {
        *result = 0;
        if (!report_) return raise(kVersion, kReportNotInitialized);
        *result = read(*report_) != 0 ? 1 : 0;
        return win::S_OK;
    });
}

template <class F> HRESULT CReportVersion::Right(std::int32_t* result, F&& read)
{
    return getterMember(CLSID_ReportVersion, result, [&]() -> HRESULT {
        *result = 0;
        if (!report_) return raise(kVersion, kReportNotInitialized);
        if (!report_->CommandSecurityRead()) return raise(kVersion, kRightsNotReceived);
        *result = read(*report_) != 0 ? 1 : 0;
        return win::S_OK;
    });
}

// ---- version values ----

HRESULT CReportVersion::get_PageCount(std::int32_t* count)
{
    return giveNumber(count, report_ ? static_cast<std::int32_t>(report_->PageCount()) : -1);
}

HRESULT CReportVersion::get_Version(std::int32_t* version)
{
    return giveNumber(version, report_ ? static_cast<std::int32_t>(report_->Version()) : -1);
}

HRESULT CReportVersion::get_profile(BSTR* profile)
{
    return getterMember(CLSID_ReportVersion, profile, [&] {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        return newString(profile, report_->Profile());
    });
}

HRESULT CReportVersion::get_FontName(BSTR* name)
{
    return getterMember(CLSID_ReportVersion, name, [&] {
        if (!report_) return raise(kVersion, kVersionNotInitialized);
        // The font name field holds 12 characters: the one font whose name is longer is
        // stored cut.
        const std::string stored = report_->FontName();
        return newString(name, trimRight(stored) == "Lucida Conso" ? "Lucida Console" : stored);
    });
}

HRESULT CReportVersion::get_FontSize(std::int32_t* size)
{
    return VersionGet(size, [](const CQuivReport& r) { return r.FontSize(); });
}

HRESULT CReportVersion::get_FontBold(std::int32_t* bold)
{
    return VersionGet(bold, [](const CQuivReport& r) { return r.FontBold(); });
}

HRESULT CReportVersion::get_OverlayX(std::int32_t* value)
{
    return VersionGet(value, [](const CQuivReport& r) { return r.OverlayX(); });
}

HRESULT CReportVersion::get_OverlayY(std::int32_t* value)
{
    return VersionGet(value, [](const CQuivReport& r) { return r.OverlayY(); });
}

HRESULT CReportVersion::get_OverlayWidth(std::int32_t* value)
{
    return VersionGet(value, [](const CQuivReport& r) { return r.OverlayWidth(); });
}

HRESULT CReportVersion::get_OverlayHeight(std::int32_t* value)
{
    return VersionGet(value, [](const CQuivReport& r) { return r.OverlayHeight(); });
}

HRESULT CReportVersion::get_FormOverlay(BSTR* path)
{
    return getterMember(CLSID_ReportVersion, path, [&] {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        if (report_->FormOverlaySet() == 0) {
            // Fetched once per connection; the path then stands in for the form name. A
            // fetch that failed is no "no overlay": it raises, and a later call asks again.
            // Nor is a refusal, unless the rights the version came with deny the overlay,
            // which is why the server refuses it, or the server holds no such form (removed
            // since the profile named it), which the report server refuses alike and the
            // catalogue tells: otherwise the pages would show without the form they are
            // printed on, without a word.
            const std::string form = trimRight(report_->FormName());
            std::string local;
            switch (report_->GetFormOverlay(local)) {
            case CQuivReport::OverlayOutcome::Named:
            case CQuivReport::OverlayOutcome::NoOverlay: break;
            case CQuivReport::OverlayOutcome::Refused: {
                if (report_->CommandSecurityRead() && report_->GetOverlayAllowed() == 0) break;
                if (session_ && session_->HoldsFormOverlay(form) == false) break;
                return raise(kVersion, kFileRefused);
            }
            case CQuivReport::OverlayOutcome::NotAnswered:
                return raiseUnanswered(kVersion, *report_, kNotAnswered);
            case CQuivReport::OverlayOutcome::Failed: return raise(kVersion, kFileNotFetched);
            }
            report_->FormOverlaySet(1);
            report_->FormName(local);
        }
        return nullableString(path, trimRight(report_->FormName()));
    });
}

HRESULT CReportVersion::CancelRequest(std::int32_t* istat)
{
    return istatMember(CLSID_ReportVersion, istat, kIstatFailed, [&] {
        if (!report_) return win::S_OK;
        (void)report_->CancelRequest();
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportVersion::Ping(std::int32_t cBytes, std::int32_t* istat)
{
    return ReportMember(istat, [&] {
        *istat = report_->Ping(low16(cBytes));
        return win::S_OK;
    });
}

HRESULT CReportVersion::OpenIndex(std::int32_t IndexNumber, std::int32_t* istat)
{
    return ReportMember(istat, [&] {
        *istat = report_->OpenIndex(IndexNumber);
        return win::S_OK;
    });
}

HRESULT CReportVersion::CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat)
{
    return istatMember(CLSID_ReportVersion, istat, kIstatFailed, [&] {
        return handOut<CSearchCriteriaCollection>(
            pvarSearchCriteria, istat, [](CSearchCriteriaCollection&) { return true; },
            StoreRule::Clear);
    });
}

// ---- pages ----

HRESULT CReportVersion::StorePage(std::unique_ptr<CQuivPage> page, VARIANT* out,
                                  std::int32_t* istat)
{
    if (!page) return win::S_OK;
    return handOut<CReportPage>(
        out, istat, [&](CReportPage& object) { return object.Bind(std::move(page), report_); },
        StoreRule::Clear);
}

HRESULT CReportVersion::PageMember(VARIANT* out, std::int32_t* istat, PageWalk walk)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        std::unique_ptr<CQuivPage> page;
        switch (walk) {
        case PageWalk::First: page = report_->GetFirstPage(); break;
        case PageWalk::Next: page = report_->GetNextPage(); break;
        case PageWalk::Prev: page = report_->GetPrevPage(); break;
        case PageWalk::Last: page = report_->GetLastPage(); break;
        }
        // A walk that stops because the connection failed has not reached the version's end.
        if (!page) return PageNotThere();
        return StorePage(std::move(page), out, istat);
    });
}

HRESULT CReportVersion::GetFirstPage(VARIANT* pvarReportPage, std::int32_t* istat)
{
    return PageMember(pvarReportPage, istat, PageWalk::First);
}

HRESULT CReportVersion::GetNextpage(VARIANT* pvarReportPage, std::int32_t* istat)
{
    return PageMember(pvarReportPage, istat, PageWalk::Next);
}

HRESULT CReportVersion::GetPrevPage(VARIANT* pvarReportPage, std::int32_t* istat)
{
    return PageMember(pvarReportPage, istat, PageWalk::Prev);
}

HRESULT CReportVersion::GetLastPage(VARIANT* pvarReportPage, std::int32_t* istat)
{
    return PageMember(pvarReportPage, istat, PageWalk::Last);
}

HRESULT CReportVersion::GetPage(std::int32_t PageNumber, VARIANT* pvarReportPage,
                                std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarReportPage) return win::E_POINTER;
        std::unique_ptr<CQuivPage> page = report_->GetPage(static_cast<std::uint32_t>(PageNumber));
        if (!page) return PageNotThere();
        return StorePage(std::move(page), pvarReportPage, istat);
    });
}

HRESULT CReportVersion::GetPageData(std::int32_t PageNumber, VARIANT* pvarPageData,
                                    std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarPageData) return win::E_POINTER;
        const std::unique_ptr<CQuivPage> page =
            report_->GetPage(static_cast<std::uint32_t>(PageNumber));
        if (!page) return PageNotThere();
        putString(pvarPageData, pageText(*page));
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportVersion::TextSearch(BSTR pszSearchText, VARIANT* pvarReportPage,
                                   const VARIANT& bSearchForward, const VARIANT& bCaseSensitive,
                                   const VARIANT& StartPage, const VARIANT& EndPage,
                                   const VARIANT& Column, const VARIANT& Length,
                                   std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarReportPage) return win::E_POINTER;
        const std::string text = ansiOf(pszSearchText);
        std::int32_t forward = 0, caseSensitive = 0, start = 0, end = 0, column = 0, length = 0;
        // A defaulted flag travels as 1.
        if (!optionalOf(bSearchForward, VT_BOOL, 1, forward) ||
            !optionalOf(bCaseSensitive, VT_BOOL, 1, caseSensitive) ||
            !optionalOf(StartPage, VT_I4, 1, start) ||
            !optionalOf(EndPage, VT_I4, static_cast<std::int32_t>(report_->PageCount()), end) ||
            !optionalOf(Column, VT_I4, 1, column) ||
            !optionalOf(Length, VT_I4, kDefaultColumns, length) ||
            // The request holds the column and length in 16 bits: one beyond them would
            // search other columns than asked.
            !narrowed<std::uint16_t>(column) || !narrowed<std::uint16_t>(length)) {
            *istat = kBadArgument;
            return win::S_OK;
        }
        const HRESULT hr = handOut<CReportPage>(
            pvarReportPage, istat,
            [&](CReportPage& page) {
                return page.BindTextSearch(report_, text, forward, caseSensitive,
                                           static_cast<std::uint32_t>(start),
                                           static_cast<std::uint32_t>(end), column, length);
            },
            StoreRule::Clear);
        // The server's refusal is the search's "no hit"; a request that got no answer (the
        // connection dropped) found nothing out, and the caller is told so.
        if (win::FAILED(hr) || *istat == kIstatOk || !report_->LastRequestUnanswered()) return hr;
        return raiseUnanswered(kVersion, *report_, kSearchNotAnswered);
    });
}

// ---- index definitions ----

HRESULT CReportVersion::IndexDefStep(VARIANT* out, std::int32_t* istat, PageWalk step)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        if (step == PageWalk::First || step == PageWalk::Last) {
            // Read once for the object's life, so changes made through the IndexDef
            // objects stay visible to later walks.
            if (!indexDefs_) {
                defStarted_ = false;
                indexDefs_ = report_->RetrieveIndexDefinitions();
            }
            if (indexDefs_->empty()) return win::S_OK;
            defCursor_ = step == PageWalk::First ? 0 : indexDefs_->size() - 1;
        } else {
            if (!defStarted_ || !indexDefs_) return raise(kVersion, kInvalidSequence);
            const bool forward = step == PageWalk::Next;
            if (forward ? defCursor_ + 1 >= indexDefs_->size() : defCursor_ == 0) return win::S_OK;
            defCursor_ = forward ? defCursor_ + 1 : defCursor_ - 1;
        }
        const HRESULT hr = handOut<CIndexDef>(
            out, istat,
            [&](CIndexDef& def) {
                return def.BindElement(
                    indexDefs_->shared(indexDefs_->at(static_cast<long long>(defCursor_))));
            },
            StoreRule::ByEntryTypeElseClear);
        if (*istat == kIstatOk) defStarted_ = true;
        return hr;
    });
}

HRESULT CReportVersion::GetFirstIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return IndexDefStep(pvarIndexDef, istat, PageWalk::First);
}

HRESULT CReportVersion::GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return IndexDefStep(pvarIndexDef, istat, PageWalk::Next);
}

HRESULT CReportVersion::GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return IndexDefStep(pvarIndexDef, istat, PageWalk::Prev);
}

HRESULT CReportVersion::GetLastIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat)
{
    return IndexDefStep(pvarIndexDef, istat, PageWalk::Last);
}

// ---- index value lists ----

HRESULT CReportVersion::GiveValue(VARIANT* out, std::int32_t* istat)
{
    std::shared_ptr<CIndexValue> element(values_, &(*values_)[valueCursor_]);
    const HRESULT hr = handOut<CIndexVal>(
        out, istat, [&](CIndexVal& value) { return value.BindElement(element); }, StoreRule::Clear);
    if (*istat == kIstatOk) valueStarted_ = true;
    return hr;
}

HRESULT CReportVersion::IndexListBegin(std::int32_t index, VARIANT* criteria, VARIANT* out,
                                       std::int32_t* istat, Edge edge)
{
    if (!istat) return win::E_POINTER;
    *istat = kIstatFailed;
    // The index number is taken even by an object that then refuses the call.
    valueIndex_ = index;
    return ReportMember(istat, [&]() -> HRESULT {
        if (!criteria || !out) return win::E_POINTER;
        valueStarted_ = false;
        values_.reset();
        std::optional<Criteria> read;
        switch (readCriteria(criteria, true)) {
        case CriteriaRead::None: break;
        case CriteriaRead::Invalid: return raise(kVersion, kInvalidCriteria);
        case CriteriaRead::Convert:
            read = criteriaFromVariant(*criteria);
            if (!read) return win::S_OK;
            break;
        }
        valueCriteria_ = std::move(read);
        const Criteria* c = valueCriteria_ ? &*valueCriteria_ : nullptr;
        CQuivReport::ValueList page = edge == Edge::First
                                          ? report_->GetFirstIndexListEx(index, kValuePage, c)
                                          : report_->GetLastIndexListEx(index, kValuePage, c);
        // Only an answered empty list says that no value matches: a caller decides on it.
        switch (fetched(page)) {
        case Fetched::NotReceived: return ListNotReceived();
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        values_ = std::make_shared<ValuePage>(std::move(*page));
        valueCursor_ = edge == Edge::First ? 0 : values_->size() - 1;
        return GiveValue(out, istat);
    });
}

HRESULT CReportVersion::IndexListStep(VARIANT* out, std::int32_t* istat, bool forward)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        if (!valueStarted_ || !values_) return raise(kVersion, kInvalidSequence);
        if (forward ? valueCursor_ + 1 < values_->size() : valueCursor_ > 0) {
            valueCursor_ = forward ? valueCursor_ + 1 : valueCursor_ - 1;
            return GiveValue(out, istat);
        }
        const Criteria* c = valueCriteria_ ? &*valueCriteria_ : nullptr;
        CQuivReport::ValueList page = forward
                                          ? report_->GetNextIndexListEx(valueIndex_, kValuePage, c)
                                          : report_->GetPrevIndexListEx(valueIndex_, kValuePage, c);
        // The cursor stays on the value last returned, so the same step can be tried again:
        // a refused batch is no end of the values.
        switch (fetched(page)) {
        case Fetched::NotReceived: return ListNotReceived();
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        values_ = std::make_shared<ValuePage>(std::move(*page));
        valueCursor_ = forward ? 0 : values_->size() - 1;
        return GiveValue(out, istat);
    });
}

HRESULT CReportVersion::GetFirstIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                      VARIANT* pvarIndexValue, std::int32_t* istat)
{
    return IndexListBegin(IndexNumber, pCriteriaCollection, pvarIndexValue, istat, Edge::First);
}

HRESULT CReportVersion::GetLastIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                     VARIANT* pvarIndexValue, std::int32_t* istat)
{
    return IndexListBegin(IndexNumber, pCriteriaCollection, pvarIndexValue, istat, Edge::Last);
}

HRESULT CReportVersion::GetNextIndex(VARIANT* pvarIndexValue, std::int32_t* istat)
{
    return IndexListStep(pvarIndexValue, istat, true);
}

HRESULT CReportVersion::GetPrevIndex(VARIANT* pvarIndexValue, std::int32_t* istat)
{
    return IndexListStep(pvarIndexValue, istat, false);
}

// ---- index pages ----

HRESULT CReportVersion::StoreIndexPage(std::unique_ptr<CQuivIndexPage> page, VARIANT* out)
{
    // The walk members hand out an object in every case: unbound when no page came.
    ComPtr<CIndexPage> object = makeObject<CIndexPage>();
    if (!object) return raise(kVersion, kCannotCreateIndexPage);
    if (page) (void)object->Bind(std::move(page), report_);
    return storeObject(out, object.get(), StoreRule::Clear);
}

HRESULT CReportVersion::BeginIndexPages(std::unique_ptr<CQuivIndexPage> page, VARIANT* out,
                                        std::int32_t* istat)
{
    if (const HRESULT hr = StoreIndexPage(std::move(page), out); win::FAILED(hr)) return hr;
    indexPageStarted_ = true;
    *istat = kIstatOk;
    return win::S_OK;
}

HRESULT CReportVersion::IndexPageWalk(VARIANT* out, VARIANT* criteria, std::int32_t* istat,
                                      PageWalk walk)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        const bool begins = walk == PageWalk::First || walk == PageWalk::Last;
        if (begins) {
            pageCriteria_.reset();
            indexPageStarted_ = false;
            switch (readCriteria(criteria, walk == PageWalk::First)) {
            case CriteriaRead::None: break;
            case CriteriaRead::Invalid: return raise(kVersion, kInvalidCriteria);
            case CriteriaRead::Convert:
                pageCriteria_ = criteriaFromVariant(*criteria);
                if (!pageCriteria_) return win::S_OK;
                break;
            }
        } else if (!indexPageStarted_) {
            return raise(kVersion, kIndexPageSequence);
        }
        const Criteria* c = pageCriteria_ ? &*pageCriteria_ : nullptr;
        std::unique_ptr<CQuivIndexPage> page;
        switch (walk) {
        case PageWalk::First: page = report_->GetFirstIndexPage(c); break;
        case PageWalk::Next: page = report_->GetNextIndexPage(c); break;
        case PageWalk::Prev: page = report_->GetPrevIndexPage(c); break;
        case PageWalk::Last: page = report_->GetLastIndexPage(c); break;
        }
        const bool found = page != nullptr;
        // The server ends the walk with a refusal; a step that got no answer is no end, and
        // the caller, told so, keeps its position.
        if (!found) {
            if (const HRESULT hr = PageNotThere(); win::FAILED(hr)) return hr;
        }
        if (const HRESULT hr = StoreIndexPage(std::move(page), out); win::FAILED(hr)) return hr;
        if (found) {
            *istat = kIstatOk;
            if (begins) indexPageStarted_ = true;
        }
        return win::S_OK;
    });
}

HRESULT CReportVersion::GetFirstIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                          std::int32_t* istat)
{
    return IndexPageWalk(pIndexPage, CriteriaCollection, istat, PageWalk::First);
}

HRESULT CReportVersion::GetLastIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                         std::int32_t* istat)
{
    return IndexPageWalk(pIndexPage, CriteriaCollection, istat, PageWalk::Last);
}

HRESULT CReportVersion::GetNextIndexPage(VARIANT* pIndexPage, std::int32_t* istat)
{
    return IndexPageWalk(pIndexPage, nullptr, istat, PageWalk::Next);
}

HRESULT CReportVersion::GetPrevIndexPage(VARIANT* pIndexPage, std::int32_t* istat)
{
    return IndexPageWalk(pIndexPage, nullptr, istat, PageWalk::Prev);
}

HRESULT CReportVersion::GetIndexPage(VARIANT* pvarIndexPage, const VARIANT& Offset,
                                     VARIANT* CriteriaCollection, std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarIndexPage) return win::E_POINTER;
        pageCriteria_.reset();
        indexPageStarted_ = false;
        std::int32_t offset = 0;
        if (Offset.vt == VT_I4) {
            offset = Offset.lVal;
        } else if (Offset.vt != VT_EMPTY && Offset.vt != VT_ERROR) {
            Variant converted;
            if (win::FAILED(VariantChangeType(&converted, &Offset, 0, VT_I4))) return win::S_OK;
            offset = converted.lVal;
        }
        switch (readCriteria(CriteriaCollection, false)) {
        case CriteriaRead::None:
            offset = std::max(offset, static_cast<std::int32_t>(kFirstIndexOffset));
            break;
        case CriteriaRead::Invalid: return raise(kVersion, kInvalidCriteria);
        case CriteriaRead::Convert:
            pageCriteria_ = criteriaFromVariant(*CriteriaCollection);
            if (!pageCriteria_) return win::S_OK;
            break;
        }
        std::unique_ptr<CQuivIndexPage> page = report_->GetIndexPage(
            static_cast<std::uint32_t>(offset), pageCriteria_ ? &*pageCriteria_ : nullptr);
        if (!page) return PageNotThere();
        return BeginIndexPages(std::move(page), pvarIndexPage, istat);
    });
}

HRESULT CReportVersion::SearchIndex(BSTR SearchKey, VARIANT* pvarIndexPage, std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarIndexPage) return win::E_POINTER;
        indexPageStarted_ = false;
        const CallRequests<CQuivReport> call(*report_);
        std::unique_ptr<CQuivIndexPage> page = report_->SearchIndex(ansiOf(SearchKey));
        // A search whose request got no answer is no key that found nothing; one never sent
        // (the index has no fields) is the library's own refusal.
        if (!page && call.Unanswered())
            return raiseUnanswered(kVersion, *report_, kPageNotReceived);
        if (!page) return raise(kVersion, call.Tried() ? kIndexKeyRefused : kCannotInitIndexPage);
        return BeginIndexPages(std::move(page), pvarIndexPage, istat);
    });
}

// ---- pages with notes ----

HRESULT CReportVersion::GiveNoted(std::vector<std::int32_t> batch, bool full, VARIANT* out,
                                  std::int32_t* istat)
{
    noted_ = std::move(batch);
    notedFull_ = full;
    notedCursor_ = 0;
    putNumber(out, noted_[notedCursor_]);
    *istat = kIstatOk;
    return win::S_OK;
}

HRESULT CReportVersion::GetFirstPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarPageNum) return win::E_POINTER;
        notedStarted_ = false;
        noted_.clear();
        auto batch = report_->GetPageNumsWithAnnot(0);
        // The server answers a version without notes with an empty batch: a refusal is no
        // "no notes".
        switch (fetched(batch)) {
        case Fetched::NotReceived: return ListNotReceived();
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        notedStarted_ = true;
        const bool full = batch->size() >= kNotedBatch;
        return GiveNoted(std::move(*batch), full, pvarPageNum, istat);
    });
}

HRESULT CReportVersion::GetNextPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!pvarPageNum) return win::E_POINTER;
        if (!notedStarted_) return raise(kVersion, kInvalidSequence);
        if (notedCursor_ + 1 < noted_.size()) {
            putNumber(pvarPageNum, noted_[++notedCursor_]);
            *istat = kIstatOk;
            return win::S_OK;
        }
        // A shorter batch was the end of the list. The size that counts is the one the
        // server sent: a full batch whose repeated start was dropped still has a sequel.
        if (!notedFull_) return win::S_OK;
        auto batch = report_->GetPageNumsWithAnnot(noted_.back());
        switch (fetched(batch)) {
        case Fetched::NotReceived: return ListNotReceived();
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        const bool full = batch->size() >= kNotedBatch;
        dropRepeatedStart(*batch, noted_.back(), [](std::int32_t n) { return n; });
        if (batch->empty()) return win::S_OK;
        return GiveNoted(std::move(*batch), full, pvarPageNum, istat);
    });
}

// ---- export templates ----

HRESULT CReportVersion::TemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                     std::int32_t* istat, bool first)
{
    return ReportMember(istat, [&]() -> HRESULT {
        if (!name || !number || !owner) return win::E_POINTER;
        const auto nameOf = [](const CQuivExpTempInfo& e) { return e.ExpTempName(); };
        if (first) {
            templateStarted_ = false;
            templates_.clear();
            auto page = report_->GetExpTempInfoList("", kTemplatePage, "");
            switch (fetched(page)) {
            case Fetched::NotReceived: return ListNotReceived();
            case Fetched::None: return win::S_OK;
            case Fetched::Entries: break;
            }
            templates_ = std::move(*page);
            templateCursor_ = 0;
        } else {
            if (!templateStarted_) return raise(kVersion, kInvalidSequence);
            if (templateCursor_ + 1 < templates_.size()) {
                ++templateCursor_;
            } else {
                auto page =
                    report_->GetExpTempInfoList(templates_.back().ExpTempName(), kTemplatePage, "");
                switch (fetched(page)) {
                case Fetched::NotReceived: return ListNotReceived();
                case Fetched::None: return win::S_OK;
                case Fetched::Entries: break;
                }
                dropRepeatedStart(*page, templates_.back().ExpTempName(), nameOf);
                if (page->empty()) return win::S_OK;
                templates_ = std::move(*page);
                templateCursor_ = 0;
            }
        }
        const CQuivExpTempInfo& entry = templates_[templateCursor_];
        putString(name, entry.ExpTempName());
        putNumber(number, entry.ExpTempNum());
        putString(owner, entry.Owner());
        templateStarted_ = true;
        *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CReportVersion::GetFirstExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                                   VARIANT* Owner, std::int32_t* piStat)
{
    return TemplateInfo(ExpTempName, ExpTempNum, Owner, piStat, true);
}

HRESULT CReportVersion::GetNextExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                                  VARIANT* Owner, std::int32_t* piStat)
{
    return TemplateInfo(ExpTempName, ExpTempNum, Owner, piStat, false);
}

HRESULT CReportVersion::TemplateObject(std::string_view name, VARIANT* out, std::int32_t* istat)
{
    if (!out) return win::E_POINTER;
    VariantClear(out);
    ComPtr<CExportTemplate> object = makeObject<CExportTemplate>();
    if (!object) return raise(kVersion, kCannotCreateTemplate);
    // A failed binding releases the object again. A read that got no answer raises.
    if (!object->Bind(session_, report_, name)) {
        if (report_->LastRequestUnanswered())
            return raiseUnanswered(kVersion, *report_, kNotAnswered);
        if (name.empty()) return win::S_OK;
        // The server refuses a template that is not there as any other: "no such template"
        // is said only on the server's word, its list from the name answered without it. A
        // fetch refused whose list cannot be read either is no answer, so that a caller
        // deciding whether the name is free, or the template gone, does not take a failure
        // for "not held".
        // A list whose request got no answer is told as the version's lists tell it: the
        // connection lost under it, not the server's refusal.
        const std::optional<bool> listed = listsTemplate(*report_, trimRight(name), kTemplatePage);
        if (!listed) return ListNotReceived();
        if (*listed) return raise(kVersion, kTemplateNotReceived);
        return win::S_OK;
    }
    if (const HRESULT hr = storeObject(out, object.get(), StoreRule::Clear); win::FAILED(hr))
        return hr;
    *istat = kIstatOk;
    return win::S_OK;
}

HRESULT CReportVersion::GetExportTemplate(BSTR ExpTempName, VARIANT* ppExpTemp, std::int32_t* istat)
{
    return guardedMember(CLSID_ReportVersion, [&]() -> HRESULT {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        return istatMember(CLSID_ReportVersion, istat, kIstatFailed,
                           [&] { return TemplateObject(ansiOf(ExpTempName), ppExpTemp, istat); });
    });
}

HRESULT CReportVersion::CreateExportTemplate(VARIANT* ppExpTemp, std::int32_t* piStat)
{
    return istatMember(CLSID_ReportVersion, piStat, kIstatFailed, [&]() -> HRESULT {
        if (!report_) return win::S_OK;
        return TemplateObject("", ppExpTemp, piStat);
    });
}

HRESULT CReportVersion::DeleteExportTemplate(BSTR ExpTempName, std::int32_t* piStat)
{
    return ReportMember(piStat, [&] {
        return storeAnswer(
            kVersion, *report_,
            [&] { return acceptedStatus(report_->DeleteExportTemplate(ansiOf(ExpTempName))); },
            piStat);
    });
}

HRESULT CReportVersion::CreateUserExportTemplateList(VARIANT* pvarUserExportTemplateList,
                                                     std::int32_t* piStat)
{
    return ReportMember(piStat, [&] {
        return handOut<CUserExpTempList>(
            pvarUserExportTemplateList, piStat,
            [&](CUserExpTempList& list) {
                return list.Bind(session_, report_, session_ ? session_->UserID() : "");
            },
            StoreRule::ByEntryTypeElseClear);
    });
}

// ---- PDF and e-mail files ----

HRESULT CReportVersion::Pdf(BSTR* result, int pageFlag)
{
    return getterMember(CLSID_ReportVersion, result, [&] {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        std::string path;
        // A version that is no PDF is refused by the server, and so is one the server will
        // not give: a null name says "no PDF, or refused" (ReportIsPDF tells which). A
        // download that failed is no such answer.
        const CQuivReport::FileOutcome outcome = report_->GetPdfPage(path, pageFlag);
        *result = nullptr;
        switch (outcome) {
        case CQuivReport::FileOutcome::Written: return nullableString(result, cacheName(path));
        case CQuivReport::FileOutcome::Refused: return win::S_OK;
        case CQuivReport::FileOutcome::DownloadRefused:
        case CQuivReport::FileOutcome::NotAnswered:
        case CQuivReport::FileOutcome::Failed: break;
        }
        return fileNotBrought(outcome, *report_);
    });
}

HRESULT CReportVersion::get_PdfPage(BSTR* pVal)
{
    return Pdf(pVal, 1);
}

HRESULT CReportVersion::get_PdfReport(BSTR* pVal)
{
    return Pdf(pVal, 0);
}

HRESULT CReportVersion::get_PdfPassword(VARIANT* pPassword, std::int32_t* pVal)
{
    return getterMember(CLSID_ReportVersion, pVal, [&]() -> HRESULT {
        *pVal = 0;
        if (!report_) return raise(kVersion, kReportNotInitialized);
        if (!pPassword) return win::E_POINTER;
        std::string password;
        const bool has = report_->GetPdfPassword(password) == 1;
        putString(pPassword, has ? password : "");
        *pVal = has ? 1 : 0;
        return win::S_OK;
    });
}

HRESULT CReportVersion::get_EmailFile(std::int32_t UsePDF, std::int32_t FitToPage,
                                      std::int32_t Landscape, std::int32_t Overlay, BSTR Range,
                                      BSTR* pFileName)
{
    return getterMember(CLSID_ReportVersion, pFileName, [&] {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        std::string path;
        auto outcome = CQuivReport::FileOutcome::Failed;
        (void)report_->GetEmailFile(UsePDF, FitToPage, Landscape, Overlay, ansiOf(Range), path,
                                    &outcome);
        return attachmentName(outcome, *report_, path, pFileName);
    });
}

HRESULT CReportVersion::get_PDFRangeEmailFile(BSTR pageRange, BSTR* pFileName)
{
    return getterMember(CLSID_ReportVersion, pFileName, [&] {
        if (!report_) return raise(kVersion, kReportNotInitialized);
        std::string path;
        auto outcome = CQuivReport::FileOutcome::Failed;
        (void)report_->GetPDFRangeEmailFile(ansiOf(pageRange), path, &outcome);
        return attachmentName(outcome, *report_, path, pFileName);
    });
}

HRESULT CReportVersion::delete_EmailFile(BSTR FileName, std::int32_t* pVal)
{
    // The connection removes only a plain file name inside the cache directory.
    return Flag(pVal, [&](CQuivReport& r) { return r.DeleteEmailFile(ansiOf(FileName)); });
}

HRESULT CReportVersion::ReportIsPDF(std::int32_t* pVal)
{
    return getterMember(CLSID_ReportVersion, pVal, [&]() -> HRESULT {
        *pVal = 0;
        if (!report_) return raise(kVersion, kReportNotInitialized);
        // The server answers every open version with its kind, so a refusal is no "not a
        // PDF" but a question it did not answer: a caller that took 0 for an answer would
        // print or mail a PDF version's text in place of its document.
        const std::optional<bool> pdf = report_->StoredAsPdf();
        if (!pdf) {
            if (report_->LastRequestUnanswered())
                return raiseUnanswered(kVersion, *report_, kNotAnswered);
            return raise(kVersion, kPdfKindNotReceived);
        }
        *pVal = *pdf ? 1 : 0;
        return win::S_OK;
    });
}

HRESULT CReportVersion::IsConnected(std::int32_t* pVal)
{
    return Flag(pVal, [](CQuivReport& r) { return r.Connected() ? 1 : 0; });
}

// ---- rights ----

// clang-format off
HRESULT CReportVersion::IsPrintAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetPrintAllowed(); }); }
HRESULT CReportVersion::IsEmailAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetEmailAllowed(); }); }
HRESULT CReportVersion::IsViewAnnotationsAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetViewAnnotationsAllowed(); }); }
HRESULT CReportVersion::IsUpdateAnnotationsAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetUpdateAnnotationsAllowed(); }); }
HRESULT CReportVersion::IsDeleteAnnotationsAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetDeleteAnnotationsAllowed(); }); }
HRESULT CReportVersion::IsExportAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetExportAllowed(); }); }
HRESULT CReportVersion::IsOverlayAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetOverlayAllowed(); }); }
HRESULT CReportVersion::IsNotifyAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetNotifyAllowed(); }); }
HRESULT CReportVersion::IsCopyToClipboardAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetCopyToClipboardAllowed(); }); }
HRESULT CReportVersion::IsExportTemplateAllowed(std::int32_t* v) { return Right(v, [](CQuivReport& r) { return r.GetExportTemplateAllowed(); }); }
// clang-format on

} // namespace qvlink
