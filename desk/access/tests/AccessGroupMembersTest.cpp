// The access group member dialogs and the inherited access dialog through the real QvLink
// and the stand-in server over the demo catalogue (PAYVIEW holds CLERK and DEPTADM; DEPTADM
// supervises CLERK and SALES).
#include "desk/access/frmAccessGroupMembers.h"
#include "desk/access/frmSecurityFieldValues.h"
#include "desk/access/frmSupervisingUserMaint.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/server/AutomationText.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/Help.h"
#include "qvlink/automation/QvLinkLib.h"
#include "testing/RecordingServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace desk::test {
namespace {

using Strings = std::vector<std::string>;

// Moves `names` into (`assign`) or out of the assigned list of an open member dialog.
template <class Dialog> void move(Dialog& dialog, bool assign, const QStringList& names)
{
    select(assign ? dialog.lbAvailableUsers() : dialog.lbAssignedUsers(), names);
    assign ? dialog.pair().Assign() : dialog.pair().Remove();
}

class AccessGroupMembersTest : public AccessDemoTest {
protected:
    void setMembers(const Strings& members)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            testserver::findGroup(s.catalogue.security.securityGroups, "PAYVIEW")->members =
                members;
        });
    }
    // Opens `dialog` on the group `name` (on `server`, else on the test's own): whether it
    // loaded (false: it closed at once).
    [[nodiscard]] bool opened(frmAccessGroupMembers& dialog, const char* name = "PAYVIEW",
                              const std::shared_ptr<clsServer>& server = nullptr)
    {
        dialog.setServer(server ? server : server_);
        dialog.setGroupName(QString::fromLatin1(name));
        return dialog.Load();
    }
    void refusedReadStoresNothingUntilItAnswers(std::uint8_t opcode);
};

TEST_F(AccessGroupMembersTest, AStaleMemberIsReportedStaysRemovableAndLaterMembersAreNotOffered)
{
    setMembers({"ABSENT", "CLERK", "DEPTADM"});
    frmSecurityGroupUserMaint dialog;
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(opened(dialog));
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Assigned member not found"));
    EXPECT_EQ(boxes_->boxes()[0].style & ui::vbCritical, ui::vbCritical);
    EXPECT_EQ(dialog.lblGroupName().text(), QStringLiteral("PAYVIEW"));
    EXPECT_EQ(dialog.edtDescription().text(), QStringLiteral("Payroll readers"));
    EXPECT_EQ(namesOf(dialog.lbAssignedUsers()), (QStringList{"ABSENT", "CLERK", "DEPTADM"}));
    for (const char* member : {"CLERK", "DEPTADM"})
        EXPECT_FALSE(namesOf(dialog.lbAvailableUsers()).contains(member)) << member;
    EXPECT_TRUE(namesOf(dialog.lbAvailableUsers()).contains("ADMIN"))
        << "the administrator's own id is offered";

    move(dialog, false, {"ABSENT"});
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM"}));
}

TEST_F(AccessGroupMembersTest, AnEmptyMembershipIsSavedWithTheDescription)
{
    frmSecurityGroupUserMaint dialog;
    ASSERT_TRUE(opened(dialog));
    move(dialog, false, {"CLERK", "DEPTADM"});
    dialog.edtDescription().setText(QStringLiteral("Nobody yet"));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    const testserver::AccessGroup saved = group("PAYVIEW");
    EXPECT_TRUE(saved.members.empty());
    EXPECT_EQ(saved.description, "Nobody yet");
}

// The server leaves a page late in the user list unanswered (a GetNextUserID call fails):
// the failure is reported and no part of the list is offered, so nothing it left out looks absent.
TEST_F(AccessGroupMembersTest, AUserListThatFailsPartWayOffersNoneOfIt)
{
    constexpr std::uint8_t kUserListRequest = 122;
    demo_.server().inspect([](testserver::ServerState& s) {
        for (int i = 0; i < 1100; ++i) {
            testserver::User user;
            user.id = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            user.authority = 3;
            s.catalogue.users.add(user);
        }
    });
    demo_.server().clearRequestLog();
    {
        frmSecurityGroupUserMaint whole;
        ASSERT_TRUE(opened(whole));
        ASSERT_GT(namesOf(whole.lbAvailableUsers()).size(), 1000);
    }
    const auto wholeList = static_cast<std::uint32_t>(requests(kUserListRequest).size());
    ASSERT_GT(wholeList, 3U);
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                   .onOpcode(kUserListRequest)
                                   .onNth(wholeList - 2));
    frmSecurityGroupUserMaint dialog;
    boxes_->answer(ui::vbOK);
    (void)opened(dialog);
    ASSERT_FALSE(boxes_->boxes().empty());
    // The dropped list is reported as the lost connection, in the words every window uses.
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Error getting the list of userIds\r\n\r\nThe connection to the "
                             "server is lost. Log off and log on to the server again."));
    EXPECT_TRUE(namesOf(dialog.lbAvailableUsers()).isEmpty());
}

