// The security field values of an owner, edited and sent through the real QvLink to the
// stand-in server over the demo catalogue (SALES holds REGION=NORTH).
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/tests/AccessDemoTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace desk::test {
namespace {

// Drives the logic behind the security field values dialog with no form: a test loads it for one
// owner, edits rows, and calls Apply, which sends the collected edits and returns a message when
// something went wrong. Ok then tells whether the dialog may close. Results are checked from both
// sides, in the rows and pending set the logic keeps and in the values and request log of the
// server. Changes by another administrator are made straight on the server between Load and Apply,
// so their place in a test matters.
class SecurityFieldValuesTest : public AccessDemoTest {
protected:
    // The checks are EXPECT because the ASSERT macros return without a value, which a function
    // returning the logic cannot do. A failed load is therefore reported, and the test still goes
    // on with the logic it gets.
    frmSecurityFieldValuesLogic opened(const QString& user)
    {
        frmSecurityFieldValuesLogic logic;
        logic.setServer(server_);
        logic.setUserID(user);
        const FieldValuesOpening o = logic.Load();
        EXPECT_FALSE(o.message);
        EXPECT_EQ(o.ownerLabel, QStringLiteral("User ID:"));
        return logic;
    }
    // Searches by value alone and ignores the field. When no row matches it returns the row count,
    // an index one past the end, so callers name a value that is on show at that moment.
    static std::size_t rowOf(const frmSecurityFieldValuesLogic& logic, const QString& value)
    {
        const auto& rows = logic.rows();
        return static_cast<std::size_t>(
            std::find_if(rows.begin(), rows.end(),
                         [&](const FieldValueRow& r) { return r.value == value; }) -
            rows.begin());
    }
};

// One series of edits, starting from a server on which SALES holds just REGION=NORTH.
struct KeyCase {
    const char* name;
    std::function<void(frmSecurityFieldValuesLogic&)> edits;
    std::vector<std::string> stored; // what SALES holds after OK
    std::size_t deletions;           // delete requests sent
};

TEST_F(SecurityFieldValuesTest, EachRecordIsFoundUnderTheValueItsRowShows)
{
    const KeyCase cases[] = {
        {"changed twice: one change, from the server's value to the last",
         [](auto& l) {
             // Each edit moves the row on to its new value, so the second lookup has to ask for
             // SOUTH; NORTH is no longer shown.
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Changed(rowOf(l, "SOUTH"), "WEST");
             // ASSERT leaves only this lambda when it fails; the loop below still applies the case
             // and checks it.
             ASSERT_EQ(l.pending().changed().size(), 1U);
             // The pending change is keyed by field and latest value, while the server still knows
             // the record as NORTH.
             EXPECT_EQ(l.pending().changed()[0].first, QStringLiteral("REGION:WEST"));
         },
         {"REGION=WEST"},
         0},
        {"changed then removed: the server's old value deleted, the new never created",
         [](auto& l) {
             // SOUTH was never sent, so the removal must fall back on the stored value: one delete
             // request, for NORTH, and nothing left.
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Removed({rowOf(l, "SOUTH")});
             EXPECT_TRUE(l.pending().changed().empty());
         },
         {},
         1},
        {"the pair stored before a change added again",
         [](auto& l) {
             // The changed row still stands for the stored NORTH record, so the added NORTH is a
             // second record. Both end up on the server, with no deletion.
             l.Changed(rowOf(l, "NORTH"), "SOUTH");
             l.Added("REGION", "NORTH");
         },
         {"REGION=NORTH", "REGION=SOUTH"},
         0},
        {"removed and added again: deleted, then created",
         [](auto& l) {
             // The two edits do not cancel out: the one delete request is sent although the final
             // value equals the first.
             l.Removed({rowOf(l, "NORTH")});
             l.Added("REGION", "NORTH");
         },
         {"REGION=NORTH"},
         1},
        {"added then changed: created once with the new value",
         [](auto& l) {
             // The first EAST becomes WEST before anything is sent. The second EAST is a new
             // addition that its removal simply drops, so no delete request goes out for a value
             // the server never had.
             l.Added("REGION", "EAST");
             l.Changed(rowOf(l, "EAST"), "WEST");
             l.Added("REGION", "EAST");
             l.Removed({rowOf(l, "EAST")});
         },
         {"REGION=NORTH", "REGION=WEST"},
         0},
    };
    for (const KeyCase& c : cases) {
        // Earlier cases have stored their results, so each one starts by replacing the whole value
        // table, other owners' values included, with the single NORTH record.
        demo_.server().inspect([](testserver::ServerState& s) {
            s.catalogue.security.fieldValues = {{"SALES", "REGION", "NORTH"}};
        });
        demo_.server().clearRequestLog();
        frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
        c.edits(logic);
        // Apply returns an optional message; an empty one means that everything was sent.
        EXPECT_FALSE(logic.Apply()) << c.name;
        EXPECT_TRUE(logic.Ok()) << c.name;
        // The vectors are compared in order as well as content, so NORTH has to come before SOUTH
        // or WEST here.
        EXPECT_EQ(valuesOf("SALES"), c.stored) << c.name;
        EXPECT_EQ(requests(kDeleteSecurityFieldValueRequest).size(), c.deletions) << c.name;
    }
}

// A refused deletion leaves the pending set and its row comes back; the next OK sends the
// rest, and never the refused one again.
TEST_F(SecurityFieldValuesTest, ARefusedDeletionComesBackAndTheNextOkSendsTheRest)
{
    // With the demo's NORTH these two make three rows, enough to have one deletion before the
    // refused one and one after it.
    giveValue("SALES", "REGION", "EAST");
    giveValue("SALES", "REGION", "WEST");
    frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
    ASSERT_EQ(logic.rows().size(), 3U);
    logic.Removed({0, 1, 2});
    demo_.server().clearRequestLog();
    // Only the second delete request gets the error answer. The log was emptied just above, so
    // that request is also sent[1] further down.
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kDeleteSecurityFieldValueRequest).onNth(2));
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->text.startsWith(QStringLiteral("Error Deleting Security Field.\r\n\r\n"
                                                       "The value ")))
        << failed->text.toStdString();
    EXPECT_TRUE(failed->text.endsWith(QStringLiteral(
        " stays as the server holds it, and the list shows it so.\r\nPress OK to send the "
        "other changes.")))
        << failed->text.toStdString();
    // The failed Apply keeps the dialog open.
    EXPECT_FALSE(logic.Ok());
    // All three rows had been removed from the list; the one row back is the refused deletion.
    ASSERT_EQ(logic.rows().size(), 1U);
    EXPECT_FALSE(logic.Apply());
    EXPECT_TRUE(logic.Ok());
    // The log was not cleared between the two Apply calls, so it covers both: three requests for
    // three values.
    const auto sent = requests(kDeleteSecurityFieldValueRequest);
    ASSERT_EQ(sent.size(), 3U) << "the refused deletion is not sent again";
    // Compares whole requests: the refused one must occur exactly once among the three.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), sent[1]), 1);
    // The surviving value is read from the list, so the test does not depend on the order in which
    // the deletions are sent.
    const FieldValueRow kept = logic.rows()[0];
    EXPECT_EQ(valuesOf("SALES"),
              std::vector<std::string>{(kept.field + u'=' + kept.value).toStdString()});
}

