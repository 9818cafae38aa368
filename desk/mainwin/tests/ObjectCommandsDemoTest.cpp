// The object commands end to end: the main window over QvLink itself and the stand-in
// server with the demo catalogue, logged on as ADMIN; the request log shows what was sent.
// User and group administration as well: a report group made with two profiles, a user
// given that group, an access group, a password changed; the stand-in holds all of it
// afterwards and the new password logs on. A refused save keeps its dialog open.
#include "desk/access/frmCommandSecurity.h"
#include "desk/access/frmSecurityIndexCriteria.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/UserOpeners.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/MainDeletes.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TreeView.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <cstdint>
#include <tuple>

namespace desk::test {
namespace {

// The server's request numbers, as the protocol has them.
constexpr std::uint8_t kOpenVersion = 151; // report-server port
constexpr std::uint8_t kDeleteUserProfile = 81;
constexpr std::uint8_t kDeleteReportVersion = 90;
constexpr std::uint8_t kRecycleReport = 13;
constexpr std::uint8_t kReportVersions = 72;
constexpr std::uint8_t kImportProfiles = 92;
constexpr std::uint8_t kRetrieveImportProfile = 93;
constexpr std::uint8_t kDeleteImportProfile = 95;
// The stand-in's refusal of a request it does not serve.
constexpr std::uint16_t kRefused = 44;

class ObjectCommandsDemoTest : public MainWindowTest {
protected:
    ObjectCommandsDemoTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
    }
    ~ObjectCommandsDemoTest() override
    {
        for (const auto& entry : ReportWindows::Program().entries())
            delete entry.window.data();
        ReportWindows::Program().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::TreeNode* child(const ui::TreeNode* node, const QString& text) const
    {
        return childNode(node, text);
    }
    void click(ui::TreeNode* node) { clickNode(*window_, node); }
    // Selects the rows (1-based) and makes the first one the row used, as a click does.
    void select(std::initializer_list<int> positions)
    {
        ui::ListView& list = window_->List();
        list.clearSelection();
        for (int position : positions)
            list.item(position)->setSelected(true);
        window_->treeEvents().ListItemClick(list.item(*positions.begin()));
    }
    void choose(const QString& kind, const char* item)
    {
        popups_->choose(QString::fromLatin1(item));
        window_->ShowPopupMenu(kind);
    }
    QStringList rows(int column = 0) const
    {
        QStringList list;
        for (int i = 1; i <= window_->List().count(); ++i)
            list << (column ? window_->List().item(i)->subItem(column)
                            : window_->List().item(i)->text());
        return list;
    }
    // The requests of the opcode on the port; their fields as text.
    std::vector<std::string> requests(testserver::Port port, std::uint8_t opcode)
    {
        std::vector<std::string> found;
        for (const auto& request : demo_.server().requestLog())
            if (request.port == port && request.opcode == opcode)
                found.emplace_back(request.fields());
        return found;
    }
    QString itemCount() const { return window_->Statusbar().panel(2).text(); }
    // The window loaded, ADMIN logged on to the demo server and the versions of TRIALBL
    // listed; the server's node of the tree, null when any of it failed.
    ui::TreeNode* adminListsTrialVersions()
    {
        window_ = load();
        auto server = window_->state().mServers.find(DemoServer::name());
        if (!server || !demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
            return nullptr;
        window_->serverTree().BuildServerTree(*server);
        ui::TreeNode* serverNode =
            window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
        ui::TreeNode* all = child(serverNode, QStringLiteral("All Reports"));
        if (!all) return nullptr;
        all->setExpanded(true);
        click(child(all, QStringLiteral("TRIALBL")));
        return serverNode;
    }
    // ADMIN logged on again (after a connection lost) and the list read again; false when the
    // logon failed.
    bool logOnAgainAndRefill()
    {
        auto server = window_->state().mServers.find(DemoServer::name());
        if (!server || !demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
            return false;
        window_->RefillList(window_->state().mCurrentNode);
        return true;
    }
    // The position of the row listing the version number; 0 when none does.
    int rowOf(std::int32_t number) const
    {
        for (int i = 1; i <= window_->List().count(); ++i)
            if (const auto values = versions::versionValuesOf(*window_->List().item(i));
                values && values->number == number)
                return i;
        return 0;
    }
    // The catalogue date a row holds as the server's YYYYMMDD (the row shows it as the
    // client writes dates).
    static std::string shownDate(const ui::ListItem& row)
    {
        const auto stamp = versions::versionStampOf(row);
        std::string digits;
        for (const QChar c : stamp ? stamp->catalogDate : QString())
            if (c.isDigit()) digits += static_cast<char>(c.unicode());
        return digits;
    }
    // The row listing the number with the catalogue date; 0 when none does.
    int rowShowing(std::int32_t number, const std::string& date) const
    {
        const int row = rowOf(number);
        return row != 0 && shownDate(*window_->List().item(row)) == date ? row : 0;
    }
    // The server's catalogue date of the profile's version; empty when it has none.
    std::string catalogueDate(const char* profile, std::uint32_t number)
    {
        std::string date;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile)
                    for (const auto& v : p.versions)
                        if (v.number == number) date = v.dateOfCtlg;
        });
        return date;
    }
    bool profileHolds(const char* profile, const std::string& date)
    {
        bool onServer = false;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile)
                    for (const auto& v : p.versions)
                        onServer = onServer || v.dateOfCtlg == date;
        });
        return onServer;
    }
    // Every row of the list shows the catalogue date of the version its number holds.
    void expectListMatchesServer(const char* profile)
    {
        for (int i = 1; i <= window_->List().count(); ++i) {
            const ui::ListItem& row = *window_->List().item(i);
            const auto values = versions::versionValuesOf(row);
            ASSERT_TRUE(values.has_value());
            const std::string date =
                catalogueDate(profile, static_cast<std::uint32_t>(values->number));
            EXPECT_FALSE(date.empty()) << "version " << values->number << " is listed, and gone";
            EXPECT_EQ(shownDate(row), date)
                << "version " << values->number << " shows " << row.text().toStdString();
        }
    }
    // The answers a delete (no target) or Re-Archive whose connection is lost asks for: its
    // question or its target, the box of what became of it, and for a re-archiving the
    // list's, which it reads again over the lost connection.
    void answerARunOverALostConnection(const char* reArchiveTarget)
    {
        if (reArchiveTarget)
            answerReArchive(reArchiveTarget);
        else
            boxes_->answer(ui::vbYes);
        boxes_->answer(ui::vbOK);
        if (reArchiveTarget) boxes_->answer(ui::vbOK);
    }
    // A delete (no target) or Re-Archive of one version of TRIALBL over a connection lost at
    // its request.
    struct LostChange {
        const char* item;
        std::uint8_t opcode;
        const char* target;  // a re-archiving's
        std::int32_t number; // the demo server keeps what the change before it did
    };
    static constexpr LostChange kLostChanges[] = {
        {"mnuVersionDelete", kDeleteReportVersion, nullptr, 12},
        {"mnuVersionReArchive", kRecycleReport, "PAYROLL", 11}};
    // Makes the change with `fault` on its request; `date` is the version's catalogue date.
    void changeOverALostConnection(const LostChange& c, testserver::FaultKind fault,
                                   std::string& date)
    {
        ASSERT_NE(adminListsTrialVersions(), nullptr);
        date = catalogueDate("TRIALBL", static_cast<std::uint32_t>(c.number));
        ASSERT_FALSE(date.empty());
        demo_.server().injectFault(testserver::Fault::of(fault).onOpcode(c.opcode));
        select({rowOf(c.number)});
        answerARunOverALostConnection(c.target);
        choose(kinds::Version, c.item);
    }
    void logOnAgain()
    {
        auto server = window_->state().mServers.find(DemoServer::name());
        ASSERT_TRUE(server &&
                    demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    }
    // The next Re-Archive dialog is answered with the target.
    void answerReArchive(const char* target)
    {
        dialogs_->respond([target](QDialog& dialog) {
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbTargetReportProfile"));
            list->setCurrentIndex(list->findText(QString::fromLatin1(target)));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return int(QDialog::Accepted);
        });
    }
    // Re-Archives versions 12 and 11 of TRIALBL to PAYROLL, the boxes that follow answered,
    // and gives the count of boxes shown before it.
    std::size_t reArchiveTwelveAndElevenToPayroll()
    {
        select({rowOf(12), rowOf(11)});
        answerReArchive("PAYROLL");
        boxes_->answer(ui::vbOK).answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        choose(kinds::Version, "mnuVersionReArchive");
        return before;
    }
    // What another user's two moves do on the server: the profile's newest version moved to
    // PAYROLL, and the one `back` below it archived again in place, taking the freed number.
    // The number the list shows for the newest version then holds another version.
    std::uint32_t renumberBehindTheList(const char* profile, std::uint32_t back)
    {
        std::uint32_t newest = 0;
        demo_.server().inspect([&](testserver::ServerState& s) {
            testserver::Profile* from = nullptr;
            testserver::Profile* payroll = nullptr;
            for (auto& p : s.catalogue.profiles) {
                if (p.name == profile) from = &p;
                if (p.name == "PAYROLL") payroll = &p;
            }
            if (!from || !payroll || from->versions.size() <= back) return;
            testserver::Version moved = from->versions.back();
            newest = moved.number;
            from->versions.pop_back();
            moved.number = payroll->versions.back().number + 1;
            payroll->versions.push_back(moved);
            auto again = from->versions.end() - static_cast<std::ptrdiff_t>(back);
            testserver::Version renumbered = *again;
            from->versions.erase(again);
            renumbered.number = newest;
            from->versions.push_back(renumbered);
        });
        return newest;
    }
    std::size_t versionCount(const char* profile)
    {
        std::size_t count = 0;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile) count = p.versions.size();
        });
        return count;
    }

    qvtest::TempDir setup_;
    DemoServer demo_;
    std::unique_ptr<frmReportSelMain> window_;
};

