// The control as its hosts drive it, over fake QvLink objects: members before a report is
// open, navigation in report and index mode with its events in order, the position
// numbers, notes, QvLink errors reaching the host, and registration by ProgID.
#include "lens/tests/LensTestSupport.h"

#include "platform/com/Activation.h"
#include "platform/gdi/MulDiv.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

namespace lens {
namespace {

using fake::IndexPageSpec;
using test::HostedLens;
using Log = std::vector<std::string>;

// Each test gets a fresh fixture, so pages, indexes and log entries changed in one test never
// reach the next. The tests fill the fake version first, call open() where a report is needed,
// drive the control, and then compare the log, in which calls to the fake objects and events
// raised by the control stand in one sequence.
class LensControl : public ::testing::Test {
protected:
    // Index 1 has two pages that lead to report pages 2 and 3, so the number in a PageChanged
    // entry tells which index page was shown. The first carries a field and the second none; the
    // position test needs both kinds.
    LensControl()
    {
        lens.version->pages = {u"PAGE ONE\r\n", u"PAGE TWO\r\n", u"PAGE THREE\r\n"};
        IndexPageSpec first{u"INDEX A\r\nVALUE 1\r\n", 2, 350, {}};
        first.fields[0] = {1, 6, 1};
        IndexPageSpec second{u"INDEX B\r\n", 3, 351, {}};
        lens.version->indexPages[1] = {first, second};
        lens.version->indexDefinitions[1] = {{0, 1}};
    }

    // Takes methods and property getters alike, as long as their sole parameter is the result;
    // GoToPage and the others with an argument are called directly. The result starts at 99, a
    // value no test expects, so a member that returns S_OK without writing it is noticed. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::int32_t call(HRESULT (CQvLensCtrl::*member)(std::int32_t*))
    {
        std::int32_t status = 99;
        EXPECT_EQ(((*lens.control).*member)(&status), win::S_OK);
        return status;
    }

    // Returns the entries since the last call and empties the log, so each expectation covers just
    // the steps before it. Tests also call it and drop the result, to discard what their setup
    // logged.
    Log takeLog()
    {
        Log taken = *lens.log;
        lens.log->clear();
        return taken;
    }

    HostedLens lens;
};

TEST_F(LensControl, BeforeOpenReportNothingIsAskedAndPositionsReadZero)
{
    // The version is handed over but OpenReport is not called: the -1 results and the empty log
    // below show that holding a version is not enough to have it asked for a page.
    lens.control->put_ReportVersion(lens.version.get());
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), -1);
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), -1);
    EXPECT_EQ(call(&CQvLensCtrl::LastPage), -1);
    std::int32_t status = 0;
    EXPECT_EQ(lens.control->GoToPage(2, &status), win::S_OK);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(call(&CQvLensCtrl::get_PageNumber), 0);
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexOffSet), 0);
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexIDNumber), 0);
    EXPECT_TRUE(lens.log->empty());

    // Read-only properties refuse a put as the platform does.
    const auto put = lens.driver().put(4, std::int32_t{3});
    // Through the dispatch interface the call itself reports DISP_E_EXCEPTION; the actual reason
    // is in the scode of the error record.
    EXPECT_EQ(put.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(put.error.scode, com::CTL_E_SETNOTSUPPORTED);
    for (const com::DISPID readOnly : {5, 14, 15})
        EXPECT_EQ(lens.driver().put(readOnly, std::int32_t{1}).error.scode,
                  com::CTL_E_SETNOTSUPPORTED);
}

TEST_F(LensControl, OpenReportWithNothingHeldKeepsTheDefaultFont)
{
    // No version was put, yet opening succeeds; FirstPage then still gives -1.
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    ASSERT_EQ(lens.control->OpenReport(&opened), win::S_OK);
    EXPECT_EQ(opened, com::VARIANT_TRUE);
    const gdi::LOGFONT& font = lens.control->ControlFontDescription();
    EXPECT_EQ(font.lfFaceName, "Courier New");
    // Ten points at 72 to the inch: at 96 dpi MulDiv(10, 96, 72) gives 13, so lfHeight is -13. The
    // negative sign asks for a character height, without the internal leading.
    EXPECT_EQ(font.lfHeight, -gdi::MulDiv(10, lens.control->WindowDpiY(), 72));
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), -1);
}

