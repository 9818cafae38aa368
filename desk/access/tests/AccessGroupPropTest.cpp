// The access group properties through the real QvLink against the stand-in server over
// the demo catalogue: both kinds show what the server holds, an empty description replaces
// the design text, and a missing server, name or group closes the dialog with its box.
#include "desk/access/frmAccessGroupProp.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "testserver/ServerState.h"

#include <QLabel>

namespace desk::test {
namespace {

// Fixture that logs on to the demo server once for each test and keeps that connection in server_.
// As server_ is declared after demo_, it is destroyed first, so its reference is dropped while the
// demo server still exists.
class AccessGroupPropTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server_);
    }
    // Works for either dialog kind. Server and group name are handed to the logic before Load,
    // which reads them; a null server or an empty name goes in unchecked, since the failure cases
    // need to reach Load with them.
    template <class Dialog>
    bool load(Dialog& dialog, const QString& group, std::shared_ptr<clsServer> server)
    {
        dialog.logic().setServer(std::move(server));
        dialog.logic().setGroupName(group);
        return dialog.Load();
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(AccessGroupPropTest, BothKindsShowTheGroupAsTheServerHoldsIt)
{
    frmSecurityGroupProp page;
    ASSERT_TRUE(load(page, QStringLiteral("PAYVIEW"), server_));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Page Access Group Properties"));
    EXPECT_EQ(page.lblGroupName().text(), QStringLiteral("PAYVIEW"));
    EXPECT_EQ(page.lblDescription().text(), QStringLiteral("Payroll readers"));
    EXPECT_EQ(page.lblServerName().text(), DemoServer::name());

    // Emptied directly in the server's state after the first dialog has loaded. The test relies on
    // LEADS being the first supervisor group.
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.security.supervisorGroups.front().description.clear();
    });
    frmSupervisorGroupProp user;
    ASSERT_TRUE(load(user, QStringLiteral("LEADS"), server_));
    EXPECT_EQ(user.windowTitle(), QStringLiteral("User Access Group Properties"));
    EXPECT_EQ(user.lblDescription().text(), QString());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(AccessGroupPropTest, EachFailureShowsItsBoxAndCloses)
{
    struct Case {
        bool server;
        const char* group;
        bool page;
        const char* text;
        std::int32_t icon;
    };
    // The last two cases use names that exist, but as the other kind: LEADS is a supervisor group
    // asked for as a page group, PAYVIEW the reverse. Both lookups therefore fail on the server.
    for (const Case& c :
         {Case{false, "PAYVIEW", true, "Internal error, Server object is required.",
               ui::vbCritical},
          Case{true, "", false, "Internal error, Group Name is required.", ui::vbCritical},
          Case{true, "LEADS", true, "Error Getting Security Group", ui::vbExclamation},
          Case{true, "PAYVIEW", false, "Error Getting Supervisor Group", ui::vbExclamation}}) {
        // Queued before Load, because the box is shown and answered inside it.
        boxes_->answer(ui::vbOK);
        const auto server = c.server ? server_ : nullptr;
        if (c.page) {
            frmSecurityGroupProp dialog;
            EXPECT_FALSE(load(dialog, QString::fromLatin1(c.group), server)) << c.text;
        } else {
            frmSupervisorGroupProp dialog;
            EXPECT_FALSE(load(dialog, QString::fromLatin1(c.group), server)) << c.text;
        }
        // Boxes add up over the loop, so the last one belongs to this case. The four texts differ,
        // so a later case that showed no box would fail here against its predecessor's text.
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.text));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | c.icon);
    }
}

} // namespace
} // namespace desk::test