TEST_F(ObjectCommandsDemoTest, AnAdministratorOpensThreeVersionsAtOnceAndDeletesAVersionAndAUser)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    ASSERT_EQ(window_->List().count(), 12);
    EXPECT_EQ(itemCount(), QStringLiteral("12 item(s)"));

    demo_.server().clearRequestLog();
    select({1, 2, 3});
    choose(kinds::Version, "mnuVersionOpen");
    EXPECT_EQ(ReportWindows::Program().entries().size(), 3u);
    EXPECT_EQ(requests(testserver::Port::Report, kOpenVersion).size(), 3u);
    EXPECT_TRUE(boxes_->boxes().empty());

    const QString newest = rows(versions::kVersionColumn).front();
    select({1});
    boxes_->answer(ui::vbYes);
    choose(kinds::Version, "mnuVersionDelete");
    const auto versionDeletes = requests(testserver::Port::Logon, kDeleteReportVersion);
    ASSERT_EQ(versionDeletes.size(), 1u);
    EXPECT_NE(versionDeletes.front().find("TRIALBL"), std::string::npos);
    EXPECT_EQ(window_->List().count(), 11);
    EXPECT_FALSE(rows(versions::kVersionColumn).contains(newest));
    EXPECT_EQ(itemCount(), QStringLiteral("11 item(s)"));
    // The server no longer lists it either.
    window_->RefillList(window_->state().mCurrentNode);
    EXPECT_FALSE(rows(versions::kVersionColumn).contains(newest));

    click(child(serverNode, QStringLiteral("User Profiles")));
    const int users = window_->List().count();
    const auto selectUser = [&](const char* id) {
        for (int i = 1; i <= users; ++i)
            if (window_->List().item(i)->text() == QLatin1String(id)) select({i});
        return window_->state().mstrUserID == QLatin1String(id);
    };
    // The administrator's own profile is not deleted, not even asked about.
    ASSERT_TRUE(selectUser("ADMIN"));
    ui::KeyCode key = ui::vbKeyDelete;
    window_->treeEvents().ListKeyDown(key, 0);
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "only the question about the version";
    EXPECT_TRUE(requests(testserver::Port::Logon, kDeleteUserProfile).empty());

    ASSERT_TRUE(selectUser("RETIRED"));
    boxes_->answer(ui::vbYes);
    choose(kinds::User, "mnuUserDelete");
    const auto userDeletes = requests(testserver::Port::Logon, kDeleteUserProfile);
    ASSERT_EQ(userDeletes.size(), 1u);
    EXPECT_NE(userDeletes.front().find("RETIRED"), std::string::npos);
    EXPECT_FALSE(rows().contains(QStringLiteral("RETIRED")));
    EXPECT_EQ(itemCount(), QString::number(users - 1) + QStringLiteral(" item(s)"));
}

// A delete the server refuses because another user deleted the object first: the row goes
// and the box says what happened; one the server could not be asked about, or still holds,
// stays and says that; once the cause is gone the delete goes through.
TEST_F(ObjectCommandsDemoTest, ADeleteRefusedForAnObjectDeletedElsewhereSaysWhatHappened)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    const auto numberAt = [&](int position) {
        return window_->List().item(position)->subItem(versions::kVersionColumn).trimmed();
    };
    const QString newest = numberAt(1);
    const QString second = numberAt(2);
    const auto serverHolds = [&](const QString& number) {
        bool onServer = false;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == "TRIALBL")
                    for (const auto& v : p.versions)
                        onServer = onServer || v.number == number.toUInt();
        });
        return onServer;
    };
    ASSERT_TRUE(serverHolds(newest));
    const auto deleteVersionAt = [&](int position) {
        select({position});
        boxes_->answer(ui::vbYes).answer(ui::vbOK);
        choose(kinds::Version, "mnuVersionDelete");
        return boxes_->boxes().back().text;
    };

    // Another user deletes the newest version meanwhile.
    demo_.server().inspect([&](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "TRIALBL")
                std::erase_if(p.versions,
                              [&](const auto& v) { return v.number == newest.toUInt(); });
    });
    EXPECT_EQ(deleteVersionAt(1), QStringLiteral("Version ") + newest +
                                      QStringLiteral(" of TRIALBL no longer exists on the server: "
                                                     "another user has deleted it."));
    EXPECT_EQ(window_->List().count(), 11);
    EXPECT_EQ(numberAt(1), second);

    // Refused, and the lookup after it refused too (the one before the delete, which makes
    // sure the row still shows its version, is answered): no answer, the row stays.
    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(kDeleteReportVersion));
    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(kReportVersions).onNth(2));
    EXPECT_EQ(deleteVersionAt(1), QStringLiteral("Unable to delete report version ") + second +
                                      QStringLiteral("\r\n\r\nThe server could not be asked "
                                                     "whether version ") +
                                      second + QStringLiteral(" of TRIALBL still exists."));
    EXPECT_EQ(numberAt(1), second);
    // Refused while the server still holds it.
    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(kDeleteReportVersion));
    EXPECT_EQ(deleteVersionAt(1), QStringLiteral("Unable to delete report version ") + second);
    EXPECT_EQ(numberAt(1), second);
    EXPECT_TRUE(serverHolds(second));
    // The cause gone, the delete goes through.
    select({1});
    boxes_->answer(ui::vbYes);
    const std::size_t boxesBefore = boxes_->boxes().size();
    choose(kinds::Version, "mnuVersionDelete");
    EXPECT_EQ(boxes_->boxes().size(), boxesBefore + 1) << "the question alone";
    EXPECT_EQ(window_->List().count(), 10);
    EXPECT_FALSE(serverHolds(second));

    // The same for the import profile.
    click(child(serverNode, QStringLiteral("Import Profiles")));
    const QStringList profiles = rows();
    ASSERT_EQ(profiles.front(), QStringLiteral("INVIMP"));
    const auto deleteImportProfile = [&] {
        select({1});
        boxes_->answer(ui::vbYes).answer(ui::vbOK);
        choose(kinds::ImportProfile, "mnuImportProfileDelete");
        return boxes_->boxes().back().text;
    };
    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(kDeleteImportProfile));
    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(kRetrieveImportProfile));
    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kImportProfiles));
    EXPECT_EQ(deleteImportProfile(),
              QStringLiteral("Unable to delete import profile: INVIMP\r\n\r\nThe server could not "
                             "be asked whether the import profile INVIMP still exists."));
    EXPECT_EQ(rows(), profiles);
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.importProfiles, [](const auto& p) { return p.name == "INVIMP"; });
    });
    EXPECT_EQ(deleteImportProfile(), QStringLiteral("The import profile INVIMP no longer exists on "
                                                    "the server: another user has deleted it."));
    EXPECT_EQ(rows(), profiles.mid(1));
}

// A user delete refused, and the question after it refused too: the user's own lookup would
// answer that refusal as it answers a user that is gone, so it is never asked; the list of
// users is, and a list that could not be read names no user as deleted.
TEST_F(ObjectCommandsDemoTest, ARefusedUserDeleteIsNotTakenForAUserDeletedElsewhere)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    click(child(serverNode, QStringLiteral("User Profiles")));
    const QStringList users = rows();
    const int sales = static_cast<int>(users.indexOf(QStringLiteral("SALES"))) + 1;
    ASSERT_GT(sales, 0);
    constexpr std::uint8_t kUserIds = 78;
    constexpr std::uint8_t kUserIdNames = 122;
    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kDeleteUserProfile));
    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kUserIds));
    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kUserIdNames));
    select({sales});
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::User, "mnuUserDelete");
    const QString said = boxes_->boxes().back().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to delete user profile: SALES")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("no longer exists"))) << said.toStdString();
    EXPECT_EQ(rows(), users);
}

// A version delete whose reply is cut short after the server deleted it: the connection is
// gone, so the list cannot say so either, and the box does not report the delete as refused.
TEST_F(ObjectCommandsDemoTest, AVersionDeleteWhoseAnswerNeverCameIsNotReportedAsRefused)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const QString newest = window_->List().item(1)->subItem(versions::kVersionColumn).trimmed();
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteReportVersion));
    select({1});
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    const std::size_t before = boxes_->boxes().size();
    choose(kinds::Version, "mnuVersionDelete");
    ASSERT_EQ(boxes_->boxes().size(), before + 2) << "the question, then what became of it";
    EXPECT_EQ(boxes_->boxes().back().text.toStdString(),
              ("Unable to delete report version " + newest +
               "\r\n\r\nThe server could not be asked whether version " + newest +
               " of TRIALBL still exists.\r\n\r\nThe server's answer did not come: the "
               "change may have been made all the same.\r\n\r\nThe connection to the server "
               "is lost. Log off and log on to the server again.")
                  .toStdString());
    bool onServer = false;
    demo_.server().inspect([&](testserver::ServerState& s) {
        for (const auto& p : s.catalogue.profiles)
            if (p.name == "TRIALBL")
                for (const auto& v : p.versions)
                    onServer = onServer || v.number == newest.toUInt();
    });
    EXPECT_FALSE(onServer) << "the server deleted it before the reply was cut";
}