// A user another administrator deleted (in a client of his own) after the dialog offered
// him: OK says so and makes no member of him, since the membership would pass to whoever is
// created later under the id; moved back, the other members are stored.
TEST_F(AccessGroupMembersTest, AUserDeletedMeanwhileIsMadeNoMember)
{
    frmSecurityGroupUserMaint dialog;
    ASSERT_TRUE(opened(dialog));
    move(dialog, true, {"NEWUSER", "SALES"});
    ASSERT_TRUE(deletedElsewhere(QStringLiteral("NEWUSER")));
    demo_.server().clearRequestLog();
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_FALSE(dialog.Ok());
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The user NEWUSER no longer exists on the server: another user has "
                             "deleted it. Nothing was stored."));
    EXPECT_TRUE(requests(kUpdateSecurityGroupRequest).empty()) << "nothing was stored";
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM"}));

    move(dialog, false, {"NEWUSER"});
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM", "SALES"}));
}

TEST_F(AccessGroupMembersTest, AFailedUpdateKeepsTheDialogAsItWas)
{
    frmSecurityGroupUserMaint dialog;
    ASSERT_TRUE(opened(dialog));
    move(dialog, true, {"SALES"});
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kUpdateSecurityGroupRequest));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error updating Security group"));
    EXPECT_EQ(namesOf(dialog.lbAssignedUsers()), (QStringList{"CLERK", "DEPTADM", "SALES"}));
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM"}));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM", "SALES"}));
}

// Two administrators on one group, B's dialog opened first: A adds SALES and stores; B
// removes DEPTADM and changes the description: the group holds A's addition and B's changes.
// Then both change the description: B is asked, naming it, and its answer is honoured.
TEST_F(AccessGroupMembersTest, AStoreKeepsTheMembersAnotherAdministratorChangedMeanwhile)
{
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    struct Case {
        bool page;
        const char* group;
        const char* removed; // by B
        Strings after;
    };
    for (const Case& c : {Case{true, "PAYVIEW", "DEPTADM", {"CLERK", "SALES"}},
                          Case{false, "LEADS", "DEPTADM", {"SALES"}}}) {
        SCOPED_TRACE(c.group);
        const auto open = [&](frmSecurityGroupUserMaint& page, frmSupervisorGroupUserMaint& user,
                              const std::shared_ptr<clsServer>& server) -> frmAccessGroupMembers& {
            frmAccessGroupMembers& d = c.page ? static_cast<frmAccessGroupMembers&>(page) : user;
            EXPECT_TRUE(opened(d, c.group, server));
            return d;
        };
        frmSecurityGroupUserMaint pageB;
        frmSupervisorGroupUserMaint userB;
        frmAccessGroupMembers& b = open(pageB, userB, server_);
        {
            frmSecurityGroupUserMaint pageA;
            frmSupervisorGroupUserMaint userA;
            frmAccessGroupMembers& a = open(pageA, userA, other);
            move(a, true, {"SALES"});
            a.btnOK_Click();
            ASSERT_TRUE(a.Ok());
        }
        move(b, false, {c.removed});
        b.edtDescription().setText(QStringLiteral("Changed by B"));
        const std::size_t before = boxes_->boxes().size();
        b.btnOK_Click();
        EXPECT_EQ(boxes_->boxes().size(), before) << "nothing clashed: no question";
        EXPECT_TRUE(b.Ok());
        EXPECT_EQ(group(c.group, c.page).members, c.after);
        EXPECT_EQ(group(c.group, c.page).description, "Changed by B");

        for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
            SCOPED_TRACE(answer);
            frmSecurityGroupUserMaint pageC;
            frmSupervisorGroupUserMaint userC;
            frmAccessGroupMembers& later = open(pageC, userC, server_);
            {
                frmSecurityGroupUserMaint pageA;
                frmSupervisorGroupUserMaint userA;
                frmAccessGroupMembers& a = open(pageA, userA, other);
                a.edtDescription().setText(QStringLiteral("Changed by A %1").arg(answer));
                a.btnOK_Click();
                ASSERT_TRUE(a.Ok());
            }
            later.edtDescription().setText(QStringLiteral("Changed again by B"));
            move(later, true, {"ADMIN"});
            const std::size_t asked = boxes_->boxes().size();
            boxes_->answer(answer);
            later.btnOK_Click();
            ASSERT_EQ(boxes_->boxes().size(), asked + 1)
                << boxes_->boxes().back().text.toStdString();
            EXPECT_TRUE(boxes_->boxes()[asked].text.contains(QStringLiteral(": Description.")))
                << boxes_->boxes()[asked].text.toStdString();
            EXPECT_EQ(later.Ok(), answer != ui::vbCancel);
            const testserver::AccessGroup stored = group(c.group, c.page);
            EXPECT_EQ(stored.description, answer == ui::vbYes
                                              ? std::string("Changed again by B")
                                              : "Changed by A " + std::to_string(answer));
            EXPECT_EQ(std::find(stored.members.begin(), stored.members.end(), "ADMIN") !=
                          stored.members.end(),
                      answer != ui::vbCancel);
            demo_.server().inspect([&](testserver::ServerState& s) {
                auto& groups = c.page ? s.catalogue.security.securityGroups
                                      : s.catalogue.security.supervisorGroups;
                std::erase(testserver::findGroup(groups, c.group)->members, "ADMIN");
            });
        }
    }
}

