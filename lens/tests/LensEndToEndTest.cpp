// The control with the real QvLink against the stand-in server: a Client made by ProgID
// logs on, opens a version, and the report window's steps show it in the control.
#include "lens/CPagePane.h"
#include "lens/tests/LensTestSupport.h"

#include "lens/FindText.h"
#include "lens/QvLinkDispids.h"

#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/QvLinkIds.h"
#include "qvlink/automation/QvLinkReport.h"

#include "lens/ExportConfirmDlg.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/ui/ModalDialog.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Registry.h"
#include "testing/PdfTools.h"
#include "testing/RegisterLibrary.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/Fault.h"
#include "testserver/Port.h"
#include "testserver/TestServer.h"

#include <QFile>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace lens {
namespace {

constexpr const char* kCatalogue = R"({
  "users": [{"id": "CLERK", "password": "clerk1", "authority": 3}],
  "reportGroups": [{"name": "SALES", "profiles": ["LEDGER"], "users": ["CLERK"]}],
  "profiles": [{"name": "LEDGER", "description": "SALES LEDGER", "fontName": "Courier New",
                "fontSize": 8, "fontBold": true, "versions": [{"number": 1, "pages": 5}],
                "indexes": [
                  {"number": 1, "name": "COMPANY",
                   "fields": [{"name": "COMPANY", "line": 1, "column": 1, "length": 7}]},
                  {"number": 2, "name": "CUSTOMER",
                   "fields": [{"name": "CUSTOMER", "column": 14, "length": 24}]}]}],
  "versionContent": [{"profile": "LEDGER", "version": 1, "lines": 57, "columns": 132}]
})";

class LensEndToEnd : public qvtest::TempRegistryTest {
protected:
    // The server starts before the registry is written because its two ports are read from it
    // afterwards. The entries must be in place before a client logs on, since the logon names only
    // the server, not its address.
    void SetUp() override
    {
        server.start();
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE,
                             "SOFTWARE\\Velmora\\QvDesk32\\ServerConfig\\SERVER1"),
                  0);
        // This is the name LogonLanClient is given in the tests; the address and the two ports
        // below belong to the same entry.
        key.setString("ServerName", "TEST");
        key.setString("ServerAddress", "127.0.0.1");
        key.setDword("LgnPort", server.logonPort());
        key.setDword("RSPort", server.reportPort());
        win::RegKey settings;
        ASSERT_EQ(settings.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        // QvLink's cache setting points into the directory where the tests also put their exported
        // and printed files, so a test's file name must not clash with what else is kept there.
        settings.setString("CacheRes", cache.path());
        // CLSIDFromProgID and CoCreateInstance find the client by its registration, so this has to
        // succeed before a test asks for QVBASE.Client.1.
        ASSERT_TRUE(qvtest::registerLibrary(QVLINK_LIBRARY_PATH));
    }
    // The client is released while the server can still answer. Some tests have stopped the server
    // themselves by now, so stop() is called a second time for them, and their client_ is already
    // empty.
    void TearDown() override
    {
        client_.reset();
        server.stop();
    }
    // CLERK logged on through a Client made by ProgID, and version 1 of LEDGER opened.
    void openLedger(com::Variant& version)
    {
        // An ASSERT that fails here ends only this helper, and `version` may then still be empty.
        // The client goes into the fixture's client_ rather than a local, so it stays alive after
        // the helper returns.
        com::CLSID clsid{};
        ASSERT_EQ(com::CLSIDFromProgID(u"QVBASE.Client.1", &clsid), win::S_OK);
        ASSERT_EQ(com::CoCreateInstance(clsid, client_), win::S_OK);
        const com::DispatchDriver qvlink(client_);
        // Called late bound, by name, as a scripting host would. The value compared with 0 is the
        // method's own result, which is separate from whether the call itself went through.
        ASSERT_EQ(qvlink.call<std::int32_t>(u"LogonLanClient", u"TEST", u"CLERK", u"clerk1").value,
                  0);
        // The version comes back through the pointer to `version`. Callers read its pdispVal
        // directly, which holds an interface only after this call has succeeded.
        ASSERT_EQ(
            qvlink.call<std::int32_t>(u"OpenReport", u"LEDGER", std::int32_t{1}, &version).value,
            0);
    }
    // The version handed to a shown lens, and the report opened in it.
    static void openIn(test::HostedLens& lens, const com::Variant& version)
    {
        lens.window()->show();
        // pdispVal is read without looking at the variant's type, so the caller must pass a
        // version that was really opened.
        ASSERT_EQ(lens.control->put_ReportVersion(version.pdispVal), win::S_OK);
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        ASSERT_EQ(lens.control->OpenReport(&ok), win::S_OK);
    }

    // PrintReport into the PDF file at `path`, the host's font selected as the report window
    // selects it; the run's result.
    static std::int32_t printInto(test::HostedLens& lens, const QString& path,
                                  std::u16string_view range = u"", std::int32_t index = 0,
                                  com::IDispatch* criteria = nullptr)
    {
        // The device context belongs to this function: it is created over the PDF path, used for
        // one PrintReport and deleted below, before the caller looks for the file.
        const gdi::HDC dc = gdi::createPdfDC(path);
        gdi::LOGFONT font;
        font.lfFaceName = "Courier New";
        // Ten points in device units; the minus sign asks GDI for the character height rather than
        // the cell height. At 600 units to the inch, MulDiv(10, 600, 72) rounds 83.33 to 83, so
        // lfHeight is -83.
        font.lfHeight = -gdi::MulDiv(10, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY), 72);
        const gdi::HFONT hostFont = gdi::CreateFontIndirect(font);
        gdi::SelectObject(dc, hostFont);
        std::int32_t result = 0;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value, and because the context and the font must still be released after a failure. The
        // defaults, an empty range and index 0, print the whole version.
        EXPECT_EQ(lens.control->PrintReport(dc, com::VARIANT_FALSE, com::Bstr(u"").get(),
                                            com::Bstr(range).get(), index, criteria, &result),
                  win::S_OK);
        // The context goes first: the font is still selected into it, and GDI does not delete a
        // font while a context holds it.
        gdi::DeleteDC(dc);
        gdi::DeleteObject(hostFont);
        return result;
    }

    // Built from the catalogue with the fixture, but it serves only from SetUp on, so its ports
    // are not to be read earlier.
    testserver::TestServer server{testserver::parseCatalogue(kCatalogue)};
    qvtest::TempDir cache;
    // Filled by openLedger and emptied by TearDown. Tests that stop the server during a run empty
    // it themselves at their end.
    com::ComPtr<com::IDispatch> client_;
};