// A changed value another administrator deleted meanwhile is not created again; a deleted
// value another administrator deleted already counts as done.
TEST_F(SecurityFieldValuesTest, ValuesDeletedElsewhereAreNeitherChangedNorDeletedAgain)
{
    giveValue("SALES", "REGION", "EAST");
    giveValue("SALES", "REGION", "WEST");
    frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
    // Unlike rowOf this matches field and value together. It fetches the rows on each call, so the
    // index for WEST is right after the change to EAST.
    const auto at = [&](const char* value) {
        const auto& rows = logic.rows();
        return std::size_t(
            std::find(rows.begin(), rows.end(),
                      FieldValueRow{QStringLiteral("REGION"), QString::fromLatin1(value)}) -
            rows.begin());
    };
    logic.Changed(at("EAST"), QStringLiteral("SOUTH"));
    logic.Removed({at("WEST")});
    // Takes every REGION value of SALES away behind the loaded logic, so both pending edits now
    // aim at records that are gone.
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.security.fieldValues,
                      [](const auto& v) { return v.owner == "SALES" && v.field == "REGION"; });
    });
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    // Only the change is reported, and under the stored value EAST, not the new SOUTH. The
    // deletion of WEST has reached its goal and gets no mention.
    EXPECT_EQ(failed->text, QStringLiteral("Error Updating Security Field Value.\r\n\r\n"
                                           "The value EAST of the security field REGION is not "
                                           "on the server, and the list no longer shows it."));
    EXPECT_FALSE(std::count(logic.rows().begin(), logic.rows().end(),
                            FieldValueRow{QStringLiteral("REGION"), QStringLiteral("SOUTH")}));
    // Nothing is kept for another try: the lost change is dropped and the deletion counts as done.
    EXPECT_TRUE(logic.pending().empty());
    // SALES may hold values of other fields; rfind at position 0 tests just for the prefix.
    for (const std::string& value : valuesOf("SALES"))
        EXPECT_EQ(value.rfind("REGION=", 0), std::string::npos) << value;
}

