// Every member of the automation objects that reads from the server, run against the
// stand-in server with the reply to each of its requests in turn refused, its connection
// dropped and its reply cut short: none answers as if the server had answered, and each
// fails told by the fault's kind. The members come from the objects' dispatch
// tables: each entry is a reading member with a row here, or is named in the list of
// members that do not read, so that a reading member added later without a row fails.
//
// What a member answers under a fault:
// - Raises: a failing HRESULT for all three faults (a list, a lookup whose "not there" the
//   server says by an answer, a note, an attachment);
// - NotThere: the server says "not there" by a refusal, so a refusal leaves the status -1
//   (or a null name, or 0) with S_OK, which the member documents as "not there, or
//   refused"; no answer and a cut reply raise;
// - Code: the member answers any failure with a status of its own that no answer gives.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/tests/LastErrorText.h"
#include "qvlink/automation/tests/ServerFixture.h"

#include "platform/com/DispatchDriver.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/win/Registry.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace qvlink;
using namespace com;
using testserver::Fault;
using testserver::FaultKind;

namespace {

// ---- the catalogue the members read ----

std::string pad4(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

// A master index with more keys than one page holds, so that its GetNext and GetPrev ask
// for a page; a version with more noted pages than one batch holds, likewise.
std::string catalogue()
{
    std::string keys;
    for (int i = 1; i <= 1001; ++i)
        keys += (i > 1 ? "," : "") + std::string("\"K") + pad4(i) + "\": [[\"LEDGER\", 1]]";
    std::string notes;
    for (int i = 1; i <= 1001; ++i)
        notes += (i > 1 ? "," : "") + std::string("\"") + std::to_string(i) + "\": \"N\"";
    std::string assigned;
    for (int i = 1; i <= 10; ++i)
        assigned += (i > 1 ? "," : "") + std::string("{\"profile\": \"P") + std::to_string(i) +
                    "\", \"index\": 1, \"keep\": 2}";
    return R"({
  "users": [{"id": "ADMIN", "password": "admin1", "authority": 1},
            {"id": "CLERK", "password": "clerk1", "authority": 3},
            {"id": "OTHER", "password": "other1", "authority": 3}],
  "reportGroups": [{"name": "SALES", "profiles": ["LEDGER", "ARCHIVE"], "users": ["ADMIN", "CLERK"]}],
  "profiles": [
    {"name": "LEDGER", "description": "SALES LEDGER", "formOverlay": "LEDFORM",
     "indexes": [{"number": 1, "name": "ACCOUNT", "type": "D",
                  "fields": [{"name": "ACCOUNT", "column": 2, "length": 10, "type": 1,
                              "level": "D"}]}],
     "versions": [{"number": 1, "pages": 1001, "date": "20240131"},
                  {"number": 2, "pages": 3, "date": "20240229", "extension": "PDF"}],
     "exportTemplates": [{"name": "Budget", "owner": "ADMIN"},
                         {"name": "Totals", "owner": "ADMIN"}]},
    {"name": "ARCHIVE", "description": "OLD",
     "versions": [{"number": 5, "pages": 2, "date": "20230131"},
                  {"number": 6, "pages": 2, "date": "20230228"}]}
  ],
  "files": [{"name": "LEDFORM.bmp", "overlay": [30, 20], "written": "20240115093000"}],
  "versionContent": [{"profile": "LEDGER", "version": 1, "lines": 57, "columns": 132,
                      "notes": {)" +
           notes + R"(}}],
  "archiveGroups": ["ARCH1", "ARCH2"],
  "departments": ["ACCOUNTS", "SALES"],
  "importFiles": ["A.TXT", "B.TXT"],
  "importProfiles": [{"name": "IMP1", "fileName": "A.TXT", "profile": "LEDGER"},
                     {"name": "IMP2", "fileName": "B.TXT", "profile": "LEDGER"}],
  "imageMappings": [{"profile": "LEDGER", "application": "IMG", "indexNumber": 1,
                     "indexField": "ACCOUNT", "sub": 0, "maps": [],
                     "numVer": 1, "lastVer": 1, "processVer": 1}],
  "masterIndexes": [{"name": "CUSTNO",
                     "fields": [{"name": "CUSTOMER NUMBER", "type": 2, "length": 10}],
                     "assigned": [)" +
           assigned + R"(],
                     "keys": {)" +
           keys + R"(}},
                    {"name": "OTHER", "keys": {"A": [["LEDGER", 1]]}}],
  "security": {
    "securityGroups": [{"name": "PAYVIEW", "description": "Payroll", "members": ["CLERK"]}],
    "supervisorGroups": [{"name": "LEADS", "members": ["CLERK"]}],
    "supervisions": [{"supervisor": "CLERK", "users": ["OTHER"]}],
    "fields": [{"name": "REGION", "description": "Region"},
               {"name": "SPARE", "description": "Spare"}],
    "fieldValues": [{"owner": "OTHER", "field": "REGION", "value": "NORTH"}],
    "indexes": [{"owner": "OTHER", "profile": "LEDGER", "number": 1,
                 "criteria": [{"indexField": 0, "compare": 1, "securityField": "REGION",
                               "connector": 3, "order": 0}]}]
  },
  "customIndexes": [{"id": 1, "description": "Ledger", "table": "LEDGER", "fields": "A",
                     "orderBy": "A", "users": ["ADMIN"], "profiles": ["LEDGER"],
                     "script": ["Sub Form_Load", "End Sub"],
                     "matches": [["LEDGER", 1, 1, 1, "ROW A"], ["LEDGER", 1, 2, 1, "ROW B"]]}]
})";
}

// ---- calling a member late-bound, by its table entry ----

// One argument: a value, or a place the member writes into.
struct Arg {
    enum Kind { Text, Long, Missing, Out, OutText, OutLong, Permissions } kind;
    std::u16string text;
    std::int32_t number = 0;
};
Arg s(std::u16string text)
{
    return {Arg::Text, std::move(text), 0};
}
Arg l(std::int32_t n)
{
    return {Arg::Long, {}, n};
}
const Arg m{Arg::Missing, {}, 0};
const Arg o{Arg::Out, {}, 0};
const Arg ob{Arg::OutText, {}, 0};
const Arg ol{Arg::OutLong, {}, 0};
// A whole record of command permissions, each 0.
const Arg perms{Arg::Permissions, {}, 0};

Variant permissionRecord()
{
    constexpr LONG kValues = 32;
    Variant v;
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, kValues);
    for (LONG i = 0; i < kValues; ++i) {
        const std::int32_t zero = 0;
        SafeArrayPutElement(array, &i, &zero);
    }
    v.vt = static_cast<VARTYPE>(VT_ARRAY | VT_I4);
    v.parray = array;
    return v;
}

// What a call came to: its HRESULT, its result (the status of a method), and what it
// wrote into its out arguments.
struct Outcome {
    HRESULT hr = win::S_OK;
    // The text of the error a failed call raised, and the code of its kind.
    std::u16string error;
    qvlink::ErrorCode code = qvlink::ErrorCode::None;
    Variant result;
    std::vector<Variant> outs;
    std::vector<Bstr> texts;

    // The status a method returned (or a number a property gave); -2 for anything else.
    std::int32_t status() const { return result.vt == VT_I4 ? result.lVal : -2; }
    // Whether a call stored no answer: no name in its result, nothing in its out arguments
    // (the index page walks hand out an unbound page object in every case).
    bool nothing(bool unboundObjects) const
    {
        if (result.vt == VT_BSTR && result.bstrVal && SysStringLen(result.bstrVal) > 0)
            return false;
        for (const Variant& v : outs)
            if (v.vt != VT_EMPTY && !(unboundObjects && v.vt == VT_DISPATCH)) return false;
        for (const Bstr& t : texts)
            if (t.get() && SysStringLen(t.get()) > 0) return false;
        return true;
    }
};

// "get:Name", "put:Name" or the method's name.
std::string keyOf(const DispatchMember& member)
{
    switch (member.kind) {
    case MemberKind::PropGet: return "get:" + std::string(member.name);
    case MemberKind::PropPut: return "put:" + std::string(member.name);
    case MemberKind::Method: return std::string(member.name);
    }
    return {};
}

Outcome invoke(IDispatch* object, std::span<const DispatchMember> table, const std::string& key,
               const std::vector<Arg>& args)
{
    Outcome outcome;
    const DispatchMember* member = nullptr;
    for (const DispatchMember& entry : table)
        if (keyOf(entry) == key) member = &entry;
    EXPECT_NE(member, nullptr) << key;
    if (!member || !object) {
        outcome.hr = win::E_FAIL;
        return outcome;
    }
    outcome.outs.resize(args.size());
    outcome.texts.resize(args.size());
    std::vector<std::int32_t> longs(args.size(), 0);
    std::vector<Variant> reversed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Arg& a = args[i];
        Variant v;
        switch (a.kind) {
        case Arg::Text: v = Variant(Bstr(a.text)); break;
        case Arg::Long: v = Variant(a.number); break;
        case Arg::Missing: v = Variant::missing(); break;
        case Arg::Out: v = Variant::byRef(&outcome.outs[i]); break;
        case Arg::OutText: v = Variant::byRef(outcome.texts[i].out()); break;
        case Arg::OutLong: v = Variant::byRef(&longs[i]); break;
        case Arg::Permissions: v = permissionRecord(); break;
        }
        reversed.insert(reversed.begin(), std::move(v));
    }
    DispatchDriver driver(object);
    const CallStatus status =
        driver.invoke(member->dispid, static_cast<WORD>(member->kind),
                      member->kind == MemberKind::PropPut, reversed, &outcome.result);
    outcome.hr = status.hr;
    outcome.error = status.error.description;
    outcome.code = static_cast<qvlink::ErrorCode>(status.error.helpContext);
    return outcome;
}

// ---- the objects the members belong to ----

enum class Target {
    Client,
    Version,    // version 1 of LEDGER
    PdfVersion, // version 2 of LEDGER, a PDF
    ReportPage,
    IndexPage,
    UserTemplates,
    ProfileInfo,
    GroupInfo,
    UserInfo,
    SecurityGroup,
    SupervisorGroup,
    SecurityIndex,
    MasterIndex,
    ReportProfile,
    ExportTemplate,   // "Budget" of version 1 of LEDGER
    PlainMasterIndex, // one no report profile is assigned to
    SecurityField,
    SecurityFieldValue,
    UserProfile,
    ImportProfile,
    LogonDefaults,
};

struct Interface {
    const char* name;
    std::span<const DispatchMember> table;
};

template <class I> Interface interfaceOf(const char* name)
{
    return {name, std::span<const DispatchMember>(dispatchTableOf<I>)};
}

// Every interface of the type library.
const std::vector<Interface>& interfaces()
{
    static const std::vector<Interface> all = {
        interfaceOf<IClient>("IClient"),
        interfaceOf<IReportVersion>("IReportVersion"),
        interfaceOf<IIndexDef>("IIndexDef"),
        interfaceOf<IIndexFld>("IIndexFld"),
        interfaceOf<IReportPage>("IReportPage"),
        interfaceOf<IIndexPage>("IIndexPage"),
        interfaceOf<IIndexVal>("IIndexVal"),
        interfaceOf<ISearchFldCriteria>("ISearchFldCriteria"),
        interfaceOf<ISearchCriteriaCollection>("ISearchCriteriaCollection"),
        interfaceOf<IIndexValueCollection>("IIndexValueCollection"),
        interfaceOf<IIndexDefCollection>("IIndexDefCollection"),
        interfaceOf<IMasterIndexFld>("IMasterIndexFld"),
        interfaceOf<IMasterIndexDef>("IMasterIndexDef"),
        interfaceOf<IMasterIndexReport>("IMasterIndexReport"),
        interfaceOf<IMasterIndexDefCol>("IMasterIndexDefCol"),
        interfaceOf<IMasterIndexRptCol>("IMasterIndexRptCol"),
        interfaceOf<IUserProfile>("IUserProfile"),
        interfaceOf<IImageMapping>("IImageMapping"),
        interfaceOf<IImportProfile>("IImportProfile"),
        interfaceOf<IExportTemplate>("IExportTemplate"),
        interfaceOf<IExportField>("IExportField"),
        interfaceOf<IExportTestField>("IExportTestField"),
        interfaceOf<IReportProfile>("IReportProfile"),
        interfaceOf<IReportCatalog>("IReportCatalog"),
        interfaceOf<ITestFld>("ITestFld"),
        interfaceOf<IReportId>("IReportId"),
        interfaceOf<IMasterIndexAssignedProfIndex>("IMasterIndexAssignedProfIndex"),
        interfaceOf<ILogonDefaults>("ILogonDefaults"),
        interfaceOf<IReportGroupInfo>("IReportGroupInfo"),
        interfaceOf<IReportProfileInfo>("IReportProfileInfo"),
        interfaceOf<IUserProfileInfo>("IUserProfileInfo"),
        interfaceOf<IServerInfo>("IServerInfo"),
        interfaceOf<ISecurityGroup>("ISecurityGroup"),
        interfaceOf<ISupervisorGroup>("ISupervisorGroup"),
        interfaceOf<ISecurityField>("ISecurityField"),
        interfaceOf<ISecurityFieldValue>("ISecurityFieldValue"),
        interfaceOf<ISecurityIndexCriteria>("ISecurityIndexCriteria"),
        interfaceOf<ISecurityIndexInfo>("ISecurityIndexInfo"),
        interfaceOf<ISecurityIndex>("ISecurityIndex"),
        interfaceOf<IUserExpTempList>("IUserExpTempList"),
    };
    return all;
}

const Interface& interfaceNamed(const std::string& name)
{
    for (const Interface& i : interfaces())
        if (name == i.name) return i;
    ADD_FAILURE() << "no interface " << name;
    return interfaces().front();
}

// ---- the members that read, with their drivers ----

enum class Refusal { Raises, NotThere, Code };

struct Call {
    std::string key;
    std::vector<Arg> args;
};

struct Reading {
    const char* iface;
    std::string key;
    std::vector<Arg> args;
    Refusal refusal;
    Target target;
    // Calls on the target, without a fault, that bring the member to a step that asks the
    // server (the edge of a page held).
    std::vector<Call> before = {};
    // Repeat the member itself without a fault until it answers the end (status not 0).
    bool toEnd = false;
    // The calls of `before` repeated this many times (a walk to a page's edge).
    int repeatLast = 0;
    // For Code: the status a success gives.
    std::int32_t success = 0;
    // The requests (1 for the first) whose failure the member answers all the same, with
    // what they bring told by other members.
    std::set<std::size_t> answeredAnyway = {};
};

std::vector<Reading> readingMembers()
{
    const Target C = Target::Client;
    const Target V = Target::Version;
    const Refusal R = Refusal::Raises;
    const Refusal N = Refusal::NotThere;
    const Refusal K = Refusal::Code;
    const auto first = [](std::string key, std::vector<Arg> args) {
        return std::vector<Call>{{std::move(key), std::move(args)}};
    };
    std::vector<Reading> rows = {
        // Catalogue walks: a Next after the walk's last entry, a Prev before its first,
        // asks for a page.
        {"IClient", "GetFirstGroup", {o, m}, R, C},
        {"IClient", "GetLastGroup", {o, m}, R, C},
        {"IClient", "GoToGroup", {s(u"SALES"), o, m}, R, C},
        {"IClient", "GetNextGroup", {o}, R, C, first("GetLastGroup", {o, m})},
        {"IClient", "GetPrevGroup", {o}, R, C, first("GetFirstGroup", {o, m})},
        {"IClient", "GetFirstReportProfile", {s(u""), o, o}, R, C},
        {"IClient", "GetLastReportProfile", {s(u""), o, o}, R, C},
        {"IClient", "GoToReportProfile", {s(u""), s(u"LEDGER"), o, o}, R, C},
        {"IClient",
         "GetNextReportProfile",
         {o, o},
         R,
         C,
         first("GetLastReportProfile", {s(u""), o, o})},
        {"IClient",
         "GetPrevReportProfile",
         {o, o},
         R,
         C,
         first("GetFirstReportProfile", {s(u""), o, o})},
        {"IClient", "GetFirstVersion", {s(u"ARCHIVE"), o}, R, C},
        {"IClient", "GetLastVersion", {s(u"ARCHIVE"), o}, R, C},
        {"IClient", "GoToVersion", {s(u"ARCHIVE"), l(6), o}, R, C},
        {"IClient", "GetNextVersion", {o}, R, C, first("GetLastVersion", {s(u"ARCHIVE"), o})},
        {"IClient", "GetPrevVersion", {o}, R, C, first("GetFirstVersion", {s(u"ARCHIVE"), o})},
        {"IClient", "GetFirstUserID", {o, o}, R, C},
        {"IClient", "GetNextUserID", {o, o}, R, C, first("GetFirstUserID", {o, o}), true},
        {"IClient", "GetFirstImportFileName", {s(u""), o}, R, C},
        {"IClient", "GetFirstIndexDef", {s(u"LEDGER"), o}, R, C},
        {"IClient", "GetLastIndexDef", {s(u"LEDGER"), o}, R, C},
        {"IClient", "GetFirstMasterIndex", {o}, R, C},
        {"IClient", "GetLastMasterIndex", {o}, R, C},
        {"IClient", "GetNextMasterIndex", {o}, R, C, first("GetLastMasterIndex", {o})},
        {"IClient", "GetPrevMasterIndex", {o}, R, C, first("GetFirstMasterIndex", {o})},
        {"IClient", "GetFirstMasterMatch", {s(u"CUSTNO"), s(u"K0001"), o}, R, C},
        {"IClient", "GetLastMasterMatch", {s(u"CUSTNO"), s(u"K0001"), o}, R, C},
        {"IClient",
         "GetNextMasterMatch",
         {o},
         R,
         C,
         first("GetLastMasterMatch", {s(u"CUSTNO"), s(u"K0001"), o})},
        {"IClient",
         "GetPrevMasterMatch",
         {o},
         R,
         C,
         first("GetFirstMasterMatch", {s(u"CUSTNO"), s(u"K0001"), o})},
        {"IClient", "GetFirstImportProfile", {o}, R, C},
        {"IClient", "GetLastImportProfile", {o}, R, C},
        {"IClient", "GetNextImportProfile", {o}, R, C, first("GetLastImportProfile", {o})},
        {"IClient", "GetPrevImportProfile", {o}, R, C, first("GetFirstImportProfile", {o})},
        {"IClient", "GetImportProfile", {s(u"IMP1"), o}, R, C},
        {"IClient", "GetFirstMasterIndexData", {s(u"CUSTNO"), o, m}, R, C},
        {"IClient", "GetLastMasterIndexData", {s(u"CUSTNO"), o, m}, R, C},
        {"IClient",
         "GetNextMasterIndexData",
         {o},
         R,
         C,
         {{"GetFirstMasterIndexData", {s(u"CUSTNO"), o, m}}, {"GetNextMasterIndexData", {o}}},
         false,
         999},
        {"IClient",
         "GetPrevMasterIndexData",
         {o},
         R,
         C,
         {{"GetLastMasterIndexData", {s(u"CUSTNO"), o, m}}, {"GetPrevMasterIndexData", {o}}},
         false,
         999},
        {"IClient", "GetFirstReportGroupInfo", {o}, R, C},
        {"IClient",
         "GetNextReportGroupInfo",
         {o},
         R,
         C,
         first("GetFirstReportGroupInfo", {o}),
         true},
        {"IClient", "GetFirstReportProfileInfo", {o}, R, C},
        {"IClient", "GetLastReportProfileInfo", {o}, R, C},
        {"IClient", "GoToReportProfileInfo", {s(u"LEDGER"), o}, R, C},
        {"IClient", "GetNextReportProfileInfo", {o}, R, C, first("GetLastReportProfileInfo", {o})},
        {"IClient", "GetPrevReportProfileInfo", {o}, R, C, first("GetFirstReportProfileInfo", {o})},
        {"IClient", "GetFirstUserProfileInfo", {o}, R, C},
        {"IClient",
         "GetNextUserProfileInfo",
         {o},
         R,
         C,
         first("GetFirstUserProfileInfo", {o}),
         true},
        {"IClient", "GetReportGroupInfo", {s(u"SALES"), o}, R, C},
        {"IClient", "GetReportProfileInfo", {s(u"LEDGER"), o}, R, C},
        {"IClient", "GetUserProfileInfo", {s(u"CLERK"), o}, R, C},
        {"IClient", "GetFirstArchiveGroup", {o}, R, C},
        {"IClient", "GetNextArchiveGroup", {o}, R, C, first("GetFirstArchiveGroup", {o}), true},
        {"IClient", "GetFirstDepartment", {o}, R, C},
        {"IClient", "GetNextDepartment", {o}, R, C, first("GetFirstDepartment", {o}), true},
        {"IClient", "GetFirstSecurityGroupName", {o, m}, R, C},
        {"IClient",
         "GetNextSecurityGroupName",
         {o, m},
         R,
         C,
         first("GetFirstSecurityGroupName", {o, m}),
         true},
        {"IClient", "GetFirstSupervisorGroupName", {o, m}, R, C},
        {"IClient",
         "GetNextSupervisorGroupName",
         {o, m},
         R,
         C,
         first("GetFirstSupervisorGroupName", {o, m}),
         true},
        {"IClient", "GetSecurityGroup", {s(u"PAYVIEW"), o}, R, C},
        {"IClient", "GetSupervisorGroup", {s(u"LEADS"), o}, R, C},
        {"IClient", "CreateSecurityGroup", {s(u"NEWGROUP"), o}, R, C},
        {"IClient", "CreateSupervisorGroup", {s(u"NEWGROUP"), o}, R, C},
        {"IClient", "GetFirstSecurityField", {o}, R, C},
        {"IClient", "GetNextSecurityField", {o}, R, C, first("GetFirstSecurityField", {o}), true},
        {"IClient", "CreateSecurityField", {s(u"NEWFIELD"), o}, R, C},
        {"IClient", "GetSecurityField", {s(u"REGION"), o}, R, C},
        {"IClient", "GetFirstSecurityFieldValue", {s(u"OTHER"), o}, R, C},
        {"IClient",
         "GetNextSecurityFieldValue",
         {o},
         R,
         C,
         first("GetFirstSecurityFieldValue", {s(u"OTHER"), o}),
         true},
        {"IClient", "CreateSecurityFieldValue", {s(u"OTHER"), s(u"REGION"), s(u"SOUTH"), o}, R, C},
        {"IClient", "GetSecurityFieldValue", {s(u"OTHER"), s(u"REGION"), s(u"NORTH"), o}, R, C},
        {"IClient", "GetFirstSupervisedUser", {s(u"CLERK"), ob}, R, C},
        {"IClient",
         "GetNextSupervisedUser",
         {ob},
         R,
         C,
         first("GetFirstSupervisedUser", {s(u"CLERK"), ob}),
         true},
        {"IClient", "GetFirstSecurityIndexInfo", {s(u"OTHER"), o}, R, C},
        {"IClient",
         "GetNextSecurityIndexInfo",
         {o},
         R,
         C,
         first("GetFirstSecurityIndexInfo", {s(u"OTHER"), o}),
         true},
        {"IClient", "GetSecurityIndex", {s(u"OTHER"), s(u"LEDGER"), l(1), o}, R, C},
        {"IClient", "GetFirstCustomMatch", {s(u"A"), s(u"A"), s(u"A"), o}, R, C},
        {"IClient",
         "GetNextCustomMatch",
         {o},
         R,
         C,
         first("GetFirstCustomMatch", {s(u"A"), s(u"A"), s(u"A"), o}),
         true},
        {"IClient", "GetFirstCustomMatch2", {s(u"A"), s(u"A"), s(u"A"), o}, R, C},
        {"IClient",
         "GetNextCustomMatch2",
         {o},
         R,
         C,
         first("GetFirstCustomMatch2", {s(u"A"), s(u"A"), s(u"A"), o}),
         true},
        {"IClient", "GetFirstReportProfileForUser", {s(u"SALES"), s(u"CLERK"), o, o}, R, C},
        {"IClient",
         "GetNextReportProfileForUser",
         {s(u"CLERK"), o, o},
         R,
         C,
         first("GetFirstReportProfileForUser", {s(u"SALES"), s(u"CLERK"), o, o}),
         true},
        {"IClient", "GetLogonDefaults", {o}, R, C},
        // Lookups whose "not there" the server says by a refusal.
        // The rights that did not come as the version opened are told by each right member,
        // and a connection lost under them by the version's next request.
        {"IClient", "OpenReport", {s(u"LEDGER"), l(1), o}, N, C, {}, false, 0, 0, {3}},
        {"IClient", "GetUserProfile", {s(u"CLERK"), o}, N, C},
        {"IClient", "GetImageMapping", {s(u"LEDGER"), o}, N, C},
        {"IClient", "GetReportDefinition", {s(u"LEDGER"), o}, N, C},
        {"IClient", "GetMasterIndexDef", {s(u"CUSTNO"), o}, N, C},
        {"IClient", "GetReportVersion", {s(u"LEDGER"), l(1), o}, N, C},
        {"IClient", "GetCIDInfoUser", {s(u"ADMIN"), o, o, o, o, o}, N, C},
        {"IClient", "GetCIDInfoReport", {s(u"LEDGER"), o, o, o, o, o}, N, C},
        {"IClient", "GetCIDScript", {l(1), o}, N, C},
        {"IClient", "GetGenDefaultCmdSecurity", {o, ob}, N, C},
        {"IClient", "GetUserDefaultCmdSecurity", {s(u"CLERK"), o, ob}, N, C},
        {"IClient", "GetProfileDefaultCmdSecurity", {s(u"LEDGER"), o, ob}, N, C},
        {"IClient", "GetUserRptProfileCmdSecurity", {s(u"CLERK"), s(u"LEDGER"), o, ob}, N, C},
        {"IClient", "GetRemoteGenDefaultCmdSecurity", {o, ob}, N, C},
        {"IClient", "GetRemoteUserDefaultCmdSecurity", {s(u"CLERK"), o, ob}, N, C},
        {"IClient", "GetRemoteProfileDefaultCmdSecurity", {s(u"LEDGER"), o, ob}, N, C},
        {"IClient", "GetRemoteUserRptProfileCmdSecurity", {s(u"CLERK"), s(u"LEDGER"), o, ob}, N, C},
        // Its answer is a number the success carries; any failure is -1.
        {"IClient", "FileExists", {s(u"A.TXT"), l(1), ol}, K, C},

        // The report version.
        {"IReportVersion", "GetPageData", {l(3), o}, N, V},
        {"IReportVersion", "GetPage", {l(3), o}, N, V},
        {"IReportVersion", "GetFirstPage", {o}, N, V},
        {"IReportVersion", "GetLastPage", {o}, N, V},
        {"IReportVersion", "GetNextpage", {o}, N, V, first("GetFirstPage", {o})},
        {"IReportVersion", "GetPrevPage", {o}, N, V, first("GetPage", {l(3), o})},
        {"IReportVersion", "TextSearch", {s(u"LEDGER"), o}, N, V},
        {"IReportVersion", "SearchIndex", {s(u""), o}, R, V, first("OpenIndex", {l(1)})},
        {"IReportVersion", "OpenIndex", {l(1)}, K, V},
        {"IReportVersion", "Ping", {l(7)}, K, V, {}, false, 0, 7},
        {"IReportVersion", "GetFirstIndex", {l(1), o, o}, R, V},
        {"IReportVersion", "GetLastIndex", {l(1), o, o}, R, V},
        {"IReportVersion", "GetNextIndex", {o}, R, V, first("GetLastIndex", {l(1), o, o})},
        {"IReportVersion", "GetPrevIndex", {o}, R, V, first("GetFirstIndex", {l(1), o, o})},
        {"IReportVersion", "GetFirstIndexPage", {o, m}, N, V, first("OpenIndex", {l(1)})},
        {"IReportVersion", "GetLastIndexPage", {o, m}, N, V, first("OpenIndex", {l(1)})},
        {"IReportVersion",
         "GetNextIndexPage",
         {o},
         N,
         V,
         {{"OpenIndex", {l(1)}}, {"GetFirstIndexPage", {o, m}}}},
        {"IReportVersion",
         "GetPrevIndexPage",
         {o},
         N,
         V,
         {{"OpenIndex", {l(1)}}, {"GetLastIndexPage", {o, m}}}},
        {"IReportVersion", "GetIndexPage", {o, m, m}, N, V, first("OpenIndex", {l(1)})},
        {"IReportVersion", "GetFirstPageNumWithAnnotation", {o}, R, V},
        {"IReportVersion",
         "GetNextPageNumWithAnnotation",
         {o},
         R,
         V,
         {{"GetFirstPageNumWithAnnotation", {o}}, {"GetNextPageNumWithAnnotation", {o}}},
         false,
         999},
        {"IReportVersion", "GetFirstExportTemplateInfo", {o, o, o}, R, V},
        {"IReportVersion",
         "GetNextExportTemplateInfo",
         {o, o, o},
         R,
         V,
         first("GetFirstExportTemplateInfo", {o, o, o}),
         true},
        {"IReportVersion", "GetExportTemplate", {s(u"Budget"), o}, R, V},
        {"IReportVersion", "get:FormOverlay", {}, R, V},
        {"IReportVersion", "ReportIsPDF", {}, R, Target::PdfVersion},
        {"IReportVersion", "get_PdfReport", {}, N, Target::PdfVersion},
        {"IReportVersion", "get_PdfPage", {}, N, Target::PdfVersion, first("GetFirstPage", {o})},
        {"IReportVersion", "get_EmailFile", {l(0), l(0), l(0), l(0), s(u"1")}, R, V},
        {"IReportVersion", "get_PDFRangeEmailFile", {s(u"1")}, R, Target::PdfVersion},

        // The objects handed out.
        {"IReportPage", "GetAnnotation", {o}, R, Target::ReportPage},
        {"IIndexPage", "GetAnnotation", {o}, R, Target::IndexPage},
        {"IUserExpTempList", "GetFirstExportTemplate", {o, o}, R, Target::UserTemplates},
        {"IReportProfileInfo", "GetFirstGroupName", {o}, R, Target::ProfileInfo},
        {"IReportProfileInfo",
         "GetNextGroupName",
         {o},
         R,
         Target::ProfileInfo,
         first("GetFirstGroupName", {o})},
        {"IReportGroupInfo", "GetFirstReportProfileName", {o}, R, Target::GroupInfo},
        {"IReportGroupInfo",
         "GetNextReportProfileName",
         {o},
         R,
         Target::GroupInfo,
         {{"GetFirstReportProfileName", {o}}, {"GetNextReportProfileName", {o}}}},
        {"IReportGroupInfo", "GetFirstUserID", {o}, R, Target::GroupInfo},
        {"IReportGroupInfo",
         "GetNextUserID",
         {o},
         R,
         Target::GroupInfo,
         {{"GetFirstUserID", {o}}, {"GetNextUserID", {o}}}},
        {"IUserProfileInfo", "GetFirstGroupName", {o}, R, Target::UserInfo},
        {"IUserProfileInfo",
         "GetNextGroupName",
         {o},
         R,
         Target::UserInfo,
         first("GetFirstGroupName", {o})},
        {"ISecurityGroup", "GetFirstMemberName", {o}, R, Target::SecurityGroup},
        {"ISupervisorGroup", "GetFirstMemberName", {o}, R, Target::SupervisorGroup},
        {"ISecurityIndex", "GetFirstCriteria", {o}, R, Target::SecurityIndex},
        {"IMasterIndexDef",
         "GetNextAssignedProfileIndex",
         {o},
         R,
         Target::MasterIndex,
         {{"GetFirstAssignedProfileIndex", {o}}, {"GetNextAssignedProfileIndex", {o}}},
         false,
         8},
        {"IReportProfile", "get:FormOverlay", {}, R, Target::ReportProfile},
    };
    return rows;
}

// The members that neither read from the server nor store there, by interface: values the
// object holds (set, read or stepped through after a read), the server registrations of the
// machine (kept by the library on this machine, stored or removed there), the logon members
// (a failure is a status code of its own, never an answer), and changes made in the object
// alone (assignments and members added, sent by the object's store).
const std::map<std::string, std::set<std::string>>& notReading()
{
    static const std::map<std::string, std::set<std::string>> members = {
        {"IClient",
         {// page hooks, registrations, logon
          "OnStartPage", "OnEndPage", "Logon", "LogonLanClient", "LogonWebClient", "ChannelConnect",
          "GetFirstServer", "GetNextServer", "RemoveServer", "GetServerInfo", "CreateServerInfo",
          "get:ServerAddress", "get:LogonServerPort", "get:ReportServerPort", "get:ServerName",
          // values of the session
          "get:AuthorityLevel", "get:PassWord", "get:UserName", "get:Department", "get:ClientID",
          "put:ClientID", "get:ShowLogon", "IsClientLocal", "get:LogonEnded", "IsConnected",
          // steps through a list read whole by its GetFirst
          "GetNextIndexDef", "GetPrevIndexDef", "GetNextImportFileName",
          // new objects, stored by their own members
          "CreateUserProfile", "CreateImportProfile", "CreateReportDefinition",
          "CreateMasterIndexDef", "CreateReportGroupInfo", "CreateSearchCriteria",
          "CreateSecurityIndex"}},
        {"IReportVersion",
         {// values the open reply and the rights request brought
          "get:PageCount", "get:Version", "get:profile", "get:FontName", "get:FontSize",
          "get:FontBold", "get:OverlayX", "get:OverlayY", "get:OverlayWidth", "get:OverlayHeight",
          "IsPrintAllowed", "IsEmailAllowed", "IsViewAnnotationsAllowed",
          "IsUpdateAnnotationsAllowed", "IsDeleteAnnotationsAllowed", "IsExportAllowed",
          "IsOverlayAllowed", "IsNotifyAllowed", "IsCopyToClipboardAllowed",
          "IsExportTemplateAllowed", "IsConnected",
          // index definitions loaded when the version opened
          "GetFirstIndexDef", "GetNextIndexDef", "GetPrevIndexDef", "GetLastIndexDef",
          // local objects and files
          "CancelRequest", "CreateSearchCriteria", "CreateExportTemplate",
          "CreateUserExportTemplateList", "delete_EmailFile", "get_PdfPassword"}},
        {"IReportPage", {"get:Data", "get:Length", "get:Number", "get:Offset"}},
        {"IIndexPage",
         {"get:Column", "get:Row", "get:FirstFieldLength", "GetIndexValue", "get:Data",
          "get:Length", "get:Number", "get:Offset", "get:FieldLength"}},
        {"IUserExpTempList",
         {"GetNextExportTemplate", "AssignExportTemplate", "UnassignExportTemplate"}},
        {"IReportProfileInfo",
         {"get:Name", "get:Description", "AssignReportGroup", "UnassignReportGroup"}},
        {"IReportGroupInfo",
         {"get:Name", "put:Name", "AssignUser", "UnassignUser", "AssignReportProfile",
          "UnassignReportProfile"}},
        {"IUserProfileInfo", {"get:UserID", "AssignReportGroup", "UnassignReportGroup"}},
        {"ISecurityGroup",
         {"get:Name", "get:Description", "put:Description", "GetNextMemberName", "AddMember",
          "RemoveMember", "RemoveAll"}},
        {"ISupervisorGroup",
         {"get:Name", "get:Description", "put:Description", "GetNextMemberName", "AddMember",
          "RemoveMember", "RemoveAll"}},
        {"ISecurityIndex",
         {"get:Owner", "get:ReportName", "get:IndexNumber", "get:IndexName", "AddSecurityCriteria",
          "GetNextCriteria", "RemoveCriteria", "RemoveAll"}},
        {"ISecurityField", {"get:Name", "get:Description", "put:Description"}},
        {"ISecurityFieldValue", {"get:Name", "get:Value", "put:Value"}},
        {"IMasterIndexDef",
         {"get:FieldCount", "get:Name", "put:Name", "GetIndexField", "CreateIndexField",
          "GetAssignedProfileIndex", "NewAssignedProfileIndex", "RemoveAssignedProfileIndex",
          "GetFirstAssignedProfileIndex", "DeleteIndexField", "GetFirstIndexField",
          "GetNextIndexField"}},
        {"ILogonDefaults",
         {"get:PasswordMinLength", "put:PasswordMinLength", "get:PasswordDuration",
          "put:PasswordDuration", "get:PasswordNeverExpires", "put:PasswordNeverExpires",
          "get:IdleLogoffTime", "put:IdleLogoffTime", "get:LogonAttempts", "put:LogonAttempts",
          "get:UserIdAsPassword", "put:UserIdAsPassword"}},
        // the definitions an administrator edits: values
        {"IReportProfile",
         {"get:PcRptName",
          "put:PcRptName",
          "get:Description",
          "put:Description",
          "get:ArchGroup",
          "put:ArchGroup",
          "get:DateRow",
          "put:DateRow",
          "get:DateColumn",
          "put:DateColumn",
          "get:DateLength",
          "put:DateLength",
          "get:TimeRow",
          "put:TimeRow",
          "get:TimeColumn",
          "put:TimeColumn",
          "get:TimeLength",
          "put:TimeLength",
          "get:MaxVerToKeep",
          "put:MaxVerToKeep",
          "get:DataValue",
          "put:DataValue",
          "put:FormOverlay",
          "get:HeaderRows",
          "put:HeaderRows",
          "get:FooterRows",
          "put:FooterRows",
          "get:MinVers",
          "put:MinVers",
          "get:MaxVers",
          "put:MaxVers",
          "get:CacheCount",
          "put:CacheCount",
          "get:RepSepOnly",
          "put:RepSepOnly",
          "get:MaxRptToKeep",
          "put:MaxRptToKeep",
          "get:CurrentExt",
          "put:CurrentExt",
          "get:AutoPurgeOption",
          "put:AutoPurgeOption",
          "get:AutoPurge",
          "put:AutoPurge",
          "get:AutoPurgeValue",
          "put:AutoPurgeValue",
          "get:ResourceID",
          "put:ResourceID",
          "get:ReportType",
          "put:ReportType",
          "get:MaxToKeep",
          "put:MaxToKeep",
          "get:CacheType",
          "put:CacheType",
          "get:IndexDefCnt",
          "put:IndexDefCnt",
          "GetIndexDefinition",
          "CreateIndexDefinition",
          "GetReportIdentifier",
          "CreateReportIdentifier",
          "get:RptIDCnt",
          "DeleteIndex",
          "DeleteReportIdentifier",
          "GetFirstIndexDefinition",
          "GetNextIndexDefinition",
          "GetFirstReportIdentifier",
          "GetNextReportIdentifier",
          "GetReportProfileInfo",
          "CreateSearchCriteria",
          "SetReportIDCriteria",
          "GetReportIDCriteria",
          "get:FontName",
          "put:FontName",
          "get:FontSize",
          "put:FontSize",
          "get:FontBold",
          "put:FontBold",
          "get:OverlayX",
          "put:OverlayX",
          "get:OverlayY",
          "put:OverlayY",
          "get:OverlayWidth",
          "put:OverlayWidth",
          "get:OverlayHeight",
          "put:OverlayHeight"}},
        {"IImageMapping",
         {"get:QV_Report",  "put:QV_Report",  "get:JU_App",     "put:JU_App",   "get:QV_IndxNum",
          "put:QV_IndxNum", "get:QV_IndxFld", "put:QV_IndxFld", "get:Map1Type", "put:Map1Type",
          "get:JU_Sub",     "put:JU_Sub",     "get:QV_Map1",    "put:QV_Map1",  "get:QV_Type1",
          "put:QV_Type1",   "get:QV_Len1",    "put:QV_Len1",    "get:Map2Type", "put:Map2Type",
          "get:QV_Map2",    "put:QV_Map2",    "get:QV_Type2",   "put:QV_Type2", "get:QV_Len2",
          "put:QV_Len2",    "get:Map3Type",   "put:Map3Type",   "get:QV_Map3",  "put:QV_Map3",
          "get:QV_Len3",    "put:QV_Len3",    "get:Map4Type",   "put:Map4Type", "get:QV_Type3",
          "put:QV_Type3",   "get:QV_Map4",    "put:QV_Map4",    "get:QV_Type4", "put:QV_Type4",
          "get:QV_Len4",    "put:QV_Len4",    "get:NumVer",     "put:NumVer",   "get:LastVer",
          "put:LastVer",    "get:ProcessVer", "put:ProcessVer"}},
        {"IImportProfile",
         {"get:ProfName",    "put:ProfName",   "get:FileName",   "put:FileName", "get:PcRptName",
          "put:PcRptName",   "get:SourceData", "put:SourceData", "get:CrrtCntl", "put:CrrtCntl",
          "get:LRecl",       "put:LRecl",      "get:FileDate",   "put:FileDate", "get:FileTime",
          "put:FileTime",    "get:FileSize",   "put:FileSize",   "get:AutoImp",  "put:AutoImp",
          "get:BlockLength", "put:BlockLength"}},
        {"IExportTemplate",
         {"get:PcRptName",
          "put:PcRptName",
          "get:Description",
          "put:Description",
          "get:ExportMethod",
          "put:ExportMethod",
          "get:FlagStartApp",
          "put:FlagStartApp",
          "get:ApplName",
          "put:ApplName",
          "get:FlagQuote",
          "put:FlagQuote",
          "get:QuoteChar",
          "put:QuoteChar",
          "get:SepChar",
          "put:SepChar",
          "get:TargetDataDir",
          "put:TargetDataDir",
          "get:TargetDataFile",
          "put:TargetDataFile",
          "get:FlagPassDataFile",
          "put:FlagPassDataFile",
          "get:FlagCollapseData",
          "put:FlagCollapseData",
          "get:HeaderRows",
          "put:HeaderRows",
          "get:FooterRows",
          "put:FooterRows",
          "get:FieldCount",
          "GetExportField",
          "CreateExportField",
          "DeleteExportField",
          "GetFirstExportField",
          "GetNextExportField",
          "get:ExportHeadings",
          "put:ExportHeadings",
          "get:Owner",
          "put:Owner"}},
        {"IUserProfile",
         {"get:AuthorityLevel",
          "put:AuthorityLevel",
          "get:Comments",
          "put:Comments",
          "get:Department",
          "put:Department",
          "get:Name",
          "put:Name",
          "get:UserID",
          "put:UserID",
          "get:Phone",
          "put:Phone",
          "put:PassWord",
          "get:PasswordChangedTime",
          "get:PasswordExpires",
          "put:PasswordExpires",
          "get:PasswordRequiresChange",
          "put:PasswordRequiresChange",
          "get:Enabled",
          "put:Enabled",
          "get:AllAccess",
          "put:AllAccess",
          "get:StartDate",
          "put:StartDate",
          "get:EndDate",
          "put:EndDate",
          "SetExpDateMarker"}},
        {"IServerInfo",
         {"get:Name", "put:Name", "get:Address", "put:Address", "get:LogonServerPort",
          "put:LogonServerPort", "get:ReportServerPort", "put:ReportServerPort", "Update", "Add"}},
    };
    return members;
}

// Interfaces of values alone: their objects hold no session and no report connection
// (each holds what it was handed, or an element of a list read by another member), so no
// member reaches a server.
const std::set<std::string>& valueInterfaces()
{
    static const std::set<std::string> names = {
        "IIndexDef",
        "IIndexFld",
        "ITestFld",
        "IIndexVal",
        "ISearchFldCriteria",
        "ISearchCriteriaCollection",
        "IIndexValueCollection",
        "IIndexDefCollection",
        "IMasterIndexFld",
        "IMasterIndexReport",
        "IMasterIndexDefCol",
        "IMasterIndexRptCol",
        "IExportField",
        "IExportTestField",
        "IReportCatalog",
        "IReportId",
        "IMasterIndexAssignedProfIndex",
        "ISecurityIndexCriteria",
        "ISecurityIndexInfo",
    };
    return names;
}

std::size_t interfacesRegistered()
{
    std::ifstream golden(QVLINK_GOLDEN_REGISTRATION);
    std::size_t count = 0;
    for (std::string line; std::getline(golden, line);)
        if (line.rfind("[Interface\\{", 0) == 0 && line.find("}\\") == std::string::npos) ++count;
    return count;
}

// ---- the members that store ----

// A member that stores on the server or deletes there, with the calls on its object that
// give it something to send.
struct Storing {
    const char* iface;
    std::string key;
    std::vector<Arg> args;
    Target target;
    std::vector<Call> before = {};
};

// `importFile` is a local file ImportFile may send.
std::vector<Storing> storeMembers(const std::u16string& importFile)
{
    const Target C = Target::Client;
    const Target V = Target::Version;
    return {
        {"IClient", "ChangePassword", {s(u"CLERK"), s(u"clerk1"), s(u"clerk2"), l(0)}, C},
        {"IClient", "DeleteUserProfile", {s(u"OTHER")}, C},
        {"IClient", "InsertReportGroup", {s(u"NEWGROUP"), s(u"LEDGER")}, C},
        {"IClient", "DeleteReportGroup", {s(u"SALES"), m}, C},
        {"IClient", "DeleteReportProfile", {s(u"ARCHIVE")}, C},
        {"IClient", "DeleteReportVersion", {s(u"ARCHIVE"), l(5)}, C},
        {"IClient", "DeleteImportProfile", {s(u"IMP2")}, C},
        {"IClient", "DeleteMasterIndexDef", {s(u"OTHER")}, C},
        {"IClient", "ImportFile", {s(importFile), s(u"N"), s(u"A"), l(80), m, s(u"LEDGER")}, C},
        {"IClient", "RecycleReport", {s(u"ARCHIVE"), l(5), m}, C},
        {"IClient", "DeleteSecurityGroup", {s(u"PAYVIEW")}, C},
        {"IClient", "DeleteSupervisorGroup", {s(u"LEADS")}, C},
        {"IClient", "DeleteSecurityField", {s(u"SPARE")}, C},
        {"IClient", "DeleteSecurityFieldValue", {s(u"OTHER"), s(u"REGION"), s(u"NORTH")}, C},
        {"IClient", "AssignSupervisor", {s(u"CLERK"), s(u"ADMIN")}, C},
        {"IClient", "UnassignSupervisor", {s(u"CLERK"), s(u"OTHER")}, C},
        {"IClient", "DeleteSecurityIndex", {s(u"OTHER"), s(u"LEDGER"), l(1)}, C},
        {"IClient", "SetGenDefaultCmdSecurity", {perms, perms}, C},
        {"IClient", "SetUserDefaultCmdSecurity", {s(u"CLERK"), perms, perms}, C},
        {"IClient", "SetProfileDefaultCmdSecurity", {s(u"LEDGER"), perms, perms}, C},
        {"IClient", "SetUserRptProfileCmdSecurity", {s(u"CLERK"), s(u"LEDGER"), perms, perms}, C},
        {"IClient",
         "DeleteUserDefaultCmdSecurity",
         {s(u"CLERK")},
         C,
         {{"SetUserDefaultCmdSecurity", {s(u"CLERK"), perms, perms}}}},
        {"IClient",
         "DeleteProfileDefaultCmdSecurity",
         {s(u"LEDGER")},
         C,
         {{"SetProfileDefaultCmdSecurity", {s(u"LEDGER"), perms, perms}}}},
        {"IClient",
         "DeleteUserRptProfileCmdSecurity",
         {s(u"CLERK"), s(u"LEDGER")},
         C,
         {{"SetUserRptProfileCmdSecurity", {s(u"CLERK"), s(u"LEDGER"), perms, perms}}}},
        {"IReportVersion", "DeleteExportTemplate", {s(u"Totals")}, V},
        {"IReportPage", "SaveAnnotation", {s(u"A NOTE")}, Target::ReportPage},
        {"IReportPage", "DeleteAnnotation", {}, Target::ReportPage},
        {"IIndexPage", "SaveAnnotation", {s(u"A NOTE")}, Target::IndexPage},
        {"IIndexPage",
         "DeleteAnnotation",
         {},
         Target::IndexPage,
         {{"SaveAnnotation", {s(u"A NOTE")}}}},
        {"IExportTemplate", "Update", {}, Target::ExportTemplate},
        {"IUserExpTempList",
         "Update",
         {},
         Target::UserTemplates,
         {{"GetFirstExportTemplate", {o, o}}, {"AssignExportTemplate", {s(u"Totals")}}}},
        {"IReportProfileInfo",
         "Update",
         {},
         Target::ProfileInfo,
         {{"UnassignReportGroup", {s(u"SALES")}}}},
        {"IReportGroupInfo", "Update", {}, Target::GroupInfo, {{"AssignUser", {s(u"OTHER")}}}},
        {"IUserProfileInfo",
         "Update",
         {},
         Target::UserInfo,
         {{"UnassignReportGroup", {s(u"SALES")}}}},
        {"ISecurityGroup", "Update", {}, Target::SecurityGroup, {{"AddMember", {s(u"OTHER")}}}},
        {"ISupervisorGroup", "Update", {}, Target::SupervisorGroup, {{"AddMember", {s(u"OTHER")}}}},
        {"ISecurityIndex", "Update", {}, Target::SecurityIndex},
        {"ISecurityField", "Update", {}, Target::SecurityField},
        {"ISecurityFieldValue", "Update", {s(u"OTHER"), s(u"NORTH")}, Target::SecurityFieldValue},
        {"IMasterIndexDef", "InsertDB", {}, Target::PlainMasterIndex},
        {"ILogonDefaults", "Save", {}, Target::LogonDefaults},
        {"IReportProfile", "Update", {}, Target::ReportProfile},
        {"IReportProfile", "Add", {}, Target::ReportProfile, {{"put:PcRptName", {s(u"NEWREP")}}}},
        {"IImportProfile", "InsertDB", {}, Target::ImportProfile},
        {"IUserProfile", "Update", {}, Target::UserProfile},
        {"IUserProfile",
         "Add",
         {},
         Target::UserProfile,
         {{"put:UserID", {s(u"NEWUSER")}}, {"put:PassWord", {s(u"newpass1")}}}},
    };
}

// ---- the run of one member under one fault ----

struct FaultCase {
    const char* name;
    Fault fault;
};

class ReadingMembersTest : public qvtest::TempRegistryTest {
protected:
    // A stand-in server of its own for each run, so that a fault a run leaves due, or a
    // connection it dropped, cannot reach another.
    void startServer()
    {
        if (server) server->stop();
        server = std::make_unique<testserver::TestServer>(parsed);
        server->start();
        qvtest::registerServer("SERVER1", "TEST", "127.0.0.1", server->logonPort(),
                               server->reportPort());
    }
    void TearDown() override
    {
        if (server) server->stop();
        qvtest::TempRegistryTest::TearDown();
    }

