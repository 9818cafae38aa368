#include "qvlink/automation/PageNotes.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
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
    if (report_->LastRequestUnanswered()) return raiseUnanswered(who, *report_, kNoteNotReceived);
    return raise(who, kNoteRefused);
}

template <class Store>
com::HRESULT PageNotes::Stored(const ObjectIdentity& who, std::int32_t* istat, Store&& store)
{
    std::int32_t status = kIstatFailed;
    // Taken before the way back to the page the walk stood on asks the server again.
    std::optional<NoAnswer> unanswered;
    if (!OnOwnPage([&] {
            const CallRequests<CQuivReport> call(*report_);
            status = acceptedStatus(store());
            unanswered = call.Fate();
        })) {
        // The note's page could not be gone to, so the note was never sent: a page request
        // that got no answer is not told as a note the server did not answer.
        if (!report_->Connected()) return raise(who, kPageNotReceived);
        *istat = kIstatFailed;
        return win::S_OK;
    }
    return storeAnswer(who, unanswered, status, istat);
}

com::HRESULT PageNotes::Save(const ObjectIdentity& who, com::BSTR text, std::int32_t* istat)
{
    return Stored(who, istat, [&] { return report_->SaveAnnotationData(ansiOf(text)); });
}

com::HRESULT PageNotes::Delete(const ObjectIdentity& who, std::int32_t* istat)
{
    return Stored(who, istat, [&] { return report_->DeleteAnnotation(); });
}

} // namespace qvlink