// Another administrator deleted the owner while the dialog was open: a value added for it is
// not sent (it would pass to whoever is created later under the name), and the box names the
// owner as deleted.
TEST_F(SecurityFieldValuesTest, AValueForAnOwnerAnotherAdministratorDeletedIsNotSent)
{
    constexpr std::uint8_t kUpdateSecurityFieldValueRequest = 140;
    frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
    logic.Added(QStringLiteral("REGION"), QStringLiteral("EAST"));
    // Must come after Load, or the logic would open on an owner that is already missing.
    ASSERT_TRUE(deletedElsewhere(QStringLiteral("SALES")));
    demo_.server().clearRequestLog();
    const auto reported = logic.Apply();
    ASSERT_TRUE(reported);
    EXPECT_TRUE(reported->text.startsWith(
        QStringLiteral("SALES no longer exists on the server: another user has deleted it.")))
        << reported->text.toStdString();
    // The message alone would not prove that nothing was sent; the request log does.
    EXPECT_TRUE(requests(kUpdateSecurityFieldValueRequest).empty());
}

// Another administrator deleted the user and made one anew under the same id and name: the
// values added here were for the one the dialog opened on. Asked once; No stores nothing, and
// Yes stores them into the new user.
TEST_F(SecurityFieldValuesTest, ValuesForAnOwnerMadeAnewAreAskedAboutOnce)
{
    // The second pass opens on the user the first pass made anew, and that one is then replaced in
    // turn.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        frmSecurityFieldValuesLogic logic = opened(QStringLiteral("SALES"));
        std::vector<QString> asked;
        // The callback holds asked and answer by reference, so it must not run after this pass of
        // the loop.
        logic.setAsk([&](const ui::MessageBoxRequest& box) {
            asked.push_back(box.text);
            return answer;
        });
        logic.Added(QStringLiteral("REGION"), QStringLiteral("EAST"));
        ASSERT_TRUE(userMadeAnewElsewhere(demo_, QStringLiteral("SALES"),
                                          QStringLiteral("Sam Seller"), QStringLiteral("SALES")));
        // Taken before Apply, so that the No case can show the new user's values were left as they
        // were.
        const std::vector<std::string> madeAnew = valuesOf("SALES");
        const auto reported = logic.Apply();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked.front().contains(QStringLiteral("may not be the user")))
            << asked.front().toStdString();
        if (answer == ui::vbNo) {
            ASSERT_TRUE(reported);
            EXPECT_EQ(reported->text, QStringLiteral("Nothing was stored."));
            EXPECT_EQ(valuesOf("SALES"), madeAnew) << "nothing stored into the new user";
        } else {
            EXPECT_FALSE(reported) << reported->text.toStdString();
            // Exactly the added value: the NORTH of the former user is not carried over.
            EXPECT_EQ(valuesOf("SALES"), std::vector<std::string>{"REGION=EAST"});
        }
    }
}

