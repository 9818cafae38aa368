// The command security dialog over the real QvLink and the stand-in server: the flags of the
// four levels read and stored, the arrays sent back whole, the user and profile lists, and
// what Save, Delete and Exit show.
#include "desk/access/frmCommandSecurityLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/Statuses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace desk::test {
namespace {

constexpr std::uint8_t kProfileOfUserRequest = 79;
constexpr std::uint8_t kRetrieveGeneralDefault = 169;
constexpr std::uint8_t kRetrieveUserDefault = 171;
constexpr std::uint8_t kUpdateUserProfileSecurity = 172;
constexpr std::uint8_t kUpdateGeneralDefault = 173;
constexpr std::uint8_t kUpdateUserDefault = 175;
constexpr std::uint8_t kDeleteUserDefault = 176;

// The position of a slot in the command lists.
std::size_t positionOf(std::int32_t slot)
{
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i)
        if (kCommandEntries[i].slot == slot) return i;
    return kCommandEntries.size();
}

// 32 flags as the wire carries them: little-endian longs.
std::string wireFlags(const std::array<std::int32_t, 32>& flags)
{
    std::string bytes;
    for (const std::int32_t f : flags)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(f) >> (8 * b)) & 0xff));
    return bytes;
}

class CommandSecurityTest : public AccessDemoTest {
protected:
    frmCommandSecurityLogic& opened(void (frmCommandSecurityLogic::*mode)())
    {
        logic_.setServer(server_);
        logic_.ask = [this](const ui::MessageBoxRequest& box) {
            asked_.push_back(box.text);
            if (answers_.empty()) return std::int32_t{ui::vbOK};
            const std::int32_t answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
        (logic_.*mode)();
        logic_.Load();
        return logic_;
    }
    void store(const testserver::CommandSecurity& level)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            s.catalogue.security.commandSecurity.push_back(level);
        });
    }
    testserver::CommandSecurity stored(const std::string& user, const std::string& profile)
    {
        testserver::CommandSecurity found;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& c : s.catalogue.security.commandSecurity)
                if (c.user == user && c.profile == profile) found = c;
        });
        return found;
    }
    std::size_t user(const char* id) const
    {
        const auto& users = logic_.view().users;
        return static_cast<std::size_t>(
            std::find_if(users.begin(), users.end(),
                         [&](const CheckedName& n) { return n.name == QLatin1String(id); }) -
            users.begin());
    }
    std::size_t profile(const char* name) const
    {
        const auto& profiles = logic_.view().profiles;
        return static_cast<std::size_t>(
            std::find_if(profiles.begin(), profiles.end(),
                         [&](const CheckedName& n) { return n.name == QLatin1String(name); }) -
            profiles.begin());
    }
    void checkUser(const char* id, bool ctrl = false)
    {
        logic_.view().users.at(user(id)).checked = true;
        logic_.UserChecked(user(id), ctrl);
    }
    void checkProfile(const char* name, bool ctrl = false)
    {
        logic_.view().profiles.at(profile(name)).checked = true;
        logic_.ProfileChecked(profile(name), ctrl);
    }

    frmCommandSecurityLogic logic_;
    QStringList asked_;
    std::deque<std::int32_t> answers_;
};

TEST_F(CommandSecurityTest, WhatTheDialogDoesNotOfferGoesBackAsItWasRead)
{
    testserver::CommandSecurity general;
    for (std::size_t i = 0; i < 32; ++i) {
        general.local[i] = i < 10 ? 1 : static_cast<std::int32_t>(1000 + i);
        general.remote[i] = i < 10 ? 0 : static_cast<std::int32_t>(2000 + i);
    }
    general.local[0] = 5;          // allowed, though not 1
    general.local[1] = 0;          // not allowed
    general.local[2] = -1;         // allowed as the automation's true
    general.local[7] = 0x01020304; // the notify slot, never offered
    general.remote[7] = 77;
    store(general);
    opened(&frmCommandSecurityLogic::GeneralDefault);
    EXPECT_TRUE(asked_.isEmpty()) << asked_.join(u'|').toStdString();
    const CommandSecurityView& v = logic_.view();
    EXPECT_EQ(v.mainCaption, QStringLiteral("Default Settings"));
    EXPECT_EQ(v.whichActive, QStringLiteral("Using General Defaults"));
    EXPECT_FALSE(v.deleteShown);
    EXPECT_TRUE(v.local[positionOf(0)]) << "a flag of 5 shows allowed";
    EXPECT_FALSE(v.local[positionOf(1)]);
    logic_.view().remote[positionOf(8)] = true;

    demo_.server().clearRequestLog();
    logic_.Save();
    EXPECT_EQ(asked_, QStringList{"Updated 1 Item(s)"});
    // Only the flag ticked changes: the allowed 5 and -1 nobody touched go back as read.
    auto local = general.local;
    auto remote = general.remote;
    remote[8] = 1;
    const auto sent = requests(kUpdateGeneralDefault);
    ASSERT_EQ(sent.size(), 1U);
    const std::size_t at = sent[0].find(wireFlags(local));
    ASSERT_NE(at, std::string::npos) << "the local block as read";
    EXPECT_NE(sent[0].find(wireFlags(remote), at + 128), std::string::npos);
    EXPECT_EQ(stored("", "").local, local);
    EXPECT_EQ(stored("", "").remote, remote);
    EXPECT_TRUE(logic_.Exit()) << "nothing unsaved after Save";
    EXPECT_EQ(asked_.size(), 1);
}