// The logon and the opening are written out here instead of using openLedger, so that a call that
// did not go through (ok()) is told apart from one that returned an error value.
TEST_F(LensEndToEnd, AVersionOpenedThroughQvLinkIsShownAndReadBack)
{
    com::CLSID clsid{};
    ASSERT_EQ(com::CLSIDFromProgID(u"QVBASE.Client.1", &clsid), win::S_OK);
    com::ComPtr<com::IDispatch> client;
    ASSERT_EQ(com::CoCreateInstance(clsid, client), win::S_OK);
    const com::DispatchDriver qvlink(client);
    const auto logon = qvlink.call<std::int32_t>(u"LogonLanClient", u"TEST", u"CLERK", u"clerk1");
    ASSERT_TRUE(logon.ok());
    ASSERT_EQ(logon.value, 0);
    com::Variant version;
    const auto opened =
        qvlink.call<std::int32_t>(u"OpenReport", u"LEDGER", std::int32_t{1}, &version);
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(opened.value, 0);
    // Checked before pdispVal is used: for another type, that member of the variant's union would
    // not be an interface pointer.
    ASSERT_EQ(version.vt, com::VT_DISPATCH);

    {
        // The inner block ends the control's life before the version and the client, which are
        // declared outside it, are released.
        test::HostedLens lens;
        openIn(lens, version);
        // A failed ASSERT in openIn returns only from openIn. Without this line the test would go
        // on with a report that was not opened.
        if (HasFatalFailure()) return;
        std::int32_t status = -1;
        ASSERT_EQ(lens.control->FirstPage(&status), win::S_OK);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(lens.pageNumber(), 1);
        std::int32_t count = 0;
        lens.control->get_PageCount(&count);
        EXPECT_EQ(count, 5);

        // The first page's text as the control holds it is the version's page 1.
        com::Variant data;
        // The page is read straight from the version, past the control, so the comparison below
        // has a source of its own.
        const auto read = com::DispatchDriver(version.pdispVal)
                              .call<std::int32_t>(u"GetPageData", std::int32_t{1}, &data);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.value, 0);
        ASSERT_EQ(data.vt, com::VT_BSTR);
        // The length is taken from the BSTR itself, so a null character inside the page would not
        // cut the text short.
        const std::u16string expected(data.bstrVal, com::SysStringLen(data.bstrVal));
        // Two empty texts would compare equal, and the check below would then prove nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(lens.control->Document().PageText(), expected);
        EXPECT_EQ(lens.control->Document().LineCount(), 57);
        // Lines of 132 columns, blanks at their ends not counted.
        EXPECT_LE(lens.control->Document().LongestLine(), 132);
        // The lower bound keeps the check above from passing on a control that measured no text or
        // only a short piece of it: the longest line must have 101 to 132 columns.
        EXPECT_GT(lens.control->Document().LongestLine(), 100);

        // The version's font: Courier New, 8 points, bold.
        const gdi::LOGFONT& font = lens.control->ControlFontDescription();
        EXPECT_EQ(font.lfFaceName, "Courier New");
        EXPECT_EQ(font.lfWeight, gdi::FW_BOLD);

        // Drawn in the pane, and on to the last page.
        const QImage shot = lens.window()->pane(LensWindow::kFirstPane)->grab().toImage();
        // Counts dark pixels in row 5 of the pane, from x = 5 to 199. Column 0 starts at x = 5, as
        // the frame test below also reckons. One dark pixel is enough: this shows that something
        // was drawn, not what.
        int ink = 0;
        for (int x = 5; x < 200; ++x)
            if (QColor(shot.pixel(x, 5)).lightness() < 100) ++ink;
        EXPECT_GT(ink, 0);
        ASSERT_EQ(lens.control->LastPage(&status), win::S_OK);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(lens.pageNumber(), 5);
        // The page change must be the last event the host received, so an event added after it
        // would fail here.
        EXPECT_EQ(lens.log->back(), "PageChanged 5");
    }
}

