// The user dialogs as the user sees them, at the resolutions twips are converted with: the
// rows each shows, where the focus starts and the order Tab takes; and the boxes' key
// filters for typed and pasted text.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/users/UserProfileForm.h"
#include "desk/users/frmPasswordMaint.h"
#include "desk/users/frmUserNewUser.h"
#include "desk/users/frmUserUpdateUser.h"

#include "desk/users/ui_frmUserProfile.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Runs the user dialogs against a demo server on which ADMIN is logged on, with each test repeated
// for each resolution. A test hands the dialog its server, and the user id where it needs one,
// before Load, and only then shows and activates it. What the user meets is then read back as
// lists of object names, so one comparison covers both presence and order.
class UserFormsTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    static void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        // Activation arrives through the window system's events, and QApplication::focusWidget()
        // is null until a window of the application has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The result follows the order of `names`, not the layout. isVisibleTo also leaves out a
    // widget whose parent row is hidden, and a name that is not found drops out the same way.
    static QStringList shown(QWidget& form, std::initializer_list<const char*> names)
    {
        QStringList list;
        for (const char* name : names)
            if (const auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
                w && w->isVisibleTo(&form))
                list << QString::fromLatin1(name);
        return list;
    }

    // Member order matters: the resolution is set before any dialog exists, and admin_ is
    // initialised through demo_, so it must come after it and is released before it.
    gdi::ScopedDpi dpi_{GetParam()};
    DemoServer demo_;
    std::shared_ptr<clsServer> admin_ =
        demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
};

// With 1440 twips to the inch, a pixel is 15 twips at 96 and 10 at 144.
INSTANTIATE_TEST_SUITE_P(Dpi, UserFormsTest, ::testing::Values(96, 144));

const std::initializer_list<const char*> kIdentityRows = {
    "edtUserID", "lblUserid", "edtPassword", "edtConfirmPassword",
    "btnReset",  "btnAdd",    "btnUpdate"};

TEST_P(UserFormsTest, TheNewUserDialogStartsAtTheUserIdAndTabsThroughWhatIsOffered)
{
    frmUserNewUser dialog;
    dialog.setServer(admin_);
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_EQ(
        shown(dialog, kIdentityRows),
        (QStringList{"edtUserID", "edtPassword", "edtConfirmPassword", "btnReset", "btnAdd"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("edtUserID"));
    // btnAdd is shown but is no stop, being disabled while the id and passwords are empty. A radio
    // group gives one stop, its checked button.
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtUserID", "edtPassword", "edtConfirmPassword", "cbDepartment",
                           "edtUserName", "edtPhoneNumber", "edtComment", "rbUser",
                           "chkChangePassword", "chkPasswordNeverExpires", "chkNoPageLvlSecurity",
                           "chkEnableDisable", "radNoUserTimeLimit", "btnReset", "btnCancel"}));

    // A department longer than 20 characters is cut, with a beep and the caret at its end.
    Ui::frmUserProfile& ui = dialog.form().ui();
    ui.cbDepartment->lineEdit()->selectAll();
    // The 21 letters replace the selected text; the last, "u", is the one dropped.
    type(*ui.cbDepartment->lineEdit(), QStringLiteral("abcdefghijklmnopqrstu"));
    EXPECT_EQ(ui.cbDepartment->currentText(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(ui.cbDepartment->lineEdit()->cursorPosition(), 20);
    EXPECT_EQ(beeps_->count(), 1);
    // Pasted text keeps to the key filter's rule.
    ui.edtUserID->setText(QStringLiteral("ab-c 1"));
    // setText does not emit textEdited, so the signal is sent by hand to run the filter. The
    // hyphen and the space both go, yet the count rises by one only, from 1 to 2.
    Q_EMIT ui.edtUserID->textEdited(ui.edtUserID->text());
    EXPECT_EQ(ui.edtUserID->text(), QStringLiteral("ABC1"));
    EXPECT_EQ(beeps_->count(), 2);
    // "System Admin" goes with no department.
    ui.rbSysAdmin->click();
    EXPECT_EQ(ui.cbDepartment->currentText(), kNoDepartment);
    EXPECT_FALSE(ui.cbDepartment->isEnabled());
}

TEST_P(UserFormsTest, TheUpdateDialogShowsTheUserIdAndNoPasswords)
{
    frmUserUpdateUser dialog;
    dialog.setServer(admin_);
    dialog.setUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_EQ(shown(dialog, kIdentityRows), (QStringList{"lblUserid", "btnUpdate"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cbDepartment"));
    const QStringList order = tabOrder();
    EXPECT_EQ(order.mid(0, 4),
              (QStringList{"cbDepartment", "edtUserName", "edtPhoneNumber", "edtComment"}));
    EXPECT_FALSE(order.contains(QStringLiteral("btnUpdate"))) << "offered after an edit";
}

TEST_P(UserFormsTest, ThePasswordDialogShowsTheCurrentPasswordForTheOwnOnly)
{
    // The caller is ADMIN in both rounds, so CLERK stands for another user's password.
    for (const char* user : {"ADMIN", "CLERK"}) {
        frmPasswordMaint dialog;
        dialog.setServer(admin_);
        dialog.setSelUserID(QString::fromLatin1(user));
        ASSERT_TRUE(dialog.Load());
        showActive(dialog);
        const bool own = QLatin1String(user) == QLatin1String("ADMIN");
        EXPECT_EQ(
            shown(dialog, {"edtCurrentPassword", "edtNewPassword", "edtConfirmPassword",
                           "chkReqChangePassword"}),
            own ? (QStringList{"edtCurrentPassword", "edtNewPassword", "edtConfirmPassword"})
                : (QStringList{"edtNewPassword", "edtConfirmPassword", "chkReqChangePassword"}));
        EXPECT_EQ(tabOrder().first(),
                  own ? QStringLiteral("edtCurrentPassword") : QStringLiteral("edtNewPassword"));
        // Esc does what Cancel does: the dialog closes without a request.
        const int before = beeps_->count();
        // The key goes to the focused box, so Esc must pass its key filter, without a beep, to
        // reach the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(beeps_->count(), before);
    }
}

} // namespace
} // namespace desk::test
