#include "qvlink/automation/PageNotes.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

template <class Request> bool PageNotes::OnOwnPage(Request&& request)
{
    const std::uint32_t previous = report_->CurrentPage();
    if (previous == page_) {
        request();
        return true;
    }
    const bool visited = report_->VisitPage(page_) != nullptr && report_->CurrentPage() == page_;
    if (visited) request();
    // An unknown current page (none yet, or the last request failed) has nothing to go
    // back to.
    if (previous != 0) report_->ReturnToPage(previous);
    return visited;
}

com::HRESULT PageNotes::Get(const ObjectIdentity& who, com::VARIANT* note, std::int32_t* istat)
{
    if (!note) return win::E_POINTER;
    bool came = false;
    const bool ran = OnOwnPage([&] {
        std::optional<std::string> text = report_->RetrieveAnnotationData();
        if (!text) return;
        putString(note, *text);
        came = true;
        *istat = kIstatOk;
    });
    if (ran && came) return win::S_OK;
    return raise(who, kNoteNotReceived);
}

com::HRESULT PageNotes::Save(com::BSTR text, std::int32_t* istat)
{
    (void)OnOwnPage([&] {
        if (report_->SaveAnnotationData(ansiOf(text)) == 1) *istat = kIstatOk;
    });
    return win::S_OK;
}

com::HRESULT PageNotes::Delete(std::int32_t* istat)
{
    (void)OnOwnPage([&] {
        if (report_->DeleteAnnotation() == 1) *istat = kIstatOk;
    });
    return win::S_OK;
}

} // namespace qvlink
