// The logon dialog over a scripted Client: the status table, the key filter, the expired
// password mode, failures of the library as calls, and what the user sees of it (rows,
// focus, tab order) at 96 and 144 DPI; the server properties dialog; and clsServer's logon
// and channel.
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/logon/LogonOpenersInstall.h"
#include "desk/logon/frmLogon.h"
#include "desk/logon/frmServerProp.h"
#include "platform/com/Variant.h"
#include "platform/gdi/Dpi.h"
#include "testing/QtPrinters.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

const QString kWarning = QStringLiteral("Warning");

// The tests steer the dialog through script_, the same object fakeClients_ is built with, so a
// status or failure set after loaded() still reaches the next logon.
class LogonTest : public DeskTest {
protected:
    // A dialog loaded for SERVER1 with a user id and password typed.
    std::unique_ptr<frmLogon> loaded(const QString& user = QStringLiteral("CLERK"),
                                     const QString& password = QStringLiteral("CLERK1"))
    {
        // The server name has to be set before Load, which shows a fatal box and returns false
        // without one. The two texts are set after Load, as edits by a user would be, and that is
        // what enables Log On when both are filled.
        auto dialog = std::make_unique<frmLogon>();
        dialog->setServerName(QStringLiteral("SERVER1"));
        EXPECT_TRUE(dialog->Load());
        dialog->edtUserID().setText(user);
        dialog->edtPassword().setText(password);
        return dialog;
    }

    // The script_ of the base class exists before this member is built from it, and the factory
    // lasts as long as the fixture, so dialogs made in a test body are gone before it.
    FakeClientFactory fakeClients_{script_};
};

TEST_F(LogonTest, LoadOffersTheUserIdAndHidesTheNewPasswordRows)
{
    frmLogon dialog;
    dialog.setServerName(QStringLiteral("SERVER1"));
    dialog.setUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Log On"));
    EXPECT_EQ(dialog.lblServer().text(), QStringLiteral("SERVER1"));
    EXPECT_EQ(dialog.edtUserID().text(), QStringLiteral("CLERK"));
    // The offered id is selected as a whole, so the first key typed replaces it.
    EXPECT_EQ(dialog.edtUserID().selectedText(), QStringLiteral("CLERK"));
    // Log On is decided by edits made after Load. Here the password is still empty, so the offered
    // CLERK alone does not enable it.
    EXPECT_FALSE(dialog.btnLogon().isEnabled()) << "also with a user id offered";
    EXPECT_TRUE(dialog.edtNewPassword().isHidden());
    EXPECT_TRUE(dialog.edtConfirmPassword().isHidden());
    EXPECT_EQ(dialog.edtPassword().echoMode(), QLineEdit::Password);
}

TEST_F(LogonTest, WithoutAServerNameTheDialogIsNotShown)
{
    frmLogon dialog;
    // The answer is queued first because the box comes up inside Load.
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Server Name is Nothing"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Fatal Error"));
    EXPECT_FALSE(dialog.ServerConnection());
}

TEST_F(LogonTest, TheKeyFilterTakesCapitalsAndDigitsAndEightCharactersAtMost)
{
    const auto dialog = loaded(QString(), QString());
    // Nine keys, seven of them taken: CLERK, 1 and X. Small letters go in as capitals without a
    // beep, so the count of two belongs to the dash and the blank alone.
    type(dialog->edtUserID(), QStringLiteral("clerk-1 x"));
    EXPECT_EQ(dialog->edtUserID().text(), QStringLiteral("CLERK1X"));
    EXPECT_EQ(beeps_->count(), 2) << "the dash and the blank";
    // Seven characters are already there, so of abc the A fits as the eighth and the rest is
    // dropped. The beeps are not counted again after this, so the test does not settle whether a
    // surplus character beeps.
    type(dialog->edtUserID(), QStringLiteral("abc"));
    EXPECT_EQ(dialog->edtUserID().text(), QStringLiteral("CLERK1XA")) << "no ninth character";
    type(dialog->edtPassword(), QStringLiteral("pw9!"));
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("PW9"));
}

// The stand-in server's expired user changes the password at the logon with one pasted
// into the new-password rows: it is stored as the boxes show it, so it logs on again.
class LogonDemoTest : public DeskTest {
protected:
    // The text goes in by Ctrl+V and not by setText, so it takes the path of keyboard input
    // through the box. The clipboard is shared by the whole application, so it is filled anew
    // before the key is sent.
    static void paste(QLineEdit& box, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }
    // This fixture derives from DeskTest and not from LogonTest, so no fake client factory is set
    // up. The result of a logon comes from this server's own users and not from script_->statuses.
    DemoServer demo_;
};