// A user delete whose reply is cut short after the server deleted the user: the connection
// is gone, so the list cannot say so either, and the box does not report the delete as refused.
TEST_F(ObjectCommandsDemoTest, AUserDeleteWhoseAnswerNeverCameIsNotReportedAsRefused)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    click(child(serverNode, QStringLiteral("User Profiles")));
    const int sales = static_cast<int>(rows().indexOf(QStringLiteral("SALES"))) + 1;
    ASSERT_GT(sales, 0);
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteUserProfile));
    select({sales});
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    const std::size_t before = boxes_->boxes().size();
    choose(kinds::User, "mnuUserDelete");
    ASSERT_EQ(boxes_->boxes().size(), before + 2) << "the question, then what became of it";
    EXPECT_EQ(boxes_->boxes().back().text.toStdString(),
              "Unable to delete user profile: SALES\r\n\r\nThe server could not be asked "
              "whether the user profile SALES still exists.\r\n\r\nThe server's answer did "
              "not come: the change may have been made all the same.\r\n\r\nThe connection "
              "to the server is lost. Log off and log on to the server again.");
    bool onServer = true;
    demo_.server().inspect(
        [&](testserver::ServerState& s) { onServer = s.catalogue.findUser("SALES") != nullptr; });
    EXPECT_FALSE(onServer) << "the server deleted it before the reply was cut";
}

// A deletion after the server ended the administrator's logon (his user id disabled while
// the window was open): the box ends by saying the session has ended, and the list keeps
// what the server still holds.
TEST_F(ObjectCommandsDemoTest, ADeleteAfterTheLogonEndedSaysTheSessionHasEnded)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    click(child(serverNode, QStringLiteral("Import Profiles")));
    const QStringList profiles = rows();
    ASSERT_EQ(profiles.front(), QStringLiteral("INVIMP"));
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    select({1});
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::ImportProfile, "mnuImportProfileDelete");
    const QString said = boxes_->boxes().back().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to delete import profile: INVIMP")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.")))
        << said.toStdString();
    EXPECT_EQ(rows(), profiles);
}

// A version command that fails because the logon's connection is lost reports it in one action;
// then no version command is offered, from the pop-up, the File menu, a double-click or Enter,
// since each would fail the same way. Logged on again, a new connection, they are offered
// again and a double-click opens the version.
TEST_F(ObjectCommandsDemoTest, VersionCommandsStopOfferingThemselvesOverALostLogon)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const auto popupOffers = [this](const char* item) {
        popups_->dismiss();
        window_->ShowPopupMenu(kinds::Version);
        for (const auto& offered : popups_->shown().back().items)
            if (offered.name == QLatin1String(item)) return offered.enabled;
        ADD_FAILURE() << item << " is not shown";
        return false;
    };
    const auto fileOffers = [this](const char* item) {
        return window_->menus().item(QString::fromLatin1(item)).enabled();
    };
    const struct {
        const char* command;
        std::vector<std::int32_t> answers; // the boxes of the one action
    } cases[] = {
        {"mnuVersionOpen", {ui::vbOK}},
        {"mnuVersionProperties", {ui::vbOK}},
        {"mnuVersionDelete", {ui::vbYes, ui::vbOK}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        select({1});
        ASSERT_TRUE(popupOffers(c.command));
        demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
        for (const auto answer : c.answers)
            boxes_->answer(answer);
        std::size_t before = boxes_->boxes().size();
        choose(kinds::Version, c.command);
        ASSERT_EQ(boxes_->boxes().size(), before + c.answers.size()) << "one action's boxes";
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("connection")))
            << boxes_->boxes().back().text.toStdString();

        select({1});
        for (const char* item : {"mnuVersionOpen", "mnuVersionOpenWithFilter", "mnuVersionPrint",
                                 "mnuVersionDelete", "mnuVersionReArchive", "mnuVersionProperties",
                                 "mnuVersionNewProfile", "mnuVersionEditProfile"})
            EXPECT_FALSE(popupOffers(item)) << item;
        EXPECT_TRUE(popupOffers("mnuVersionSetOpenDefault")) << "it asks no server";
        for (const char* item :
             {"mnuFileOpen", "mnuFileOpenWithFilter", "mnuFileDelete", "mnuFileProperties"})
            EXPECT_FALSE(fileOffers(item)) << item;
        const std::size_t windows = ReportWindows::Program().entries().size();
        before = boxes_->boxes().size();
        window_->List().setSelectedItem(window_->List().item(1));
        window_->treeEvents().ListDblClick();
        ui::KeyCode enter = ui::vbKeyReturn;
        window_->treeEvents().ListKeyDown(enter, {});
        window_->popupMenus().RunFileItem(QStringLiteral("mnuFileProperties"));
        EXPECT_EQ(boxes_->boxes().size(), before) << "a command not offered ran";
        EXPECT_EQ(ReportWindows::Program().entries().size(), windows);

        // The way back: a new logon's connection offers them again.
        ASSERT_TRUE(logOnAgainAndRefill());
        select({1});
        for (const char* item : {"mnuVersionOpen", "mnuVersionDelete", "mnuVersionProperties"})
            EXPECT_TRUE(popupOffers(item)) << item;
        for (const char* item : {"mnuFileOpen", "mnuFileDelete", "mnuFileProperties"})
            EXPECT_TRUE(fileOffers(item)) << item;
    }
    const std::size_t windows = ReportWindows::Program().entries().size();
    const std::size_t before = boxes_->boxes().size();
    window_->List().setSelectedItem(window_->List().item(1));
    window_->treeEvents().ListDblClick();
    EXPECT_EQ(boxes_->boxes().size(), before);
    EXPECT_EQ(ReportWindows::Program().entries().size(), windows + 1);
}

// Once a command failed on the lost logon connection, every command of the main window that
// goes over it is withheld, not the version commands alone: each item of every pop-up menu
// (found from the menus) that is not offered runs nothing when clicked, and sends nothing.
// Those that ask the logon nothing (Log Off, Log On, the desk's own settings, help) stay.
TEST_F(ObjectCommandsDemoTest, EveryCommandOverALostLogonIsWithheldTogether)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    select({1});
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Logon));
    boxes_->answer(ui::vbOK);
    choose(kinds::Version, "mnuVersionProperties");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes().back().text.contains(
        QStringLiteral("Log off and log on to the server again.")))
        << boxes_->boxes().back().text.toStdString();
    const LogonCommands& logon = window_->logonCommands();
    ASSERT_TRUE(logon.LogonLost());
    const std::size_t requests = demo_.server().requestLog().size();
    const std::size_t boxes = boxes_->boxes().size();
    const std::size_t windows = ReportWindows::Program().entries().size();
    int withheld = 0;
    for (const QString& name : PopupMenus::ItemNames()) {
        ui::MenuItem& item = window_->menus().item(name);
        if (item.isSeparator() || !item.onClick || logon.Offers(name)) continue;
        ++withheld;
        item.click();
        EXPECT_EQ(boxes_->boxes().size(), boxes) << name.toStdString() << " ran";
        EXPECT_EQ(demo_.server().requestLog().size(), requests) << name.toStdString() << " sent";
    }
    EXPECT_EQ(ReportWindows::Program().entries().size(), windows);
    // The administration, profile, index and tree commands as well as the version's.
    for (const char* item :
         {"mnuVersionOpen", "mnuReportProfileEdit", "mnuReportRefresh", "mnuUserNew",
          "mnuMasterIndexSearch", "mnuImportProfileEdit", "mnuServerImportFile", "mnuServerRefresh",
          "mnuPageAccessGroupMaintenanceAssignUsers", "mnuLogonDefaults"})
        EXPECT_FALSE(logon.Offers(QString::fromLatin1(item))) << item;
    EXPECT_GT(withheld, 40);
    for (const char* item : {"mnuServerLogoff", "mnuServerLogon", "mnuServerProperties",
                             "mnuNetworkAddServer", "mnuVersionSetOpenDefault", "mnuVersionHelp"})
        EXPECT_TRUE(logon.Offers(QString::fromLatin1(item))) << item;
}

TEST_F(ObjectCommandsDemoTest, AnAdministratorReArchivesAVersionToAnotherProfileAndOneToNone)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const std::size_t trial = versionCount("TRIALBL");
    const std::size_t payroll = versionCount("PAYROLL");
    const auto answer = [this](const char* target) {
        dialogs_->respond([target](QDialog& dialog) {
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbTargetReportProfile"));
            list->setCurrentIndex(list->findText(QString::fromLatin1(target)));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return int(QDialog::Accepted);
        });
    };

    demo_.server().clearRequestLog();
    select({1});
    answer("PAYROLL");
    choose(kinds::Version, "mnuVersionReArchive");
    EXPECT_EQ(window_->List().count(), static_cast<int>(trial) - 1) << "the moved row went";
    select({2});
    answer("None");
    choose(kinds::Version, "mnuVersionReArchive");
    expectListMatchesServer("TRIALBL");
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(versionCount("TRIALBL"), trial - 1) << "one moved, one archived again in place";
    EXPECT_EQ(versionCount("PAYROLL"), payroll + 1);
    const auto sent = requests(testserver::Port::Logon, kRecycleReport);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(12, 7), "PAYROLL");
    EXPECT_EQ(sent[1].substr(12, 8).find_first_not_of(std::string(" \0", 2)), std::string::npos)
        << "no target";
}

