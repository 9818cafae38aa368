#include "desk/server/ReportDefinitionCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using DefinedProfile = qvlink::IReportProfile;

} // namespace

ServerValue<QString> definedProfileName(const ReportProfileHandle& profile)
{
    DefinedProfile* object = objectIn(profile);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(object, &DefinedProfile::get_PcRptName);
}

ServerValue<QString> definedProfileText(const ReportProfileHandle& profile, DefinedText which)
{
    const auto get = [which] {
        switch (which) {
        case DefinedText::Name: return &DefinedProfile::get_PcRptName;
        case DefinedText::FormOverlay: return &DefinedProfile::get_FormOverlay;
        case DefinedText::SeparationOnly: return &DefinedProfile::get_RepSepOnly;
        case DefinedText::ArchiveGroup: return &DefinedProfile::get_ArchGroup;
        }
        return &DefinedProfile::get_PcRptName;
    }();
    return serverRead(*objectIn(profile), get);
}

ServerValue<std::int32_t> definedIdentifierCount(const ReportProfileHandle& profile)
{
    return serverRead(*objectIn(profile), &DefinedProfile::get_RptIDCnt);
}

ServerResult nameDefinedProfile(const ReportProfileHandle& profile, const QString& name)
{
    return serverInvoke(*objectIn(profile), &DefinedProfile::put_PcRptName, toBstr(name).get());
}

ServerResult setDefinedOverlayBox(const ReportProfileHandle& profile, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height)
{
    DefinedProfile& object = *objectIn(profile);
    FirstFailure puts;
    puts.add(serverInvoke(object, &DefinedProfile::put_OverlayX, x));
    puts.add(serverInvoke(object, &DefinedProfile::put_OverlayY, y));
    puts.add(serverInvoke(object, &DefinedProfile::put_OverlayWidth, width));
    puts.add(serverInvoke(object, &DefinedProfile::put_OverlayHeight, height));
    return puts.take();
}

ServerResult setDefinedInfoField(const ReportProfileHandle& profile, InfoField field,
                                 std::int32_t row, std::int32_t column, std::int32_t length)
{
    DefinedProfile& object = *objectIn(profile);
    const bool date = field == InfoField::Date;
    FirstFailure puts;
    puts.add(serverInvoke(object,
                          date ? &DefinedProfile::put_DateRow : &DefinedProfile::put_TimeRow, row));
    puts.add(serverInvoke(
        object, date ? &DefinedProfile::put_DateColumn : &DefinedProfile::put_TimeColumn, column));
    puts.add(serverInvoke(
        object, date ? &DefinedProfile::put_DateLength : &DefinedProfile::put_TimeLength, length));
    return puts.take();
}

} // namespace desk
