#include "qvlink/automation/PageNotes.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

template <class Request> void PageNotes::OnOwnPage(Request&& request)
{
    const std::uint32_t previous = report_->CurrentPage();
    if (previous == page_) {
        request();
        return;
    }
    if (report_->VisitPage(page_) != nullptr && report_->CurrentPage() == page_) request();
    // An unknown current page (none yet, or the last request failed) has nothing to go
    // back to.
    if (previous != 0) report_->ReturnToPage(previous);
}

com::HRESULT PageNotes::Get(com::VARIANT* note, std::int32_t* istat)
{
    if (!note) return win::E_POINTER;
    OnOwnPage([&] {
        std::optional<std::string> text = report_->RetrieveAnnotationData();
        if (!text) return;
        putString(note, *text);
        *istat = kIstatOk;
    });
    return win::S_OK;
}

com::HRESULT PageNotes::Save(com::BSTR text, std::int32_t* istat)
{
    OnOwnPage([&] {
        if (report_->SaveAnnotationData(ansiOf(text)) == 1) *istat = kIstatOk;
    });
    return win::S_OK;
}

com::HRESULT PageNotes::Delete(std::int32_t* istat)
{
    OnOwnPage([&] {
        if (report_->DeleteAnnotation() == 1) *istat = kIstatOk;
    });
    return win::S_OK;
}

} // namespace qvlink