// OK with a read before the store refused once: nothing is stored on a guess, and no refusal
// is taken for an answer that the group is gone (no "no longer exists" question); OK stores
// once the read answers again.
void AccessGroupMembersTest::refusedReadStoresNothingUntilItAnswers(std::uint8_t opcode)
{
    frmSecurityGroupUserMaint dialog;
    ASSERT_TRUE(opened(dialog));
    move(dialog, true, {"SALES"});
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(opcode));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_FALSE(dialog.Ok());
    for (const auto& box : boxes_->boxes())
        EXPECT_FALSE(box.text.contains(QStringLiteral("no longer exists")))
            << box.text.toStdString();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM"}));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").members, (Strings{"CLERK", "DEPTADM", "SALES"}));
}

// The group's members cannot be read again.
TEST_F(AccessGroupMembersTest, AGroupThatCannotBeReadAgainIsNotStored)
{
    refusedReadStoresNothingUntilItAnswers(kSecurityGroupListRequest);
}

// The list request that checks whether PAYVIEW still exists is refused.
TEST_F(AccessGroupMembersTest, ARefusedListIsNoAnswerThatTheGroupIsGone)
{
    constexpr std::uint8_t kSecurityGroupsRequest = 130;
    refusedReadStoresNothingUntilItAnswers(kSecurityGroupsRequest);
}

// Another administrator deletes the group while the dialog is open: OK says so and stores
// nothing unless the group is to be created again.
TEST_F(AccessGroupMembersTest, AGroupDeletedElsewhereIsCreatedAgainOnlyWhenTheUserSaysSo)
{
    struct Case {
        bool page;
        const char* group;
        const char* what;
    };
    for (const Case& c : {Case{true, "PAYVIEW", "The page access group PAYVIEW"},
                          Case{false, "LEADS", "The user access group LEADS"}}) {
        SCOPED_TRACE(c.group);
        frmSecurityGroupUserMaint page;
        frmSupervisorGroupUserMaint user;
        frmAccessGroupMembers& dialog = c.page ? static_cast<frmAccessGroupMembers&>(page) : user;
        ASSERT_TRUE(opened(dialog, c.group));
        demo_.server().inspect([&](testserver::ServerState& s) {
            auto& groups = c.page ? s.catalogue.security.securityGroups
                                  : s.catalogue.security.supervisorGroups;
            std::erase_if(groups, [&](const auto& g) { return g.name == c.group; });
        });
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbNo);
        dialog.btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        const auto& question = boxes_->boxes()[before];
        EXPECT_TRUE(question.text.startsWith(QString::fromLatin1(c.what) +
                                             QStringLiteral(" no longer exists")))
            << question.text.toStdString();
        EXPECT_EQ(question.style & 0xF, ui::vbYesNo);
        EXPECT_FALSE(dialog.Ok());
        EXPECT_TRUE(group(c.group, c.page).name.empty()) << "nothing stored on No";

        boxes_->answer(ui::vbYes);
        dialog.btnOK_Click();
        EXPECT_TRUE(dialog.Ok());
        EXPECT_EQ(group(c.group, c.page).name, c.group);
        EXPECT_FALSE(group(c.group, c.page).members.empty());
    }
}

