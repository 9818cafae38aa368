// The logon policy dialog over a scripted Client: the server's values in the fields, the
// range checks that put the server's value back, the check box mapping, the hidden idle
// logoff value, saving with OK and Apply, and a policy that cannot be read.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/logon/frmLogonDefaults.h"
#include "desk/server/clsServer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace desk::test {
namespace {

class LogonDefaultsTest : public DeskTest {
protected:
    LogonDefaultsTest()
    {
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeClient());
    }

    std::unique_ptr<frmLogonDefaults> loaded()
    {
        auto dialog = std::make_unique<frmLogonDefaults>();
        dialog->setServer(server_);
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    const qvtest::ScriptedMessageBoxes::Box& lastBox() const { return boxes_->boxes().back(); }

    // Apply pressed: the policy is saved once, as `expected`.
    void appliedAs(frmLogonDefaults& dialog, const FakePolicy& expected)
    {
        boxes_->answer(ui::vbOK);
        dialog.btnApply_Click();
        EXPECT_EQ(lastBox().text, QStringLiteral("Logon Defaults Saved"));
        ASSERT_EQ(script_->saved.size(), 1u);
        EXPECT_EQ(script_->saved[0], expected);
    }

    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

TEST_F(LogonDefaultsTest, LoadShowsTheServerValuesWithTheButtonsDisabled)
{
    frmLogonDefaults fresh;
    EXPECT_EQ(fresh.edtPasswordMinLength().text(), QStringLiteral("*"));
    EXPECT_EQ(fresh.edtExpiration().text(), QStringLiteral("***"));
    EXPECT_EQ(fresh.edtLogonAttempts().text(), QStringLiteral("**"));
    EXPECT_EQ(fresh.edtIdleLogoff().text(), QStringLiteral("****"));

    const auto dialog = loaded();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Logon Defaults"));
    EXPECT_EQ(dialog->edtPasswordMinLength().text(), QStringLiteral("6"));
    EXPECT_EQ(dialog->edtExpiration().text(), QStringLiteral("90"));
    EXPECT_EQ(dialog->edtLogonAttempts().text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->edtIdleLogoff().text(), QStringLiteral("30"));
    EXPECT_TRUE(dialog->edtIdleLogoff().isHidden());
    EXPECT_TRUE(dialog->lblIdleLogoff().isHidden());
    EXPECT_FALSE(dialog->btnOK().isEnabled()) << "though filling passed every check";
    EXPECT_FALSE(dialog->btnApply().isEnabled());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(LogonDefaultsTest, TheCheckBoxesMapTheServerValuesBothWays)
{
    const struct {
        std::int32_t userIdAsPassword;
        bool differentChecked;
    } cases[] = {{1, false}, {0, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userIdAsPassword);
        script_->policy.userIdAsPassword = c.userIdAsPassword;
        script_->policy.neverExpires = c.differentChecked ? 1 : 0;
        const auto dialog = loaded();
        EXPECT_EQ(dialog->chkUseridAndPasswordDifferent().isChecked(), c.differentChecked);
        EXPECT_EQ(dialog->chkPasswordNeverExpires().isChecked(), c.differentChecked);
    }

    script_->policy.userIdAsPassword = 1;
    script_->policy.neverExpires = 0;
    const auto dialog = loaded();
    dialog->chkUseridAndPasswordDifferent().click();
    EXPECT_TRUE(dialog->btnOK().isEnabled()) << "a click enables both buttons";
    EXPECT_TRUE(dialog->btnApply().isEnabled());
    dialog->chkPasswordNeverExpires().click();
    boxes_->answer(ui::vbOK);
    dialog->btnApply_Click();
    ASSERT_EQ(script_->saved.size(), 1u);
    EXPECT_EQ(script_->saved[0].userIdAsPassword, 0) << "checked saves 0";
    EXPECT_EQ(script_->saved[0].neverExpires, 1);
    dialog->chkUseridAndPasswordDifferent().click();
    boxes_->answer(ui::vbOK);
    dialog->btnApply_Click();
    EXPECT_EQ(script_->saved.back().userIdAsPassword, 1) << "unchecked saves 1";
}

TEST_F(LogonDefaultsTest, AValueOutsideItsRangePutsTheServerValueBack)
{
    const struct {
        QLineEdit& (frmLogonDefaults::*field)() const;
        const char* typed;
        const char* message;
        const char* after;
    } cases[] = {
        {&frmLogonDefaults::edtPasswordMinLength, "2", "Valid range is 3 - 8", "6"},
        {&frmLogonDefaults::edtPasswordMinLength, "9", "Valid range is 3 - 8", "6"},
        {&frmLogonDefaults::edtExpiration, "0", "Valid range is 1 - 365", "90"},
        {&frmLogonDefaults::edtExpiration, "366", "Valid range is 1 - 365", "90"},
        {&frmLogonDefaults::edtLogonAttempts, "0", nullptr, "0"},
        {&frmLogonDefaults::edtLogonAttempts, "99", nullptr, "99"},
        {&frmLogonDefaults::edtPasswordMinLength, "8", nullptr, "8"},
        {&frmLogonDefaults::edtExpiration, "365", nullptr, "365"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto dialog = loaded();
        QLineEdit& field = ((*dialog).*c.field)();
        field.selectAll();
        if (c.message) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        type(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.after));
        if (c.message) {
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_EQ(lastBox().text, QString::fromLatin1(c.message));
            EXPECT_EQ(lastBox().style, ui::vbOKOnly);
            EXPECT_EQ(field.selectedText(), field.text()) << "the value put back is selected";
        } else {
            EXPECT_EQ(boxes_->boxes().size(), before);
            EXPECT_TRUE(dialog->btnOK().isEnabled());
        }
    }
}

TEST_F(LogonDefaultsTest, TheFieldsTakeDigitsUpToTheirLimitAndAnEmptyFieldIsNotSaved)
{
    const auto dialog = loaded();
    dialog->edtLogonAttempts().selectAll();
    type(dialog->edtLogonAttempts(), QStringLiteral("4x-57"));
    EXPECT_EQ(dialog->edtLogonAttempts().text(), QStringLiteral("45")) << "two digits at most";
    EXPECT_EQ(beeps_->count(), 2);

    dialog->edtExpiration().clear();
    EXPECT_TRUE(boxes_->boxes().empty()) << "clearing a field says nothing";
    boxes_->answer(ui::vbOK);
    dialog->btnOK_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Field Requires Value"));
    EXPECT_TRUE(script_->saved.empty());
    EXPECT_EQ(dialog->result(), 0) << "still open";
}

TEST_F(LogonDefaultsTest, ServerValuesOutsideTheRangeAreShownAndTheHiddenValueGoesBackUnchanged)
{
    script_->policy.minLength = 0;
    script_->policy.idleLogoff = 1234;
    const auto dialog = loaded();
    EXPECT_TRUE(boxes_->boxes().empty()) << "nothing was typed";
    EXPECT_EQ(dialog->edtPasswordMinLength().text(), QStringLiteral("0")) << "the server's value";

    dialog->edtPasswordMinLength().setText(QStringLiteral("5"));
    boxes_->answer(ui::vbOK);
    dialog->btnOK_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Logon Defaults Saved"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(script_->saved.size(), 1u);
    FakePolicy expected;
    expected.minLength = 5;
    expected.idleLogoff = 1234;
    EXPECT_EQ(script_->saved[0], expected);
}

// Check boxes over numbers they have no state for (another program's 2 and 5): a save that
// changes only a field stores them back as the server stored them, not as the 0 or 1 the
// boxes would give.
TEST_F(LogonDefaultsTest, CheckBoxesOverOtherNumbersAreStoredBackAsLoaded)
{
    script_->policy.userIdAsPassword = 2;
    script_->policy.neverExpires = 5;
    const auto dialog = loaded();
    EXPECT_TRUE(dialog->chkPasswordNeverExpires().isChecked());
    dialog->edtPasswordMinLength().setText(QStringLiteral("7"));
    FakePolicy expected;
    expected.minLength = 7;
    expected.userIdAsPassword = 2;
    expected.neverExpires = 5;
    appliedAs(*dialog, expected);
}

// A policy another client stored beyond the dialog's boxes (12 characters where the box
// takes 1, a negative value) is shown whole and stored back as it was when the user
// changes only a check box, and when OK is pressed untouched.
TEST_F(LogonDefaultsTest, ServerValuesLongerThanTheirBoxesAreShownWholeAndStoredBackUnchanged)
{
    struct Case {
        const char* what;
        FakePolicy stored;
        const char* minLength;
        const char* expiration;
        const char* attempts;
    };
    FakePolicy wide;
    wide.minLength = 12;
    wide.duration = 1000;
    wide.idleLogoff = 10000;
    wide.attempts = 100;
    FakePolicy negative;
    negative.minLength = -1;
    negative.duration = -1;
    negative.attempts = -1;
    negative.idleLogoff = -1;
    FakePolicy limits;
    limits.minLength = std::numeric_limits<std::int32_t>::max();
    limits.duration = std::numeric_limits<std::int32_t>::min();
    limits.attempts = std::numeric_limits<std::int32_t>::max();
    limits.idleLogoff = std::numeric_limits<std::int32_t>::min();
    for (const Case& c :
         {Case{"wider than the boxes", wide, "12", "1000", "100"},
          Case{"negative", negative, "-1", "-1", "-1"},
          Case{"at the type's limits", limits, "2147483647", "-2147483648", "2147483647"}}) {
        for (const bool untouched : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (untouched ? ", OK untouched" : ", a box ticked"));
            script_->policy = c.stored;
            script_->saved.clear();
            // Each value lies outside its range, and none was typed: no message.
            const std::size_t before = boxes_->boxes().size();
            const auto dialog = loaded();
            EXPECT_EQ(boxes_->boxes().size(), before);
            EXPECT_EQ(dialog->edtPasswordMinLength().text(), QString::fromLatin1(c.minLength));
            EXPECT_EQ(dialog->edtExpiration().text(), QString::fromLatin1(c.expiration));
            EXPECT_EQ(dialog->edtLogonAttempts().text(), QString::fromLatin1(c.attempts));
            EXPECT_EQ(dialog->edtIdleLogoff().text(), QString::number(c.stored.idleLogoff));
            FakePolicy expected = c.stored;
            if (untouched) {
                // OK is enabled by a change only; the check box is clicked twice.
                dialog->chkPasswordNeverExpires().click();
                dialog->chkPasswordNeverExpires().click();
            } else {
                dialog->chkPasswordNeverExpires().click();
                expected.neverExpires = 1;
            }
            boxes_->answer(ui::vbOK);
            dialog->btnApply_Click();
            // The fields show the policy as stored, and that is no change either.
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_EQ(lastBox().text, QStringLiteral("Logon Defaults Saved"));
            EXPECT_EQ(dialog->edtPasswordMinLength().text(), QString::fromLatin1(c.minLength));
            if (untouched) {
                // The server holds the policy as the dialog would store it: nothing is sent.
                EXPECT_TRUE(script_->saved.empty());
                EXPECT_EQ(script_->policy, expected);
                continue;
            }
            ASSERT_EQ(script_->saved.size(), 1u);
            EXPECT_EQ(script_->saved[0], expected);
        }
    }
}

// A value wider than its box is no change of this dialog's: what another administrator
// stored meanwhile stays, and the wide value goes back as the server stored it.
TEST_F(LogonDefaultsTest, AWideValueIsNoChangeOfThisDialogsWhenAnotherAdministratorStored)
{
    script_->policy.minLength = 12;
    const auto dialog = loaded();
    script_->policy.duration = 200; // stored by another administrator meanwhile
    dialog->chkPasswordNeverExpires().click();
    FakePolicy expected;
    expected.minLength = 12;
    expected.duration = 200;
    expected.neverExpires = 1;
    appliedAs(*dialog, expected);
}

// One digit more than a box takes cannot be typed; a typed value stays in its range.
TEST_F(LogonDefaultsTest, ABoxTakesNoMoreDigitsThanItsWidth)
{
    const auto dialog = loaded();
    const struct {
        QLineEdit& (frmLogonDefaults::*field)() const;
        const char* typed;
        const char* kept;
    } cases[] = {
        {&frmLogonDefaults::edtPasswordMinLength, "45", "4"},
        {&frmLogonDefaults::edtExpiration, "3650", "365"},
        {&frmLogonDefaults::edtLogonAttempts, "123", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit& field = ((*dialog).*c.field)();
        field.selectAll();
        type(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.kept));
    }
}

// The logic alone, as the widget drives it: the policy's texts whole, a change checked
// against the field's range with the server's value to go back to, and a save that refuses
// a number the policy cannot hold, naming the field, before anything is sent.
TEST_F(LogonDefaultsTest, TheLogicChecksChangesAndRefusesANumberBeyondThePolicysRange)
{
    using Logic = frmLogonDefaultsLogic;
    script_->policy.minLength = 12;
    frmLogonDefaultsLogic logic;
    logic.setServer(server_);
    const Logic::LoadAnswer load = logic.Load();
    ASSERT_TRUE(load.show);
    ASSERT_TRUE(load.editable);
    Logic::Entries entries = logic.shown();
    EXPECT_EQ(entries.texts[Logic::MinLength], QStringLiteral("12"));

    const Logic::ChangeAnswer outside = logic.fieldChanged(Logic::MinLength, QStringLiteral("9"));
    ASSERT_TRUE(outside.box);
    EXPECT_EQ(outside.box->text, QStringLiteral("Valid range is 3 - 8"));
    EXPECT_EQ(outside.putBack, QStringLiteral("12"));
    EXPECT_TRUE(logic.fieldChanged(Logic::MinLength, QStringLiteral("5")).enableButtons);

    entries.texts[Logic::IdleLogoff] = QStringLiteral("99999999999");
    const Logic::ApplyAnswer refused = logic.Apply(entries, [](const ui::MessageBoxRequest&) {
        ADD_FAILURE() << "nothing to ask";
        return 0;
    });
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.box.text, QStringLiteral("\"99999999999\" is larger than any number taken "
                                               "(2147483647). Valid range is 0 - 3600"));
    EXPECT_EQ(refused.focus, Logic::IdleLogoff);
    EXPECT_TRUE(script_->saved.empty());

    entries.texts[Logic::IdleLogoff] = QStringLiteral("31");
    const Logic::ApplyAnswer saved = logic.Apply(entries, {});
    EXPECT_TRUE(saved.saved);
    ASSERT_EQ(script_->saved.size(), 1u);
    EXPECT_EQ(script_->saved[0].idleLogoff, 31);
    EXPECT_EQ(script_->saved[0].minLength, 12) << "untouched, the server's value";
}

// What the user types is read whole: a text that is no whole number in the field's range is
// refused saying why, by the change check and by Apply alike, and nothing is stored.
TEST_F(LogonDefaultsTest, ATypedNumberIsReadWholeOrRefusedSayingWhy)
{
    using Logic = frmLogonDefaultsLogic;
    frmLogonDefaultsLogic logic;
    logic.setServer(server_);
    ASSERT_TRUE(logic.Load().editable);
    const QString asked = QStringLiteral("Valid range is 1 - 365");
    const struct {
        const char* typed;
        const char* why; // before the range; null: taken
    } cases[] = {{"2.5", "\"2.5\" is not a whole number. "},
                 {"1 2", "\"1 2\" is not a number. "},
                 {"3-1", "\"3-1\" is not a number. "},
                 {"12abc", "\"12abc\" is not a number. "},
                 {"1.2.3", "\"1.2.3\" is not a number. "},
                 {"0", ""},
                 {"-1", "\"-1\" is a negative number. "},
                 {"2147483648", "\"2147483648\" is larger than any number taken (2147483647). "},
                 {"366", ""},
                 {"30", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        const Logic::ChangeAnswer changed = logic.fieldChanged(Logic::Expiration, typed);
        Logic::Entries entries = logic.shown();
        entries.texts[Logic::Expiration] = typed;
        if (!c.why) {
            EXPECT_TRUE(changed.enableButtons);
            EXPECT_FALSE(changed.box);
            continue;
        }
        ASSERT_TRUE(changed.box);
        EXPECT_EQ(changed.box->text, QString::fromLatin1(c.why) + asked);
        const Logic::ApplyAnswer refused = logic.Apply(entries, {});
        EXPECT_FALSE(refused.saved);
        EXPECT_EQ(refused.box.text, QString::fromLatin1(c.why) + asked);
        EXPECT_EQ(refused.focus, Logic::Expiration);
        EXPECT_TRUE(script_->saved.empty());
    }
}

TEST_F(LogonDefaultsTest, ARefusedSaveKeepsTheDialogAndItsEdits)
{
    const auto dialog = loaded();
    dialog->edtExpiration().setText(QStringLiteral("30"));
    script_->saveStatus = -1020;
    boxes_->answer(ui::vbOK);
    dialog->btnApply_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("RC = -1020"));
    EXPECT_EQ(lastBox().title, QStringLiteral("Logon Defaults Save Failure"));
    EXPECT_EQ(lastBox().style, ui::vbExclamation);
    EXPECT_TRUE(dialog->btnApply().isEnabled()) << "the buttons keep their state";

    boxes_->answer(ui::vbOK);
    dialog->btnOK_Click();
    EXPECT_EQ(dialog->result(), 0) << "OK stays open after a refused save";
    EXPECT_EQ(dialog->edtExpiration().text(), QStringLiteral("30"));

    script_->saveStatus = 0;
    boxes_->answer(ui::vbOK);
    dialog->btnApply_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Logon Defaults Saved"));
    EXPECT_FALSE(dialog->btnOK().isEnabled());
    EXPECT_FALSE(dialog->btnApply().isEnabled());
    EXPECT_EQ(script_->policy.duration, 30);
}

TEST_F(LogonDefaultsTest, WithoutAServerTheDialogIsNotShown)
{
    frmLogonDefaults dialog;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    EXPECT_EQ(lastBox().text, QStringLiteral("Server Class is Nothing"));
    EXPECT_EQ(lastBox().title, QStringLiteral("Fatal Error"));
    EXPECT_EQ(lastBox().style, ui::vbCritical);
}

// Through the real QvLink against the stand-in server: the policy edited in two dialogs on
// two administrators' logons, this one opened first.
class LogonDefaultsDemoTest : public DeskTest {
protected:
    std::unique_ptr<frmLogonDefaults> opened()
    {
        const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        EXPECT_TRUE(server);
        auto dialog = std::make_unique<frmLogonDefaults>();
        dialog->setServer(server);
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }
    // The policy the server holds, as a dialog opened now shows it.
    QStringList stored()
    {
        const auto dialog = opened();
        return {dialog->edtPasswordMinLength().text(), dialog->edtExpiration().text(),
                dialog->edtLogonAttempts().text(),
                dialog->chkPasswordNeverExpires().isChecked() ? "never" : "expires"};
    }
    void storeElsewhere(const std::function<void(frmLogonDefaults&)>& change)
    {
        const auto other = opened();
        change(*other);
        boxes_->answer(ui::vbOK); // "Logon Defaults Saved"
        other->btnOK_Click();
        ASSERT_EQ(other->result(), QDialog::Accepted);
    }

