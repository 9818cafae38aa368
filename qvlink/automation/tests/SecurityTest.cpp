// The Client's security, supervisor and command-security members and the group and
// security objects they hand out, against the stand-in server logged on as an
// administrator.
#include "qvlink/automation/AccessGroup.h"
#include "qvlink/automation/CSecurityIndexCriteria.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/DispatchDriver.h"
#include "platform/com/SafeArray.h"
#include "qvlink/core/session/CommandSecurityRequests.h"
#include "qvlink/core/session/SecurityFieldRequests.h"
#include "qvlink/core/session/SecurityIndexRequests.h"
#include "qvlink/core/session/SecurityRequests.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

// SetUp seeds this many fields and the walk test expects exactly as many back, so both follow this
// one constant.
constexpr int kFields = 701;

// Pads the number to four digits, so names sort as text in the same order as their numbers: 1
// gives F0001 and 701 gives F0701. Several tests spell F0001 out as a literal and depend on this
// format.
std::string fieldName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "F%04d", i);
    return name;
}

// gtest builds a new fixture and runs SetUp again for each TEST_F, so a test may save, assign or
// inject faults without preparing the data for the next one. Tests act through client and then
// check the result on the server side with serverGroup, countLogon or server->inspect.
class SecurityTest : public qvtest::VersionTest {
protected:
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        // A reference into c, so what is filled in through s is part of the catalogue handed to
        // start.
        auto& s = c.security;
        // Admins is in mixed case on purpose: NamesMatchExactlyButExistIgnoringCase asks for
        // ADMINS and needs a name that differs from it only in case.
        s.securityGroups = {{"Admins", "Administrators", {"ADMIN"}},
                            {"PAYVIEW", "Payroll readers", {"ASMITH", "JDOE"}}};
        s.supervisorGroups = {{"LEADS", "Team leads", {"BOSS"}}};
        s.supervisions = {{"BOSS", {"ASMITH", "JDOE"}}};
        // The server holds whom its supervisions and memberships name.
        for (const char* id : {"BOSS", "ASMITH", "JDOE"}) {
            testserver::User u;
            u.id = id;
            u.password = "secret1";
            c.users.add(u);
        }
        // Counts from 1 up to and including kFields, so the first field is F0001 and the last
        // F0701, the two ends the walk test checks.
        for (int i = 1; i <= kFields; ++i)
            s.fields.push_back({fieldName(i), "Field " + std::to_string(i)});
        // Both rows share the user and the field and differ only in the value, so a walk for JDOE
        // has to return two objects.
        s.fieldValues = {{"JDOE", "F0001", "NORTH"}, {"JDOE", "F0001", "SOUTH"}};
        // The assignment leaves exactly one index, with two criteria.
        // AFailedCriteriaReadAddsNothing relies on both facts: it takes indexes.front() and
        // expects 2.
        s.indexes = {{"PAYVIEW", "LEDGER", 1, {{1, 1, "F0001", 2, 5}, {2, 3, "F0002", 3, 9}}}};
        testserver::CommandSecurity general;
        for (int i = 0; i < 10; ++i) {
            // The two sides get opposite patterns, local 0, 1, 0, 1 and remote 1, 0, 1, 0, so a
            // client that mixed up local and remote would fail on the first entries.
            general.local[static_cast<std::size_t>(i)] = i % 2;
            general.remote[static_cast<std::size_t>(i)] = (i + 1) % 2;
        }
        // An entry outside the ten set by the loop, with a value that is neither 0 nor 1, shows
        // whether the whole array is carried and its values kept as they are.
        general.local[20] = 77;
        // CommandSecurityWrittenBackUnchanged reads this block through commandSecurity.front(), so
        // it has to stay the first entry.
        s.commandSecurity.push_back(general);
        // The catalogue is moved away here, so all seeding has to come before this call.
        // Afterwards the server's state is reached through server->inspect.
        start(std::move(c), u"ADMIN", u"admin1");
    }

    // Counts over whatever the request log holds at the time, so a test clears the log just before
    // the calls it wants to measure.
    std::size_t countLogon(std::uint8_t opcode) const
    {
        std::size_t n = 0;
        // The && binds tighter than the conditional, so a request adds 1 only if both its port and
        // its opcode match.
        for (const auto& r : server->requestLog())
            n += r.port == testserver::Port::Logon && r.opcode == opcode ? 1 : 0;
        return n;
    }
    // Copies the group out while inside inspect, so the caller keeps a snapshot that later saves
    // don't change. If no group is found, a default-made one is returned, and its empty name is
    // how a test sees that the group is absent.
    testserver::AccessGroup serverGroup(const std::string& name)
    {
        testserver::AccessGroup out;
        server->inspect([&](testserver::ServerState& state) {
            if (auto* g = testserver::findGroup(state.catalogue.security.securityGroups, name))
                out = *g;
        });
        return out;
    }
    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // A failure here doesn't stop the test, so callers check the returned pointer with ASSERT_TRUE
    // before using it.
    ComPtr<ISecurityGroup> securityGroup(const char16_t* name)
    {
        Variant out;
        // Starts at 9, which no test expects as an answer, so a call that leaves stat untouched
        // can't pass for 0 or -1. The tests below do the same.
        std::int32_t stat = 9;
        EXPECT_EQ(client->GetSecurityGroup(Bstr(name).get(), &out, &stat), win::S_OK);
        EXPECT_EQ(stat, 0);
        return objectIn<ISecurityGroup>(out);
    }
    // Walks the group from its first member. The walk also makes an unread group fetch its list,
    // which changes what later RemoveAll and Update calls send.
    static std::vector<std::string> members(ISecurityGroup& group)
    {
        std::vector<std::string> out;
        Variant member;
        std::int32_t stat = 9;
        // Ends on a failing HRESULT as well as on a nonzero stat, so an error shows up as a
        // shorter list and callers compare the whole list or its size.
        for (HRESULT hr = group.GetFirstMemberName(&member, &stat); hr == win::S_OK && stat == 0;
             hr = group.GetNextMemberName(&member, &stat))
            out.push_back(qvtest::ansiText(member.bstrVal));
        return out;
    }
};

} // namespace

