/*
 * Pulls in the definitions of the kinds that RecordKinds.h only forward-declares and checks the
 * whole list at compile time, so a kind that breaks a rule stops the build.
 */
#include "desk/server/RecordKinds.h"

#include "desk/server/RecordKind.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/server/RecordStoreCommandSecurity.h"
#include "desk/server/RecordStoreExportTemplate.h"
#include "desk/server/RecordStoreExportUserList.h"
#include "desk/server/RecordStoreGroupProfiles.h"
#include "desk/server/RecordStoreImportProfile.h"
#include "desk/server/RecordStoreLogonPolicy.h"
#include "desk/server/RecordStoreMasterIndex.h"
#include "desk/server/RecordStoreMembership.h"
#include "desk/server/RecordStorePageNote.h"
#include "desk/server/RecordStoreReportProfile.h"
#include "desk/server/RecordStoreSecurityField.h"
#include "desk/server/RecordStoreSecurityFieldValue.h"
#include "desk/server/RecordStoreSecurityIndex.h"
#include "desk/server/RecordStoreServerRegistration.h"
#include "desk/server/RecordStoreUser.h"

namespace desk {

namespace {

// The argument is there only so that the compiler deduces Kinds from the list; its value is not
// used.
template <class... Kinds> consteval bool allKinds(KindList<Kinds...>)
{
    return (RecordKind<Kinds> && ...);
}

// Two kinds of one name would share the tests' rows and their failures' names.
template <class... Kinds> consteval bool namedOnce(KindList<Kinds...>)
{
    // The array takes its length from the pack, so the list needs at least one kind. The loops
    // compare each pair once: three kinds give 0-1, 0-2 and 1-2.
    const std::string_view names[] = {Kinds::kind...};
    for (std::size_t i = 0; i < sizeof...(Kinds); ++i)
        for (std::size_t j = i + 1; j < sizeof...(Kinds); ++j)
            if (names[i] == names[j]) return false;
    return true;
}

} // namespace

static_assert(allKinds(RecordKinds{}), "every listed kind declares what the record store needs");
static_assert(namedOnce(RecordKinds{}), "every listed kind has a name of its own");

} // namespace desk
