// The objects over an open report and the session, against the stand-in server: pages and
// their notes, index pages and their values, index definition collections, and a report
// profile's group assignments and the logon defaults.
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CIndexDefCollection.h"
#include "qvlink/automation/CIndexPage.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CReportPage.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/MemberErrors.h"

#include "platform/com/AnsiTextInPlace.h"
#include "platform/com/DispatchDriver.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/CodePage.h"
#include "qvlink/automation/tests/LastErrorText.h"
#include "qvlink/core/tests/ReportServerFixture.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;

namespace {

// Drives the automation objects both by direct calls and by dispatch id through DispatchDriver,
// then checks the outcome in the server's request log or state. PageObjects opens a report per
// test and binds page objects to it; ProfileGroups puts a server with a long group list in place
// of the plain one and logs on a clerk. Many members answer twice, with an HRESULT for the call
// and an istat for the outcome, so istat is often preset to 7 to show that it was written. Faults
// and the request log belong to the shared server, so a fault is injected just before the request
// it is meant for, and the log is cleared once the preparing requests are over.
class PageObjects : public qvtest::ReportServerTest {
protected:
    // GetPage also makes page n the report's current page, so the last object made decides where
    // the report stands. The Bind check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    ComPtr<CReportPage> pageObject(const std::shared_ptr<CQuivReport>& report, std::uint32_t n)
    {
        ComPtr<CReportPage> page = makeObject<CReportPage>();
        EXPECT_TRUE(page->Bind(report->GetPage(n), report));
        return page;
    }
};

} // namespace