TEST_F(LogonDemoTest, APastedNewPasswordKeepsToTheBoxesRuleAndLogsOnAgain)
{
    frmLogon dialog;
    dialog.setServerName(DemoServer::name());
    ASSERT_TRUE(dialog.Load());
    paste(dialog.edtUserID(), QStringLiteral("expired"));
    paste(dialog.edtPassword(), QStringLiteral("old1"));
    EXPECT_EQ(dialog.edtUserID().text(), QStringLiteral("EXPIRED"));
    // Turning expired into EXPIRED and old1 into OLD1 makes no beep. The beeps counted further
    // down therefore stand for dropped characters.
    EXPECT_EQ(beeps_->count(), 0);
    // One answer for the box that reports the expiry. The logon that changes the password, further
    // down, succeeds without a box and needs none.
    boxes_->answer(ui::vbOK);
    dialog.btnLogon_Click();
    ASSERT_TRUE(dialog.ExpiredPasswordMode());

    paste(dialog.edtNewPassword(), QStringLiteral("sun ny"));
    paste(dialog.edtConfirmPassword(), QStringLiteral("sun ny"));
    EXPECT_EQ(dialog.edtNewPassword().text(), QStringLiteral("SUNNY"));
    EXPECT_EQ(dialog.edtConfirmPassword().text(), QStringLiteral("SUNNY"));
    EXPECT_EQ(beeps_->count(), 2) << "a beep for each blank dropped";
    // A paste into the middle keeps the caret after what was taken.
    dialog.edtConfirmPassword().setCursorPosition(2);
    // The dash is refused, so nothing goes in. The caret was put after SU and has to stay at 2; a
    // box that rewrote its whole text on a paste would move it to the end, at 5.
    paste(dialog.edtConfirmPassword(), QStringLiteral("-"));
    EXPECT_EQ(dialog.edtConfirmPassword().text(), QStringLiteral("SUNNY"));
    EXPECT_EQ(dialog.edtConfirmPassword().cursorPosition(), 2);
    dialog.btnLogon_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A second logon from a fresh clsServer proves what was stored. Had the dialog sent the pasted
    // text with its blank, SUNNY would be refused here although both boxes showed it.
    clsServer again;
    again.setName(DemoServer::name());
    EXPECT_TRUE(demo_.logOn(again, QStringLiteral("EXPIRED"), QStringLiteral("SUNNY")));
}

// The connection drops on the logon that changes EXPIRED's password: the old password,
// whose box is disabled, stays for the next Log On, and the box does not say the change
// failed.
TEST_F(LogonDemoTest, ADroppedChangeKeepsTheOldPasswordAndSaysThePasswordMayHaveChanged)
{
    frmLogon dialog;
    dialog.setServerName(DemoServer::name());
    ASSERT_TRUE(dialog.Load());
    paste(dialog.edtUserID(), QStringLiteral("EXPIRED"));
    paste(dialog.edtPassword(), QStringLiteral("OLD1"));
    boxes_->answer(ui::vbOK);
    dialog.btnLogon_Click();
    ASSERT_TRUE(dialog.ExpiredPasswordMode());
    paste(dialog.edtNewPassword(), QStringLiteral("SUNNY"));
    paste(dialog.edtConfirmPassword(), QStringLiteral("SUNNY"));
    // The fault is set after the first logon has had its expiry answer, so the drop meets the
    // logon that carries the change. Set before the first click, it would meet a logon that
    // changes nothing.
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
    boxes_->answer(ui::vbOK);
    dialog.btnLogon_Click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Box 0 is the expiry and box 1 the dropped connection, so the text checked next is that of
    // index 1.
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes()[1].text.contains(QStringLiteral("The password may have changed")))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_EQ(dialog.edtPassword().text(), QStringLiteral("OLD1"));

    // The change never reached the server: the next Log On makes it.
    paste(dialog.edtNewPassword(), QStringLiteral("SUNNY"));
    paste(dialog.edtConfirmPassword(), QStringLiteral("SUNNY"));
    // No answer is queued, as this logon must go through without a box. It also shows that the
    // fault was spent on the attempt before.
    dialog.btnLogon_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LogonTest, EachFieldEnablesLogOnByTheOtherOfItsPair)
{
    const auto dialog = loaded();
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
    // An edit looks at the other field of the pair. Clearing the id finds CLERK1 in the password
    // box and leaves Log On enabled; clearing the password next finds an empty id and disables it.
    dialog->edtUserID().clear();
    EXPECT_TRUE(dialog->btnLogon().isEnabled()) << "the password is there";
    dialog->edtPassword().clear();
    EXPECT_FALSE(dialog->btnLogon().isEnabled());
}

TEST_F(LogonTest, ALogonThatSucceedsKeepsTheConnectionAndForgetsThePassword)
{
    const auto dialog = loaded();
    // No status is scripted here, so the logon gets the script's default, which is success.
    dialog->btnLogon_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->ServerConnection());
    ASSERT_EQ(script_->logons.size(), 1u);
    const LogonCall& call = script_->logons[0];
    EXPECT_EQ(call.server, QStringLiteral("SERVER1"));
    EXPECT_EQ(call.user, QStringLiteral("CLERK"));
    EXPECT_EQ(call.password, QStringLiteral("CLERK1"));
    // A plain logon sends change as false and an empty new password. Both differ once the password
    // has expired.
    EXPECT_FALSE(call.change);
    EXPECT_EQ(call.newPassword, QString());
    // The password is wiped from its box after a success, while the connection stays with the
    // dialog for the caller to fetch.
    EXPECT_TRUE(dialog->edtPassword().text().isEmpty());
    EXPECT_TRUE(boxes_->boxes().empty());
}

