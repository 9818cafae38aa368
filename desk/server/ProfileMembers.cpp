/*
 * Reads and writes single values of a report profile object, chosen by an enumerator instead of by
 * a function for each member. Two overloads of membersOf turn a ProfileNumber or a ProfileText
 * into the getter and setter of that member, and the four public functions pass one of the two to
 * the shared read or invoke call. No value is kept here, so each read asks the object again. A new
 * member needs its enumerator in the header and its case in the matching switch.
 */
#include "desk/server/ProfileMembers.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using P = qvlink::IReportProfile;
using NumberGet = win::HRESULT (P::*)(std::int32_t*);
using NumberPut = win::HRESULT (P::*)(std::int32_t);
using TextGet = win::HRESULT (P::*)(com::BSTR*);
using TextPut = win::HRESULT (P::*)(com::BSTR);

// The pair ties both directions to one case: for DateRow, readProfileNumber calls get_DateRow and
// writeProfileNumber calls put_DateRow. A case that mixed two members would still compile, as all
// the numbers share the same accessor types.
std::pair<NumberGet, NumberPut> membersOf(ProfileNumber number)
{
    switch (number) {
    case ProfileNumber::DateRow: return {&P::get_DateRow, &P::put_DateRow};
    case ProfileNumber::DateColumn: return {&P::get_DateColumn, &P::put_DateColumn};
    case ProfileNumber::DateLength: return {&P::get_DateLength, &P::put_DateLength};
    case ProfileNumber::TimeRow: return {&P::get_TimeRow, &P::put_TimeRow};
    case ProfileNumber::TimeColumn: return {&P::get_TimeColumn, &P::put_TimeColumn};
    case ProfileNumber::TimeLength: return {&P::get_TimeLength, &P::put_TimeLength};
    case ProfileNumber::HeaderRows: return {&P::get_HeaderRows, &P::put_HeaderRows};
    case ProfileNumber::FooterRows: return {&P::get_FooterRows, &P::put_FooterRows};
    case ProfileNumber::MaxRptToKeep: return {&P::get_MaxRptToKeep, &P::put_MaxRptToKeep};
    case ProfileNumber::MaxVerToKeep: return {&P::get_MaxVerToKeep, &P::put_MaxVerToKeep};
    case ProfileNumber::MaxToKeep: return {&P::get_MaxToKeep, &P::put_MaxToKeep};
    case ProfileNumber::CacheType: return {&P::get_CacheType, &P::put_CacheType};
    case ProfileNumber::AutoPurgeValue: return {&P::get_AutoPurgeValue, &P::put_AutoPurgeValue};
    case ProfileNumber::OverlayX: return {&P::get_OverlayX, &P::put_OverlayX};
    case ProfileNumber::OverlayY: return {&P::get_OverlayY, &P::put_OverlayY};
    case ProfileNumber::OverlayWidth: return {&P::get_OverlayWidth, &P::put_OverlayWidth};
    case ProfileNumber::OverlayHeight: return {&P::get_OverlayHeight, &P::put_OverlayHeight};
    }
    // Only a value outside the enumeration gets here. The switch has no default, so a compiler
    // that warns of unhandled enumerators can point out one added without its case.
    return {nullptr, nullptr};
}

// The same mapping for texts, chosen by the enumerator's type; the accessors differ in taking
// strings, so the two tables cannot be one.
std::pair<TextGet, TextPut> membersOf(ProfileText text)
{
    switch (text) {
    case ProfileText::Description: return {&P::get_Description, &P::put_Description};
    case ProfileText::ArchGroup: return {&P::get_ArchGroup, &P::put_ArchGroup};
    case ProfileText::RepSepOnly: return {&P::get_RepSepOnly, &P::put_RepSepOnly};
    case ProfileText::AutoPurge: return {&P::get_AutoPurge, &P::put_AutoPurge};
    case ProfileText::AutoPurgeOption: return {&P::get_AutoPurgeOption, &P::put_AutoPurgeOption};
    case ProfileText::DataValue: return {&P::get_DataValue, &P::put_DataValue};
    case ProfileText::FormOverlay: return {&P::get_FormOverlay, &P::put_FormOverlay};
    }
    return {nullptr, nullptr};
}

} // namespace

ServerValue<std::int32_t> readProfileNumber(const ReportProfileHandle& profile,
                                            ProfileNumber number)
{
    return serverRead(objectIn(profile), membersOf(number).first);
}

// The number goes to the object as given, with no range check here; a refusal shows only in the
// result.
ServerResult writeProfileNumber(const ReportProfileHandle& profile, ProfileNumber number,
                                std::int32_t value)
{
    return serverInvoke(objectIn(profile), membersOf(number).second, value);
}

ServerValue<QString> readProfileText(const ReportProfileHandle& profile, ProfileText text)
{
    // For FormOverlay this is more than a plain read, as the header tells, so it should not be
    // repeated just to look at the value.
    return serverRead(objectIn(profile), membersOf(text).first);
}

ServerResult writeProfileText(const ReportProfileHandle& profile, ProfileText text,
                              const QString& value)
{
    // The converted string is a temporary that lasts until the call has returned; its pointer must
    // not be kept beyond this statement.
    return serverInvoke(objectIn(profile), membersOf(text).second, toBstr(value).get());
}

} // namespace desk
