/*
 * Exposes a page found through an index: field positions, text, index value and annotations. Bind
 * supplies the page and the report connection together, and the annotation members work through
 * notes_, which Bind builds from both. Plain numbers on an unbound object answer 0, or -1 for
 * field lookups, while the text, the index value and the annotations raise an error.
 */
#include "qvlink/automation/CIndexPage.h"

#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PageText.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/report/CQuivReport.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kIndexPage{CLSID_IndexPage, IID_IIndexPage};
constexpr MemberError kIndexPageNotInitialized{"Index page object not initialized", 0, false,
                                               ErrorCode::Checked};
constexpr MemberError kCannotBindIndexValue{"Unable to intialize index value interface", 0, false,
                                            ErrorCode::Checked};

} // namespace

bool CIndexPage::Bind(std::unique_ptr<CQuivIndexPage> page, std::shared_ptr<CQuivReport> report)
{
    if (!page || !report) return false;
    // The page number must be read before the move in the next step, which leaves page empty.
    notes_ = PageNotes(report, page->Number());
    page_ = std::move(page);
    return true;
}

// The range check comes before the page is asked, so the page's own lookup never sees a number
// outside its slots. Asking for field 0 or 6 gives -1, and entry is not called.
HRESULT CIndexPage::Field(std::int32_t lField, std::int32_t* result, FieldEntry entry) const
{
    // The page holds fields 1 to 5; any other number has no place on it, as on an
    // unbound object: -1.
    const bool known = page_ && lField >= 1 && lField <= CQuivIndexPage::FieldSlots;
    return giveNumber(result, known ? (page_.get()->*entry)(lField) : -1);
}

HRESULT CIndexPage::get_Column(std::int32_t lField, std::int32_t* column)
{
    return Field(lField, column, &CQuivIndexPage::Column);
}

HRESULT CIndexPage::get_Row(std::int32_t lField, std::int32_t* row)
{
    return Field(lField, row, &CQuivIndexPage::Row);
}

HRESULT CIndexPage::get_FieldLength(std::int32_t lField, std::int32_t* length)
{
    return Field(lField, length, &CQuivIndexPage::FieldLength);
}

HRESULT CIndexPage::get_FirstFieldLength(std::int32_t* length)
{
    // Field numbers start at 1, so this is the same as get_FieldLength with 1.
    return Field(1, length, &CQuivIndexPage::FieldLength);
}

// The result is cleared first, so a raised error leaves the caller with null and not an old
// pointer.
HRESULT CIndexPage::GetIndexValue(IDispatch** ppIndexValue)
{
    return getterMember(CLSID_IndexPage, ppIndexValue, [&] {
        *ppIndexValue = nullptr;
        if (!page_) return raise(kIndexPage, kIndexPageNotInitialized);
        auto value = com::makeObject<CIndexVal>();
        // The object gets a value of its own, built from the page's, so putting a new text or
        // offset into it does not change the page. On success detach passes the reference to the
        // caller, who must release it.
        if (!value->Bind(std::make_unique<CIndexValue>(page_->IndexValue())))
            return raise(kIndexPage, kCannotBindIndexValue);
        *ppIndexValue = value.detach();
        return win::S_OK;
    });
}

HRESULT CIndexPage::get_Data(BSTR* data)
{
    return getterMember(CLSID_IndexPage, data, [&] {
        if (!page_) return raise(kIndexPage, kIndexPageNotInitialized);
        return newString(data, pageText(*page_));
    });
}

HRESULT CIndexPage::GetAnsiText(const char** text, std::int32_t* length)
{
    return giveAnsiText(page_.get(), text, length);
}

HRESULT CIndexPage::get_Length(std::int32_t* length)
{
    return giveNumber(length, page_ ? static_cast<std::int32_t>(page_->Length()) : 0);
}

HRESULT CIndexPage::get_Number(std::int32_t* number)
{
    return giveNumber(number, page_ ? static_cast<std::int32_t>(page_->Number()) : 0);
}

HRESULT CIndexPage::get_Offset(std::int32_t* offset)
{
    return giveNumber(offset, page_ ? page_->Offset() : 0);
}

// Checks for a page before the body runs, because until Bind succeeds notes_ is only default-made
// and belongs to no report.
template <class F> HRESULT CIndexPage::NoteMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_IndexPage, istat, kIstatFailed, [&]() -> HRESULT {
        if (!page_) return raise(kIndexPage, kIndexPageNotInitialized);
        return body();
    });
}

HRESULT CIndexPage::GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Get(kIndexPage, ppvarAnnotData, istat); });
}

HRESULT CIndexPage::SaveAnnotation(BSTR AnnotData, std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Save(kIndexPage, AnnotData, istat); });
}

HRESULT CIndexPage::DeleteAnnotation(std::int32_t* istat)
{
    return NoteMember(istat, [&] { return notes_.Delete(kIndexPage, istat); });
}

} // namespace qvlink
