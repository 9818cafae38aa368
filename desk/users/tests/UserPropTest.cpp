// The user properties through the real QvLink against the stand-in server over the demo
// catalogue: each authority level's text and picture, whether the password expires, a user
// id with trailing blanks, and a user the server does not have.
#include "desk/common/DesignWidth.h"
#include "desk/common/tests/CutTexts.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/users/frmUserProp.h"
#include "testserver/ServerState.h"

#include <QLabel>
#include <QLayout>

#include <cstdlib>

namespace desk::test {
namespace {

class UserPropTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // null server_.
        ASSERT_TRUE(server_);
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(UserPropTest, EachLevelShowsItsTextAndPicture)
{
    // The catalogue is changed before any dialog loads. SALES gets level 7, which the last case
    // expects to read as "User" with no picture; CLERK gets 90, which must show as "True".
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.findUser("SALES")->authority = 7;
        s.catalogue.findUser("CLERK")->passwordExpires = 90;
    });
    struct Case {
        const char* user;
        const char* level;
        const char* picture; // "" none
        const char* expires;
    };
    for (const Case& c :
         {Case{"ADMIN", "Super Administrator", "ImageAdmin", "False"},
          Case{"DEPTADM", "Departmental Administrator", "ImageDadmin", "False"},
          Case{"CLERK  ", "User", "ImageUser", "True"}, Case{"SALES", "User", "", "False"}}) {
        // A new dialog for each case keeps a picture shown for one user from carrying over to the
        // next.
        frmUserProp dialog;
        dialog.logic().setServer(server_);
        dialog.logic().setUserID(QString::fromLatin1(c.user));
        ASSERT_TRUE(dialog.Load()) << c.user;
        EXPECT_EQ(dialog.label("lblAuthorityLevel").text(), QString::fromLatin1(c.level)) << c.user;
        EXPECT_EQ(dialog.label("lblPasswordExpires").text(), QString::fromLatin1(c.expires));
        // The dialog is not shown here, so isVisible() would be false for every picture;
        // isHidden() still tells which ones were hidden explicitly. An empty c.picture equals none
        // of the three names, so all three must be hidden.
        for (const char* picture : {"ImageAdmin", "ImageDadmin", "ImageUser"})
            EXPECT_EQ(!dialog.label(picture).isHidden(), qstrcmp(picture, c.picture) == 0)
                << c.user << " " << picture;
    }
    frmUserProp clerk;
    clerk.logic().setServer(server_);
    clerk.logic().setUserID(QStringLiteral("CLERK "));
    ASSERT_TRUE(clerk.Load());
    EXPECT_EQ(clerk.label("lblUserName").text(), QStringLiteral("Carol Clerk"));
    EXPECT_EQ(clerk.label("lblUserID").text(), QStringLiteral("CLERK"));
    EXPECT_EQ(clerk.label("lblDepartment").text(), QStringLiteral("ACCOUNTS"));
    EXPECT_EQ(clerk.label("lblPhone").text(), QStringLiteral("555-0101"));
    EXPECT_EQ(clerk.label("lblComments").text(), QStringLiteral("Accounts receivable"));
    // This covers every load in the test: none of them may have raised a message box.
    EXPECT_TRUE(boxes_->boxes().empty());
}

// Shown with a user's values, each value stands whole inside the dialog's margins, and the
// dialog is as wide as its caption asks.
TEST_F(UserPropTest, TheValuesStandInsideTheMarginsAndTheCaptionFits)
{
    frmUserProp dialog;
    dialog.logic().setServer(server_);
    dialog.logic().setUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    showForm(dialog);
    // The picture is saved only when the variable is set, and the checks below run either way.
    if (const char* directory = std::getenv("QVDESK_SCREENSHOTS"))
        dialog.grab().save(QString::fromLocal8Bit(directory) +
                           QStringLiteral("/user-properties.png"));
    const int right = dialog.width() - dialog.layout()->contentsMargins().right();
    for (QLabel* value : dialog.findChildren<QLabel*>()) {
        if (!value->isVisible() || value->text().isEmpty()) continue;
        SCOPED_TRACE(value->objectName().toStdString());
        // mapTo gives the place in the dialog's coordinates even for a label nested in another
        // widget.
        const QRect place(value->mapTo(&dialog, QPoint(0, 0)), value->size());
        EXPECT_LE(place.right(), right);
        const int textWidth = value->fontMetrics().horizontalAdvance(value->text());
        // Wrapped text may be longer than its label when measured as one line, so only unwrapped
        // text is held to the label's width.
        if (!value->wordWrap()) {
            EXPECT_LE(textWidth, place.width());
        }
        if (value->alignment() & Qt::AlignLeft) {
            EXPECT_LE(place.left() + textWidth + value->fontMetrics().averageCharWidth(), right)
                << "a character's room before the edge";
        }
    }
    EXPECT_GE(dialog.width(), captionWidth(dialog));
}

TEST_F(UserPropTest, WithoutAProfileOrAServerTheDialogCloses)
{
    frmUserProp unknown;
    unknown.logic().setServer(server_);
    unknown.logic().setUserID(QStringLiteral("NOBODY"));
    // The answer is set before Load, because the box comes up during the call.
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(unknown.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Unable to get user profile."));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);

    frmUserProp serverless;
    serverless.logic().setUserID(QStringLiteral("CLERK"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(serverless.Load());
    // The first dialog has already raised a box in this test, so the last one is read here.
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server Class is Nothing"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Fatal Error"));
}

} // namespace
} // namespace desk::test
