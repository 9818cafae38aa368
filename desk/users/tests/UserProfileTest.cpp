// The user profile editors: their shared rules (day numbers, the period checks, the
// department list and its length, Add and Update offered by the department), and the two
// dialogs through the real QvLink against the stand-in server over the demo catalogue:
// the rights by caller, users added one after another, refusals with their numbers, text
// the server cannot store refused.
#include "desk/common/StoredText.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeClientObjects.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStoreUser.h"
#include "desk/users/UserProfileForm.h"
#include "desk/users/frmPasswordMaintLogic.h"
#include "desk/users/frmUserNewUser.h"
#include "desk/users/frmUserUpdateUser.h"

#include "desk/users/ui_frmUserProfile.h"

#include <QApplication>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <tuple>

namespace desk::test {
namespace {

constexpr std::uint8_t kRetrieveLogonDefaults = 116;
constexpr std::uint8_t kInsertUserProfile = 80;
constexpr std::uint8_t kRetrieveUserProfile = 79;
constexpr std::uint16_t kRefused = 52;

// A profile that gives its level and department but none of its other members: what it
// did not give is no blank to show or compare, and what it did not take is no value set.
TEST(UserProfileRules, AProfileIsReadAndSetWholeOrNotAtAll)
{
    const auto profile = com::makeObject<FakeUserProfile>(3, QStringLiteral("ACCOUNTS"));
    EXPECT_FALSE(readProfileFields(handleOf<qvlink::IUserProfile>(profile.get())).has_value());
    EXPECT_FALSE(readFields<qvlink::IUserProfile>(*profile, UserProfileTraits::fields).has_value());
    UserProfileFields fields;
    fields.name = QStringLiteral("Carol Clerk");
    const ServerResult written =
        writeProfileFields(handleOf<qvlink::IUserProfile>(profile.get()), fields);
    EXPECT_FALSE(written.answered());
    const ServerResult stored = writeFields<qvlink::IUserProfile>(
        *profile, UserProfileTraits::fields, storedValuesOf(fields));
    EXPECT_FALSE(stored.answered());
}

TEST(UserProfileRules, DayNumbersCountFromTheLastDaysOf1899)
{
    EXPECT_EQ(dayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(dayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(dayNumber(QDate(2024, 2, 29)), 45351);
    EXPECT_EQ(dateOfDay(45351), QDate(2024, 2, 29));
}

TEST(UserProfileRules, ThePeriodEndsNeitherBeforeItsStartNorBeforeToday)
{
    const QDate today(2026, 5, 10);
    const QString earlier =
        QStringLiteral("For time-limited user, the end date is earlier than the starting date");
    const QString past = QStringLiteral("For time-limited user, the end date is in the past");
    struct Case {
        QDate start, end;
        std::optional<QString> refused;
    } cases[] = {
        {today, today, std::nullopt},
        {today.addDays(-30), today, std::nullopt}, // the start may lie in the past
        {today.addDays(3), today.addDays(3), std::nullopt},
        {today, today.addDays(-1), earlier},
        {today.addDays(-9), today.addDays(-1), past},
    };
    for (const Case& c : cases) {
        const auto box = checkPeriod(c.start, c.end, today);
        EXPECT_EQ(box ? std::optional(box->text) : std::nullopt, c.refused);
        if (box) {
            EXPECT_EQ(box->style, ui::vbOKOnly);
        }
    }
}

TEST(UserProfileRules, ANewDepartmentIsListedOnceAtItsPlaceAfterNone)
{
    QStringList list{"None", "ACCOUNTS", "SALES"};
    EXPECT_EQ(AddDepartmentToList(list, QStringLiteral("None")), std::nullopt);
    EXPECT_EQ(AddDepartmentToList(list, QStringLiteral("ACCOUNTS")), std::nullopt);
    EXPECT_EQ(AddDepartmentToList(list, QStringLiteral("LEGAL")), 2);
    EXPECT_EQ(AddDepartmentToList(list, QStringLiteral("ZOO")), 4);
    EXPECT_EQ(AddDepartmentToList(list, QStringLiteral("AAA")), 1);
    EXPECT_EQ(list, (QStringList{"None", "AAA", "ACCOUNTS", "LEGAL", "SALES", "ZOO"}));
}

TEST(UserProfileRules, ADepartmentAdministratorNeedsADepartment)
{
    QString long21 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_TRUE(cutDepartment(long21));
    EXPECT_EQ(long21, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(cutDepartment(long21));

    UserProfileFields f;
    f.department.clear();
    f.level = UserLevel::DepartmentAdmin;
    EXPECT_FALSE(departmentAllows(f));
    EXPECT_EQ(f.department, kNoDepartment);
    f.level = UserLevel::User;
    EXPECT_TRUE(departmentAllows(f));
    f.level = UserLevel::DepartmentAdmin;
    f.department = QStringLiteral("SALES");
    EXPECT_TRUE(departmentAllows(f));
}

TEST(UserProfileRules, AddIsOfferedWithIdPasswordsAndADepartmentWhereOneIsNeeded)
{
    const frmUserNewUserLogic logic;
    UserProfileFields f;
    f.userId = QStringLiteral("NEW");
    f.password = f.confirmPassword = QStringLiteral("PW");
    EXPECT_TRUE(logic.CanAdd(f));
    for (QString UserProfileFields::*empty :
         {&UserProfileFields::userId, &UserProfileFields::password,
          &UserProfileFields::confirmPassword}) {
        UserProfileFields missing = f;
        (missing.*empty).clear();
        EXPECT_FALSE(logic.CanAdd(missing));
    }
    f.level = UserLevel::DepartmentAdmin;
    f.department.clear();
    EXPECT_FALSE(logic.CanAdd(f));
    EXPECT_EQ(f.department, kNoDepartment);
    f.department = QStringLiteral("SALES");
    EXPECT_TRUE(logic.CanAdd(f));
    const frmUserUpdateUserLogic update;
    EXPECT_TRUE(update.CanUpdate(f));
    f.department = kNoDepartment;
    EXPECT_FALSE(update.CanUpdate(f));
}

class UserProfileDialogsTest : public DeskTest {
protected:
    std::optional<testserver::User> stored(const char* id)
    {
        std::optional<testserver::User> found;
        demo_.server().inspect([&](testserver::ServerState& s) {
            if (const auto* u = s.catalogue.findUser(id)) found = *u;
        });
        return found;
    }
    static void fill(frmUserNewUser& d, const QString& id, const QString& password)
    {
        Ui::frmUserProfile& ui = d.form().ui();
        ui.edtUserID->setText(id);
        ui.edtPassword->setText(password);
        ui.edtConfirmPassword->setText(password);
    }

    // The new-user dialog loaded for `server`; null (and the test failed) when it did not load.
    static std::unique_ptr<frmUserNewUser> adding(const std::shared_ptr<clsServer>& server)
    {
        auto dialog = std::make_unique<frmUserNewUser>();
        dialog->setServer(server);
        if (!dialog->Load()) {
            ADD_FAILURE() << "the new-user dialog did not load";
            return nullptr;
        }
        return dialog;
    }

    // The update dialog loaded on CLERK; null (and the test failed) when it did not load.
    static std::unique_ptr<frmUserUpdateUser>
    updating(const std::shared_ptr<clsServer>& server,
             const QString& user = QStringLiteral("CLERK"))
    {
        auto dialog = std::make_unique<frmUserUpdateUser>();
        dialog->setServer(server);
        dialog->setUserID(user);
        if (!dialog->Load()) {
            ADD_FAILURE() << "the update dialog did not load";
            return nullptr;
        }
        return dialog;
    }
    // The update dialog on CLERK as ADMIN with the phone typed over as 555-0199; null (and
    // the test failed) when it did not open.
    std::unique_ptr<frmUserUpdateUser> updatingPhone(const QString& user = QStringLiteral("CLERK"))
    {
        auto dialog = updatingAsAdmin(user);
        if (dialog) dialog->form().ui().edtPhoneNumber->setText(QStringLiteral("555-0199"));
        return dialog;
    }
    // The update dialog on `user` as ADMIN, whose logon stays in admin_; null (and the test
    // failed) when it did not open.
    std::unique_ptr<frmUserUpdateUser> updatingAsAdmin(const QString& user)
    {
        admin_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        if (!admin_) {
            ADD_FAILURE() << "ADMIN did not log on";
            return nullptr;
        }
        return updating(admin_, user);
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> admin_;
};

TEST_F(UserProfileDialogsTest, TwoUsersAddedInOneDialogTheFirstWithAValidityPeriod)
{
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    frmUserNewUser dialog;
    dialog.setServer(admin);
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(dialog.Load());
    Ui::frmUserProfile& ui = dialog.form().ui();
    EXPECT_EQ(dialog.form().departments(), (QStringList{"None", "ACCOUNTS", "HEAD OFFICE",
                                                        "HUMAN RESOURCES", "OPERATIONS", "SALES"}));
    EXPECT_EQ(ui.cbDepartment->currentText(), kNoDepartment);
    EXPECT_TRUE(ui.rbUser->isChecked());
    EXPECT_TRUE(ui.chkChangePassword->isChecked());
    EXPECT_FALSE(ui.btnAdd->isEnabled());
    EXPECT_FALSE(ui.dpEnd->isEnabled());

    fill(dialog, QStringLiteral("TEMP1"), QStringLiteral("TEMPPW1"));
    ui.cbDepartment->setEditText(QStringLiteral("LEGAL"));
    ui.radLimitUserSpan->click();
    EXPECT_TRUE(ui.dpEnd->isEnabled());
    ui.dpStart->setDate(today);
    ui.dpEnd->setDate(today.addDays(30));
    EXPECT_TRUE(ui.btnAdd->isEnabled());
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User TEMP1 added"));
    // Cleared for the next user; the department stays and is listed once, after "None".
    EXPECT_TRUE(ui.edtUserID->text().isEmpty());
    EXPECT_TRUE(ui.edtPassword->text().isEmpty());
    EXPECT_EQ(ui.cbDepartment->currentText(), QStringLiteral("LEGAL"));
    EXPECT_EQ(dialog.form().departments().count(QStringLiteral("LEGAL")), 1);
    EXPECT_EQ(dialog.form().departments().indexOf(QStringLiteral("LEGAL")), 4);
    EXPECT_TRUE(ui.radNoUserTimeLimit->isChecked());

    fill(dialog, QStringLiteral("TEMP2"), QStringLiteral("TEMPPW2"));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(dialog.form().departments().count(QStringLiteral("LEGAL")), 1);

    const auto first = stored("TEMP1");
    const auto second = stored("TEMP2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->expDateMarker, 0);
    EXPECT_EQ(first->startDate, dayNumber(today));
    EXPECT_EQ(first->endDate, dayNumber(today.addDays(30)));
    EXPECT_EQ(second->expDateMarker, 0);
    EXPECT_EQ(second->startDate, 0);
    EXPECT_EQ(second->endDate, 0);
    EXPECT_EQ(second->department, "LEGAL");
    EXPECT_EQ(second->password, "TEMPPW2");
    EXPECT_TRUE(second->mustChange);
}

TEST_F(UserProfileDialogsTest, RefusalsOfAddAreReportedAndAnUnlistedOneWithItsNumber)
{
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    const auto adder = adding(admin);
    ASSERT_TRUE(adder);
    frmUserNewUser& dialog = *adder;
    Ui::frmUserProfile& ui = dialog.form().ui();

    fill(dialog, QStringLiteral("CLERK"), QStringLiteral("PW1234"));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User Profile already exists"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Profile not added"));

    fill(dialog, QStringLiteral("NEWONE"), QStringLiteral("PW1"));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Pass validation error"));
    EXPECT_TRUE(ui.edtPassword->text().isEmpty());
    EXPECT_TRUE(ui.edtConfirmPassword->text().isEmpty());

    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kInsertUserProfile));
    fill(dialog, QStringLiteral("NEWONE"), QStringLiteral("PW1234"));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User Profile Add Failure"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Error: -4"));
    EXPECT_EQ(ui.edtUserID->text(), QStringLiteral("NEWONE"));
    EXPECT_FALSE(stored("NEWONE"));
}

// An add whose reply is cut short after the server added the user: the box does not report it
// as refused, and the server holds the user.
// An add whose answer never came says so in words, never as the call's number, and reports the
// lost connection; pressed again over the lost connection it says nothing was sent.
TEST_F(UserProfileDialogsTest, AnAddWhoseAnswerNeverCameSaysItMayHaveBeenMade)
{
    const QString lost = QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.");
    const QString first = QStringLiteral("User Profile Add Failure\r\n\r\n");
    const struct {
        const char* name;
        testserver::FaultKind fault;
        const char* id;
        bool stored;
    } cases[] = {
        {"reply cut short", testserver::FaultKind::ShortFrame, "NEWONE", true},
        {"connection dropped", testserver::FaultKind::Drop, "NEWTWO", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(admin);
        const auto adder = adding(admin);
        ASSERT_TRUE(adder);
        frmUserNewUser& dialog = *adder;
        demo_.server().injectFault(testserver::Fault::of(c.fault).onOpcode(kInsertUserProfile));
        fill(dialog, QString::fromLatin1(c.id), QStringLiteral("PW1234"));
        boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        dialog.btnAdd_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1) << "one box for the press";
        EXPECT_EQ(boxes_->boxes().back().text,
                  first + unansweredStoreSentence() + QStringLiteral("\r\n\r\n") + lost);
        EXPECT_EQ(boxes_->boxes().back().style & 0xF0, ui::vbCritical);
        EXPECT_EQ(stored(c.id).has_value(), c.stored);
        fill(dialog, QStringLiteral("AGAIN"), QStringLiteral("PW1234"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 2) << "one box for the press";
        EXPECT_EQ(boxes_->boxes().back().text,
                  first + unsentStoreSentence() + QStringLiteral("\r\n\r\n") + lost);
    }
}

TEST_F(UserProfileDialogsTest, ADepartmentAdministratorAddsUsersOfItsOwnDepartment)
{
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    const auto adder = adding(deptAdm);
    ASSERT_TRUE(adder);
    frmUserNewUser& dialog = *adder;
    Ui::frmUserProfile& ui = dialog.form().ui();
    EXPECT_EQ(ui.cbDepartment->currentText(), QStringLiteral("ACCOUNTS"));
    EXPECT_FALSE(ui.cbDepartment->isEnabled());
    EXPECT_FALSE(ui.rbSysAdmin->isEnabled());
    EXPECT_FALSE(ui.chkNoPageLvlSecurity->isVisibleTo(&dialog));
    // The demo's policy has no never-expiring passwords.
    EXPECT_FALSE(ui.chkPasswordNeverExpires->isEnabled());
    fill(dialog, QStringLiteral("JUNIOR"), QStringLiteral("JUNIOR1"));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(ui.cbDepartment->currentText(), QStringLiteral("ACCOUNTS"));
    EXPECT_FALSE(ui.cbDepartment->isEnabled());
    const auto junior = stored("JUNIOR");
    ASSERT_TRUE(junior);
    EXPECT_EQ(junior->department, "ACCOUNTS");
    EXPECT_EQ(junior->authority, 3);
    EXPECT_EQ(junior->allAccess, 0);
}

// A department administrator disabled by another administrator while it works: its next
// command's box says the session has ended, not only the status of the request it made.
TEST_F(UserProfileDialogsTest, ADisabledAdministratorsNextCommandSaysTheSessionHasEnded)
{
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("DEPTADM")->disabled = true; });
    frmUserNewUser dialog;
    dialog.setServer(deptAdm);
    boxes_->answer(ui::vbOK);
    (void)dialog.Load();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().front().title, QStringLiteral("Get Logon Defaults Failure"));
    // The library's words say the server refused, which the ended session explains.
    EXPECT_EQ(boxes_->boxes().front().text,
              QStringLiteral("RC = -1\r\n\r\nThe server refused the logon defaults\r\n\r\nThe "
                             "server has ended this session: the user id is disabled."));
}

