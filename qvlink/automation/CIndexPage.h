#pragma once
// IndexPage: a page found through an index, where each of its five index fields stands
// on it, its index value, and the notes of the page. It keeps the report connection open
// while it lives.
#include "qvlink/automation/PageNotes.h"
#include "qvlink/automation/QvLinkReport.h"

#include "platform/com/AnsiTextInPlace.h"
#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivIndexPage.h"

#include <memory>

namespace qvlink {

class CQuivReport;

class CIndexPage : public com::Object<CIndexPage, IIndexPage, com::SupportErrorInfoFor<IIndexPage>,
                                      com::IAnsiTextInPlace> {
public:
    // False (and the object stays unbound) without a page or a connection.
    bool Bind(std::unique_ptr<CQuivIndexPage> page, std::shared_ptr<CQuivReport> report);

    HRESULT get_Column(std::int32_t lField, std::int32_t* column) override;
    HRESULT get_Row(std::int32_t lField, std::int32_t* row) override;
    HRESULT get_FirstFieldLength(std::int32_t* length) override;
    HRESULT GetIndexValue(IDispatch** ppIndexValue) override;
    HRESULT get_Data(BSTR* data) override;
    HRESULT get_Length(std::int32_t* length) override;
    // The page's text for a viewer in the same process, without a BSTR made for it.
    HRESULT GetAnsiText(const char** text, std::int32_t* length) override;
    HRESULT get_Number(std::int32_t* number) override;
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT get_FieldLength(std::int32_t lField, std::int32_t* length) override;
    HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) override;
    HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) override;
    HRESULT DeleteAnnotation(std::int32_t* istat) override;

private:
    using FieldEntry = int (CQuivIndexPage::*)(int) const;
    HRESULT Field(std::int32_t lField, std::int32_t* result, FieldEntry entry) const;
    template <class F> HRESULT NoteMember(std::int32_t* istat, F&& body);

    std::unique_ptr<CQuivIndexPage> page_;
    PageNotes notes_;
};

} // namespace qvlink
