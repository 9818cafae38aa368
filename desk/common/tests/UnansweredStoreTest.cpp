// A store sent through the store gateway whose answer never came (the connection dropped, the
// reply cut short after the server made the change) is not told as refused: the note every
// box made of the result ends with says the change may have been made all the same. A store
// the server answered, refused or done, says nothing of the kind, and neither does one over a
// connection an earlier request had already lost, which sent nothing.
#include "desk/common/AutomationText.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/StoreAction.h"
#include "desk/common/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/SourceScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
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
    bool mayHaveBeenMade; // the box says the change may have been made
    bool deleted;         // the server no longer holds the user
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
        bool held = false;
        demo_.server().inspect(
            [&](testserver::ServerState& s) { held = s.catalogue.findUser(id) != nullptr; });
        return held;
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
    const ServerResult deleted = storeAction(client, &qvlink::IClient::DeleteUserProfile,
                                             toBstr(QStringLiteral("SALES")).get());
    EXPECT_EQ(deleted.answered(), c.fault == std::nullopt);
    EXPECT_EQ(deleted.sentUnanswered(), c.mayHaveBeenMade);
    // The box a caller makes of the result, as most do.
    const QString box =
        withCallFailure(QStringLiteral("Unable to delete user profile: SALES"), deleted);
    EXPECT_TRUE(box.startsWith(QStringLiteral("Unable to delete user profile: SALES")))
        << box.toStdString();
    EXPECT_EQ(box.contains(unansweredStoreSentence()), c.mayHaveBeenMade) << box.toStdString();
    EXPECT_EQ(withLapse(box, deleted.logonLapse()), box) << "the note is said once";
    // One never sent says so, once, wherever the box is made of the result's note.
    EXPECT_EQ(box.count(unsentStoreSentence()), c.lostBefore ? 1 : 0) << box.toStdString();
    EXPECT_EQ(deleted.logonLapse().contains(unsentStoreSentence()), c.lostBefore);
    EXPECT_EQ(holdsUser("SALES"), !c.deleted);
    if (c.lostBefore) {
        EXPECT_EQ(demo_.server().requestLog().size(), sentBefore) << "nothing was sent";
    }
}

const UnansweredCase kUnansweredCases[] = {
    {"Answered", std::nullopt, false, true},
    {"Refused", testserver::Fault::answering(kRefused).onOpcode(kDeleteUserProfile), false, false},
    {"Dropped", testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kDeleteUserProfile),
     true, false},
    {"CutAfterTheServerDeleted",
     testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteUserProfile), true,
     true},
    {"OverAConnectionAlreadyLost",
     testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kDeleteUserProfile), false, false,
     true},
};

INSTANTIATE_TEST_SUITE_P(Faults, UnansweredStoreTest, ::testing::ValuesIn(kUnansweredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every source that stores through the gateway, with the test that drives its store with the
// answer cut or dropped and reads the box it shows. A source added later without a row fails
// the scan below.
struct UnansweredPlace {
    std::string_view source;
    // The test that holds it; "" for a store that asks no server (a registration kept on this
    // computer, the viewer's own note) or one not yet driven so (see kNotYetDriven).
    std::string_view heldBy;
};

constexpr std::string_view kNotYetDriven = "not yet driven";

constexpr UnansweredPlace kUnansweredPlaces[] = {
    // The deletions of the main window share one box (deleteObject).
    {"desk/mainwin/UserCommands.cpp",
     "ObjectCommandsDemoTest.AUserDeleteWhoseAnswerNeverCameIsNotToldAsRefused"},
    {"desk/mainwin/IndexCommands.cpp",
     "ObjectCommandsDemoTest.AUserDeleteWhoseAnswerNeverCameIsNotToldAsRefused"},
    {"desk/mainwin/ReportCommands.cpp",
     "ObjectCommandsDemoTest.AUserDeleteWhoseAnswerNeverCameIsNotToldAsRefused"},
    {"desk/mainwin/ImportAndAccessCommands.cpp",
     "ObjectCommandsDemoTest.AUserDeleteWhoseAnswerNeverCameIsNotToldAsRefused"},
    {"desk/access/frmSecurityFieldsLogic.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/access/frmSecurityFieldValuesLogic.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/access/frmSecurityIndexMaintLogic.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/access/frmSupervisingUserMaintLogic.cpp", "UnansweredDeletionTest.IsNeverReportedDone"},
    {"desk/users/frmPasswordMaintLogic.cpp",
     "PasswordDemoTest.AChangeWhoseAnswerNeverCameSaysThePasswordMayHaveChanged"},
    // Stores that ask no server.
    {"desk/logon/frmNetworkRegisterServer.cpp", ""},
    {"desk/tools/qvdesk-setup.cpp", ""},
    {"desk/mainwin/ServerCommands.cpp", ""},
    {"desk/reportwin/Viewer.cpp", ""},
    // Their boxes are made of the result's note (withCallFailure, the lapse note, the record
    // store's box), but no test yet drives them with the answer cut.
    {"desk/mainwin/VersionCommands.cpp",
     "ObjectCommandsDemoTest.AVersionDeleteWhoseAnswerNeverCameIsNotToldAsRefused"},
    {"desk/mainwin/ProfileCommands.cpp",
     "ObjectCommandsDemoTest.ARunOfVersionsStopsAtOneWhoseAnswerNeverCameAndNamesTheRest"},
    {"desk/users/frmUserNewUserLogic.cpp",
     "UserProfileDialogsTest.AnAddWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/profiles/frmServerImportLogic.cpp",
     "FileImportTest.AFileWhoseAnswerNeverCameIsNamedAsPossiblyImported"},
    {"desk/profiles/frmReportProfileCopyLogic.cpp", kNotYetDriven},
    {"desk/export/frmExportTemplateListLogic.cpp",
     "ExportTemplatesEndToEndTest.ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/access/frmCommandSecurityLogic.cpp",
     "CommandSecurityTest.ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade"},
    {"desk/reportwin/RecordStoreReportProfile.cpp", kNotYetDriven},
    {"desk/reportwin/ReportNotes.cpp", kNotYetDriven},
};

TEST(UnansweredStorePlaces, EverySourceThatStoresThroughTheGatewayHasARow)
{
    std::vector<std::string> findings;
    for (const scan::Source& source : scan::deskSources(QVDESK_SOURCE_DIR)) {
        if (source.relative == "desk/common/StoreAction.h") continue;
        const std::size_t at = source.code.find("storeAction(");
        if (at == std::string::npos) continue;
        const bool listed = std::any_of(
            std::begin(kUnansweredPlaces), std::end(kUnansweredPlaces),
            [&](const UnansweredPlace& place) { return place.source == source.relative; });
        if (!listed)
            findings.push_back(
                scan::finding(source, at, "stores through the gateway without a row"));
    }
    scan::expectNoFindings(findings, "every store through the gateway has a row in "
                                     "kUnansweredPlaces, naming the test that drives it with "
                                     "its answer cut");
}

} // namespace
} // namespace desk::test
