// The Client's catalogue members against the stand-in server: report groups, 1000 report
// profiles, 700 versions both ways, user ids and import file names.
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/DispatchDriver.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/SecurityRequests.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/GeneratedLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

constexpr int kProfiles = 1000;
constexpr int kVersions = 700;

class CatalogueTest : public qvtest::VersionTest {
protected:
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        testserver::addGeneratedProfiles(c, kProfiles);
        testserver::addGeneratedVersions(c, kVersions);
        // CLERK reads the versions of a profile its report group gives it.
        for (testserver::ReportGroup& g : c.reportGroups)
            if (g.name == "SALES") g.profiles.push_back("V700");
        testserver::sortCatalogue(c);
        start(std::move(c));
    }
    // The fixture's Client logged on again; the logon's status. CLERK is listed only the
    // profiles of its report groups, so a walk over every profile, or over the generated
    // group, is an administrator's.
    std::int32_t logOnAgain(const char16_t* user, const char16_t* password)
    {
        std::int32_t istat = 9;
        EXPECT_EQ(client->LogonLanClient(Bstr(u"TEST").get(), Bstr(user).get(),
                                         Bstr(password).get(), Variant::missing(),
                                         Variant::missing(), &istat),
                  win::S_OK);
        return istat;
    }
    // A second Client logged on as ADMIN; null when the logon failed.
    ComPtr<CClient> adminClient()
    {
        ComPtr<CClient> admin = com::makeObject<CClient>();
        std::int32_t istat = 9;
        const HRESULT hr =
            admin->LogonLanClient(Bstr(u"TEST").get(), Bstr(u"ADMIN").get(), Bstr(u"admin1").get(),
                                  Variant::missing(), Variant::missing(), &istat);
        return hr == win::S_OK && istat == 0 ? admin : nullptr;
    }
    static std::int32_t versionOf(const Variant& entry)
    {
        std::int32_t n = -1;
        if (ComPtr<IReportCatalog> c = objectIn<IReportCatalog>(entry)) c->get_Version(&n);
        return n;
    }
    std::vector<std::int32_t> versionWalk(bool backwards)
    {
        std::vector<std::int32_t> seen;
        Variant entry;
        std::int32_t istat = 9;
        const Bstr report(u"V700");
        HRESULT hr = backwards ? client->GetLastVersion(report.get(), &entry, &istat)
                               : client->GetFirstVersion(report.get(), &entry, &istat);
        for (; hr == win::S_OK && istat == 0; hr = backwards
                                                       ? client->GetPrevVersion(&entry, &istat)
                                                       : client->GetNextVersion(&entry, &istat))
            seen.push_back(versionOf(entry));
        return seen;
    }
};

std::vector<std::int32_t> range(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> out;
    for (std::int32_t v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        out.push_back(v);
    return out;
}

} // namespace

TEST_F(CatalogueTest, SevenHundredVersionsBothWays)
{
    const auto lastStart = [&] {
        std::uint32_t start = 0;
        for (const auto& r : server->requestLog())
            if (r.opcode == catalogue::kReportVersions) start = r.reader().u32(8);
        return start;
    };
    EXPECT_EQ(versionWalk(false), range(1, kVersions));
    // Past the last version the next page is asked from the number after it.
    EXPECT_EQ(lastStart(), static_cast<std::uint32_t>(kVersions + 1));
    EXPECT_EQ(versionWalk(true), range(kVersions, 1));

    // At version 1 the walk back ends without a request.
    Variant entry;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetFirstVersion(Bstr(u"V700").get(), &entry, &istat), win::S_OK);
    ComPtr<IReportCatalog> one = objectIn<IReportCatalog>(entry);
    server->clearRequestLog();
    Variant before;
    ASSERT_EQ(client->GetPrevVersion(&before, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());

    ASSERT_EQ(client->GoToVersion(Bstr(u"V700").get(), 350, &entry, &istat), win::S_OK);
    EXPECT_EQ(versionOf(entry), 350);
    ASSERT_EQ(client->GoToVersion(Bstr(u"V700").get(), 9999, &entry, &istat), win::S_OK);
    EXPECT_EQ(versionOf(entry), kVersions);
    // An entry object outlives the page it came from.
    std::int32_t n = 0;
    ASSERT_EQ(one->get_Version(&n), win::S_OK);
    EXPECT_EQ(n, 1);
    Bstr report;
    one->get_ReportName(report.out());
    EXPECT_EQ(report.str(), u"V700");
}