// A text found only further on: FindNext searches the shown page, then asks the server
// for the next page that holds it, shows that page and selects the hit there.
TEST_F(LensEndToEnd, FindNextContinuesOnTheNextPageThatHoldsTheText)
{
    com::Variant version;
    openLedger(version);
    if (HasFatalFailure()) return;
    const com::DispatchDriver v(version.pdispVal);
    // All five pages are read through the version before the control exists. Entry 0 is page 1, so
    // pages[2] below is page 3.
    std::vector<std::u16string> pages;
    for (std::int32_t n = 1; n <= 5; ++n) {
        com::Variant data;
        ASSERT_EQ(v.call<std::int32_t>(u"GetPageData", n, &data).value, 0);
        pages.emplace_back(data.bstrVal, com::SysStringLen(data.bstrVal));
    }
    // A word of page 3 that pages 1 and 2 do not hold.
    std::u16string word;
    // Walks page 3 word by word and stops at the first one that qualifies. `at` is where the next
    // search begins; blanks and line ends separate the words.
    std::size_t at = 0;
    while (word.empty() && at < pages[2].size()) {
        const std::size_t start = pages[2].find_first_not_of(u" \r\n", at);
        if (start == std::u16string::npos) break;
        // For a word that ends the page this is npos. substr then takes the rest of the text, and
        // setting `at` to npos ends the loop.
        const std::size_t end = pages[2].find_first_of(u" \r\n", start);
        const std::u16string candidate = pages[2].substr(start, end - start);
        // Short words are passed over, as they easily occur inside others. The comparison folds
        // case because the control's search does: a word that page 1 holds in other capitals would
        // stop FindNext there. Looking for a substring also rules out words that stand inside
        // longer ones on pages 1 and 2.
        if (candidate.size() >= 6 &&
            upperAscii(pages[0]).find(upperAscii(candidate)) == std::u16string::npos &&
            upperAscii(pages[1]).find(upperAscii(candidate)) == std::u16string::npos)
            word = candidate;
        at = end;
    }
    ASSERT_FALSE(word.empty());

    test::HostedLens lens;
    openIn(lens, version);
    if (HasFatalFailure()) return;
    std::int32_t status = -1;
    // The search has to start from page 1, so that finding the word means moving on by two pages.
    lens.control->FirstPage(&status);
    ASSERT_EQ(status, 0);
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    // Before any FindFirst: forward over whole lines, case folded.
    ASSERT_EQ(lens.control->FindNext(com::Bstr(word).get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(lens.pageNumber(), 3);
    com::BSTR text = nullptr;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
    com::VARIANT_BOOL detail = com::VARIANT_FALSE;
    ASSERT_EQ(lens.control->GetSelectedText(&text, &row, &column, &length, &detail, &found),
              win::S_OK);
    // The string returned by GetSelectedText belongs to the caller; the Bstr takes it over and
    // frees it.
    const com::Bstr selected = com::Bstr::adopt(text);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(selected.str(), word);
    EXPECT_EQ(length, static_cast<std::int32_t>(word.size()));
    // Kept to compare with the selection after each backward search, since the page number alone
    // would not show that the selection had moved within page 3.
    const Selection hit = lens.window()->pane(LensWindow::kFirstPane)->selection();
    // Backwards the caret stands behind the hit, so the same hit is found again.
    ASSERT_EQ(lens.control->FindPrevious(com::Bstr(word).get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(lens.pageNumber(), 3);
    EXPECT_EQ(lens.window()->pane(LensWindow::kFirstPane)->selection(), hit);
    // Before it page 3 holds no other, nor do pages 2 and 1: nothing found, nothing moved.
    ASSERT_EQ(lens.control->FindPrevious(com::Bstr(word).get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_FALSE);
    EXPECT_EQ(lens.pageNumber(), 3);
    EXPECT_EQ(lens.window()->pane(LensWindow::kFirstPane)->selection(), hit);
}

// Where the pane shows the frame of an index value: the rows of its top and bottom
// edges and the left end of its top edge, found as the horizontal runs of dark pixels
// longer than `minimum` (no character of the page draws one that long).
struct DrawnFrame {
    // The three values stay -1 when no row holds a long enough run, so a caller checks `top`
    // before using the others.
    int top = -1;
    int bottom = -1;
    int left = -1;
};

// Goes down the image row by row and counts neighbouring dark pixels, starting again from 0 at
// each light one. The first row with a long enough run gives the top and the left end; each later
// one moves `bottom` down, so the last such row remains. A run of exactly `minimum` pixels counts.
DrawnFrame drawnFrame(const QImage& shot, int minimum)
{
    DrawnFrame found;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = QColor(shot.pixel(x, y)).lightness() < 100 ? run + 1 : 0;
            if (run < minimum) continue;
            // `x` is the pixel at which the run reached `minimum`, so its start lies run - 1
            // pixels back. With a minimum of 5 and a line that begins at x = 10, the run reaches 5
            // at x = 14, and 14 - 5 + 1 gives 10.
            if (found.top < 0) found = {y, y, x - run + 1};
            found.bottom = y;
            break;
        }
    }
    return found;
}

// The frame that marks an index value on an index page stands on the line that holds the
// value, over its columns: for a value on the page's first line and for one further down.
TEST_F(LensEndToEnd, TheFrameOfAnIndexValueStandsOnTheLineThatHoldsIt)
{
    com::Variant version;
    openLedger(version);
    if (HasFatalFailure()) return;
    // The typed interface is asked for so that the index can be read directly from QvLink,
    // independently of the control under test.
    com::ComPtr<qvlink::IReportVersion> report;
    ASSERT_EQ(
        version.pdispVal->QueryInterface(com::uuidof<qvlink::IReportVersion>(), report.outVoid()),
        win::S_OK);

    struct Case {
        std::int32_t index;
        // The catalogue counts columns from 1, so its columns 1 and 14 become 0 and 13 in the
        // cases below.
        int column; // 0-based, where the index definition places the field
        int length;
    };
    for (const Case c : {Case{1, 0, 7}, Case{2, 13, 24}}) {
        SCOPED_TRACE(c.index);
        // The value of the index's first entry, as the server lists it.
        std::int32_t istat = -1;
        // The index has to be open on the version before its first page is asked for. The control
        // opens the index again for itself further down.
        ASSERT_EQ(report->OpenIndex(c.index, &istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        com::Variant first;
        // Left empty, which asks for the first page of the unfiltered index.
        com::Variant noCriteria;
        ASSERT_EQ(report->GetFirstIndexPage(&first, &noCriteria, &istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        com::ComPtr<qvlink::IIndexPage> page;
        ASSERT_EQ(first.pdispVal->QueryInterface(com::uuidof<qvlink::IIndexPage>(), page.outVoid()),
                  win::S_OK);
        com::ComPtr<com::IDispatch> valueObject;
        ASSERT_EQ(page->GetIndexValue(valueObject.out()), win::S_OK);
        com::ComPtr<qvlink::IIndexVal> value;
        ASSERT_EQ(valueObject->QueryInterface(com::uuidof<qvlink::IIndexVal>(), value.outVoid()),
                  win::S_OK);
        com::BSTR valueText = nullptr;
        ASSERT_EQ(value->get_IndexValue(&valueText), win::S_OK);
        std::u16string wanted = com::Bstr::adopt(valueText).str();
        // Takes off the blanks that pad the value to its field. For "ACME  " the last non-blank is
        // at 3 and the erasing starts at 4. For a value of blanks only, npos + 1 is 0, everything
        // goes, and the next check fails.
        wanted.erase(wanted.find_last_not_of(u" ") + 1);
        ASSERT_FALSE(wanted.empty());

        // Each case has a control of its own, so neither the index nor the frame of the previous
        // case is left in the picture.
        test::HostedLens lens;
        openIn(lens, version);
        if (HasFatalFailure()) return;
        std::int32_t status = -1;
        ASSERT_EQ(lens.control->OpenIndex(c.index, &status), win::S_OK);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(lens.control->FirstPage(&status), win::S_OK);
        ASSERT_EQ(status, 0);

        // The first line of the shown page whose field holds the value.
        const std::u16string text = lens.control->Document().PageText();
        // Stays -1 until a line matches, which also ends the loop; the check after the loop relies
        // on that.
        int line = -1;
        std::size_t start = 0;
        for (int n = 0; line < 0 && start < text.size(); ++n) {
            // The last line may have no line end. find then gives npos, and min turns it into the
            // length of the text.
            const std::size_t end = std::min(text.find(u'\r', start), text.size());
            const std::u16string_view row(text.data() + start, end - start);
            // The length is tested first because substr throws when it starts beyond the end of a
            // row. For the customer case a row needs at least 14 characters to be looked at.
            if (row.size() > static_cast<std::size_t>(c.column) &&
                row.substr(static_cast<std::size_t>(c.column), wanted.size()) == wanted)
                line = n;
            // Steps over the carriage return and the line feed. After a last line without them,
            // `start` lies beyond the text and the loop ends.
            start = end + 2;
        }
        ASSERT_GE(line, 0);
        // The company's name heads the page; a customer stands on a ledger line below.
        EXPECT_EQ(line == 0, c.index == 1);

        const int w = lens.control->Document().CellWidth();
        const int h = lens.control->Document().CellHeight();
        // With a cell width of 0 the minimum passed to drawnFrame would be negative, and the first
        // row of the image would count as a frame.
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        const QImage shot = lens.window()->pane(LensWindow::kFirstPane)->grab().toImage();
        // The frame spans the whole field, not just the trimmed value, so the minimum comes from
        // the field's length, less two pixels. With cells 7 pixels wide that is 47 for the company
        // and 166 for the customer.
        const DrawnFrame frame = drawnFrame(shot, c.length * w - 2);
        ASSERT_GE(frame.top, 0);
        EXPECT_NEAR(frame.top, line * h, 1);
        EXPECT_NEAR(frame.bottom, (line + 1) * h, 1);
        // The 5 is the margin left of column 0. Column 13 with cells 7 pixels wide begins at 13 *
        // 7 + 5 = 96.
        EXPECT_NEAR(frame.left, c.column * w + 5, 1);
    }
}

// The control binds late by the numbers it keeps; every one must be QvLink's own.
TEST(LensDispids, AreThoseOfQvLinksTypeLibrary)
{
    // Both sides are constants, so a number that differs stops the build instead of failing a run.
    // The list is kept by hand: a constant added to the control's set is not compared until it
    // gets its own line here.
    static_assert(com::dispidOf<qvlink::IReportVersion>("PageCount") == version::PageCount);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetFirstIndexDef") ==
                  version::GetFirstIndexDef);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetNextIndexDef") ==
                  version::GetNextIndexDef);
    static_assert(com::dispidOf<qvlink::IReportVersion>("Version") == version::Version);
    static_assert(com::dispidOf<qvlink::IReportVersion>("Profile") == version::Profile);
    static_assert(com::dispidOf<qvlink::IReportVersion>("OpenIndex") == version::OpenIndex);
    static_assert(com::dispidOf<qvlink::IReportVersion>("TextSearch") == version::TextSearch);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetFirstPage") == version::GetFirstPage);
    // The member is looked up by this string, so the small p has to match the interface's own
    // spelling.
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetNextpage") == version::GetNextpage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetPrevPage") == version::GetPrevPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetLastPage") == version::GetLastPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetFirstIndexPage") ==
                  version::GetFirstIndexPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetNextIndexPage") ==
                  version::GetNextIndexPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetPrevIndexPage") ==
                  version::GetPrevIndexPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetLastIndexPage") ==
                  version::GetLastIndexPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetIndexPage") == version::GetIndexPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("GetPage") == version::GetPage);
    static_assert(com::dispidOf<qvlink::IReportVersion>("FormOverlay") == version::FormOverlay);
    static_assert(com::dispidOf<qvlink::IReportVersion>("FontName") == version::FontName);
    static_assert(com::dispidOf<qvlink::IReportVersion>("FontSize") == version::FontSize);
    static_assert(com::dispidOf<qvlink::IReportVersion>("FontBold") == version::FontBold);
    static_assert(com::dispidOf<qvlink::IReportVersion>("OverlayX") == version::OverlayX);
    static_assert(com::dispidOf<qvlink::IReportVersion>("OverlayY") == version::OverlayY);
    static_assert(com::dispidOf<qvlink::IReportVersion>("OverlayWidth") == version::OverlayWidth);
    static_assert(com::dispidOf<qvlink::IReportVersion>("OverlayHeight") == version::OverlayHeight);
    // The constants are grouped in one namespace per interface. Names such as Data, Number and
    // Offset occur both here and for index pages, and each is compared with its own interface, so
    // one group's number must not be borrowed for the other.
    static_assert(com::dispidOf<qvlink::IReportPage>("Data") == reportpage::Data);
    static_assert(com::dispidOf<qvlink::IReportPage>("Number") == reportpage::Number);
    static_assert(com::dispidOf<qvlink::IReportPage>("Offset") == reportpage::Offset);
    static_assert(com::dispidOf<qvlink::IReportPage>("GetAnnotation") == reportpage::GetAnnotation);
    static_assert(com::dispidOf<qvlink::IReportPage>("SaveAnnotation") ==
                  reportpage::SaveAnnotation);
    static_assert(com::dispidOf<qvlink::IReportPage>("DeleteAnnotation") ==
                  reportpage::DeleteAnnotation);
    static_assert(com::dispidOf<qvlink::IIndexPage>("Column") == indexpage::Column);
    static_assert(com::dispidOf<qvlink::IIndexPage>("Row") == indexpage::Row);
    static_assert(com::dispidOf<qvlink::IIndexPage>("Data") == indexpage::Data);
    static_assert(com::dispidOf<qvlink::IIndexPage>("Number") == indexpage::Number);
    static_assert(com::dispidOf<qvlink::IIndexPage>("Offset") == indexpage::Offset);
    static_assert(com::dispidOf<qvlink::IIndexPage>("FieldLength") == indexpage::FieldLength);
    static_assert(com::dispidOf<qvlink::IIndexPage>("GetAnnotation") == indexpage::GetAnnotation);
    static_assert(com::dispidOf<qvlink::IIndexPage>("SaveAnnotation") == indexpage::SaveAnnotation);
    static_assert(com::dispidOf<qvlink::IIndexPage>("DeleteAnnotation") ==
                  indexpage::DeleteAnnotation);
    static_assert(com::dispidOf<qvlink::IIndexDef>("IndexNumber") == indexdef::IndexNumber);
    static_assert(com::dispidOf<qvlink::IIndexDef>("Name") == indexdef::Name);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetFirstIndexField") ==
                  indexdef::GetFirstIndexField);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetNextIndexField") ==
                  indexdef::GetNextIndexField);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetFirstTestField") ==
                  indexdef::GetFirstTestField);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetNextTestField") ==
                  indexdef::GetNextTestField);
    static_assert(com::dispidOf<qvlink::IIndexDef>("Type") == indexdef::Type);
    // Column, Length, Line, Name and Type recur in several of the groups that follow; the
    // namespace on the right must match the interface on the left, or the comparison says nothing
    // about the constant the control uses.
    static_assert(com::dispidOf<qvlink::IIndexFld>("Column") == indexfld::Column);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Length") == indexfld::Length);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Line") == indexfld::Line);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Name") == indexfld::Name);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Type") == indexfld::Type);
    static_assert(com::dispidOf<qvlink::IIndexFld>("OrderNum") == indexfld::OrderNum);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Level") == indexfld::Level);
    static_assert(com::dispidOf<qvlink::ITestFld>("TrueTest") == testfld::TrueTest);
    static_assert(com::dispidOf<qvlink::ITestFld>("Literal") == testfld::Literal);
    static_assert(com::dispidOf<qvlink::ITestFld>("Line") == testfld::Line);
    static_assert(com::dispidOf<qvlink::ITestFld>("Column") == testfld::Column);
    static_assert(com::dispidOf<qvlink::ITestFld>("Length") == testfld::Length);
    static_assert(com::dispidOf<qvlink::ITestFld>("TestType") == testfld::TestType);
    static_assert(com::dispidOf<qvlink::ITestFld>("Frequency") == testfld::Frequency);
    static_assert(com::dispidOf<qvlink::ITestFld>("Name") == testfld::Name);
    static_assert(com::dispidOf<qvlink::IReportId>("IDName") == reportid::IDName);
    static_assert(com::dispidOf<qvlink::IReportId>("Row") == reportid::Row);
    static_assert(com::dispidOf<qvlink::IReportId>("Column") == reportid::Column);
    static_assert(com::dispidOf<qvlink::IReportId>("Length") == reportid::Length);
    // The profile has font and overlay members under the same names as the version above. They are
    // checked again because these are members of a different interface.
    static_assert(com::dispidOf<qvlink::IReportProfile>("DateRow") == profile::DateRow);
    static_assert(com::dispidOf<qvlink::IReportProfile>("DateColumn") == profile::DateColumn);
    static_assert(com::dispidOf<qvlink::IReportProfile>("DateLength") == profile::DateLength);
    static_assert(com::dispidOf<qvlink::IReportProfile>("TimeRow") == profile::TimeRow);
    static_assert(com::dispidOf<qvlink::IReportProfile>("TimeColumn") == profile::TimeColumn);
    static_assert(com::dispidOf<qvlink::IReportProfile>("TimeLength") == profile::TimeLength);
    static_assert(com::dispidOf<qvlink::IReportProfile>("FormOverlay") == profile::FormOverlay);
    static_assert(com::dispidOf<qvlink::IReportProfile>("HeaderRows") == profile::HeaderRows);
    static_assert(com::dispidOf<qvlink::IReportProfile>("FooterRows") == profile::FooterRows);
    static_assert(com::dispidOf<qvlink::IReportProfile>("FontName") == profile::FontName);
    static_assert(com::dispidOf<qvlink::IReportProfile>("FontSize") == profile::FontSize);
    static_assert(com::dispidOf<qvlink::IReportProfile>("FontBold") == profile::FontBold);
    static_assert(com::dispidOf<qvlink::IReportProfile>("OverlayX") == profile::OverlayX);
    static_assert(com::dispidOf<qvlink::IReportProfile>("OverlayY") == profile::OverlayY);
    static_assert(com::dispidOf<qvlink::IReportProfile>("OverlayWidth") == profile::OverlayWidth);
    static_assert(com::dispidOf<qvlink::IReportProfile>("OverlayHeight") == profile::OverlayHeight);
    static_assert(com::dispidOf<qvlink::IReportProfile>("GetFirstIndexDefinition") ==
                  profile::GetFirstIndexDefinition);
    static_assert(com::dispidOf<qvlink::IReportProfile>("GetNextIndexDefinition") ==
                  profile::GetNextIndexDefinition);
    static_assert(com::dispidOf<qvlink::IReportProfile>("GetFirstReportIdentifier") ==
                  profile::GetFirstReportIdentifier);
    static_assert(com::dispidOf<qvlink::IReportProfile>("GetNextReportIdentifier") ==
                  profile::GetNextReportIdentifier);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("Description") ==
                  exporttemplate::Description);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("FlagQuote") == exporttemplate::FlagQuote);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("QuoteChar") == exporttemplate::QuoteChar);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("SepChar") == exporttemplate::SepChar);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("FlagCollapseData") ==
                  exporttemplate::FlagCollapseData);
    // A member of the profile, although it stands among those of the export template.
    static_assert(com::dispidOf<qvlink::IReportProfile>("PcRptName") == profile::PcRptName);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("HeaderRows") ==
                  exporttemplate::HeaderRows);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("FooterRows") ==
                  exporttemplate::FooterRows);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("GetFirstExportField") ==
                  exporttemplate::GetFirstExportField);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("GetNextExportField") ==
                  exporttemplate::GetNextExportField);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("ExportHeadings") ==
                  exporttemplate::ExportHeadings);
    static_assert(com::dispidOf<qvlink::IExportField>("FieldNumber") == exportfield::FieldNumber);
    static_assert(com::dispidOf<qvlink::IExportField>("ColumnName") == exportfield::ColumnName);
    static_assert(com::dispidOf<qvlink::IExportField>("FieldLevel") == exportfield::FieldLevel);
    static_assert(com::dispidOf<qvlink::IExportField>("FlagRepeatData") ==
                  exportfield::FlagRepeatData);
    static_assert(com::dispidOf<qvlink::IExportField>("Line") == exportfield::Line);
    static_assert(com::dispidOf<qvlink::IExportField>("Column") == exportfield::Column);
    static_assert(com::dispidOf<qvlink::IExportField>("Width") == exportfield::Width);
    static_assert(com::dispidOf<qvlink::IExportField>("GetFirstTestField") ==
                  exportfield::GetFirstTestField);
    static_assert(com::dispidOf<qvlink::IExportField>("GetNextTestField") ==
                  exportfield::GetNextTestField);
    // The tests on an export field have an interface separate from ITestFld, with names of its
    // own: TestForTrue and Width here, TrueTest and Length there.
    static_assert(com::dispidOf<qvlink::IExportTestField>("FieldName") == exporttest::FieldName);
    static_assert(com::dispidOf<qvlink::IExportTestField>("TestForTrue") ==
                  exporttest::TestForTrue);
    static_assert(com::dispidOf<qvlink::IExportTestField>("TestValue") == exporttest::TestValue);
    static_assert(com::dispidOf<qvlink::IExportTestField>("FieldLevel") == exporttest::FieldLevel);
    static_assert(com::dispidOf<qvlink::IExportTestField>("TestType") == exporttest::TestType);
    static_assert(com::dispidOf<qvlink::IExportTestField>("Line") == exporttest::Line);
    static_assert(com::dispidOf<qvlink::IExportTestField>("Column") == exporttest::Column);
    static_assert(com::dispidOf<qvlink::IExportTestField>("Width") == exporttest::Width);
    // Nothing is left to check at run time; the test passes once the code has been built.
    SUCCEED();
}

