// Desk code stores on the server only through its two gateways: a record's edit from a kind
// of the record store (RecordStore*.h/.cpp, desk/server/RecordStore.*), which reads the record
// again and merges before it writes, and an action (a deletion, a password, an import) as the
// member of storeAction (desk/server/StoreAction.h). The members are the two lists of
// desk/common/RecordStoreMembers.h; the scan finds them called directly, or named as a member
// pointer anywhere else (serverCall, serverInvoke, a table of members handed to a helper).
#include "desk/common/RecordStoreMembers.h"
#include "desk/common/tests/SourceScan.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "qvlink/automation/QvLinkLib.h"

namespace desk {
namespace {

using namespace scan;

// The kinds of store a member makes: by "Interface::Name", and by its name alone for a call
// whose interface is not seen (a name can stand for an edit in one interface and an action in
// another).
struct StoreMembers {
    std::map<std::string, bool> action; // by "Interface::Name": whether it is an action
    std::map<std::string, std::set<bool>> byName;
};

StoreMembers storeMembers()
{
    StoreMembers out;
    const auto add = [&](std::string_view entry, bool action) {
        out.action.emplace(std::string(entry), action);
        out.byName[std::string(entry.substr(entry.find("::") + 2))].insert(action);
    };
    for (const std::string_view entry : kRecordEditMembers)
        add(entry, false);
    for (const std::string_view entry : kStoreActionMembers)
        add(entry, true);
    return out;
}

// Whether a name is one of the type library's interfaces (IClient, IUserProfile, ...), not a
// template's parameter (I) or a class of the desk's own (IndexCommands).
bool interfaceName(const std::string& name)
{
    return name.size() > 1 && name[0] == 'I' && std::isupper(static_cast<unsigned char>(name[1]));
}

// The interfaces a source names by a short name of its own (using P = qvlink::IUserProfile).
std::map<std::string, std::string> interfaceAliases(const std::string& code)
{
    std::map<std::string, std::string> aliases;
    const std::regex alias(R"(using\s+(\w+)\s*=\s*(?:qvlink::)?(I\w+)\s*;)");
    for (std::sregex_iterator it(code.begin(), code.end(), alias), end; it != end; ++it)
        aliases[(*it)[1]] = (*it)[2];
    return aliases;
}

// A record store's kind, or the record store itself.
bool recordStoreFile(const std::string& relative)
{
    return relative.substr(relative.rfind('/') + 1).starts_with("RecordStore");
}

// Whether the member pointer at `at` is the member argument (the second) of a call of
// storeAction.
bool storeActionMember(const std::string& code, std::size_t at)
{
    int depth = 0;
    std::size_t commas = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = code[i];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
        } else if (c == '[' || c == '{') {
            if (depth-- == 0) return false;
        } else if (c == '(') {
            if (depth-- > 0) continue;
            std::size_t end = i;
            while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
                --end;
            std::size_t begin = end;
            while (begin > 0 && (std::isalnum(static_cast<unsigned char>(code[begin - 1])) ||
                                 code[begin - 1] == '_'))
                --begin;
            return commas == 1 && code.compare(begin, end - begin, "storeAction") == 0;
        } else if (c == ',' && depth == 0) {
            ++commas;
        } else if (c == ';') {
            return false;
        }
    }
    return false;
}

// "file:line: what" for each store made around the gateways in the sources below `tree`;
// `members` gives the number of arguments each member is declared with.
std::vector<std::string> storesAround(const fs::path& tree, const Members& members)
{
    const StoreMembers stores = storeMembers();
    const std::regex call(R"((->|\.)\s*(\w+)\s*\()");
    const std::regex pointer(R"(&\s*((?:\w+\s*::\s*)*)(\w+)\s*::\s*(\w+)\b)");
    const std::regex kindWrite(R"(\b(\w+Traits)\s*::\s*write\s*\()");
    std::vector<std::string> found;
    for (const Source& source : deskSources(tree)) {
        const std::string& code = source.code;
        const bool storesRecords = recordStoreFile(source.relative);
        // A call's object is not seen: its name tells what it may be.
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
            const std::string name = (*it)[2];
            const auto kinds = stores.byName.find(name);
            const auto member = members.find(name);
            if (kinds == stores.byName.end() || member == members.end() ||
                ownMethod(source.relative, name))
                continue;
            if (!member->second.contains(
                    argumentsAt(code, static_cast<std::size_t>(it->position() + it->length()))))
                continue;
            if (storesRecords && kinds->second.contains(false)) continue;
            found.push_back(finding(source, static_cast<std::size_t>(it->position()),
                                    name + (kinds->second.contains(false)
                                                ? " called outside a record store"
                                                : " called, not through storeAction")));
        }
        // A member's pointer, by its interface where the source names it.
        const std::map<std::string, std::string> aliases = interfaceAliases(code);
        for (std::sregex_iterator it(code.begin(), code.end(), pointer), end; it != end; ++it) {
            const std::string name = (*it)[3];
            if (ownMethod(source.relative, name)) continue;
            std::string owner = (*it)[2];
            if (const auto alias = aliases.find(owner); alias != aliases.end())
                owner = alias->second;
            std::set<bool> kinds;
            if (const auto exact = stores.action.find(owner + "::" + name);
                exact != stores.action.end())
                kinds = {exact->second};
            else if (const auto named = stores.byName.find(name);
                     named != stores.byName.end() && !interfaceName(owner))
                kinds = named->second;
            if (kinds.empty()) continue;
            const auto at = static_cast<std::size_t>(it->position());
            const bool action = storeActionMember(code, at);
            if ((action && kinds.contains(true)) ||
                (!action && storesRecords && kinds.contains(false)))
                continue;
            const std::string what = action ? " is a record's edit: storeAction"
                                     : kinds.contains(false)
                                         ? " named outside a record store"
                                         : " named, not as storeAction's member";
            found.push_back(finding(source, at, name + what));
        }
        // A kind's own write, called around the record store, stores without the re-read,
        // the merge and the dialog's rules: only the record store calls it.
        if (storesRecords) continue;
        for (std::sregex_iterator it(code.begin(), code.end(), kindWrite), end; it != end; ++it)
            found.push_back(
                finding(source, static_cast<std::size_t>(it->position()),
                        std::string((*it)[1]) + "::write called outside the record store"));
    }
    std::ranges::sort(found);
    return found;
}

