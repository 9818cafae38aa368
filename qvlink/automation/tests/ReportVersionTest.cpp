// The report version opened through the Client, against the stand-in server: pages both
// ways, index definitions, 2500 index values, index pages with and without criteria, text
// search defaults, notes, the overlay, rights, PDF and e-mail files, and when the version
// is closed on the server.
#include "platform/win/Paths.h"
#include "platform/win/ProgramCacheFolder.h"
#include "qvlink/automation/CReportVersion.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/DispatchDriver.h"
#include "qvlink/core/wire/WireWriter.h"
#include "testserver/Fault.h"
#include "testserver/HandlerTable.h"
#include "testserver/Reply.h"
#include "testserver/ReportContent.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

constexpr int kConnectionWaitMs = 5000;
constexpr int kValues = 2500;

const char* const kPdfPassword = "Open-Sesame 7";

// A step of a walk through a version's pages or index pages.
using WalkStep = HRESULT (IReportVersion::*)(VARIANT*, std::int32_t*);

// The step as a call that drops the page it comes to.
std::function<HRESULT(IReportVersion&, std::int32_t&)> pageStep(WalkStep step)
{
    return [step](IReportVersion& v, std::int32_t& istat) {
        Variant page;
        return (v.*step)(&page, &istat);
    };
}

class ReportVersionTest : public qvtest::VersionTest {
protected:
    void SetUp() override
    {
        start(testserver::parseCatalogue(qvtest::ledgerCatalogue(
            {}, std::string(R"(, {"profile": "LEDGER", "version": 2, "pdfPassword": ")") +
                    kPdfPassword + "\"}")));
    }
    static std::int32_t pageNumber(const Variant& page)
    {
        ComPtr<IReportPage> p = objectIn<IReportPage>(page);
        std::int32_t n = -1;
        if (p) p->get_Number(&n);
        return n;
    }
    // The last request of a kind on the report port.
    testserver::Request lastReport(std::uint8_t opcode) const
    {
        testserver::Request found;
        for (const auto& r : reportRequests())
            if (r.opcode == opcode) found = r;
        return found;
    }
};

} // namespace