// A whole version exported through QvLink from the stand-in: every page as the version
// delivers it, one form feed between pages.
TEST_F(LensEndToEnd, AWholeVersionIsExportedWithFormFeedsBetweenPages)
{
    com::Variant version;
    openLedger(version);
    if (HasFatalFailure()) return;
    // Built page by page from the version itself and turned into the ANSI code page, which is the
    // form in which the exported file is compared.
    std::string expected;
    for (std::int32_t page = 1; page <= 5; ++page) {
        com::Variant data;
        ASSERT_EQ(com::DispatchDriver(version.pdispVal)
                      .call<std::int32_t>(u"GetPageData", page, &data)
                      .value,
                  0);
        // Put before each page except the first, so five pages have four form feeds and the file
        // does not end with one of its own.
        if (page > 1) expected += '\f';
        expected +=
            win::utf16ToAnsi(std::u16string_view(data.bstrVal, com::SysStringLen(data.bstrVal)));
    }

    test::HostedLens lens;
    openIn(lens, version);
    if (HasFatalFailure()) return;
    std::int32_t status = -1;
    // The control is moved off page 1 first. An export that left it on the first or last page of
    // its walk would then show in the final check.
    ASSERT_EQ(lens.control->GoToPage(3, &status), win::S_OK);
    const std::string file = cache.file("ledger.txt");
    std::int32_t result = -1;
    // VARIANT_TRUE after the path overwrites the file, the empty range with index 0 means the
    // whole version, and the last VARIANT_TRUE runs without asking about each page.
    ASSERT_EQ(lens.control->ExportReport(com::Bstr(win::utf8ToUtf16(file)).get(), com::VARIANT_TRUE,
                                         com::Bstr(u"").get(), 0, nullptr, nullptr,
                                         com::VARIANT_TRUE, &result),
              win::S_OK);
    EXPECT_EQ(result, 0);
    std::string written;
    ASSERT_TRUE(win::readWholeFile(file, written));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(lens.pageNumber(), 3);
}