// A note written in a window open on a version the main window deletes meanwhile lands on
// no version: closing the window says the save failed and the window goes, and the version
// archived again under the freed number shows no note.
TEST_F(ObjectCommandsDemoTest, ANoteWrittenOnAVersionDeletedMeanwhileLandsOnNoOtherVersion)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const auto newest = versions::versionValuesOf(*window_->List().item(1));
    ASSERT_TRUE(newest);
    select({1});
    choose(kinds::Version, "mnuVersionOpen");
    ASSERT_EQ(ReportWindows::Program().entries().size(), 1u);
    QPointer<frmReportView> report =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries().front().window.data());
    ASSERT_NE(report, nullptr);
    (void)report->QvLens1().goToPage(2);
    report->menu(QStringLiteral("mnuEditAnnotation")).click();
    frmAnnotation* notes = report->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmAnnotationNew&>(shown);
        dialog.edtAnnotation().setPlainText(QStringLiteral("Written on a deleted version"));
        dialog.btnAddAnnotation_Click();
        return int(QDialog::Accepted);
    });
    notes->btnAddAnnotation_Click();

    select({1});
    boxes_->answer(ui::vbYes);
    choose(kinds::Version, "mnuVersionDelete");
    ASSERT_EQ(rowOf(newest->number), 0);
    const std::size_t reported = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(report->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(report.isNull() || report->isHidden());
    ASSERT_EQ(boxes_->boxes().size(), reported + 1) << "the save does not pass for kept";
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("page 2")))
        << boxes_->boxes().back().text.toStdString();

    // The oldest version archived again in place takes the freed number.
    select({window_->List().count()});
    dialogs_->respond([](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbTargetReportProfile"));
        list->setCurrentIndex(list->findText(QStringLiteral("None")));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return int(QDialog::Accepted);
    });
    choose(kinds::Version, "mnuVersionReArchive");
    ASSERT_NE(rowOf(newest->number), 0);
    demo_.server().inspect([&](testserver::ServerState& state) {
        const auto& kept =
            state.catalogue.reportContent.of("TRIALBL", static_cast<std::uint32_t>(newest->number))
                .notes;
        EXPECT_TRUE(kept.empty()) << kept.begin()->second;
    });
}

// A Re-Archive of two versions whose first reply never came (dropped before the server moved
// the version, or cut short after it did): the box does not report it as refused, and names the
// second version, which the lost connection never carried, as not sent. Once logged on again
// the list shows what the server holds.
TEST_F(ObjectCommandsDemoTest, AReArchiveWhoseAnswerNeverCameSaysItMayHaveBeenMade)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const struct {
        testserver::FaultKind fault;
        bool moved; // the server moved the version before the answer was lost
    } cases[] = {{testserver::FaultKind::Drop, false}, {testserver::FaultKind::ShortFrame, true}};
    const auto failed = [](int version) {
        return "Source Report Profile: TRIALBL\r\nVersion: " + std::to_string(version) +
               "\r\nTarget Report Profile: PAYROLL";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved ? "cut" : "dropped");
        ASSERT_TRUE(logOnAgainAndRefill());
        const std::string newest = catalogueDate("TRIALBL", 12);
        const std::string next = catalogueDate("TRIALBL", 11);
        ASSERT_FALSE(newest.empty());
        ASSERT_FALSE(next.empty());
        const std::size_t payroll = versionCount("PAYROLL");
        demo_.server().injectFault(testserver::Fault::of(c.fault).onOpcode(kRecycleReport));
        const std::size_t before = reArchiveTwelveAndElevenToPayroll();
        ASSERT_EQ(boxes_->boxes().size(), before + 2) << "what became of the run, then the list";
        EXPECT_EQ(boxes_->boxes()[before].title, QStringLiteral("Re-Archive Request Failed"));
        EXPECT_EQ(boxes_->boxes()[before].text.toStdString(),
                  failed(12) + "\r\n\r\nVersion 11 was not sent."
                               "\r\n\r\nThe server's answer did not come: the change may have been "
                               "made all the same.\r\n\r\nThe connection to the server is lost. "
                               "Log off and log on to the server again.");
        const QString list = boxes_->boxes().back().text;
        EXPECT_TRUE(list.startsWith(QStringLiteral("Unable to list the versions")))
            << list.toStdString();
        EXPECT_EQ(profileHolds("TRIALBL", newest), !c.moved);
        EXPECT_TRUE(profileHolds("TRIALBL", next));
        EXPECT_EQ(versionCount("PAYROLL"), payroll + (c.moved ? 1 : 0));
    }

    // The way back: logged on again, the list shows what the server holds.
    ASSERT_TRUE(logOnAgainAndRefill());
    expectListMatchesServer("TRIALBL");
}

// Another profile chosen after the logon's connection dropped: its versions cannot be read,
// the box says the connection is lost, once a click, and the list shows no rows of the
// profile chosen before, which a user would take for the new profile's versions.
TEST_F(ObjectCommandsDemoTest, AVersionListThatCannotBeReadShowsNoOtherProfilesVersions)
{
    ui::TreeNode* serverNode = adminListsTrialVersions();
    ASSERT_NE(serverNode, nullptr);
    ui::TreeNode* all = child(serverNode, QStringLiteral("All Reports"));
    ASSERT_NE(itemCount(), QStringLiteral("0 item(s)"));
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
    for (const char* profile : {"PAYROLL", "INVOICE"}) {
        SCOPED_TRACE(profile);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        click(child(all, QString::fromLatin1(profile)));
        ASSERT_EQ(boxes_->boxes().size(), before + 1) << "one box for the click";
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Unable to list the versions of report profile ") +
                      QString::fromLatin1(profile) + QStringLiteral(" of server ") +
                      DemoServer::name() +
                      QStringLiteral(".\r\n\r\nThe connection to the server is lost. Log off and "
                                     "log on to the server again."));
        EXPECT_EQ(window_->List().count(), 0) << "rows of another profile are shown";
        EXPECT_EQ(itemCount(), QStringLiteral("0 item(s)"));
    }
    // The way back: logged on again, the list shows what the server holds.
    ASSERT_TRUE(logOnAgainAndRefill());
    EXPECT_NE(window_->List().count(), 0);
}

// A Re-Archive of two versions whose second reply is cut short, so that the list cannot be
// read again over the lost connection: the version the server moved has no row left, and,
// once logged on again, no command on the list reports it as one another user deleted. The
// one whose answer never came keeps its row: the list cannot say where it is.
TEST_F(ObjectCommandsDemoTest, AVersionMovedBeforeARunWasCutLeavesTheListThoughItCannotBeRead)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const std::string twelve = catalogueDate("TRIALBL", 12);
    ASSERT_FALSE(twelve.empty());
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kRecycleReport).onNth(2));
    const std::size_t before = reArchiveTwelveAndElevenToPayroll();
    ASSERT_EQ(boxes_->boxes().size(), before + 2) << "what became of 11, then the list";
    EXPECT_TRUE(
        boxes_->boxes().back().text.startsWith(QStringLiteral("Unable to list the versions")));
    ASSERT_TRUE(profileHolds("PAYROLL", twelve)) << "the server moved 12";
    EXPECT_EQ(rowShowing(12, twelve), 0) << "the list still shows the version the user moved";
    EXPECT_NE(rowOf(11), 0) << "the version whose answer never came left the list";
    EXPECT_EQ(itemCount(), QStringLiteral("11 item(s)"));

    // Logged on again without the list read, the user deletes the row showing 12, where the
    // list still has it.
    auto server = window_->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(server && demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    if (const int stale = rowShowing(12, twelve); stale != 0) {
        select({stale});
        boxes_->answer(ui::vbYes).answer(ui::vbOK);
        const std::size_t asked = boxes_->boxes().size();
        choose(kinds::Version, "mnuVersionDelete");
        for (std::size_t i = asked; i < boxes_->boxes().size(); ++i)
            EXPECT_FALSE(boxes_->boxes()[i].text.contains(QStringLiteral("another user")))
                << boxes_->boxes()[i].text.toStdString();
    }
    EXPECT_TRUE(profileHolds("PAYROLL", twelve));
}

// A delete or Re-Archive whose reply was cut short after the server made it keeps its row,
// since the lost connection cannot say what became of it. Logged on again, the user opens
// that row: the box says the change made it, not that another user deleted the version.
TEST_F(ObjectCommandsDemoTest, AVersionAnUnansweredChangeTookIsNotReportedAsDeletedByAnotherUser)
{
    for (const LostChange& c : kLostChanges) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.target ? c.target : ""));
        std::string date;
        ASSERT_NO_FATAL_FAILURE(
            changeOverALostConnection(c, testserver::FaultKind::ShortFrame, date));
        ASSERT_FALSE(profileHolds("TRIALBL", date)) << "the server made the change";
        const int kept = rowShowing(c.number, date);
        ASSERT_NE(kept, 0) << "the row of a change whose answer never came";

        ASSERT_NO_FATAL_FAILURE(logOnAgain());
        select({kept});
        boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        choose(kinds::Version, "mnuVersionOpen");
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Version ") + QString::number(c.number) +
                      QStringLiteral(" of TRIALBL is no longer listed under its number: the "
                                     "change to it whose answer did not come was made."));
        EXPECT_EQ(rowShowing(c.number, date), 0) << "the list was not read again";
    }
}

// A delete or Re-Archive whose connection dropped before the server acted keeps its row, and,
// logged on again, the version is found still there. Another user then deletes it: the box
// names that user's delete, not this window's earlier change, which the server never made.
TEST_F(ObjectCommandsDemoTest,
       AnUnansweredChangeFoundNotMadeIsNotReportedAsTheOneThatTookTheVersion)
{
    for (const LostChange& c : kLostChanges) {
        SCOPED_TRACE(std::string(c.item) + " " + (c.target ? c.target : ""));
        std::string date;
        ASSERT_NO_FATAL_FAILURE(changeOverALostConnection(c, testserver::FaultKind::Drop, date));
        ASSERT_TRUE(profileHolds("TRIALBL", date)) << "the server made the change";
        const int kept = rowShowing(c.number, date);
        ASSERT_NE(kept, 0) << "the row of a change whose answer never came";

        ASSERT_NO_FATAL_FAILURE(logOnAgain());
        // The version is still listed: its properties show.
        select({kept});
        dialogs_->respond([](QDialog&) { return int(QDialog::Rejected); });
        const std::size_t dialogsBefore = dialogs_->shown().size();
        const std::size_t boxesBefore = boxes_->boxes().size();
        choose(kinds::Version, "mnuVersionProperties");
        ASSERT_EQ(dialogs_->shown().size(), dialogsBefore + 1) << "the properties did not show";
        ASSERT_EQ(boxes_->boxes().size(), boxesBefore);

        demo_.server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "TRIALBL")
                    std::erase_if(p.versions, [&](const auto& v) { return v.dateOfCtlg == date; });
        });
        select({kept});
        boxes_->answer(ui::vbOK);
        choose(kinds::Version, "mnuVersionProperties");
        ASSERT_EQ(boxes_->boxes().size(), boxesBefore + 1);
        EXPECT_EQ(
            boxes_->boxes().back().text.toStdString(),
            versions::deletedElsewhereText(QStringLiteral("TRIALBL"), c.number).toStdString());
    }
}

