// A store sent through the store gateway whose answer never came (the connection dropped, the
// reply cut short after the server made the change) is not reported as refused: the note every
// box made of the result ends with says the change may have been made all the same. A store
// the server answered, refused or done, says nothing of the kind, and neither does one over a
// connection an earlier request had already lost, which sent nothing.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/SourceScan.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/FailureBox.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace desk::test {
namespace {

constexpr std::uint8_t kDeleteUserProfile = 81;
constexpr std::uint16_t kRefused = 44;

struct UnansweredCase {
    const char* name;
    std::optional<testserver::Fault> fault;
    std::optional<ErrorKind> kind; // the delete's error
    bool mayHaveBeenMade;          // the box says the change may have been made
    bool deleted;                  // the server no longer holds the user
    // The connection was lost under an earlier request (the fault is that request's), so the
    // delete is never sent.
    bool lostBefore = false;
};

void PrintTo(const UnansweredCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnansweredStoreTest : public DeskTest, public ::testing::WithParamInterface<UnansweredCase> {
protected:
    bool holdsUser(const char* id)
    {
        bool stored = false;
        demo_.server().inspect(
            [&](testserver::ServerState& s) { stored = s.catalogue.findUser(id) != nullptr; });
        return stored;
    }

    DemoServer demo_;
};

TEST_P(UnansweredStoreTest, TheBoxSaysTheChangeMayHaveBeenMadeOnlyWhenNoAnswerCame)
{
    const UnansweredCase& c = GetParam();
    const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    ASSERT_TRUE(holdsUser("SALES"));
    if (c.fault) demo_.server().injectFault(*c.fault);
    qvlink::IClient* client = server->ServerConnection();
    ASSERT_NE(client, nullptr);
    if (c.lostBefore) {
        const ServerResult earlier = storeAction(client, &qvlink::IClient::DeleteUserProfile,
                                                 toBstr(QStringLiteral("NOSUCH")).get());
        ASSERT_TRUE(earlier.sentUnanswered()) << "the earlier request lost the connection";
    }
    const std::size_t sentBefore = demo_.server().requestLog().size();
    ServerResult deleted = storeAction(client, &qvlink::IClient::DeleteUserProfile,
                                       toBstr(QStringLiteral("SALES")).get());
    EXPECT_EQ(deleted.answered(), c.fault == std::nullopt);
    EXPECT_EQ(deleted.error(), c.kind);
    EXPECT_EQ(deleted.sentUnanswered(), c.mayHaveBeenMade);
    // The box a caller makes of the result, as most do.
    const QString box =
        failureText(QStringLiteral("Unable to delete user profile: SALES"), deleted, CallRoute());
    EXPECT_TRUE(box.startsWith(QStringLiteral("Unable to delete user profile: SALES")))
        << box.toStdString();
    EXPECT_EQ(box.contains(unansweredStoreSentence()), c.mayHaveBeenMade) << box.toStdString();
    // The note is one part of the failure: reported again over the same route, it is said once.
    const FailureParts parts =
        failureOf(QStringLiteral("Unable to delete user profile: SALES"), deleted, CallRoute());
    EXPECT_EQ(failureText(withConnectionState(parts, CallRoute())), box) << "the note is said once";
    // One never sent says so, once, wherever the box is made of the result's note.
    EXPECT_EQ(box.count(unsentStoreSentence()), c.lostBefore ? 1 : 0) << box.toStdString();
    EXPECT_EQ(deleted.failureNote().contains(unsentStoreSentence()), c.lostBefore);
    EXPECT_EQ(holdsUser("SALES"), !c.deleted);
    if (c.lostBefore) {
        EXPECT_EQ(demo_.server().requestLog().size(), sentBefore) << "nothing was sent";
        // A logon the server has ended as well changes the failure's kind, not how often the
        // box says the change was not sent.
        deleted.noteStoreFailure(QStringLiteral("The server has ended this session."));
        const QString ended = failureText(QStringLiteral("Unable to delete user profile: SALES"),
                                          deleted, CallRoute());
        EXPECT_EQ(ended.count(unsentStoreSentence()), 1) << ended.toStdString();
        EXPECT_TRUE(ended.contains(QStringLiteral("The server has ended this session.")))
            << ended.toStdString();
    }
}

const UnansweredCase kUnansweredCases[] = {
    {"Answered", std::nullopt, std::nullopt, false, true},
    {"Refused", testserver::Fault::answering(kRefused).onOpcode(kDeleteUserProfile),
     ErrorKind::Refused, false, false},
    {"Dropped", testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kDeleteUserProfile),
     ErrorKind::NotReceived, true, false},
    {"CutAfterTheServerDeleted",
     testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteUserProfile),
     ErrorKind::CutShort, true, true},
    {"OverAConnectionAlreadyLost",
     testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kDeleteUserProfile),
     ErrorKind::NotSent, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredStoreTest, ::testing::ValuesIn(kUnansweredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A store on an object of a logon's goes over the connection the object travels: the logon's
// for a report definition or a user profile, the report version's for the version and its
// pages. With that connection already lost nothing is sent, and the store is not reported as one
// that may have been made; with only the other connection lost, the store is sent.
class UnansweredStoreOnLogonTest : public DeskTest {
protected:
    DemoServer demo_;
};

TEST_F(UnansweredStoreOnLogonTest, IsNotSentOnlyOverTheConnectionItTravelsWhenThatIsGone)
{
    enum class Over { Logon, Report };
    enum class Store { DefinitionAdd, UserProfileUpdate, TemplateDelete, PageNoteDelete };
    const struct {
        const char* name;
        Store store;
        Over over; // the connection the store travels
    } stores[] = {
        {"DefinitionAdd", Store::DefinitionAdd, Over::Logon},
        {"UserProfileUpdate", Store::UserProfileUpdate, Over::Logon},
        {"TemplateDelete", Store::TemplateDelete, Over::Report},
        {"PageNoteDelete", Store::PageNoteDelete, Over::Report},
    };
    const auto portOf = [](Over over) {
        return over == Over::Logon ? testserver::Port::Logon : testserver::Port::Report;
    };
    for (const auto& row : stores)
        for (const Over lost : {Over::Logon, Over::Report}) {
            SCOPED_TRACE(std::string(row.name) + (lost == Over::Logon
                                                      ? ", the logon's connection lost"
                                                      : ", the version's connection lost"));
            const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
            ASSERT_TRUE(server);
            qvlink::IClient* client = server->ServerConnection();
            ASSERT_NE(client, nullptr);
            com::Variant got;
            const ServerResult opened =
                serverCall(client, &qvlink::IClient::OpenReport,
                           toBstr(QStringLiteral("INVOICE")).get(), 24, &got);
            const auto version = answeredObject<qvlink::IReportVersion>(opened, got);
            ASSERT_TRUE(version);
            com::Variant fetched;
            const ServerResult paged =
                serverCall(version, &qvlink::IReportVersion::GetPage, 3, &fetched);
            const auto page = answeredObject<qvlink::IReportPage>(paged, fetched);
            ASSERT_TRUE(page);
            com::Variant read;
            const ServerResult definitionRead =
                serverCall(client, &qvlink::IClient::GetReportDefinition,
                           toBstr(QStringLiteral("INVOICE")).get(), &read);
            const auto definition = answeredObject<qvlink::IReportProfile>(definitionRead, read);
            ASSERT_TRUE(definition);
            ASSERT_TRUE(serverInvoke(definition, &qvlink::IReportProfile::put_PcRptName,
                                     toBstr(QStringLiteral("LOSTADD")).get())
                            .answered());
            com::Variant user;
            const ServerResult userRead = serverCall(client, &qvlink::IClient::GetUserProfile,
                                                     toBstr(QStringLiteral("SALES")).get(), &user);
            const auto profile = answeredObject<qvlink::IUserProfile>(userRead, user);
            ASSERT_TRUE(profile);

            // A read that loses one connection.
            demo_.server().injectFault(
                testserver::Fault::of(testserver::FaultKind::Drop).onPort(portOf(lost)));
            com::Variant lostRead;
            const ServerResult losing =
                lost == Over::Logon
                    ? serverCall(client, &qvlink::IClient::GetReportDefinition,
                                 toBstr(QStringLiteral("INVOICE")).get(), &lostRead)
                    : serverCall(version, &qvlink::IReportVersion::GetPage, 2, &lostRead);
            ASSERT_TRUE(losing.failed());
            ASSERT_TRUE(lost == Over::Logon ? connectionLost(client)
                                            : connectionLost(version.get()));

            const std::size_t sentBefore = demo_.server().requestLog().size();
            const ServerResult stored = [&] {
                switch (row.store) {
                case Store::DefinitionAdd:
                    return storeAction(onLogon(client, definition), &qvlink::IReportProfile::Add);
                case Store::UserProfileUpdate:
                    return storeAction(onLogon(client, profile), &qvlink::IUserProfile::Update);
                case Store::TemplateDelete:
                    return storeAction(onLogon(client, version),
                                       &qvlink::IReportVersion::DeleteExportTemplate,
                                       toBstr(QStringLiteral("NOSUCH")).get());
                case Store::PageNoteDelete: break;
                }
                return storeAction(onLogon(client, page), &qvlink::IReportPage::DeleteAnnotation);
            }();
            const std::vector<testserver::Request> log = demo_.server().requestLog();
            const bool sent = std::any_of(
                log.begin() + static_cast<std::ptrdiff_t>(sentBefore), log.end(),
                [&](const testserver::Request& r) { return r.port == portOf(row.over); });
            EXPECT_EQ(sent, lost != row.over);
            EXPECT_FALSE(stored.sentUnanswered());
            EXPECT_FALSE(stored.failureNote().contains(unansweredStoreSentence()))
                << stored.failureNote().toStdString();
            if (lost == row.over) {
                EXPECT_TRUE(stored.failed());
            }
        }
}

// Every source that stores through the gateway, with the test that drives its store with the
// answer cut or dropped and reads the box it shows. A source added later without a row fails
// the scan below, and a row whose test was renamed or removed fails the one after it.
struct UnansweredPlace {
    std::string_view source;
    // The test that covers it, as a test filter names it; "" for a store that asks no server
    // (a registration kept on this computer, the viewer's own note).
    std::string_view testedBy;
};

constexpr UnansweredPlace kUnansweredPlaces[] = {
    // The deletions of the main window share one box (deleteObject); their requests, the
    // version delete's and Re-Archive's are made in one gateway source (also driven by
    // ObjectCommandsDemoTest.AVersionDeleteWhoseAnswerNeverCameIsNotReportedAsRefused and
    // ObjectCommandsDemoTest.ARunOfVersionsStopsAtOneWhoseAnswerNeverCameAndNamesTheRest).
    {"desk/server/MainDeletes.cpp",
     "ObjectCommandsDemoTest.AUserDeleteWhoseAnswerNeverCameIsNotReportedAsRefused"},
    {"desk/server/AccessSecurityFieldCalls.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/server/AccessSecurityFieldValueCalls.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/server/AccessSecurityIndexCalls.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/server/AccessSupervisionCalls.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/server/UserProfileCalls.cpp",
     "PasswordDemoTest.AChangeWhoseAnswerNeverCameSaysThePasswordMayHaveChanged"},
    // Stores that ask no server.
    {"desk/server/LogonRegistrations.cpp", ""},
    {"desk/server/LogonSetupRegistrar.cpp", ""},
    {"desk/server/MainServers.cpp", ""},
    {"desk/server/ViewerControlCalls.cpp", ""},
    // Their boxes are made of the result's note (the failure presenter, the record store's
    // box).
    // The new user's add, in the same gateway source as the password change above.
    {"desk/server/UserProfileCalls.cpp",
     "UserProfileDialogsTest.AnAddWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/server/ProfileFileImport.cpp",
     "ProfilesEndToEndTest.AnImportWhoseFirstAnswerIsLostSaysWhyOnceAndSendsNoMore"},
    {"desk/server/ProfileDefinitionCalls.cpp",
     "ProfilesEndToEndTest.ACopyWhoseAnswerIsLostSaysWhatMayHaveBeenMade"},
    {"desk/server/ExportTemplateCalls.cpp",
     "ExportTemplatesEndToEndTest.ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/server/AccessCommandSecurityCalls.cpp",
     "CommandSecurityTest.ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/server/RecordStoreReportProfile.cpp",
     "DefinitionEndToEndTest.AStoreWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    // The page note's deletion; its save, a record store, has
    // RefusedNoteTest.ANoteSaveWhoseAnswerIsLostSaysWhatMayHaveBeenMade.
    {"desk/server/ReportNoteCalls.cpp",
     "NoteOnPageThreeTest.ADeleteWhoseAnswerIsLostSaysWhatMayHaveBeenMade"},
};

// The first call of the store gateway in each source the table has no row of, however the
// call is spaced.
std::vector<std::string> unlistedStores(const std::vector<scan::Source>& sources)
{
    const std::regex call(R"(\bstoreAction\s*(<[^;()]*>\s*)?\()");
    std::vector<std::string> findings;
    for (const scan::Source& source : sources) {
        if (source.relative == "desk/server/StoreAction.h") continue;
        std::smatch found;
        if (!std::regex_search(source.code, found, call)) continue;
        const bool listed = std::any_of(
            std::begin(kUnansweredPlaces), std::end(kUnansweredPlaces),
            [&](const UnansweredPlace& place) { return place.source == source.relative; });
        if (!listed)
            findings.push_back(scan::finding(source, static_cast<std::size_t>(found.position(0)),
                                             "stores through the gateway without a row"));
    }
    return findings;
}

TEST(UnansweredStorePlaces, EverySourceThatStoresThroughTheGatewayHasARow)
{
    scan::expectNoFindings(unlistedStores(scan::deskSources(QVDESK_SOURCE_DIR)),
                           "every store through the gateway has a row in kUnansweredPlaces, "
                           "naming the test that drives it with its answer cut");
}

// The scan above finds a call however it is written, and only a call of the gateway.
TEST(UnansweredStorePlaces, TheScanFindsEveryCallOfTheGateway)
{
    const std::vector<scan::Source> planted = {
        {"desk/a/Spaced.cpp", "const ServerResult r = storeAction (client, member, name);"},
        {"desk/a/Broken.cpp", "\nreturn desk::storeAction\n    (client, member);"},
        {"desk/a/Explicit.cpp", "return storeAction<qvlink::IClient&>(client, member);"},
        {"desk/a/Other.cpp", "restoreAction(client); storeActions(client);"},
        {"desk/server/MainDeletes.cpp", "return storeAction(client, member);"},
    };
    EXPECT_EQ(unlistedStores(planted),
              (std::vector<std::string>{
                  "desk/a/Spaced.cpp:1: stores through the gateway without a row",
                  "desk/a/Broken.cpp:2: stores through the gateway without a row",
                  "desk/a/Explicit.cpp:1: stores through the gateway without a row"}));
}

TEST(UnansweredStorePlaces, EveryRowNamesATestThatRunsTheSource)
{
    using scan::libraryOf;
    std::map<std::string, std::set<std::string>> byLibrary;
    for (const UnansweredPlace& place : kUnansweredPlaces) {
        if (place.testedBy.empty()) continue;
        auto [at, fresh] = byLibrary.try_emplace(libraryOf(place.source));
        if (fresh) at->second = scan::testsThatCanRun(QVDESK_SOURCE_DIR, place.source);
        const std::set<std::string>& tests = at->second;
        ASSERT_FALSE(tests.empty()) << "no test program links " << libraryOf(place.source);
        EXPECT_TRUE(tests.contains(std::string(place.testedBy)))
            << place.source << " is tested by " << place.testedBy
            << ", which no test of a program linking " << libraryOf(place.source) << " is";
    }
}

// Which test files can run a source: those a test program compiles, itself or through a
// library it links, when it reaches the source's library.
TEST(UnansweredStorePlaces, TheTestsOfASourceAreThoseOfAProgramThatReachesIt)
{
    const std::string cmakeLists = R"cmake(
qv_desk_folder(common LIBS qvui ${CMAKE_DL_LIBS})
qv_desk_folder(users LIBS desk_common)
qv_desk_folder(app LIBS desk_users desk_common)
add_library(desk_testkit STATIC
  common/tests/Kit.cpp)
target_link_libraries(desk_testkit PUBLIC desk_common GTest::gtest)
qv_add_tests(desk_users
  SOURCES
    users/tests/UsersTest.cpp
  LIBS desk_users desk_testkit qvtesting_qt)
qv_add_tests(desk_app X11 SHARDS 2
  SOURCES app/tests/AppTest.cpp # a comment (with parentheses)
  LIBS desk_app
  ENV "A=b c")
# qv_add_tests(desk_gone SOURCES users/tests/GoneTest.cpp LIBS desk_users)
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    message(STATUS \"a quote and a bracket ) in a message\")
  endif()")
qv_add_tests(desk_common
  SOURCES
    common/tests/CommonTest.cpp
  LIBS desk_testkit)
)cmake";
    const struct {
        const char* library;
        std::set<std::string> files;
    } cases[] = {
        {"desk_users",
         {"desk/users/tests/UsersTest.cpp", "desk/common/tests/Kit.cpp",
          "desk/app/tests/AppTest.cpp"}},
        {"desk_app", {"desk/app/tests/AppTest.cpp"}},
        {"desk_common",
         {"desk/users/tests/UsersTest.cpp", "desk/common/tests/Kit.cpp",
          "desk/app/tests/AppTest.cpp", "desk/common/tests/CommonTest.cpp"}},
        {"desk_export", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan::testSourcesLinking(cmakeLists, "desk", c.library), c.files) << c.library;
}

// What the scan above reads as tests: the names a test filter takes, not those of a test
// commented out, quoted, disabled, left out by the preprocessor, the text of a macro, or of a
// parameterized suite never instantiated (or only disabled).
TEST(UnansweredStorePlaces, TheTestNamesAreThoseATestFilterTakes)
{
    const std::vector<scan::Source> planted = {
        {"desk/a/tests/A.cpp", scan::codeOnly(R"planted(
TEST_F(WindowTest,
       AStoreWrappedOverLines)
{
}
// TEST(WindowTest, CommentedOut)
/* TEST(WindowTest, InABlock) */
const char* quoted = "TEST(WindowTest, Quoted)";
const char* raw = R"x(a quote " and TEST(WindowTest, InARawString))x";
TEST(PlainTest, AfterTheRawString) {}
TEST_P(ParamTest, RunsWhereInstantiated) {}
TEST_P(OrphanTest, NeverRuns) {}
TEST(WindowTest, DISABLED_NotRun) {}
TEST_F(DISABLED_WindowTest, NotRun) {}
TEST_P(QuietTest, InADisabledInstantiationOnly) {}
#if 0
TEST(WindowTest, LeftOutByThePreprocessor) {}
#  ifdef NESTED
TEST(WindowTest, NestedInTheLeftOut) {}
#  endif
TEST(WindowTest, StillLeftOut) {}
#else
TEST(WindowTest, InTheElse) {}
#endif
#define HELD_BY(name) \
    TEST_F(WindowTest, name)
)planted")},
        {"desk/b/tests/B.cpp",
         scan::codeOnly("INSTANTIATE_TEST_SUITE_P(Faults, ParamTest, ::testing::Values(1));\n"
                        "INSTANTIATE_TEST_SUITE_P(DISABLED_Faults, QuietTest, "
                        "::testing::Values(1));")},
    };
    EXPECT_EQ(
        scan::testNames(planted),
        (std::set<std::string>{"WindowTest.AStoreWrappedOverLines", "PlainTest.AfterTheRawString",
                               "ParamTest.RunsWhereInstantiated",
                               "Faults/ParamTest.RunsWhereInstantiated", "WindowTest.InTheElse"}));
}

} // namespace
} // namespace desk::test
