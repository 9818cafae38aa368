/*
 * Holds one report page and serves its text, numbers and annotation to automation callers. Bind
 * takes the page together with its report and builds the notes from both, while BindTextSearch
 * gets the page from a search and then goes through Bind. The annotation members share NoteMember,
 * which checks for a page before the notes object does the work.
 */
#include "qvlink/automation/CReportPage.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PageText.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/report/CQuivReport.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kReportPage{CLSID_ReportPage, IID_IReportPage};
constexpr MemberError kReportPageNotInitialized{"Report page object not initialized", 0, false,
                                                ErrorCode::Checked};

} // namespace

bool CReportPage::Bind(std::unique_ptr<CQuivPage> page, std::shared_ptr<CQuivReport> report)
{
    // Checked before any member changes, so a refused Bind leaves the object as it was.
    if (!page || !report) return false;
    // The page number has to be read before the move below, which leaves the argument null.
    notes_ = PageNotes(report, page->Number());
    page_ = std::move(page);
    return true;
}

bool CReportPage::BindTextSearch(std::shared_ptr<CQuivReport> report, std::string_view text,
                                 int forward, int caseSensitive, std::uint32_t startPage,
                                 std::uint32_t endPage, int column, int length)
{
    if (!report) return false;
    // Dropped before the search, so that a search without a hit leaves the object unbound and not
    // on the previous hit.
    page_.reset();
    return Bind(
        report->TextSearch(text, forward, caseSensitive, startPage, endPage, column, length),
        report);
}

HRESULT CReportPage::get_Data(BSTR* data)
{
    return getterMember(CLSID_ReportPage, data, [&] {
        if (!page_) return raise(kReportPage, kReportPageNotInitialized);
        return newString(data, pageText(*page_));
    });
}

HRESULT CReportPage::GetAnsiText(const char** text, std::int32_t* length)
{
    return giveAnsiText(page_.get(), text, length);
}

HRESULT CReportPage::get_Length(std::int32_t* length)
{
    // The number properties answer 0 without a page, where get_Data raises an error.
    return giveNumber(length, page_ ? static_cast<std::int32_t>(page_->Length()) : 0);
}

HRESULT CReportPage::get_Number(std::int32_t* number)
{
    return giveNumber(number, page_ ? static_cast<std::int32_t>(page_->Number()) : 0);
}

HRESULT CReportPage::get_Offset(std::int32_t* offset)
{
    return giveNumber(offset, page_ ? page_->Offset() : 0);
}

template <class F> HRESULT CReportPage::NoteMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ReportPage, istat, kIstatFailed, [&]() -> HRESULT {
        // After a search without a hit, notes_ still belongs to the earlier page; this check keeps
        // it out of reach.
        if (!page_) return raise(kReportPage, kReportPageNotInitialized);
        return body();
    });
}

HRESULT CReportPage::GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Get(kReportPage, ppvarAnnotData, istat); });
}

HRESULT CReportPage::SaveAnnotation(BSTR AnnotData, std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Save(kReportPage, AnnotData, istat); });
}

HRESULT CReportPage::DeleteAnnotation(std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Delete(kReportPage, istat); });
}

} // namespace qvlink