TEST_F(LensControl, PagesAreShownBetweenPageChangingAndPageChanged)
{
    lens.open();
    takeLog();
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), 0);
    // The page is fetched before PageChanging is raised. That order is what lets a failed fetch,
    // as at the end of this test, pass without any event.
    EXPECT_EQ(takeLog(), (Log{"GetFirstPage", "PageChanging", "PageChanged 1"}));
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetNextpage", "PageChanging", "PageChanged 2"}));
    EXPECT_EQ(call(&CQvLensCtrl::LastPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetLastPage", "PageChanging", "PageChanged 3"}));
    EXPECT_EQ(call(&CQvLensCtrl::PrevPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetPrevPage", "PageChanging", "PageChanged 2"}));
    std::int32_t status = -5;
    EXPECT_EQ(lens.control->GoToPage(3, &status), win::S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(takeLog(), (Log{"GetPage 3", "PageChanging", "PageChanged 3"}));

    // Past the end: the status comes back, the page stays, no event.
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), -1);
    EXPECT_EQ(takeLog(), (Log{"GetNextpage"}));
    EXPECT_EQ(lens.pageNumber(), 3);
    EXPECT_EQ(lens.control->Document().PageText(), u"PAGE THREE\r\n");
}

TEST_F(LensControl, AHandlerMayCallBackIntoTheControl)
{
    lens.open();
    std::vector<std::int32_t> seen;
    // FirstPage shows page 1 and the handler notes 1 and 2, the position number being the page
    // plus one. With two entries it calls NextPage, whose own event adds 2 and 3. The size is then
    // 4, so the handler does not go on again and the walk ends on page 2.
    lens.onPageChanged = [&](std::int32_t) {
        seen.push_back(lens.pageNumber());
        std::int32_t id = 0;
        lens.control->get_IndexIDNumber(&id);
        seen.push_back(id);
        // Going on from inside the handler shows the next page in turn.
        if (seen.size() == 2) {
            std::int32_t status = 0;
            lens.control->NextPage(&status);
        }
    };
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), 0);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(lens.pageNumber(), 2);
}

TEST_F(LensControl, IndexModePagesThroughTheOpenIndex)
{
    lens.open();
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), 0);
    takeLog();
    std::int32_t status = -5;
    // OpenIndex shows no page by itself: the log is not taken until after NextPage, and it holds
    // one pair of events for both calls.
    ASSERT_EQ(lens.control->OpenIndex(1, &status), win::S_OK);
    EXPECT_EQ(status, 0);
    // NextPage right after opening starts at the first index page, with one pair of events.
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), 0);
    EXPECT_EQ(takeLog(),
              (Log{"OpenIndex 1", "GetFirstIndexPage", "PageChanging", "PageChanged 2"}));
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetNextIndexPage", "PageChanging", "PageChanged 3"}));
    EXPECT_EQ(lens.control->GoToIndexPage(350, &status), win::S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(takeLog(), (Log{"GetIndexPage 350", "PageChanging", "PageChanged 2"}));
    // A report page number works in either mode.
    EXPECT_EQ(lens.control->GoToPage(1, &status), win::S_OK);
    EXPECT_EQ(takeLog(), (Log{"GetPage 1", "PageChanging", "PageChanged 1"}));

    // Index 0 goes back to report mode without asking.
    EXPECT_EQ(lens.control->OpenIndex(0, &status), win::S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(lens.control->GoToIndexPage(350, &status), win::S_OK);
    EXPECT_EQ(status, -1);
    // The walk goes on from page 1, which GoToPage showed while the index was still open, so
    // leaving index mode keeps the place in the report.
    EXPECT_EQ(call(&CQvLensCtrl::NextPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetNextpage", "PageChanging", "PageChanged 2"}));

    // A refused index keeps the mode it had.
    EXPECT_EQ(lens.control->OpenIndex(7, &status), win::S_OK);
    EXPECT_EQ(status, 21);
    EXPECT_EQ(lens.control->Document().IndexNumber(), 0);
}

TEST_F(LensControl, IndexSearchKeepsOnlyCriteriaThatFindAPage)
{
    lens.open();
    std::int32_t status = 0;
    // The flag decides whether the fake criteria find a page. Both kinds are logged alike when the
    // search is made; the difference shows in the walk that follows, whose entry ends in
    // "criteria" only if the search found something.
    auto nothing = com::makeObject<fake::FakeCriteria>(false);
    EXPECT_EQ(lens.control->IndexSearch(nothing.get(), &status), win::S_OK);
    EXPECT_EQ(status, -1); // no index open
    lens.control->OpenIndex(1, &status);
    takeLog();
    EXPECT_EQ(lens.control->IndexSearch(nothing.get(), &status), win::S_OK);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), 0);
    EXPECT_EQ(takeLog(), (Log{"GetIndexPage 0 criteria", "GetFirstIndexPage", "PageChanging",
                              "PageChanged 2"}));

    auto some = com::makeObject<fake::FakeCriteria>(true);
    EXPECT_EQ(lens.control->IndexSearch(some.get(), &status), win::S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(call(&CQvLensCtrl::FirstPage), 0);
    // The page the search found is not shown; the next walk goes under the criteria.
    EXPECT_EQ(takeLog(), (Log{"GetIndexPage 0 criteria", "GetFirstIndexPage criteria",
                              "PageChanging", "PageChanged 2"}));
}

TEST_F(LensControl, PositionNumbersOfReportAndIndexPages)
{
    // Adds pages 4 to 7 behind the fixture's three, so that page 7 exists. On a report page the
    // position number is the page plus one, here 8, and the index offset reads -1.
    lens.version->pages.resize(7, u"X\r\n");
    lens.open();
    std::int32_t status = 0;
    lens.control->GoToPage(7, &status);
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexIDNumber), 8);
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexOffSet), -1);

    lens.control->OpenIndex(1, &status);
    lens.control->GoToIndexPage(350, &status);
    // Page 2, one field at row 1, column 6, on a page whose longest line is 7:
    // (7 + 1) x (1 + 1) + 2 + 6 + 2 = 26.
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexIDNumber), 226);
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexOffSet), 350);
    // Without a field on the page: the number and the digit 0.
    lens.control->GoToIndexPage(351, &status);
    // Page 3 followed by the digit 0 gives 30, just as page 2 followed by 26 gave 226 above.
    EXPECT_EQ(call(&CQvLensCtrl::get_IndexIDNumber), 30);
}