// One refusal and what the dialog makes of it in normal mode. The flag passwordEmptied is false
// for -5, -7 and -8, the refusals that concern the new password and not the one typed.
struct StatusCase {
    std::int32_t istat;
    const char* text;
    const char* title;
    bool passwordEmptied;
};

TEST_F(LogonTest, EveryStatusHasItsMessageAndTheDialogStaysOpen)
{
    // Texts are compared whole, so the blanks count too, such as the one after the line breaks and
    // the double one in the text for -13. Status -6 is not listed because it opens the expired
    // password mode, which has its own tests. The last six rows share one text that carries the
    // number, also for a positive status such as 7.
    const StatusCase cases[] = {
        {-1, "Server is not defined.", "Logon Error", true},
        {-2, "Cannot connect to server.", "Logon Error", true},
        {-4, "Invalid User ID or Password.", "Logon Error", true},
        {-5, "Please enter a valid New Password", "Password Validation Error", false},
        {-7, "Consult your System Administrator for password rules", "Password Validation Error",
         false},
        {-8, "Consult your System Administrator for password rules", "Password Validation Error",
         false},
        {-13,
         "This user id has been disabled\r\n\r\n Please consult your System Administrator if "
         "you  have questions",
         "User Id Error", true},
        {-14,
         "The range of dates for which this user id is active does not include today.\r\n\r\n "
         "Please consult your System Administrator if you have questions",
         "User Id Error", true},
        {-3, "Unexpected error, rc = -3", "Error", true},
        {-9, "Unexpected error, rc = -9", "Error", true},
        {-10, "Unexpected error, rc = -10", "Error", true},
        {-11, "Unexpected error, rc = -11", "Error", true},
        {-99, "Unexpected error, rc = -99", "Error", true},
        {7, "Unexpected error, rc = 7", "Error", true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.istat);
        // The list is replaced in each round and a new dialog is loaded, so no status or mode
        // carries over from the case before.
        script_->statuses = {c.istat};
        const auto dialog = loaded();
        boxes_->answer(ui::vbOK);
        dialog->btnLogon_Click();
        ASSERT_FALSE(boxes_->boxes().empty());
        // The boxes of earlier rounds stay in the list, so the one of this round is the last.
        const auto& box = boxes_->boxes().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.title, QString::fromLatin1(c.title));
        EXPECT_EQ(box.style, ui::vbExclamation);
        EXPECT_EQ(dialog->result(), 0) << "still open";
        EXPECT_FALSE(dialog->ServerConnection()) << "a Client without a logon is not kept";
        EXPECT_EQ(dialog->edtPassword().text().isEmpty(), c.passwordEmptied);
        EXPECT_FALSE(dialog->btnLogon().isEnabled());
        EXPECT_TRUE(dialog->btnCancel().isEnabled());
    }
    // The dialogs of the loop are destroyed by now. A client still counted would be one that a
    // refused logon had kept a reference to.
    EXPECT_EQ(script_->clientsAlive, 0);
}

TEST_F(LogonTest, AnExpiredPasswordShowsTheNewPasswordRowsAndSendsTheChange)
{
    const auto dialog = loaded(QStringLiteral("NEWUSER"), QStringLiteral("START1"));
    // A logon that reaches the client takes one status, in order. Log On is clicked four times
    // below, but the click with differing passwords sends nothing, so three statuses are enough.
    script_->statuses = {-6, -6, 0};
    // Three boxes are to come: the first expiry, the differing passwords and the second expiry.
    // The last logon succeeds without one.
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    dialog->btnLogon_Click();
    EXPECT_TRUE(dialog->ExpiredPasswordMode());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Please enter a New Password"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Password has expired"));
    EXPECT_FALSE(dialog->edtNewPassword().isHidden());
    EXPECT_FALSE(dialog->edtUserID().isEnabled());
    EXPECT_FALSE(dialog->edtPassword().isEnabled());
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("START1")) << "kept for the change";
    // Log On now depends on the two new rows, which are still empty, and no longer on the user id
    // and password that stay filled.
    EXPECT_FALSE(dialog->btnLogon().isEnabled());

    // Differing new and confirm passwords are never sent.
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH2"));
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
    dialog->btnLogon_Click();
    // The count is still 1, from the first click: the comparison of the two boxes is made before
    // the client is called. Status -6 therefore stays unused for the next click.
    EXPECT_EQ(script_->logons.size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Re-enter New and Confirm Passwords"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("New Password Confirmation Error"));
    EXPECT_TRUE(dialog->edtNewPassword().text().isEmpty());
    EXPECT_TRUE(dialog->edtConfirmPassword().text().isEmpty());
    EXPECT_FALSE(dialog->btnLogon().isEnabled());

    // A second expiry keeps the mode.
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    EXPECT_TRUE(dialog->ExpiredPasswordMode());
    EXPECT_FALSE(dialog->edtConfirmPassword().isHidden());
    // setText replaces whatever the second expiry left in the boxes, so the last attempt starts
    // from the same two equal texts.
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    ASSERT_EQ(script_->logons.size(), 3u);
    // The change goes out as one logon with the old password START1, the flag and the new
    // password. The confirm text has done its work in the dialog and is not part of the call.
    const LogonCall& change = script_->logons.back();
    EXPECT_EQ(change.user, QStringLiteral("NEWUSER"));
    EXPECT_EQ(change.password, QStringLiteral("START1"));
    EXPECT_TRUE(change.change);
    EXPECT_EQ(change.newPassword, QStringLiteral("FRESH1"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->ServerConnection());
}

TEST_F(LogonTest, InvalidUserInExpiredModeEmptiesTheNewPasswords)
{
    const auto dialog = loaded();
    script_->statuses = {-6, -4};
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    dialog->btnLogon_Click();
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    // In normal mode -4 empties the password. Here its box is disabled, so the user could not type
    // it again, and CLERK1 has to stay for the next try; the new passwords are emptied instead.
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("CLERK1"));
    EXPECT_TRUE(dialog->edtNewPassword().text().isEmpty());
    EXPECT_TRUE(dialog->edtConfirmPassword().text().isEmpty());
}

