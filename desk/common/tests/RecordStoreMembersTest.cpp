// The lists of store members name members the type library declares: a name that no
// interface's dispatch table holds (a typo, a member renamed) would let its calls pass the
// scan unseen.
#include "desk/common/RecordStoreMembers.h"

#include "platform/com/DispatchTable.h"
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

namespace desk::test {
namespace {

// Collects the member names in the dispatch table of I. A set is enough because the test only asks
// whether a name occurs, so a name held by several entries counts once.
template <class I> std::set<std::string> namesOf()
{
    std::set<std::string> names;
    for (const com::DispatchMember& member : com::dispatchTableOf<I>)
        names.insert(std::string(member.name));
    return names;
}

// The keys are typed by hand and must match the text before "::" in the lists exactly. An
// interface newly used in a list needs a line here too, or its first entry ends that list's check.
TEST(RecordStoreMembers, EveryListedMemberIsDeclaredByItsInterface)
{
    const std::map<std::string, std::set<std::string>> interfaces = {
        {"IClient", namesOf<qvlink::IClient>()},
        {"IExportTemplate", namesOf<qvlink::IExportTemplate>()},
        {"IImportProfile", namesOf<qvlink::IImportProfile>()},
        {"ILogonDefaults", namesOf<qvlink::ILogonDefaults>()},
        {"IMasterIndexDef", namesOf<qvlink::IMasterIndexDef>()},
        {"IReportGroupInfo", namesOf<qvlink::IReportGroupInfo>()},
        {"IReportProfile", namesOf<qvlink::IReportProfile>()},
        {"IReportProfileInfo", namesOf<qvlink::IReportProfileInfo>()},
        {"IReportVersion", namesOf<qvlink::IReportVersion>()},
        {"ISecurityField", namesOf<qvlink::ISecurityField>()},
        {"ISecurityFieldValue", namesOf<qvlink::ISecurityFieldValue>()},
        {"ISecurityGroup", namesOf<qvlink::ISecurityGroup>()},
        {"ISecurityIndex", namesOf<qvlink::ISecurityIndex>()},
        {"ISupervisorGroup", namesOf<qvlink::ISupervisorGroup>()},
        {"IUserExpTempList", namesOf<qvlink::IUserExpTempList>()},
        {"IUserProfile", namesOf<qvlink::IUserProfile>()},
        {"IUserProfileInfo", namesOf<qvlink::IUserProfileInfo>()},
        {"IReportPage", namesOf<qvlink::IReportPage>()},
        {"IIndexPage", namesOf<qvlink::IIndexPage>()},
        {"IServerInfo", namesOf<qvlink::IServerInfo>()},
    };
    // The ASSERT macros return from the lambda alone, so a malformed entry or unknown interface
    // ends the check of its own list while the other list is still checked.
    const auto check = [&](std::span<const std::string_view> entries) {
        for (const std::string_view entry : entries) {
            SCOPED_TRACE(std::string(entry));
            // For an entry starting "IClient::" the cut is 7, so characters 0 to 6 give the map
            // key and the member name starts at 9, past both colons.
            const auto cut = entry.find("::");
            ASSERT_NE(cut, std::string_view::npos);
            const auto found = interfaces.find(std::string(entry.substr(0, cut)));
            ASSERT_NE(found, interfaces.end()) << "an interface this test does not know";
            // EXPECT rather than ASSERT, so one run reports each undeclared name it reaches. The
            // comparison is case-sensitive.
            EXPECT_TRUE(found->second.contains(std::string(entry.substr(cut + 2))));
        }
    };
    check(kRecordEditMembers);
    check(kStoreActionMembers);
}

} // namespace
} // namespace desk::test