    // A Client of its own, logged on as ADMIN, with a cache directory of its own.
    ComPtr<CClient> logon(qvtest::TempDir& cache)
    {
        win::RegKey key;
        EXPECT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        EXPECT_EQ(key.setString("CacheRes", cache.path()), 0);
        ComPtr<CClient> client = makeObject<CClient>();
        std::int32_t istat = 9;
        EXPECT_EQ(client->LogonLanClient(Bstr(u"TEST").get(), Bstr(u"ADMIN").get(),
                                         Bstr(u"admin1").get(), Variant::missing(),
                                         Variant::missing(), &istat),
                  win::S_OK);
        EXPECT_EQ(istat, 0);
        return client;
    }

    // The object a row's member belongs to, made without a fault.
    ComPtr<IDispatch> target(Target t, CClient& client, std::vector<Variant>& keep)
    {
        IDispatch* c = static_cast<IDispatch*>(static_cast<IClient*>(&client));
        const std::span<const DispatchMember> clientTable = dispatchTableOf<IClient>;
        const auto object = [&](const std::string& key, std::vector<Arg> args,
                                std::size_t at) -> ComPtr<IDispatch> {
            Outcome made = invoke(c, clientTable, key, args);
            EXPECT_EQ(made.hr, win::S_OK) << key;
            EXPECT_EQ(made.status(), 0) << key;
            keep.push_back(made.outs[at]);
            const Variant& v = keep.back();
            return ComPtr<IDispatch>(v.vt == VT_DISPATCH ? v.pdispVal : nullptr);
        };
        const auto version = [&](std::int32_t number) {
            return object("OpenReport", {s(u"LEDGER"), l(number), o}, 2);
        };
        const auto fromVersion = [&](const std::string& key, std::vector<Arg> args,
                                     std::size_t at) -> ComPtr<IDispatch> {
            ComPtr<IDispatch> v = version(1);
            keep.push_back(Variant(v.get()));
            if (key == "GetFirstIndexPage")
                (void)invoke(v.get(), dispatchTableOf<IReportVersion>, "OpenIndex", {l(1)});
            Outcome made = invoke(v.get(), dispatchTableOf<IReportVersion>, key, args);
            EXPECT_EQ(made.hr, win::S_OK) << key;
            EXPECT_EQ(made.status(), 0) << key;
            keep.push_back(made.outs[at]);
            const Variant& out = keep.back();
            return ComPtr<IDispatch>(out.vt == VT_DISPATCH ? out.pdispVal : nullptr);
        };
        switch (t) {
        case Target::Client: return ComPtr<IDispatch>(c);
        case Target::Version: return version(1);
        case Target::PdfVersion: return version(2);
        case Target::ReportPage: return fromVersion("GetPage", {l(3), o}, 1);
        case Target::IndexPage: return fromVersion("GetFirstIndexPage", {o, m}, 0);
        case Target::UserTemplates: return fromVersion("CreateUserExportTemplateList", {o}, 0);
        case Target::ProfileInfo: return object("GetReportProfileInfo", {s(u"LEDGER"), o}, 1);
        case Target::GroupInfo: return object("GetReportGroupInfo", {s(u"SALES"), o}, 1);
        case Target::UserInfo: return object("GetUserProfileInfo", {s(u"CLERK"), o}, 1);
        case Target::SecurityGroup: return object("GetSecurityGroup", {s(u"PAYVIEW"), o}, 1);
        case Target::SupervisorGroup: return object("GetSupervisorGroup", {s(u"LEADS"), o}, 1);
        case Target::SecurityIndex:
            return object("GetSecurityIndex", {s(u"OTHER"), s(u"LEDGER"), l(1), o}, 3);
        case Target::MasterIndex: return object("GetMasterIndexDef", {s(u"CUSTNO"), o}, 1);
        case Target::ReportProfile: return object("GetReportDefinition", {s(u"LEDGER"), o}, 1);
        case Target::PlainMasterIndex: return object("GetMasterIndexDef", {s(u"OTHER"), o}, 1);
        case Target::ExportTemplate: return fromVersion("GetExportTemplate", {s(u"Budget"), o}, 1);
        case Target::SecurityField: return object("GetSecurityField", {s(u"REGION"), o}, 1);
        case Target::SecurityFieldValue:
            return object("GetSecurityFieldValue", {s(u"OTHER"), s(u"REGION"), s(u"NORTH"), o}, 3);
        case Target::UserProfile: return object("GetUserProfile", {s(u"CLERK"), o}, 1);
        case Target::ImportProfile: return object("GetImportProfile", {s(u"IMP1"), o}, 1);
        case Target::LogonDefaults: return object("GetLogonDefaults", {o}, 0);
        }
        return nullptr;
    }