struct RightsCase {
    const char* caller;
    const char* password;
    const char* target;
    UserProfileRights rights;
    const char* department;
    friend void PrintTo(const RightsCase& c, std::ostream* os)
    {
        *os << c.caller << " on " << c.target;
    }
};

class UpdateRightsTest : public UserProfileDialogsTest,
                         public ::testing::WithParamInterface<RightsCase> {};

TEST_P(UpdateRightsTest, TheCallerChangesWhatItsLevelAllows)
{
    const RightsCase& c = GetParam();
    const auto server = demo_.logOn(QString::fromLatin1(c.caller), QString::fromLatin1(c.password));
    ASSERT_TRUE(server);
    frmUserUpdateUserLogic logic;
    logic.setServer(server);
    logic.setUserID(QString::fromLatin1(c.target));
    const UpdateUserOpening o = logic.Load();
    ASSERT_FALSE(o.close);
    const UserProfileRights& r = o.rights;
    EXPECT_EQ(r.department, c.rights.department);
    EXPECT_EQ(r.levels, c.rights.levels);
    EXPECT_EQ(r.enabledBox, c.rights.enabledBox);
    EXPECT_EQ(r.timeLimit, c.rights.timeLimit);
    EXPECT_EQ(r.changePassword, c.rights.changePassword);
    EXPECT_EQ(r.neverExpires, c.rights.neverExpires);
    EXPECT_EQ(r.allAccess, c.rights.allAccess);
    EXPECT_EQ(r.dates, c.rights.dates);
    EXPECT_EQ(o.fields.department, QString::fromLatin1(c.department));
    EXPECT_EQ(o.departments.isEmpty(), !c.rights.department);
}