TEST_F(CommandSecurityTest, SystemAdministratorsAreNotListedAndCtrlChecksSeveral)
{
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    // The server enumerates its users by id.
    QStringList expected;
    demo_.server().inspect([&](testserver::ServerState& s) {
        for (const auto& u : s.catalogue.users)
            if (u.authority != 1) expected << QString::fromStdString(u.id);
    });
    expected.sort();
    std::reverse(expected.begin(), expected.end());
    QStringList listed;
    for (const CheckedName& n : logic_.view().users)
        listed << n.name;
    EXPECT_EQ(listed, expected) << "in the reverse of the server's order";
    EXPECT_FALSE(listed.contains(QStringLiteral("ADMIN")));

    checkUser("CLERK");
    EXPECT_EQ(logic_.view().whichActive, QStringLiteral("Using General Defaults"));
    checkUser("SALES"); // without Ctrl: the only one checked
    EXPECT_FALSE(logic_.view().users[user("CLERK")].checked);
    checkUser("CLERK", true);
    EXPECT_TRUE(logic_.view().users[user("SALES")].checked);
    EXPECT_EQ(logic_.view().whichActive,
              QStringLiteral("-- Not Defined For Multiple Selection --"));
    logic_.AllowNone();
    demo_.server().clearRequestLog();
    logic_.Save();
    EXPECT_EQ(asked_.back(), QStringLiteral("Updated 2 Item(s)"));
    EXPECT_EQ(requests(kUpdateUserDefault).size(), 2U);
    EXPECT_EQ(logic_.view().whichActive, QStringLiteral("Using User Defaults"));
    for (const char* id : {"CLERK", "SALES"})
        EXPECT_EQ(stored(id, "").local[0], 0) << id;

    // Ctrl on unchecking one of two counts the clicked entry too.
    logic_.view().users[user("SALES")].checked = false;
    logic_.UserChecked(user("SALES"), true);
    EXPECT_EQ(logic_.view().whichActive,
              QStringLiteral("-- Not Defined For Multiple Selection --"));
}

// A user deleted by another administrator between the user list and the read of his profile
// is not listed (the profile's lookup answers the same for a user the server no longer holds
// and for a read it refused, so the user list decides); a profile the server refuses for a
// user it still holds closes the dialog with its box, as it always did.
TEST_F(CommandSecurityTest, AUserDeletedWhileTheListIsReadIsNotListed)
{
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    ASSERT_FALSE(logic_.view().closed);
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "refused");
        // TEMP is new since the dialog opened, so his profile is the one read now.
        demo_.server().inspect([](testserver::ServerState& s) {
            testserver::User temp;
            temp.id = "TEMP";
            temp.authority = 3;
            s.catalogue.users.add(temp);
        });
        demo_.server().addHandler(testserver::Port::Logon, kProfileOfUserRequest,
                                  [deleted](testserver::RequestContext& ctx) {
                                      if (deleted) (void)ctx.server.catalogue.users.erase("TEMP");
                                      return testserver::cataloguerq::refuse(
                                          ctx, testserver::status::NotFound);
                                  });
        asked_.clear();
        logic_.ShowView(CommandSecurityMode::UserDefault);
        if (deleted) {
            EXPECT_TRUE(asked_.isEmpty()) << asked_.join(u'|').toStdString();
            EXPECT_FALSE(logic_.view().closed);
            EXPECT_EQ(user("TEMP"), logic_.view().users.size()) << "TEMP is not listed";
            EXPECT_LT(user("CLERK"), logic_.view().users.size());
        } else {
            EXPECT_EQ(asked_, QStringList{"Unable to get user profile."});
            EXPECT_TRUE(logic_.view().closed);
        }
    }
}