    // A stand-in server of the row's own, logged on to, and the object whose member the row
    // calls, with what it needs kept alive.
    struct Opened {
        qvtest::TempDir cache;
        ComPtr<CClient> client;
        std::vector<Variant> keep;
        ComPtr<IDispatch> object;
        std::span<const DispatchMember> table;
    };
    template <class Row> void open(Opened& opened, const Row& row)
    {
        startServer();
        opened.client = logon(opened.cache);
        opened.object = target(row.target, *opened.client, opened.keep);
        EXPECT_TRUE(opened.object) << row.key;
        opened.table = interfaceNamed(row.iface).table;
    }

    // What a reading member answered and the requests it sent.
    struct Ran {
        Outcome outcome;
        std::vector<testserver::Request> sent;
    };

    // The row's member called on a stand-in server of its own, with `fault` (when given)
    // due on its requests.
    Ran run(const Reading& row, const std::optional<Fault>& fault)
    {
        Opened opened;
        open(opened, row);
        IDispatch* object = opened.object.get();
        const std::span<const DispatchMember> table = opened.table;
        for (std::size_t i = 0; i < row.before.size(); ++i) {
            const Call& call = row.before[i];
            const int times = i + 1 == row.before.size() && row.repeatLast > 0 ? row.repeatLast : 1;
            for (int n = 0; n < times; ++n) {
                Outcome prepared = invoke(object, table, call.key, call.args);
                EXPECT_EQ(prepared.hr, win::S_OK) << call.key;
                EXPECT_EQ(prepared.status(), 0) << call.key << " " << n;
                if (prepared.hr != win::S_OK) break;
            }
        }
        if (row.toEnd) {
            // To the walk's last entry: the next step asks the server for a page.
            for (int n = 0; n < 5000; ++n) {
                Outcome step = invoke(object, table, row.key, row.args);
                EXPECT_EQ(step.hr, win::S_OK) << row.key;
                if (step.hr != win::S_OK || step.status() != 0) break;
            }
        }
        const std::size_t asked = server->requestLog().size();
        if (fault) server->injectFault(*fault);
        Ran ran;
        ran.outcome = invoke(object, table, row.key, row.args);
        const std::vector<testserver::Request> log = server->requestLog();
        ran.sent.assign(log.begin() + static_cast<std::ptrdiff_t>(asked), log.end());
        return ran;
    }