// A command on four versions whose second request's reply is cut short: its box says the
// change may have been made and names the two after it as not sent over the lost connection,
// and no box follows for each of them.
TEST_F(ObjectCommandsDemoTest, ARunOfVersionsStopsAtOneWhoseAnswerNeverCameAndNamesTheRest)
{
    struct Case {
        const char* item;
        std::uint8_t opcode;
        bool reArchive;
    };
    for (const Case& c : {Case{"mnuVersionDelete", kDeleteReportVersion, false},
                          Case{"mnuVersionReArchive", kRecycleReport, true}}) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(adminListsTrialVersions(), nullptr);
        demo_.server().clearRequestLog();
        demo_.server().injectFault(
            testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(c.opcode).onNth(2));
        select({1, 2, 3, 4});
        const auto number = [this](int row) {
            return window_->List().item(row)->subItem(versions::kVersionColumn).trimmed().toInt();
        };
        const QString rest = versionsNotSentSentence({number(3), number(4)});
        answerARunOverALostConnection(c.reArchive ? "PAYROLL" : nullptr);
        const std::size_t before = boxes_->boxes().size();
        choose(kinds::Version, c.item);
        EXPECT_EQ(requests(testserver::Port::Logon, c.opcode).size(), 2u);
        const auto& boxes = boxes_->boxes();
        // The question (for a delete) and the second version's box; the list's, after a
        // re-archiving.
        ASSERT_EQ(boxes.size(), before + 2);
        const QString& reported = boxes[before + (c.reArchive ? 0 : 1)].text;
        EXPECT_TRUE(reported.contains(unansweredStoreSentence())) << reported.toStdString();
        EXPECT_EQ(reported.count(QStringLiteral("The connection to the server is lost")), 1)
            << reported.toStdString();
        EXPECT_TRUE(
            reported.contains(QStringLiteral("\r\n\r\n") + rest + QStringLiteral("\r\n\r\n")))
            << reported.toStdString();
    }
}

// Another user deletes the target profile while the Re-Archive dialog is open: the server
// refuses the first version, and one box says why; the others are not sent to be refused.
TEST_F(ObjectCommandsDemoTest, AReArchiveToATargetDeletedMeanwhileSaysItIsGone)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    dialogs_->respond([this](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbTargetReportProfile"));
        list->setCurrentIndex(list->findText(QStringLiteral("PAYROLL")));
        demo_.server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.profiles, [](const auto& p) { return p.name == "PAYROLL"; });
        });
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return int(QDialog::Accepted);
    });
    const std::size_t trial = versionCount("TRIALBL");
    demo_.server().clearRequestLog();
    select({rowOf(12), rowOf(11)});
    boxes_->answer(ui::vbOK);
    const std::size_t before = boxes_->boxes().size();
    choose(kinds::Version, "mnuVersionReArchive");
    ASSERT_EQ(boxes_->boxes().size(), before + 1) << "one box for the run";
    EXPECT_EQ(boxes_->boxes()[before].title, QStringLiteral("Re-Archive Request Failed"));
    EXPECT_EQ(boxes_->boxes()[before].text.toStdString(),
              "Source Report Profile: TRIALBL\r\nVersion: 12\r\nTarget Report Profile: "
              "PAYROLL\r\n\r\nThe report profile PAYROLL no longer exists on the server: another "
              "user has deleted it.\r\n\r\nThe versions after it were not sent.");
    EXPECT_EQ(requests(testserver::Port::Logon, kRecycleReport).size(), 1u);
    EXPECT_EQ(versionCount("TRIALBL"), trial);
    expectListMatchesServer("TRIALBL");
}

// TRIALBL lists 12..1. Version 12 goes to PAYROLL, then version 7 is archived again in
// place, which gives it the freed number 12. The row the user then picks as 12 (still dated
// as the version that went) is deleted only as that version: the version once numbered 7
// is never what goes.
TEST_F(ObjectCommandsDemoTest, ADeleteAfterTwoReArchivesActsOnTheVersionItsRowShows)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const std::string twelve = catalogueDate("TRIALBL", 12);
    const std::string seven = catalogueDate("TRIALBL", 7);
    ASSERT_FALSE(twelve.empty());
    ASSERT_NE(twelve, seven);

    select({rowOf(12)});
    answerReArchive("PAYROLL");
    choose(kinds::Version, "mnuVersionReArchive");
    ASSERT_NE(rowOf(7), 0);
    select({rowOf(7)});
    answerReArchive("None");
    choose(kinds::Version, "mnuVersionReArchive");
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_EQ(catalogueDate("TRIALBL", 12), seven) << "the server's own numbering";

    // The user deletes the row showing 12 with the date it had, where the list still has it.
    if (const int stale = rowShowing(12, twelve); stale != 0) {
        select({stale});
        boxes_->answer(ui::vbYes);
        choose(kinds::Version, "mnuVersionDelete");
    }
    EXPECT_TRUE(profileHolds("TRIALBL", seven)) << "the version once numbered 7 was deleted";
    EXPECT_TRUE(profileHolds("PAYROLL", twelve));
    EXPECT_EQ(rowOf(7), 0) << "the list still shows 7, which is gone";
    expectListMatchesServer("TRIALBL");
}

// Another user moves versions while the list is shown: a command on a row whose number now
// holds another version sends nothing, says that the list is out of date and reads it
// again; on the row read again, the command acts on the version that row shows.
TEST_F(ObjectCommandsDemoTest, ACommandOnAVersionRenumberedBehindTheListSaysTheListIsOutOfDate)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    // The request the command would send by the number (0: none of its own, only a dialog).
    struct Case {
        const char* item;
        testserver::Port port;
        std::uint8_t opcode;
        bool asks;
        bool reArchive;
    };
    for (const Case& c :
         {Case{"mnuVersionDelete", testserver::Port::Logon, kDeleteReportVersion, true, false},
          Case{"mnuVersionReArchive", testserver::Port::Logon, kRecycleReport, false, true},
          Case{"mnuVersionOpen", testserver::Port::Report, kOpenVersion, false, false},
          Case{"mnuVersionProperties", testserver::Port::Logon, 0, false, false},
          // A double-click on the row (Enter too) opens it.
          Case{nullptr, testserver::Port::Report, kOpenVersion, false, false}}) {
        SCOPED_TRACE(c.item ? c.item : "double-click");
        window_->RefillList(window_->state().mCurrentNode);
        const std::size_t boxesBefore = boxes_->boxes().size();
        const std::size_t dialogsBefore = dialogs_->shown().size();
        const std::size_t trial = versionCount("TRIALBL");
        const std::uint32_t newest = renumberBehindTheList("TRIALBL", 5);
        ASSERT_NE(newest, 0u);
        const std::string nowNewest = catalogueDate("TRIALBL", newest);
        ASSERT_NE(rowOf(static_cast<std::int32_t>(newest)), 0);
        select({rowOf(static_cast<std::int32_t>(newest))});
        if (c.reArchive) answerReArchive("None");
        if (c.asks) boxes_->answer(ui::vbYes);
        boxes_->answer(ui::vbOK);
        demo_.server().clearRequestLog();
        if (c.item) {
            choose(kinds::Version, c.item);
        } else {
            window_->List().setSelectedItem(window_->List().item(rowOf(std::int32_t(newest))));
            window_->treeEvents().ListDblClick();
        }

        if (c.opcode != 0) {
            EXPECT_TRUE(requests(c.port, c.opcode).empty()) << "sent by the number alone";
        }
        EXPECT_EQ(versionCount("TRIALBL"), trial - 1) << "only the other user's move";
        ASSERT_GT(boxes_->boxes().size(), boxesBefore);
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("out of date")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_EQ(dialogs_->shown().size(), dialogsBefore + (c.reArchive ? 1 : 0))
            << "no dialog for the version";
        EXPECT_NE(rowShowing(static_cast<std::int32_t>(newest), nowNewest), 0)
            << "the list is read again";
        expectListMatchesServer("TRIALBL");
    }

    // Once read again, the row is the version it shows, and Delete deletes that one.
    const std::int32_t newest = 12; // each move above gave the freed number again
    ASSERT_NE(rowOf(newest), 0);
    const std::string shown = catalogueDate("TRIALBL", newest);
    select({rowOf(newest)});
    boxes_->answer(ui::vbYes);
    demo_.server().clearRequestLog();
    choose(kinds::Version, "mnuVersionDelete");
    EXPECT_EQ(requests(testserver::Port::Logon, kDeleteReportVersion).size(), 1u);
    EXPECT_FALSE(profileHolds("TRIALBL", shown));
    EXPECT_EQ(rowOf(newest), 0);
    expectListMatchesServer("TRIALBL");
}

