/*
 * Lists a version's noted pages and words the failure to list them. The walk yields texts, which
 * are turned into numbers one by one; the first that is no page number gives up the whole list, as
 * a failed walk does.
 */
#include "desk/server/ReportNotedPages.h"

#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<std::vector<std::int32_t>> notedPages(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion* const object = objectIn(handle);
    if (!object) return std::nullopt;
    qvlink::IReportVersion& version = *object;
    const auto listed = readNames(
        [&](com::VARIANT* page) {
            return serverCall(version, &qvlink::IReportVersion::GetFirstPageNumWithAnnotation,
                              page);
        },
        [&](com::VARIANT* page) {
            return serverCall(version, &qvlink::IReportVersion::GetNextPageNumWithAnnotation, page);
        });
    if (!listed) return std::nullopt;
    std::vector<std::int32_t> pages;
    for (const QString& text : *listed) {
        bool number = false;
        // "12" gives page 12. "x", or a number too large for an int, leaves `number` false; "0"
        // and "-1" convert but are refused as pages.
        const int page = text.toInt(&number);
        // A page number that is none is no page of the list: the list did not come whole.
        if (!number || page <= 0) return std::nullopt;
        pages.push_back(page);
    }
    return pages;
}

FailureParts notedPagesFailure(CallRoute route)
{
    // The caller names the route, as the list itself keeps nothing of the call that failed.
    return failureOf(QStringLiteral("The pages that hold notes could not be read from the server."),
                     route, ui::vbExclamation);
}

} // namespace desk