// The read before an addition's store refused, or its connection dropped: nothing is stored,
// and the value stays shown and to be sent, so that the next OK stores it once the server
// answers (a dropped connection stays gone, and each OK says so).
TEST_F(SecurityFieldValuesTest, AValueWhoseRereadFailsStaysToBeSent)
{
    constexpr std::uint8_t kValueListRequest = 143;
    for (const FailedRead& c : failedReads(kValueListRequest)) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        frmSecurityFieldValuesLogic logic;
        // Each fault gets its own logon, because a dropped connection stays gone and would spoil
        // the shared server_ for the cases after it.
        logic.setServer(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        logic.setUserID(QStringLiteral("SALES"));
        ASSERT_FALSE(logic.Load().message);
        logic.Added(QStringLiteral("REGION"), QStringLiteral("EAST"));
        // Injected after Load, so that it strikes the read Apply makes before storing and not the
        // opening read.
        demo_.server().injectFault(c.fault);
        EXPECT_TRUE(logic.Apply()) << "the failed read is reported";
        EXPECT_EQ(valuesOf("SALES"), std::vector<std::string>{"REGION=NORTH"});
        EXPECT_EQ(logic.rows().size(), 2U) << "the value added is still shown";
        EXPECT_EQ(logic.pending().added().size(), 1U);
        // True on the left means the second Apply had no message, which is expected just where the
        // server answers again after the fault.
        EXPECT_EQ(!logic.Apply(), c.answersAfter);
        // NORTH and EAST when the retry went through, NORTH alone when the connection is gone.
        EXPECT_EQ(valuesOf("SALES").size(), c.answersAfter ? 2U : 1U);
        // Removes the EAST a successful retry stored; otherwise the next fault would start with
        // two values.
        demo_.server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.security.fieldValues,
                          [](const auto& v) { return v.value == "EAST"; });
        });
    }
}

TEST_F(SecurityFieldValuesTest, AnOwnerMustBeOneUserOrOneGroup)
{
    frmSecurityFieldValuesLogic neither;
    neither.setServer(server_);
    EXPECT_EQ(neither.Load().message->text,
              QStringLiteral("Internal error, Userid or SecurityGroup is required."));
    frmSecurityFieldValuesLogic both;
    both.setServer(server_);
    both.setUserID(QStringLiteral("SALES"));
    both.setSecurityGroupName(QStringLiteral("PAYVIEW"));
    // With both owners set Load asks for the dialog to be closed and does not pick one of them.
    const FieldValuesOpening o = both.Load();
    EXPECT_TRUE(o.close);
    EXPECT_EQ(o.message->text,
              QStringLiteral("Internal error, Userid or SecurityGroup is required, not both."));
    frmSecurityFieldValuesLogic group;
    group.setServer(server_);
    group.setSecurityGroupName(QStringLiteral("PAYVIEW"));
    EXPECT_EQ(group.Load().ownerLabel, QStringLiteral("Data Access Group:"));
    // The group path reads the group's own values, one record in the demo catalogue.
    EXPECT_EQ(group.rows(), (std::vector<FieldValueRow>{{"EMPLOYEE", "1000"}}));
}

} // namespace
} // namespace desk::test