// A command finds the list out of date, and the connection drops as the list is read again:
// no box says that it was read again, the list stays as it was, and nothing is deleted. Once
// logged on again, the list read shows what the server holds.
TEST_F(ObjectCommandsDemoTest, AnOutOfDateListThatCannotBeReadAgainIsNotSaidToHaveBeen)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const std::uint32_t newest = renumberBehindTheList("TRIALBL", 5);
    ASSERT_NE(newest, 0u);
    const std::size_t trial = versionCount("TRIALBL");
    const QStringList listed = rows(versions::kVersionColumn);
    // The lookup is answered; the walk of the list after it is not.
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kReportVersions).onNth(2));
    select({rowOf(static_cast<std::int32_t>(newest))});
    boxes_->answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
    choose(kinds::Version, "mnuVersionDelete");
    EXPECT_EQ(versionCount("TRIALBL"), trial) << "nothing deleted";
    ASSERT_EQ(boxes_->boxes().size(), 3u) << "the question, out of date, not read";
    for (const auto& box : boxes_->boxes())
        EXPECT_FALSE(box.text.contains(QStringLiteral("has been read again")))
            << box.text.toStdString();
    EXPECT_TRUE(boxes_->boxes()[1].text.contains(QStringLiteral("out of date")))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_TRUE(boxes_->boxes()[2].text.startsWith(QStringLiteral("Unable to list")))
        << boxes_->boxes()[2].text.toStdString();
    EXPECT_EQ(rows(versions::kVersionColumn), listed) << "the list stays as it was";

    ASSERT_TRUE(logOnAgainAndRefill());
    expectListMatchesServer("TRIALBL");
}

// Print Version asks for its options first, and the user may take a while over them: the
// versions are checked once the options are chosen, so a version another user renumbered
// meanwhile is not printed by its number. A Cancel there asks the server nothing.
TEST_F(ObjectCommandsDemoTest, PrintVersionChecksTheRowsOnceItsOptionsAreChosen)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    const auto answerOptions = [&](bool print, bool renumber) {
        dialogs_->respond([this, print, renumber](QDialog& shown) {
            auto& options = dynamic_cast<frmPrintBatch&>(shown);
            if (renumber) {
                EXPECT_NE(renumberBehindTheList("TRIALBL", 5), 0u);
            }
            if (print)
                options.btnPrint_Click();
            else
                options.btnCancel_Click();
            return options.result();
        });
    };
    select({1});
    answerOptions(false, false);
    demo_.server().clearRequestLog();
    choose(kinds::Version, "mnuVersionPrint");
    EXPECT_TRUE(requests(testserver::Port::Logon, kReportVersions).empty())
        << "looked up for a print cancelled";
    EXPECT_TRUE(boxes_->boxes().empty());

    const std::int32_t newest = versions::versionValuesOf(*window_->List().item(1))->number;
    select({1});
    answerOptions(true, true);
    boxes_->answer(ui::vbOK);
    demo_.server().clearRequestLog();
    choose(kinds::Version, "mnuVersionPrint");
    EXPECT_TRUE(requests(testserver::Port::Report, kOpenVersion).empty())
        << "version " << newest << " printed by its number alone";
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("out of date")))
        << boxes_->boxes().back().text.toStdString();
    expectListMatchesServer("TRIALBL");
}

// The lookup that makes sure a row still shows its version is refused, or its connection
// drops: the command says it failed, sends nothing, and neither calls the version deleted nor
// takes it for the one the row shows; the list stays. Once the cause is gone (the refusal
// over, or the user logged on again), the same command acts on the version.
TEST_F(ObjectCommandsDemoTest, AVersionCheckThatFailsIsAnErrorAndTheCommandGoesThroughOnceAnswered)
{
    ASSERT_NE(adminListsTrialVersions(), nullptr);
    std::size_t printed = 0;
    // The print options accepted at once: the versions are printed when they are still listed.
    printVersions().install([&printed](const PrintVersionsRequest& request) {
        if (!request.stillListed || request.stillListed()) ++printed;
    });
    struct Case {
        const char* item;
        testserver::Port port;
        std::uint8_t opcode; // 0: the command's own act is a dialog or the printout
        bool asks;
        bool reArchive;
        bool dialog; // the version's own dialog
    };
    for (const testserver::FaultKind fault :
         {testserver::FaultKind::Status, testserver::FaultKind::Drop}) {
        for (const Case& c :
             {Case{"mnuVersionOpen", testserver::Port::Report, kOpenVersion, false, false, false},
              Case{"mnuVersionPrint", testserver::Port::Logon, 0, false, false, false},
              Case{"mnuVersionProperties", testserver::Port::Logon, 0, false, false, true},
              Case{"mnuVersionReArchive", testserver::Port::Logon, kRecycleReport, false, true,
                   false},
              Case{"mnuVersionDelete", testserver::Port::Logon, kDeleteReportVersion, true, false,
                   false}}) {
            SCOPED_TRACE(std::string(c.item) +
                         (fault == testserver::FaultKind::Drop ? " dropped" : " refused"));
            window_->RefillList(window_->state().mCurrentNode);
            ASSERT_GT(window_->List().count(), 0);
            const QStringList listed = rows(versions::kVersionColumn);
            const std::int32_t number = versions::versionValuesOf(*window_->List().item(1))->number;
            const std::string date = shownDate(*window_->List().item(1));
            const auto act = [&](bool failing) {
                ASSERT_NE(rowOf(number), 0);
                select({rowOf(number)});
                if (c.reArchive) answerReArchive("None");
                if (c.asks) boxes_->answer(ui::vbYes);
                if (failing) boxes_->answer(ui::vbOK);
                if (!failing && c.dialog)
                    dialogs_->respond([](QDialog&) { return int(QDialog::Rejected); });
                demo_.server().clearRequestLog();
                choose(kinds::Version, c.item);
            };
            const auto acted = [&](std::size_t dialogsBefore, std::size_t printedBefore) {
                if (c.opcode != 0) return !requests(c.port, c.opcode).empty();
                return printed > printedBefore ||
                       dialogs_->shown().size() > dialogsBefore + (c.reArchive ? 1 : 0);
            };

            testserver::Fault failure = fault == testserver::FaultKind::Status
                                            ? testserver::Fault::answering(kRefused)
                                            : testserver::Fault::of(fault);
            demo_.server().injectFault(failure.onOpcode(kReportVersions));
            const std::size_t boxesBefore = boxes_->boxes().size();
            std::size_t dialogsBefore = dialogs_->shown().size();
            std::size_t printedBefore = printed;
            act(true);
            EXPECT_FALSE(acted(dialogsBefore, printedBefore)) << "acted unchecked";
            ASSERT_GT(boxes_->boxes().size(), boxesBefore) << "the failure is said";
            const QString said = boxes_->boxes().back().text;
            EXPECT_FALSE(said.contains(QStringLiteral("no longer exists")) ||
                         said.contains(QStringLiteral("out of date")))
                << said.toStdString();
            EXPECT_EQ(rows(versions::kVersionColumn), listed) << "the list stays";
            EXPECT_EQ(catalogueDate("TRIALBL", static_cast<std::uint32_t>(number)), date);

            // A dropped connection ends the session: the way back is to log on again.
            if (fault == testserver::FaultKind::Drop) {
                auto server = window_->state().mServers.find(DemoServer::name());
                ASSERT_TRUE(server && demo_.logOn(*server, QStringLiteral("ADMIN"),
                                                  QStringLiteral("ADMIN1")));
            }
            dialogsBefore = dialogs_->shown().size();
            printedBefore = printed;
            act(false);
            EXPECT_TRUE(acted(dialogsBefore, printedBefore)) << "once answered";
        }
    }
    printVersions().install(PrintVersions);
}

constexpr std::uint8_t kUpdateReportGroupInfo = 118;

// What a dialog shows, found by the names of its controls.
template <class W> W& control(QDialog& d, const char* name)
{
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << d.objectName().toStdString() << " has no " << name;
    return *w;
}

// Selects the names and moves them as a double-click on the list does.
void move(QDialog& d, const char* list, const QStringList& names)
{
    auto& box = control<QListWidget>(d, list);
    QListWidgetItem* clicked = nullptr;
    for (const QString& n : names)
        for (QListWidgetItem* item : box.findItems(n, Qt::MatchExactly)) {
            item->setSelected(true);
            clicked = item;
        }
    ASSERT_NE(clicked, nullptr);
    Q_EMIT box.itemDoubleClicked(clicked);
}