    DemoServer demo_;
};

// The other shortens the expiration and lets passwords never expire; this one raises the
// minimum length: all three are stored, and this dialog then shows them.
TEST_F(LogonDefaultsDemoTest, ApplyKeepsWhatAnotherAdministratorStoredMeanwhile)
{
    const auto mine = opened();
    const QStringList before = stored();
    ASSERT_NO_FATAL_FAILURE(storeElsewhere([](frmLogonDefaults& d) {
        d.edtExpiration().setText(QStringLiteral("45"));
        d.chkPasswordNeverExpires().setChecked(!d.chkPasswordNeverExpires().isChecked());
    }));
    const QStringList theirs = stored();
    ASSERT_NE(theirs, before);
    mine->edtPasswordMinLength().setText(QStringLiteral("7"));
    const std::size_t shown = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    mine->btnApply_Click();
    ASSERT_EQ(boxes_->boxes().size(), shown + 1) << "no question, only the saved box";
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Logon Defaults Saved"));
    EXPECT_EQ(stored(), (QStringList{"7", "45", theirs[2], theirs[3]}));
    EXPECT_EQ(mine->edtExpiration().text(), QStringLiteral("45"));
}

// Both change the expiration: asked, naming it; Cancel stores nothing and keeps the dialog,
// No keeps the other's (and stores this one's minimum length), Yes stores this one's.
TEST_F(LogonDefaultsDemoTest, AValueBothChangedIsStoredAsTheUserAnswers)
{
    for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        const auto mine = opened();
        const QString theirs = QString::number(100 + answer);
        ASSERT_NO_FATAL_FAILURE(
            storeElsewhere([&](frmLogonDefaults& d) { d.edtExpiration().setText(theirs); }));
        const QString length = stored()[0];
        const QString myLength = length == QLatin1String("8") ? "3" : "8";
        mine->edtExpiration().setText(QStringLiteral("200"));
        mine->edtPasswordMinLength().setText(myLength);
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(answer);
        if (answer != ui::vbCancel) boxes_->answer(ui::vbOK);
        mine->btnOK_Click();
        ASSERT_GT(boxes_->boxes().size(), shown);
        EXPECT_TRUE(
            boxes_->boxes()[shown].text.contains(QStringLiteral(": Password expiration in days.")))
            << boxes_->boxes()[shown].text.toStdString();
        EXPECT_EQ(mine->result() == QDialog::Accepted, answer != ui::vbCancel);
        const QStringList now = stored();
        EXPECT_EQ(now[1], answer == ui::vbYes ? QStringLiteral("200") : theirs);
        EXPECT_EQ(now[0], answer == ui::vbCancel ? length : myLength);
    }
}