    // What a store member answered and the requests it sent.
    struct Stored {
        Outcome outcome;
        std::vector<testserver::Request> sent;
        // The same member called once more after the first call (`again`).
        std::optional<Outcome> again;
        std::vector<testserver::Request> sentAgain;
    };

    // The row's store member called on a stand-in server of its own, with `fault` (when
    // given) due on its requests; with `again`, called a second time after the first.
    Stored store(const Storing& row, const std::optional<Fault>& fault, bool again = false)
    {
        Opened opened;
        open(opened, row);
        IDispatch* object = opened.object.get();
        const std::span<const DispatchMember> table = opened.table;
        for (const Call& call : row.before) {
            const Outcome prepared = invoke(object, table, call.key, call.args);
            EXPECT_EQ(prepared.hr, win::S_OK) << call.key;
            if (call.key.rfind("put:", 0) != 0) {
                EXPECT_EQ(prepared.status(), 0) << call.key;
            }
        }
        const std::size_t asked = server->requestLog().size();
        if (fault) server->injectFault(*fault);
        Stored stored;
        stored.outcome = invoke(object, table, row.key, row.args);
        const std::vector<testserver::Request> log = server->requestLog();
        stored.sent.assign(log.begin() + static_cast<std::ptrdiff_t>(asked), log.end());
        if (again) {
            stored.again = invoke(object, table, row.key, row.args);
            const std::vector<testserver::Request> later = server->requestLog();
            stored.sentAgain.assign(later.begin() + static_cast<std::ptrdiff_t>(log.size()),
                                    later.end());
        }
        return stored;
    }

