// Security fields, their values per owner, and security indexes with their criteria
// against the stand-in server on loopback: list walks across page edges, criteria read,
// edited and saved whole, a failed read that must leave the server's criteria alone, an
// index number that does not fit its byte, and a user who is no administrator.
#include "qvlink/core/records/CQuivSecurityField.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityGroupInfo.h"
#include "qvlink/core/records/CQuivSecurityIndex.h"
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

using namespace qvlink;

namespace {

// Pads with zeros so that text order is number order: ("F", 3) gives "F0003", which sorts before
// "F0010". The number must not have more digits than `digits`, because the difference is unsigned
// and would wrap.
std::string numbered(const char* prefix, int i, int digits = 4)
{
    std::string n = std::to_string(i);
    return prefix + std::string(static_cast<std::size_t>(digits) - n.size(), '0') + n;
}

// Two more than the 699 fields one request asks for, so that a full list has to cross a page edge.
constexpr int kFields = 701;
constexpr int kValues = 2500;  // held by JDOE over five fields
constexpr int kIndexes = 2500; // held by JDOE: 250 profiles of 10 indexes

// Authority 1 is the administrator in these tests and 3 an ordinary user; the other members keep
// their defaults.
testserver::User user(const char* id, const char* password, int authority)
{
    testserver::User u;
    u.id = id;
    u.password = password;
    u.authority = authority;
    return u;
}

// Builds the data every test starts from. Entries are appended in whatever order is easiest to
// generate and sorted by their full keys at the end, because the list tests expect key order and
// continue a page from the last key.
testserver::Catalogue catalogue()
{
    testserver::Catalogue c;
    for (const testserver::User& u :
         {user("ADMIN", "admin1", 1), user("CLERK", "clerk1", 3), user("JDOE", "jdoe1", 3)})
        c.users.add(u);
    // A security group can own values and indexes just as a user can; PAYVIEW is the owner most of
    // the editing tests write to.
    c.security.securityGroups.push_back({"PAYVIEW", "Payroll readers", {}});
    for (int i = 1; i <= kFields; ++i)
        c.security.fields.push_back({numbered("F", i), "Field " + std::to_string(i)});
    // Deals the values out in turn over F0001 to F0005, 500 each: i = 7 gives F0003 with V0007. No
    // value text occurs twice, so a repeated entry shows up.
    for (int i = 0; i < kValues; ++i)
        c.security.fieldValues.push_back({"JDOE", numbered("F", i % 5 + 1), numbered("V", i)});
    // Another owner's values and indexes sort between and must never show in JDOE's lists.
    c.security.fieldValues.push_back({"ADMIN", "F0001", "MINE"});
    // The value that must still be there after the deletion test has removed the field REGION.
    c.security.fieldValues.push_back({"PAYVIEW", "F0001", "NORTH"});
    // Ten indexes to a profile: i = 998 gives P100 with index number 9.
    for (int i = 0; i < kIndexes; ++i)
        c.security.indexes.push_back({"JDOE", numbered("P", i / 10 + 1, 3), i % 10 + 1, {}});
    c.security.indexes.push_back({"ADMIN", "P001", 1, {}});
    // The profile the criteria tests save on: indexes 1 and 44.
    testserver::Profile payroll;
    payroll.name = "PAYROLL";
    payroll.indexes.push_back({1, "EMPLOYEE", 'P', true, {}, {}});
    // 44 is 300 - 256, the index a number cut to one byte would hit in the deletion test.
    payroll.indexes.push_back({44, "REGION", 'P', true, {}, {}});
    c.profiles.push_back(payroll);
    // P001 is defined as a profile so that the index list has a name, ACCOUNT, to show for its
    // index 1.
    testserver::Profile first;
    first.name = "P001";
    first.indexes.push_back({1, "ACCOUNT", 'P', true, {}, {}});
    c.profiles.push_back(first);
    // The keys are tuples of references, compared by owner, then field, then value. They live only
    // for one comparison, while the entries stay where they are.
    const auto valueKey = [](const auto& v) { return std::tie(v.owner, v.field, v.value); };
    std::sort(c.security.fieldValues.begin(), c.security.fieldValues.end(),
              [&](const auto& a, const auto& b) { return valueKey(a) < valueKey(b); });
    // The number is compared as an integer, so index 10 of a profile comes after index 9.
    const auto indexKey = [](const auto& i) { return std::tie(i.owner, i.profile, i.number); };
    std::sort(c.security.indexes.begin(), c.security.indexes.end(),
              [&](const auto& a, const auto& b) { return indexKey(a) < indexKey(b); });
    testserver::sortCatalogue(c);
    return c;
}

class SecurityAccess : public ::testing::Test {
protected:
    // Also called from inside a test to start over with untouched data. The server must be running
    // before the logon, which takes its ports from it, and the log is cleared last so that tests
    // count only their own requests.
    void SetUp() override
    {
        server = std::make_unique<testserver::TestServer>(catalogue());
        server->start();
        session = logOn("ADMIN", "admin1");
        server->clearRequestLog();
    }