// Many users: the list is walked in pages, each user's level is asked once while the dialog
// is open (the server's list holds ids and names only), and a switch of view lists the users
// again without asking any profile again.
TEST_F(CommandSecurityTest, ManyUsersAreListedWithOneProfileRequestEachWhileTheDialogIsOpen)
{
    constexpr int kUsers = 5000;
    constexpr std::uint8_t kUserProfileRequest = 79;
    constexpr std::uint8_t kUserListRequest = 122;
    QStringList expected;
    std::size_t everyUser = 0;
    demo_.server().inspect([&](testserver::ServerState& s) {
        auto& users = s.catalogue.users;
        for (int i = 0; i < kUsers; ++i) {
            testserver::User user;
            user.id = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            user.authority = i % 100 == 0 ? 1 : 3;
            users.add(user);
        }
        everyUser = users.size();
        for (const auto& u : users)
            if (u.authority != 1) expected.prepend(QString::fromStdString(u.id));
    });
    const auto listed = [this] {
        QStringList names;
        for (const CheckedName& n : logic_.view().users)
            names << n.name;
        return names;
    };
    const auto requests = [this](std::uint8_t opcode) {
        const auto log = demo_.server().requestLog();
        return std::count_if(log.begin(), log.end(),
                             [&](const testserver::Request& r) { return r.opcode == opcode; });
    };

    demo_.server().clearRequestLog();
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    EXPECT_EQ(listed(), expected) << "every user but the system administrators, in reverse";
    EXPECT_EQ(requests(kUserProfileRequest), static_cast<std::ptrdiff_t>(everyUser));
    const auto pages = requests(kUserListRequest);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, static_cast<std::ptrdiff_t>(everyUser / 10)) << "the list comes in pages";

    demo_.server().clearRequestLog();
    logic_.ShowView(CommandSecurityMode::UserProfile);
    logic_.ShowView(CommandSecurityMode::UserDefault);
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(requests(kUserProfileRequest), 0);
    EXPECT_EQ(requests(kUserListRequest), 2 * pages) << "the list is read again at each view";
}

// The server leaves a page of the user list unanswered (a GetNextUserID call fails): the failure
// is reported, no part of the list is shown as the whole, and a fill over a connection that
// answers lists every user.
TEST_F(CommandSecurityTest, AUserListTheServerStopsSendingIsNotShownAsTheWholeList)
{
    constexpr std::uint8_t kUserListRequest = 122;
    demo_.server().inspect([&](testserver::ServerState& s) {
        for (int i = 0; i < 2000; ++i) {
            testserver::User user;
            user.id = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            user.authority = 3;
            s.catalogue.users.add(user);
        }
    });
    const auto pages = [this] {
        const auto log = demo_.server().requestLog();
        return static_cast<std::uint32_t>(
            std::count_if(log.begin(), log.end(), [](const testserver::Request& r) {
                return r.opcode == kUserListRequest;
            }));
    };
    demo_.server().clearRequestLog();
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    const std::size_t everyUser = logic_.view().users.size();
    const std::uint32_t wholeList = pages();
    ASSERT_GT(everyUser, 2000u);
    ASSERT_GT(wholeList, 2u);

    // A request left unanswered fails the call (a refused page is the list's end).
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                   .onOpcode(kUserListRequest)
                                   .onNth(wholeList / 2));
    logic_.ShowView(CommandSecurityMode::UserDefault);
    EXPECT_EQ(asked_, QStringList{"Unable to get user list.\r\n\r\nThe connection to the server is "
                                  "lost. Log off and log on to the server again."});
    EXPECT_TRUE(logic_.view().closed);
    EXPECT_TRUE(logic_.view().users.empty()) << "no part of the list is shown";

    // Over a connection that answers again, the whole list.
    asked_.clear();
    logic_.setServer(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    logic_.ShowView(CommandSecurityMode::UserDefault);
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(logic_.view().users.size(), everyUser);
}

TEST_F(CommandSecurityTest, AStoreTheServerRefusesIsNamedNotCounted)
{
    opened(&frmCommandSecurityLogic::UserProfileDefault);
    EXPECT_EQ(logic_.view().mainCaption, QStringLiteral("User - Profile Settings"));
    checkUser("CLERK");
    ASSERT_LT(profile("GLEDGER"), logic_.view().profiles.size()) << "CLERK's profiles listed";
    checkProfile("GLEDGER");
    checkProfile("INVOICE", true);
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kUpdateUserProfileSecurity).onNth(2));
    logic_.Save();
    ASSERT_FALSE(asked_.isEmpty());
    EXPECT_EQ(asked_.back(), QStringLiteral("Updated 1 Item(s)\r\n\r\nUnable to update 1 Item(s):"
                                            "\r\nCLERK / INVOICE"));
    EXPECT_EQ(stored("CLERK", "GLEDGER").user, "CLERK");
    EXPECT_TRUE(stored("CLERK", "INVOICE").user.empty());

    // The refused store stays a change to save: Exit asks, and Yes stores it.
    answers_ = {ui::vbYes};
    EXPECT_FALSE(logic_.Exit());
    EXPECT_EQ(asked_.at(asked_.size() - 2),
              QStringLiteral("Changes to Security settings not yet saved; Save these changes?"));
    EXPECT_EQ(asked_.back(), QStringLiteral("Updated 2 Item(s)"));
    EXPECT_EQ(stored("CLERK", "INVOICE").user, "CLERK");
    EXPECT_TRUE(logic_.Exit());
}

