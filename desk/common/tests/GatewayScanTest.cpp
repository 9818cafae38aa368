// Desk code reaches QvLink's members only through the gateway (desk/common/ServerCall.h), so
// that every result is one that must be looked at. The scan takes the members' names from the
// dispatch tables of the type library headers and finds calls of them anywhere else in the
// program's sources (the stores' gateway, desk/common/RecordStore*, and its traits types,
// RecordStore* beside the windows that store each kind, are the gateway's own).
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace desk {
namespace {

namespace fs = std::filesystem;

// Files not yet moved onto the gateway. Each is to leave this list as it moves; a file listed
// here that makes no direct call any more fails the test, so the list only shrinks.
const std::set<std::string> kNotYetMigrated = {
    "desk/access/AccessGroupMembersLogic.cpp",
    "desk/access/SecurityObjects.h",
    "desk/access/frmAccessGroupPropLogic.cpp",
    "desk/access/frmCommandSecurityLogic.cpp",
    "desk/access/frmNewAccessGroupLogic.cpp",
    "desk/access/frmSecurityFieldValueEditLogic.cpp",
    "desk/access/frmSecurityFieldValuesLogic.cpp",
    "desk/access/frmSecurityFieldsLogic.cpp",
    "desk/access/frmSecurityIndexCriteriaLogic.cpp",
    "desk/access/frmSecurityIndexMaintLogic.cpp",
    "desk/access/frmSecurityIndexNewLogic.cpp",
    "desk/access/frmSupervisingUserMaintLogic.cpp",
    "desk/indexdefs/AutomationWalk.h",
    "desk/indexdefs/FieldMembers.h",
    "desk/indexdefs/frmMasterIndexDefLogic.cpp",
    "desk/profiles/frmImportProfileLogic.cpp",
    "desk/profiles/frmReportArchiveLogic.cpp",
    "desk/profiles/frmReportIDLogic.cpp",
    "desk/reportwin/ReportCopying.cpp",
    "desk/reportwin/ReportDefinition.cpp",
    "desk/reportwin/ReportFilters.cpp",
    "desk/reportwin/ReportLoading.cpp",
    "desk/reportwin/ReportNotes.cpp",
    "desk/reportwin/ReportOpening.cpp",
    "desk/reportwin/ReportPdf.cpp",
    "desk/reportwin/ReportPrinting.cpp",
    "desk/reportwin/ReportProfileValues.cpp",
    "desk/reportwin/ReportViewOptions.cpp",
    "desk/reportwin/Viewer.cpp",
    "desk/reportwin/frmSendEmailLogic.cpp",
    "desk/tools/qvdesk-setup.cpp",
};

// Methods of desk's own classes that share a member's name and its number of arguments
// (the index definition records' Add and Update, written after the system's own); a call
// of that name in that file is taken for the desk's method.
const std::set<std::pair<std::string, std::string>> kOwnMethods = {
    {"desk/indexdefs/FieldEditorLogic.cpp", "Add"},
    {"desk/indexdefs/FieldEditorLogic.cpp", "Update"},
    {"desk/indexdefs/frmIndexDefLogic.cpp", "Add"},
    {"desk/indexdefs/frmIndexDefLogic.cpp", "Update"},
    {"desk/profiles/ProfileDefinitionCopy.cpp", "Add"},
    {"desk/users/frmGroupProfileMaint.cpp", "Add"},
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each member of the type library: its name and the numbers of parameters it is declared
// with (a name may stand in several interfaces).
using Members = std::map<std::string, std::set<std::size_t>>;

Members membersOf(const fs::path& root)
{
    Members members;
    const std::regex tableEntry(R"(com::(method|propget|propput)<&\w+::(\w+))");
    const std::regex declaration(R"(virtual\s+HRESULT\s+(\w+)\s*\(([^;]*?)\)\s*=\s*0)");
    for (const auto& entry : fs::directory_iterator(root / "qvlink/automation")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("QvLink") || !name.ends_with(".h")) continue;
        const std::string text = readFile(entry.path());
        std::set<std::string> tabled;
        for (std::sregex_iterator it(text.begin(), text.end(), tableEntry), end; it != end; ++it)
            tabled.insert((*it)[2]);
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            if (!tabled.contains((*it)[1])) continue;
            const std::string params = (*it)[2];
            const bool none = params.find_first_not_of(" \t\r\n") == std::string::npos;
            members[(*it)[1]].insert(none ? 0 : std::ranges::count(params, ',') + 1);
        }
    }
    return members;
}

// The text with comments, strings and character literals blanked (line breaks kept).
std::string codeOnly(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            code.append(
                static_cast<std::size_t>(std::count(text.begin() + static_cast<long>(i),
                                                    text.begin() + static_cast<long>(stop), '\n')),
                '\n');
            i = stop;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i++];
            while (i < text.size() && text[i] != quote)
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            code += "\"\"";
        } else {
            code += text[i++];
        }
    }
    return code;
}