constexpr std::uint8_t kRetrieveLogonDefaults = 116;

// The policy read refused, or its connection dropped, as the dialog opens: the box says the
// policy could not be read (the library leaves no text of its own, which read "Automation
// error"), and the dialog offers nothing to edit or save.
TEST_F(LogonDefaultsDemoTest, APolicyThatCannotBeReadIsReportedAndLeavesNothingToSave)
{
    for (const FailedRead& c : failedReads(kRetrieveLogonDefaults)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server);
        demo_.server().injectFault(c.fault);
        frmLogonDefaults dialog;
        dialog.setServer(server);
        boxes_->answer(ui::vbOK);
        ASSERT_TRUE(dialog.Load());
        ASSERT_FALSE(boxes_->boxes().empty());
        const auto& box = boxes_->boxes().back();
        EXPECT_TRUE(box.text.startsWith(
            QStringLiteral("The logon policy could not be read from the server.")))
            << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QStringLiteral("Automation error")));
        EXPECT_EQ(box.title, QStringLiteral("Get Logon Defaults Failure"));
        EXPECT_EQ(dialog.edtPasswordMinLength().text(), QStringLiteral("*"));
        EXPECT_FALSE(dialog.edtPasswordMinLength().isEnabled());
        EXPECT_FALSE(dialog.chkPasswordNeverExpires().isEnabled());
        EXPECT_FALSE(dialog.btnOK().isEnabled());
        EXPECT_FALSE(dialog.btnApply().isEnabled());
        EXPECT_FALSE(dialog.ApplyLogonDefaults());
    }
}

