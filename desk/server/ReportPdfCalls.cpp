/*
 * Asks a version for its PDF flag, file name and password. Each function answers E_POINTER for an
 * empty handle, without a call, and otherwise passes on the result of its one read.
 */
#include "desk/server/ReportPdfCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

ServerValue<bool> versionIsPdf(const ReportVersionHandle& version)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), false};
    auto pdf = serverRead(object, &qvlink::IReportVersion::ReportIsPDF);
    // Taken before `pdf` is moved into the answer. Every nonzero number counts as true, 1 as well
    // as -1.
    const bool isPdf = pdf.value() != 0;
    return {std::move(pdf), isPdf};
}

ServerValue<QString> versionPdfFile(const ReportVersionHandle& version, VersionPdf which)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(object, which == VersionPdf::Whole ? &qvlink::IReportVersion::get_PdfReport
                                                         : &qvlink::IReportVersion::get_PdfPage);
}

ServerValue<PdfPassword> versionPdfPassword(const ReportVersionHandle& version)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), PdfPassword{}};
    com::Variant password;
    // Starts at 0, so a call that fails without writing it reads as no password given. The flag
    // also tells an empty password from none.
    std::int32_t given = 0;
    ServerResult read =
        serverInvoke(object, &qvlink::IReportVersion::get_PdfPassword, &password, &given);
    return {std::move(read), PdfPassword{.given = given != 0, .text = textOf(password)}};
}

} // namespace desk