// The read of SALES's settings fails when SALES is checked after CLERK: SALES is not
// chosen, CLERK's profile list goes, and nothing read for CLERK can be stored for SALES.
TEST_F(CommandSecurityTest, AUserWhoseSettingsCannotBeReadIsNotChosen)
{
    opened(&frmCommandSecurityLogic::UserProfileDefault);
    checkUser("CLERK");
    ASSERT_LT(profile("INVOICE"), logic_.view().profiles.size()) << "CLERK's profiles listed";
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveUserDefault));
    checkUser("SALES");
    EXPECT_EQ(asked_.back(),
              QStringLiteral("Unable to access User Default Command Security settings for SALES"));
    for (const CheckedName& n : logic_.view().users)
        EXPECT_FALSE(n.checked) << n.name.toStdString();
    EXPECT_TRUE(logic_.view().profiles.empty()) << "CLERK's profiles are not offered for SALES";
    demo_.server().clearRequestLog();
    logic_.Save();
    EXPECT_TRUE(requests(kUpdateUserProfileSecurity).empty());
    EXPECT_TRUE(stored("SALES", "INVOICE").user.empty());

    // Checked again once the server answers: SALES's own profiles and settings.
    checkUser("SALES");
    EXPECT_TRUE(logic_.view().users.at(user("SALES")).checked);
    EXPECT_EQ(logic_.view().whichActive.isEmpty(), false);
}

TEST_F(CommandSecurityTest, ASwitchOfViewDropsUnsavedChangesWithoutAQuestion)
{
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    checkUser("CLERK");
    logic_.AllowNone();
    logic_.ShowView(CommandSecurityMode::GeneralDefault);
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_TRUE(logic_.view().local[0]) << "the general defaults shown again";
    EXPECT_FALSE(logic_.view().deleteShown);
    EXPECT_TRUE(logic_.Exit());
    EXPECT_TRUE(asked_.isEmpty());

    // Exit with a change answered Yes saves and stays.
    logic_.AllowNone();
    answers_ = {ui::vbYes};
    EXPECT_FALSE(logic_.Exit());
    EXPECT_EQ(asked_,
              (QStringList{"Changes to Security settings not yet saved; Save these changes?",
                           "Updated 1 Item(s)"}));
    EXPECT_EQ(stored("", "").local[0], 0);
    EXPECT_TRUE(logic_.Exit());
}

TEST_F(CommandSecurityTest, AfterAFailedReadNothingIsStoredOrAsked)
{
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveGeneralDefault));
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    EXPECT_EQ(asked_, QStringList{"Unable to access General Default Command Security settings"});
    EXPECT_TRUE(logic_.view().mainCaption.isEmpty()) << "no mode is set up";
    EXPECT_TRUE(logic_.view().usersShown && logic_.view().profilesShown);
    EXPECT_TRUE(logic_.view().users.empty());
    EXPECT_FALSE(logic_.view().saveEnabled);
    logic_.view().local[0] = !logic_.view().local[0];
    demo_.server().clearRequestLog();
    logic_.Save();
    EXPECT_TRUE(logic_.Exit()) << "a level not read has nothing unsaved";
    EXPECT_EQ(asked_.size(), 1);
    EXPECT_TRUE(demo_.server().requestLog().empty());
}

// The general default's connection dropped as the window opens: one box says the connection
// is lost, and the remote level, which could not be read over it either, adds none.
TEST_F(CommandSecurityTest, AReadWhoseConnectionDroppedIsReportedOnce)
{
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kRetrieveGeneralDefault));
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    EXPECT_EQ(
        asked_,
        QStringList{
            "Unable to access General Default Command Security settings\r\n"
            "\r\nThe connection to the server is lost. Log off and log on to the server again."});
    EXPECT_TRUE(logic_.view().users.empty());
    EXPECT_FALSE(logic_.view().saveEnabled);
}