// department, levels, enabled, time limit, change password, never expires, all access,
// all access shown, dates. Below level 1 nobody moves the dates of its own validity: the
// server keeps them for an administrator above it.
INSTANTIATE_TEST_SUITE_P(
    ByCaller, UpdateRightsTest,
    ::testing::Values(RightsCase{"ADMIN",
                                 "ADMIN1",
                                 "CLERK",
                                 {true, true, true, true, true, true, true, true, true},
                                 "ACCOUNTS"},
                      RightsCase{"ADMIN",
                                 "ADMIN1",
                                 "ADMIN",
                                 {false, false, false, false, true, true, true, true, true},
                                 "None"},
                      RightsCase{"DEPTADM",
                                 "DEPT1",
                                 "CLERK",
                                 {false, false, false, false, true, false, false, true, true},
                                 "ACCOUNTS"},
                      RightsCase{"DEPTADM",
                                 "DEPT1",
                                 "DEPTADM",
                                 {false, false, false, false, true, false, false, true, false},
                                 "ACCOUNTS"},
                      RightsCase{"CLERK",
                                 "CLERK1",
                                 "CLERK",
                                 {false, false, false, false, false, false, false, true, false},
                                 "ACCOUNTS"}));

// A time-limited user's own update dialog shows its dates and offers no change of them; its
// department administrator's moves them.
TEST_F(UserProfileDialogsTest, AUsersOwnValidityDatesAreShownButNotOffered)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::User* clerk = s.catalogue.findUser("CLERK");
        clerk->startDate = 46000;
        clerk->endDate = 73000;
        clerk->expDateMarker = 229245369;
    });
    for (const auto& [caller, password, offered] :
         {std::tuple{"CLERK", "CLERK1", false}, std::tuple{"DEPTADM", "DEPT1", true}}) {
        SCOPED_TRACE(caller);
        frmUserUpdateUser dialog;
        dialog.setServer(demo_.logOn(QString::fromLatin1(caller), QString::fromLatin1(password)));
        dialog.setUserID(QStringLiteral("CLERK"));
        ASSERT_TRUE(dialog.Load());
        Ui::frmUserProfile& ui = dialog.form().ui();
        EXPECT_TRUE(ui.radLimitUserSpan->isChecked());
        EXPECT_EQ(ui.dpEnd->date(), QDate(1899, 12, 30).addDays(73000));
        EXPECT_EQ(ui.dpStart->isEnabled(), offered);
        EXPECT_EQ(ui.dpEnd->isEnabled(), offered);
    }
}