TEST_F(LogonTest, AFailureAsACallShowsABoxAndLeavesCancelWorking)
{
    const auto dialog = loaded();
    // The call itself fails here and gives no status to look up, unlike the refusals of the status
    // table. The dialog must still come back from it with a box and a working Cancel.
    script_->failWith = win::E_FAIL;
    boxes_->answer(ui::vbOK);
    dialog->btnLogon_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_TRUE(dialog->btnCancel().isEnabled());
    EXPECT_FALSE(dialog->ServerConnection());

    // failWith is still set, but creating the client comes first and fails, so this click gets the
    // creation box and not the one above. The number in its text is the 429 given here.
    script_->createError = CreateError{429, QStringLiteral("no")};
    boxes_->answer(ui::vbOK);
    dialog->btnLogon_Click();
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("Error creating QVBASE object: 429")));
    dialog->btnCancel().click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->ServerConnection());
}

TEST_F(LogonTest, ADoubleClickBelowRightOfThePasswordCopiesTheUserId)
{
    const auto dialog = loaded(QStringLiteral("CLERK"), QString());
    const QRect field = dialog->edtPassword().geometry();
    // QRect::right() and bottom() are the last pixels inside the field, so adding 2 lands just
    // outside its corner. For a field from x 100 with a width of 50, right() is 149, the first
    // pixel outside is 150 and the click is at 151.
    const QPointF inside(field.right() + 2, field.bottom() + 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The events go straight to the dialog, whose own area lies there, and not to the password
    // box. A press comes before the double click, as it does with a real mouse.
    QCoreApplication::sendEvent(dialog.get(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, inside, inside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &twice);
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("CLERK"));
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
}

TEST_F(LogonTest, EachRefusalEmptiesAndFocusesByTheMode)
{
    using F = LogonField;
    // What the logic must answer to one refusal in one mode: which boxes to empty and where the
    // focus goes. It is checked on frmLogonLogic, without a form.
    struct Case {
        std::int32_t istat;
        bool expired;
        bool emptyPassword;
        bool emptyNewPasswords;
        LogonField focus;
    };
    // In normal mode the focus goes back to the user id, in expired mode to the new password. None
    // of the expired rows empties the old password. For -1 and -14 in that mode the new passwords
    // stay too, so the user can try again without typing.
    const Case cases[] = {
        {-1, false, true, false, F::UserID},  {-1, true, false, false, F::NewPassword},
        {-4, false, true, false, F::UserID},  {-4, true, false, true, F::NewPassword},
        {-5, false, false, true, F::UserID},  {-5, true, false, true, F::NewPassword},
        {-8, false, false, true, F::UserID},  {-8, true, false, true, F::NewPassword},
        {-14, false, true, false, F::UserID}, {-14, true, false, false, F::NewPassword},
        {-3, false, true, true, F::UserID},   {-3, true, false, true, F::NewPassword},
    };
    // The last two texts are equal, so the expired cases get past the confirm check and reach the
    // scripted status.
    const LogonTexts texts{QStringLiteral("CLERK"), QStringLiteral("CLERK1"),
                           QStringLiteral("FRESH1"), QStringLiteral("FRESH1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.istat << (c.expired ? " expired" : " normal"));
        frmLogonLogic logic;
        logic.setServerName(QStringLiteral("SERVER1"));
        // False is the good answer here, the reverse of frmLogon::Load: the server name is set and
        // the logic is ready to log on.
        ASSERT_FALSE(logic.Load());
        if (c.expired) {
            // The mode is entered the way a user gets there, by a logon answered with -6. The
            // case's own status is set after that, or this logon would take it.
            script_->statuses = {-6};
            const LogonAnswer expiry = logic.LogOn(texts);
            ASSERT_TRUE(logic.ExpiredPasswordMode());
            EXPECT_EQ(expiry.focus, F::NewPassword);
            EXPECT_FALSE(expiry.emptyPassword) << "the old password is sent again";
        }
        script_->statuses = {c.istat};
        const LogonAnswer answer = logic.LogOn(texts);
        EXPECT_EQ(answer.emptyPassword, c.emptyPassword);
        EXPECT_EQ(answer.emptyNewPasswords, c.emptyNewPasswords);
        EXPECT_EQ(answer.focus, c.focus);
        EXPECT_FALSE(answer.logOnEnabled);
        EXPECT_TRUE(answer.message);
        EXPECT_FALSE(answer.loggedOn);
        EXPECT_EQ(logic.ExpiredPasswordMode(), c.expired) << "the mode lasts";
        EXPECT_FALSE(logic.ServerConnection());
    }
}

// A row of a form: its caption and the control beside it.
using Row = std::pair<const char*, const char*>;

// The controls of the rows the form shows, top to bottom. Each shown row has its caption
// shown left of its control on the same line, and lies whole inside the form.
QStringList shownRows(const QWidget& form, const std::vector<Row>& rows)
{
    std::vector<const QWidget*> shown;
    for (const auto& [captionName, controlName] : rows) {
        const auto* caption = form.findChild<QWidget*>(QString::fromLatin1(captionName));
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(controlName));
        // EXPECT and a continue are used because googletest allows ASSERT only in functions that
        // return void. A misspelt object name is reported and its row skipped, and no null pointer
        // is used.
        EXPECT_TRUE(caption && control) << controlName;
        if (!caption || !control) continue;
        // isVisible() is true only when the parents are shown as well, so the form must be on
        // screen first (showActive). On a hidden form this would hold for every row and the list
        // would come back empty.
        EXPECT_EQ(caption->isVisible(), control->isVisible()) << controlName;
        if (!control->isVisible()) continue;
        const QRect left = caption->geometry();
        const QRect right = control->geometry();
        EXPECT_LT(left.right(), right.left()) << controlName;
        // The middle of the caption has to fall within the height of the control. A caption of
        // another height still passes, one that slipped to the next row does not.
        EXPECT_TRUE(left.center().y() >= right.top() && left.center().y() <= right.bottom())
            << controlName << " and its caption are on one line";
        // geometry() is relative to the parent widget, so comparing it with form.rect() holds for
        // controls that are direct children of the form.
        EXPECT_TRUE(form.rect().contains(left) && form.rect().contains(right)) << controlName;
        shown.push_back(control);
    }
    // The list is put in the order seen on the form and not that of the table, so a row laid out
    // in the wrong place shows up as a wrong order of names. Controls with the same top keep the
    // order of the table.
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    QStringList names;
    for (const QWidget* w : shown)
        names << w->objectName();
    return names;
}

// The space between the last shown row and the button below it.
int spaceAbove(const QWidget& button, const QStringList& rows)
{
    // Needs at least one shown row, since back() on an empty list is not allowed, and the row must
    // have the same parent as the button for the two positions to be comparable.
    const auto* last = button.parentWidget()->findChild<QWidget*>(rows.back());
    // bottom() is the last pixel inside the control, so the result is one more than the free
    // pixels: a row ending at 89 and a button from 100 give 11 for 10 free. It serves to compare
    // two layouts, where the extra one cancels out.
    return button.geometry().top() - last->geometry().bottom();
}

void showActive(QWidget& form)
{
    form.show();
    form.activateWindow();
    // The focus checks need an active window, as QApplication::focusWidget() is null without one.
    // When this fails it leaves this helper but not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Object names as findChild looks them up, each caption with its control. The server row has a
// label on both sides, as the name cannot be edited.
const std::vector<Row> kLogonRows = {{"lblServerCaption", "lblServer"},
                                     {"lblUserID", "edtUserID"},
                                     {"lblPassword", "edtPassword"},
                                     {"lblNewPassword", "edtNewPassword"},
                                     {"lblConfirmPassword", "edtConfirmPassword"}};

// Forms at the resolutions twips are converted with.
class LogonFormTest : public LogonTest, public ::testing::WithParamInterface<int> {
protected:
    // Set while the fixture is built, so the test body creates its dialogs at this resolution, and
    // kept until they are gone.
    gdi::ScopedDpi dpi_{GetParam()};
};

// A twip is 1/1440 of an inch, so a pixel is 15 twips at 96 DPI and 10 at 144. A size left
// unconverted or converted with a fixed 15 would fail at one of the two.
INSTANTIATE_TEST_SUITE_P(Dpi, LogonFormTest, ::testing::Values(96, 144));

TEST_P(LogonFormTest, TheExpiredPasswordModeShowsItsRowsWithinTheLayout)
{
    const auto dialog = loaded(QStringLiteral("NEWUSER"), QStringLiteral("START1"));
    showActive(*dialog);
    const QStringList normal = shownRows(*dialog, kLogonRows);
    EXPECT_EQ(normal, (QStringList{"lblServer", "edtUserID", "edtPassword"}));
    // displayText() gives what is painted, six asterisks for the six characters of START1, where
    // text() would give the password itself.
    EXPECT_EQ(dialog->edtPassword().displayText(), QStringLiteral("******"));
    EXPECT_EQ(QApplication::focusWidget(), &dialog->edtUserID());
    EXPECT_EQ(tabOrder(), (QStringList{"edtUserID", "edtPassword", "btnLogon", "btnCancel"}));
    // The space and the place of the user id are measured before the click, as the expired mode
    // lays out the same dialog anew.
    const int normalSpace = spaceAbove(dialog->btnLogon(), normal);
    const QRect userIdPlace = dialog->edtUserID().geometry();

    script_->statuses = {-6};
    boxes_->answer(ui::vbOK);
    dialog->btnLogon_Click();
    const QStringList expired = shownRows(*dialog, kLogonRows);
    EXPECT_EQ(expired, (QStringList{"lblServer", "edtUserID", "edtPassword", "edtNewPassword",
                                    "edtConfirmPassword"}));
    for (const char* caption :
         {"lblUserID", "lblPassword", "lblNewPassword", "lblConfirmPassword"}) {
        const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(caption));
        ASSERT_NE(label, nullptr);
        // A label narrower than its size hint would cut its text. The new captions become visible
        // only in this mode, so their width is checked here.
        EXPECT_GE(label->width(), label->sizeHint().width()) << caption << " is cut";
    }
    EXPECT_EQ(QApplication::focusWidget(), &dialog->edtNewPassword());
    EXPECT_EQ(tabOrder(), (QStringList{"edtNewPassword", "edtConfirmPassword", "btnCancel"}))
        << "the kept user id and password are not entered again; Log On waits for both";
    EXPECT_EQ(spaceAbove(dialog->btnLogon(), expired), normalSpace)
        << "the buttons follow the last row as closely in both modes";
    EXPECT_EQ(dialog->edtUserID().geometry(), userIdPlace) << "the rows above stay in place";
    EXPECT_TRUE(dialog->btnCancel().geometry().bottom() < dialog->height());

    QTest::keyClicks(&dialog->edtNewPassword(), QStringLiteral("fresh1"));
    QTest::keyClick(&dialog->edtNewPassword(), Qt::Key_Tab);
    QTest::keyClicks(&dialog->edtConfirmPassword(), QStringLiteral("fresh1"));
    // The list starts at the control with the focus and goes round, so the new password comes
    // last. Log On has joined it because both boxes are now filled.
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtConfirmPassword", "btnLogon", "btnCancel", "edtNewPassword"}));
}

TEST_P(LogonFormTest, ARefusalPutsTheFocusWhereTheUserGoesOn)
{
    const auto dialog = loaded();
    showActive(*dialog);
    dialog->edtPassword().setFocus();
    script_->statuses = {-4};
    boxes_->answer(ui::vbOK);
    // Return in the password box has to act as Log On: the test does not call btnLogon_Click, and
    // the box checked next comes from the logon this key started.
    QTest::keyClick(&dialog->edtPassword(), Qt::Key_Return);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Invalid User ID or Password."));
    EXPECT_EQ(QApplication::focusWidget(), &dialog->edtUserID());
    EXPECT_EQ(dialog->edtUserID().text(), QStringLiteral("CLERK"));
    EXPECT_TRUE(dialog->edtPassword().text().isEmpty());
    // Log On is missing from the tab order because the emptied password has disabled it. Tab goes
    // from the password straight to Cancel.
    EXPECT_EQ(tabOrder(), (QStringList{"edtUserID", "edtPassword", "btnCancel"}));
}

class ServerPropertiesTest : public LogonTest {
protected:
    // SERVER1, registered, with the logon of a user of that level when `level` is set.
    std::shared_ptr<clsServer> server(std::optional<std::int32_t> level)
    {
        // The report port comes before the logon port in a registration: 6002 is read back as
        // RSPort and 6001 as LgnPort.
        script_->registrations[QStringLiteral("SERVER1")] = {QStringLiteral("10.0.0.7"), 6002,
                                                             6001};
        auto server = std::make_shared<clsServer>();
        server->setName(QStringLiteral("SERVER1"));
        if (!level) return server;
        // The level is set before the client is made and logged on, without the dialog. The tests
        // read it back through the server as the user's authority.
        script_->level = *level;
        com::ComPtr<qvlink::IClient> client = makeFakeClient(script_);
        std::int32_t istat = -1;
        EXPECT_EQ(client->LogonLanClient(toBstr(QStringLiteral("SERVER1")).get(),
                                         toBstr(QStringLiteral("DEPTADM")).get(),
                                         toBstr(QStringLiteral("DEPT1")).get(), com::Variant(false),
                                         com::Variant(), &istat),
                  win::S_OK);
        // The client is handed over by move, so the server object is left holding the connection
        // and the local pointer is empty.
        server->setServerConnection(std::move(client));
        return server;
    }
};

TEST_F(ServerPropertiesTest, TheRowsShowTheRegistrationAndTheLevelByName)
{
    frmServerPropLogic loggedOff;
    // On the logic, false means there is nothing to report, the reverse of
    // frmServerProp::setServer, which returns true when the dialog can be shown.
    ASSERT_FALSE(loggedOff.setServer(server(std::nullopt)));
    EXPECT_EQ(loggedOff.ServerName(), QStringLiteral("SERVER1"));
    EXPECT_EQ(loggedOff.IPAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(loggedOff.RSPort(), QStringLiteral("6002"));
    EXPECT_EQ(loggedOff.LgnPort(), QStringLiteral("6001"));
    EXPECT_EQ(loggedOff.Status(), QStringLiteral("Logged Off"));
    EXPECT_FALSE(loggedOff.UserRowsShown());

    // Levels 0 to 3 have names, and 0 is named Unknown. Level 4 stands for a value outside the
    // table and must give no authority text at all, neither an empty one nor Unknown.
    const std::pair<std::int32_t, const char*> levels[] = {
        {0, "Unknown"}, {1, "Super Admin"}, {2, "Department Admin"}, {3, "User"}, {4, nullptr}};
    for (const auto& [level, name] : levels) {
        SCOPED_TRACE(level);
        frmServerPropLogic loggedOn;
        ASSERT_FALSE(loggedOn.setServer(server(level)));
        EXPECT_EQ(loggedOn.Status(), QStringLiteral("Logged On"));
        EXPECT_TRUE(loggedOn.UserRowsShown());
        EXPECT_EQ(loggedOn.userID(), QStringLiteral("DEPTADM"));
        EXPECT_EQ(loggedOn.Department(), QStringLiteral("ACCOUNTS"));
        EXPECT_EQ(loggedOn.Authority(),
                  name ? std::optional<QString>(QString::fromLatin1(name)) : std::nullopt);
    }
}

// Update Server changed a logged-on server's registration: the dialog shows where the logon
// went, which it still uses, not the new registration. Logged off, the registration.
TEST_F(ServerPropertiesTest, WhileLoggedOnTheRowsShowWhatTheLogonUses)
{
    // This has to come first, because server() writes the registration of SERVER1 itself and would
    // overwrite the changed one set below.
    const auto loggedOnServer = server(3);
    // These three are what the connected client reports. They differ from the new registration in
    // every value, so a row taken from the wrong source is noticed.
    script_->address = QStringLiteral("10.0.0.7");
    script_->logonPort = 6001;
    script_->reportPort = 6002;
    script_->registrations[QStringLiteral("SERVER1")] = {QStringLiteral("10.255.255.1"), 4001,
                                                         4000};
    frmServerPropLogic loggedOn;
    ASSERT_FALSE(loggedOn.setServer(loggedOnServer));
    EXPECT_EQ(loggedOn.Status(), QStringLiteral("Logged On"));
    EXPECT_EQ(loggedOn.IPAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(loggedOn.LgnPort(), QStringLiteral("6001"));
    EXPECT_EQ(loggedOn.RSPort(), QStringLiteral("6002"));

    loggedOnServer->Logoff();
    // A new logic object reads the same server after the logoff. With no connection to ask, the
    // rows now come from the registration, 4001 being the report port and 4000 the logon port.
    frmServerPropLogic loggedOff;
    ASSERT_FALSE(loggedOff.setServer(loggedOnServer));
    EXPECT_EQ(loggedOff.IPAddress(), QStringLiteral("10.255.255.1"));
    EXPECT_EQ(loggedOff.LgnPort(), QStringLiteral("4000"));
    EXPECT_EQ(loggedOff.RSPort(), QStringLiteral("4001"));
}

TEST_F(ServerPropertiesTest, WithoutAClientTheDialogClosesAfterItsBox)
{
    // Without a level, server() makes no client of its own, so this failure is met inside
    // setServer, where the dialog needs one to look up the registration.
    script_->createError = CreateError{429, QStringLiteral("no")};
    boxes_->answer(ui::vbOK);
    frmServerProp dialog;
    EXPECT_FALSE(dialog.setServer(server(std::nullopt)));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("QvBase is nothing"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Server Retrieve Error"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

class ServerPropertiesFormTest : public ServerPropertiesTest,
                                 public ::testing::WithParamInterface<int> {
protected:
    gdi::ScopedDpi dpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, ServerPropertiesFormTest, ::testing::Values(96, 144));

TEST_P(ServerPropertiesFormTest, ALoggedOffServerShowsNoUserRows)
{
    const std::vector<Row> rows = {
        {"lblIPAddressCaption", "lblIPAddress"},  {"lblLgnPortCaption", "lblLgnPort"},
        {"lblRSPortCaption", "lblRSPort"},        {"lblStatusCaption", "lblStatus"},
        {"lblUserIDCaption", "lblUserID"},        {"lblAuthorityCaption", "lblAuthority"},
        {"lblDepartmentCaption", "lblDepartment"}};
    // This dialog stays alive to the end of the test, as its layout is measured again for the
    // comparison with the logged-on one.
    frmServerProp loggedOff;
    ASSERT_TRUE(loggedOff.setServer(server(std::nullopt)));
    showActive(loggedOff);
    const QStringList offRows = shownRows(loggedOff, rows);
    EXPECT_EQ(offRows, (QStringList{"lblIPAddress", "lblLgnPort", "lblRSPort", "lblStatus"}));
    EXPECT_EQ(QApplication::focusWidget(), &loggedOff.btnOK());
    EXPECT_EQ(tabOrder(), QStringList{"btnOK"});

    frmServerProp loggedOn;
    ASSERT_TRUE(loggedOn.setServer(server(2)));
    showActive(loggedOn);
    const QStringList onRows = shownRows(loggedOn, rows);
    EXPECT_EQ(onRows, (QStringList{"lblIPAddress", "lblLgnPort", "lblRSPort", "lblStatus",
                                   "lblUserID", "lblAuthority", "lblDepartment"}));
    EXPECT_EQ(spaceAbove(loggedOn.btnOK(), onRows), spaceAbove(loggedOff.btnOK(), offRows))
        << "the rule and OK follow the last row as closely logged on as logged off";
}

// clsServer opens the logon dialog through the logon family's opener.
class ServerObjectTest : public LogonTest {
protected:
    // The opener is installed before the test body runs, so clsServer::Logon finds the real logon
    // dialog to open.
    ServerObjectTest() { installLogonOpeners(); }
};

TEST_F(ServerObjectTest, ALoggedOffServerAsksNothing)
{
    clsServer server;
    server.setName(QStringLiteral("SERVER1"));
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_EQ(server.userID(), QString());
    EXPECT_EQ(server.AuthorityLevel(), 0);
    EXPECT_EQ(server.Department(), QString());
    EXPECT_EQ(server.Address(), QString());
    // A logoff without a logon has to be harmless: the server stays logged off and, as the count
    // below shows, none of these calls makes a client.
    server.Logoff();
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_EQ(script_->clientsMade, 0);
}

TEST_F(ServerObjectTest, LogonKeepsWhatTheDialogReturnsAndCancelLogsOff)
{
    auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
    // Modal dialogs go to the scripted runner for the length of this test. The functions given to
    // respond then act as the user, where a real modal dialog would wait for input.
    ui::ScopedService<ui::ModalDialogRunner> runner{dialogs};
    clsServer server;
    server.setName(QStringLiteral("SERVER1"));
    script_->level = 2;
    dialogs->respond([](QDialog& d) {
        // The cast is unchecked and relies on Logon opening a frmLogon. The dialog is already
        // loaded when this runs, so the offered user id and the server name can be checked before
        // the password goes in.
        auto& logon = static_cast<frmLogon&>(d);
        EXPECT_EQ(logon.edtUserID().text(), QStringLiteral("DEPTADM"));
        EXPECT_EQ(logon.lblServer().text(), QStringLiteral("SERVER1"));
        logon.edtPassword().setText(QStringLiteral("DEPT1"));
        logon.btnLogon_Click();
        return logon.result();
    });
    EXPECT_TRUE(server.Logon(QStringLiteral("DEPTADM")));
    EXPECT_EQ(server.userID(), QStringLiteral("DEPTADM"));
    EXPECT_EQ(server.AuthorityLevel(), 2);
    EXPECT_EQ(server.Address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.LogonPort(), 5559);
    EXPECT_EQ(server.RSPort(), 5557);

    // The server is still logged on from the first part. Cancelling this second dialog must also
    // let the first connection go, which the count of living clients confirms.
    dialogs->respond([](QDialog& d) {
        static_cast<frmLogon&>(d).btnCancel().click();
        return d.result();
    });
    EXPECT_FALSE(server.Logon(QString()));
    EXPECT_FALSE(server.LoggedOn()) << "a cancelled logon leaves the server logged off";
    EXPECT_EQ(script_->clientsAlive, 0);
}

TEST_F(ServerObjectTest, ARefusedChannelLetsItsClientGo)
{
    clsServer server;
    // The connection is made in steps: channel, client id, report version. A refusal at the first
    // step ends it, so clientIds stays empty and the client is released.
    script_->channelStatus = -1;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -1);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("ChannelConnect error"));
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_TRUE(script_->clientIds.empty()) << "no client id set, no version opened";
    EXPECT_EQ(script_->clientsAlive, 0);

    // A channel status other than 0 and -1 comes back to the caller as -2. The raw value, -5 here,
    // is found only in the text of the box.
    script_->channelStatus = -5;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -2);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unexpected ChannelConnect error, rc = -5"));
    EXPECT_FALSE(server.LoggedOn());

    script_->channelStatus = 0;
    // The channel is now accepted and the next step fails, which gives -3. By then the client id
    // has been set, unlike in the two calls before.
    script_->openStatus = -1;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -3);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error opening Report"));

    script_->openStatus = 0;
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              0);
    EXPECT_TRUE(server.ChannelReportVersion());
    // The two entries are from the last two calls, the one whose report failed to open and the one
    // that succeeded. The refused channels added none.
    EXPECT_EQ(script_->clientIds, (std::vector<std::int32_t>{77, 77}));
}

} // namespace
} // namespace desk::test