    std::unique_ptr<CQuivClient> logOn(const char* id, const char* password)
    {
        return std::make_unique<CQuivClient>(
            id, password,
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
    }

    // Copies the logged requests with one opcode; an empty result shows that a refused call never
    // reached the server. Opcodes used here: 138 and 140 update a field and a value, 142, 143 and
    // 148 list fields, values and indexes, 147 and 149 update and delete an index, 150 reads its
    // criteria.
    std::vector<testserver::Request> requestsOf(std::uint8_t opcode) const
    {
        std::vector<testserver::Request> out;
        for (const auto& r : server->requestLog())
            if (r.opcode == opcode) out.push_back(r);
        return out;
    }

    // Reads the server's own state and not the client's view of it, so it works even after a fault
    // has broken the connection. An index without criteria and an index that does not exist both
    // give an empty list.
    std::vector<testserver::SecurityCriterion>
    serverCriteria(const std::string& owner, const std::string& profile, std::int32_t number)
    {
        std::vector<testserver::SecurityCriterion> out;
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& i : s.catalogue.security.indexes)
                if (i.owner == owner && i.profile == profile && i.number == number)
                    out = i.criteria;
        });
        return out;
    }

    // Tells a missing index from one that merely has no criteria, which serverCriteria cannot do.
    bool serverHasIndex(const std::string& owner, const std::string& profile, std::int32_t number)
    {
        bool found = false;
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& i : s.catalogue.security.indexes)
                found |= i.owner == owner && i.profile == profile && i.number == number;
        });
        return found;
    }

    // Saves index `number` of PAYROLL for PAYVIEW with criteria of orders 1 to `count`.
    void saveCriteria(std::int32_t number, int count)
    {
        // Mind the two conventions: Initialize returns 0 on success, while AddCriteria and Update
        // return 1.
        CQuivSecurityIndex idx("PAYVIEW", "PAYROLL", number, "");
        ASSERT_EQ(idx.Initialize(session.get()), 0);
        // Starts from a known empty list without reading the server, where the index need not
        // exist yet.
        idx.RemoveAll();
        // Added from the highest order down, so the ascending order seen later comes from the
        // order numbers and not from the sequence of calls. With count 3 the first one added has
        // order 3, comparison 4 and connector 3.
        for (int i = count; i >= 1; --i)
            ASSERT_EQ(idx.AddCriteria(i, i % 7 + 1, "F0001", i == count ? 3 : 1, i), 1);
        ASSERT_EQ(idx.Update(), 1);
    }

    // Declared before the session, so that the session is destroyed first, while its server still
    // exists.
    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> session;
};