    const testserver::Catalogue parsed = testserver::parseCatalogue(catalogue());
    std::unique_ptr<testserver::TestServer> server;
};

} // namespace

namespace {

// What is wrong with the rows and the list of members that do not read, one line each:
// a table entry with neither, one with both, a row or a name that is no member.
std::vector<std::string> coverageFaults(const std::vector<Reading>& readings,
                                        const std::vector<Storing>& stores)
{
    std::vector<std::string> faults;
    std::set<std::string> rows;
    for (const Reading& r : readings)
        if (!rows.insert(std::string(r.iface) + "." + r.key).second)
            faults.push_back("two rows for " + std::string(r.iface) + "." + r.key);
    for (const Storing& r : stores)
        if (!rows.insert(std::string(r.iface) + "." + r.key).second)
            faults.push_back("two rows for " + std::string(r.iface) + "." + r.key);
    std::set<std::string> seen;
    for (const Interface& i : interfaces()) {
        const auto named = notReading().find(i.name);
        const bool values = valueInterfaces().count(i.name) == 1;
        for (const DispatchMember& member : i.table) {
            const std::string key = keyOf(member);
            const std::string full = std::string(i.name) + "." + key;
            seen.insert(full);
            const bool row = rows.count(full) == 1;
            const bool listed = named != notReading().end() && named->second.count(key) == 1;
            if (!row && !listed && !values)
                faults.push_back(full +
                                 " has no row and is not named as neither reading nor storing");
            if (row && (listed || values))
                faults.push_back(full + " has a row and is named as neither reading nor storing");
        }
        if (named == notReading().end()) continue;
        for (const std::string& key : named->second)
            if (seen.count(std::string(i.name) + "." + key) == 0)
                faults.push_back(std::string(i.name) + "." + key + " is named but is no member");
    }
    for (const std::string& full : rows)
        if (seen.count(full) == 0) faults.push_back(full + " has a row but is no member");
    return faults;
}

} // namespace

