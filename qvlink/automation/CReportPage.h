#pragma once
// ReportPage: one page of a report version, with the notes of that page. It keeps the
// report connection open while it lives.
#include "qvlink/automation/PageNotes.h"
#include "qvlink/automation/QvLinkReport.h"

#include "platform/com/AnsiTextInPlace.h"
#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivPage.h"

#include <memory>
#include <string_view>

namespace qvlink {

class CQuivReport;

class CReportPage
    : public com::Object<CReportPage, IReportPage, com::SupportErrorInfoFor<IReportPage>,
                         com::IAnsiTextInPlace> {
public:
    // False (and the object stays unbound) without a page or a connection.
    bool Bind(std::unique_ptr<CQuivPage> page, std::shared_ptr<CQuivReport> report);
    // The page of the next hit of a text search; false when none comes back.
    bool BindTextSearch(std::shared_ptr<CQuivReport> report, std::string_view text, int forward,
                        int caseSensitive, std::uint32_t startPage, std::uint32_t endPage,
                        int column, int length);

    HRESULT get_Data(BSTR* data) override;
    HRESULT get_Length(std::int32_t* length) override;
    // The page's text for a viewer in the same process, without a BSTR made for it.
    HRESULT GetAnsiText(const char** text, std::int32_t* length) override;
    HRESULT get_Number(std::int32_t* number) override;
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) override;
    HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) override;
    HRESULT DeleteAnnotation(std::int32_t* istat) override;

private:
    template <class F> HRESULT NoteMember(std::int32_t* istat, F&& body);

    std::unique_ptr<CQuivPage> page_;
    PageNotes notes_;
};

} // namespace qvlink