TEST_F(AccessGroupMembersTest, AMissingGroupClosesTheUserAccessGroupTwin)
{
    frmSupervisorGroupUserMaint dialog;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(opened(dialog, "NOSUCH"));
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error getting Supervisor Group"));
}

TEST_F(AccessGroupMembersTest, HelpShowsEachDialogsTopic)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    frmSecurityGroupUserMaint page;
    frmSupervisorGroupUserMaint user;
    frmSupervisingUserMaint inherit;
    frmSecurityFieldValues values;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&page, &user, &inherit, &values})
        dialog->findChild<QPushButton*>(QStringLiteral("btnHelp"))->click();
    ASSERT_EQ(help->requests().size(), 4U);
    EXPECT_EQ(help->requests()[0].command, ui::cdlHelpContext);
    EXPECT_EQ(help->requests()[0].context, 503);
    EXPECT_EQ(help->requests()[1].context, 513);
    EXPECT_EQ(help->requests()[2].context, 514);
    EXPECT_EQ(help->requests()[3].context, 504);
}

class InheritedAccessTest : public AccessDemoTest {
protected:
    void open(frmSupervisingUserMaint& dialog)
    {
        dialog.setServer(server_);
        dialog.setSupervisor(QStringLiteral("DEPTADM"));
        ASSERT_TRUE(dialog.Load());
    }
};

TEST_F(InheritedAccessTest, AMoveUndoneBeforeOkSendsNothingAndGroupsAreOffered)
{
    frmSupervisingUserMaint dialog;
    open(dialog);
    EXPECT_EQ(namesOf(dialog.lbAssignedUsers()), (QStringList{"CLERK", "SALES"}));
    const QStringList available = namesOf(dialog.lbAvailableUsers());
    EXPECT_TRUE(available.contains("PAYVIEW") && available.contains("DEPTADM"));
    EXPECT_FALSE(available.contains("LEADS")) << "user access groups are not offered";
    EXPECT_FALSE(available.contains("CLERK") || available.contains("SALES"));

    move(dialog, false, {"CLERK", "SALES"});
    move(dialog, true, {"CLERK", "PAYVIEW"});
    move(dialog, false, {"PAYVIEW"});
    EXPECT_EQ(dialog.logic().pendingRemovals(), QStringList{"SALES"});
    EXPECT_TRUE(dialog.logic().pendingAdditions().isEmpty());
    demo_.server().clearRequestLog();
    dialog.btnOK_Click();
    EXPECT_EQ(requests(kUnassignSupervisorRequest).size(), 1U);
    EXPECT_EQ(supervised("DEPTADM"), Strings{"CLERK"});
}

// A user or page access group another administrator deleted (in a client of his own) while
// the dialog was open, the supervisor or one given to it: OK says so and stores no
// supervision of or for it.
TEST_F(InheritedAccessTest, AUserDeletedMeanwhileGetsNoSupervision)
{
    const struct {
        const char* deleted;
        const char* given;
        const char* what;
    } cases[] = {{"NEWUSER", "NEWUSER", "The user "},
                 {"PAYVIEW", "PAYVIEW", "The page access group "},
                 {"DEPTADM", "ADMIN", "The user "}};
    for (const auto& [deleted, given, what] : cases) {
        SCOPED_TRACE(deleted);
        frmSupervisingUserMaint dialog;
        open(dialog);
        move(dialog, true, {given});
        ASSERT_TRUE(
            deletedElsewhere(QString::fromLatin1(deleted), std::string_view(what) != "The user "));
        demo_.server().clearRequestLog();
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QString::fromLatin1(what) + QString::fromLatin1(deleted) +
            QStringLiteral(" no longer exists on the server")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays open";
        EXPECT_TRUE(requests(kAssignSupervisorRequest).empty()) << "nothing was stored";
        const Strings supervisedNow = supervised("DEPTADM");
        EXPECT_EQ(std::count(supervisedNow.begin(), supervisedNow.end(), given), 0);
    }
}