TEST_F(ReadingMembersTest, EveryTableEntryIsAReadingOrStoringMemberWithARowOrNamedAsNeither)
{
    const std::vector<Storing> stores = storeMembers(u"A.TXT");
    // Every interface the type library registers is walked.
    EXPECT_EQ(interfaces().size(), interfacesRegistered());
    EXPECT_EQ(coverageFaults(readingMembers(), stores), std::vector<std::string>{});

    // A reading member whose row is taken away is found, and a storing one.
    std::vector<Reading> without = readingMembers();
    std::erase_if(without, [](const Reading& r) { return r.key == "GetFirstDepartment"; });
    EXPECT_EQ(coverageFaults(without, stores),
              std::vector<std::string>{"IClient.GetFirstDepartment has no row and is not named as "
                                       "neither reading nor storing"});
    std::vector<Storing> withoutStore = stores;
    std::erase_if(withoutStore,
                  [](const Storing& r) { return std::string(r.iface) == "IExportTemplate"; });
    EXPECT_EQ(
        coverageFaults(readingMembers(), withoutStore),
        std::vector<std::string>{
            "IExportTemplate.Update has no row and is not named as neither reading nor storing"});
}

const FaultCase kReadFaults[] = {
    {"refused", Fault::answering(44)},
    {"dropped", Fault::of(FaultKind::Drop)},
    {"cut short", Fault::of(FaultKind::ShortFrame)},
};