// A policy that cannot be read again before the save is not stored, and the box says so;
// Apply again, once it can, stores.
TEST_F(LogonDefaultsDemoTest, APolicyThatCannotBeReadAgainIsNotStoredUntilItCan)
{
    const auto mine = opened();
    const QString length = stored()[0];
    const QString myLength = length == QLatin1String("8") ? "3" : "8";
    mine->edtPasswordMinLength().setText(myLength);
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveLogonDefaults));
    boxes_->answer(ui::vbOK);
    mine->btnApply_Click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(stored()[0], length);
    boxes_->answer(ui::vbOK);
    mine->btnApply_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Logon Defaults Saved"));
    EXPECT_EQ(stored()[0], myLength);
}

// Apply keeps the other administrator's expiration beside this dialog's minimum length; the
// policy then cannot be read back. The dialog goes on from what was stored, both values,
// not from its own fields as they were before the merge: the expiration it shows is the
// server's, and OK with nothing changed keeps it.
TEST_F(LogonDefaultsDemoTest, AfterApplyThatCannotBeReadBackTheDialogShowsWhatWasStored)
{
    const auto mine = opened();
    const QString before = mine->edtExpiration().text();
    const QString theirs = before == QLatin1String("45") ? "46" : "45";
    ASSERT_NO_FATAL_FAILURE(
        storeElsewhere([&](frmLogonDefaults& d) { d.edtExpiration().setText(theirs); }));
    const QString length = stored()[0];
    const QString myLength = length == QLatin1String("8") ? "3" : "8";
    mine->edtPasswordMinLength().setText(myLength);
    // The re-read before the store (whose fetch the store writes through) is answered; the
    // read back after it is refused.
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kRetrieveLogonDefaults).onNth(2));
    boxes_->answer(ui::vbOK);
    mine->btnApply_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Logon Defaults Saved"));
    ASSERT_EQ(stored(), (QStringList{myLength, theirs, stored()[2], stored()[3]}));
    EXPECT_EQ(mine->edtExpiration().text(), theirs);
    EXPECT_EQ(mine->edtPasswordMinLength().text(), myLength);
    boxes_->answer(ui::vbOK);
    mine->btnOK_Click();
    EXPECT_EQ(mine->result(), QDialog::Accepted);
    EXPECT_EQ(stored()[1], theirs);
}

constexpr std::uint8_t kSaveLogonDefaults = 117;

// The server ends the logon between the policy's re-read and its save: the save is refused
// as from a disabled user. The box ends by saying the session has ended, once, and nothing
// is stored.
TEST_F(LogonDefaultsDemoTest, ASaveTheServerRefusedAsTheLogonEndedSaysTheSessionHasEnded)
{
    const QString logonEnd =
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");
    constexpr std::uint16_t kUserDisabled = 55;
    const auto mine = opened();
    const QString length = stored()[0];
    mine->edtPasswordMinLength().setText(length == QLatin1String("8") ? "3" : "8");
    demo_.server().injectFault(
        testserver::Fault::answering(kUserDisabled).onOpcode(kSaveLogonDefaults));
    const std::size_t shown = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    mine->btnApply_Click();
    ASSERT_EQ(boxes_->boxes().size(), shown + 1);
    const QString text = boxes_->boxes().back().text;
    EXPECT_TRUE(text.endsWith(logonEnd)) << text.toStdString();
    EXPECT_EQ(text.count(logonEnd), 1) << text.toStdString();
    EXPECT_EQ(stored()[0], length);
}

} // namespace
} // namespace desk::test