// User and group administration, with each dialog worked as the user works it.
class UserAdministrationDemoTest : public ObjectCommandsDemoTest {
protected:
    UserAdministrationDemoTest()
    {
        window_ = load();
        server_ = window_->state().mServers.find(DemoServer::name());
        EXPECT_TRUE(server_ &&
                    demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        window_->serverTree().BuildServerTree(*server_);
        serverNode_ = window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
    }
    void clickRow(const char* text)
    {
        for (int i = 1; i <= window_->List().count(); ++i)
            if (window_->List().item(i)->text() == QLatin1String(text))
                window_->treeEvents().ListItemClick(window_->List().item(i));
    }
    // An item of a submenu, chosen once the kind's menu was shown (and dismissed).
    void chooseInSubmenu(const QString& kind, const char* item)
    {
        popups_->dismiss();
        window_->ShowPopupMenu(kind);
        ui::MenuItem& entry = window_->menus().item(QString::fromLatin1(item));
        ASSERT_TRUE(entry.enabled()) << item;
        entry.click();
    }
    testserver::Catalogue stored()
    {
        testserver::Catalogue copy;
        demo_.server().inspect([&](testserver::ServerState& s) { copy = s.catalogue; });
        return copy;
    }

    std::shared_ptr<clsServer> server_;
    ui::TreeNode* serverNode_ = nullptr;
};

TEST_F(UserAdministrationDemoTest, GroupsUsersAccessGroupsAndPasswordsReachTheServer)
{
    ui::TreeNode* groups = child(serverNode_, QStringLiteral("Report Groups"));
    click(groups);

    // A new report group with two profiles; the first Add is refused by the server and the
    // dialog keeps its moves for the second.
    dialogs_->respond([&](QDialog& d) {
        control<QLineEdit>(d, "edtGroupName").setText(QStringLiteral("AUDIT"));
        move(d, "AvailableProfileList", {"GLEDGER", "TRIALBL"});
        boxes_->answer(ui::vbOK);
        demo_.server().injectFault(
            testserver::Fault::answering(1).onOpcode(kUpdateReportGroupInfo));
        control<QPushButton>(d, "btnAdd").click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("New Group Add Failure"));
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);
        control<QPushButton>(d, "btnAdd").click();
        return d.result();
    });
    choose(kinds::ReportGroups, "mnuReportGroupsNew");
    ASSERT_NE(child(groups, QStringLiteral("AUDIT")), nullptr) << "the tree shows the new group";

    // CLERK is given the group.
    click(child(serverNode_, QStringLiteral("User Profiles")));
    clickRow("CLERK");
    dialogs_->respond([&](QDialog& d) {
        move(d, "AvailableGroupList", {"AUDIT"});
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    chooseInSubmenu(kinds::User, "mnuUserMaintenanceAssignGroups");

    // CLERK's password, set by the administrator.
    dialogs_->respond([&](QDialog& d) {
        EXPECT_FALSE(control<QLineEdit>(d, "edtCurrentPassword").isVisibleTo(&d));
        control<QLineEdit>(d, "edtNewPassword").setText(QStringLiteral("AUDIT7"));
        control<QLineEdit>(d, "edtConfirmPassword").setText(QStringLiteral("AUDIT7"));
        boxes_->answer(ui::vbOK);
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    choose(kinds::User, "mnuUserChangePassword");
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Password change successful"));

    // A page access group.
    dialogs_->respond([&](QDialog& d) {
        control<QLineEdit>(d, "edtGroupName").setText(QStringLiteral("AUDITORS"));
        control<QLineEdit>(d, "edtDescription").setText(QStringLiteral("External auditors"));
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    EXPECT_EQ(newAccessGroupDialog()(window_.get(), server_, AccessGroupKind::Page),
              QStringLiteral("AUDITORS"));

    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{"frmGroupProfileMaint", "frmUserGroupMaint",
                                                       "frmPasswordMaint", "frmSecurityGroupNew"}));
    const testserver::Catalogue s = stored();
    const auto group = std::find_if(s.reportGroups.begin(), s.reportGroups.end(),
                                    [](const auto& g) { return g.name == "AUDIT"; });
    ASSERT_NE(group, s.reportGroups.end());
    EXPECT_EQ(group->profiles, (std::vector<std::string>{"GLEDGER", "TRIALBL"}));
    EXPECT_EQ(group->users, (std::vector<std::string>{"CLERK"}));
    const auto& pageGroups = s.security.securityGroups;
    const auto auditors = std::find_if(pageGroups.begin(), pageGroups.end(),
                                       [](const auto& g) { return g.name == "AUDITORS"; });
    ASSERT_NE(auditors, pageGroups.end());
    EXPECT_EQ(auditors->description, "External auditors");

    const auto* clerkUser = s.findUser("CLERK");
    ASSERT_NE(clerkUser, nullptr);
    EXPECT_TRUE(clerkUser->mustChange) << "the administrator left the change at next logon ticked";

    // The new password logs on, and is changed there as the server asks.
    com::ComPtr<qvlink::IClient> clerk;
    ASSERT_FALSE(CreateClient(clerk));
    std::int32_t istat = -1;
    ASSERT_EQ(clerk->LogonLanClient(toBstr(DemoServer::name()).get(),
                                    toBstr(QStringLiteral("CLERK")).get(),
                                    toBstr(QStringLiteral("AUDIT7")).get(), com::Variant(true),
                                    com::Variant(com::Bstr(u"CLERK9")), &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
}

TEST_F(UserAdministrationDemoTest, TheUserListIsFilledAgainAfterTheNewUserDialogEvenAfterCancel)
{
    click(child(serverNode_, QStringLiteral("User Profiles")));
    ASSERT_FALSE(rows().contains(QStringLiteral("TEMP")));
    dialogs_->respond([&](QDialog& d) {
        control<QLineEdit>(d, "edtUserID").setText(QStringLiteral("TEMP"));
        control<QLineEdit>(d, "edtPassword").setText(QStringLiteral("TEMPPW"));
        control<QLineEdit>(d, "edtConfirmPassword").setText(QStringLiteral("TEMPPW"));
        boxes_->answer(ui::vbOK);
        control<QPushButton>(d, "btnAdd").click();
        d.reject();
        return d.result();
    });
    choose(kinds::UserTree, "mnuUserNew");
    EXPECT_EQ(dialogs_->shown(), std::vector<QString>{"frmUserNewUser"});
    EXPECT_TRUE(rows().contains(QStringLiteral("TEMP")));
}

// Makes the row whose column shows the text the list's current and only selected row.
void pick(QDialog& d, const QString& text, int column)
{
    auto& list = control<QTreeWidget>(d, "lvSecurityFields");
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(column) == text) {
            list.setCurrentItem(list.topLevelItem(i));
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// The requests of the user access group list, which a refill of its node sends.
constexpr std::uint8_t kSupervisorGroupList = 131;

TEST_F(UserAdministrationDemoTest, AccessRulesMadeInTheDialogsReachTheServer)
{
    ui::TreeNode* security = child(serverNode_, QStringLiteral("Security Groups"));
    click(child(security, QStringLiteral("Page Access Groups")));
    clickRow("PAYVIEW");

    // PAYVIEW is given two values of a field made on the way, from the value editor.
    const auto addValue = [&](const char* field, const char* value) {
        dialogs_->respond([&, field, value](QDialog& e) {
            auto& fields = control<QComboBox>(e, "cbSecurityFields");
            fields.setCurrentIndex(fields.findText(QString::fromLatin1(field)));
            control<QLineEdit>(e, "edtValue").setText(QString::fromLatin1(value));
            control<QPushButton>(e, "btnOk").click();
            return e.result();
        });
    };
    dialogs_->respond([&](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "lblFieldOwnerLabel").text(),
                  QStringLiteral("Data Access Group:"));
        dialogs_->respond([&](QDialog& e) {
            EXPECT_EQ(control<QComboBox>(e, "cbSecurityFields").count(), 2);
            dialogs_->respond([&](QDialog& f) {
                dialogs_->respond([&](QDialog& g) {
                    type(control<QLineEdit>(g, "edtFieldName"), QStringLiteral("dept"));
                    control<QLineEdit>(g, "edtDescription").setText(QStringLiteral("Department"));
                    control<QPushButton>(g, "btnOk").click();
                    return g.result();
                });
                control<QPushButton>(f, "btnNew").click();
                control<QPushButton>(f, "btnOK").click();
                return f.result();
            });
            control<QPushButton>(e, "btnSecurityFields").click();
            auto& fields = control<QComboBox>(e, "cbSecurityFields");
            EXPECT_EQ(fields.count(), 3) << "the new field is offered";
            fields.setCurrentIndex(fields.findText(QStringLiteral("DEPT")));
            control<QLineEdit>(e, "edtValue").setText(QStringLiteral(" SALES "));
            control<QPushButton>(e, "btnOk").click();
            return e.result();
        });
        control<QPushButton>(d, "btnAdd").click();
        addValue("DEPT", "HR");
        control<QPushButton>(d, "btnAdd").click();
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    chooseInSubmenu(kinds::PageAccessGroup, "mnuPageAccessGroupMaintenanceAssignSecurityFields");

    // One value changed, the other removed.
    dialogs_->respond([&](QDialog& d) {
        pick(d, QStringLiteral("SALES"), 1);
        dialogs_->respond([&](QDialog& e) {
            EXPECT_FALSE(control<QComboBox>(e, "cbSecurityFields").isVisibleTo(&e));
            control<QLineEdit>(e, "edtValue").setText(QStringLiteral("FINANCE"));
            control<QPushButton>(e, "btnOk").click();
            return e.result();
        });
        control<QPushButton>(d, "btnChange").click();
        pick(d, QStringLiteral("HR"), 1);
        boxes_->answer(ui::vbOK);
        control<QPushButton>(d, "btnRemove").click();
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    chooseInSubmenu(kinds::PageAccessGroup, "mnuPageAccessGroupMaintenanceAssignSecurityFields");

    // PAYVIEW's members replaced: CLERK out, SALES in.
    dialogs_->respond([&](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "lblGroupName").text(), QStringLiteral("PAYVIEW"));
        move(d, "lbAssignedUsers", {"CLERK"});
        move(d, "lbAvailableUsers", {"SALES"});
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    chooseInSubmenu(kinds::PageAccessGroup, "mnuPageAccessGroupMaintenanceAssignUsers");

    // The user access group LEADS inherits CLERK's access and PAYVIEW's.
    click(child(security, QStringLiteral("User Access Groups")));
    clickRow("LEADS");
    dialogs_->respond([&](QDialog& d) {
        move(d, "lbAvailableUsers", {"CLERK", "PAYVIEW"});
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    chooseInSubmenu(kinds::UserAccessGroup, "mnuUserAccessGroupMaintenanceInheritAccess");

    EXPECT_EQ(dialogs_->shown(),
              (std::vector<QString>{"frmSecurityFieldValues", "frmSecurityFieldValueEdit",
                                    "frmSecurityFields", "frmSecurityFieldEdit",
                                    "frmSecurityFieldValueEdit", "frmSecurityFieldValues",
                                    "frmSecurityFieldValueEdit", "frmSecurityGroupUserMaint",
                                    "frmSupervisingUserMaint"}));
    const testserver::Catalogue s = stored();
    const auto& fields = s.security.fields;
    EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const auto& f) {
        return f.name == "DEPT" && f.description == "Department";
    }));
    std::vector<std::string> values;
    for (const auto& v : s.security.fieldValues)
        if (v.owner == "PAYVIEW") values.push_back(v.field + "=" + v.value);
    EXPECT_EQ(values, (std::vector<std::string>{"DEPT=FINANCE", "EMPLOYEE=1000"}));
    const auto& pageGroups = s.security.securityGroups;
    const auto payview = std::find_if(pageGroups.begin(), pageGroups.end(),
                                      [](const auto& g) { return g.name == "PAYVIEW"; });
    ASSERT_NE(payview, pageGroups.end());
    EXPECT_EQ(payview->members, (std::vector<std::string>{"DEPTADM", "SALES"}));
    const auto& supervisions = s.security.supervisions;
    const auto leads = std::find_if(supervisions.begin(), supervisions.end(),
                                    [](const auto& v) { return v.supervisor == "LEADS"; });
    ASSERT_NE(leads, supervisions.end());
    EXPECT_EQ(leads->users, (std::vector<std::string>{"CLERK", "PAYVIEW"}));
}

TEST_F(UserAdministrationDemoTest, AUsersValuesAndInheritedAccessOpenFromTheUserMenu)
{
    click(child(serverNode_, QStringLiteral("User Profiles")));
    clickRow("SALES");
    dialogs_->respond([&](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "lblFieldOwnerLabel").text(), QStringLiteral("User ID:"));
        EXPECT_EQ(control<QLabel>(d, "lblFieldOwner").text(), QStringLiteral("SALES"));
        const auto& list = control<QTreeWidget>(d, "lvSecurityFields");
        EXPECT_EQ(list.topLevelItemCount(), 1);
        EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("NORTH"));
        d.reject();
        return d.result();
    });
    chooseInSubmenu(kinds::User, "mnuUserMaintenanceAssignSecurityFields");
    clickRow("DEPTADM");
    dialogs_->respond([&](QDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "lblSupervisor").text(), QStringLiteral("DEPTADM"));
        const auto& assigned = control<QListWidget>(d, "lbAssignedUsers");
        EXPECT_EQ(assigned.count(), 2);
        d.reject();
        return d.result();
    });
    chooseInSubmenu(kinds::User, "mnuUserMaintenanceInheritAccess");
    EXPECT_EQ(dialogs_->shown(),
              (std::vector<QString>{"frmSecurityFieldValues", "frmSupervisingUserMaint"}));
}

TEST_F(UserAdministrationDemoTest, ANewAccessGroupRefillsTheListThenOpensItsMemberDialog)
{
    click(child(child(serverNode_, QStringLiteral("Security Groups")),
                QStringLiteral("User Access Groups")));
    demo_.server().clearRequestLog();
    dialogs_->respond([&](QDialog& d) {
        control<QLineEdit>(d, "edtGroupName").setText(QStringLiteral("AUDIT"));
        d.reject();
        return d.result();
    });
    choose(kinds::UserAccessGroupsTree, "mnuUserAccessGroupNew");
    EXPECT_EQ(dialogs_->shown(), std::vector<QString>{"frmSupervisorGroupNew"});
    EXPECT_TRUE(requests(testserver::Port::Logon, kSupervisorGroupList).empty())
        << "a cancelled New refills nothing";

    dialogs_->respond([&](QDialog& d) {
        type(control<QLineEdit>(d, "edtGroupName"), QStringLiteral("audit2"));
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    dialogs_->respond([&](QDialog& d) {
        EXPECT_TRUE(rows().contains(QStringLiteral("AUDIT2"))) << "refilled before";
        EXPECT_EQ(control<QLabel>(d, "lblGroupName").text(), QStringLiteral("AUDIT2"));
        move(d, "lbAvailableUsers", {"CLERK"});
        control<QPushButton>(d, "btnOK").click();
        return d.result();
    });
    choose(kinds::UserAccessGroupsTree, "mnuUserAccessGroupNew");
    EXPECT_EQ(dialogs_->shown(),
              (std::vector<QString>{"frmSupervisorGroupNew", "frmSupervisorGroupNew",
                                    "frmSupervisorGroupUserMaint"}));
    const auto& groups = stored().security.supervisorGroups;
    const auto audit = std::find_if(groups.begin(), groups.end(),
                                    [](const auto& g) { return g.name == "AUDIT2"; });
    ASSERT_NE(audit, groups.end());
    EXPECT_EQ(audit->members, std::vector<std::string>{"CLERK"});
}

// PAYVIEW is given a security index on INVOICE's "REGION AND DATE" with two criteria from
// the page access group's menu, and CLERK's command security on GLEDGER is saved from the
// User / Report Profile entry of Command Security; both read back from the stand-in.
TEST_F(UserAdministrationDemoTest, SecurityIndexesAndCommandSecurityReachTheServer)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") p.indexes[3].security = true;
    });
    ui::TreeNode* security = child(serverNode_, QStringLiteral("Security Groups"));
    click(child(security, QStringLiteral("Page Access Groups")));
    clickRow("PAYVIEW");
    std::int32_t region = -1, date = -1;
    dialogs_->respond([&](QDialog& d) {
        auto& list = control<QTreeWidget>(d, "lvSecurityIndexes");
        EXPECT_EQ(list.topLevelItemCount(), 1);
        dialogs_->respond([&](QDialog& n) {
            auto& reports = control<QComboBox>(n, "cbReport");
            reports.setCurrentIndex(reports.findText(QStringLiteral("INVOICE")));
            EXPECT_EQ(control<QComboBox>(n, "cbIndex").currentText(),
                      QStringLiteral("REGION AND DATE"));
            control<QPushButton>(n, "btnOK").click();
            return n.result();
        });
        dialogs_->respond([&](QDialog& c) {
            CriteriaGrid& grid = dynamic_cast<frmSecurityIndexCriteria&>(c).logic().grid();
            EXPECT_EQ(grid.entries(GridEditor::Value), QStringList{"EMPLOYEE"});
            grid.setRows(3);
            const QStringList rows[] = {{"REGION", "BW", "EMPLOYEE", "OR"},
                                        {"DATE", ">=", "EMPLOYEE", "AND"}};
            for (std::int32_t r = 1; r <= 2; ++r)
                for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
                    grid.setCell(r, col, rows[r - 1].at(col));
            region = grid.FieldNumberOfRow(1);
            date = grid.FieldNumberOfRow(2);
            control<QPushButton>(c, "btnOK").click();
            return c.result();
        });
        control<QPushButton>(d, "btnNew").click();
        EXPECT_EQ(list.topLevelItemCount(), 2);
        control<QPushButton>(d, "btnOk").click();
        return d.result();
    });
    chooseInSubmenu(kinds::PageAccessGroup, "mnuPageAccessGroupMaintenanceAssignSecurityIndexes");
    EXPECT_EQ(dialogs_->shown(),
              (std::vector<QString>{"frmSecurityIndexMaint", "frmSecurityIndexNew",
                                    "frmSecurityIndexCriteria"}));
    const testserver::Catalogue s = stored();
    const auto& indexes = s.security.indexes;
    const auto given = std::find_if(indexes.begin(), indexes.end(), [](const auto& i) {
        return i.owner == "PAYVIEW" && i.profile == "INVOICE" && i.number == 4;
    });
    ASSERT_NE(given, indexes.end());
    ASSERT_EQ(given->criteria.size(), 2U);
    const auto& first = given->criteria[0];
    const auto& second = given->criteria[1];
    EXPECT_EQ(std::tie(first.indexField, first.compareOp, first.securityField, first.booleanOp,
                       first.order),
              std::make_tuple(region, 7, std::string("EMPLOYEE"), 2, 0));
    EXPECT_EQ(std::tie(second.indexField, second.compareOp, second.booleanOp, second.order),
              std::make_tuple(date, 5, 3, 1));

    // CLERK on GLEDGER: Print Reports taken away.
    ui::TreeNode* entry = child(child(serverNode_, QStringLiteral("Command Security")),
                                QStringLiteral("User / Report Profile Command Security"));
    click(entry);
    window_->Tree().setSelectedItem(entry);
    dialogs_->respond([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmCommandSecurity&>(d);
        const auto check = [](QListWidget& list, const QString& name) {
            const auto found = list.findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found.front()->setCheckState(Qt::Checked);
        };
        check(dialog.lbUsers(), QStringLiteral("CLERK"));
        check(dialog.lbProfiles(), QStringLiteral("GLEDGER"));
        dialog.lvSettings().topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        boxes_->answer(ui::vbOK);
        dialog.button("btnSave").click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Updated 1 Item(s)"));
        dialog.button("btnCancel").click();
        return d.result();
    });
    window_->treeEvents().TreeDblClick();
    ASSERT_EQ(dialogs_->shown().back(), QStringLiteral("frmCommandSecurity"));
    com::Variant flags;
    com::Bstr level;
    std::int32_t istat = -1;
    ASSERT_FALSE(win::FAILED(server_->ServerConnection()->GetUserRptProfileCmdSecurity(
        toBstr(QStringLiteral("CLERK")).get(), toBstr(QStringLiteral("GLEDGER")).get(), &flags,
        level.out(), &istat)));
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(fromBstr(level), QStringLiteral("UserProfileActive"));
    const auto onServer = stored().security.commandSecurity;
    const auto clerk = std::find_if(onServer.begin(), onServer.end(), [](const auto& c) {
        return c.user == "CLERK" && c.profile == "GLEDGER";
    });
    ASSERT_NE(clerk, onServer.end());
    EXPECT_EQ(clerk->local[0], 0);
    EXPECT_EQ(clerk->local[1], 1);
}

} // namespace
} // namespace desk::test