// A table of members is shared out over a few cases that run in parallel: a case takes
// every row whose place in the table leaves its slice number over.
constexpr std::size_t kSlices = 4;

std::string sliceName(std::size_t slice)
{
    return std::to_string(slice + 1) + "of" + std::to_string(kSlices);
}

// `fault`, due on the request at `at` of `sent` (requests as a sound run of a member sent
// them): its port and opcode, and how many requests with both came up to it.
Fault dueOn(Fault fault, const std::vector<testserver::Request>& sent, std::size_t at)
{
    const testserver::Request& due = sent[at];
    const auto nth = std::count_if(
        sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(at) + 1,
        [&](const testserver::Request& r) { return r.port == due.port && r.opcode == due.opcode; });
    fault.onPort(due.port).onOpcode(due.opcode).onNth(static_cast<std::uint32_t>(nth));
    return fault;
}

// The kinds a member may tell `fault` by: the fault's own, or that what it asked for did
// not come (the member cannot tell which by a status). Never that its request was not sent,
// nor the library's own check, nor none.
bool textAs(FaultKind fault, qvlink::ErrorCode code)
{
    using qvlink::ErrorCode;
    if (code == ErrorCode::NotReceived) return true;
    switch (fault) {
    case FaultKind::Status: return code == ErrorCode::Refused;
    case FaultKind::Drop: return code == ErrorCode::NotAnswered;
    case FaultKind::ShortFrame: return code == ErrorCode::CutShort;
    default: return false;
    }
}

// The members that tell each fault by its own kind, never by "did not come": what they
// fetch is a file, whose every request says whether the server refused it or did not answer.
const std::set<std::string> kOwnKinds = {
    "IReportVersion.get:FormOverlay", "IReportProfile.get:FormOverlay",
    "IReportVersion.get_PdfReport",   "IReportVersion.get_PdfPage",
    "IReportVersion.get_EmailFile",   "IReportVersion.get_PDFRangeEmailFile",
};

class ReadingMembersUnderFault : public ReadingMembersTest,
                                 public ::testing::WithParamInterface<std::size_t> {};