TEST_F(UserProfileDialogsTest, AnUpdateSendsTheChangesAndClosesWithoutDefaultsAtOnce)
{
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    {
        frmUserUpdateUser dialog;
        dialog.setServer(admin);
        dialog.setUserID(QStringLiteral("SALES"));
        ASSERT_TRUE(dialog.Load());
        Ui::frmUserProfile& ui = dialog.form().ui();
        EXPECT_EQ(ui.lblUserid->text(), QStringLiteral("SALES"));
        EXPECT_FALSE(ui.btnUpdate->isEnabled());
        ui.edtUserName->setText(QStringLiteral("Sam Seller Jr"));
        Q_EMIT ui.edtUserName->textEdited(ui.edtUserName->text());
        EXPECT_TRUE(ui.btnUpdate->isEnabled());
        ui.rbDeptAdmin->click();
        ui.cbDepartment->setEditText(QString());
        EXPECT_EQ(ui.cbDepartment->currentText(), kNoDepartment);
        EXPECT_FALSE(ui.btnUpdate->isEnabled());
        ui.cbDepartment->setEditText(QStringLiteral("SALES"));
        boxes_->answer(ui::vbOK);
        dialog.btnUpdate_Click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User SALES Updated"));
    }
    const auto sales = stored("SALES");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->name, "Sam Seller Jr");
    EXPECT_EQ(sales->authority, 2);
    EXPECT_EQ(sales->phone, "555-0140");

    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveLogonDefaults));
    frmUserUpdateUser dialog;
    dialog.setServer(admin);
    dialog.setUserID(QStringLiteral("SALES"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Get Logon Defaults Failure"));
}

// A user whose name, phone and comment fill their fields is shown whole; an update of the
// authority alone stores them as they were, and one character more cannot be typed.
TEST_F(UserProfileDialogsTest, TextsAtTheirFieldsWidthAreStoredBackWhole)
{
    const std::string name(50, 'N'), phone(15, '5'), comments(55, 'C');
    demo_.server().inspect([&](testserver::ServerState& s) {
        if (auto* u = s.catalogue.findUser("SALES")) {
            u->name = name;
            u->phone = phone;
            u->comments = comments;
        }
    });
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    frmUserUpdateUser dialog;
    dialog.setServer(admin);
    dialog.setUserID(QStringLiteral("SALES"));
    ASSERT_TRUE(dialog.Load());
    Ui::frmUserProfile& ui = dialog.form().ui();
    EXPECT_EQ(ui.edtUserName->text(), QString::fromStdString(name));
    EXPECT_EQ(ui.edtPhoneNumber->text(), QString::fromStdString(phone));
    EXPECT_EQ(ui.edtComment->text(), QString::fromStdString(comments));
    for (QLineEdit* box : {ui.edtUserName, ui.edtPhoneNumber, ui.edtComment}) {
        const QString before = box->text();
        box->end(false);
        type(*box, QStringLiteral("X"));
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
    ui.rbDeptAdmin->click();
    ui.cbDepartment->setEditText(QStringLiteral("SALES"));
    boxes_->answer(ui::vbOK);
    dialog.btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User SALES Updated"));
    const auto sales = stored("SALES");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->authority, 2);
    EXPECT_EQ(sales->name, name);
    EXPECT_EQ(sales->phone, phone);
    EXPECT_EQ(sales->comments, comments);
}

// Flags the dialog shows as ticked or not, stored as numbers it has no word for (another
// program's): an update that changes only the phone stores them back as loaded, never as the
// 1 or 0 of the box that shows them.
TEST_F(UserProfileDialogsTest, FlagsStoredAsOtherNumbersAreStoredBackAsLoaded)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        if (auto* u = s.catalogue.findUser("CLERK")) {
            u->allAccess = 2;
            u->passwordExpires = 7;
        }
    });
    const auto dialog = updatingPhone();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->form().ui().chkNoPageLvlSecurity->isChecked());
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User CLERK Updated"));
    const auto clerk = stored("CLERK");
    ASSERT_TRUE(clerk);
    EXPECT_EQ(clerk->phone, "555-0199");
    EXPECT_EQ(clerk->allAccess, 2);
    EXPECT_EQ(clerk->passwordExpires, 7);
}

