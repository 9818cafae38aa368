// The new access group dialogs through the real QvLink and the stand-in server over the
// demo catalogue, as ADMIN: names typed, refused when empty or taken, groups stored with
// their description, and Esc showing help.
#include "desk/access/frmNewAccessGroup.h"
#include "desk/access/frmNewAccessGroupLogic.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "platform/ui/Help.h"
#include "testing/RecordingServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class NewAccessGroupTest : public DeskTest {
protected:
    NewAccessGroupTest() : server_(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
    {
    }
    std::optional<testserver::AccessGroup> stored(AccessGroupKind kind, const char* name)
    {
        std::optional<testserver::AccessGroup> found;
        demo_.server().inspect([&](testserver::ServerState& s) {
            const auto& groups = kind == AccessGroupKind::Page
                                     ? s.catalogue.security.securityGroups
                                     : s.catalogue.security.supervisorGroups;
            for (const auto& g : groups)
                if (g.name == name) found = g;
        });
        return found;
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(NewAccessGroupTest, AGroupIsCreatedWithItsDescriptionInEitherTwin)
{
    for (const AccessGroupKind kind : {AccessGroupKind::Page, AccessGroupKind::User}) {
        frmNewAccessGroup dialog(kind, nullptr);
        dialog.setServer(server_);
        EXPECT_EQ(dialog.windowTitle(), accessGroupTexts(kind).caption);
        type(dialog.edtGroupName(), QStringLiteral("aud it"));
        EXPECT_EQ(dialog.edtGroupName().text(), QStringLiteral("AUDIT"));
        dialog.edtDescription().setText(QStringLiteral("Auditors, all of them"));
        dialog.btnOK_Click();
        EXPECT_TRUE(dialog.Ok());
        EXPECT_EQ(dialog.GroupName(), QStringLiteral("AUDIT"));
        const auto group = stored(kind, "AUDIT");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->description, "Auditors, all of them");
    }
    EXPECT_EQ(beeps_->count(), 2);
}

TEST_F(NewAccessGroupTest, AnEmptyOrTakenNameIsRefusedAndTheNameBoxTakesTheFocus)
{
    std::string taken;
    demo_.server().inspect([&](testserver::ServerState& s) {
        taken = s.catalogue.security.securityGroups.at(0).name;
    });
    frmSecurityGroupNew dialog;
    dialog.setServer(server_);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.btnOK().setFocus();
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    dialog.btnOK_Click();
    dialog.edtGroupName().setText(QString::fromStdString(taken));
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2U);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Please enter a Security Group name."));
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("Please enter a unique Security Group name."));
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbExclamation);
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtGroupName());
    EXPECT_EQ(dialog.edtGroupName().text(), QString::fromStdString(taken));
}

// A user id is a name taken as well: access rules, supervisions and memberships name users
// and groups alike, so the server keeps the two apart.
TEST_F(NewAccessGroupTest, AUsersIdIsATakenNameInEitherTwin)
{
    for (const AccessGroupKind kind : {AccessGroupKind::Page, AccessGroupKind::User}) {
        frmNewAccessGroup dialog(kind, nullptr);
        dialog.setServer(server_);
        boxes_->answer(ui::vbOK);
        dialog.edtGroupName().setText(QStringLiteral("CLERK"));
        dialog.btnOK_Click();
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, accessGroupTexts(kind).nameTaken);
        EXPECT_FALSE(dialog.Ok());
        EXPECT_FALSE(stored(kind, "CLERK"));
    }
}

// Whether a user holds the name is asked of the user list (the user lookup answers the same
// for an id the server does not hold and for a read it refused). A list refused, or whose
// connection dropped, is reported and no group is created; once the server answers again, OK
// creates it (a dropped connection stays gone).
TEST_F(NewAccessGroupTest, AUserListThatCannotBeReadCreatesNoGroup)
{
    constexpr std::uint8_t kUserIdListRequest = 122;
    for (const FailedRead& c : failedReads(kUserIdListRequest)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server);
        frmNewAccessGroupLogic logic(AccessGroupKind::Page);
        logic.setServer(server);
        demo_.server().injectFault(c.fault);
        AccessGroupAnswer answer = logic.OK(QStringLiteral("AUDIT"), QStringLiteral("Auditors"));
        ASSERT_TRUE(answer.message) << "the failed read is reported";
        EXPECT_TRUE(answer.message->text.contains(QStringLiteral("AUDIT")))
            << answer.message->text.toStdString();
        EXPECT_FALSE(logic.Ok());
        EXPECT_FALSE(stored(AccessGroupKind::Page, "AUDIT")) << "no group was created";

        answer = logic.OK(QStringLiteral("AUDIT"), QStringLiteral("Auditors"));
        EXPECT_EQ(logic.Ok(), c.answersAfter);
        EXPECT_EQ(stored(AccessGroupKind::Page, "AUDIT").has_value(), c.answersAfter);
        demo_.server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.security.securityGroups,
                          [](const auto& g) { return g.name == "AUDIT"; });
        });
    }
}

TEST_F(NewAccessGroupTest, EscShowsTheTwinsHelpTopicAndPastedNamesKeepToTheRule)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    for (const AccessGroupKind kind : {AccessGroupKind::Page, AccessGroupKind::User}) {
        frmNewAccessGroup dialog(kind, nullptr);
        dialog.setServer(server_);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.edtGroupName().setText(QStringLiteral("a-b c9"));
        Q_EMIT dialog.edtGroupName().textEdited(dialog.edtGroupName().text());
        EXPECT_EQ(dialog.edtGroupName().text(), QStringLiteral("ABC9"));
    }
    ASSERT_EQ(help->requests().size(), 2U);
    EXPECT_EQ(help->requests()[0].command, ui::cdlHelpContext);
    EXPECT_EQ(help->requests()[0].context, 502);
    EXPECT_EQ(help->requests()[1].context, 512);
    EXPECT_EQ(beeps_->count(), 2);
}

} // namespace
} // namespace desk::test