// The user asked page by page over the stand-in's version: No on page 1, Yes to All on
// page 2, appended to what the file held.
TEST_F(LensEndToEnd, AnInteractiveRangeIsAppendedAsTheUserChooses)
{
    com::Variant version;
    openLedger(version);
    if (HasFatalFailure()) return;
    // Uses EXPECT because a lambda that returns a value cannot hold an ASSERT.
    const auto pageText = [&](std::int32_t page) {
        com::Variant data;
        EXPECT_EQ(com::DispatchDriver(version.pdispVal)
                      .call<std::int32_t>(u"GetPageData", page, &data)
                      .value,
                  0);
        return win::utf16ToAnsi(std::u16string_view(data.bstrVal, com::SysStringLen(data.bstrVal)));
    };

    auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
    // Two answers serve four pages: after Yes to All on page 2, pages 3 and 4 are taken without a
    // question.
    for (const int id : {CExportConfirmDlg::kNo, CExportConfirmDlg::kYesToAll}) {
        // `id` is captured by value because the answer runs later, during the export, when the
        // loop is over. The button is found by its object name, which is its id written as a
        // decimal number.
        dialogs->respond([id](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Interactive Export"));
            dialog.findChild<QPushButton*>(QString::number(id))->click();
            return dialog.result();
        });
    }
    // The scripted answers are in force only while this object lives, so it is set up before the
    // export and lasts to the end of the test.
    const ui::ScopedService<ui::ModalDialogRunner> scripted(dialogs);

    test::HostedLens lens;
    openIn(lens, version);
    if (HasFatalFailure()) return;
    std::int32_t status = -1;
    ASSERT_EQ(lens.control->FirstPage(&status), win::S_OK);
    const std::string file = cache.file("chosen.txt");
    // The earlier content has no form feed at its end, so the check below also shows that the
    // export puts none between that content and the first page it appends.
    ASSERT_TRUE(win::writeFileAtomically(file, "EARLIER"));
    std::int32_t result = -1;
    // VARIANT_FALSE after the path appends, and the last VARIANT_FALSE has the user asked.
    ASSERT_EQ(lens.control->ExportReport(com::Bstr(win::utf8ToUtf16(file)).get(),
                                         com::VARIANT_FALSE, com::Bstr(u"1-4").get(), 0, nullptr,
                                         nullptr, com::VARIANT_FALSE, &result),
              win::S_OK);
    EXPECT_EQ(result, 0);
    std::string written;
    ASSERT_TRUE(win::readWholeFile(file, written));
    // Page 1 declined: no form feed stands for it.
    EXPECT_EQ(written, "EARLIER" + pageText(2) + "\f" + pageText(3) + "\f" + pageText(4));
    // Exactly two questions: a third dialog would mean that Yes to All had not covered the
    // remaining pages.
    EXPECT_EQ(dialogs->shown().size(), 2u);
}