// The user list that tells whether the supervisor and the users given to it still exist is
// refused, or its connection dropped: OK reports it and stores nothing; once the server answers
// again, OK stores the move (a dropped connection stays gone, and each OK says so).
TEST_F(InheritedAccessTest, AUserListThatCannotBeReadAtOkStoresNoSupervision)
{
    for (const FailedRead& c : failedReads(kUserIdListRequest)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server);
        frmSupervisingUserMaint dialog;
        dialog.setServer(server);
        dialog.setSupervisor(QStringLiteral("DEPTADM"));
        ASSERT_TRUE(dialog.Load());
        move(dialog, true, {"PAYVIEW"});
        demo_.server().clearRequestLog();
        demo_.server().injectFault(c.fault);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1) << "the failed read is reported";
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays open";
        EXPECT_TRUE(requests(kAssignSupervisorRequest).empty()) << "nothing was stored";
        Strings now = supervised("DEPTADM");
        EXPECT_EQ(std::count(now.begin(), now.end(), "PAYVIEW"), 0);

        if (!c.answersAfter) boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        now = supervised("DEPTADM");
        EXPECT_EQ(std::count(now.begin(), now.end(), "PAYVIEW"), c.answersAfter ? 1 : 0);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.answersAfter);
        demo_.server().inspect([](testserver::ServerState& s) {
            s.catalogue.security.supervisions = {{"DEPTADM", {"CLERK", "SALES"}}};
        });
    }
}

// The refused move leaves the pending moves and the box names it apart from those never
// sent; the next OK sends the rest, never the refused one again.
TEST_F(InheritedAccessTest, AfterARefusedUnassignTheNextOkSendsTheRest)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.security.supervisions = {{"DEPTADM", {"ADMIN", "CLERK", "SALES"}}};
    });
    frmSupervisingUserMaint dialog;
    open(dialog);
    move(dialog, false, {"ADMIN", "CLERK", "SALES"});
    move(dialog, true, {"PAYVIEW"});
    demo_.server().clearRequestLog();
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kUnassignSupervisorRequest).onNth(2));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().text.toStdString(),
              std::string("Error Unassigning Supervisor.\r\n\r\n"
                          "Stored: SALES unassigned.\r\n"
                          "Refused: CLERK unassigned.\r\n"
                          "Not stored: ADMIN unassigned, PAYVIEW assigned.\r\n"
                          "OK sends what is not stored; Cancel leaves it unsent."));
    EXPECT_EQ(supervised("DEPTADM").size(), 2U) << "no assign request after the failure";
    EXPECT_TRUE(namesOf(dialog.lbAssignedUsers()).contains("CLERK"))
        << "the refused move's name is back where the server holds it";
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto sent = requests(kUnassignSupervisorRequest);
    ASSERT_EQ(sent.size(), 3U);
    for (const auto& packet : sent)
        EXPECT_EQ(std::count(sent.begin(), sent.end(), packet), 1);
    EXPECT_EQ(supervised("DEPTADM"), (Strings{"CLERK", "PAYVIEW"}));
}

// Another administrator removed CLERK while the dialog was open: the removal is done, and
// the assignment behind it is sent.
TEST_F(InheritedAccessTest, AMoveTheServerHoldsAlreadyCountsAsDone)
{
    frmSupervisingUserMaint dialog;
    open(dialog);
    move(dialog, false, {"CLERK"});
    move(dialog, true, {"PAYVIEW"});
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.security.supervisions = {{"DEPTADM", {"PAYVIEW", "SALES"}}};
    });
    dialog.btnOK_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(supervised("DEPTADM"), (Strings{"PAYVIEW", "SALES"}));
    EXPECT_TRUE(dialog.logic().pendingRemovals().isEmpty());
    EXPECT_TRUE(dialog.logic().pendingAdditions().isEmpty());

    // An assignment refused while another administrator made it too is done as well.
    constexpr std::uint8_t kAssignSupervisorRequest = 145;
    frmSupervisingUserMaint again;
    open(again);
    move(again, true, {"DEPTADM"});
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.security.supervisions = {{"DEPTADM", {"DEPTADM", "PAYVIEW", "SALES"}}};
    });
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kAssignSupervisorRequest));
    again.btnOK_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

