/*
 * Has a version object make the file for a mail attachment and hands back the path it answered
 * beside the call's result. Both functions stop with E_POINTER and an empty text when the handle
 * holds no object.
 */
#include "desk/server/ReportEmailCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// The flags as the server takes them: -1 on, 0 off.
constexpr std::int32_t kOn = -1;

std::int32_t flag(bool on)
{
    return on ? kOn : 0;
}

} // namespace

ServerValue<QString> emailAttachment(const ReportVersionHandle& version,
                                     const EmailAttachment& attachment)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    com::Bstr path;
    // PDF goes as 1 and text as 0, while the three switches after it go as -1 or 0: a PDF fitted
    // to the page, not landscape and without overlay, sends 1, -1, 0, 0.
    ServerResult made =
        serverInvoke(object, &qvlink::IReportVersion::get_EmailFile, attachment.pdf ? 1 : 0,
                     flag(attachment.fitToPage), flag(attachment.landscape),
                     flag(attachment.overlay), toBstr(attachment.range).get(), path.out());
    return {std::move(made), fromBstr(path)};
}

ServerValue<QString> pdfRangeAttachment(const ReportVersionHandle& version, const QString& range)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    com::Bstr path;
    ServerResult made = serverInvoke(object, &qvlink::IReportVersion::get_PDFRangeEmailFile,
                                     toBstr(range).get(), path.out());
    return {std::move(made), fromBstr(path)};
}

} // namespace desk