// Two administrators on CLERK: B's dialog opened first; A renames and disables CLERK and
// resets its password with a forced change. B is asked whether the renamed user is still the
// one opened; on Yes B's change of the phone stores the phone alone: A's changes stay, and
// CLERK must change the temporary password at its next logon.
TEST_F(UserProfileDialogsTest, AnUpdateKeepsWhatAnotherAdministratorStoredMeanwhile)
{
    const auto a = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    const auto b = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(a && b);
    const auto later = updating(b);
    ASSERT_TRUE(later);
    {
        const auto first = updating(a);
        ASSERT_TRUE(first);
        Ui::frmUserProfile& ui = first->form().ui();
        ui.edtUserName->setText(QStringLiteral("Carol Clerk-Smith"));
        ui.chkEnableDisable->click();
        ASSERT_FALSE(ui.chkEnableDisable->isChecked());
        boxes_->answer(ui::vbOK);
        first->btnUpdate_Click();
        ASSERT_EQ(boxes_->boxes().back().text, QStringLiteral("User CLERK Updated"));
    }
    frmPasswordMaintLogic reset;
    reset.setServer(a);
    reset.setSelUserID(QStringLiteral("CLERK"));
    ASSERT_FALSE(reset.Load().close);
    QString current, fresh = QStringLiteral("TEMP99"), confirm = fresh;
    ASSERT_TRUE(reset.OK(current, fresh, confirm, true).close);
    ASSERT_TRUE(stored("CLERK")->mustChange);

    const std::size_t before = boxes_->boxes().size();
    later->form().ui().edtPhoneNumber->setText(QStringLiteral("555-0199"));
    // A renamed user may be another person under the id: B is asked once, and Yes compares.
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    later->btnUpdate_Click();
    ASSERT_EQ(boxes_->boxes().size(), before + 2) << "one question: nothing clashed";
    EXPECT_TRUE(boxes_->boxes().at(before).text.contains(QStringLiteral("Carol Clerk-Smith")));
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User CLERK Updated"));
    const auto clerk = stored("CLERK");
    ASSERT_TRUE(clerk);
    EXPECT_EQ(clerk->phone, "555-0199");
    EXPECT_EQ(clerk->name, "Carol Clerk-Smith");
    EXPECT_TRUE(clerk->disabled);
    EXPECT_TRUE(clerk->mustChange);
    EXPECT_EQ(clerk->password, "TEMP99");
}