TEST_F(SecurityAccess, FieldListWalksAcrossThePageEdge)
{
    // A maximum of 700 asks 699, then 1 more from the last name, which brings only that
    // name again.
    const auto capped = session->RetrieveSecurityFields("", 1, 1, 700);
    ASSERT_TRUE(capped);
    // One short of the maximum although 701 fields exist: the second page held only the repeated
    // name, which is dropped, and a page with nothing new ends the walk.
    EXPECT_EQ(capped->size(), 699u);
    const auto asked = requestsOf(142);
    ASSERT_EQ(asked.size(), 2u);
    // Offset 0 holds the name to start from and offset 35 the count, here 700 - 699 = 1.
    EXPECT_EQ(asked[1].reader().text(0, 31), numbered("F", 699));
    EXPECT_EQ(asked[1].reader().i32(35), 1);

    const auto all = session->RetrieveSecurityFields("", 1, 1, 100000);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), static_cast<std::size_t>(kFields));
    EXPECT_EQ(all->back().Name(), numbered("F", kFields));
    EXPECT_EQ(all->back().Description(), "Field 701");
    // Direction 0 walks down from F0003. Only three names lie at or below it, so the maximum of 10
    // is not reached.
    const auto back = session->RetrieveSecurityFields(numbered("F", 3), 0, 1, 10);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 3u); // F0001 to F0003, turned round into ascending order
    EXPECT_EQ(back->front().Name(), "F0001");
}

TEST_F(SecurityAccess, FieldsAreSavedAndDeletedWithTheirValues)
{
    // The trailing blanks are not part of the name: the field is found again below as REGION.
    CQuivSecurityField f("REGION  ", "Sales region");
    EXPECT_EQ(f.Update(), 0); // not initialized: nothing sent
    EXPECT_TRUE(requestsOf(138).empty());
    ASSERT_EQ(f.Initialize(session.get()), 0);
    ASSERT_EQ(f.Update(), 1);
    f.Description("Region of sale");
    // Saving the same name again replaces the description and adds no second field.
    ASSERT_EQ(f.Update(), 1);
    const auto found = session->RetrieveSecurityFields("REGION", 1, 1, 1);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().Name(), "REGION");
    EXPECT_EQ(found->front().Description(), "Region of sale");

    CQuivSecurityFieldValue v("REGION", "NORTH");
    ASSERT_EQ(v.Initialize(session.get()), 0);
    ASSERT_EQ(v.Update("PAYVIEW", "NORTH"), 1); // a new value is given as both
    v.Value("SOUTH");
    ASSERT_EQ(v.Update("PAYVIEW", "NORTH"), 1); // replaces NORTH
    // The list starts at the field REGION, so PAYVIEW's value of F0001, which sorts before it, is
    // not included.
    auto values = session->RetrieveSecurityFieldValues("PAYVIEW", "REGION", "", 1, 1, 1000);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front().Name(), "REGION");
    EXPECT_EQ(values->front().Value(), "SOUTH");
    EXPECT_EQ(v.Update(nullptr, "SOUTH"), 0);
    EXPECT_EQ(session->UpdateSecurityField(nullptr, ""), 0);
    EXPECT_EQ(requestsOf(140).size(), 2u); // the refused calls sent nothing

    ASSERT_EQ(session->DeleteSecurityField("REGION"), 1);
    EXPECT_EQ(session->DeleteSecurityField("REGION"), 0);
    values = session->RetrieveSecurityFieldValues("PAYVIEW", "", "", 1, 1, 1000);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u); // PAYVIEW's F0001 value; REGION's went with the field
    EXPECT_EQ(values->front().Name(), "F0001");
}

TEST_F(SecurityAccess, FieldValuesOfOneOwnerWalkByFieldAndValue)
{
    const auto all = session->RetrieveSecurityFieldValues("JDOE", "", "", 1, 1, 100000);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), static_cast<std::size_t>(kValues));
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& v : *all) {
        EXPECT_NE(v.Value(), "MINE");
        seen.insert({v.Name(), v.Value()});
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kValues)); // none twice
    EXPECT_TRUE(std::is_sorted(all->begin(), all->end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.Name(), a.Value()) < std::make_pair(b.Name(), b.Value());
    }));
    // Later pages start at the last entry's field name and value; the owner stays.
    const auto asked = requestsOf(143);
    // 999 new, 998 new, 503 new, then a page holding only the repeat ends the walk.
    ASSERT_EQ(asked.size(), 4u);
    // The owner is at 0, the field name at 9 and the value at 40. Entry 998 is the 999th, V2491 of
    // F0002. The page edge falls inside a field, so the field name alone would start again at that
    // field's first value.
    auto r = asked[1].reader();
    EXPECT_EQ(r.text(0, 9), "JDOE");
    EXPECT_EQ(r.text(9, 31), (*all)[998].Name());
    EXPECT_EQ(r.text(40, 31), (*all)[998].Value());

    // Deleting takes the whole key of owner, field and value; the second try finds nothing and
    // returns 0.
    ASSERT_EQ(session->DeleteSecurityFieldValue("JDOE", (*all)[0].Name(), (*all)[0].Value()), 1);
    EXPECT_EQ(session->DeleteSecurityFieldValue("JDOE", (*all)[0].Name(), (*all)[0].Value()), 0);
}