// Each request a member makes in turn (a lookup, then the fetch of what it found; a list,
// then an item of it) meets each fault, and the member fails, told by the fault's kind.
TEST_P(ReadingMembersUnderFault, NoReadingMemberAnswersAFaultOnAnyOfItsRequests)
{
    const std::vector<Reading> rows = readingMembers();
    ASSERT_GT(rows.size(), GetParam()) << "a slice without a row";
    for (std::size_t at = GetParam(); at < rows.size(); at += kSlices) {
        const Reading& row = rows[at];
        SCOPED_TRACE(std::string(row.iface) + "." + row.key);
        const Ran sound = run(row, std::nullopt);
        EXPECT_EQ(sound.outcome.hr, win::S_OK) << "the row does not read on a sound server";
        if (row.refusal == Refusal::Code) {
            EXPECT_EQ(sound.outcome.status(), row.success);
        }
        EXPECT_FALSE(sound.sent.empty()) << "the member sent no request";
        for (std::size_t k = 0; k < sound.sent.size(); ++k) {
            for (const FaultCase& f : kReadFaults) {
                SCOPED_TRACE("request " + std::to_string(k + 1) + " of " +
                             std::to_string(sound.sent.size()) + " (opcode " +
                             std::to_string(sound.sent[k].opcode) + ") " + f.name);
                const Ran faulted = run(row, dueOn(f.fault, sound.sent, k));
                const Outcome& outcome = faulted.outcome;
                EXPECT_GT(faulted.sent.size(), k) << "the fault fell on no request";
                const bool refused = f.fault.kind == FaultKind::Status;
                const bool unbound = row.key.find("IndexPage") != std::string::npos;
                if (win::FAILED(outcome.hr)) {
                    EXPECT_TRUE(textAs(f.fault.kind, outcome.code))
                        << "told as kind " << static_cast<int>(outcome.code) << ": "
                        << std::string(outcome.error.begin(), outcome.error.end());
                    if (kOwnKinds.count(std::string(row.iface) + "." + row.key) == 1) {
                        EXPECT_NE(outcome.code, qvlink::ErrorCode::NotReceived)
                            << std::string(outcome.error.begin(), outcome.error.end());
                    }
                    if (row.refusal != Refusal::Code) {
                        EXPECT_TRUE(outcome.nothing(unbound)) << "a failed call stored an answer";
                    }
                    continue;
                }
                if (row.answeredAnyway.count(k + 1) == 1) {
                    EXPECT_EQ(outcome.status(), 0);
                    continue;
                }
                switch (row.refusal) {
                case Refusal::Raises: ADD_FAILURE() << "answered as if the server had"; break;
                case Refusal::NotThere:
                    // A refusal is "not there, or refused"; no answer is neither.
                    EXPECT_TRUE(refused) << "answered as if the server had";
                    EXPECT_NE(outcome.status(), 0) << "answered found";
                    EXPECT_TRUE(outcome.nothing(unbound)) << "a failed call stored an answer";
                    break;
                case Refusal::Code:
                    EXPECT_NE(outcome.status(), row.success) << "answered as if the server had";
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySlice, ReadingMembersUnderFault,
                         ::testing::Range<std::size_t>(0, kSlices),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return sliceName(info.param);
                         });

// The page of report profiles a host in the process takes in one call is no dispatch member,
// so the table above does not reach it: under each fault, when the next page is due, it
// answers as GetNextReportProfile does and hands out no row.
TEST_F(ReadingMembersTest, APageOfReportProfilesAnswersAFaultAsTheWalkOneByOne)
{
    struct Answer {
        HRESULT hr = win::S_OK;
        std::int32_t istat = 9;
        std::u16string error;
        std::size_t rows = 0;
    };
    const auto answerUnder = [&](const Fault& fault, bool page) {
        startServer();
        qvtest::TempDir cache;
        ComPtr<CClient> client = logon(cache);
        Variant name, description;
        Answer a;
        // On the list's last entry: the next step reads the page after it.
        EXPECT_EQ(client->GetLastReportProfile(Bstr(u"").get(), &name, &description, &a.istat),
                  win::S_OK);
        EXPECT_EQ(a.istat, 0);
        server->injectFault(fault);
        a.istat = 9;
        NameRows rows;
        rows.add(u"BEFORE", u"THE CALL");
        a.hr = page ? client->GetNextReportProfiles(&rows, &a.istat)
                    : client->GetNextReportProfile(&name, &description, &a.istat);
        a.error = qvtest::lastErrorText();
        a.rows = rows.size();
        return a;
    };
    for (const FaultCase& f : kReadFaults) {
        SCOPED_TRACE(f.name);
        const Answer one = answerUnder(f.fault, false);
        const Answer page = answerUnder(f.fault, true);
        EXPECT_TRUE(win::FAILED(page.hr));
        EXPECT_EQ(page.hr, one.hr);
        EXPECT_EQ(page.istat, one.istat);
        EXPECT_EQ(page.error, one.error);
        EXPECT_EQ(page.rows, 0u) << "a failed call handed out rows";
    }
}

// Every member that stores on the server or deletes there, run against the stand-in server
// with its store request refused, its connection dropped and its reply cut short. A refusal
// is the server's word, told by the member's status; a store that got no answer raises "The
// server did not answer", never the refusal's status, which a caller would show as the
// server's refusal and retry against a connection that is gone. The request the faults fall
// on is the member's last, found by a run without a fault, which also shows the row stores.
// Once that fault has lost the connection, the same store again is not sent, and says so.
class StoringMembers : public ReadingMembersTest,
                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(StoringMembers, NoStoringMemberAnswersAStoreThatGotNoAnswerAsARefusal)
{
    qvtest::TempDir files;
    const std::string importFile = files.path() + "/IMPORT.TXT";
    std::ofstream(importFile) << "LINE 1\nLINE 2\n";
    const std::u16string importPath(importFile.begin(), importFile.end());
    const std::vector<Storing> rows = storeMembers(importPath);
    ASSERT_GT(rows.size(), GetParam()) << "a slice without a row";
    for (std::size_t at = GetParam(); at < rows.size(); at += kSlices) {
        const Storing& row = rows[at];
        SCOPED_TRACE(std::string(row.iface) + "." + row.key);
        const Stored sound = store(row, std::nullopt);
        EXPECT_EQ(sound.outcome.hr, win::S_OK);
        EXPECT_EQ(sound.outcome.status(), 0) << "the row does not store on a sound server";
        if (sound.sent.empty()) {
            ADD_FAILURE() << "the member sent no request";
            continue;
        }
        const testserver::Request& last = sound.sent.back();
        const auto same = std::count_if(sound.sent.begin(), sound.sent.end(), [&](const auto& r) {
            return r.port == last.port && r.opcode == last.opcode;
        });
        // An import's and a re-archiving's refusal is the outcome their second reply carries
        // (AdministrationTest); a refusal of the first reply alone is no answer of theirs.
        const bool answeredTwice = row.key == "ImportFile" || row.key == "RecycleReport";
        for (const FaultCase& f : kReadFaults) {
            SCOPED_TRACE(f.name);
            if (answeredTwice && f.fault.kind == FaultKind::Status) continue;
            Fault due = f.fault;
            due.onPort(last.port).onOpcode(last.opcode).onNth(static_cast<std::uint32_t>(same));
            const Stored faulted = store(row, due);
            EXPECT_EQ(faulted.sent.size(), sound.sent.size()) << "the fault fell on no request";
            if (f.fault.kind == FaultKind::Status) {
                EXPECT_EQ(faulted.outcome.hr, win::S_OK);
                EXPECT_NE(faulted.outcome.status(), 0) << "a refused store answered stored";
            } else {
                EXPECT_TRUE(win::FAILED(faulted.outcome.hr)) << "answered as the server's word";
                EXPECT_EQ(faulted.outcome.error, u"The server did not answer");
                EXPECT_EQ(faulted.outcome.code, f.fault.kind == FaultKind::ShortFrame
                                                    ? qvlink::ErrorCode::CutShort
                                                    : qvlink::ErrorCode::NotAnswered);
            }
        }
        // A request the member makes before its store (a read of what the store sends) that
        // got no answer: the store was never sent, so the member does not say the server did
        // not answer it, which a caller would tell as a change that may have been made.
        for (std::size_t i = 0; i + 1 < sound.sent.size(); ++i) {
            const testserver::Request& before = sound.sent[i];
            if (before.port == last.port && before.opcode == last.opcode) continue;
            const auto nth = std::count_if(
                sound.sent.begin(), sound.sent.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                [&](const auto& r) { return r.port == before.port && r.opcode == before.opcode; });
            SCOPED_TRACE("request " + std::to_string(before.opcode) + " before the store dropped");
            Fault early = Fault::of(FaultKind::Drop);
            early.onPort(before.port)
                .onOpcode(before.opcode)
                .onNth(static_cast<std::uint32_t>(nth));
            const Stored unsent = store(row, early);
            EXPECT_TRUE(std::none_of(unsent.sent.begin(), unsent.sent.end(), [&](const auto& r) {
                return r.port == last.port && r.opcode == last.opcode;
            })) << "the store went out after the request before it failed";
            EXPECT_TRUE(win::FAILED(unsent.outcome.hr) || unsent.outcome.status() != 0)
                << "answered stored";
            EXPECT_NE(unsent.outcome.error, u"The server did not answer");
            EXPECT_NE(unsent.outcome.code, qvlink::ErrorCode::NotAnswered);
        }
        // The connection the store goes over lost under an earlier request: the store is not
        // sent there, and says so rather than that the server may have made it.
        Fault dropped = Fault::of(FaultKind::Drop);
        dropped.onPort(last.port).onOpcode(last.opcode).onNth(static_cast<std::uint32_t>(same));
        const Stored lost = store(row, dropped, true);
        ASSERT_TRUE(lost.again);
        EXPECT_TRUE(win::FAILED(lost.again->hr)) << "answered as the server's word";
        EXPECT_EQ(lost.again->error,
                  u"The change was not sent: the connection to the server had already been lost.");
        EXPECT_EQ(lost.again->code, qvlink::ErrorCode::NotSent);
        EXPECT_TRUE(std::none_of(lost.sentAgain.begin(), lost.sentAgain.end(), [&](const auto& r) {
            return r.port == last.port;
        })) << "a request reached the server over the lost connection";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySlice, StoringMembers, ::testing::Range<std::size_t>(0, kSlices),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return sliceName(info.param);
                         });

// A store or lookup the library refuses before sending anything (a key longer than its slot)
// answers with its own refusal, whatever the request before it met. One made right after a
// read whose connection dropped is not told as a store the server did not answer, which a
// caller would show as a change that may have been made, nor a lookup as one whose answer
// never came: a key that long names nothing the server holds.
TEST_F(ReadingMembersTest, ACallRefusedBeforeItIsSentIsNotReportedByTheRequestBeforeIt)
{
    // Longer than the widest key slot of the requests.
    const std::u16string tooLong(80, u'K');
    const Target C = Target::Client;
    const Storing rows[] = {
        {"IClient", "ChangePassword", {s(tooLong), s(u"clerk1"), s(u"clerk2"), l(0)}, C},
        {"IClient", "DeleteUserProfile", {s(tooLong)}, C},
        {"IClient", "DeleteReportProfile", {s(tooLong)}, C},
        {"IClient", "DeleteSecurityGroup", {s(tooLong)}, C},
        {"IClient", "SetUserDefaultCmdSecurity", {s(tooLong), perms, perms}, C},
        {"IClient", "DeleteUserDefaultCmdSecurity", {s(tooLong)}, C},
        {"IClient", "GetUserProfile", {s(tooLong), o}, C},
        {"IClient", "GetReportDefinition", {s(tooLong), o}, C},
        {"IClient", "GetMasterIndexDef", {s(tooLong), o}, C},
        {"IClient", "GetReportVersion", {s(tooLong), l(1), o}, C},
        {"IClient", "GetCIDInfoReport", {s(tooLong), o, o, o, o, o}, C},
        {"IClient", "GetUserDefaultCmdSecurity", {s(tooLong), o, ob}, C},
        {"IReportVersion", "DeleteExportTemplate", {s(tooLong)}, Target::Version},
    };
    for (const bool dropBefore : {false, true}) {
        for (const Storing& row : rows) {
            SCOPED_TRACE(row.key + (dropBefore ? ", after a dropped read" : ", on a sound logon"));
            Opened opened;
            open(opened, row);
            if (dropBefore) {
                // A read over the connection the call would go over.
                server->injectFault(Fault::of(FaultKind::Drop));
                const Outcome read =
                    row.target == Target::Client
                        ? invoke(opened.object.get(), opened.table, "GetLastReportProfile",
                                 {s(u""), o, o})
                        : invoke(opened.object.get(), opened.table, "GetPage", {l(3), o});
                EXPECT_TRUE(win::FAILED(read.hr)) << "the read before the call was answered";
            }
            const std::size_t asked = server->requestLog().size();
            const Outcome refused = invoke(opened.object.get(), opened.table, row.key, row.args);
            EXPECT_EQ(server->requestLog().size(), asked) << "the refused call was sent";
            EXPECT_EQ(refused.error, u"");
            EXPECT_EQ(refused.hr, win::S_OK);
            EXPECT_NE(refused.status(), 0) << "a call never sent answered as made";
        }
    }
}
