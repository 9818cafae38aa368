#include "qvlink/automation/PageNotes.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

bool PageNotes::SelectPage()
{
    if (report_->CurrentPage() == page_) return true;
    return report_->GetPage(page_) != nullptr && report_->CurrentPage() == page_;
}

com::HRESULT PageNotes::Get(com::VARIANT* note, std::int32_t* istat)
{
    if (!note) return win::E_POINTER;
    if (!SelectPage()) return win::S_OK;
    std::optional<std::string> text = report_->RetrieveAnnotationData();
    if (!text) return win::S_OK;
    putString(note, *text);
    *istat = kIstatOk;
    return win::S_OK;
}

com::HRESULT PageNotes::Save(com::BSTR text, std::int32_t* istat)
{
    if (!SelectPage()) return win::S_OK;
    if (report_->SaveAnnotationData(ansiOf(text)) == 1) *istat = kIstatOk;
    return win::S_OK;
}

com::HRESULT PageNotes::Delete(std::int32_t* istat)
{
    if (!SelectPage()) return win::S_OK;
    if (report_->DeleteAnnotation() == 1) *istat = kIstatOk;
    return win::S_OK;
}

} // namespace qvlink
