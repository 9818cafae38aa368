// The Client's administration members and the user profile, user profile information and
// report group information objects against the stand-in server, logged on as an
// administrator.
#include "qvlink/automation/CUserProfile.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/DispatchDriver.h"
#include "qvlink/core/session/AdministrationRequests.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "testing/HexBytes.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/GeneratedLists.h"
#include "testserver/Request.h"
#include "testserver/ServerState.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

constexpr int kGroupProfiles = 2500;

class AdministrationTest : public qvtest::VersionTest {
protected:
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        testserver::addGeneratedProfiles(c, kGroupProfiles);
        testserver::addGeneratedMasterIndex(c, 999);
        testserver::addGeneratedMasterIndex(c, 998);
        testserver::sortCatalogue(c);
        start(std::move(c), u"ADMIN", u"admin1");
    }
    std::size_t sent(std::uint8_t opcode) const
    {
        std::size_t n = 0;
        for (const auto& r : server->requestLog())
            n += r.opcode == opcode ? 1 : 0;
        return n;
    }
    // The report profile names of the last request 'v', as the server received them.
    std::vector<std::string> lastGroupUpdate() const
    {
        std::vector<std::string> names;
        for (const auto& r : server->requestLog()) {
            if (r.opcode != administration::kUpdateReportGroupInfo) continue;
            names.clear();
            const std::string_view f = r.fields();
            std::size_t at = f.find('\0') + 1; // the group name
            std::int32_t count = 0;
            std::memcpy(&count, f.data() + at, 4);
            at += 4;
            for (std::int32_t i = 0; i < count; ++i) {
                const std::size_t end = f.find('\0', at);
                names.emplace_back(f.substr(at, end - at));
                at = end + 1;
            }
        }
        return names;
    }
    ComPtr<IReportGroupInfo> group(const char16_t* name)
    {
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(client->GetReportGroupInfo(Bstr(name).get(), &out, &istat), win::S_OK);
        return istat == 0 ? objectIn<IReportGroupInfo>(out) : nullptr;
    }
    ComPtr<IUserProfile> newProfile(const char16_t* id, const char16_t* password)
    {
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(client->CreateUserProfile(&out, &istat), win::S_OK);
        EXPECT_EQ(istat, 0);
        ComPtr<IUserProfile> p = objectIn<IUserProfile>(out);
        p->put_UserID(Bstr(id).get());
        p->put_AuthorityLevel(Bstr(u"3").get());
        if (password) p->put_PassWord(Bstr(password).get());
        return p;
    }
};

std::string ansi(const Variant& v)
{
    return v.vt == VT_BSTR ? Bstr::copyOf(v.bstrVal).toAnsi() : std::string("<none>");
}

} // namespace

