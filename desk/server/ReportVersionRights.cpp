/*
 * Answers one right at a time by mapping it to the version's matching member and calling that
 * through the gateway. Nothing is kept between calls, so each question asks the version again.
 */
#include "desk/server/ReportVersionRights.h"

#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using RightMember = win::HRESULT (qvlink::IReportVersion::*)(std::int32_t*);

RightMember memberOf(VersionRight right)
{
    using V = qvlink::IReportVersion;
    switch (right) {
    case VersionRight::CopyToClipboard: return &V::IsCopyToClipboardAllowed;
    case VersionRight::Email: return &V::IsEmailAllowed;
    case VersionRight::Print: return &V::IsPrintAllowed;
    case VersionRight::Export: return &V::IsExportAllowed;
    case VersionRight::ExportTemplate: return &V::IsExportTemplateAllowed;
    case VersionRight::ViewAnnotations: return &V::IsViewAnnotationsAllowed;
    case VersionRight::UpdateAnnotations: return &V::IsUpdateAnnotationsAllowed;
    case VersionRight::DeleteAnnotations: return &V::IsDeleteAnnotationsAllowed;
    case VersionRight::Overlay: break;
    }
    // Overlay is answered here, after the switch, so a right added to the enum without a case of
    // its own would be answered as Overlay.
    return &V::IsOverlayAllowed;
}

} // namespace

ServerValue<bool> versionRight(const ReportVersionHandle& version, VersionRight right)
{
    qvlink::IReportVersion* object = objectIn(version);
    if (!object) return {ServerResult(win::E_POINTER), false};
    auto read = serverRead(object, memberOf(right));
    // Any number but 0 grants the right, so 1 and -1 both do. It is taken before the read is moved
    // into the answer.
    const bool granted = read.value() != 0;
    return {std::move(read), granted};
}

} // namespace desk