TEST_F(CatalogueTest, AThousandProfilesAndTheGroups)
{
    ASSERT_EQ(logOnAgain(u"ADMIN", u"admin1"), 0);
    std::vector<std::string> names;
    Variant name, description;
    std::int32_t istat = 9;
    const Bstr group(u"L1000");
    for (HRESULT hr = client->GetFirstReportProfile(group.get(), &name, &description, &istat);
         hr == win::S_OK && istat == 0;
         hr = client->GetNextReportProfile(&name, &description, &istat))
        names.push_back(Bstr::copyOf(name.bstrVal).toAnsi());
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kProfiles));
    EXPECT_EQ(names.front(), testserver::generatedName('P', 1));
    EXPECT_EQ(names.back(), testserver::generatedName('P', kProfiles));
    for (std::size_t i = 1; i < names.size(); ++i)
        ASSERT_LT(names[i - 1], names[i]);
    ASSERT_EQ(client->GetLastReportProfile(group.get(), &name, &description, &istat), win::S_OK);
    EXPECT_EQ(Bstr::copyOf(name.bstrVal).toAnsi(), testserver::generatedName('P', kProfiles));
    ASSERT_EQ(client->GetPrevReportProfile(&name, &description, &istat), win::S_OK);
    EXPECT_EQ(Bstr::copyOf(name.bstrVal).toAnsi(), testserver::generatedName('P', kProfiles - 1));
    ASSERT_EQ(
        client->GoToReportProfile(group.get(), Bstr(u"P000500").get(), &name, &description, &istat),
        win::S_OK);
    EXPECT_EQ(bstrView(name.bstrVal), u"P000500");

    // Groups: all, and those of one user.
    DispatchDriver late(static_cast<IDispatch*>(static_cast<IClient*>(client.get())));
    Variant first;
    EXPECT_EQ(late.call<std::int32_t>(dispidOf<IClient>("GetFirstGroup"), &first).value, 0);
    ASSERT_EQ(client->GetFirstGroup(&name, Variant(u"CLERK"), &istat), win::S_OK);
    EXPECT_EQ(bstrView(name.bstrVal), u"SALES");
    ASSERT_EQ(client->GetNextGroup(&name, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(client->GetLastGroup(&name, Variant::missing(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    Variant object(static_cast<IDispatch*>(static_cast<IClient*>(client.get())));
    EXPECT_EQ(client->GetFirstGroup(&name, object, &istat), win::E_INVALIDARG);
}

// The rows a host in the process takes a page at a time are those of the walk one by one,
// across the pages of the list, from the first and from a profile gone to; the end, a walk not
// started and a missing argument answer as GetNextReportProfile does.
TEST_F(CatalogueTest, ReportProfilesByThePageAreTheWalksRows)
{
    using Row = std::pair<std::u16string, std::u16string>;
    ASSERT_EQ(logOnAgain(u"ADMIN", u"admin1"), 0);
    // Every profile of the server: more than the 1000 of a page.
    const Bstr group(u"");
    for (const char16_t* from : {u"", u"P000500"}) {
        SCOPED_TRACE(std::u16string(from).empty() ? "from the first" : "from P000500");
        const auto start = [&](Variant& name, Variant& description, std::int32_t& istat) {
            return *from ? client->GoToReportProfile(group.get(), Bstr(from).get(), &name,
                                                     &description, &istat)
                         : client->GetFirstReportProfile(group.get(), &name, &description, &istat);
        };
        std::vector<Row> oneByOne;
        Variant name, description;
        std::int32_t istat = 9;
        for (HRESULT hr = start(name, description, istat); hr == win::S_OK && istat == 0;
             hr = client->GetNextReportProfile(&name, &description, &istat))
            oneByOne.emplace_back(bstrView(name.bstrVal), bstrView(description.bstrVal));
        ASSERT_GT(oneByOne.size(), *from ? 1u : 1001u);

        std::vector<Row> byPage;
        ASSERT_EQ(start(name, description, istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        byPage.emplace_back(bstrView(name.bstrVal), bstrView(description.bstrVal));
        NameRows rows;
        int calls = 0;
        HRESULT hr = win::S_OK;
        for (; (hr = client->GetNextReportProfiles(&rows, &istat)) == win::S_OK && istat == 0;
             ++calls) {
            ASSERT_GT(rows.size(), 0u);
            for (std::size_t i = 0; i < rows.size(); ++i)
                byPage.emplace_back(rows.name(i), rows.description(i));
        }
        EXPECT_EQ(hr, win::S_OK);
        EXPECT_EQ(istat, -1);
        EXPECT_EQ(rows.size(), 0u) << "the end hands out no row";
        EXPECT_EQ(byPage, oneByOne);
        EXPECT_EQ(calls, *from ? 1 : 2) << "one call a page";
        // After the end the walk answers the end again, as one by one.
        EXPECT_EQ(client->GetNextReportProfiles(&rows, &istat), win::S_OK);
        EXPECT_EQ(istat, -1);
    }
    EXPECT_EQ(client->GetNextReportProfiles(nullptr, nullptr), win::E_POINTER);
    // A second logon ends every walk: the page, as the row, is out of sequence.
    ASSERT_EQ(logOnAgain(u"CLERK", u"clerk1"), 0);
    std::int32_t istat = 9;
    NameRows rows;
    Variant name, description;
    EXPECT_EQ(client->GetNextReportProfiles(&rows, &istat), kHrInvalidSequence);
    EXPECT_EQ(client->GetNextReportProfile(&name, &description, &istat), kHrInvalidSequence);
}

// Another client deletes the profile at the edge of the cached page while the walk stands on
// it: the next page, asked for from that name, no longer begins with it, and the profile
// that followed it is still returned, forwards and backwards.
TEST_F(CatalogueTest, AProfileDeletedAtThePageEdgeLosesNoOther)
{
    ASSERT_EQ(logOnAgain(u"ADMIN", u"admin1"), 0);
    const ComPtr<CClient> admin = adminClient();
    ASSERT_TRUE(admin);
    std::int32_t istat = 9;
    const Bstr group(u"L1000");
    const struct {
        bool backwards;
        int edge;     // the last (first) name of the cached page
        int expected; // the name the next step must give
    } cases[] = {{false, 999, 1000}, {true, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backwards ? "backwards" : "forwards");
        const std::string edge = testserver::generatedName('P', c.edge);
        Variant name, description;
        HRESULT hr = c.backwards
                         ? client->GetLastReportProfile(group.get(), &name, &description, &istat)
                         : client->GetFirstReportProfile(group.get(), &name, &description, &istat);
        for (; hr == win::S_OK && istat == 0 && Bstr::copyOf(name.bstrVal).toAnsi() != edge;
             hr = c.backwards ? client->GetPrevReportProfile(&name, &description, &istat)
                              : client->GetNextReportProfile(&name, &description, &istat)) {
        }
        ASSERT_EQ(istat, 0);
        ASSERT_EQ(Bstr::copyOf(name.bstrVal).toAnsi(), edge);
        const std::size_t fetches = server->requestLog().size();

        ASSERT_EQ(admin->DeleteReportProfile(Bstr::fromAnsi(edge).get(), &istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        hr = c.backwards ? client->GetPrevReportProfile(&name, &description, &istat)
                         : client->GetNextReportProfile(&name, &description, &istat);
        ASSERT_EQ(hr, win::S_OK);
        EXPECT_EQ(istat, 0);
        EXPECT_EQ(Bstr::copyOf(name.bstrVal).toAnsi(), testserver::generatedName('P', c.expected));
        if (!c.backwards) {
            EXPECT_GT(server->requestLog().size(), fetches + 1) << "the step fetched the next page";
        }
    }
}

// A walk begun under one logon does not go on through that user's cached pages after the
// Client logs on again as another user; a logon that fails changes nothing.
TEST_F(CatalogueTest, ASecondLogonDiscardsTheCachedLists)
{
    ASSERT_EQ(logOnAgain(u"ADMIN", u"admin1"), 0);
    Variant name, description, version;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetFirstReportProfile(Bstr(u"L1000").get(), &name, &description, &istat),
              win::S_OK);
    ASSERT_EQ(client->GetFirstVersion(Bstr(u"V700").get(), &version, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);

    EXPECT_EQ(logOnAgain(u"CLERK", u"wrong"), -4);
    EXPECT_EQ(client->GetNextReportProfile(&name, &description, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    EXPECT_EQ(logOnAgain(u"CLERK", u"clerk1"), 0);
    server->clearRequestLog();
    EXPECT_EQ(client->GetNextReportProfile(&name, &description, &istat), kHrInvalidSequence);
    EXPECT_EQ(client->GetNextVersion(&version, &istat), kHrInvalidSequence);
    EXPECT_TRUE(server->requestLog().empty());
    // CLERK's own group holds two profiles: the new walk has a second step.
    ASSERT_EQ(client->GetFirstReportProfile(Bstr(u"SALES").get(), &name, &description, &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(client->GetNextReportProfile(&name, &description, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
}

TEST_F(CatalogueTest, UserIdsImportFilesAndTheCallingSequence)
{
    Variant id, name;
    std::int32_t istat = 9;
    EXPECT_EQ(client->GetNextUserID(&id, &name, &istat), kHrInvalidSequence);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
    std::vector<std::u16string> ids;
    for (HRESULT hr = client->GetFirstUserID(&id, &name, &istat); hr == win::S_OK && istat == 0;
         hr = client->GetNextUserID(&id, &name, &istat))
        ids.emplace_back(bstrView(id.bstrVal));
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"ADMIN", u"CLERK", u"OTHER"}));

    // Import files are named to the administrators who import them.
    const ComPtr<CClient> admin = adminClient();
    ASSERT_TRUE(admin);
    server->clearRequestLog();
    Variant file;
    ASSERT_EQ(admin->GetFirstImportFileName(Bstr(u"").get(), &file, &istat), win::S_OK);
    ASSERT_FALSE(server->requestLog().empty());
    EXPECT_EQ(server->requestLog().back().reader().text(0, 255), "*.*");

    ComPtr<CClient> stranger = makeObject<CClient>();
    EXPECT_EQ(stranger->GetFirstGroup(&name, Variant::missing(), &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"User not logged on");
}

// A page the server refuses ends the list as its end does; a page that never comes (the
// connection failed) is no end of the list: the member fails and says so, so that a caller
// does not show a server that stopped answering as one that lists nothing.
TEST_F(CatalogueTest, AListTheServerRefusesOrNeverSendsFailsAndItsEndIsNoFailure)
{
    Variant name, description;
    std::int32_t istat = 9;
    const Bstr all(u"");
    // A refusal is no end of the list: the member fails as for a page that never came.
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kReportProfiles));
    EXPECT_EQ(client->GetFirstReportProfile(all.get(), &name, &description, &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lastErrorText(), u"The server did not send the list");
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kReportGroups));
    istat = 9;
    EXPECT_EQ(client->GetFirstGroup(&name, Variant::missing(), &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);

    // Once the refusal is over the same members list again.
    istat = 9;
    EXPECT_EQ(client->GetFirstReportProfile(all.get(), &name, &description, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    istat = 9;
    EXPECT_EQ(client->GetFirstGroup(&name, Variant::missing(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    server->injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(catalogue::kReportProfiles));
    istat = 9;
    EXPECT_EQ(client->GetFirstReportProfile(all.get(), &name, &description, &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lastErrorText(), u"The server did not send the list");
    istat = 9;
    EXPECT_EQ(client->GetFirstGroup(&name, Variant::missing(), &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
}

// Every other list the main window walks fails the same way: a first page refused or never
// sent fails the member; and a later page that never comes fails the step that needed it,
// not the walk's end.
TEST_F(CatalogueTest, EveryListTheMainWindowWalksFailsWhenItsPageNeverComes)
{
    struct ListMember {
        const char* list;
        std::uint8_t opcode;
        std::function<HRESULT(IClient&, Variant&, Variant&, std::int32_t*)> first;
        // A lookup of one record has no empty answer: the server says "none" by refusing.
        bool refusalIsNone = false;
        // What a refused page raises: the versions, which a user's report groups may not give
        // it, say the server refused them.
        std::u16string refused = u"The server did not send the list";
    };
    const ListMember members[] = {
        {"master indexes", catalogue::kMasterIndexes,
         [](IClient& c, Variant& a, Variant&, std::int32_t* s) {
             return c.GetFirstMasterIndex(&a, s);
         }},
        {"import profiles", catalogue::kImportProfiles,
         [](IClient& c, Variant& a, Variant&, std::int32_t* s) {
             return c.GetFirstImportProfile(&a, s);
         }},
        {"user ids", catalogue::kUserIdNames,
         [](IClient& c, Variant& a, Variant& b, std::int32_t* s) {
             return c.GetFirstUserID(&a, &b, s);
         }},
        {"security groups", securityop::kSecurityGroups,
         [](IClient& c, Variant& a, Variant& b, std::int32_t* s) {
             return c.GetFirstSecurityGroupName(&a, &b, s);
         }},
        {"supervisor groups", securityop::kSupervisorGroups,
         [](IClient& c, Variant& a, Variant& b, std::int32_t* s) {
             return c.GetFirstSupervisorGroupName(&a, &b, s);
         }},
        {"custom index of a report", catalogue::kCustomIndexOfReport,
         [](IClient& c, Variant& a, Variant& b, std::int32_t* s) {
             Variant table, fields, order;
             return c.GetCIDInfoReport(Bstr(u"LEDGER").get(), &a, &b, &table, &fields, &order, s);
         },
         true},
        {"versions", catalogue::kReportVersions,
         [](IClient& c, Variant& a, Variant&, std::int32_t* s) {
             return c.GetLastVersion(Bstr(u"V700").get(), &a, s);
         },
         false, u"The server refused the list of versions"},
    };
    for (const ListMember& member : members) {
        SCOPED_TRACE(member.list);
        // A fresh logon for each: a page that never comes takes its connection with it.
        ComPtr<CClient> own = makeObject<CClient>();
        std::int32_t istat = 9;
        ASSERT_EQ(own->LogonLanClient(Bstr(u"TEST").get(), Bstr(u"CLERK").get(),
                                      Bstr(u"clerk1").get(), Variant::missing(), Variant::missing(),
                                      &istat),
                  win::S_OK);
        ASSERT_EQ(istat, 0);
        Variant a, b;
        server->injectFault(testserver::Fault::answering(44).onOpcode(member.opcode));
        if (member.refusalIsNone) {
            EXPECT_EQ(member.first(*own, a, b, &istat), win::S_OK);
        } else {
            EXPECT_EQ(member.first(*own, a, b, &istat), win::DISP_E_EXCEPTION);
            EXPECT_EQ(lastErrorText(), member.refused);
        }
        EXPECT_EQ(istat, -1);
        server->injectFault(
            testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(member.opcode));
        istat = 9;
        EXPECT_EQ(member.first(*own, a, b, &istat), win::DISP_E_EXCEPTION);
        EXPECT_EQ(istat, -1);
        // A lookup whose refusal means "none" says that no answer came; a list that it was
        // not sent.
        EXPECT_EQ(lastErrorText(), member.refusalIsNone ? u"The server did not answer"
                                                        : u"The server did not send the list");
    }

    // The versions' second page of 500 is refused: the step that needs it fails, and the
    // same step once the refusal is over goes on with the version below the page.
    Variant entry;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetLastVersion(Bstr(u"V700").get(), &entry, &istat), win::S_OK);
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kReportVersions));
    std::int32_t lowest = versionOf(entry);
    HRESULT refused = win::S_OK;
    for (; (refused = client->GetPrevVersion(&entry, &istat)) == win::S_OK && istat == 0;)
        lowest = versionOf(entry);
    EXPECT_EQ(refused, win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lastErrorText(), u"The server refused the list of versions");
    ASSERT_EQ(client->GetPrevVersion(&entry, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(versionOf(entry), lowest - 1);

    // The next page back never comes: the step that needs it fails.
    ASSERT_EQ(client->GetLastVersion(Bstr(u"V700").get(), &entry, &istat), win::S_OK);
    server->injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(catalogue::kReportVersions));
    int taken = 0;
    HRESULT hr = win::S_OK;
    for (; (hr = client->GetPrevVersion(&entry, &istat)) == win::S_OK && istat == 0; ++taken) {
    }
    EXPECT_GT(taken, 0) << "the steps within the page held";
    EXPECT_LT(taken, kVersions - 1);
    EXPECT_EQ(hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
}