TEST_F(CommandSecurityTest, DeleteAsksAndReportsWhatTheServerRefused)
{
    store({"CLERK", "", {}, {}});
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    logic_.Delete();
    EXPECT_EQ(asked_.back(), QStringLiteral("No user security selected to delete"));
    checkUser("CLERK");
    EXPECT_EQ(logic_.view().whichActive, QStringLiteral("Using User Defaults"));
    checkUser("SALES", true);
    answers_ = {ui::vbNo};
    logic_.Delete();
    EXPECT_EQ(asked_.back(),
              QStringLiteral("Are you sure you want to delete these user security defaults?"));
    answers_ = {ui::vbYes};
    logic_.Delete(); // SALES has no settings of its own: the server refuses that one
    EXPECT_EQ(asked_.back(), QStringLiteral("Unable to delete user security for:\r\nSALES"));
    EXPECT_TRUE(stored("CLERK", "").user.empty());
    EXPECT_EQ(requests(kDeleteUserDefault).size(), 2U);
    EXPECT_FALSE(logic_.view().users[user("CLERK")].checked);
    EXPECT_EQ(logic_.view().whichActive, QStringLiteral("Using General Defaults"));
}

// A delete whose reply is cut short after the server deleted the settings: the box does not
// report it as refused.
TEST_F(CommandSecurityTest, ADeleteWhoseAnswerNeverCameSaysItMayHaveBeenMade)
{
    store({"CLERK", "", {}, {}});
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    checkUser("CLERK");
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kDeleteUserDefault));
    answers_ = {ui::vbYes};
    logic_.Delete();
    const auto reported = std::find_if(asked_.begin(), asked_.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("Unable to delete user security for:\r\nCLERK"));
    });
    ASSERT_NE(reported, asked_.end()) << asked_.join(u'|').toStdString();
    EXPECT_TRUE(reported->contains(unansweredStoreSentence())) << reported->toStdString();
    EXPECT_TRUE(stored("CLERK", "").user.empty()) << "the server deleted them";
}

TEST_F(CommandSecurityTest, FlagsLeftAsTheyWereReadAreNoUnsavedChange)
{
    testserver::CommandSecurity general;
    general.local[0] = 5;  // allowed, though not 1
    general.local[9] = -1; // allowed as the automation's true
    general.remote[2] = 2;
    store(general);
    opened(&frmCommandSecurityLogic::GeneralDefault);
    EXPECT_TRUE(logic_.Exit()) << "a dialog not touched asks nothing";
    // A check changed and changed back is no change either.
    logic_.view().local[positionOf(0)] = false;
    logic_.view().local[positionOf(0)] = true;
    EXPECT_TRUE(logic_.Exit());
    EXPECT_TRUE(asked_.isEmpty()) << asked_.join(u'|').toStdString();

    // Allowing none is a change of the flags that were set.
    logic_.AllowNone();
    answers_ = {ui::vbNo};
    EXPECT_TRUE(logic_.Exit());
    EXPECT_EQ(asked_,
              QStringList{"Changes to Security settings not yet saved; Save these changes?"});
}

TEST_F(CommandSecurityTest, DeleteStaysOfferedWhenAUsersSettingsCannotBeRead)
{
    store({"CLERK", "", {}, {}});
    opened(&frmCommandSecurityLogic::GeneralUserDefault);
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveUserDefault));
    checkUser("CLERK");
    EXPECT_EQ(asked_.back(),
              QStringLiteral("Unable to access User Default Command Security settings for CLERK"));
    EXPECT_FALSE(logic_.view().saveEnabled) << "nothing read to store";
    answers_ = {ui::vbYes};
    logic_.Delete();
    EXPECT_EQ(asked_.back(),
              QStringLiteral("Are you sure you want to delete this user security default?"));
    EXPECT_EQ(requests(kDeleteUserDefault).size(), 1U);
    EXPECT_TRUE(stored("CLERK", "").user.empty());
    EXPECT_TRUE(logic_.view().saveEnabled) << "the general defaults shown again";
}

// The flags of one level put in the server's place of them.
void put(DemoServer& demo, const testserver::CommandSecurity& level)
{
    demo.server().inspect([&](testserver::ServerState& s) {
        auto& stored = s.catalogue.security.commandSecurity;
        const auto at = std::find_if(stored.begin(), stored.end(), [&](const auto& c) {
            return c.user == level.user && c.profile == level.profile;
        });
        if (at == stored.end())
            stored.push_back(level);
        else
            *at = level;
    });
}

// A user's level (the general default for none) that allows every command.
testserver::CommandSecurity allAllowed(const char* user)
{
    testserver::CommandSecurity all{user, "", {}, {}};
    all.local.fill(1);
    all.remote.fill(1);
    return all;
}