// RETIRED's dialog raises him to Department Admin who ignores page level security; meanwhile
// another administrator deletes RETIRED and adds someone else under the id. Update asks, and
// No stores nothing: the new person gets no rights from a dialog opened on another. Yes
// then stores the changes, the new person's own values kept.
TEST_F(UserProfileDialogsTest, AUserAddedAnewUnderTheIdTakesNoStaleDialogsChangesUnasked)
{
    // Without the time span that ended, whose past end date Update would refuse.
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.users.find("RETIRED")->startDate = 0;
        s.catalogue.users.find("RETIRED")->endDate = 0;
    });
    const auto dialog = updatingAsAdmin(QStringLiteral("RETIRED"));
    ASSERT_TRUE(dialog);
    Ui::frmUserProfile& ui = dialog->form().ui();
    ui.rbDeptAdmin->click();
    ui.chkNoPageLvlSecurity->click();
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.users.erase("RETIRED");
        testserver::User other;
        other.id = "RETIRED";
        other.name = "Someone Else";
        other.department = "ACCOUNTS";
        s.catalogue.users.add(std::move(other));
    });
    const auto onServer = [&] {
        const auto u = stored("RETIRED");
        return u ? u->name + "/" + u->department + "/" + std::to_string(u->authority) + "/" +
                       std::to_string(u->allAccess)
                 : std::string();
    };
    boxes_->answer(ui::vbNo);
    dialog->btnUpdate_Click();
    ASSERT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("\"Someone Else\"")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(onServer(), "Someone Else/ACCOUNTS/3/0") << "nothing stored";
    EXPECT_TRUE(ui.btnUpdate->isEnabled()) << "the dialog stays open on its changes";

    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User RETIRED Updated"));
    EXPECT_EQ(onServer(), "Someone Else/ACCOUNTS/2/1");
}

// RETIRED's time span ended years ago. Left as loaded it does not stand in the way of
// another change; moving its end date to another day in the past is refused.
TEST_F(UserProfileDialogsTest, AnEndedSpanLeftAsLoadedDoesNotBlockUpdate)
{
    const auto dialog = updatingAsAdmin(QStringLiteral("RETIRED"));
    ASSERT_TRUE(dialog);
    Ui::frmUserProfile& ui = dialog->form().ui();
    ASSERT_LT(ui.dpEnd->date(), QDate::currentDate()) << "the demo's span has ended";
    ui.edtPhoneNumber->setText(QStringLiteral("555-0177"));
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User RETIRED Updated"));
    EXPECT_EQ(stored("RETIRED")->phone, "555-0177");

    const auto again = updating(admin_, QStringLiteral("RETIRED"));
    ASSERT_TRUE(again);
    again->form().ui().dpEnd->setDate(again->form().ui().dpEnd->date().addDays(1));
    boxes_->answer(ui::vbOK);
    again->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("For time-limited user, the end date is in the past"));
}

// The same id and the same name, deleted and made anew by another administrator through the
// library: only the time the server gave the new user's password tells him from the one the
// dialog opened on. Asked once; No stores nothing into the new person.
TEST_F(UserProfileDialogsTest, AUserMadeAnewUnderTheSameIdAndNameIsAskedAboutOnce)
{
    const auto dialog = updatingAsAdmin(QStringLiteral("RETIRED"));
    ASSERT_TRUE(dialog);
    Ui::frmUserProfile& ui = dialog->form().ui();
    ui.rbDeptAdmin->click();
    ui.chkNoPageLvlSecurity->click();
    ASSERT_TRUE(userMadeAnewElsewhere(demo_, QStringLiteral("RETIRED"),
                                      QStringLiteral("Ray Retired"), QStringLiteral("SALES")));
    const auto madeAnew = stored("RETIRED");
    ASSERT_TRUE(madeAnew);

    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbNo);
    dialog->btnUpdate_Click();
    ASSERT_EQ(boxes_->boxes().size(), before + 1) << boxTexts(before).join("|").toStdString();
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("may not be the user")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(stored("RETIRED"), madeAnew) << "nothing stored into the new person";
    EXPECT_TRUE(ui.btnUpdate->isEnabled()) << "the dialog stays open on its changes";
}

// A level the dialogs do not know is shown as what it is, and an untouched one goes back as
// it was loaded while another value is stored; only a level the user picks replaces it.
TEST_F(UserProfileDialogsTest, AnUnknownLevelIsShownAsItIsAndStoredBackAsLoaded)
{
    // Without the time span that ended, whose past end date Update would refuse.
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::User& retired = *s.catalogue.users.find("RETIRED");
        retired.authority = 7;
        retired.startDate = retired.endDate = 0;
    });
    const auto dialog = updatingAsAdmin(QStringLiteral("RETIRED"));
    ASSERT_TRUE(dialog);
    Ui::frmUserProfile& ui = dialog->form().ui();
    EXPECT_TRUE(ui.rbUnknownLevel->isChecked());
    EXPECT_FALSE(ui.rbUnknownLevel->isHidden());
    EXPECT_EQ(ui.rbUnknownLevel->text(), QStringLiteral("unknown (7)"));
    ui.edtPhoneNumber->setText(QStringLiteral("555-0142"));
    demo_.server().clearRequestLog();
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    // The stand-in stores no level but its three; what matters is what was sent: "7".
    const auto log = demo_.server().requestLog();
    const auto sent = std::find_if(log.begin(), log.end(), [](const testserver::Request& r) {
        return r.opcode == kInsertUserProfile;
    });
    ASSERT_NE(sent, log.end());
    ASSERT_GE(sent->fields().size(), 8u + 143u);
    EXPECT_EQ(sent->fields().substr(8 + 141, 2), std::string_view("7\0", 2));
    EXPECT_EQ(stored("RETIRED")->authority, 7) << "never stored as a user";

    ui.rbUser->click();
    EXPECT_EQ(levelText(dialog->form().read()), QStringLiteral("3"));
    ui.rbUnknownLevel->click();
    EXPECT_EQ(levelText(dialog->form().read()), QStringLiteral("7"));
}

