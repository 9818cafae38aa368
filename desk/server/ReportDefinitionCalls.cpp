/*
 * Reads and sets members of the report profile behind a handle. Texts and the identifier count are
 * single calls, while numbers that belong together go through writeWhole, which also reports
 * whether a failed write left something changed. Nothing here calls Update, so storing the profile
 * is a separate step. Only definedProfileName tests for an empty handle; the other functions need
 * one that holds a profile.
 */
#include "desk/server/ReportDefinitionCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeWrite.h"
#include "qvlink/automation/QvLinkLib.h"

#include <initializer_list>
#include <utility>

namespace desk {

namespace {

using DefinedProfile = qvlink::IReportProfile;

// A number of the profile and the value it is to hold.
struct NumberWrite {
    // The getter is kept beside the put so that the old value can be read and put back if a later
    // write of the group is refused.
    win::HRESULT (DefinedProfile::*get)(std::int32_t*);
    win::HRESULT (DefinedProfile::*put)(std::int32_t);
    std::int32_t value;
};

// Numbers that only mean something together (a field's row, column and length; a box) are
// written whole or not at all, so that a refused one leaves the profile as it was, or says
// that it does not when a value written before it could not be put back.
ProfileWrite writeWhole(DefinedProfile& object, std::initializer_list<NumberWrite> writes)
{
    WholeWrite whole;
    for (const NumberWrite& each : writes)
        whole.write([&] { return serverRead(object, each.get); },
                    [&object, put = each.put](std::int32_t value) {
                        return serverInvoke(object, put, value);
                    },
                    each.value);
    ServerResult result = whole.finish();
    // True only when a write failed and the earlier ones could not be undone. If the row went in
    // and the column was refused, this is false once the old row is back, and true if it could not
    // be put back.
    const bool leftInProfile = result.failed() && !whole.putBack();
    return {std::move(result), leftInProfile};
}

} // namespace

ServerValue<QString> definedProfileName(const ReportProfileHandle& profile)
{
    DefinedProfile* object = objectIn(profile);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(object, &DefinedProfile::get_PcRptName);
}

ServerValue<QString> definedProfileText(const ReportProfileHandle& profile, DefinedText which)
{
    // Picks the getter first, so that one serverRead serves all the texts. They share one
    // signature, which lets the lambda return any of them.
    const auto get = [which] {
        switch (which) {
        case DefinedText::Name: return &DefinedProfile::get_PcRptName;
        case DefinedText::FormOverlay: return &DefinedProfile::get_FormOverlay;
        case DefinedText::SeparationOnly: return &DefinedProfile::get_RepSepOnly;
        case DefinedText::ArchiveGroup: return &DefinedProfile::get_ArchGroup;
        case DefinedText::Description: return &DefinedProfile::get_Description;
        }
        // A value outside the enum falls back to the name.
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
    // The temporary string lives until the whole call has ended, so the pointer taken from it
    // stays valid throughout.
    return serverInvoke(*objectIn(profile), &DefinedProfile::put_PcRptName, toBstr(name).get());
}

ProfileWrite setDefinedOverlayBox(const ReportProfileHandle& profile, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height)
{
    // The four numbers form one group: a refused height, the last of them, calls for x, y and
    // width to be put back too.
    return writeWhole(
        *objectIn(profile),
        {{&DefinedProfile::get_OverlayX, &DefinedProfile::put_OverlayX, x},
         {&DefinedProfile::get_OverlayY, &DefinedProfile::put_OverlayY, y},
         {&DefinedProfile::get_OverlayWidth, &DefinedProfile::put_OverlayWidth, width},
         {&DefinedProfile::get_OverlayHeight, &DefinedProfile::put_OverlayHeight, height}});
}

ProfileWrite setDefinedInfoField(const ReportProfileHandle& profile, InfoField field,
                                 std::int32_t row, std::int32_t column, std::int32_t length)
{
    using P = DefinedProfile;
    if (field == InfoField::Date)
        return writeWhole(*objectIn(profile), {{&P::get_DateRow, &P::put_DateRow, row},
                                               {&P::get_DateColumn, &P::put_DateColumn, column},
                                               {&P::get_DateLength, &P::put_DateLength, length}});
    // Every field other than Date is written as the time.
    return writeWhole(*objectIn(profile), {{&P::get_TimeRow, &P::put_TimeRow, row},
                                           {&P::get_TimeColumn, &P::put_TimeColumn, column},
                                           {&P::get_TimeLength, &P::put_TimeLength, length}});
}

} // namespace desk