TEST_F(PageObjects, NotesLandOnTheObjectsOwnPage)
{
    const std::shared_ptr<CQuivReport> report = open();
    ComPtr<CReportPage> three = pageObject(report, 3);
    // Fetched last, so page 7 is current when the note is saved through the object for page 3. The
    // save must select page 3 first, or the note would land on page 7.
    ComPtr<CReportPage> seven = pageObject(report, 7);
    std::int32_t istat = 7;
    ASSERT_EQ(three->SaveAnnotation(Bstr(u"on three").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(report->GetPageNumsWithAnnot(0), (std::vector<std::int32_t>{3}));

    // Through the other object: its own page has none; then each reads its own.
    Variant note(u"unchanged");
    // The out value goes in holding text, so the empty string found afterwards shows that it was
    // replaced. A page without a note answers istat 0 and an empty BSTR, not an error.
    ASSERT_EQ(seven->GetAnnotation(&note, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(note.vt, VT_BSTR);
    EXPECT_EQ(bstrView(note.bstrVal), u"");
    DispatchDriver late(static_cast<IDispatch*>(three.get()));
    Variant threeNote;
    // In a late-bound call the istat comes back as the call's return value, so the note is the one
    // argument passed.
    EXPECT_EQ(late.call<std::int32_t>(dispidOf<IReportPage>("GetAnnotation"), &threeNote).value, 0);
    EXPECT_EQ(bstrView(threeNote.bstrVal), u"on three");

    // A page already current is not asked for again.
    ASSERT_NE(report->GetPage(3), nullptr);
    // Cleared after page 3 was made current, so the single request counted below is the delete
    // itself, with no page request before or after it.
    server->clearRequestLog();
    ASSERT_EQ(three->DeleteAnnotation(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(reportRequests().size(), 1u);
    EXPECT_TRUE(report->GetPageNumsWithAnnot(0)->empty());

    // The page cannot be selected: no note request, -1.
    server->injectFault(testserver::Fault::answering(99).onPort(testserver::Port::Report));
    // Page 3 is current, so the first request here is the one for page 7, and the fault falls on
    // it. A refusal by the server still returns S_OK and shows in istat. Had the note been sent
    // regardless, it would have landed on page 3, which the empty list rules out.
    ASSERT_EQ(seven->SaveAnnotation(Bstr(u"lost").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(report->GetPageNumsWithAnnot(0)->empty());
}

// A note of a page other than the current one goes to its page first: when that request gets
// no answer, the note was never sent, and the member does not say the server did not answer
// it, which a caller would tell as a note that may have been stored. The walk stands on
// another page to go back to afterwards, or on none (the last page request was refused), so
// that the page request is the member's last.
TEST_F(PageObjects, ANoteWhosePageGotNoAnswerIsNotReportedAsSentUnanswered)
{
    for (const bool refusedBefore : {false, true}) {
        SCOPED_TRACE(refusedBefore ? "no current page" : "page 7 current");
        const std::shared_ptr<CQuivReport> report = open();
        ComPtr<CReportPage> three = pageObject(report, 3);
        if (refusedBefore)
            server->injectFault(testserver::Fault::answering(99)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(reportop::kGetPage));
        // A refused request gives null and leaves the report without a current page: CurrentPage()
        // is then 0, not the 3 that pageObject had selected.
        EXPECT_EQ(report->GetPage(7) == nullptr, refusedBefore);
        ASSERT_EQ(report->CurrentPage(), refusedBefore ? 0u : 7u);
        // The log is cleared and the drop injected after GetPage(7), so that both concern the page
        // request made by the note member alone.
        server->clearRequestLog();
        server->injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kGetPage));
        std::int32_t istat = 7;
        // A lost connection fails the call itself, unlike a refusal, which returns S_OK with istat
        // -1.
        EXPECT_TRUE(win::FAILED(three->SaveAnnotation(Bstr(u"lost").get(), &istat)));
        EXPECT_NE(lastErrorText(), u"The server did not answer");
        const std::vector<std::uint8_t> sent = reportOpcodes();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), reportop::kSaveAnnotation), 0);
    }
}

TEST_F(PageObjects, PageValuesAndUnboundPages)
{
    const std::shared_ptr<CQuivReport> report = open();
    ComPtr<CReportPage> page = pageObject(report, 9);
    const std::string expected = qvtest::ledgerPages().page(9);
    DispatchDriver late(static_cast<IDispatch*>(page.get()));
    const std::u16string data = late.get<std::u16string>(dispidOf<IReportPage>("Data")).value;
    EXPECT_EQ(data.size(), expected.size());
    // Building the UTF-16 string from the bytes widens each one unchanged, which matches the
    // converted text as long as these characters are plain ASCII.
    EXPECT_EQ(data.substr(0, 20), std::u16string(expected.begin(), expected.begin() + 20));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportPage>("Number")).value, 9);
    // A page fetched by number has no search hit, so its offset is -1.
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportPage>("Offset")).value, -1);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportPage>("Length")).value,
              static_cast<std::int32_t>(expected.size()));

    ComPtr<CReportPage> unbound = makeObject<CReportPage>();
    // Bind needs both the page and the report; with either one null it returns false and the
    // object stays unbound.
    EXPECT_FALSE(unbound->Bind(nullptr, report));
    EXPECT_FALSE(unbound->Bind(report->GetPage(1), nullptr));
    std::int32_t number = -5;
    // On an unbound object the number reads as 0 with S_OK, while the note member below raises and
    // sets istat to -1.
    EXPECT_EQ(unbound->get_Number(&number), win::S_OK);
    EXPECT_EQ(number, 0);
    std::int32_t istat = 7;
    Variant note;
    EXPECT_EQ(unbound->GetAnnotation(&note, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lastErrorText(), u"Report page object not initialized");

    // A text search page keeps the hit's position.
    ComPtr<CReportPage> hit = makeObject<CReportPage>();
    ASSERT_TRUE(hit->BindTextSearch(report, "page total", 0, 0, 50, 1, 1, 80));
    std::int32_t offset = -1;
    hit->get_Offset(&offset);
    // The offset was preset to -1, which is also the value for a page without a hit, so a value
    // from 0 up can only come from the search.
    EXPECT_GE(offset, 0);
    ComPtr<CReportPage> miss = makeObject<CReportPage>();
    EXPECT_FALSE(miss->BindTextSearch(report, "no such text anywhere", 1, 1, 1, 0, 1, 80));
}