TEST_F(LensControl, NotesGoThroughTheShownPage)
{
    lens.open();
    std::int32_t status = 0;
    lens.control->GoToPage(2, &status);
    takeLog();
    lens.control->put_Annotation(com::Bstr(u"checked").get());
    com::Bstr note;
    ASSERT_EQ(lens.control->get_Annotation(note.out()), win::S_OK);
    EXPECT_EQ(note.get(), std::u16string_view(u"checked"));
    com::VARIANT_BOOL deleted = com::VARIANT_FALSE;
    lens.control->DeleteAnnotation(&deleted);
    EXPECT_EQ(deleted, com::VARIANT_TRUE);
    EXPECT_EQ(takeLog(),
              (Log{"SaveAnnotation 2 checked", "GetAnnotation 2", "DeleteAnnotation 2"}));

    // With an index page shown, the same member goes to the index page object instead of the
    // version, and the log names the report page it leads to.
    lens.control->OpenIndex(1, &status);
    lens.control->GoToIndexPage(350, &status);
    takeLog();
    lens.control->DeleteAnnotation(&deleted);
    EXPECT_EQ(takeLog(), (Log{"IndexPage DeleteAnnotation 2"}));
}

TEST_F(LensControl, AnErrorOfTheVersionReachesTheHostAsTheMembersError)
{
    lens.open();
    // The error is raised once: the first call fails with its text and leaves the page number at
    // 0, and the same call repeated afterwards succeeds.
    lens.version->raiseNext = u"Report object not initialized";
    // Called through the driver rather than directly, since the description is read from the error
    // record a dispatch host receives.
    const auto result = lens.driver().call<std::int32_t>(17);
    EXPECT_EQ(result.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(result.error.description, u"Report object not initialized");
    EXPECT_EQ(lens.pageNumber(), 0);
    EXPECT_EQ(lens.driver().call<std::int32_t>(17).value, 0);
}

TEST_F(LensControl, HostsReachEveryMemberByDispid)
{
    lens.open();
    const com::DispatchDriver host = lens.driver();
    EXPECT_EQ(host.get<std::int32_t>(3).value, 3); // PageCount
    EXPECT_EQ(host.call<std::int32_t>(17).value, 0);
    EXPECT_EQ(host.get<std::int32_t>(4).value, 1);
    EXPECT_EQ(host.get<bool>(10).value, true); // ViewReportFields defaults on
    EXPECT_TRUE(host.put(8, true).ok());
    EXPECT_EQ(host.get<bool>(8).value, true);
    // Without an overlay picture, ResizeOverlay stays off.
    EXPECT_TRUE(host.put(9, true).ok());
    EXPECT_EQ(host.get<bool>(9).value, false);
    EXPECT_TRUE(lens.control->Modified());
    com::DISPID id = 0;
    // The name is given in lower case on purpose: looking up a member does not depend on case.
    EXPECT_EQ(host.idOf(u"indexidnumber", &id), win::S_OK);
    EXPECT_EQ(id, 15);
    EXPECT_EQ(host.idOf(u"Font", &id), win::S_OK);
    EXPECT_EQ(id, DISPID_FONT);
    // FitToPage without a focused pane changes nothing.
    const gdi::LOGFONT before = lens.control->ControlFontDescription();
    EXPECT_TRUE(host.call(38).ok());
    EXPECT_EQ(lens.control->ControlFontDescription(), before);
}

// Apart from the fixture above because the control is created here by its registered class, not by
// the test support.
class LensRegistration : public qvtest::TempRegistryTest {};

TEST_F(LensRegistration, RegistersAndCreatesByProgId)
{
    // An ASSERT, since neither the ProgID lookup nor the creation can work without the
    // registration.
    ASSERT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
    com::CLSID clsid{};
    ASSERT_EQ(com::CLSIDFromProgID(u"QVLENS.QvLensCtrl.1", &clsid), win::S_OK);
    EXPECT_EQ(clsid, CLSID_QvLens);
    {
        // The inner block releases the control and its second interface before the test body ends,
        // and so before the fixture is torn down.
        com::ComPtr<_DQvLens> control;
        ASSERT_EQ(com::CoCreateInstance(clsid, control), win::S_OK);
        const auto hosted = control.as<ui::IQvControl>();
        ASSERT_TRUE(hosted);
        EXPECT_NE(hosted->Widget(), nullptr);
        // Starts at -1 so that the 0 read from a control without a report must have been written
        // by the getter.
        std::int32_t number = -1;
        EXPECT_EQ(control->get_PageNumber(&number), win::S_OK);
        EXPECT_EQ(number, 0);
    }
}

} // namespace
} // namespace lens