TEST_F(AdministrationTest, UserProfilesAddUpdateAndTheirRefusals)
{
    std::int32_t istat = 9;
    // New-profile defaults: empty texts, enabled, everything else 0.
    ComPtr<IUserProfile> fresh = newProfile(u"NEWBIE", nullptr);
    std::int32_t n = 9;
    ASSERT_EQ(fresh->get_Enabled(&n), win::S_OK);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(fresh->get_AllAccess(&n), win::S_OK);
    EXPECT_EQ(n, 0);
    Bstr text;
    ASSERT_EQ(fresh->get_Name(text.out()), win::S_OK);
    EXPECT_EQ(text.str(), u"");

    // Too short a password: -3 on both.
    fresh->put_PassWord(Bstr(u"ab").get());
    ASSERT_EQ(fresh->Add(&istat), win::S_OK);
    EXPECT_EQ(istat, -3);
    fresh->put_PassWord(Bstr(u"secret").get());
    ASSERT_EQ(fresh->Add(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // The request carried all access 0 and enabled 1.
    const auto log = server->requestLog();
    const auto& add = log.back();
    ASSERT_EQ(add.opcode, administration::kInsertUserProfile);
    EXPECT_EQ(add.reader().i32(8 + 172), 1);
    EXPECT_EQ(add.reader().i32(8 + 180), 0);

    // Adding it again: -2; updating a user that does not exist: -2.
    ASSERT_EQ(fresh->Add(&istat), win::S_OK);
    EXPECT_EQ(istat, -2);
    ComPtr<IUserProfile> ghost = newProfile(u"GHOST", u"ghost1");
    ASSERT_EQ(ghost->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -2);
    fresh->put_PassWord(Bstr(u"x").get());
    ASSERT_EQ(fresh->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -3);

    // Read back; a time limit travels with the profile.
    Variant out;
    ASSERT_EQ(client->GetUserProfile(Bstr(u"NEWBIE").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ComPtr<IUserProfile> read = objectIn<IUserProfile>(out);
    read->SetExpDateMarker();
    read->put_StartDate(45000);
    read->put_EndDate(45100);
    ASSERT_EQ(read->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(server->requestLog().back().reader().i32(8 + 184), 0x0DAA01B9);

    ASSERT_EQ(client->GetUserProfile(Bstr(u"NOBODY").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(client->DeleteUserProfile(Bstr(u"NEWBIE").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(client->DeleteUserProfile(Bstr(u"NEWBIE").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    // An unbound profile.
    ComPtr<CUserProfile> unbound = makeObject<CUserProfile>();
    EXPECT_EQ(unbound->get_Name(text.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"User profile object not initialized");
    EXPECT_EQ(unbound->get_PasswordChangedTime(&n), win::S_OK);
    EXPECT_EQ(n, 0);
}

TEST_F(AdministrationTest, AGroupOf2500ProfilesWalkedAndSentWhole)
{
    ComPtr<IReportGroupInfo> g = group(u"L2500");
    ASSERT_TRUE(g);
    Variant name;
    std::int32_t istat = 9;
    EXPECT_EQ(g->GetNextReportProfileName(&name, &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");

    std::vector<std::string> seen;
    for (HRESULT hr = g->GetFirstReportProfileName(&name, &istat); hr == win::S_OK && istat == 0;
         hr = g->GetNextReportProfileName(&name, &istat))
        seen.push_back(ansi(name));
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kGroupProfiles));
    EXPECT_EQ(seen.back(), testserver::generatedName('P', kGroupProfiles));

    // A walk stopped after 10 names: Update still sends all of them, plus the change.
    ComPtr<IReportGroupInfo> h = group(u"L2500");
    ASSERT_EQ(h->GetFirstReportProfileName(&name, &istat), win::S_OK);
    for (int i = 1; i < 10; ++i)
        ASSERT_EQ(h->GetNextReportProfileName(&name, &istat), win::S_OK);
    ASSERT_EQ(h->AssignReportProfile(Bstr(u"LEDGER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(h->AssignReportProfile(Bstr(u"LEDGER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    server->clearRequestLog();
    ASSERT_EQ(h->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    const auto names = lastGroupUpdate();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kGroupProfiles + 1));
    EXPECT_EQ(names.back(), "LEDGER");
}

TEST_F(AdministrationTest, ANewGroupIsCreatedByItsUpdate)
{
    // As the desktop makes a group: profiles assigned before the name, then Update.
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->CreateReportGroupInfo(&out, &istat), win::S_OK);
    auto created = objectIn<IReportGroupInfo>(out);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->AssignReportProfile(Bstr(u"LEDGER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(created->put_Name(Bstr(u"NEWGRP").get()), win::S_OK);
    ASSERT_EQ(created->AssignUser(Bstr(u"CLERK").get(), &istat), win::S_OK);
    ASSERT_EQ(created->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    auto back = group(u"NEWGRP");
    ASSERT_TRUE(back);
    Variant name;
    ASSERT_EQ(back->GetFirstReportProfileName(&name, &istat), win::S_OK);
    EXPECT_EQ(ansi(name), "LEDGER");
    ASSERT_EQ(back->GetFirstUserID(&name, &istat), win::S_OK);
    EXPECT_EQ(ansi(name), "CLERK");
}

TEST_F(AdministrationTest, AFailedReadKeepsWhatWasReadAndUpdateSendsNothing)
{
    ComPtr<IReportGroupInfo> g = group(u"L2500");
    Variant name;
    std::int32_t istat = 9;
    ASSERT_EQ(g->GetFirstReportProfileName(&name, &istat), win::S_OK);
    for (int i = 1; i < 999; ++i)
        ASSERT_EQ(g->GetNextReportProfileName(&name, &istat), win::S_OK);
    // The first read brought a page's worth.
    EXPECT_EQ(ansi(name), testserver::generatedName('P', 999));
    // The next page is refused: the step fails (no end of the list), and the names read
    // stay for the same step to go on once the refusal is over.
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kReportProfiles));
    ASSERT_EQ(g->GetNextReportProfileName(&name, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"The server did not send the list");
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(g->GetNextReportProfileName(&name, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(ansi(name), testserver::generatedName('P', 1000));

    // Update's completing read fails: nothing is sent, -1.
    ComPtr<IReportGroupInfo> h = group(u"L2500");
    ASSERT_EQ(h->GetFirstReportProfileName(&name, &istat), win::S_OK);
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kReportProfiles));
    server->clearRequestLog();
    ASSERT_EQ(h->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(sent(administration::kUpdateReportGroupInfo), 0u);

    // An assignment on a list that cannot be read fails rather than starting empty.
    ComPtr<IReportGroupInfo> k = group(u"SALES");
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kUserIds));
    ASSERT_EQ(k->AssignUser(Bstr(u"OTHER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // Untouched lists: nothing sent, 0.
    ComPtr<IReportGroupInfo> untouched = group(u"SALES");
    server->clearRequestLog();
    ASSERT_EQ(untouched->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_TRUE(server->requestLog().empty());
    // Users assigned to a group: both lists sent.
    ASSERT_EQ(k->AssignUser(Bstr(u"OTHER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(k->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ComPtr<IReportGroupInfo> again = group(u"SALES");
    std::vector<std::string> users;
    for (HRESULT hr = again->GetFirstUserID(&name, &istat); hr == win::S_OK && istat == 0;
         hr = again->GetNextUserID(&name, &istat))
        users.push_back(ansi(name));
    EXPECT_EQ(users, (std::vector<std::string>{"CLERK", "OTHER"}));

    // Exact lookups.
    EXPECT_FALSE(group(u"sales"));
    EXPECT_FALSE(group(u"SAL"));
}

TEST_F(AdministrationTest, UserProfileInfoAndTheEnumerations)
{
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetUserProfileInfo(Bstr(u"CLERK").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ComPtr<IUserProfileInfo> clerk = objectIn<IUserProfileInfo>(out);
    Variant name;
    EXPECT_EQ(clerk->GetNextGroupName(&name, &istat), kHrNotLoggedOn);
    ASSERT_EQ(clerk->GetFirstGroupName(&name, &istat), win::S_OK);
    EXPECT_EQ(ansi(name), "SALES");
    ASSERT_EQ(clerk->AssignReportGroup(Bstr(u"SALES").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(clerk->AssignReportGroup(Bstr(u"L2500").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(clerk->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(client->GetUserProfileInfo(Bstr(u"CLER").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    std::vector<std::string> ids;
    EXPECT_EQ(client->GetNextUserProfileInfo(&out, &istat), kHrInvalidSequence);
    for (HRESULT hr = client->GetFirstUserProfileInfo(&out, &istat); hr == win::S_OK && istat == 0;
         hr = client->GetNextUserProfileInfo(&out, &istat)) {
        Bstr id;
        objectIn<IUserProfileInfo>(out)->get_UserID(id.out());
        ids.push_back(id.toAnsi());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"ADMIN", "CLERK", "OTHER"}));

    std::vector<std::string> groups;
    for (HRESULT hr = client->GetFirstReportGroupInfo(&out, &istat); hr == win::S_OK && istat == 0;
         hr = client->GetNextReportGroupInfo(&out, &istat)) {
        Bstr n;
        objectIn<IReportGroupInfo>(out)->get_Name(n.out());
        groups.push_back(n.toAnsi());
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"L2500", "SALES"}));

    std::size_t profiles = 0;
    for (HRESULT hr = client->GetFirstReportProfileInfo(&out, &istat);
         hr == win::S_OK && istat == 0; hr = client->GetNextReportProfileInfo(&out, &istat))
        ++profiles;
    EXPECT_EQ(profiles, static_cast<std::size_t>(kGroupProfiles + 3)); // + LEDGER, V999, V998
    ASSERT_EQ(client->GetLastReportProfileInfo(&out, &istat), win::S_OK);
    Bstr last;
    objectIn<IReportProfileInfo>(out)->get_Name(last.out());
    EXPECT_EQ(last.str(), u"V999");
    ASSERT_EQ(client->GetReportProfileInfo(Bstr(u"LEDGER").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(client->GetReportProfileInfo(Bstr(u"LEDG").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    // A new group: its profiles before its name.
    ASSERT_EQ(client->CreateReportGroupInfo(&out, &istat), win::S_OK);
    ComPtr<IReportGroupInfo> created = objectIn<IReportGroupInfo>(out);
    server->clearRequestLog();
    ASSERT_EQ(created->AssignReportProfile(Bstr(u"LEDGER").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_TRUE(server->requestLog().empty());
    created->put_Name(Bstr(u"NEWGRP  ").get());
    Bstr createdName;
    created->get_Name(createdName.out());
    EXPECT_EQ(createdName.str(), u"NEWGRP");
}

TEST_F(AdministrationTest, ImportRecycleFileExistsAndMasterIndexData)
{
    std::int32_t istat = 9;
    // The import's outcome: only 27 is a completed import.
    qvtest::TempDir files;
    const std::string path = files.path() + "/in.txt";
    std::ofstream(path) << "line\n";
    for (const std::uint16_t status : {std::uint16_t{0}, std::uint16_t{27}}) {
        server->addHandler(testserver::Port::Logon, administration::kImportFile,
                           [status](testserver::RequestContext&) {
                               testserver::Reply r =
                                   testserver::Reply::final(administration::kImportFile, status);
                               r.then(r.frames.front());
                               return r;
                           });
        ASSERT_EQ(client->ImportFile(Bstr::fromAnsi(path).get(), Bstr(u"A").get(), Bstr(u"T").get(),
                                     80, Variant(u"IMP"), Variant(u"LEDGER"), &istat),
                  win::S_OK);
        EXPECT_EQ(istat, status == 27 ? 0 : -1);
    }
    // Only the base name travels.
    EXPECT_EQ(server->requestLog().back().reader().text(12 + 9, 256), "in.txt");
    // A file that cannot be read: nothing sent.
    server->clearRequestLog();
    ASSERT_EQ(client->ImportFile(Bstr::fromAnsi(files.path() + "/missing").get(), Bstr(u"A").get(),
                                 Bstr(u"T").get(), 80, Variant::missing(), Variant::missing(),
                                 &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());

    // Recycling refused (no such version): -1.
    ASSERT_EQ(client->RecycleReport(Bstr(u"LEDGER").get(), 999, Variant(u"V998"), &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(client->RecycleReport(Bstr(u"LEDGER").get(), 1, Variant(u"V998"), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    // FileExists of another type sends nothing.
    std::int32_t exists = 7;
    server->clearRequestLog();
    ASSERT_EQ(client->FileExists(Bstr(u"x").get(), 2, &exists, &istat), win::S_OK);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());

    // Master index data: a full page of 1000 rows asks again, 999 rows do not.
    const auto walk = [&](const char16_t* id) {
        Variant row;
        std::size_t rows = 0;
        for (HRESULT hr = client->GetFirstMasterIndexData(Bstr(id).get(), &row, nullptr, &istat);
             hr == win::S_OK && istat == 0; hr = client->GetNextMasterIndexData(&row, &istat))
            ++rows;
        return rows;
    };
    server->clearRequestLog();
    EXPECT_EQ(walk(u"M999"), 1000u);
    EXPECT_EQ(sent(catalogue::kNextMasterIndexData), 1u);
    server->clearRequestLog();
    EXPECT_EQ(walk(u"M998"), 999u);
    EXPECT_EQ(sent(catalogue::kNextMasterIndexData), 0u);
    Variant row;
    Variant number(std::int32_t{5});
    EXPECT_EQ(client->GetFirstMasterIndexData(Bstr(u"M998").get(), &row, &number, &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Invalid criteria collection");
    IDispatch* none = nullptr;
    Variant byRef;
    byRef.vt = VT_BYREF | VT_DISPATCH;
    byRef.ppdispVal = &none;
    ASSERT_EQ(client->GetFirstMasterIndexData(Bstr(u"M998").get(), &row, &byRef, &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
}

// The master index data rows, paged from the server's position: a page shorter than 1000
// ends the walk only in the direction it was fetched, and a fetch that found nothing leaves
// the server a page beyond the rows held. Each key is met once, both ways, from either end.
TEST_F(AdministrationTest, MasterIndexDataWalksEveryKeyOnceBothWays)
{
    server->inspect([](testserver::ServerState& s) {
        testserver::addGeneratedMasterIndex(s.catalogue, 1005);
        testserver::addGeneratedMasterIndex(s.catalogue, 2000);
    });
    for (const int count : {1005, 2000}) {
        SCOPED_TRACE(count);
        const Bstr id = Bstr::fromAnsi("M" + std::to_string(count));
        std::int32_t istat = -1;
        Variant row;
        // Keys from the step until the status ends the walk, the one the position starts on
        // included.
        const auto keys = [&](HRESULT start, bool forward) {
            std::vector<std::string> met;
            for (HRESULT hr = start; hr == win::S_OK && istat == 0;
                 hr = forward ? client->GetNextMasterIndexData(&row, &istat)
                              : client->GetPrevMasterIndexData(&row, &istat))
                met.push_back(Bstr::copyOf(row.bstrVal).toAnsi());
            return met;
        };
        const std::vector<std::string> forward =
            keys(client->GetFirstMasterIndexData(id.get(), &row, nullptr, &istat), true);
        // The generated keys, and the one every version holds.
        ASSERT_EQ(forward.size(), static_cast<std::size_t>(count) + 1);
        EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
        EXPECT_EQ(std::adjacent_find(forward.begin(), forward.end()), forward.end());
        std::vector<std::string> back = keys(client->GetPrevMasterIndexData(&row, &istat), false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, std::vector<std::string>(forward.begin(), forward.end() - 1))
            << "from the last key back to the first";

        std::vector<std::string> fromLast =
            keys(client->GetLastMasterIndexData(id.get(), &row, nullptr, &istat), false);
        std::reverse(fromLast.begin(), fromLast.end());
        EXPECT_EQ(fromLast, forward);
        const std::vector<std::string> onward =
            keys(client->GetNextMasterIndexData(&row, &istat), true);
        EXPECT_EQ(onward, std::vector<std::string>(forward.begin() + 1, forward.end()))
            << "from the first key on to the last";
    }
}

TEST_F(AdministrationTest, AnImportOpensTheLocalFileByItsOwnNameAndSendsItsNameInTheCodePage)
{
    server->addHandler(
        testserver::Port::Logon, administration::kImportFile, [](testserver::RequestContext&) {
            testserver::Reply r = testserver::Reply::final(administration::kImportFile, 27);
            r.then(r.frames.front());
            return r;
        });
    // Folders of any name; the file names are what travels.
    qvtest::TempDir files;
    const std::string folder =
        files.path() + "/M\xC3\xA4rz/\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82\xD1\x8B";
    std::filesystem::create_directories(folder);
    const std::string latin = folder + "/B\303\274cher.TXT";
    const std::string cyrillic = folder + "/\320\236\321\202\321\207\321\221\321\202.TXT";
    for (const std::string& path : {latin, cyrillic})
        std::ofstream(path, std::ios::binary) << "abc";
    std::int32_t istat = 9;
    server->clearRequestLog();
    ASSERT_EQ(client->ImportFile(Bstr::fromUtf8(latin).get(), Bstr(u"1").get(), Bstr(u"2").get(), 0,
                                 Variant(u"IMP"), Variant(u"LEDGER"), &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(server->requestLog().size(), 1u);
    // The first chunk is the last: both flags, the size, the header block, the data. The
    // name is "B", the u-umlaut as its one code page byte 0xFC, "cher.TXT".
    const std::string name = qvtest::fromHex("42 fc 63 68 65 72 2e 54 58 54");
    EXPECT_BYTES_EQ(qvtest::fromHex("01 00 00 00  01 00 00 00  03 00 00 00") +
                        qvtest::field("IMP", 9) + qvtest::field(name, 256) +
                        qvtest::field("LEDGER", 8) + qvtest::fromHex("32 31  00 00 00 00") + "abc",
                    server->requestLog().back().fields());

    // A name the code page has no characters for is not sent with them replaced.
    server->clearRequestLog();
    ASSERT_EQ(client->ImportFile(Bstr::fromUtf8(cyrillic).get(), Bstr(u"1").get(), Bstr(u"2").get(),
                                 0, Variant(u"IMP"), Variant(u"LEDGER"), &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());

    // A backslash is a character of the name here, not a folder: "A\B.TXT" is neither sent
    // as "B.TXT" nor as a name the server would take for a folder and a file.
    const std::string backslashed = folder + "/A\\B.TXT";
    std::ofstream(backslashed, std::ios::binary) << "abc";
    std::ofstream(folder + "/B.TXT", std::ios::binary) << "other";
    istat = 9;
    ASSERT_EQ(client->ImportFile(Bstr::fromUtf8(backslashed).get(), Bstr(u"1").get(),
                                 Bstr(u"2").get(), 0, Variant(u"IMP"), Variant(u"LEDGER"), &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());

    // A line break would split the server's record of the name: not sent either.
    const std::string broken = folder + "/LINE\nBREAK.TXT";
    std::ofstream(broken, std::ios::binary) << "abc";
    istat = 9;
    ASSERT_EQ(client->ImportFile(Bstr::fromUtf8(broken).get(), Bstr(u"1").get(), Bstr(u"2").get(),
                                 0, Variant(u"IMP"), Variant(u"LEDGER"), &istat),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());
}

// A file that cannot be sent as the user's own whole file is refused before anything goes, and
// the istat says why: a link another user planted (to a file only the user may read), a pipe,
// and a file larger than the 4 GB an import announces its size in.
TEST_F(AdministrationTest, AnImportRefusesAFileItCannotSendWholeAndSaysWhy)
{
    qvtest::TempDir files;
    const std::string secret = files.write("secret", "SECRET");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::string big = files.file("BIG.TXT");
    std::ofstream(big, std::ios::binary) << "x";
    const bool sparse = ::truncate(big.c_str(), 5LL << 30) == 0;
    const std::string pipe = files.file("PIPE.TXT");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = files.file("LINKED.TXT");
    ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
    const bool othersLink = ::lchown(link.c_str(), 4242, 4242) == 0;
    const struct {
        std::string path;
        bool made;
        std::int32_t istat;
    } cases[] = {
        {link, othersLink, kImportFileOthersLink},
        {pipe, true, kImportFileNotOrdinary},
        {big, sparse, kImportFileTooLarge},
    };
    for (const auto& c : cases) {
        if (!c.made) continue;
        server->clearRequestLog();
        std::int32_t istat = 9;
        ASSERT_EQ(client->ImportFile(Bstr::fromUtf8(c.path).get(), Bstr(u"1").get(),
                                     Bstr(u"2").get(), 0, Variant(u"IMP"), Variant(u"LEDGER"),
                                     &istat),
                  win::S_OK)
            << c.path;
        EXPECT_EQ(istat, c.istat) << c.path;
        EXPECT_TRUE(server->requestLog().empty()) << c.path;
    }
}

// A logon the server ends while it is used (its user disabled, or deleted) tells why from
// the first request refused so on; until then, and for any other refusal, it holds.
TEST_F(AdministrationTest, ALogonTheServerEndedSaysWhy)
{
    std::int32_t logonEnd = -1;
    ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
    EXPECT_EQ(logonEnd, 0);
    Variant out;
    std::int32_t istat = 9;
    // A plain refusal ends no logon.
    EXPECT_EQ(client->GetReportGroupInfo(Bstr(u"NOSUCH").get(), &out, &istat), win::S_OK);
    EXPECT_NE(istat, 0);
    ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
    EXPECT_EQ(logonEnd, 0);

    server->inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    istat = 0;
    const HRESULT disabled = client->GetLogonDefaults(&out, &istat);
    EXPECT_TRUE(win::FAILED(disabled) || istat != 0);
    ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
    EXPECT_EQ(logonEnd, 14) << "the user id is disabled";
    // Enabled again, the server still wants a new logon: the logon stays ended.
    server->inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = false; });
    istat = 0;
    const HRESULT enabled = client->GetLogonDefaults(&out, &istat);
    EXPECT_TRUE(win::FAILED(enabled) || istat != 0);
    ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
    EXPECT_EQ(logonEnd, 14);
}

// The logon's connection stands until a request goes unanswered: a refusal leaves it, a
// dropped connection or a reply cut short ends it, and no later request opens it again.
TEST_F(AdministrationTest, TheLogonSaysWhetherItsConnectionStands)
{
    for (const testserver::FaultKind kind :
         {testserver::FaultKind::Drop, testserver::FaultKind::ShortFrame}) {
        const auto fresh = com::makeObject<qvlink::CClient>();
        std::int32_t connected = -1;
        ASSERT_EQ(fresh->IsConnected(&connected), win::S_OK);
        EXPECT_EQ(connected, 0) << "before a logon";
        std::int32_t logon = 9;
        ASSERT_EQ(fresh->LogonLanClient(Bstr(u"TEST").get(), Bstr(u"ADMIN").get(),
                                        Bstr(u"admin1").get(), Variant::missing(),
                                        Variant::missing(), &logon),
                  win::S_OK);
        ASSERT_EQ(logon, 0);
        ASSERT_EQ(fresh->IsConnected(&connected), win::S_OK);
        EXPECT_EQ(connected, 1);
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(fresh->GetReportGroupInfo(Bstr(u"NOSUCH").get(), &out, &istat), win::S_OK);
        EXPECT_NE(istat, 0);
        ASSERT_EQ(fresh->IsConnected(&connected), win::S_OK);
        EXPECT_EQ(connected, 1) << "a refusal leaves the connection";

        server->injectFault(testserver::Fault::of(kind).onPort(testserver::Port::Logon));
        istat = 0;
        EXPECT_TRUE(win::FAILED(fresh->GetLogonDefaults(&out, &istat)) || istat != 0);
        ASSERT_EQ(fresh->IsConnected(&connected), win::S_OK);
        EXPECT_EQ(connected, 0);
        istat = 0;
        EXPECT_TRUE(win::FAILED(fresh->GetLogonDefaults(&out, &istat)) || istat != 0);
        ASSERT_EQ(fresh->IsConnected(&connected), win::S_OK);
        EXPECT_EQ(connected, 0) << "nothing connects it again";
    }
}
