/*
 * Reads single properties of an open version and moves its current page, each through the gateway,
 * so that a caller gets the call's result beside the value. The reads share readOf, which answers
 * E_POINTER for an empty handle before the gateway is reached. The page position is the version's
 * own state: a step changes it for whatever else uses the same version.
 */
#include "desk/server/ReportVersionCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// The read of a version there is none of fails as a call on no object does.
template <class T, class Member>
ServerValue<T> readOf(const ReportVersionHandle& version, Member member)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), T{}};
    return serverRead(object, member);
}

} // namespace

ServerValue<std::int32_t> versionPageCount(const ReportVersionHandle& version)
{
    return readOf<std::int32_t>(version, &qvlink::IReportVersion::get_PageCount);
}

ServerValue<QString> versionProfileName(const ReportVersionHandle& version)
{
    return readOf<QString>(version, &qvlink::IReportVersion::get_profile);
}

ServerValue<std::int32_t> versionNumber(const ReportVersionHandle& version)
{
    return readOf<std::int32_t>(version, &qvlink::IReportVersion::get_Version);
}

ServerValue<QString> versionFormOverlay(const ReportVersionHandle& version)
{
    return readOf<QString>(version, &qvlink::IReportVersion::get_FormOverlay);
}

ServerValue<std::int32_t> stepVersionPage(const ReportVersionHandle& version, PageStep step)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), 0};
    using V = qvlink::IReportVersion;
    com::Variant page; // not kept: the version's current page is what moves
    ServerResult moved = [&] {
        switch (step) {
        case PageStep::First: return serverCall(object, &V::GetFirstPage, &page);
        case PageStep::Next: return serverCall(object, &V::GetNextpage, &page);
        case PageStep::Previous: return serverCall(object, &V::GetPrevPage, &page);
        // Last leaves the switch for the return below it, so the lambda returns a result on every
        // path.
        case PageStep::Last: break;
        }
        return serverCall(object, &V::GetLastPage, &page);
    }();
    std::int32_t number = 0;
    // The page is asked for its number only after a move that was answered. A number that cannot
    // be read leaves 0 beside the move's own result: the version has moved all the same, and the
    // step is not reported as failed.
    if (moved.answered())
        if (const auto shown = objectOf<qvlink::IReportPage>(page)) {
            const auto read = serverRead(shown, &qvlink::IReportPage::get_Number);
            if (read.answered()) number = read.value();
        }
    return {std::move(moved), number};
}

} // namespace desk