// A dialog of either logon on one level: the general default, or a user's default.
// The boxes it shows are said, and answered from `answers` while it holds any.
void openOn(frmCommandSecurityLogic& d, const std::shared_ptr<clsServer>& server, QStringList& said,
            const char* user, std::deque<std::int32_t>* answers = nullptr)
{
    d.setServer(server);
    d.ask = [&said, answers](const ui::MessageBoxRequest& box) {
        said << box.text;
        if (!answers || answers->empty()) return std::int32_t{ui::vbOK};
        const std::int32_t answer = answers->front();
        answers->pop_front();
        return answer;
    };
    if (*user)
        d.GeneralUserDefault();
    else
        d.GeneralDefault();
    d.Load();
    if (!*user) return;
    auto& users = d.view().users;
    const auto at = std::find_if(users.begin(), users.end(), [&](const CheckedName& n) {
        return n.name == QLatin1String(user);
    });
    ASSERT_NE(at, users.end()) << user;
    at->checked = true;
    d.UserChecked(static_cast<std::size_t>(at - users.begin()), false);
}

// Another administrator bars a command between this dialog's read and its Save: it stays
// barred, with this dialog's own change stored beside it. The next Save compares against what
// the first one stored, so a command the other allows again afterwards stays allowed.
TEST_F(CommandSecurityTest, ASaveKeepsWhatAnotherAdministratorStoredMeanwhile)
{
    const auto otherServer = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(otherServer);
    for (const char* user : {"", "CLERK"}) {
        SCOPED_TRACE(user);
        put(demo_, allAllowed(user));
        frmCommandSecurityLogic mine, other;
        QStringList mineSaid, otherSaid;
        openOn(mine, server_, mineSaid, user);
        openOn(other, otherServer, otherSaid, user);
        ASSERT_TRUE(mine.view().saveEnabled && other.view().saveEnabled);

        other.view().local[positionOf(0)] = false;
        other.Save();
        mine.view().remote[positionOf(5)] = false;
        mine.Save();
        EXPECT_EQ(mineSaid, QStringList{"Updated 1 Item(s)"}) << "no flag can clash";
        EXPECT_EQ(stored(user, "").local[0], 0) << "the other's bar stays";
        EXPECT_EQ(stored(user, "").remote[5], 0);
        EXPECT_FALSE(mine.view().local[positionOf(0)]) << "the dialog shows what was stored";
        EXPECT_TRUE(mine.Exit()) << "nothing left unsaved";

        other.view().local[positionOf(0)] = true;
        other.Save();
        mine.view().remote[positionOf(8)] = false;
        mine.Save();
        const testserver::CommandSecurity now = stored(user, "");
        EXPECT_EQ(now.local[0], 1) << "allowed again by the other after the first Save";
        EXPECT_EQ(now.remote[5], 0);
        EXPECT_EQ(now.remote[8], 0);
        EXPECT_EQ(now.local[1], 1);
        EXPECT_EQ(otherSaid, (QStringList{"Updated 1 Item(s)", "Updated 1 Item(s)"}));
    }
}

// Another administrator deletes CLERK's own flags while the dialog shows them: Save asks
// before storing them again; No stores nothing, Yes stores them as shown.
TEST_F(CommandSecurityTest, ASaveOfFlagsAnotherAdministratorDeletedAsksFirst)
{
    const auto otherServer = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(otherServer);
    put(demo_, allAllowed("CLERK"));
    frmCommandSecurityLogic mine, other;
    QStringList mineSaid, otherSaid;
    std::deque<std::int32_t> answers{ui::vbNo, ui::vbYes};
    openOn(mine, server_, mineSaid, "CLERK", &answers);
    openOn(other, otherServer, otherSaid, "CLERK", &answers);
    answers = {ui::vbYes};
    other.Delete();
    ASSERT_TRUE(stored("CLERK", "").user.empty()) << otherSaid.join(u'|').toStdString();

    answers = {ui::vbNo};
    mine.view().remote[positionOf(5)] = false;
    mine.Save();
    const QString question =
        QStringLiteral("The command security of CLERK no longer exists on the server: another "
                       "user has deleted it since this dialog opened.\r\n\r\nCreate it again "
                       "as shown here?");
    EXPECT_EQ(mineSaid, QStringList{question});
    EXPECT_TRUE(stored("CLERK", "").user.empty()) << "No stores nothing";

    answers = {ui::vbYes};
    mineSaid.clear();
    mine.Save();
    EXPECT_EQ(mineSaid, (QStringList{question, "Updated 1 Item(s)"}));
    const testserver::CommandSecurity now = stored("CLERK", "");
    EXPECT_EQ(now.user, "CLERK");
    EXPECT_EQ(now.remote[5], 0);
    EXPECT_EQ(now.local[0], 1);
    EXPECT_TRUE(mine.Exit());
}