// Both kinds of page object a viewer shows hand a host in the same process their own bytes,
// whose conversion is exactly their Data; an unbound one has none to hand (its Data raises).
TEST_F(PageObjects, EveryKindOfPageHandsItsOwnBytesAsItsDataConvertsThem)
{
    std::shared_ptr<CQuivReport> report = open();
    ASSERT_EQ(report->OpenIndex(1), 0);
    ComPtr<CIndexPage> indexPage = makeObject<CIndexPage>();
    ASSERT_TRUE(indexPage->Bind(report->GetFirstIndexPage(nullptr), report));
    // Each row pairs a bound object with an unbound one of the same kind and carries that
    // interface's own id for Data, so one loop can check both kinds.
    const struct {
        const char* kind;
        ComPtr<IDispatch> bound;
        ComPtr<IDispatch> unbound;
        DISPID data;
    } pages[] = {
        {"report page", ComPtr<IDispatch>(static_cast<IDispatch*>(pageObject(report, 9).get())),
         ComPtr<IDispatch>(static_cast<IDispatch*>(makeObject<CReportPage>().get())),
         dispidOf<IReportPage>("Data")},
        {"index page", ComPtr<IDispatch>(static_cast<IDispatch*>(indexPage.get())),
         ComPtr<IDispatch>(static_cast<IDispatch*>(makeObject<CIndexPage>().get())),
         dispidOf<IIndexPage>("Data")},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.kind);
        const auto inPlace = page.bound.as<IAnsiTextInPlace>();
        ASSERT_TRUE(inPlace);
        const char* bytes = nullptr;
        std::int32_t length = -1;
        ASSERT_EQ(inPlace->GetAnsiText(&bytes, &length), win::S_OK);
        // The view points at the bytes handed out by the object and takes its size from the
        // returned length, not from a terminator. The row keeps the object alive while the view is
        // in use.
        const std::string_view text(bytes, static_cast<std::size_t>(length));
        EXPECT_GT(length, 0);
        EXPECT_EQ(win::ansiToUtf16(text),
                  DispatchDriver(page.bound).get<std::u16string>(page.data).value);
        EXPECT_EQ(inPlace->GetAnsiText(nullptr, &length), win::E_POINTER);

        // An unbound page still offers the interface; it is the call that fails. The pointer and
        // length are preset to non-empty values to show that the failing call resets both.
        const auto none = page.unbound.as<IAnsiTextInPlace>();
        ASSERT_TRUE(none);
        bytes = "x";
        length = 5;
        EXPECT_EQ(none->GetAnsiText(&bytes, &length), win::E_FAIL);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0);
    }
}

