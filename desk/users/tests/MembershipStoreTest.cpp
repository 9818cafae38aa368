// The membership store over an owner's object whose moves are scripted: a move the object
// does not take stops the store before the list is sent, and is what the store answers. And
// the users family's stores asked for without a logon: nothing is read or stored.
#include "desk/common/tests/FakeClient.h"
#include "desk/server/AutomationText.h"
#include "desk/server/RecordStoreMembership.h"
#include "desk/server/UserStores.h"
#include "desk/server/clsServer.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Runs the membership read and write against hooks that play the owner's object, then calls three
// store functions with a server object that has no logon. In the first test the bind callback
// fills the hooks, the read walks the stored names through first and next, and the write turns the
// difference to the wanted record into assign and unassign calls, followed by one update if all
// were taken. The read has to come before the write, which uses the object bound by it.
TEST(MembershipStoreTest, AMoveTheObjectRefusesStopsTheStoreBeforeTheListIsSent)
{
    // Against this list the record FINANCE, HR needs HR assigned and SALES removed, while FINANCE
    // alone needs only SALES removed. The second case can therefore fail only on the assignment
    // and the third only on the removal.
    const QStringList stored{QStringLiteral("FINANCE"), QStringLiteral("SALES")};
    struct Case {
        const char* what;
        QStringList record;
        bool assignTaken, unassignTaken;
        bool updated;
    };
    for (const Case& c : {
             Case{"every move taken",
                  {QStringLiteral("FINANCE"), QStringLiteral("HR")},
                  true,
                  true,
                  true},
             Case{"an assignment refused",
                  {QStringLiteral("FINANCE"), QStringLiteral("HR")},
                  false,
                  true,
                  false},
             Case{"a removal refused", {QStringLiteral("FINANCE")}, true, false, false},
         }) {
        SCOPED_TRACE(c.what);
        int updates = 0;
        const auto bind = [&](qvlink::IClient&, const MembershipHooks& hooks) {
            // Makes a hook that gives the same answer for any name. A refusal still carries S_OK:
            // the call itself worked, and the status alone says that the move was not taken.
            const auto moved = [](bool taken) {
                return [taken](const QString&) {
                    return ServerResult(win::S_OK, taken ? 0 : kStatusNotFoundOrRefused);
                };
            };
            hooks.assign = moved(c.assignTaken);
            hooks.unassign = moved(c.unassignTaken);
            hooks.update = [&updates] {
                ++updates;
                return ServerResult(win::S_OK, 0);
            };
            // The position is shared by first and next and must outlive this callback, as the
            // hooks are called after it returns; a captured reference to a local would dangle.
            auto at = std::make_shared<int>(0);
            hooks.first = [at, &stored](com::VARIANT* name) {
                *at = 0;
                EXPECT_EQ(com::Variant(toBstr(stored.at(0))).detach(name), win::S_OK);
                return ServerResult(win::S_OK, 0);
            };
            hooks.next = [at, &stored](com::VARIANT* name) {
                // Steps before it reads: with two names the first call gives index 1, SALES, and
                // the second reaches 2 and answers with the status that ends the list.
                if (++*at >= stored.size())
                    return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
                EXPECT_EQ(com::Variant(toBstr(stored.at(*at))).detach(name), win::S_OK);
                return ServerResult(win::S_OK, 0);
            };
            // The identity pointer may be null, so it is filled only when the caller asks for one.
            if (hooks.identity) *hooks.identity = OwnerIdentity{};
            return std::int32_t{0};
        };
        const auto client = com::makeObject<FakeClient>(std::make_shared<ClientScript>());
        MembershipContext context{*client, bind, [](qvlink::IClient&) { return Listing::Listed; },
                                  QStringLiteral("failed")};
        // The store writes through the object its read bound.
        const ServerRecord<OwnedNames> read = MembershipTraits::read(context, {});
        ASSERT_EQ(read.listing, Listing::Listed);
        const ServerResult written = MembershipTraits::write(context, {}, {c.record, {}});
        EXPECT_EQ(written.answered(), c.updated);
        // The exact count also catches a list sent twice, or one sent although the store answered
        // with a refusal.
        EXPECT_EQ(updates, c.updated ? 1 : 0);
    }
}

TEST(UserStoresTest, WithoutALogonEachStoreReportsTheRereadFailedAndStoresNothing)
{
    const clsServer loggedOff;
    int asked = 0;
    // Answers Yes, so a store that did ask would be told to go on; the counter reveals that it
    // asked.
    const Ask ask = [&asked](const ui::MessageBoxRequest&) {
        ++asked;
        return static_cast<int>(ui::vbYes);
    };
    const QStringList names{QStringLiteral("PAYROLL")};
    // The three stores run while this array is being built, before the loop starts, so the final
    // check of asked covers them all.
    const struct {
        const char* what;
        StoreAnswer answer;
        QString owner;
    } cases[] = {
        {"user profile", storeUserProfile(loggedOff, QStringLiteral("CLERK"), {}, {}, ask),
         QStringLiteral("The user CLERK")},
        {"group profiles",
         storeGroupProfiles(loggedOff, QStringLiteral("HR"), false, OwnedNames{names, {}}, names,
                            ask),
         QStringLiteral("The report group HR")},
        {"membership",
         storeMembership(loggedOff, MembershipKind::GroupUsers, QStringLiteral("HR"), {names, {}},
                         names, ask, QStringLiteral("failed")),
         QStringLiteral("The report group HR")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.answer.outcome, StoreOutcome::RereadFailed);
        // Stops here when there is no box, since the next line reads its text.
        ASSERT_TRUE(c.answer.box);
        EXPECT_TRUE(c.answer.box->text.startsWith(c.owner)) << c.answer.box->text.toStdString();
    }
    EXPECT_EQ(asked, 0);
}

} // namespace
} // namespace desk::test