// The read before the store refused, or its connection dropped: nothing is stored on a
// guess and the change stays to be saved; Save stores it once the server answers (a dropped
// connection stays gone, and every Save says so).
TEST_F(CommandSecurityTest, ASaveWhoseLevelCannotBeReadAgainStoresNothingUntilItCan)
{
    for (const FailedRead& c : failedReads(kRetrieveUserDefault)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server);
        put(demo_, allAllowed("CLERK"));
        frmCommandSecurityLogic d;
        QStringList said;
        openOn(d, server, said, "CLERK");
        d.view().remote[positionOf(5)] = false;
        demo_.server().clearRequestLog();
        demo_.server().injectFault(c.fault);
        const QString unread =
            QStringLiteral("The command security of CLERK could not be read again from the "
                           "server, so it cannot be told whether another user has changed it "
                           "since this dialog opened. Nothing was stored.");
        // The box names the read's own failure first, when the library gave one; a dropped
        // connection is reported last, as lost, in place of the library's words.
        const bool dropped = c.fault.kind == testserver::FaultKind::Drop;
        const auto unreadShown = [&] {
            return said.size() == 1 && said[0].contains(unread) &&
                   said[0].endsWith(QStringLiteral("log on to the server again.")) == dropped &&
                   (!dropped || said[0].startsWith(unread));
        };
        d.Save();
        EXPECT_TRUE(unreadShown()) << said.join(u'|').toStdString();
        EXPECT_TRUE(requests(kUpdateUserDefault).empty());
        EXPECT_EQ(stored("CLERK", "").remote[5], 1);

        said.clear();
        d.Save();
        if (c.answersAfter)
            EXPECT_EQ(said, QStringList{QStringLiteral("Updated 1 Item(s)")});
        else
            EXPECT_TRUE(unreadShown()) << said.join(u'|').toStdString();
        EXPECT_EQ(stored("CLERK", "").remote[5], c.answersAfter ? 0 : 1);
        said.clear();
        EXPECT_EQ(d.Exit(), c.answersAfter) << "an unstored change is asked about at Exit";
    }
}

// Checks a user of the list, with Ctrl down or not, or unchecks him.
void clickUser(frmCommandSecurityLogic& d, const char* id, bool checked, bool ctrl)
{
    auto& users = d.view().users;
    const auto at = std::find_if(users.begin(), users.end(),
                                 [&](const CheckedName& n) { return n.name == QLatin1String(id); });
    ASSERT_NE(at, users.end()) << id;
    at->checked = checked;
    d.UserChecked(static_cast<std::size_t>(at - users.begin()), ctrl);
}

// The dialog open on CLERK with NEWUSER ctrl-clicked too and the first level unchecked: a
// save of several levels at once.
void openOnTwoLevels(frmCommandSecurityLogic& d, const std::shared_ptr<clsServer>& server,
                     QStringList& said, std::deque<std::int32_t>& answers)
{
    openOn(d, server, said, "CLERK", &answers);
    clickUser(d, "NEWUSER", true, true);
    d.view().local[positionOf(0)] = false;
}

// Ctrl-clicks that leave one user checked whose settings the dialog never read (the flags
// shown are the user's checked first): Save stores the flags shown, as it does for several
// users, rather than comparing them against the other user's as if another administrator had
// changed or deleted that user's settings.
TEST_F(CommandSecurityTest, ASaveOfOneUserLeftCheckedByCtrlStoresTheFlagsShown)
{
    for (const bool salesOwn : {false, true}) {
        SCOPED_TRACE(salesOwn ? "SALES with settings of its own" : "SALES on the general default");
        put(demo_, allAllowed("CLERK"));
        demo_.server().inspect([&](testserver::ServerState& s) {
            std::erase_if(s.catalogue.security.commandSecurity,
                          [](const testserver::CommandSecurity& c) { return c.user == "SALES"; });
        });
        if (salesOwn) {
            testserver::CommandSecurity sales = allAllowed("SALES");
            sales.local[1] = 0; // e-mail barred
            put(demo_, sales);
        }
        frmCommandSecurityLogic d;
        QStringList said;
        std::deque<std::int32_t> answers;
        openOn(d, server_, said, "CLERK", &answers);
        clickUser(d, "SALES", true, true);
        clickUser(d, "CLERK", false, true);
        ASSERT_EQ(d.view().whichActive, QStringLiteral("-- Not Defined For Multiple Selection --"));
        d.view().local[positionOf(0)] = false;
        d.Save();
        EXPECT_EQ(said, QStringList{QStringLiteral("Updated 1 Item(s)")});
        const testserver::CommandSecurity now = stored("SALES", "");
        EXPECT_EQ(now.user, "SALES");
        EXPECT_EQ(now.local[0], 0) << "the change made";
        EXPECT_EQ(now.local[1], 1) << "as shown";
        EXPECT_EQ(stored("CLERK", "").local[0], 1) << "CLERK is not checked";
    }
}