TEST_F(SecurityAccess, IndexListContinuesFromTheLastEntryAndNeverRepeatsOne)
{
    // An empty profile and index number 0 lie before every entry, so the walk covers all that JDOE
    // owns.
    const auto all = session->RetrieveSecurityIndexInfo("JDOE", "", 0, 1, 1, 100000);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), static_cast<std::size_t>(kIndexes));
    std::set<std::pair<std::string, std::int32_t>> seen;
    for (const auto& i : *all) {
        EXPECT_EQ(i.Owner(), "JDOE");
        seen.insert({i.ReportName(), i.IndexNumber()});
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kIndexes));
    EXPECT_EQ(all->front().ReportName(), "P001");
    EXPECT_EQ(all->front().IndexName(), "ACCOUNT"); // from the profile's definition
    // The second page starts at the first page's last profile and index number: the
    // 999th entry is index 9 of P100.
    const auto asked = requestsOf(148);
    // Only the second request matters here, so the number of pages is given as a lower bound.
    ASSERT_GE(asked.size(), 3u);
    auto r = asked[1].reader();
    EXPECT_EQ(r.text(9, 8), "P100");
    EXPECT_EQ(r.i32(17), 9);
}

TEST_F(SecurityAccess, CriteriaAreEditedAndSavedWhole)
{
    saveCriteria(1, 3);
    // The trailing blank in the owner does not keep the index from being found.
    CQuivSecurityIndex idx("PAYVIEW ", "PAYROLL", 1, "EMPLOYEE");
    EXPECT_EQ(idx.GetFirstCriteria(), nullptr); // not initialized
    ASSERT_EQ(idx.Initialize(session.get()), 0);
    EXPECT_EQ(idx.GetNextCriteria(), nullptr); // before a first call
    // The first access reads the criteria from the server; GetNextCriteria then steps through the
    // list that was read and gives null at its end.
    const CQuivSecurityIndexCriteria* c = idx.GetFirstCriteria();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Order(), 1);
    EXPECT_EQ(c->SecurityField(), "F0001");
    EXPECT_EQ(idx.GetNextCriteria()->Order(), 2);
    EXPECT_EQ(idx.GetNextCriteria()->Order(), 3);
    EXPECT_EQ(idx.GetNextCriteria(), nullptr);

    // Removal is by order number, not by position; an added criterion takes its place in
    // order.
    EXPECT_EQ(idx.RemoveCriteria(2), 1);
    EXPECT_EQ(idx.RemoveCriteria(2), 0);
    // Order 0 is lower than the remaining 1 and 3, so the criterion added last is saved first. The
    // orders are not renumbered, and the gap left by 2 stays.
    EXPECT_EQ(idx.AddCriteria(5, 6, "F0002  ", 2, 0), 1);
    ASSERT_EQ(idx.Update(), 1);
    const auto saved = serverCriteria("PAYVIEW", "PAYROLL", 1);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].order, 0);
    EXPECT_EQ(saved[0].securityField, "F0002");
    EXPECT_EQ(saved[0].compareOp, 6);
    EXPECT_EQ(saved[1].order, 1);
    EXPECT_EQ(saved[2].order, 3);

    // RemoveAll always leaves an empty list, read or not: Update sends no criteria.
    CQuivSecurityIndex fresh("PAYVIEW", "PAYROLL", 1, "");
    ASSERT_EQ(fresh.Initialize(session.get()), 0);
    // Both counts below, of criteria reads and of index updates, start from here.
    server->clearRequestLog();
    EXPECT_EQ(fresh.RemoveAll(), 1);
    ASSERT_EQ(fresh.Update(), 1);
    EXPECT_TRUE(requestsOf(150).empty());
    EXPECT_TRUE(serverCriteria("PAYVIEW", "PAYROLL", 1).empty());
    EXPECT_TRUE(serverHasIndex("PAYVIEW", "PAYROLL", 1));

    // Without an owner, a profile or an index number nothing is asked for, and nothing can
    // be added to criteria that were never read.
    for (const CQuivSecurityIndex& incomplete :
         {CQuivSecurityIndex("", "PAYROLL", 1, ""), CQuivSecurityIndex("PAYVIEW", "", 1, ""),
          CQuivSecurityIndex("PAYVIEW", "PAYROLL", -1, "")}) {
        // The elements of the braced list are const, so each case works on its own copy.
        CQuivSecurityIndex i(incomplete);
        ASSERT_EQ(i.Initialize(session.get()), 0);
        EXPECT_EQ(i.GetFirstCriteria(), nullptr);
        EXPECT_EQ(i.AddCriteria(1, 1, "F0001", 3, 1), 0);
        EXPECT_EQ(i.Update(), 0);
    }
    EXPECT_TRUE(requestsOf(150).empty());
    // The one update is that of `fresh`; the incomplete indexes sent none.
    EXPECT_EQ(requestsOf(147).size(), 1u);
}

