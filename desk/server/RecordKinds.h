#pragma once
// Every kind of record the desk stores, as one list in the code. The record store takes no
// kind the list does not name (RecordStore.h checks it), each kind on the list is checked
// against its concept where the kinds are defined (RecordKinds.cpp), and the tests walk the
// list, so a kind added later is stored, checked and tried by being added here.
#include <concepts>
#include <cstddef>
#include <string_view>

namespace desk {

struct AccessGroupTraits;
struct CommandSecurityTraits;
struct ExportTemplateTraits;
struct ExportUserListTraits;
struct GroupProfilesTraits;
struct ImportProfileTraits;
struct LogonPolicyTraits;
struct MasterIndexTraits;
struct MembershipTraits;
struct PageNoteTraits;
struct ReportProfileTraits;
struct SecurityFieldTraits;
struct SecurityFieldValueTraits;
struct SecurityIndexCriteriaTraits;
struct ServerRegistrationTraits;
struct UserProfileTraits;

template <class... Kinds> struct KindList {
    static constexpr std::size_t size = sizeof...(Kinds);
    // Calls `visit.template operator()<Kind>()` for each kind in the list's order.
    template <class Visit> static void each(Visit&& visit)
    {
        (visit.template operator()<Kinds>(), ...);
    }
    template <class T> static constexpr bool holds = (std::same_as<T, Kinds> || ...);
};

using RecordKinds =
    KindList<SecurityIndexCriteriaTraits, SecurityFieldTraits, UserProfileTraits, LogonPolicyTraits,
             AccessGroupTraits, MembershipTraits, ServerRegistrationTraits, GroupProfilesTraits,
             MasterIndexTraits, ImportProfileTraits, ExportUserListTraits, CommandSecurityTraits,
             SecurityFieldValueTraits, PageNoteTraits, ReportProfileTraits, ExportTemplateTraits>;

// Whether the record store may store the kind: it is on the list. A kind a test makes up to
// try the store itself with says so by specialising this for its own type, in its own test.
template <class T> inline constexpr bool kListedKind = RecordKinds::holds<T>;

} // namespace desk