// Another administrator deletes the user whose settings the dialog shows: Save says the user
// is gone and stores nothing, rather than store (or offer to create again) settings for a
// user the server no longer holds, which would pass to whoever is created under the id.
TEST_F(CommandSecurityTest, ASaveForAUserAnotherAdministratorDeletedStoresNothing)
{
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "settings of his own" : "on the general default");
        demo_.server().inspect([&](testserver::ServerState& s) {
            std::erase_if(s.catalogue.security.commandSecurity,
                          [](const testserver::CommandSecurity& c) { return c.user == "NEWUSER"; });
        });
        if (own) put(demo_, allAllowed("NEWUSER"));
        frmCommandSecurityLogic d;
        QStringList said;
        std::deque<std::int32_t> answers;
        openOn(d, server_, said, "NEWUSER", &answers);
        ASSERT_TRUE(d.view().saveEnabled) << said.join(u'|').toStdString();
        testserver::User deleted;
        demo_.server().inspect(
            [&](testserver::ServerState& s) { deleted = *s.catalogue.users.find("NEWUSER"); });
        ASSERT_TRUE(deletedElsewhere(QStringLiteral("NEWUSER")));
        answers = {ui::vbYes};
        d.view().remote[positionOf(5)] = false;
        demo_.server().clearRequestLog();
        d.Save();
        EXPECT_EQ(said,
                  QStringList{QStringLiteral("The user NEWUSER no longer exists on the server: "
                                             "another user has deleted it. Nothing was "
                                             "stored.")});
        EXPECT_TRUE(requests(kUpdateUserDefault).empty());
        demo_.server().inspect(
            [&](testserver::ServerState& s) { (void)s.catalogue.users.add(deleted); });
    }
}

// Several users chosen at once, one of whom another administrator deleted meanwhile: the
// others' settings are stored, his are not (they would pass to whoever is created later
// under the id), and the box says why.
TEST_F(CommandSecurityTest, ASaveOfSeveralLevelsStoresNothingForAUserAnotherDeleted)
{
    frmCommandSecurityLogic d;
    QStringList said;
    std::deque<std::int32_t> answers;
    openOnTwoLevels(d, server_, said, answers);
    ASSERT_TRUE(deletedElsewhere(QStringLiteral("NEWUSER")));
    demo_.server().clearRequestLog();
    d.Save();
    EXPECT_EQ(said, QStringList{QStringLiteral(
                        "Updated 1 Item(s)\r\n\r\nUnable to update 1 Item(s):\r\nNEWUSER: The user "
                        "NEWUSER no longer exists on the server: another user has deleted it.")});
    EXPECT_EQ(requests(kUpdateUserDefault).size(), 1U) << "CLERK's alone";
    EXPECT_EQ(stored("CLERK", "").local[0], 0);
}

// Several levels stored at once whose first write's reply (NEWUSER's) is cut short after the
// server stored it: that level is named as possibly stored, not merely as not updated, and the
// next, which the lost connection never carried, as one the server could not be asked about.
TEST_F(CommandSecurityTest, ASaveOfSeveralLevelsNamesOneWhoseAnswerNeverCameAsPossiblyStored)
{
    frmCommandSecurityLogic d;
    QStringList said;
    std::deque<std::int32_t> answers;
    openOnTwoLevels(d, server_, said, answers);
    demo_.server().clearRequestLog();
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kUpdateUserDefault));
    d.Save();
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0].toStdString(),
              ("Updated 0 Item(s)\r\n\r\nUnable to update 2 Item(s):\r\nNEWUSER: " +
               unansweredStoreSentence() +
               "\r\nCLERK: the server could not be asked whether it still holds the user or "
               "report profile.\r\n\r\nThe connection to the server is lost. Log off and log on to "
               "the server again.")
                  .toStdString());
    EXPECT_EQ(requests(kUpdateUserDefault).size(), 1U) << "nothing over the lost connection";
    EXPECT_EQ(stored("NEWUSER", "").local[0], 0) << "the server stored it";
}

// The server ends the logon while several levels are stored at once: the box naming the
// levels not updated ends by saying the session has ended, once.
TEST_F(CommandSecurityTest, ASaveOfSeveralLevelsTheServerEndedTheLogonForSaysSo)
{
    const QString logonEnd =
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");
    constexpr std::uint16_t kUserDisabled = 55;
    frmCommandSecurityLogic d;
    QStringList said;
    std::deque<std::int32_t> answers;
    openOnTwoLevels(d, server_, said, answers);
    demo_.server().injectFault(
        testserver::Fault::answering(kUserDisabled).onOpcode(kUpdateUserDefault));
    d.Save();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.back().endsWith(logonEnd)) << said.back().toStdString();
    EXPECT_EQ(said.back().count(logonEnd), 1) << said.back().toStdString();
}

} // namespace
} // namespace desk::test