TEST_F(SecurityAccess, HundredCriteriaRoundTripAndMoreAreNotSaved)
{
    saveCriteria(44, 100);
    CQuivSecurityIndex idx("PAYVIEW", "PAYROLL", 44, "");
    ASSERT_EQ(idx.Initialize(session.get()), 0);
    int n = 0;
    // This loop also makes the object read its criteria, so the next addition joins a full list of
    // 100.
    for (auto* c = idx.GetFirstCriteria(); c != nullptr; c = idx.GetNextCriteria())
        EXPECT_EQ(c->Order(), ++n);
    EXPECT_EQ(n, 100);
    // The 101st could never be read back: the update is not sent.
    server->clearRequestLog();
    // The limit is checked on saving and not on adding: the 101st is accepted into the list, and
    // then Update refuses the whole list.
    EXPECT_EQ(idx.AddCriteria(1, 1, "F0001", 3, 101), 1);
    EXPECT_EQ(idx.Update(), 0);
    EXPECT_TRUE(requestsOf(147).empty());
    EXPECT_EQ(serverCriteria("PAYVIEW", "PAYROLL", 44).size(), 100u);
}

TEST_F(SecurityAccess, AFailedCriteriaReadSendsNoUpdate)
{
    struct Case {
        const char* name;
        testserver::Fault fault;
    };
    const Case cases[] = {
        {"transport failure", testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(150)},
        {"unexpected status",
         testserver::Fault::answering(testserver::status::Unsupported).onOpcode(150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh server and session for each case
        saveCriteria(1, 3);
        server->clearRequestLog();
        // A new object has no criteria read yet, so both calls below depend on the read that is
        // made to fail.
        CQuivSecurityIndex idx("PAYVIEW", "PAYROLL", 1, "");
        ASSERT_EQ(idx.Initialize(session.get()), 0);
        // Each call tries the read again: both meet the fault.
        server->injectFault(c.fault);
        server->injectFault(c.fault);
        // Adding needs the existing criteria first. Starting from an empty list instead would let
        // the next Update replace the server's three criteria with this one.
        EXPECT_EQ(idx.AddCriteria(9, 1, "F0001", 3, 9), 0);
        EXPECT_EQ(idx.Update(), 0);
        EXPECT_TRUE(requestsOf(147).empty());
        EXPECT_EQ(serverCriteria("PAYVIEW", "PAYROLL", 1).size(), 3u);
    }
}

TEST_F(SecurityAccess, IndexNumberThatDoesNotFitItsByteDeletesNothing)
{
    saveCriteria(44, 2);
    server->clearRequestLog();
    // 300 is 0x12c and its low byte 0x2c is 44, so a number cut to one byte would delete the index
    // saved above.
    EXPECT_EQ(session->DeleteSecurityIndex("PAYVIEW", "PAYROLL", 300), 0);
    EXPECT_TRUE(requestsOf(149).empty());
    EXPECT_TRUE(serverHasIndex("PAYVIEW", "PAYROLL", 44));
    // The same call with a number that fits succeeds, so the refusal above was due to the number
    // alone.
    ASSERT_EQ(session->DeleteSecurityIndex("PAYVIEW", "PAYROLL", 44), 1);
    EXPECT_FALSE(serverHasIndex("PAYVIEW", "PAYROLL", 44));
    EXPECT_EQ(session->DeleteSecurityIndex("PAYVIEW", "PAYROLL", 44), 0);
}

TEST_F(SecurityAccess, TheServerRefusesWhatItCannotHold)
{
    const std::vector<CQuivSecurityIndexCriteria> one = {{1, 1, "F0001", 3, 1}};
    const std::vector<CQuivSecurityIndexCriteria> unknownField = {{1, 1, "NOFIELD", 3, 1}};
    EXPECT_EQ(session->UpdateSecurityIndex("PAYVIEW", "PAYROLL", 2, &one), 0); // no index 2
    // An owner has to be a known user or security group, and NOBODY is neither.
    EXPECT_EQ(session->UpdateSecurityIndex("NOBODY", "PAYROLL", 1, &one), 0);
    EXPECT_EQ(session->UpdateSecurityIndex("PAYVIEW", "PAYROLL", 1, &unknownField), 0);
    // A null list is refused, unlike an empty one, which saves the index without criteria.
    EXPECT_EQ(session->UpdateSecurityIndex("PAYVIEW", "PAYROLL", 1, nullptr), 0);
    // The same criterion goes through for an existing owner and index, so each refusal above comes
    // from the one part that differs.
    EXPECT_EQ(session->UpdateSecurityIndex("JDOE", "PAYROLL", 1, &one), 1);
    EXPECT_EQ(session->UpdateSecurityFieldValue("NOBODY", "F0001", "X", "X"), 0);
    EXPECT_EQ(session->UpdateSecurityFieldValue("JDOE", "NOFIELD", "X", "X"), 0);
}

// The clerk asks for things that exist, such as JDOE's index 1 of P001, so the refusals come from
// the authority and not from missing data. The administrator's session then checks that nothing
// was changed.
TEST_F(SecurityAccess, OnlyAdministratorsReachTheSecurityRequests)
{
    auto clerk = logOn("CLERK", "clerk1");
    std::string level;
    EXPECT_FALSE(clerk->RetrieveSecurityFields("", 1, 1, 10));
    EXPECT_FALSE(clerk->RetrieveSecurityFieldValues("JDOE", "", "", 1, 1, 10));
    EXPECT_FALSE(clerk->RetrieveSecurityIndexInfo("JDOE", "", 0, 1, 1, 10));
    EXPECT_FALSE(clerk->RetrieveSecurityIndexCriteria("JDOE", "P001", 1));
    EXPECT_EQ(clerk->UpdateSecurityField("MINE", ""), 0);
    EXPECT_EQ(clerk->DeleteSecurityIndex("JDOE", "P001", 1), 0);
    EXPECT_FALSE(clerk->RetrieveSecurityGroups("", 1, 1, 10));
    const std::vector<std::string> noMembers;
    EXPECT_EQ(clerk->UpdateSecurityGroup("PAYVIEW", "", &noMembers), 0);
    EXPECT_EQ(clerk->RetrieveGeneralDefaultCmdSecurity(level), 0);
    EXPECT_EQ(clerk->UpdateGeneralDefaultCmdSecurity(), 0);
    EXPECT_TRUE(serverHasIndex("JDOE", "P001", 1));
    // Every field of the catalogue begins with F and sorts before MINE, so a list starting there
    // is empty unless the clerk's update went through.
    const auto fields = session->RetrieveSecurityFields("MINE", 1, 1, 1);
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->empty());
}

} // namespace