// The stand-in stops while the user is asked about page 2: the walk's next fetch fails,
// and the export says so and leaves the user's file as it was, overwritten or appended to.
TEST_F(LensEndToEnd, AnExportWhoseServerStopsKeepsTheUsersFile)
{
    // The server that SetUp started serves the first round. That round stops it, which is why the
    // second round begins by starting it again.
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "append");
        if (!overwrite) {
            // The stand-in serves again, on new ports.
            server.start();
            win::RegKey key;
            ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE,
                                 "SOFTWARE\\Velmora\\QvDesk32\\ServerConfig\\SERVER1"),
                      0);
            // Only the ports are written anew; the name and the address remain from SetUp. The new
            // logon below would otherwise go to ports that no longer answer.
            key.setDword("LgnPort", server.logonPort());
            key.setDword("RSPort", server.reportPort());
        }
        com::Variant version;
        openLedger(version);
        if (HasFatalFailure()) return;
        auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
        int asked = 0;
        for (int page = 1; page <= 2; ++page) {
            // `page` is captured by value, since it differs for each answer and the loop has ended
            // when they run; `asked` is shared so that both answers count into it.
            dialogs->respond([&, page](QDialog& dialog) {
                ++asked;
                // Stopped before Yes is clicked, so both pages have been accepted when the walk
                // turns to page 3. The export therefore fails with output already gathered, not at
                // its beginning.
                if (page == 2) server.stop();
                dialog.findChild<QPushButton*>(QString::number(CExportConfirmDlg::kYes))->click();
                return dialog.result();
            });
        }
        const ui::ScopedService<ui::ModalDialogRunner> scripted(dialogs);
        test::HostedLens lens;
        openIn(lens, version);
        if (HasFatalFailure()) return;
        const std::string file = cache.file("users.txt");
        ASSERT_TRUE(win::writeFileAtomically(file, "USER'S FILE"));
        // Starts at 0, the value for success, so a run that failed without setting its result
        // would not pass the check below.
        std::int32_t result = 0;
        ASSERT_EQ(lens.control->ExportReport(com::Bstr(win::utf8ToUtf16(file)).get(),
                                             overwrite ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                                             com::Bstr(u"").get(), 0, nullptr, nullptr,
                                             com::VARIANT_FALSE, &result),
                  win::S_OK);
        EXPECT_NE(result, 0);
        // Two questions show that the run got as far as page 2 and did not ask about a page it
        // could not fetch.
        EXPECT_EQ(asked, 2);
        std::string written;
        ASSERT_TRUE(win::readWholeFile(file, written));
        EXPECT_EQ(written, "USER'S FILE");
        // Lets go of the client that was logged on to the stopped server; the next round makes a
        // new one in openLedger.
        client_.reset();
    }
}