TEST_F(PageObjects, IndexPageFieldsAndAValueThatOutlivesIt)
{
    std::shared_ptr<CQuivReport> report = open();
    ASSERT_EQ(report->OpenIndex(1), 0);
    auto found = report->GetFirstIndexPage(nullptr);
    ASSERT_TRUE(found);
    // The row and key are read before the page is moved into Bind, after which found no longer
    // holds it.
    const int row = found->Row(1);
    const std::string key = found->IndexValue().Value();
    ComPtr<CIndexPage> page = makeObject<CIndexPage>();
    ASSERT_TRUE(page->Bind(std::move(found), report));

    DispatchDriver late(static_cast<IDispatch*>(page.get()));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("Row"), std::int32_t{1}).value, row);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("Column"), std::int32_t{1}).value, 1);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("FirstFieldLength")).value, 10);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("FieldLength"), std::int32_t{1}).value,
              10);
    // Field numbers run from 1 to 5. Field 2 is in range but has no position here and gives 0,
    // while 0, 6 and -1 lie outside and give -1.
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("Row"), std::int32_t{2}).value, 0);
    for (std::int32_t outside : {0, 6, -1})
        EXPECT_EQ(late.get<std::int32_t>(dispidOf<IIndexPage>("Row"), outside).value, -1);

    ComPtr<IDispatch> value;
    // The value object is taken while the page is bound, then the test lets go of both page and
    // report. The key read afterwards must come from what the value object itself keeps alive.
    ASSERT_EQ(page->GetIndexValue(value.out()), win::S_OK);
    page.reset();
    report.reset();
    DispatchDriver valueLate(value);
    EXPECT_EQ(valueLate.get<std::u16string>(dispidOf<IIndexVal>("IndexValue")).value,
              std::u16string(key.begin(), key.end()));

    ComPtr<CIndexPage> unbound = makeObject<CIndexPage>();
    std::int32_t n = 0;
    unbound->get_Row(1, &n);
    EXPECT_EQ(n, -1);
    unbound->get_FirstFieldLength(&n);
    EXPECT_EQ(n, -1);
    unbound->get_Offset(&n);
    EXPECT_EQ(n, 0);
    // A non-null dummy shows that the failing call sets the out pointer to null. It is a raw
    // pointer because a ComPtr would try to release an address that is no object.
    IDispatch* none = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(unbound->GetIndexValue(&none), win::DISP_E_EXCEPTION);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(lastErrorText(), u"Index page object not initialized");
}

TEST_F(PageObjects, IndexDefinitionCollections)
{
    ComPtr<CIndexDefCollection> empty = makeObject<CIndexDefCollection>();
    std::int32_t count = -1;
    // A collection that was never filled counts 0 with S_OK, but asking it for an item or an
    // enumerator is refused with E_POINTER.
    EXPECT_EQ(empty->get_Count(&count), win::S_OK);
    EXPECT_EQ(count, 0);
    Variant item;
    EXPECT_EQ(empty->get_Item(1, &item), win::E_POINTER);
    ComPtr<IUnknown> enumerator;
    EXPECT_EQ(empty->get__NewEnum(enumerator.out()), win::E_POINTER);

    ComPtr<CIndexDefCollection> ofVersion = makeObject<CIndexDefCollection>();
    {
        // The test's hold on the report ends with this block, so the checks below rely on what
        // Fill left in the collection.
        const std::shared_ptr<CQuivReport> report = open();
        ASSERT_TRUE(ofVersion->Fill(*report));
    }
    ComPtr<CIndexDefCollection> ofProfile = makeObject<CIndexDefCollection>();
    ASSERT_TRUE(ofProfile->Fill(*session, "LEDGER"));
    EXPECT_FALSE(makeObject<CIndexDefCollection>()->Fill(*session, "NOSUCH"));
    for (CIndexDefCollection* collection : {ofVersion.get(), ofProfile.get()}) {
        DispatchDriver late(static_cast<IDispatch*>(collection));
        // The ids are written as numbers here: 2 gives the count, 3 takes an item number counted
        // from 1, and 4 on the item gives its name. With three definitions, item 4 is the first
        // one outside; the call raises, and E_INVALIDARG is in the error's scode.
        EXPECT_EQ(late.get<std::int32_t>(2).value, 3);
        const Variant second = late.get<Variant>(3, std::int32_t{2}).value;
        ASSERT_EQ(second.vt, VT_DISPATCH);
        EXPECT_EQ(DispatchDriver(second.pdispVal).get<std::u16string>(4).value, u"CUSTOMER DATE");
        const auto outside = late.get<Variant>(3, std::int32_t{4});
        EXPECT_EQ(outside.hr, win::DISP_E_EXCEPTION);
        EXPECT_EQ(outside.error.scode, win::E_INVALIDARG);
    }

    // An IndexDef keeps the collection's list after the collection is gone.
    Variant first;
    ASSERT_EQ(ofVersion->get_Item(1, &first), win::S_OK);
    ofVersion.reset();
    EXPECT_EQ(DispatchDriver(first.pdispVal).get<std::u16string>(4).value, u"ACCOUNT");
}