// Update reads CLERK once to compare another administrator's changes, and stores through the
// profile that read brought: no second fetch of the user between the read and the store.
TEST_F(UserProfileDialogsTest, AnUpdateReadsTheUserOnceAndStoresThroughWhatItRead)
{
    const auto dialog = updatingPhone();
    ASSERT_TRUE(dialog);
    demo_.server().clearRequestLog();
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    ASSERT_EQ(boxes_->boxes().back().text, QStringLiteral("User CLERK Updated"));
    std::vector<std::uint8_t> userRequests;
    for (const testserver::Request& r : demo_.server().requestLog())
        if (r.opcode == kRetrieveUserProfile || r.opcode == kInsertUserProfile)
            userRequests.push_back(r.opcode);
    EXPECT_EQ(userRequests, (std::vector<std::uint8_t>{kRetrieveUserProfile, kInsertUserProfile}));
    EXPECT_EQ(stored("CLERK")->phone, "555-0199");
}

// An update whose answer never came (its reply cut short after the server stored it) is not
// reported as refused: the box says the change may have been stored, and the server holds it.
TEST_F(UserProfileDialogsTest, AnUpdateWhoseAnswerNeverCameSaysItMayHaveBeenStored)
{
    const auto dialog = updatingPhone();
    ASSERT_TRUE(dialog);
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kInsertUserProfile));
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    const QString reported = boxes_->boxes().back().text;
    EXPECT_FALSE(reported.contains(QStringLiteral("could not be stored")))
        << reported.toStdString();
    EXPECT_TRUE(
        reported.startsWith(QStringLiteral("The user CLERK may or may not have been stored: "
                                           "the server's answer did not come.")))
        << reported.toStdString();
    EXPECT_EQ(stored("CLERK")->phone, "555-0199");
}

// Both change the phone: the question names it, and each answer is honoured; Cancel stores
// nothing and leaves the dialog open, so that Update can be pressed again.
TEST_F(UserProfileDialogsTest, AValueBothAdministratorsChangedIsStoredAsTheUserAnswers)
{
    struct Case {
        int answer;
        const char* phone;
        const char* comment;
        bool closed;
    };
    for (const Case& c : {Case{ui::vbYes, "555-0002", "Changed by B", true},
                          Case{ui::vbNo, "555-0001", "Changed by B", true},
                          Case{ui::vbCancel, "555-0001", "", false}}) {
        SCOPED_TRACE(c.answer);
        demo_.server().inspect([](testserver::ServerState& s) {
            s.catalogue.findUser("CLERK")->phone = "555-0000";
            s.catalogue.findUser("CLERK")->comments.clear();
        });
        const auto a = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        const auto b = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(a && b);
        const auto later = updating(b);
        ASSERT_TRUE(later);
        {
            const auto first = updating(a);
            ASSERT_TRUE(first);
            first->form().ui().edtPhoneNumber->setText(QStringLiteral("555-0001"));
            boxes_->answer(ui::vbOK);
            first->btnUpdate_Click();
        }
        Ui::frmUserProfile& ui = later->form().ui();
        ui.edtPhoneNumber->setText(QStringLiteral("555-0002"));
        ui.edtComment->setText(QStringLiteral("Changed by B"));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(c.answer);
        if (c.closed) boxes_->answer(ui::vbOK);
        later->show();
        later->btnUpdate_Click();
        ASSERT_GT(boxes_->boxes().size(), before);
        const auto& question = boxes_->boxes()[before];
        EXPECT_TRUE(question.text.startsWith(QStringLiteral("The user CLERK has been changed")))
            << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(QStringLiteral(": Phone.")))
            << question.text.toStdString();
        EXPECT_EQ(question.style & 0xF, ui::vbYesNoCancel);
        EXPECT_EQ(stored("CLERK")->phone, c.phone);
        EXPECT_EQ(stored("CLERK")->comments, c.comment);
        EXPECT_EQ(later->isVisible(), !c.closed);
        if (!c.closed) {
            boxes_->answer(ui::vbYes);
            boxes_->answer(ui::vbOK);
            later->btnUpdate_Click();
            EXPECT_EQ(stored("CLERK")->phone, "555-0002") << "stored once asked again";
        }
    }
}

// A profile that cannot be read again is not stored on a guess.
TEST_F(UserProfileDialogsTest, AnUpdateWhoseProfileCannotBeReadAgainStoresNothing)
{
    const auto dialog = updatingPhone();
    ASSERT_TRUE(dialog);
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveUserProfile));
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_NE(stored("CLERK")->phone, "555-0199");
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(stored("CLERK")->phone, "555-0199") << "stored once the profile reads again";
}

