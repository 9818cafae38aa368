// Desk code reaches QvLink's members only through the gateway (desk/server/ServerCall.h), so
// that every result is one that must be looked at. The scan takes the members' names from the
// dispatch tables of the type library headers and finds calls of them anywhere else in the
// program's sources (the stores' gateway, desk/common/RecordStore*, and its traits types,
// RecordStore* beside the windows that store each kind, are the gateway's own).
#include "desk/common/tests/SourceScan.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "qvlink/automation/QvLinkLib.h"

namespace desk {
namespace {

using namespace scan;

// The stores' gateway and its traits types, one per kind of record in the folder of the
// windows that store it, reach the members themselves.
bool insideGateway(const std::string& relative)
{
    const std::string name = relative.substr(relative.rfind('/') + 1);
    return relative.starts_with("desk/server/ServerCall.") || name.starts_with("RecordStore");
}

// "file:line: name" for each direct call of a member in the program's sources below desk/.
std::vector<std::string> directCalls(const fs::path& root)
{
    const Members members = membersOf(root);
    const std::regex call(R"((->|\.)\s*(\w+)\s*\()");
    // A call through a pointer to a member, in a file that names an automation member's
    // pointer (a parameter declared as one, or one taken from the type library).
    const std::regex pointerCall(R"((\.|->)\*\s*\w+\s*\)\s*\()");
    const std::regex memberPointer(R"(HRESULT\s*\(\s*[\w:]+::\*|&qvlink::\w+::\w+)");
    const std::regex pointerParameter(R"(HRESULT\s*\(\s*[\w:]+::\*\s*(\w+)\s*\))");
    const std::regex invoked(
        R"(\bstd\s*::\s*(invoke|mem_fn)\s*\(\s*(?:(&\s*(?:qvlink\s*::\s*)?I[A-Z]\w*\s*::\s*\w+)|(\w+)))");
    std::vector<std::string> found;
    for (const Source& source : deskSources(root)) {
        if (insideGateway(source.relative)) continue;
        const std::string& code = source.code;
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
            const std::string name = (*it)[2];
            const auto member = members.find(name);
            if (member == members.end() || ownMethod(source.relative, name)) continue;
            const std::size_t arguments =
                argumentsAt(code, static_cast<std::size_t>(it->position() + it->length()));
            if (!member->second.contains(arguments)) continue;
            found.push_back(finding(source, static_cast<std::size_t>(it->position()), name));
        }
        if (std::regex_search(code, memberPointer)) {
            for (std::sregex_iterator it(code.begin(), code.end(), pointerCall), end; it != end;
                 ++it)
                found.push_back(finding(source, static_cast<std::size_t>(it->position()),
                                        "a member called through its pointer"));
        }
        // The same call made by the standard library: an automation member's pointer named
        // there, or a parameter declared as one, handed to std::invoke or std::mem_fn.
        std::set<std::string> pointers;
        for (std::sregex_iterator it(code.begin(), code.end(), pointerParameter), end; it != end;
             ++it)
            pointers.insert((*it)[1]);
        for (std::sregex_iterator it(code.begin(), code.end(), invoked), end; it != end; ++it)
            if ((*it)[2].matched || pointers.contains((*it)[3]))
                found.push_back(finding(source, static_cast<std::size_t>(it->position()),
                                        "a member called through " + (*it)[1].str()));
    }
    std::ranges::sort(found);
    return found;
}

TEST(GatewayScanTest, DeskCodeCallsQvLinkMembersOnlyThroughTheGateway)
{
    const fs::path root(QVDESK_SOURCE_DIR);
    ASSERT_GT(membersOf(root).size(), 500u) << "the dispatch tables were not read";
    expectNoFindings(directCalls(root), "calls QvLink's members around desk/server/ServerCall.h");
}

TEST(GatewayScanTest, ACallPlantedInATreeIsFound)
{
    const qvtest::TempDir dir;
    dir.write("qvlink/automation/QvLinkProbe.h", R"(
struct IProbe : IDispatch {
    virtual HRESULT GetFirstThing(BSTR Name, VARIANT* pThing, std::int32_t* istat) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT Update(std::int32_t* istat) = 0;
};
QV_DISPATCH_TABLE(IProbe, com::method<&IProbe::GetFirstThing, com::retval>(1, "GetFirstThing"),
                  com::propget<&IProbe::get_Name>(2, "Name"),
                  com::method<&IProbe::Update, com::retval>(3, "Update"));
)");
    dir.write("desk/server/ServerCall.h", "return (target.*member)(args..., &istat);\n"
                                          "probe->Update(&istat);\n");
    dir.write("desk/common/RecordStoreProbe.cpp", "probe->Update(&istat);\n");
    dir.write("desk/users/tests/ProbeTest.cpp", "probe->GetFirstThing(name, &thing, &istat);\n");
    dir.write("desk/users/Planted.cpp", R"planted(// probe->GetFirstThing(name, &thing, &istat);
const char* text = "probe->Update(&istat)";
/* probe.get_Name(&name); */
void own() { logic_.Update(); }
void planted()
{
    probe->GetFirstThing(toBstr(name).get(),
                         &thing, &istat);
    (void)probe.get()-> get_Name (name.out());
}
)planted");
    dir.write("desk/users/Pointer.h",
              R"(template <class I> QString text(I& o, win::HRESULT (I::*get)(BSTR*))
{
    Bstr value;
    (void)(o.*get)(value.out());
}
)");
    dir.write("desk/users/Invoked.h",
              R"(template <class I> QString text(I& o, win::HRESULT (I::*get)(BSTR*))
{
    Bstr value;
    (void)std::invoke(get, o, value.out());
    (void)std::invoke(&qvlink::IProbe::Update, probe, &istat);
    (void)std::mem_fn(&IProbe::GetFirstThing)(probe, name, &thing, &istat);
    std::invoke(command, this);
}
)");
    EXPECT_EQ(directCalls(dir.path()),
              (std::vector<std::string>{"desk/users/Invoked.h:4: a member called through invoke",
                                        "desk/users/Invoked.h:5: a member called through invoke",
                                        "desk/users/Invoked.h:6: a member called through mem_fn",
                                        "desk/users/Planted.cpp:7: GetFirstThing",
                                        "desk/users/Planted.cpp:9: get_Name",
                                        "desk/users/Pointer.h:4: a member called through its "
                                        "pointer"}));
}

} // namespace
} // namespace desk