namespace {

// Enough names that the list does not come in one read. The number also stays within four digits,
// which keeps the padded names in numeric order when sorted as text.
constexpr int kGroups = 1500;

// LEDGER assigned to 1500 report groups G0001 to G1500.
class ProfileGroups : public qvtest::ReportServerTest {
protected:
    // The groups are appended behind the catalogue's own, so it is sorted again before the server
    // takes it over. The server must be started before the logon, which needs it to answer.
    void SetUp() override
    {
        testserver::Catalogue c = testserver::parseCatalogue(qvtest::ledgerCatalogue());
        for (int i = 1; i <= kGroups; ++i)
            c.reportGroups.push_back({groupName(i), {"LEDGER"}, {}});
        testserver::sortCatalogue(c);
        server = std::make_unique<testserver::TestServer>(std::move(c));
        server->start();
        shared = SessionRef(logon("CLERK", "clerk1"));
    }

    static std::string groupName(int i)
    {
        // Seven characters and the terminator: "G" and four digits take six bytes. The zero
        // padding makes G0999 sort before G1000.
        char name[8];
        std::snprintf(name, sizeof name, "G%04d", i);
        return name;
    }

    // Each call gives a new object with a list of its own over the shared session, so a change
    // made through one object is not seen in another until it has been updated on the server.
    ComPtr<CReportProfileInfo> info()
    {
        ComPtr<CReportProfileInfo> object = makeObject<CReportProfileInfo>();
        object->Bind(shared, std::make_unique<CQuivProfile>("LEDGER", "SALES LEDGER"));
        return object;
    }

    // Starts the walk again from the first name and stops at the first failing HRESULT or non-zero
    // istat. A read that fails midway therefore looks like a shorter list, which is why callers
    // check the size.
    static std::vector<std::string> names(CReportProfileInfo& object)
    {
        std::vector<std::string> out;
        Variant name;
        std::int32_t istat = -1;
        for (HRESULT hr = object.GetFirstGroupName(&name, &istat); hr == win::S_OK && istat == 0;
             hr = object.GetNextGroupName(&name, &istat))
            out.push_back(Bstr::copyOf(name.bstrVal).toAnsi());
        return out;
    }

    // The clerk's logon. It can read and edit a list locally, but the server refuses its updates;
    // tests that must store something log on as ADMIN.
    SessionRef shared;
};

} // namespace