// An assignment refused after a removal went through: the box names both, and Cancel then
// says what stays stored.
TEST_F(InheritedAccessTest, CancelAfterAPartlyAppliedOkSaysWhatStaysStored)
{
    constexpr std::uint8_t kAssignSupervisorRequest = 145;
    frmSupervisingUserMaint dialog;
    open(dialog);
    move(dialog, false, {"SALES"});
    move(dialog, true, {"PAYVIEW"});
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kAssignSupervisorRequest));
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Error Assigning Supervisor.\r\n\r\n"
                                                      "Stored: SALES unassigned.\r\n"
                                                      "Refused: PAYVIEW assigned.\r\n"));
    EXPECT_EQ(supervised("DEPTADM"), Strings{"CLERK"});
    dialog.reject();
    ASSERT_EQ(boxes_->boxes().size(), 2U);
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("These changes stay stored on the server: SALES unassigned.\r\n"
                             "Refused: PAYVIEW assigned."));
    EXPECT_EQ(supervised("DEPTADM"), Strings{"CLERK"});
}

// A department administrator lets CLERK inherit access: a user of another department and a
// page access group are refused before anything is sent, a profile that cannot be read
// refuses the move with its own box, and a user of its own department is stored.
TEST_F(InheritedAccessTest, ADepartmentAdministratorAssignsOnlyTheUsersOfItsOwnDepartment)
{
    constexpr std::uint8_t kAssignSupervisorRequest = 145;
    constexpr std::uint8_t kUserProfileRequest = 79;
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::User ledger;
        ledger.id = "LEDGER";
        ledger.authority = 3;
        ledger.department = "ACCOUNTS";
        s.catalogue.users.add(ledger);
    });
    frmSupervisingUserMaint dialog;
    dialog.setServer(demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1")));
    dialog.setSupervisor(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    demo_.server().clearRequestLog();

    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    move(dialog, true, {"SALES"});
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Only a system administrator can assign SALES: a department "
                             "administrator assigns only the users of its own department."));
    EXPECT_TRUE(namesOf(dialog.lbAvailableUsers()).contains("SALES"));
    EXPECT_EQ(requests(kUserProfileRequest).size(), 1U) << "SALES's profile, read once";
    move(dialog, true, {"PAYVIEW"});
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Only a system administrator can assign the page access group "
                             "PAYVIEW."));
    EXPECT_TRUE(dialog.logic().pendingAdditions().isEmpty());

    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kUserProfileRequest));
    move(dialog, true, {"LEDGER"});
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The profile of LEDGER could not be read, so it is not assigned."));
    EXPECT_EQ(boxes_->boxes().back().style & ui::vbCritical, ui::vbCritical);
    EXPECT_TRUE(namesOf(dialog.lbAvailableUsers()).contains("LEDGER"));
    EXPECT_TRUE(dialog.logic().pendingAdditions().isEmpty());
    EXPECT_TRUE(requests(kAssignSupervisorRequest).empty()) << "nothing sent";

    const std::size_t reported = boxes_->boxes().size();
    move(dialog, true, {"LEDGER"});
    EXPECT_EQ(boxes_->boxes().size(), reported);
    EXPECT_EQ(dialog.logic().pendingAdditions(), QStringList{"LEDGER"});
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(requests(kAssignSupervisorRequest).size(), 1U);
    EXPECT_EQ(supervised("CLERK"), Strings{"LEDGER"});
}

// The server leaves the user list unanswered: the dialog says so and does not open with a
// part of the choice.
TEST_F(InheritedAccessTest, AUserListThatFailsIsNoChoice)
{
    constexpr std::uint8_t kUserListRequest = 122;
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kUserListRequest));
    frmSupervisingUserMaint dialog;
    dialog.setServer(server_);
    dialog.setSupervisor(QStringLiteral("DEPTADM"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(
        boxes_->boxes().back().text,
        QStringLiteral(
            "The server could not list whom DEPTADM may inherit access from.\r\n"
            "\r\nThe connection to the server is lost. Log off and log on to the server again."));
}

} // namespace
} // namespace desk::test