// The read before the store refused, or its connection dropped: nothing is stored, and the
// user is not taken for deleted: Update stays offered, and stores once the server answers.
TEST_F(UserProfileDialogsTest, AnUpdateWhoseReadFailsIsNotTakenForADeletedUser)
{
    for (const FailedRead& c : failedReads(kRetrieveUserProfile)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(admin);
        const auto dialog = updating(admin);
        ASSERT_TRUE(dialog);
        Ui::frmUserProfile& ui = dialog->form().ui();
        const std::string phone = "555-01" + std::to_string(static_cast<int>(c.fault.kind));
        ui.edtPhoneNumber->setText(QString::fromStdString(phone));
        demo_.server().injectFault(c.fault);
        boxes_->answer(ui::vbOK);
        dialog->btnUpdate_Click();
        ASSERT_FALSE(boxes_->boxes().empty());
        const QString said = boxes_->boxes().back().text;
        EXPECT_TRUE(said.contains(QStringLiteral("could not be read again"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("no longer exists"))) << said.toStdString();
        EXPECT_TRUE(ui.fraRequired->isEnabled() && ui.fraOptional->isEnabled())
            << "not left with Cancel only";
        ASSERT_TRUE(stored("CLERK"));
        EXPECT_NE(stored("CLERK")->phone, phone);
        if (!c.answersAfter) continue;
        boxes_->answer(ui::vbOK);
        dialog->btnUpdate_Click();
        EXPECT_EQ(stored("CLERK")->phone, phone) << "stored once the profile reads again";
    }
}

// Another administrator deletes the user while the update dialog is open: Update says so,
// creates nothing, and leaves only Cancel, which closes the dialog. SALES sorts last of the
// users, so no listed id passes its place: only the whole list read to its end says so.
TEST_F(UserProfileDialogsTest, AnUpdateOfAUserDeletedElsewhereSaysSoAndLeavesOnlyCancel)
{
    for (const char* id : {"CLERK", "SALES"}) {
        SCOPED_TRACE(id);
        const QString user = QString::fromLatin1(id);
        const auto dialog = updatingPhone(user);
        ASSERT_TRUE(dialog);
        Ui::frmUserProfile& ui = dialog->form().ui();
        demo_.server().inspect([&](testserver::ServerState& s) { s.catalogue.users.erase(id); });
        boxes_->answer(ui::vbOK);
        dialog->btnUpdate_Click();
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The user ") + user +
                      QStringLiteral(" no longer exists on the server: another user has deleted "
                                     "it. Nothing was stored."));
        EXPECT_FALSE(stored(id)) << "not created again";
        EXPECT_FALSE(ui.btnUpdate->isEnabled());
        EXPECT_FALSE(ui.edtPhoneNumber->isEnabled());
        ui.chkEnableDisable->click();
        EXPECT_FALSE(ui.btnUpdate->isEnabled()) << "no edit offers Update again";
        EXPECT_TRUE(ui.btnCancel->isEnabled());
        ui.btnCancel->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// Each text is checked before anything is sent: a character the code page lacks is named,
// the focus goes to its box, and the profile is stored, as typed, once the text is mended.
TEST_F(UserProfileDialogsTest, TextTheServerCannotStoreIsRefusedNamedAndStoredOnceMended)
{
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    {
        frmUserNewUser dialog;
        dialog.setServer(admin);
        ASSERT_TRUE(dialog.Load());
        ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
        Ui::frmUserProfile& ui = dialog.form().ui();
        // A password's character is not shown: the box says which rule it breaks.
        fill(dialog, QStringLiteral("LUKASZ"), QStringLiteral("PW\u01411234"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        EXPECT_EQ(boxes_->boxes().back().text, unstorablePasswordBox().text);
        EXPECT_FALSE(boxes_->boxes().back().text.contains(QStringLiteral("\u0141")));
        EXPECT_EQ(QApplication::focusWidget(), ui.edtPassword);
        EXPECT_FALSE(stored("LUKASZ"));
        fill(dialog, QStringLiteral("LUKASZ"), QStringLiteral("PW1234"));
        ui.edtUserName->setText(QStringLiteral("\u0141ukasz \u017B\u00F3\u0142\u0107"));
        ui.edtPhoneNumber->setText(QStringLiteral("\u2116 5"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The server cannot store the character \"\u0141\" (U+0141). "
                                 "Please remove or replace it."));
        EXPECT_EQ(QApplication::focusWidget(), ui.edtUserName);
        EXPECT_FALSE(stored("LUKASZ"));
        // The name mended (pasted in decomposed form: o and a combining acute, which the
        // code page holds composed), the phone is next.
        ui.edtUserName->setText(QStringLiteral("Lukasz Zo\u0301lc"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("\"\u2116\"")));
        EXPECT_EQ(QApplication::focusWidget(), ui.edtPhoneNumber);
        EXPECT_FALSE(stored("LUKASZ"));
        ui.edtPhoneNumber->setText(QStringLiteral("No 5"));
        boxes_->answer(ui::vbOK);
        dialog.btnAdd_Click();
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User LUKASZ added"));
    }
    const auto added = stored("LUKASZ");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, "Lukasz Z\xF3lc");
    EXPECT_EQ(added->phone, "No 5");

    frmUserUpdateUser dialog;
    dialog.setServer(admin);
    dialog.setUserID(QStringLiteral("SALES"));
    ASSERT_TRUE(dialog.Load());
    Ui::frmUserProfile& ui = dialog.form().ui();
    ui.cbDepartment->setEditText(QStringLiteral("\u041E\u0442\u0434\u0435\u043B"));
    boxes_->answer(ui::vbOK);
    dialog.btnUpdate_Click();
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("\"\u041E\"")));
    ui.cbDepartment->setEditText(QStringLiteral("SALES"));
    ui.edtComment->setText(QStringLiteral("Caf\u00E9 \u20AC"));
    boxes_->answer(ui::vbOK);
    dialog.btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("User SALES Updated"));
    const auto sales = stored("SALES");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->comments, "Caf\xE9 \x80") << "Windows-1252 bytes, as typed";
}

} // namespace
} // namespace desk::test