// The stand-in stops while the print's fourth page is on its sheet: the last page cannot be
// fetched, so the print is abandoned (no document goes out) and the run says it failed.
TEST_F(LensEndToEnd, APrintWhoseServerStopsBeforeTheLastPageSendsNoDocument)
{
    com::Variant version;
    openLedger(version);
    if (HasFatalFailure()) return;
    test::HostedLens lens;
    openIn(lens, version);
    if (HasFatalFailure()) return;
    // Called by the control from within PrintReport, so the server stops in the middle of the run.
    // Page 4 is already being printed, and only page 5 is still to be fetched.
    lens.onPrintingPage = [&](std::int32_t page) {
        if (page == 4) server.stop();
    };
    const QString path = QString::fromStdString(cache.file("ledger.pdf"));
    // No range and no index are given, so the print covers the five pages of the version.
    const std::int32_t result = printInto(lens, path);
    EXPECT_NE(result, 0);
    // The log shows where the run broke off: page 4 was announced once and page 5 not at all. A
    // print that failed earlier would also return an error, but would not pass here.
    EXPECT_EQ(std::count(lens.log->begin(), lens.log->end(), "PrintingPage 4"), 1);
    EXPECT_EQ(std::count(lens.log->begin(), lens.log->end(), "PrintingPage 5"), 0);
    EXPECT_FALSE(QFile::exists(path)) << "a document was sent";
    client_.reset();
}

// ---- walks over index pages, through QvLink's index pages, which all have offset -1

constexpr std::uint8_t kIndexPageRequest = 26;
// The number of the CUSTOMER index in the catalogue, as OpenIndex takes it.
constexpr std::int32_t kCustomerIndex = 2;

// A print or an export of pages, as the report window runs either.
enum class PagesRun { Export, Print };

const char* nameOf(PagesRun run)
{
    return run == PagesRun::Export ? "export" : "print";
}

// Adds an opened version and a control showing it, so the tests can go straight to walking the
// customer index. Each run is made by runPages, which reduces an export and a print to the same
// outcome so that one loop can check both.
class LensIndexWalk : public LensEndToEnd {
protected:
    void SetUp() override
    {
        // An override replaces the inherited SetUp, so it has to be called here. Its ASSERTs end
        // only that function, hence the check before the version is opened.
        LensEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        openLedger(version_);
        if (HasFatalFailure()) return;
        openIn(lens, version_);
    }

    // The places of the index's pages as the control shows them one after another, by the
    // number the host tells them apart by; the control is left on the first.
    std::vector<std::int32_t> indexPageIds()
    {
        std::vector<std::int32_t> ids;
        // Status 0 means a page is shown. Any other value ends the loop, whether the index ran out
        // or a step failed, so the callers check that enough places were collected before relying
        // on them.
        std::int32_t status = lens.showFirstIndexPage(kCustomerIndex);
        while (status == 0) {
            ids.push_back(idNumber());
            lens.control->NextPage(&status);
        }
        // The tests that use the list expect to start from the first index page, not from where
        // the walk ended.
        lens.control->FirstPage(&status);
        return ids;
    }
    // The places are compared by this number because the offsets of QvLink's index pages are all
    // -1 and cannot tell them apart.
    std::int32_t idNumber() const
    {
        std::int32_t id = 0;
        lens.control->get_IndexIDNumber(&id);
        return id;
    }
    // Criteria every entry of the customer index meets.
    com::ComPtr<qvlink::ISearchCriteriaCollection> everyCustomer() const
    {
        com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
        // On failure the collection stays null and is returned so; the caller has to check it. A
        // null passed on as criteria would quietly mean an unfiltered run.
        EXPECT_EQ(com::CoCreateInstance(qvlink::CLSID_SearchCriteriaCollection, criteria),
                  win::S_OK);
        if (criteria) {
            // What matters is that no entry is filtered out: the walk with criteria is compared
            // with places that indexPageIds collected without them.
            EXPECT_EQ(criteria->AddCriteria(0, 2, 3, com::Bstr(u"NOBODY AT ALL").get()), win::S_OK);
        }
        return criteria;
    }

    struct Outcome {
        // Starts at -1, so a call that did not set it cannot pass for success.
        std::int32_t result = -1;
        // What the export's file holds, or the printed document's text; nothing when the
        // print sent no document.
        std::optional<std::string> output;
        // The pages the file or the document holds.
        std::size_t pages = 0;
    };
    // Runs `run` over `range`, or over the index's pages under `criteria` when `index`.
    Outcome runPages(PagesRun run, std::int32_t index, com::IDispatch* criteria,
                     std::u16string_view range = u"")
    {
        Outcome outcome;
        if (run == PagesRun::Export) {
            // One name serves the exports of a test; the line below resets the file before each,
            // so a run that leaves it alone is recognised by the known text.
            const std::string file = cache.file("pages.txt");
            EXPECT_TRUE(win::writeFileAtomically(file, "USER'S FILE"));
            EXPECT_EQ(lens.control->ExportReport(com::Bstr(win::utf8ToUtf16(file)).get(),
                                                 com::VARIANT_TRUE, com::Bstr(range).get(), index,
                                                 criteria, nullptr, com::VARIANT_TRUE,
                                                 &outcome.result),
                      win::S_OK);
            std::string written;
            EXPECT_TRUE(win::readWholeFile(file, written));
            // Form feeds stand only between pages: two of them mean three pages. A file left
            // untouched also counts as one page, so the number is meaningful only after a run that
            // succeeded.
            outcome.pages =
                static_cast<std::size_t>(std::count(written.begin(), written.end(), '\f')) + 1;
            outcome.output = std::move(written);
            return outcome;
        }
        const QString path = QString::fromStdString(cache.file("pages.pdf"));
        // The document of an earlier run would otherwise still be there, and a print that sent
        // none would appear to have sent one.
        QFile::remove(path);
        outcome.result = printInto(lens, path, range, index, criteria);
        // Without a file, `output` stays empty and `pages` stays 0, which is how a test sees that
        // no document went out.
        if (QFile::exists(path)) {
            outcome.output = qvtest::pdfText(path).toStdString();
            outcome.pages = static_cast<std::size_t>(qvtest::pdfPageCount(path));
        }
        return outcome;
    }
    // Declared before the control so that the control is destroyed first. Both outlive the
    // inherited TearDown, which runs while the fixture's members still exist.
    com::Variant version_;
    test::HostedLens lens;
};