TEST_F(ProfileGroups, TheWholeListIsReadBeforeAChange)
{
    ComPtr<CReportProfileInfo> object = info();
    std::int32_t istat = 7;
    // Read in part: the first page only.
    Variant name;
    // Stops after one name, so the object holds an unfinished list when the next call changes it.
    ASSERT_EQ(object->GetFirstGroupName(&name, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(bstrView(name.bstrVal), u"G0001");

    // The rest of the list has to be read before the name is added, or the groups not yet fetched
    // would be missing from it. The trailing blanks are dropped: the name comes back as "ZZZ".
    ASSERT_EQ(object->AssignReportGroup(Bstr(u"ZZZ  ").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    std::vector<std::string> all = names(*object);
    // G0001 to G1500, SALES and the new one, each once.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kGroups + 2));
    // Places count from 0: G1000 is at 999, G1500 at 1499, SALES at 1500 and ZZZ at 1501, which
    // makes 1502 names.
    EXPECT_EQ(all[999], "G1000");
    EXPECT_EQ(all[1000], "G1001");
    EXPECT_EQ(all[kGroups], "SALES");
    EXPECT_EQ(all.back(), "ZZZ");

    ASSERT_EQ(object->AssignReportGroup(Bstr(u"AAA").get(), &istat), win::S_OK);
    // A new name goes to its sorted place, not to the end; ZZZ alone could not have shown the
    // difference.
    EXPECT_EQ(names(*object).front(), "AAA");
    // Assigning a group already in the list, or below unassigning one that is no longer there,
    // gives -1 and changes nothing.
    ASSERT_EQ(object->AssignReportGroup(Bstr(u"G0500").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(object->UnassignReportGroup(Bstr(u"G0500").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(object->UnassignReportGroup(Bstr(u"G0500").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // AAA came in and G0500 went out, so the count is 1502 again.
    EXPECT_EQ(names(*object).size(), static_cast<std::size_t>(kGroups + 2));
}

TEST_F(ProfileGroups, AFailedReadIsNotAnEmptyList)
{
    ComPtr<CReportProfileInfo> object = info();
    // The group list is read over the logon connection, and this fault falls on that read. Taken
    // for an empty list, the failure would leave NEW as the only group, and a later update, which
    // sends the whole list, would drop the others.
    server->injectFault(testserver::Fault::answering(99).onPort(testserver::Port::Logon));
    std::int32_t istat = 7;
    ASSERT_EQ(object->AssignReportGroup(Bstr(u"NEW").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // The next try reads the list and starts from it.
    ASSERT_EQ(object->AssignReportGroup(Bstr(u"NEW").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // 1500 generated groups, SALES and NEW: the failed first try left neither a partial list nor a
    // second NEW.
    EXPECT_EQ(names(*object).size(), static_cast<std::size_t>(kGroups + 2));
}

TEST_F(ProfileGroups, NothingIsSentOrReadWithoutAList)
{
    ComPtr<CReportProfileInfo> object = info();
    server->clearRequestLog();
    std::int32_t istat = 7;
    // No list has been read, so there is nothing to send. The update answers -1 without a request
    // instead of replacing the server's assignments with an empty list.
    ASSERT_EQ(object->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());
    Variant name;
    // Next needs a walk begun with GetFirstGroupName; without one it raises rather than starting
    // the list by itself.
    EXPECT_EQ(object->GetNextGroupName(&name, &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");

    ComPtr<CReportProfileInfo> unbound = makeObject<CReportProfileInfo>();
    Bstr text;
    EXPECT_EQ(unbound->get_Name(text.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Report Profile Information object not initialized");
    // An unbound object fails differently by member: the name raises DISP_E_EXCEPTION, while a
    // list change returns kHrNotLoggedOn with another text.
    EXPECT_EQ(unbound->AssignReportGroup(Bstr(u"X").get(), &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Object has not been initialized.");
}

TEST_F(ProfileGroups, UpdateSendsTheWholeListWithTheNewAssignment)
{
    // LEDGER leaves SALES, so that the server holds exactly the 1500 generated groups.
    const auto ledgerGroups = [&] {
        std::vector<std::string> held;
        // Looks into the server's own state instead of asking through the client, so it shows what
        // was really stored.
        server->inspect([&](testserver::ServerState& state) {
            for (const auto& g : state.catalogue.reportGroups)
                for (const auto& p : g.profiles)
                    if (p == "LEDGER") held.push_back(g.name);
        });
        return held;
    };
    server->inspect([](testserver::ServerState& state) {
        for (auto& g : state.catalogue.reportGroups)
            if (g.name == "SALES") g.profiles.clear();
    });
    ASSERT_EQ(ledgerGroups().size(), static_cast<std::size_t>(kGroups));
    server->inspect([](testserver::ServerState& state) {
        // This assignment is to be stored on the server, so the group is created there first,
        // without profiles. The local-only changes in the other tests do without that.
        state.catalogue.reportGroups.push_back({"NEWGRP", {}, {}});
        testserver::sortCatalogue(state.catalogue);
    });

    ComPtr<CReportProfileInfo> object = makeObject<CReportProfileInfo>();
    // An administrator's session, since the same update from the clerk is refused below.
    object->Bind(SessionRef(logon("ADMIN", "admin1")),
                 std::make_unique<CQuivProfile>("LEDGER", "SALES LEDGER"));
    std::int32_t istat = 7;
    ASSERT_EQ(object->AssignReportGroup(Bstr(u"NEWGRP").get(), &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    DispatchDriver late(static_cast<IDispatch*>(object.get()));
    EXPECT_EQ(late.call<std::int32_t>(dispidOf<IReportProfileInfo>("Update")).value, 0);
    const std::vector<std::string> held = ledgerGroups();
    EXPECT_EQ(held.size(), static_cast<std::size_t>(kGroups + 1));
    EXPECT_EQ(std::count(held.begin(), held.end(), "NEWGRP"), 1);
    // The last generated name shows that the groups beyond the first read were sent too; an update
    // from a partial list would have unassigned them.
    EXPECT_EQ(std::count(held.begin(), held.end(), groupName(kGroups)), 1);

    // A refused update keeps the local list and says so.
    ComPtr<CReportProfileInfo> clerks = info();
    // Unassigning changes the local list and needs no administrator; the refusal comes with
    // Update.
    ASSERT_EQ(clerks->UnassignReportGroup(Bstr(u"G0001").get(), &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(clerks->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(ledgerGroups().size(), static_cast<std::size_t>(kGroups + 1));
    // The clerk's list was read after NEWGRP had been stored, so it held 1501 names and now has
    // 1500, while the server still has 1501.
    EXPECT_EQ(names(*clerks).size(), static_cast<std::size_t>(kGroups));
}

TEST_F(ProfileGroups, LogonDefaultsSaveThroughTheSession)
{
    const SessionRef admin(logon("ADMIN", "admin1"));
    ComPtr<CLogonDefaults> defaults = makeObject<CLogonDefaults>();
    std::unique_ptr<CQuivLgnDefaults> held = admin->RetrieveLogonDefaults();
    ASSERT_TRUE(held);
    // Kept before the defaults are moved into the object. This value is never set below, so
    // finding it unchanged after the save shows that untouched settings are sent back as they were
    // read.
    const std::int32_t userIdAsPassword = held->UserIdAsPassword();
    defaults->Bind(admin, std::move(held));
    ASSERT_EQ(defaults->put_PasswordMinLength(8), win::S_OK);
    ASSERT_EQ(defaults->put_IdleLogoffTime(15), win::S_OK);
    ASSERT_EQ(defaults->put_PasswordNeverExpires(0), win::S_OK);
    DispatchDriver late(static_cast<IDispatch*>(defaults.get()));
    EXPECT_EQ(late.call<std::int32_t>(dispidOf<ILogonDefaults>("Save")).value, 0);
    // Read anew from the server, so the values checked are the stored ones and not those held by
    // the object.
    const std::unique_ptr<CQuivLgnDefaults> saved = admin->RetrieveLogonDefaults();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PasswordMinLength(), 8);
    EXPECT_EQ(saved->IdleLogoffTime(), 15);
    EXPECT_EQ(saved->PasswordNeverExpires(), 0);
    EXPECT_EQ(saved->UserIdAsPassword(), userIdAsPassword);

    // A user who is no administrator is refused; the server keeps what it had.
    ComPtr<CLogonDefaults> clerks = makeObject<CLogonDefaults>();
    // Bound to newly made defaults and the clerk's session. The refusal gives S_OK with istat -1,
    // and the length of 8 saved by the administrator must still stand.
    clerks->Bind(shared, std::make_unique<CQuivLgnDefaults>());
    std::int32_t istat = 7;
    ASSERT_EQ(clerks->Save(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(admin->RetrieveLogonDefaults()->PasswordMinLength(), 8);
}