TEST(StoreScanTest, DeskCodeStoresOnlyThroughTheRecordStoreOrStoreAction)
{
    const fs::path root(QVDESK_SOURCE_DIR);
    expectNoFindings(storesAround(root, membersOf(root)),
                     "stores around the record store and storeAction");
}

TEST(StoreScanTest, EachKindOfStorePlantedInATreeIsFound)
{
    const fs::path root(QVDESK_SOURCE_DIR);
    const qvtest::TempDir dir;
    // Stores where they belong, and names that only look like one.
    dir.write("desk/users/RecordStoreProbe.cpp", R"(
ServerResult ProbeTraits::write(Context& profile, const Key&, const Record&)
{
    return serverCall(profile, &qvlink::IUserProfile::Update);
}
)");
    dir.write("desk/users/Allowed.cpp", R"(// profile->Update(&istat);
void allowed()
{
    const char* text = "serverCall(client, &qvlink::IClient::DeleteUserProfile";
    const ServerResult gone = storeAction(client, &qvlink::IClient::DeleteUserProfile,
                                          toBstr(name).get());
    const ServerResult moved = storeAction(
        *client, &IClient::AssignSupervisor, who.get(), toBstr(group(1, 2)).get());
    logic_.Update();
    using P = qvlink::IUserProfile;
    const ServerResult added = storeAction(profile, &P::Add);
    const auto name = serverRead(info, &qvlink::IServerInfo::get_Name);
}
)");
    dir.write("desk/users/tests/ProbeTest.cpp", "profile->Update(&istat);\n");
    // Each kind of store around the gateways.
    dir.write("desk/users/Planted.cpp", R"(void planted()
{
    (void)profile->Update(&istat);
    (void)serverCall(client, &qvlink::IClient::DeleteUserProfile, name.get());
    (void)storeAction(profile, &qvlink::IUserProfile::Update);
    (void)serverInvoke(field, &qvlink::ISecurityField::Update, &istat);
    (void)storeAction(client, lookup(&qvlink::IClient::DeleteSecurityField), name.get());
    const NamedDelete kind{"Delete?", &qvlink::IClient::DeleteReportGroup};
    using P = qvlink::IUserProfile;
    (void)storeAction(profile, &P::Update);
    out.update = [object] { return serverCall(object, &I::Update); };
    (void)profile->Add(&istat);
    (void)ImportProfileTraits::write(*client, name, edited);
}
)");
    dir.write("desk/users/RecordStoreWrong.cpp",
              "(void)storeAction(definition, &IMasterIndexDef::InsertDB);\n"
              "(void)client->ChangePassword(a, b, c, 0, &istat);\n");
    EXPECT_EQ(storesAround(dir.path(), membersOf(root)),
              (std::vector<std::string>{
                  "desk/users/Planted.cpp:10: Update is a record's edit: storeAction",
                  "desk/users/Planted.cpp:11: Update named outside a record store",
                  "desk/users/Planted.cpp:12: Add called, not through storeAction",
                  "desk/users/Planted.cpp:13: ImportProfileTraits::write called outside the "
                  "record store",
                  "desk/users/Planted.cpp:3: Update called outside a record store",
                  "desk/users/Planted.cpp:4: DeleteUserProfile named, not as storeAction's member",
                  "desk/users/Planted.cpp:5: Update is a record's edit: storeAction",
                  "desk/users/Planted.cpp:6: Update named outside a record store",
                  "desk/users/Planted.cpp:7: DeleteSecurityField named, not as storeAction's "
                  "member",
                  "desk/users/Planted.cpp:8: DeleteReportGroup named, not as storeAction's member",
                  "desk/users/RecordStoreWrong.cpp:1: InsertDB is a record's edit: storeAction",
                  "desk/users/RecordStoreWrong.cpp:2: ChangePassword called, not through "
                  "storeAction",
              }));
}

} // namespace
} // namespace desk