TEST_F(SecurityTest, MembersAddedRemovedAndSavedWhole)
{
    ComPtr<ISecurityGroup> group = securityGroup(u"PAYVIEW");
    ASSERT_TRUE(group);
    Bstr description;
    ASSERT_EQ(group->get_Description(description.out()), win::S_OK);
    EXPECT_EQ(description.str(), u"Payroll readers");

    std::int32_t stat = 9;
    // The list is read first, so a member the server has is found without a walk.
    ASSERT_EQ(group->AddMember(Bstr(u"JDOE").get(), &stat), win::S_OK);
    // A refusal is reported through stat while the HRESULT stays S_OK: -1 here because JDOE is
    // already a member, and below because NOBODY isn't one.
    EXPECT_EQ(stat, -1);
    ASSERT_EQ(group->AddMember(Bstr(u"BOSS").get(), &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    ASSERT_EQ(group->RemoveMember(Bstr(u"NOBODY").get(), &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    ASSERT_EQ(group->RemoveMember(Bstr(u"ASMITH").get(), &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    // ASMITH and JDOE, plus BOSS, minus ASMITH. BOSS was added last but comes first, so the list
    // is kept in name order and not in order of adding.
    EXPECT_EQ(members(*group), (std::vector<std::string>{"BOSS", "JDOE"}));

    // The trailing spaces are there to be dropped: the server ends up with "Payroll".
    ASSERT_EQ(group->put_Description(Bstr(u"Payroll   ").get()), win::S_OK);
    ASSERT_EQ(group->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    const testserver::AccessGroup saved = serverGroup("PAYVIEW");
    EXPECT_EQ(saved.members, (std::vector<std::string>{"BOSS", "JDOE"}));
    EXPECT_EQ(saved.description, "Payroll");

    // Past the last member the walk keeps answering -1.
    Variant member;
    // members() above has already walked to the end, so this continues a finished walk and gets
    // stat -1 rather than a sequence error. The Update in between doesn't end the walk.
    ASSERT_EQ(group->GetNextMemberName(&member, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    ASSERT_EQ(group->GetNextMemberName(&member, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
}

// RemoveAll doesn't read the list first, so on an unread group it has nothing to empty. Update
// then fetches the members and sends those same members back, leaving ASMITH and JDOE in place. A
// caller who wants the group emptied has to walk or otherwise read it before RemoveAll.
TEST_F(SecurityTest, RemoveAllOnAnUnreadGroupSendsTheServersMembersBack)
{
    ComPtr<ISecurityGroup> group = securityGroup(u"PAYVIEW");
    ASSERT_TRUE(group);
    std::int32_t stat = 9;
    ASSERT_EQ(group->RemoveAll(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    // Cleared after RemoveAll, so the one member read counted below is made by Update itself.
    server->clearRequestLog();
    ASSERT_EQ(group->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(countLogon(securityop::kSecurityGroupMembers), 1u);
    EXPECT_EQ(countLogon(securityop::kUpdateSecurityGroup), 1u);
    EXPECT_EQ(serverGroup("PAYVIEW").members, (std::vector<std::string>{"ASMITH", "JDOE"}));

    // Once read, RemoveAll empties the list and Update sends it empty.
    EXPECT_EQ(members(*group).size(), 2u);
    // The walk just before has read the list, so this time there are two held members to remove
    // and Update has no reason to fetch them again.
    ASSERT_EQ(group->RemoveAll(&stat), win::S_OK);
    ASSERT_EQ(group->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_TRUE(serverGroup("PAYVIEW").members.empty());
}

TEST_F(SecurityTest, AFailedMemberReadSendsNothing)
{
    ComPtr<ISecurityGroup> group = securityGroup(u"PAYVIEW");
    ASSERT_TRUE(group);
    server->clearRequestLog();
    // Both the read before the add and the read before the save fail.
    for (int i = 0; i < 2; ++i)
        server->injectFault(
            testserver::Fault::answering(99).onOpcode(securityop::kSecurityGroupMembers));
    std::int32_t stat = 9;
    ASSERT_EQ(group->AddMember(Bstr(u"INTRUDER").get(), &stat), win::S_OK);
    // The add can't be checked against a list that couldn't be read, so it is refused and INTRUDER
    // isn't kept for a later save.
    EXPECT_EQ(stat, -1);
    // The list is still unread, so Update tries the read again and meets the second fault. It has
    // to stop there: an update carries the whole list, and sending it without the server's members
    // would wipe them.
    ASSERT_EQ(group->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(countLogon(securityop::kUpdateSecurityGroup), 0u);
    EXPECT_EQ(serverGroup("PAYVIEW").members, (std::vector<std::string>{"ASMITH", "JDOE"}));

    // With the server back, the group works on the whole list again.
    EXPECT_EQ(members(*group), (std::vector<std::string>{"ASMITH", "JDOE"}));
}

TEST_F(SecurityTest, CriteriaAreSentInOrder)
{
    Variant out;
    std::int32_t stat = 9;
    // The seeded catalogue already has an index with this owner, profile and number, yet creating
    // it answers 0. The new object starts with no criteria instead of taking over the seeded two.
    ASSERT_EQ(
        client->CreateSecurityIndex(Bstr(u"PAYVIEW").get(), Bstr(u"LEDGER").get(), 1, &out, &stat),
        win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<ISecurityIndex> index = objectIn<ISecurityIndex>(out);
    ASSERT_TRUE(index);
    // A new index fetches no criteria.
    server->clearRequestLog();
    Variant criterion;
    ASSERT_EQ(index->GetFirstCriteria(&criterion, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(countLogon(securityop::kSecurityIndexCriteria), 0u);

    // Added as 3, 1, 2 so that the walk and the save can only give 1, 2, 3 if the index orders
    // them itself. The spaces after F0001 are dropped, as the check in the walk shows.
    for (const std::int32_t order : {3, 1, 2}) {
        ASSERT_EQ(index->AddSecurityCriteria(order, 1, Bstr(u"F0001  ").get(), 1, order, &stat),
                  win::S_OK);
        EXPECT_EQ(stat, 0);
    }
    std::vector<std::int32_t> walked;
    for (HRESULT hr = index->GetFirstCriteria(&criterion, &stat); hr == win::S_OK && stat == 0;
         hr = index->GetNextCriteria(&criterion, &stat)) {
        ComPtr<ISecurityIndexCriteria> c = objectIn<ISecurityIndexCriteria>(criterion);
        std::int32_t order = 0;
        c->get_Order(&order);
        walked.push_back(order);
        Bstr field;
        c->get_SecurityField(field.out());
        EXPECT_EQ(field.str(), u"F0001");
    }
    EXPECT_EQ(walked, (std::vector<std::int32_t>{1, 2, 3}));
    // No criterion has order 7, so the removal is refused and the three stay as they are.
    ASSERT_EQ(index->RemoveCriteria(7, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);

    ASSERT_EQ(index->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    // Collects the criteria of every matching index. Exactly three means the save replaced the
    // seeded two; leftovers or a second index under the same key would make the list longer.
    std::vector<std::int32_t> sent;
    server->inspect([&](testserver::ServerState& state) {
        for (const auto& i : state.catalogue.security.indexes)
            if (i.owner == "PAYVIEW" && i.profile == "LEDGER" && i.number == 1)
                for (const auto& c : i.criteria)
                    sent.push_back(c.order);
    });
    EXPECT_EQ(sent, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(SecurityTest, AFailedCriteriaReadAddsNothing)
{
    Variant out;
    std::int32_t stat = 9;
    ASSERT_EQ(
        client->GetSecurityIndex(Bstr(u"PAYVIEW").get(), Bstr(u"LEDGER").get(), 1, &out, &stat),
        win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<ISecurityIndex> index = objectIn<ISecurityIndex>(out);
    ASSERT_TRUE(index);
    // One fault for the read made by AddSecurityCriteria and one for the read Update makes because
    // the list is still unread. With only one, Update could fetch the criteria and go on to send.
    for (int i = 0; i < 2; ++i)
        server->injectFault(
            testserver::Fault::answering(99).onOpcode(securityop::kSecurityIndexCriteria));
    server->clearRequestLog();
    ASSERT_EQ(index->AddSecurityCriteria(1, 1, Bstr(u"F0003").get(), 3, 1, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    ASSERT_EQ(index->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(countLogon(securityop::kUpdateSecurityIndex), 0u);
    std::size_t criteria = 0;
    server->inspect([&](testserver::ServerState& state) {
        criteria = state.catalogue.security.indexes.front().criteria.size();
    });
    // The two seeded criteria are still there: the failed read led neither to a third one nor to
    // an emptied list.
    EXPECT_EQ(criteria, 2u);
}

TEST_F(SecurityTest, SevenHundredAndOneFieldsWalked)
{
    std::vector<std::string> names;
    Variant field;
    std::int32_t stat = 9;
    // GetFirst starts the walk and GetNext continues it, with stat turning nonzero after the last
    // field. The position is held by the client, so the loop passes nothing from one call to the
    // next.
    for (HRESULT hr = client->GetFirstSecurityField(&field, &stat); hr == win::S_OK && stat == 0;
         hr = client->GetNextSecurityField(&field, &stat)) {
        ComPtr<ISecurityField> f = objectIn<ISecurityField>(field);
        Bstr name;
        f->get_Name(name.out());
        names.push_back(name.toAnsi());
    }
    // Has to be an ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kFields));
    EXPECT_EQ(names.front(), fieldName(1));
    EXPECT_EQ(names.back(), fieldName(kFields));
}

TEST_F(SecurityTest, NamesMatchExactlyButExistIgnoringCase)
{
    Variant out;
    std::int32_t stat = 9;
    // Creating compares names without regard to case, so ADMINS clashes with the seeded Admins and
    // gives -2. Getting compares exactly, so the same ADMINS isn't found and gives -1. In both
    // cases the out variant stays empty.
    ASSERT_EQ(client->CreateSecurityGroup(Bstr(u"ADMINS").get(), &out, &stat), win::S_OK);
    EXPECT_EQ(stat, -2);
    EXPECT_EQ(out.vt, VT_EMPTY);
    ASSERT_EQ(client->GetSecurityGroup(Bstr(u"ADMINS").get(), &out, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(out.vt, VT_EMPTY);
    ASSERT_EQ(client->GetSecurityGroup(Bstr(u"Admins").get(), &out, &stat), win::S_OK);
    EXPECT_EQ(stat, 0);

    // A new group reaches the server only with its Update.
    Variant created;
    ASSERT_EQ(client->CreateSecurityGroup(Bstr(u"NEWGRP").get(), &created, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<ISecurityGroup> group = objectIn<ISecurityGroup>(created);
    // An empty name is serverGroup's answer for a group the server doesn't have.
    EXPECT_TRUE(serverGroup("NEWGRP").name.empty());
    ASSERT_EQ(group->put_Description(Bstr(u"New").get()), win::S_OK);
    ASSERT_EQ(group->Update(&stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(serverGroup("NEWGRP").description, "New");
}

TEST_F(SecurityTest, GroupNameWalksAndTheirOutTypes)
{
    Variant name;
    std::int32_t stat = 9;
    // Description left out.
    DispatchDriver late(static_cast<IDispatch*>(static_cast<IClient*>(client.get())));
    Variant byName;
    auto r = late.call<std::int32_t>(dispidOf<IClient>("GetFirstSecurityGroupName"), &byName);
    EXPECT_EQ(r.hr, win::S_OK);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(qvtest::ansiText(byName.bstrVal), "Admins");

    // A variant that already holds a number isn't accepted as the place for a name: the call fails
    // with E_INVALIDARG and still sets stat to -1.
    Variant number(std::int32_t{5});
    Variant description;
    EXPECT_EQ(client->GetFirstSecurityGroupName(&number, &description, &stat), win::E_INVALIDARG);
    EXPECT_EQ(stat, -1);
    // The late-bound call above had started a walk, but the refused GetFirst has ended it, so
    // there is nothing left to continue and GetNext fails with an HRESULT rather than with stat
    // -1.
    EXPECT_EQ(client->GetNextSecurityGroupName(&name, &description, &stat),
              qvlink::kHrInvalidSequence);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");

    ASSERT_EQ(client->GetFirstSupervisorGroupName(&name, &description, &stat), win::S_OK);
    EXPECT_EQ(qvtest::ansiText(name.bstrVal), "LEADS");
    EXPECT_EQ(qvtest::ansiText(description.bstrVal), "Team leads");
    // Only LEADS is seeded, so the second step is already past the end. That is a normal answer:
    // S_OK with stat -1.
    ASSERT_EQ(client->GetNextSupervisorGroupName(&name, &description, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
}

TEST_F(SecurityTest, ADeleteEndsItsFamilysWalk)
{
    Variant field;
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetFirstSecurityField(&field, &stat), win::S_OK);
    // Refused or not, the walk is over.
    ASSERT_EQ(client->DeleteSecurityField(Bstr(u"NOSUCH").get(), &stat), win::S_OK);
    // An ended walk fails with an HRESULT, unlike one that has run out, which gives S_OK and stat
    // -1.
    EXPECT_EQ(client->GetNextSecurityField(&field, &stat), qvlink::kHrInvalidSequence);

    Bstr user;
    ASSERT_EQ(client->GetFirstSupervisedUser(Bstr(u"BOSS").get(), user.out(), &stat), win::S_OK);
    EXPECT_EQ(user.str(), u"ASMITH");
    // An assignment ends the supervised-user walk just as a delete ends the field walk, here after
    // a call that succeeds.
    ASSERT_EQ(client->AssignSupervisor(Bstr(u"BOSS").get(), Bstr(u"CLERK").get(), &stat),
              win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(client->GetNextSupervisedUser(user.out(), &stat), qvlink::kHrInvalidSequence);
    std::vector<std::u16string> users;
    for (HRESULT hr = client->GetFirstSupervisedUser(Bstr(u"BOSS").get(), user.out(), &stat);
         hr == win::S_OK && stat == 0; hr = client->GetNextSupervisedUser(user.out(), &stat))
        users.push_back(user.str());
    // CLERK was assigned last but comes between ASMITH and JDOE, so the walk runs in name order.
    EXPECT_EQ(users, (std::vector<std::u16string>{u"ASMITH", u"CLERK", u"JDOE"}));
}

TEST_F(SecurityTest, FieldValuesAndIndexInfoWalked)
{
    Variant value;
    std::int32_t stat = 9;
    std::vector<std::string> values;
    // The user is given only to GetFirst. GetNext takes no user and stays with the one the walk
    // was started for.
    for (HRESULT hr = client->GetFirstSecurityFieldValue(Variant(u"JDOE"), &value, &stat);
         hr == win::S_OK && stat == 0; hr = client->GetNextSecurityFieldValue(&value, &stat)) {
        Bstr v;
        objectIn<ISecurityFieldValue>(value)->get_Value(v.out());
        values.push_back(v.toAnsi());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"NORTH", "SOUTH"}));

    Variant info;
    ASSERT_EQ(client->GetFirstSecurityIndexInfo(Bstr(u"PAYVIEW").get(), &info, &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    ComPtr<ISecurityIndexInfo> first = objectIn<ISecurityIndexInfo>(info);
    Bstr report;
    first->get_ReportName(report.out());
    EXPECT_EQ(report.str(), u"LEDGER");
    // A null out pointer is accepted here and gives S_OK, whereas CSecurityGroup::Update answers
    // E_POINTER for one.
    EXPECT_EQ(first->get_ReportName(nullptr), win::S_OK);
    ASSERT_EQ(client->GetNextSecurityIndexInfo(&info, &stat), win::S_OK);
    EXPECT_EQ(stat, -1);
}

namespace {

// Builds a one-dimensional array with lower bound 0. Any vt other than VT_I4 takes the 16-bit
// branch, so the function suits only VT_I4 and 16-bit types such as VT_I2.
Variant permissionArray(const std::vector<std::int32_t>& values, VARTYPE vt = VT_I4)
{
    Variant v;
    SAFEARRAY* array = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(values.size()));
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        if (vt == VT_I4) {
            SafeArrayPutElement(array, &i, &values[static_cast<std::size_t>(i)]);
        } else {
            // SafeArrayPutElement copies as many bytes as the array's element size from the
            // address it is given, so a VT_I2 array needs a real 16-bit variable to copy from.
            const auto small = static_cast<std::int16_t>(values[static_cast<std::size_t>(i)]);
            SafeArrayPutElement(array, &i, &small);
        }
    }
    v.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    v.parray = array;
    return v;
}

// Returns an empty vector for anything but a VT_I4 array, so callers check the size before they
// index into the result.
std::vector<std::int32_t> valuesOf(const VARIANT& v)
{
    std::vector<std::int32_t> out;
    if (v.vt != (VT_ARRAY | VT_I4)) return out;
    // These starting values make the loop run zero times if the bounds can't be read.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(v.parray, 1, &lower);
    SafeArrayGetUBound(v.parray, 1, &upper);
    // The upper bound is the last valid index, not the count: bounds 0 and 31 give 32 values.
    for (LONG i = lower; i <= upper; ++i) {
        std::int32_t x = 0;
        SafeArrayGetElement(v.parray, &i, &x);
        out.push_back(x);
    }
    return out;
}

} // namespace

TEST_F(SecurityTest, CommandSecurityWrittenBackUnchanged)
{
    Variant local, remote;
    Bstr which;
    std::int32_t stat = 9;
    ASSERT_EQ(client->GetGenDefaultCmdSecurity(&local, which.out(), &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    EXPECT_EQ(which.str(), u"GeneralActive");
    ASSERT_EQ(client->GetRemoteGenDefaultCmdSecurity(&remote, which.out(), &stat), win::S_OK);
    ASSERT_EQ(stat, 0);
    const std::vector<std::int32_t> localBefore = valuesOf(local);
    const std::vector<std::int32_t> remoteBefore = valuesOf(remote);
    // An ASSERT, since the lines below index up to 20. They expect the seeded values: local[1] is
    // 1 % 2 = 1, local[20] is 77 and remote[0] is (0 + 1) % 2 = 1.
    ASSERT_EQ(localBefore.size(), 32u);
    EXPECT_EQ(localBefore[1], 1);
    EXPECT_EQ(localBefore[20], 77);
    EXPECT_EQ(remoteBefore[0], 1);

    testserver::CommandSecurity before;
    server->inspect(
        [&](testserver::ServerState& s) { before = s.catalogue.security.commandSecurity.front(); });
    // Passes back the very variants the two reads filled, so any difference between before and
    // after comes from the client's own conversion or sending.
    ASSERT_EQ(client->SetGenDefaultCmdSecurity(&local, &remote, &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    testserver::CommandSecurity after;
    server->inspect(
        [&](testserver::ServerState& s) { after = s.catalogue.security.commandSecurity.front(); });
    EXPECT_EQ(after.local, before.local);
    EXPECT_EQ(after.remote, before.remote);

    Variant again;
    ASSERT_EQ(client->GetGenDefaultCmdSecurity(&again, which.out(), &stat), win::S_OK);
    EXPECT_EQ(valuesOf(again), localBefore);
}

TEST_F(SecurityTest, MalformedPermissionArraysAreRefusedUnsent)
{
    // All ones, because the session's block is expected to read 0 at the end: a single copied
    // entry would show.
    const std::vector<std::int32_t> ones(32, 1);
    Variant good = permissionArray(ones);
    // One entry short of 32. The next has the right count but the wrong element type, and the last
    // isn't an array at all.
    Variant shortArray = permissionArray(std::vector<std::int32_t>(31, 1));
    Variant wrongType = permissionArray(ones, VT_I2);
    Variant notArray(std::int32_t{1});
    server->clearRequestLog();
    // Each bad value is tried in both positions beside a good one, so both arguments have to be
    // checked before either is copied or sent.
    for (Variant* bad : {&shortArray, &wrongType, &notArray}) {
        std::int32_t stat = 9;
        ASSERT_EQ(client->SetGenDefaultCmdSecurity(&good, bad, &stat), win::S_OK);
        EXPECT_EQ(stat, -1);
        ASSERT_EQ(client->SetGenDefaultCmdSecurity(bad, &good, &stat), win::S_OK);
        EXPECT_EQ(stat, -1);
    }
    EXPECT_EQ(countLogon(cmdsecurityop::kUpdateGeneralDefault), 0u);
    // Nothing was copied into the session's block either.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(client->session()->GetSecurityArrayVal(i), 0) << i;
}

TEST_F(SecurityTest, TheLoggedOnSessionIsLocal)
{
    std::int32_t local = 9;
    ASSERT_EQ(client->IsClientLocal(&local), win::S_OK);
    EXPECT_EQ(local, 1);
}

// Objects made straight from their class have no client behind them. A group can't work without
// one, so its members answer kHrNotInitialized, while a criterion only holds values and can be
// read at once.
TEST(SecurityObjects, MadeByClassAreUnboundOrHoldDefaults)
{
    ComPtr<CSecurityGroup> group = makeObject<CSecurityGroup>();
    Bstr name;
    EXPECT_EQ(group->get_Name(name.out()), kHrNotInitialized);
    EXPECT_EQ(lastErrorText(), u"Object has not been initialized.");
    std::int32_t stat = 9;
    Variant member;
    EXPECT_EQ(group->GetFirstMemberName(&member, &stat), kHrNotInitialized);
    EXPECT_EQ(group->AddMember(Bstr(u"X").get(), &stat), kHrNotInitialized);
    EXPECT_EQ(group->Update(&stat), kHrNotInitialized);
    EXPECT_EQ(group->RemoveAll(&stat), kHrNotInitialized);
    EXPECT_EQ(group->put_Description(Bstr(u"X").get()), kHrNotInitialized);
    // The null check comes before the binding check: this group is still unbound, yet the answer
    // is E_POINTER.
    EXPECT_EQ(group->Update(nullptr), win::E_POINTER);

    ComPtr<CSecurityIndexCriteria> criterion = makeObject<CSecurityIndexCriteria>();
    std::int32_t n = 9;
    // Starting n at 9 shows that the getter really writes the default, which is -1 for the index
    // field and 0 for the order.
    criterion->get_IndexField(&n);
    EXPECT_EQ(n, -1);
    criterion->get_Order(&n);
    EXPECT_EQ(n, 0);
    Bstr field;
    criterion->get_SecurityField(field.out());
    EXPECT_EQ(field.str(), u"");
}

TEST_F(SecurityTest, GetNextMemberNameBeforeGetFirstIsOutOfSequence)
{
    ComPtr<ISecurityGroup> group = securityGroup(u"PAYVIEW");
    ASSERT_TRUE(group);
    Variant member;
    std::int32_t stat = 9;
    // Tests on the error text as well, because the code alone doesn't tell the cases apart: a call
    // without a logon returns the same kHrNotLoggedOn with the text "User not logged on".
    EXPECT_EQ(group->GetNextMemberName(&member, &stat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
}

TEST(SecurityBeforeLogon, CommandSecurityNeedsALogonButSearchCriteriaDoNot)
{
    // Declared before the client so that it is destroyed after it and is in place for the client's
    // whole life.
    qvtest::TempRegistry registry;
    ComPtr<CClient> client = makeObject<CClient>();
    Variant array;
    Bstr which;
    std::int32_t stat = 9;
    EXPECT_EQ(client->GetGenDefaultCmdSecurity(&array, which.out(), &stat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"User not logged on");
    EXPECT_EQ(array.vt, VT_EMPTY);
    Variant criteria;
    // Succeeds on the same client that was just refused, so making search criteria doesn't depend
    // on a logon.
    ASSERT_EQ(client->CreateSearchCriteria(&criteria, &stat), win::S_OK);
    EXPECT_EQ(stat, 0);
    EXPECT_TRUE(objectIn<ISearchCriteriaCollection>(criteria));
}