// The number of arguments of the call whose argument list starts at `from`.
std::size_t argumentsAt(const std::string& code, std::size_t from)
{
    int depth = 0;
    std::size_t commas = 0;
    bool any = false;
    for (std::size_t i = from; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return any ? commas + 1 : 0;
            --depth;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) any = true;
    }
    return 0;
}

// The stores' gateway and its traits types, one per kind of record in the folder of the
// windows that store it, reach the members themselves.
bool insideGateway(const std::string& relative)
{
    const std::string name = relative.substr(relative.rfind('/') + 1);
    return relative.starts_with("desk/common/ServerCall.") || name.starts_with("RecordStore");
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
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "desk")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        if (relative.find("/tests/") != std::string::npos || insideGateway(relative)) continue;
        const std::string code = codeOnly(readFile(entry.path()));
        const auto lineOf = [&code](long at) {
            return std::to_string(std::count(code.begin(), code.begin() + at, '\n') + 1);
        };
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
            const std::string name = (*it)[2];
            const auto member = members.find(name);
            if (member == members.end() || kOwnMethods.contains({relative, name})) continue;
            const std::size_t arguments =
                argumentsAt(code, static_cast<std::size_t>(it->position() + it->length()));
            if (!member->second.contains(arguments)) continue;
            found.push_back(relative + ":" + lineOf(it->position()) + ": " + name);
        }
        if (std::regex_search(code, memberPointer)) {
            for (std::sregex_iterator it(code.begin(), code.end(), pointerCall), end; it != end;
                 ++it)
                found.push_back(relative + ":" + lineOf(it->position()) +
                                ": a member called through its pointer");
        }
    }
    std::ranges::sort(found);
    return found;
}

std::string fileOf(const std::string& finding)
{
    return finding.substr(0, finding.find(':'));
}

TEST(GatewayScanTest, DeskCodeCallsQvLinkMembersOnlyThroughTheGateway)
{
    const fs::path root(QVDESK_SOURCE_DIR);
    ASSERT_GT(membersOf(root).size(), 500u) << "the dispatch tables were not read";
    std::set<std::string> stillCalling;
    std::vector<std::string> outside;
    for (const std::string& finding : directCalls(root)) {
        if (kNotYetMigrated.contains(fileOf(finding)))
            stillCalling.insert(fileOf(finding));
        else
            outside.push_back(finding);
    }
    std::string report;
    for (const std::string& finding : outside)
        report += "\n  " + finding;
    EXPECT_TRUE(outside.empty()) << "calls QvLink's members around desk/common/ServerCall.h:"
                                 << report;
    for (const std::string& file : kNotYetMigrated)
        EXPECT_TRUE(stillCalling.contains(file))
            << file << " makes no direct call any more: take it off the pending list";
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
    dir.write("desk/common/ServerCall.h", "return (target.*member)(args..., &istat);\n"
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
    EXPECT_EQ(directCalls(dir.path()),
              (std::vector<std::string>{"desk/users/Planted.cpp:7: GetFirstThing",
                                        "desk/users/Planted.cpp:9: get_Name",
                                        "desk/users/Pointer.h:4: a member called through its "
                                        "pointer"}));
}

} // namespace
} // namespace desk
