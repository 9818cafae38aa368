/*
 * Reads and deletes page notes, and fetches a page for the effect on its version. The reads and
 * the fetch answer E_POINTER for an empty handle without making a call. What the server puts in a
 * variant is converted before it is given out, and the two reads treat a failed conversion
 * differently.
 */
#include "desk/server/ReportNoteCalls.h"

#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

ServerValue<std::int32_t> firstNotedPage(const ReportVersionHandle& version)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), 0};
    com::Variant page;
    ServerResult first =
        serverCall(object, &qvlink::IReportVersion::GetFirstPageNumWithAnnotation, &page);
    // Converted only after an answer. A value that is no number leaves the result answered with
    // page 0, so callers must check for 0 too.
    const bool number = first.answered() && win::SUCCEEDED(page.changeType(com::VT_I4));
    const std::int32_t found = number ? static_cast<std::int32_t>(page.lVal) : 0;
    return {std::move(first), found};
}

ServerValue<QString> pageNote(const ReportPageHandle& page)
{
    qvlink::IReportPage* object = objectIn(page);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    com::Variant note;
    ServerResult read = serverCall(object, &qvlink::IReportPage::GetAnnotation, &note);
    if (!read.answered()) return {std::move(read), QString()};
    // Here the conversion's failure replaces the answer, so such a note cannot pass for an empty
    // one.
    if (const com::HRESULT converted = note.changeType(com::VT_BSTR); win::FAILED(converted))
        return {ServerResult(converted), QString()};
    // The length comes from the BSTR, not from a closing zero, so a zero character inside the note
    // does not cut it short. A null BSTR is empty text.
    const QString text = note.bstrVal
                             ? QString::fromUtf16(note.bstrVal, com::SysStringLen(note.bstrVal))
                             : QString();
    return {std::move(read), text};
}

ServerResult deletePageNote(const clsServer* logon, const ReportPageHandle& page)
{
    const com::ComPtr<qvlink::IReportPage> object(objectIn(page));
    // Without a logon, a null connection is passed on.
    return storeAction(onLogon(logon ? logon->ServerConnection() : nullptr, object),
                       &qvlink::IReportPage::DeleteAnnotation);
}

ServerResult makePageCurrent(const ReportVersionHandle& version, std::int32_t page)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return ServerResult(win::E_POINTER);
    com::Variant fetched;
    return serverCall(object, &qvlink::IReportVersion::GetPage, page, &fetched);
}

} // namespace desk