TEST_F(ReportVersionTest, OpensThroughTheClientAndWalksPagesBothWays)
{
    ComPtr<IReportVersion> version = openVersion();
    ASSERT_TRUE(version);
    DispatchDriver late(static_cast<IDispatch*>(version.get()));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportVersion>("PageCount")).value, 50);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportVersion>("Version")).value, 1);
    Bstr profile;
    ASSERT_EQ(version->get_profile(profile.out()), win::S_OK);
    EXPECT_EQ(profile.str(), u"LEDGER");

    std::vector<std::int32_t> seen;
    Variant page;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetFirstPage(&page, &istat), win::S_OK);
    seen.push_back(pageNumber(page));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(late.call<std::int32_t>(dispidOf<IReportVersion>("GetNextpage"), &page).value, 0);
        seen.push_back(pageNumber(page));
    }
    ASSERT_EQ(version->GetLastPage(&page, &istat), win::S_OK);
    seen.push_back(pageNumber(page));
    ASSERT_EQ(version->GetPrevPage(&page, &istat), win::S_OK);
    seen.push_back(pageNumber(page));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3, 50, 49}));
    // Past the last page: no page, no object, the VARIANT as it was.
    ASSERT_EQ(version->GetPage(50, &page, &istat), win::S_OK);
    ASSERT_EQ(version->GetNextpage(&page, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(pageNumber(page), 50);

    // The page's text, as an object and as text alone.
    ASSERT_EQ(version->GetPage(7, &page, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    Bstr data;
    ASSERT_EQ(objectIn<IReportPage>(page)->get_Data(data.out()), win::S_OK);
    Variant text;
    ASSERT_EQ(version->GetPageData(7, &text, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(bstrView(text.bstrVal), data.view());
    EXPECT_EQ(data.toAnsi(), std::string(qvtest::ledgerPages().page(7)));
    ASSERT_EQ(version->GetPageData(51, &text, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    // The viewer's font and overlay fields are those of the open reply.
    Bstr font;
    ASSERT_EQ(version->get_FontName(font.out()), win::S_OK);
    EXPECT_EQ(font.str(), u"Courier New");
    std::int32_t n = 0;
    version->get_FontSize(&n);
    EXPECT_EQ(n, 8);
    version->get_OverlayWidth(&n);
    EXPECT_EQ(n, 700);
}

TEST_F(ReportVersionTest, IndexDefinitionsWalkBothWaysAndNeedAStart)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant def;
    std::int32_t istat = 9;
    EXPECT_EQ(version->GetNextIndexDef(&def, &istat), kHrInvalidSequence);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
    std::vector<std::int32_t> numbers;
    for (HRESULT hr = version->GetFirstIndexDef(&def, &istat); hr == win::S_OK && istat == 0;
         hr = version->GetNextIndexDef(&def, &istat)) {
        std::int32_t number = 0;
        objectIn<IIndexDef>(def)->get_IndexNumber(&number);
        numbers.push_back(number);
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_EQ(version->GetLastIndexDef(&def, &istat), win::S_OK);
    ASSERT_EQ(version->GetPrevIndexDef(&def, &istat), win::S_OK);
    std::int32_t number = 0;
    objectIn<IIndexDef>(def)->get_IndexNumber(&number);
    EXPECT_EQ(number, 2);
    // A change through a definition object stays visible to the next walk.
    ASSERT_EQ(objectIn<IIndexDef>(def)->put_Name(Bstr(u"RENAMED").get()), win::S_OK);
    ASSERT_EQ(version->GetFirstIndexDef(&def, &istat), win::S_OK);
    ASSERT_EQ(version->GetNextIndexDef(&def, &istat), win::S_OK);
    Bstr name;
    objectIn<IIndexDef>(def)->get_Name(name.out());
    EXPECT_EQ(name.str(), u"RENAMED");
}

// The index definition members and the user's template list take an out value of any
// type: one that holds something other than an object is cleared and given the object.
TEST_F(ReportVersionTest, AnOutValueOfAnotherTypeIsClearedAndGetsTheObject)
{
    ComPtr<IReportVersion> version = openVersion();
    using Member = HRESULT (IReportVersion::*)(VARIANT*, std::int32_t*);
    const std::pair<const char*, Member> members[] = {
        {"GetFirstIndexDef", &IReportVersion::GetFirstIndexDef},
        {"GetNextIndexDef", &IReportVersion::GetNextIndexDef},
        {"GetLastIndexDef", &IReportVersion::GetLastIndexDef},
        {"GetPrevIndexDef", &IReportVersion::GetPrevIndexDef},
        {"CreateUserExportTemplateList", &IReportVersion::CreateUserExportTemplateList},
    };
    for (const Variant& held : {Variant(std::int32_t{5}), Variant(u"held before")}) {
        for (const auto& [name, member] : members) {
            SCOPED_TRACE(name);
            Variant out(held);
            std::int32_t istat = 9;
            ASSERT_EQ(((*version).*member)(&out, &istat), win::S_OK);
            EXPECT_EQ(istat, 0);
            ASSERT_EQ(out.vt, VT_DISPATCH);
            EXPECT_NE(out.pdispVal, nullptr);
        }
    }
}

TEST_F(ReportVersionTest, TwoThousandFiveHundredIndexValuesPageByPage)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant value;
    std::int32_t istat = 9;
    EXPECT_EQ(version->GetNextIndex(&value, &istat), kHrInvalidSequence);
    Variant none;
    server->clearRequestLog();
    ASSERT_EQ(version->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ComPtr<IIndexVal> first = objectIn<IIndexVal>(value);
    Bstr firstKey;
    first->get_IndexValue(firstKey.out());
    int count = 1;
    std::u16string lastKey;
    while (version->GetNextIndex(&value, &istat) == win::S_OK && istat == 0) {
        ++count;
        Bstr key;
        objectIn<IIndexVal>(value)->get_IndexValue(key.out());
        EXPECT_LT(lastKey, key.str());
        lastKey = key.str();
    }
    EXPECT_EQ(count, kValues);
    // Three pages and the one that found nothing; a repeated step asks again.
    EXPECT_EQ(countReport(reportop::kIndexListEx), 4u);
    ASSERT_EQ(version->GetNextIndex(&value, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(countReport(reportop::kIndexListEx), 5u);
    // Backwards over the page edge from the last value.
    ASSERT_EQ(version->GetLastIndex(1, &none, &value, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    int back = 1;
    while (version->GetPrevIndex(&value, &istat) == win::S_OK && istat == 0)
        ++back;
    EXPECT_EQ(back, kValues);

    // A value taken from the first page outlives later pages and the version itself.
    version = nullptr;
    Bstr still;
    ASSERT_EQ(first->get_IndexValue(still.out()), win::S_OK);
    EXPECT_EQ(still.str(), firstKey.str());
    EXPECT_FALSE(firstKey.str().empty());
}

// A key browse whose second batch is refused does not end at the 1000th key: the step
// raises, and the same step once the refusal is over goes on with the 1001st.
TEST_F(ReportVersionTest, ARefusedBatchOfKeysIsNoEndOfTheKeys)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant value, none;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
    for (int i = 1; i < 1000; ++i)
        ASSERT_EQ(version->GetNextIndex(&value, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    Bstr thousandth;
    objectIn<IIndexVal>(value)->get_IndexValue(thousandth.out());
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "refused");
        if (dropped) {
            // A connection that dropped never comes back: the version is opened again and
            // walked to the same key.
            version = openVersion();
            ASSERT_EQ(version->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
            for (int i = 1; i < 1000; ++i)
                ASSERT_EQ(version->GetNextIndex(&value, &istat), win::S_OK);
        }
        server->injectFault((dropped ? testserver::Fault::of(testserver::FaultKind::Drop)
                                     : testserver::Fault::answering(44))
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kIndexListEx));
        istat = 9;
        EXPECT_EQ(version->GetNextIndex(&value, &istat), win::DISP_E_EXCEPTION);
        EXPECT_EQ(istat, -1);
        EXPECT_EQ(lastErrorText(),
                  dropped ? u"The server did not send the list" : u"The list could not be read");
    }
    // Refused once, then answered: the walk goes on past the 1000th key.
    ComPtr<IReportVersion> again = openVersion();
    ASSERT_EQ(again->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
    for (int i = 1; i < 1000; ++i)
        ASSERT_EQ(again->GetNextIndex(&value, &istat), win::S_OK);
    server->injectFault(testserver::Fault::answering(44)
                            .onPort(testserver::Port::Report)
                            .onOpcode(reportop::kIndexListEx));
    EXPECT_EQ(again->GetNextIndex(&value, &istat), win::DISP_E_EXCEPTION);
    ASSERT_EQ(again->GetNextIndex(&value, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    Bstr next;
    objectIn<IIndexVal>(value)->get_IndexValue(next.out());
    EXPECT_LT(thousandth.str(), next.str());
}

TEST_F(ReportVersionTest, AWalkWithoutCriteriaAfterOneWithThem)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant criteria, value, none;
    std::int32_t istat = 9;
    ASSERT_EQ(version->CreateSearchCriteria(&criteria, &istat), win::S_OK);
    objectIn<ISearchCriteriaCollection>(criteria)->AddCriteria(0, 5, 3, Bstr(u"0").get());
    ASSERT_EQ(version->GetFirstIndex(1, &criteria, &value, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(lastReport(reportop::kIndexListEx).reader().u16(6), 1);
    EXPECT_EQ(lastReport(reportop::kIndexListEx).reader().u16(1088), 1000);
    ASSERT_EQ(version->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
    EXPECT_EQ(lastReport(reportop::kIndexListEx).reader().u16(6), 0);
    server->clearRequestLog();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(version->GetNextIndex(&value, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(countReport(reportop::kIndexListEx), 1u);
    EXPECT_EQ(lastReport(reportop::kIndexListEx).reader().u16(6), 0);
    // Criteria that are no collection are refused; a collection that cannot be read ends
    // the member with -1.
    Variant number(std::int32_t{3});
    EXPECT_EQ(version->GetFirstIndex(1, &number, &value, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Invalid criteria collection");
    Variant stranger(static_cast<IDispatch*>(version.get()));
    ASSERT_EQ(version->GetFirstIndex(1, &stranger, &value, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(version->GetFirstIndex(1, nullptr, &value, &istat), win::E_POINTER);
}

TEST_F(ReportVersionTest, IndexPagesWithAndWithoutCriteria)
{
    ComPtr<IReportVersion> version = openVersion();
    std::int32_t istat = 9;
    ASSERT_EQ(version->OpenIndex(1, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    Variant page;
    EXPECT_EQ(version->GetNextIndexPage(&page, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
    Variant missing = Variant::missing();
    ASSERT_EQ(version->GetFirstIndexPage(&page, &missing, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    std::int32_t first = 0;
    objectIn<IIndexPage>(page)->get_Number(&first);
    ASSERT_EQ(version->GetNextIndexPage(&page, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    // By offset: without criteria no earlier than 350, with criteria as given.
    server->clearRequestLog();
    ASSERT_EQ(version->GetIndexPage(&page, Variant(std::int32_t{0}), &missing, &istat), win::S_OK);
    EXPECT_EQ(lastReport(reportop::kIndexPage).reader().u32(5), 350u);
    Variant criteria;
    ASSERT_EQ(version->CreateSearchCriteria(&criteria, &istat), win::S_OK);
    ComPtr<ISearchCriteriaCollection> collection = objectIn<ISearchCriteriaCollection>(criteria);
    ASSERT_EQ(collection->AddCriteria(1, 5, 3, Bstr(u"0").get()), win::S_OK);
    ASSERT_EQ(version->GetIndexPage(&page, Variant(std::int32_t{0}), &criteria, &istat), win::S_OK);
    EXPECT_EQ(lastReport(reportop::kIndexPage).reader().u32(5), 0u);
    EXPECT_EQ(lastReport(reportop::kIndexPage).reader().u8(10), 1u);
    // An offset that is no number: -1 and nothing asked.
    server->clearRequestLog();
    ASSERT_EQ(version->GetIndexPage(&page, Variant(u"x"), &missing, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(reportRequests().empty());
    // The criteria types each member takes.
    Variant number(std::int32_t{4});
    EXPECT_EQ(version->GetFirstIndexPage(&page, &number, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Invalid criteria collection");
    ASSERT_EQ(version->GetLastIndexPage(&page, &number, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    // No page matches: an unbound page object and -1; the walk has not started.
    ComPtr<ISearchCriteriaCollection> nothing;
    Variant noMatch;
    ASSERT_EQ(version->CreateSearchCriteria(&noMatch, &istat), win::S_OK);
    objectIn<ISearchCriteriaCollection>(noMatch)->AddCriteria(1, 1, 3, Bstr(u"NO SUCH").get());
    ASSERT_EQ(version->GetFirstIndexPage(&page, &noMatch, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_TRUE(objectIn<IIndexPage>(page));
    Bstr data;
    EXPECT_EQ(objectIn<IIndexPage>(page)->get_Data(data.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(version->GetNextIndexPage(&page, &istat), win::DISP_E_EXCEPTION);
}

TEST_F(ReportVersionTest, KeySearchInTheCurrentIndex)
{
    ComPtr<IReportVersion> version = openVersion();
    std::int32_t istat = 9;
    ASSERT_EQ(version->OpenIndex(1, &istat), win::S_OK);
    Variant value, none;
    ASSERT_EQ(version->GetFirstIndex(1, &none, &value, &istat), win::S_OK);
    Bstr key;
    objectIn<IIndexVal>(value)->get_IndexValue(key.out());
    Variant page;
    ASSERT_EQ(version->SearchIndex(key.get(), &page, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_TRUE(objectIn<IIndexPage>(page));
    // The walk goes on from the page found.
    ASSERT_EQ(version->GetNextIndexPage(&page, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(version->SearchIndex(Bstr(u"NO SUCH KEY").get(), &page, &istat),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Unable to intialize index page interface");
    EXPECT_EQ(istat, -1);
}

TEST_F(ReportVersionTest, TheCutFontNameIsReadInFull)
{
    for (const auto& [stored, shown] : std::vector<std::pair<std::string, std::u16string>>{
             {"Lucida Conso", u"Lucida Console"}, {"Lucida", u"Lucida"}}) {
        server->inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                p.fontName = stored;
        });
        ComPtr<IReportVersion> version = openVersion();
        Bstr font;
        ASSERT_EQ(version->get_FontName(font.out()), win::S_OK);
        EXPECT_EQ(font.str(), shown);
    }
}

TEST_F(ReportVersionTest, TextSearchDefaultsReachTheServer)
{
    ComPtr<IReportVersion> version = openVersion();
    DispatchDriver late(static_cast<IDispatch*>(version.get()));
    server->clearRequestLog();
    Variant hit;
    const auto found =
        late.call<std::int32_t>(dispidOf<IReportVersion>("TextSearch"), Bstr(u"LEDGER"), &hit);
    EXPECT_EQ(found.value, 0);
    const testserver::Request sent = lastReport(reportop::kTextSearch);
    auto r = sent.reader();
    EXPECT_EQ(r.u16(86), 1);   // forward
    EXPECT_EQ(r.u16(88), 1);   // case-sensitive
    EXPECT_EQ(r.u32(90), 1u);  // from page 1
    EXPECT_EQ(r.u32(94), 50u); // to the last page
    EXPECT_EQ(r.u16(98), 1);   // from column 1
    EXPECT_EQ(r.u16(100), 80); // over 80 columns

    std::int32_t istat = 9;
    ASSERT_EQ(version->TextSearch(Bstr(u"LEDGER").get(), &hit, Variant(false), Variant(true),
                                  Variant(u"3"), Variant(std::int32_t{9}), Variant::missing(),
                                  Variant::missing(), &istat),
              win::S_OK);
    // The request must outlive the reader over its bytes.
    const testserver::Request second = lastReport(reportop::kTextSearch);
    r = second.reader();
    EXPECT_EQ(r.u16(86), 0);
    EXPECT_EQ(r.u16(88), 255);
    EXPECT_EQ(r.u32(90), 3u);
    EXPECT_EQ(r.u32(94), 9u);

    server->clearRequestLog();
    ASSERT_EQ(version->TextSearch(Bstr(u"LEDGER").get(), &hit, Variant::missing(),
                                  Variant::missing(), Variant(u"x"), Variant::missing(),
                                  Variant::missing(), Variant::missing(), &istat),
              win::S_OK);
    EXPECT_EQ(istat, -2);
    EXPECT_TRUE(reportRequests().empty());
}

TEST_F(ReportVersionTest, NotesLandOnTheirPageAndTheNotedPagesAreListed)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant three, seven;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetPage(3, &three, &istat), win::S_OK);
    ASSERT_EQ(version->GetPage(7, &seven, &istat), win::S_OK);
    ASSERT_EQ(objectIn<IReportPage>(three)->SaveAnnotation(Bstr(u"see three").get(), &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    Variant noted;
    EXPECT_EQ(version->GetNextPageNumWithAnnotation(&noted, &istat), kHrInvalidSequence);
    ASSERT_EQ(version->GetFirstPageNumWithAnnotation(&noted, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(noted.vt, VT_I4);
    EXPECT_EQ(noted.lVal, 3);
    server->clearRequestLog();
    ASSERT_EQ(version->GetNextPageNumWithAnnotation(&noted, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // A batch shorter than a full one was the whole list.
    EXPECT_TRUE(reportRequests().empty());
}

// A note kept or read through a page object held from earlier lands on that page and leaves
// the version's walk, and the page its PDF file is made of, where they were.
TEST_F(ReportVersionTest, ANoteThroughAnOlderPageLeavesTheWalkWhereItWas)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant three, page, note;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetPage(3, &three, &istat), win::S_OK);
    ASSERT_EQ(version->GetNextpage(&page, &istat), win::S_OK);
    ASSERT_EQ(version->GetNextpage(&page, &istat), win::S_OK);
    ASSERT_EQ(pageNumber(page), 5);
    ASSERT_EQ(objectIn<IReportPage>(three)->SaveAnnotation(Bstr(u"on three").get(), &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(version->GetNextpage(&page, &istat), win::S_OK);
    EXPECT_EQ(pageNumber(page), 6);
    ASSERT_EQ(objectIn<IReportPage>(three)->GetAnnotation(&note, &istat), win::S_OK);
    EXPECT_EQ(bstrView(note.bstrVal), u"on three");
    ASSERT_EQ(version->GetPrevPage(&page, &istat), win::S_OK);
    EXPECT_EQ(pageNumber(page), 5);
    Variant noted;
    ASSERT_EQ(version->GetFirstPageNumWithAnnotation(&noted, &istat), win::S_OK);
    EXPECT_EQ(noted.lVal, 3);

    ComPtr<IReportVersion> pdf = openVersion(2);
    Variant one, two;
    ASSERT_EQ(pdf->GetPage(1, &one, &istat), win::S_OK);
    ASSERT_EQ(pdf->GetPage(2, &two, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(objectIn<IReportPage>(one)->GetAnnotation(&note, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    Bstr file;
    ASSERT_EQ(pdf->get_PdfPage(file.out()), win::S_OK);
    EXPECT_NE(file.toAnsi().find(".0000002"), std::string::npos) << file.toAnsi();
}

// The page that was current is refused when a note kept through an older page asks for it
// again. The walk must not go on from the note's page: its next step asks for its own page
// first, fails as refused while the server still refuses it, and goes on from its own page
// once the server gives it.
TEST_F(ReportVersionTest, AWalkWhoseReturnAfterANoteWasRefusedGoesOnFromItsOwnPage)
{
    const struct {
        const char* name;
        WalkStep step;
        std::int32_t expected;
    } cases[] = {{"next page", &IReportVersion::GetNextpage, 6},
                 {"previous page", &IReportVersion::GetPrevPage, 4}};
    const auto refuseThe = [&](std::uint32_t nth) {
        server->injectFault(testserver::Fault::answering(44)
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kGetPage)
                                .onNth(nth));
    };
    // The current page's PDF is the walk's page as well.
    {
        ComPtr<IReportVersion> pdf = openVersion(2);
        Variant one, two, note;
        std::int32_t istat = 9;
        ASSERT_EQ(pdf->GetPage(1, &one, &istat), win::S_OK);
        ASSERT_EQ(pdf->GetPage(2, &two, &istat), win::S_OK);
        refuseThe(2);
        ASSERT_EQ(objectIn<IReportPage>(one)->GetAnnotation(&note, &istat), win::S_OK);
        Bstr file;
        ASSERT_EQ(pdf->get_PdfPage(file.out()), win::S_OK);
        EXPECT_TRUE(file.toAnsi().ends_with(".0000002.pdf")) << file.toAnsi();
    }
    for (const bool refusedAgain : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (refusedAgain ? ", refused again" : ""));
            ComPtr<IReportVersion> version = openVersion();
            Variant three, page;
            std::int32_t istat = 9;
            ASSERT_EQ(version->GetPage(3, &three, &istat), win::S_OK);
            ASSERT_EQ(version->GetPage(5, &page, &istat), win::S_OK);
            ASSERT_EQ(pageNumber(page), 5);
            // The note's first page request selects page 3, its second returns to page 5.
            refuseThe(2);
            if (refusedAgain) refuseThe(3);
            ASSERT_EQ(objectIn<IReportPage>(three)->SaveAnnotation(Bstr(u"on three").get(), &istat),
                      win::S_OK);
            EXPECT_EQ(istat, 0) << "the note is stored";
            if (refusedAgain) {
                istat = 9;
                EXPECT_EQ(((*version).*c.step)(&page, &istat), win::S_OK);
                EXPECT_EQ(istat, -1) << "no page from the note's place";
            }
            istat = 9;
            ASSERT_EQ(((*version).*c.step)(&page, &istat), win::S_OK);
            ASSERT_EQ(istat, 0);
            EXPECT_EQ(pageNumber(page), c.expected);
        }
    }
}

// After the report connection drops, a list the version could not read is an error, not a
// list without entries.
TEST_F(ReportVersionTest, AListThatNeverCameIsAnError)
{
    const struct {
        const char* name;
        std::uint8_t opcode;
        std::function<HRESULT(IReportVersion&, std::int32_t&)> first;
    } cases[] = {
        {"index values", reportop::kIndexListEx,
         [](IReportVersion& v, std::int32_t& istat) {
             Variant criteria, value;
             return v.GetFirstIndex(1, &criteria, &value, &istat);
         }},
        {"pages with notes", reportop::kAnnotatedPages,
         [](IReportVersion& v, std::int32_t& istat) {
             Variant number;
             return v.GetFirstPageNumWithAnnotation(&number, &istat);
         }},
        {"export templates", reportop::kExpTempList,
         [](IReportVersion& v, std::int32_t& istat) {
             Variant name, number, owner;
             return v.GetFirstExportTemplateInfo(&name, &number, &owner, &istat);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IReportVersion> version = openVersion();
        ASSERT_TRUE(version);
        server->injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                .onPort(testserver::Port::Report)
                                .onOpcode(c.opcode));
        std::int32_t istat = 9;
        EXPECT_EQ(c.first(*version, istat), win::DISP_E_EXCEPTION);
        EXPECT_EQ(lastErrorText(), u"The server did not send the list");
        EXPECT_EQ(istat, -1);
    }
}

// A value list the server refused is no list without values: the first and the last value
// raise, and once the server answers again the same call gives the value.
TEST_F(ReportVersionTest, AValueListTheServerRefusedIsAnError)
{
    using First = HRESULT (IReportVersion::*)(std::int32_t, VARIANT*, VARIANT*, std::int32_t*);
    const struct {
        const char* name;
        First first;
    } cases[] = {
        {"first value", &IReportVersion::GetFirstIndex},
        {"last value", &IReportVersion::GetLastIndex},
    };
    constexpr std::uint16_t kRefused = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IReportVersion> version = openVersion();
        ASSERT_TRUE(version);
        server->injectFault(testserver::Fault::answering(kRefused)
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kIndexListEx));
        Variant criteria, value;
        std::int32_t istat = 9;
        EXPECT_EQ(((*version).*c.first)(1, &criteria, &value, &istat), win::DISP_E_EXCEPTION);
        EXPECT_EQ(lastErrorText(), u"The list could not be read");
        EXPECT_EQ(istat, -1);
        istat = 9;
        ASSERT_EQ(((*version).*c.first)(1, &criteria, &value, &istat), win::S_OK);
        EXPECT_EQ(istat, 0);
    }
}

// The walks through a version's pages and index pages: a step whose page never came (the
// report connection dropped) is no end of the version; a page the server refuses is.
TEST_F(ReportVersionTest, APageWalkWhosePageNeverCameIsAnError)
{
    const struct {
        const char* name;
        std::uint8_t opcode;
        std::function<HRESULT(IReportVersion&, std::int32_t&)> step;
    } cases[] = {
        {"next page", reportop::kNextPage, pageStep(&IReportVersion::GetNextpage)},
        {"previous page", reportop::kPrevPage, pageStep(&IReportVersion::GetPrevPage)},
        {"last page", reportop::kLastPage, pageStep(&IReportVersion::GetLastPage)},
        {"first page", reportop::kGetPage, pageStep(&IReportVersion::GetFirstPage)},
        {"next index page", reportop::kIndexPage, pageStep(&IReportVersion::GetNextIndexPage)},
        {"previous index page", reportop::kIndexPage, pageStep(&IReportVersion::GetPrevIndexPage)},
        {"first index page", reportop::kIndexPage,
         [](IReportVersion& v, std::int32_t& istat) {
             Variant page, missing = Variant::missing();
             return v.GetFirstIndexPage(&page, &missing, &istat);
         }},
    };
    for (const bool dropped : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dropped ? ", dropped" : ", refused"));
            ComPtr<IReportVersion> version = openVersion();
            ASSERT_TRUE(version);
            std::int32_t istat = 9;
            ASSERT_EQ(version->OpenIndex(1, &istat), win::S_OK);
            Variant page, missing = Variant::missing();
            ASSERT_EQ(version->GetFirstIndexPage(&page, &missing, &istat), win::S_OK);
            ASSERT_EQ(version->GetNextIndexPage(&page, &istat), win::S_OK);
            ASSERT_EQ(version->GetPage(2, &page, &istat), win::S_OK);
            ASSERT_EQ(istat, 0);
            server->injectFault((dropped ? testserver::Fault::of(testserver::FaultKind::Drop)
                                         : testserver::Fault::answering(44))
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(c.opcode));
            istat = 9;
            if (dropped) {
                EXPECT_EQ(c.step(*version, istat), win::DISP_E_EXCEPTION);
                EXPECT_EQ(lastErrorText(), u"The server did not send the page");
            } else {
                EXPECT_EQ(c.step(*version, istat), win::S_OK);
            }
            EXPECT_EQ(istat, -1);
        }
    }
}

TEST_F(ReportVersionTest, NotedPagesComeInBatchesOfAThousand)
{
    server->inspect([](testserver::ServerState& state) {
        auto& notes = state.catalogue.reportContent.of("LEDGER", 1).notes;
        for (std::uint32_t page = 1; page <= 1001; ++page)
            notes[page] = "noted";
    });
    ComPtr<IReportVersion> version = openVersion();
    const auto walk = [&] {
        std::vector<std::int32_t> pages;
        Variant number;
        std::int32_t istat = 9;
        for (HRESULT hr = version->GetFirstPageNumWithAnnotation(&number, &istat);
             hr == win::S_OK && istat == 0;
             hr = version->GetNextPageNumWithAnnotation(&number, &istat))
            pages.push_back(number.lVal);
        return pages;
    };
    const auto starts = [&] {
        std::vector<std::int32_t> from;
        for (const auto& r : reportRequests())
            if (r.opcode == reportop::kAnnotatedPages) from.push_back(r.reader().i32(1));
        return from;
    };
    server->clearRequestLog();
    std::vector<std::int32_t> pages = walk();
    ASSERT_EQ(pages.size(), 1001u);
    EXPECT_EQ(pages.back(), 1001);
    // The 1001st is asked for from the 1000th; the short batch after it ends the list.
    EXPECT_EQ(starts(), (std::vector<std::int32_t>{0, 1000}));

    // A server that begins the next batch with the page it was asked from: the repeat
    // is dropped, so every page comes once, and a batch that came full is followed up
    // though it holds 999 new pages.
    server->addHandler(
        testserver::Port::Report, reportop::kAnnotatedPages, [](testserver::RequestContext& ctx) {
            const std::int32_t start = std::max(ctx.request.reader().i32(1), 1);
            std::vector<std::int32_t> batch;
            for (std::int32_t page = start; page <= 2500 && batch.size() < 1000; ++page)
                batch.push_back(page);
            WireWriter body(4 + 4 * batch.size());
            body.i32(0, static_cast<std::int32_t>(batch.size()));
            for (std::size_t i = 0; i < batch.size(); ++i)
                body.i32(4 + 4 * i, batch[i]);
            return testserver::Reply::final(reportop::kAnnotatedPages, 0, body.data());
        });
    server->clearRequestLog();
    pages = walk();
    ASSERT_EQ(pages.size(), 2500u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        ASSERT_EQ(pages[i], static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(starts(), (std::vector<std::int32_t>{0, 1000, 1999}));
}

TEST_F(ReportVersionTest, OverlayIsFetchedOnceAndAnyNonZeroFlagIsARight)
{
    ComPtr<IReportVersion> version = openVersion();
    Bstr overlay, again;
    ASSERT_EQ(version->get_FormOverlay(overlay.out()), win::S_OK);
    ASSERT_EQ(version->get_FormOverlay(again.out()), win::S_OK);
    EXPECT_EQ(overlay.toAnsi(), cache.file("LEDFORM.bmp"));
    EXPECT_EQ(again.str(), overlay.str());
    EXPECT_TRUE(std::filesystem::exists(cache.file("LEDFORM.bmp")));
    EXPECT_EQ(countReport(reportop::kDownloadOverlay), 1u);

    // A LAN logon reads the rights for local clients; any non-zero flag is a right.
    server->inspect([](testserver::ServerState& state) {
        testserver::ReportRights r;
        r.user = "CLERK";
        r.profile = "LEDGER";
        const std::int32_t lan[] = {7, 0, 1, -1, 0, 2, 1, 0, 1, 0};
        std::copy(std::begin(lan), std::end(lan), r.lan.begin());
        r.remote.fill(1);
        state.catalogue.reportContent.rights.push_back(r);
    });
    ComPtr<IReportVersion> ruled = openVersion();
    DispatchDriver late(static_cast<IDispatch*>(ruled.get()));
    const std::pair<const char16_t*, std::int32_t> rights[] = {{u"IsPrintAllowed", 1},
                                                               {u"IsEmailAllowed", 0},
                                                               {u"IsViewAnnotationsAllowed", 1},
                                                               {u"IsUpdateAnnotationsAllowed", 1},
                                                               {u"IsDeleteAnnotationsAllowed", 0},
                                                               {u"IsExportAllowed", 1},
                                                               {u"IsOverlayAllowed", 1},
                                                               {u"IsNotifyAllowed", 0},
                                                               {u"IsCopyToClipboardAllowed", 1},
                                                               {u"IsExportTemplateAllowed", 0}};
    for (const auto& [member, expected] : rights) {
        SCOPED_TRACE(std::string(member, member + std::char_traits<char16_t>::length(member)));
        EXPECT_EQ(late.call<std::int32_t>(std::u16string_view(member)).value, expected);
    }
}

// An overlay the server refused to give, and a refused question whether the version is a
// PDF, are errors, not "no overlay" and "not a PDF": the pages would show without their form,
// and a PDF version would print as its text. A later call asks again. The one refusal that is
// an answer is the overlay's when the version's rights deny the overlay.
TEST_F(ReportVersionTest, ARefusedOverlayOrPdfKindIsAnErrorUnlessTheRightDeniesTheOverlay)
{
    for (const std::uint8_t opcode : {reportop::kFileInfo, reportop::kDownloadOverlay}) {
        SCOPED_TRACE(int(opcode));
        std::filesystem::remove(cache.file("LEDFORM.bmp"));
        ComPtr<IReportVersion> version = openVersion();
        server->injectFault(
            testserver::Fault::answering(44).onPort(testserver::Port::Report).onOpcode(opcode));
        Bstr overlay;
        EXPECT_EQ(version->get_FormOverlay(overlay.out()), win::DISP_E_EXCEPTION);
        EXPECT_EQ(overlay.get(), nullptr);
        EXPECT_EQ(qvtest::lastError(),
                  std::make_pair(std::u16string(u"The server refused the file"),
                                 qvlink::ErrorCode::Refused));
        ASSERT_EQ(version->get_FormOverlay(overlay.out()), win::S_OK);
        EXPECT_EQ(overlay.toAnsi(), cache.file("LEDFORM.bmp"));
    }

    ComPtr<IReportVersion> version = openVersion();
    server->injectFault(testserver::Fault::answering(44)
                            .onPort(testserver::Port::Report)
                            .onOpcode(reportop::kReportIsPdf));
    std::int32_t isPdf = 9;
    EXPECT_EQ(version->ReportIsPDF(&isPdf), win::DISP_E_EXCEPTION);
    EXPECT_EQ(isPdf, 0);
    EXPECT_EQ(lastErrorText(),
              u"The server did not say whether this report version is a PDF document");
    ASSERT_EQ(version->ReportIsPDF(&isPdf), win::S_OK);
    EXPECT_EQ(isPdf, 0);

    // The overlay right denied: the server refuses the overlay, which is then none.
    server->inspect([](testserver::ServerState& state) {
        testserver::ReportRights r;
        r.user = "CLERK";
        r.profile = "LEDGER";
        r.lan.fill(1);
        r.lan[6] = 0;
        r.remote = r.lan;
        state.catalogue.reportContent.rights.push_back(r);
    });
    ComPtr<IReportVersion> denied = openVersion();
    Bstr none;
    ASSERT_EQ(denied->get_FormOverlay(none.out()), win::S_OK);
    EXPECT_EQ(none.get(), nullptr);
}

// A template whose fetch the server refused is looked up in the version's list, a second
// request: a list whose request got no answer fails as the connection lost under it, never as
// a list the server refused to give.
TEST_F(ReportVersionTest, ATemplateLookupWhoseListGotNoAnswerFailsAsConnectionLost)
{
    for (const auto kind : {testserver::FaultKind::Drop, testserver::FaultKind::ShortFrame}) {
        const bool dropped = kind == testserver::FaultKind::Drop;
        SCOPED_TRACE(dropped ? "dropped" : "cut short");
        ComPtr<IReportVersion> version = openVersion();
        ASSERT_TRUE(version);
        server->injectFault(testserver::Fault::answering(44)
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kExpTempDef));
        server->injectFault(testserver::Fault::of(kind)
                                .onPort(testserver::Port::Report)
                                .onOpcode(reportop::kExpTempList));
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(version->GetExportTemplate(Bstr(u"Budget").get(), &out, &istat),
                  win::DISP_E_EXCEPTION);
        EXPECT_EQ(qvtest::lastError(),
                  std::make_pair(std::u16string(u"The server did not send the list"),
                                 dropped ? ErrorCode::NotReceived : ErrorCode::CutShort));
        EXPECT_EQ(out.vt, VT_EMPTY);
        EXPECT_EQ(server->clearFaults(), 0u) << "a fault fell on no request";
    }
}

// A form the server says it does not hold (removed since the profile named it) is an answer:
// the version has no overlay to show, as the profile's overlay has none then, rather than an
// error at every opening and a version Print Version can never print.
TEST_F(ReportVersionTest, AFormTheServerDoesNotHoldIsNoOverlay)
{
    std::filesystem::remove(cache.file("LEDFORM.bmp"));
    server->inspect([](testserver::ServerState& state) {
        auto& files = state.catalogue.files;
        std::erase_if(files, [](const testserver::ServerFile& f) {
            return f.name == "LEDFORM.bmp" || f.name == "LEDFORM";
        });
    });
    ComPtr<IReportVersion> version = openVersion();
    Bstr overlay;
    ASSERT_EQ(version->get_FormOverlay(overlay.out()), win::S_OK);
    EXPECT_EQ(overlay.get(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(cache.file("LEDFORM.bmp")));
}

// Rights the server refused, or whose reply was cut, as the version opened are no word that
// the user has none: each right member says they did not come. A version opened again reads
// them.
TEST_F(ReportVersionTest, RightsThatDidNotComeAtOpenAreReportedNotTakenForNone)
{
    using Right = HRESULT (IReportVersion::*)(std::int32_t*);
    const Right rights[] = {&IReportVersion::IsPrintAllowed,
                            &IReportVersion::IsEmailAllowed,
                            &IReportVersion::IsViewAnnotationsAllowed,
                            &IReportVersion::IsUpdateAnnotationsAllowed,
                            &IReportVersion::IsDeleteAnnotationsAllowed,
                            &IReportVersion::IsExportAllowed,
                            &IReportVersion::IsOverlayAllowed,
                            &IReportVersion::IsNotifyAllowed,
                            &IReportVersion::IsCopyToClipboardAllowed,
                            &IReportVersion::IsExportTemplateAllowed};
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "refused");
        if (!cut) {
            server->injectFault(testserver::Fault::answering(44)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(reportop::kCommandSecurityLan));
        } else {
            // A reply too short to hold the flags.
            server->addHandler(testserver::Port::Report, reportop::kCommandSecurityLan,
                               [](testserver::RequestContext&) {
                                   return testserver::Reply::final(reportop::kCommandSecurityLan, 0,
                                                                   std::string(8, '\0'));
                               });
        }
        ComPtr<IReportVersion> version = openVersion();
        ASSERT_TRUE(version);
        for (std::size_t i = 0; i < std::size(rights); ++i) {
            SCOPED_TRACE(i);
            std::int32_t right = 9;
            EXPECT_EQ((version.get()->*rights[i])(&right), win::DISP_E_EXCEPTION);
            EXPECT_EQ(right, 0);
            EXPECT_EQ(lastErrorText(),
                      u"The server did not send your rights on this report version");
        }
        if (!cut) {
            // Opened again, the version has its rights.
            std::int32_t right = 0;
            ASSERT_EQ(openVersion()->IsPrintAllowed(&right), win::S_OK);
            EXPECT_EQ(right, 1);
        }
    }
}

TEST_F(ReportVersionTest, PdfFileWithItsPasswordAndEmailFiles)
{
    ComPtr<IReportVersion> pdf = openVersion(2);
    ASSERT_TRUE(pdf);
    std::int32_t isPdf = 9;
    ASSERT_EQ(pdf->ReportIsPDF(&isPdf), win::S_OK);
    EXPECT_EQ(isPdf, 1);
    Bstr name;
    ASSERT_EQ(pdf->get_PdfReport(name.out()), win::S_OK);
    ASSERT_FALSE(name.str().empty());
    // The name a caller opens as the cache directory, "/" and the name: the file lies in the
    // program's own folder there.
    const std::string own = win::programCacheFolder(cache.path()).value_or(cache.path());
    EXPECT_EQ(name.toAnsi().rfind(std::filesystem::path(own).filename().string() + "/", 0), 0u)
        << name.toAnsi();
    EXPECT_TRUE(std::filesystem::exists(cache.path() + "/" + name.toAnsi()));
    Variant password;
    std::int32_t has = 9;
    ASSERT_EQ(pdf->get_PdfPassword(&password, &has), win::S_OK);
    EXPECT_EQ(has, 1);
    ASSERT_EQ(password.vt, VT_BSTR);
    EXPECT_EQ(Bstr::copyOf(password.bstrVal).toAnsi(), kPdfPassword);
    // The current page alone, as a file of its own.
    Variant page;
    std::int32_t istat = 9;
    ASSERT_EQ(pdf->GetPage(2, &page, &istat), win::S_OK);
    Bstr pageFile;
    ASSERT_EQ(pdf->get_PdfPage(pageFile.out()), win::S_OK);
    ASSERT_FALSE(pageFile.str().empty());
    EXPECT_NE(pageFile.str(), name.str());
    EXPECT_TRUE(std::filesystem::exists(cache.path() + "/" + pageFile.toAnsi()));

    ComPtr<IReportVersion> version = openVersion();
    Bstr mail;
    ASSERT_EQ(version->get_EmailFile(0, 0, 0, 0, Bstr(u"1-2").get(), mail.out()), win::S_OK);
    ASSERT_FALSE(mail.str().empty());
    const std::string path = mail.toAnsi();
    EXPECT_TRUE(std::filesystem::exists(path));
    // Only a plain name inside the cache is deleted.
    const std::string outside = cache.file("../outside.txt");
    {
        std::ofstream(outside) << "keep";
    }
    std::int32_t deleted = 9;
    ASSERT_EQ(version->delete_EmailFile(Bstr(u"../outside.txt").get(), &deleted), win::S_OK);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(std::filesystem::exists(outside));
    std::filesystem::remove(outside);
    const std::string base = std::filesystem::path(path).filename().string();
    ASSERT_EQ(version->delete_EmailFile(Bstr::fromAnsi("C:\\temp\\" + base).get(), &deleted),
              win::S_OK);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A file that cannot be written is an error, told apart from the server's word that the
// version is no PDF (a null name, as the server refuses the PDF of a text version).
TEST_F(ReportVersionTest, AFileThatCannotBeWrittenIsAnErrorAndNoPdfIsANullName)
{
    ComPtr<IReportVersion> pdf = openVersion(2);
    ComPtr<IReportVersion> text = openVersion(1);
    ASSERT_TRUE(pdf && text);
    Variant page;
    std::int32_t istat = 9;
    ASSERT_EQ(pdf->GetPage(1, &page, &istat), win::S_OK);

    // The version is no PDF: S_OK and a null name, and ReportIsPDF says which.
    Bstr none;
    ASSERT_EQ(text->get_PdfReport(none.out()), win::S_OK);
    EXPECT_EQ(none.get(), nullptr);
    std::int32_t isPdf = 9;
    ASSERT_EQ(text->ReportIsPDF(&isPdf), win::S_OK);
    EXPECT_EQ(isPdf, 0);

    // The cache folder's parent is missing: nothing can be written.
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    ASSERT_EQ(key.setString("CacheRes", cache.file("missing/cache")), 0);
    const struct {
        const char* name;
        IReportVersion* version;
        std::function<HRESULT(IReportVersion&, BSTR*)> get;
    } files[] = {
        {"whole PDF", pdf.get(), [](IReportVersion& v, BSTR* b) { return v.get_PdfReport(b); }},
        {"page PDF", pdf.get(), [](IReportVersion& v, BSTR* b) { return v.get_PdfPage(b); }},
        {"e-mail file", text.get(),
         [](IReportVersion& v, BSTR* b) {
             return v.get_EmailFile(0, 0, 0, 0, Bstr(u"1-2").get(), b);
         }},
        {"PDF range e-mail file", pdf.get(),
         [](IReportVersion& v, BSTR* b) { return v.get_PDFRangeEmailFile(Bstr(u"1").get(), b); }},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        Bstr name;
        EXPECT_EQ(f.get(*f.version, name.out()), win::DISP_E_EXCEPTION);
        EXPECT_EQ(lastErrorText(), u"The file could not be fetched into the cache directory");
        EXPECT_EQ(name.get(), nullptr);
    }

    // Once the folder can be made again, the same member brings the file.
    ASSERT_EQ(key.setString("CacheRes", cache.path()), 0);
    Bstr whole;
    ASSERT_EQ(pdf->get_PdfReport(whole.out()), win::S_OK);
    EXPECT_FALSE(whole.str().empty());
}

// A PDF or an attachment whose request, or whose download, lost the connection is told as a
// request the server did not answer, and a download the server refused as its refusal with
// its status: neither is the cache directory's fault.
TEST_F(ReportVersionTest, AFileThatDidNotComeIsKnownByWhatBefellItsRequest)
{
    using testserver::Fault;
    using testserver::FaultKind;
    using File = std::function<HRESULT(IReportVersion&, BSTR*)>;
    const File wholePdf = [](IReportVersion& v, BSTR* b) { return v.get_PdfReport(b); };
    const File mail = [](IReportVersion& v, BSTR* b) {
        return v.get_EmailFile(0, 0, 0, 0, Bstr(u"1-2").get(), b);
    };
    const File pdfMail = [](IReportVersion& v, BSTR* b) {
        return v.get_PDFRangeEmailFile(Bstr(u"1").get(), b);
    };
    const std::u16string unanswered = u"The server did not answer";
    const std::u16string refused = u"The server refused the file";
    const struct {
        const char* name;
        int version;
        const File* get;
        Fault fault;
        std::u16string text;
        ErrorCode code;
    } cases[] = {
        {"PDF information dropped", 2, &wholePdf,
         Fault::of(FaultKind::Drop).onOpcode(reportop::kFileInfo), unanswered,
         ErrorCode::NotAnswered},
        {"PDF information cut", 2, &wholePdf,
         Fault::of(FaultKind::ShortFrame).onOpcode(reportop::kFileInfo), unanswered,
         ErrorCode::CutShort},
        {"PDF download dropped", 2, &wholePdf,
         Fault::of(FaultKind::Drop).onOpcode(reportop::kDownloadPdfVersion), unanswered,
         ErrorCode::NotAnswered},
        {"PDF download cut", 2, &wholePdf,
         Fault::of(FaultKind::ShortFrame).onOpcode(reportop::kDownloadPdfVersion), unanswered,
         ErrorCode::CutShort},
        {"PDF download refused", 2, &wholePdf,
         Fault::answering(44).onOpcode(reportop::kDownloadPdfVersion), refused, ErrorCode::Refused},
        {"attachment request dropped", 1, &mail,
         Fault::of(FaultKind::Drop).onOpcode(reportop::kEmailFile), unanswered,
         ErrorCode::NotAnswered},
        {"attachment download dropped", 1, &mail,
         Fault::of(FaultKind::Drop).onOpcode(reportop::kDownloadEmailFile), unanswered,
         ErrorCode::NotAnswered},
        {"attachment download cut", 1, &mail,
         Fault::of(FaultKind::ShortFrame).onOpcode(reportop::kDownloadEmailFile), unanswered,
         ErrorCode::CutShort},
        {"attachment download refused", 1, &mail,
         Fault::answering(44).onOpcode(reportop::kDownloadEmailFile), refused, ErrorCode::Refused},
        {"PDF attachment request cut", 2, &pdfMail,
         Fault::of(FaultKind::ShortFrame).onOpcode(reportop::kPdfRangeEmailFile), unanswered,
         ErrorCode::CutShort},
        {"PDF attachment download dropped", 2, &pdfMail,
         Fault::of(FaultKind::Drop).onOpcode(reportop::kDownloadEmailFile), unanswered,
         ErrorCode::NotAnswered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IReportVersion> version = openVersion(c.version);
        ASSERT_TRUE(version);
        Fault due = c.fault;
        server->injectFault(due.onPort(testserver::Port::Report));
        Bstr name;
        EXPECT_EQ((*c.get)(*version, name.out()), win::DISP_E_EXCEPTION);
        EXPECT_EQ(name.get(), nullptr);
        EXPECT_EQ(qvtest::lastError(), std::make_pair(c.text, c.code));
        EXPECT_EQ(lastReport(*c.fault.opcode).opcode, *c.fault.opcode)
            << "the fault fell on no request";
    }
}

// A refused e-mail attachment is an error too: no file is never an answer to a request for
// one to send.
TEST_F(ReportVersionTest, ARefusedAttachmentIsAnError)
{
    ComPtr<IReportVersion> version = openVersion();
    ASSERT_TRUE(version);
    server->injectFault(testserver::Fault::answering(44).onPort(testserver::Port::Report));
    Bstr mail;
    EXPECT_EQ(version->get_EmailFile(0, 0, 0, 0, Bstr(u"1-2").get(), mail.out()),
              win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"The server did not make the attachment file");
    EXPECT_EQ(mail.get(), nullptr);
}

TEST_F(ReportVersionTest, CloseIsSentWhenTheLastHolderLetsGo)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant page;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetPage(3, &page, &istat), win::S_OK);
    ASSERT_EQ(server->openConnections(), 2u);
    version = nullptr;
    EXPECT_EQ(countReport(reportop::kClose), 0u);
    EXPECT_EQ(server->openConnections(), 2u);
    // The page still reads its notes over the connection.
    Variant note;
    ASSERT_EQ(objectIn<IReportPage>(page)->GetAnnotation(&note, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    VariantClear(&page);
    ASSERT_TRUE(server->waitForOpenConnections(1, kConnectionWaitMs));
    EXPECT_EQ(countReport(reportop::kClose), 1u);
}

TEST_F(ReportVersionTest, ARefusedOpenLeavesNoConnection)
{
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->OpenReport(Bstr(u"LEDGER").get(), 99, &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(out.vt, VT_EMPTY);
    EXPECT_TRUE(server->waitForOpenConnections(1, kConnectionWaitMs));

    ComPtr<CClient> stranger = makeObject<CClient>();
    EXPECT_EQ(stranger->OpenReport(Bstr(u"LEDGER").get(), 1, &out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"User not logged on");
}

TEST_F(ReportVersionTest, TheVersionOutlivesItsClient)
{
    ComPtr<IReportVersion> version = openVersion();
    client = nullptr;
    Variant page;
    std::int32_t istat = 9;
    ASSERT_EQ(version->GetPage(2, &page, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // The logon connection stays while the version lives.
    EXPECT_EQ(server->openConnections(), 2u);
    VariantClear(&page);
    version = nullptr;
    EXPECT_TRUE(server->waitForOpenConnections(0, kConnectionWaitMs));
}

TEST(ReportVersionUnbound, AnswersWithoutAConnection)
{
    ComPtr<CReportVersion> version = makeObject<CReportVersion>();
    std::int32_t n = 9;
    EXPECT_EQ(version->get_PageCount(&n), win::S_OK);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(version->CancelRequest(&n), win::S_OK);
    EXPECT_EQ(n, -1);
    Variant out;
    EXPECT_EQ(version->GetFirstPage(&out, &n), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Report object not initialized");
    Bstr font;
    EXPECT_EQ(version->get_FontName(font.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Report version object not initialized");
    n = 9;
    EXPECT_EQ(version->IsPrintAllowed(&n), win::DISP_E_EXCEPTION);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(version->CreateExportTemplate(&out, &n), win::S_OK);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(version->CreateSearchCriteria(&out, &n), win::S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(version->GetPage(1, &out, nullptr), win::E_POINTER);
}

// The server refuses a disabled user's requests on a report's connection as on the logon's:
// whichever the user makes first, the logon says it has ended; a plain refusal there does not.
TEST_F(ReportVersionTest, AUserDisabledWhileAVersionIsOpenEndsTheLogonItWasOpenedUnder)
{
    const struct {
        const char* what;
        std::function<void(IReportVersion&, IReportPage&)> request;
    } cases[] = {
        {"a page",
         [](IReportVersion& v, IReportPage&) {
             Variant page;
             std::int32_t istat = 0;
             EXPECT_EQ(v.GetPage(2, &page, &istat), win::S_OK);
             EXPECT_NE(istat, 0);
         }},
        {"the export templates",
         [](IReportVersion& v, IReportPage&) {
             Variant name, number, owner;
             std::int32_t istat = 0;
             (void)v.GetFirstExportTemplateInfo(&name, &number, &owner, &istat);
             EXPECT_NE(istat, 0);
         }},
        {"a note on a page",
         [](IReportVersion&, IReportPage& p) {
             std::int32_t istat = 0;
             (void)p.SaveAnnotation(Bstr(u"late").get(), &istat);
             EXPECT_NE(istat, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(testserver::parseCatalogue(qvtest::ledgerCatalogue()));
        ComPtr<IReportVersion> version = openVersion();
        ASSERT_TRUE(version);
        Variant page;
        std::int32_t istat = 9;
        ASSERT_EQ(version->GetPage(1, &page, &istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        // A page the version does not have is refused without ending anything.
        Variant none;
        ASSERT_EQ(version->GetPage(9999, &none, &istat), win::S_OK);
        EXPECT_NE(istat, 0);
        std::int32_t logonEnd = -1;
        ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
        EXPECT_EQ(logonEnd, 0);

        server->inspect(
            [](testserver::ServerState& s) { s.catalogue.findUser("CLERK")->disabled = true; });
        c.request(*version, *objectIn<IReportPage>(page));
        ASSERT_EQ(client->get_LogonEnded(&logonEnd), win::S_OK);
        EXPECT_EQ(logonEnd, 14) << "the user id is disabled";
    }
}