// A walk's step the server refuses half way is no end of the index: the export keeps the
// user's file as it was and the print sends no document, and both say they failed. Without
// the refusal the same walk reaches the index's end and succeeds.
TEST_F(LensIndexWalk, ARefusedStepHalfWayThroughAnIndexFailsTheRun)
{
    const std::size_t pages = indexPageIds().size();
    // The refusal comes at the fourth step, so the index needs more pages than that for it to fall
    // inside the walk rather than at its end.
    ASSERT_GT(pages, 4u);
    for (const PagesRun run : {PagesRun::Export, PagesRun::Print}) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(run)) + (refused ? " refused" : " whole"));
            // The first step and two more pass; the fourth is refused.
            if (refused)
                server.injectFault(testserver::Fault::answering(65)
                                       .onPort(testserver::Port::Report)
                                       .onOpcode(kIndexPageRequest)
                                       .onNth(4));
            // The unrefused run follows the refused one for each kind, with the same arguments, so
            // the refusal alone accounts for the different outcome.
            const Outcome outcome = runPages(run, kCustomerIndex, nullptr);
            // Taken away before the checks, so that it cannot reach the next run.
            server.clearFaults();
            if (refused) {
                EXPECT_NE(outcome.result, 0);
                if (run == PagesRun::Export) {
                    EXPECT_EQ(outcome.output, "USER'S FILE");
                } else {
                    EXPECT_FALSE(outcome.output) << "a short document was sent";
                }
            } else {
                EXPECT_EQ(outcome.result, 0);
                // The whole walk must give as many pages as stepping through the control did,
                // which a walk that ended early without an error would not.
                EXPECT_EQ(outcome.pages, pages);
            }
        }
    }
}

// The index page the user looked at is shown again after a run over the index, with and
// without criteria, and the walk goes on from it.
TEST_F(LensIndexWalk, TheIndexPageShownBeforeARunIsShownAgain)
{
    const std::vector<std::int32_t> ids = indexPageIds();
    // ids[3] and ids[4] are used below. With at least six places, neither is the last one of the
    // index.
    ASSERT_GT(ids.size(), 5u);
    const auto criteria = everyCustomer();
    ASSERT_TRUE(criteria);
    for (const PagesRun run : {PagesRun::Export, PagesRun::Print}) {
        for (const bool filtered : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(run)) + (filtered ? " with criteria" : ""));
            std::int32_t status = -1;
            // Each round opens the index anew and, where it is filtered, puts the criteria on it
            // afterwards, so the control's own walk and the run cover the same entries.
            lens.control->OpenIndex(kCustomerIndex, &status);
            ASSERT_EQ(status, 0);
            if (filtered) {
                lens.control->IndexSearch(criteria.get(), &status);
                ASSERT_EQ(status, 0);
            }
            // One FirstPage and three NextPage steps lead to the fourth place, ids[3]. The page is
            // neither the first nor the last, so a run that left the control at either end of the
            // index would be noticed.
            for (std::size_t step = 0; step < 4; ++step) {
                step == 0 ? lens.control->FirstPage(&status) : lens.control->NextPage(&status);
                ASSERT_EQ(status, 0);
            }
            ASSERT_EQ(idNumber(), ids[3]);
            // Both the page number and the index place are compared after the run, since the place
            // is what tells one index page from another.
            const std::int32_t page = lens.pageNumber();
            const Outcome outcome =
                runPages(run, kCustomerIndex, filtered ? criteria.get() : nullptr);
            EXPECT_EQ(outcome.result, 0);
            EXPECT_EQ(lens.pageNumber(), page);
            EXPECT_EQ(idNumber(), ids[3]);
            // One more step shows that the position of the walk was restored along with the
            // picture: from ids[3] it must lead to ids[4].
            lens.control->NextPage(&status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(idNumber(), ids[4]) << "the walk goes on from the page shown";
        }
    }
}

// A run that wrote its file or printed its document whole is no failed run because the
// page shown before could not be shown again: the two are told apart, and the host hears
// of the page shown instead.
TEST_F(LensIndexWalk, APageNotShownAgainIsDistinguishedFromAFailedRun)
{
    for (const PagesRun run : {PagesRun::Export, PagesRun::Print}) {
        SCOPED_TRACE(nameOf(run));
        // Shown before the fault is set, because this step needs the very request that is refused
        // afterwards.
        ASSERT_EQ(lens.showFirstIndexPage(kCustomerIndex), 0);
        // The range walks report pages; going back to the index page is refused.
        server.injectFault(testserver::Fault::answering(65)
                               .onPort(testserver::Port::Report)
                               .onOpcode(kIndexPageRequest));
        // Emptied so that the count below covers only the events of the run itself.
        lens.log->clear();
        // Index 0 with a range walks report pages, which do not use the refused request; only the
        // way back to the index page meets it.
        const Outcome outcome = runPages(run, 0, nullptr, u"1-2");
        server.clearFaults();
        // A result of its own, neither 0 nor a failure: runSucceeded must accept it, so a host
        // should ask that function instead of comparing with 0.
        EXPECT_EQ(outcome.result, kDoneButNotShownAgain);
        EXPECT_TRUE(runSucceeded(outcome.result));
        EXPECT_EQ(outcome.pages, 2u);
        // The number is read after the run, so this looks for the page now shown in place of the
        // index page, announced exactly once.
        EXPECT_EQ(std::count(lens.log->begin(), lens.log->end(),
                             "PageChanged " + std::to_string(lens.pageNumber())),
                  1);
    }
}

} // namespace
} // namespace lens
