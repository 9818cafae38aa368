// Panes as a user drives them: keys moving the cursor and extending the selection, the
// selection inverted in the pane's image and read back, right clicks, scroll codes, and
// the split bars dragged, dragged away, double-clicked off and reset.
#include "lens/CPagePane.h"
#include "lens/tests/LensTestSupport.h"

#include "platform/gdi/FeedbackLayer.h"
#include "platform/gdi/Text.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace lens {
namespace {

using test::HostedLens;

class LensPanes : public ::testing::Test {
protected:
    LensPanes()
    {
        lens.version->appearance.fontName = u"Courier New";
        lens.version->appearance.fontSize = 10;
        // Ten lines of ten columns, then one of twelve: the page is 12 columns wide.
        std::u16string page;
        for (int i = 0; i < 10; ++i)
            page += u"ROW" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u" ABCDE\r\n";
        page += u"LAST 1234567\r\n";
        lens.version->pages = {page, u"SECOND\r\n"};
        lens.window()->show();
        lens.open();
        std::int32_t status = -1;
        lens.control->FirstPage(&status);
        gdi::TEXTMETRIC tm;
        gdi::GetTextMetrics(pane()->memoryDC(), tm);
        w = tm.tmAveCharWidth;
        h = tm.tmHeight;
    }

    CPagePane* pane(int id = LensWindow::kFirstPane) const { return lens.window()->pane(id); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(pane(), static_cast<Qt::Key>(k), modifiers);
    }
    std::optional<std::u16string> selectedText(std::int32_t* column = nullptr,
                                               std::int32_t* length = nullptr)
    {
        com::BSTR text = nullptr;
        std::int32_t row = 0;
        std::int32_t col = 0;
        std::int32_t len = 0;
        com::VARIANT_BOOL detail = com::VARIANT_FALSE;
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        EXPECT_EQ(lens.control->GetSelectedText(&text, &row, &col, &len, &detail, &ok), win::S_OK);
        const com::Bstr owned(com::Bstr::adopt(text));
        if (column) *column = col;
        if (length) *length = len;
        if (ok == com::VARIANT_FALSE) return std::nullopt;
        return owned.str();
    }

    HostedLens lens;
    int w = 1;
    int h = 1;
};

TEST_F(LensPanes, KeysMoveTheCursorAndShiftExtendsTheSelectionAcrossLineEnds)
{
    pane()->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lens.cursor, std::make_pair(11, 12));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 1));
    key(Qt::Key_Left);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 1));
    key(Qt::Key_Up);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 1));

    // From column 8 of row 1 to the page's last column, then Shift+Right wraps to the
    // next line and the selection runs across the line break.
    for (int i = 0; i < 7; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 12));
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(lens.cursor, std::make_pair(2, 1));
    EXPECT_EQ(pane()->selection(), (Selection{8, 1, 1, 2}));
    EXPECT_EQ(selectedText(), std::u16string(u"CDE\r\n"));
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selectedText(), std::u16string(u"CDE\r\nR"));

    // Left at column 1 goes to the last column of the row above; a plain key clears.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 12));
    EXPECT_FALSE(selectedText().has_value());
}

TEST_F(LensPanes, TheSelectionReadsTheSameFromEitherCorner)
{
    // Columns 6 to 10 of row 1 (end column 11): column 6, length 5.
    pane()->setSelection(Selection{6, 1, 11, 1});
    std::int32_t column = 0;
    std::int32_t length = 0;
    EXPECT_EQ(selectedText(&column, &length), std::u16string(u"ABCDE"));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(length, 5);
    pane()->setSelection(Selection{11, 1, 6, 1});
    EXPECT_EQ(selectedText(&column, &length), std::u16string(u"ABCDE"));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(length, 5);

    pane()->setSelection(Selection{3, 2, 6, 3});
    const auto forwards = selectedText();
    pane()->setSelection(Selection{6, 3, 3, 2});
    EXPECT_EQ(selectedText(), forwards);
    EXPECT_EQ(forwards, std::u16string(u"W1 ABCDE\r\nROW2 "));

    // Rows of the template's header are no detail rows, nor are those of its footer.
    const auto exportTemplate = com::makeObject<fake::FakeTemplate>();
    exportTemplate->headerRows = 2;
    exportTemplate->footerRows = 1;
    lens.control->put_ExportTemplate(exportTemplate.get());
    const auto inDetail = [this](int row) {
        pane()->setSelection(Selection{1, row, 3, row});
        com::BSTR text = nullptr;
        std::int32_t n = 0;
        com::VARIANT_BOOL detail = com::VARIANT_FALSE;
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        lens.control->GetSelectedText(&text, &n, &n, &n, &detail, &ok);
        com::SysFreeString(text);
        return detail == com::VARIANT_TRUE;
    };
    EXPECT_FALSE(inDetail(2));
    EXPECT_TRUE(inDetail(3));
    EXPECT_TRUE(inDetail(10));
    EXPECT_FALSE(inDetail(11));

    ASSERT_EQ(lens.control->ClearSelect(), win::S_OK);
    EXPECT_FALSE(selectedText().has_value());
    EXPECT_EQ(pane()->selection(), Selection{});
}

// A column past its row's end counts as that row's end: Shift+End (to the widest line's
// last column) and a drag past the line read that line only; a selection that starts past
// its row's end reads nothing and says so.
TEST_F(LensPanes, ASelectionPastItsLinesEndReadsThatLineOnly)
{
    pane()->setFocus();
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(lens.cursor, std::make_pair(1, 12));
    std::int32_t column = 0;
    std::int32_t length = 0;
    EXPECT_EQ(selectedText(&column, &length), std::u16string(u"ROW0 ABCDE"));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(length, 10);

    QTest::mousePress(pane(), Qt::LeftButton, {}, QPoint(5 + w / 4, h + h / 2));
    QTest::mouseMove(pane(), QPoint(5 + 12 * w, h + h / 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(5 + 12 * w, h + h / 2));
    EXPECT_EQ(selectedText(&column, &length), std::u16string(u"ROW1 ABCDE"));
    EXPECT_EQ(length, 10);

    pane()->setSelection(Selection{12, 1, 12, 2});
    EXPECT_FALSE(selectedText().has_value());
    pane()->setSelection(Selection{12, 1, 13, 1});
    EXPECT_FALSE(selectedText().has_value());
}

// A page change clears the selection of every pane, not only the active one's: another
// pane's old selection never comes back over the new page.
TEST_F(LensPanes, APageChangeClearsTheSelectionOfEveryPane)
{
    lens.window()->applyHorizontalDrag(150);
    CPagePane* bottom = pane(10008);
    CQvLensDoc& document = const_cast<CQvLensDoc&>(lens.control->Document());
    for (const bool nextPage : {true, false}) {
        SCOPED_TRACE(nextPage ? "next page" : "first page");
        pane()->setSelection(Selection{1, 1, 5, 1});
        document.SetActivePane(bottom);
        std::int32_t status = -1;
        if (nextPage)
            lens.control->NextPage(&status);
        else
            lens.control->FirstPage(&status);
        ASSERT_EQ(status, 0);
        document.SetActivePane(pane());
        EXPECT_EQ(pane()->selection(), Selection{});
        EXPECT_FALSE(selectedText().has_value());
    }
}

// A character of two UTF-16 units (an emoji) is one column of the grid: a selection takes
// it whole, and the columns after it are those the grid shows.
TEST_F(LensPanes, ACharacterOfTwoUnitsIsOneColumn)
{
    lens.version->pages.push_back(u"A\U0001F600B CDE\r\n");
    std::int32_t status = -1;
    lens.control->GoToPage(3, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lens.control->Document().LongestLine(), 7);
    const struct {
        Selection selection;
        std::u16string text;
        int length;
    } cases[] = {
        {{2, 1, 3, 1}, u"\U0001F600", 1},
        {{3, 1, 4, 1}, u"B", 1},
        {{1, 1, 5, 1}, u"A\U0001F600B ", 4},
        {{5, 1, 9, 1}, u"CDE", 3},
    };
    for (const auto& c : cases) {
        pane()->setSelection(c.selection);
        std::int32_t length = 0;
        EXPECT_EQ(selectedText(nullptr, &length), c.text) << c.selection.anchorColumn;
        EXPECT_EQ(length, c.length) << c.selection.anchorColumn;
    }
}

TEST_F(LensPanes, TheSelectionIsInvertedInThePaneImageAndTogglesBack)
{
    const auto image = [this] {
        return pane()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = image();
    pane()->setSelection(Selection{1, 3, 4, 3});
    const QImage selected = image();
    // A blank cell of the selection turns dark; the cell after it stays as it was.
    const QPoint inside(5 + w / 2, 2 * h + 1);
    const QPoint after(5 + 3 * w + w / 2, 2 * h + 1);
    EXPECT_EQ(QColor(before.pixel(inside)).lightness(), 255);
    EXPECT_LT(QColor(selected.pixel(inside)).lightness(), 50);
    EXPECT_EQ(selected.pixel(after), before.pixel(after));
    pane()->toggleHighlight();
    EXPECT_EQ(image(), before);
    pane()->toggleHighlight();
    EXPECT_EQ(image(), selected);
    // A repaint keeps it.
    pane()->refresh();
    EXPECT_EQ(image(), selected);
    pane()->setSelection(std::nullopt);
    EXPECT_EQ(image(), before);
}

TEST_F(LensPanes, OnlyTheActivePaneShowsItsSelection)
{
    const auto image = [](CPagePane* p) {
        return p->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    lens.window()->applyHorizontalDrag(150);
    CPagePane* bottom = pane(10008);
    const QImage plain = image(pane());
    pane()->setSelection(Selection{1, 1, 5, 1});
    const QImage highlighted = image(pane());
    ASSERT_NE(highlighted, plain);
    // The other pane becomes active (as focus makes it): the first one's selection stays but is not
    // shown.
    CQvLensDoc& document = const_cast<CQvLensDoc&>(lens.control->Document());
    document.SetActivePane(bottom);
    EXPECT_EQ(image(pane()), plain);
    EXPECT_EQ(pane()->selection(), (Selection{1, 1, 5, 1}));
    document.SetActivePane(pane());
    EXPECT_EQ(image(pane()), highlighted);
}

TEST_F(LensPanes, MouseDragSelectsAndRightClickFiresWithScrolledCoordinates)
{
    QTest::mousePress(pane(), Qt::LeftButton, {}, QPoint(5 + 2 * w, h / 2));
    QTest::mouseMove(pane(), QPoint(5 + 6 * w, h + h / 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(5 + 6 * w, h + h / 2));
    EXPECT_EQ(pane()->selection(), (Selection{3, 1, 7, 2}));

    pane()->setScrollX(100);
    pane()->setScrollY(200);
    lens.log->clear();
    QTest::mousePress(pane(), Qt::RightButton, {}, QPoint(10, 20));
    EXPECT_EQ(*lens.log, std::vector<std::string>{"RightClick 110,220"});
}

TEST_F(LensPanes, ScrollCodesStopAtTheLimits)
{
    pane()->resize(5 * w, 3 * h);
    const gdi::RECT& page = lens.control->Document().PageExtent();
    const int limitY = page.bottom - pane()->height() + 1;
    EXPECT_EQ(pane()->scrollVertically(0, 0), 0);
    EXPECT_EQ(pane()->scrollVertically(1, 0), h);
    EXPECT_EQ(pane()->scrollVertically(7, 0), limitY);
    EXPECT_EQ(pane()->scrollVertically(1, 0), limitY);
    EXPECT_EQ(pane()->scrollVertically(2, 0), limitY - pane()->height());
    EXPECT_EQ(pane()->scrollVertically(6, 0), 0);
    EXPECT_EQ(pane()->scrollHorizontally(7, 0), page.right - pane()->width() + 1);
    EXPECT_EQ(pane()->scrollHorizontally(4, 17), 17);
    EXPECT_EQ(pane()->scrollHorizontally(8, 99), 17);
}

TEST_F(LensPanes, SplitBarsApplyRemoveAndTakePositions)
{
    LensWindow* window = lens.window();
    pane(10006)->setScrollY(3 * h);
    window->applyHorizontalDrag(100);
    ASSERT_TRUE(window->splitTopBottom());
    EXPECT_TRUE(pane(10008)->isVisible());
    EXPECT_FALSE(pane(10007)->isVisible());
    EXPECT_TRUE(window->bar(LensWindow::kBottomVerticalBar)->isVisible());
    EXPECT_EQ(pane(10008)->scrollY(), 3 * h);
    EXPECT_EQ(pane(10006)->geometry().bottom() + 1, 100);
    EXPECT_EQ(pane(10008)->y(), 100 + 5 + 2);

    window->applyVerticalDrag(150);
    ASSERT_TRUE(window->splitLeftRight());
    EXPECT_TRUE(pane(10007)->isVisible());
    EXPECT_TRUE(pane(10009)->isVisible());
    EXPECT_EQ(pane(10007)->x(), 150 + 5 + 2);

    // Released at y 19: the split goes and the top panes take the bottom ones' positions.
    pane(10008)->setScrollY(5 * h);
    pane(10009)->setScrollY(6 * h);
    window->applyHorizontalDrag(19);
    EXPECT_FALSE(window->splitTopBottom());
    EXPECT_FALSE(pane(10008)->isVisible());
    EXPECT_EQ(pane(10006)->scrollY(), 5 * h);
    EXPECT_EQ(pane(10007)->scrollY(), 6 * h);

    // Released beyond the limit: the split goes and the top panes keep their own.
    window->applyHorizontalDrag(100);
    pane(10008)->setScrollY(h);
    window->applyHorizontalDrag(window->height());
    EXPECT_FALSE(window->splitTopBottom());
    EXPECT_EQ(pane(10006)->scrollY(), 5 * h);

    ASSERT_EQ(lens.control->ResetSplitBars(), win::S_OK);
    EXPECT_FALSE(window->splitLeftRight());
    EXPECT_FALSE(pane(10007)->isVisible());
}

TEST_F(LensPanes, SplitBoxDragAndDoubleClickOnTheCrossing)
{
    LensWindow* window = lens.window();
    // Dragged down from the split box at the top of the vertical bar.
    const QScrollBar* vertical = window->bar(LensWindow::kVerticalBar);
    const QPoint box(vertical->x() + 3, 4);
    ASSERT_EQ(window->splitHitTest(box), LensWindow::kRowBox);
    QTest::mousePress(window, Qt::LeftButton, {}, box);
    QTest::mouseMove(window, box + QPoint(0, 120));
    QTest::mouseRelease(window, Qt::LeftButton, {}, box + QPoint(0, 120));
    ASSERT_TRUE(window->splitTopBottom());
    EXPECT_EQ(window->splitY(), 120);

    window->applyVerticalDrag(200);
    const QPoint crossing(window->splitX() + 3, window->splitY() + 3);
    ASSERT_EQ(window->splitHitTest(crossing), LensWindow::kCrossing);
    QTest::mouseDClick(window, Qt::LeftButton, {}, crossing);
    EXPECT_FALSE(window->splitTopBottom());
    EXPECT_FALSE(window->splitLeftRight());
}

TEST_F(LensPanes, FindSelectsOnThePageThenAsksTheServerForTheNextPage)
{
    const auto find = [this](auto member, const char16_t* text) {
        com::VARIANT_BOOL found = com::VARIANT_FALSE;
        EXPECT_EQ(((*lens.control).*member)(com::Bstr(text).get(), &found), win::S_OK);
        return found == com::VARIANT_TRUE;
    };
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    ASSERT_EQ(lens.control->FindFirst(com::Bstr(u"abcde").get(), com::VARIANT_FALSE,
                                      static_cast<com::VARIANT_BOOL>(1), 0, 0, &found),
              win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(pane()->selection(), (Selection{6, 1, 11, 1}));
    EXPECT_EQ(lens.cursor, std::make_pair(1, 11));
    EXPECT_TRUE(find(&CQvLensCtrl::FindNext, u"abcde"));
    EXPECT_EQ(pane()->selection(), (Selection{6, 2, 11, 2}));

    lens.log->clear();
    EXPECT_TRUE(find(&CQvLensCtrl::FindNext, u"second"));
    EXPECT_EQ(lens.pageNumber(), 2);
    EXPECT_EQ(pane()->selection(), (Selection{1, 1, 7, 1}));
    EXPECT_EQ(lens.log->front(), "TextSearch second down 2-2 col 1+65535");
    // On the last page nothing further is asked.
    lens.log->clear();
    EXPECT_FALSE(find(&CQvLensCtrl::FindNext, u"row1"));
    EXPECT_TRUE(lens.log->empty());

    EXPECT_TRUE(find(&CQvLensCtrl::FindPrevious, u"row1"));
    EXPECT_EQ(lens.pageNumber(), 1);
    EXPECT_EQ(pane()->selection(), (Selection{1, 2, 5, 2}));
    EXPECT_EQ(lens.cursor, std::make_pair(2, 1));
    // Backward on page 1 answers false without asking the server.
    lens.log->clear();
    EXPECT_FALSE(find(&CQvLensCtrl::FindPrevious, u"zzz"));
    EXPECT_TRUE(lens.log->empty());
    EXPECT_FALSE(find(&CQvLensCtrl::FindNext, u""));
}

// A page newly shown is searched whole, whichever way: the caret left from the last page
// says nothing about it. Once the user moves the caret, the search starts there.
TEST_F(LensPanes, AFindOnANewlyShownPageSearchesItWhole)
{
    lens.version->pages[1] = u"SECOND\r\nMORE\r\nMORE SECOND\r\n";
    const auto findFirst = [this](const char16_t* text, bool down) {
        com::VARIANT_BOOL found = com::VARIANT_FALSE;
        EXPECT_EQ(lens.control->FindFirst(com::Bstr(text).get(), com::VARIANT_FALSE,
                                          static_cast<com::VARIANT_BOOL>(down ? 1 : 0), 0, 0,
                                          &found),
                  win::S_OK);
        return found == com::VARIANT_TRUE;
    };
    const struct {
        int caretRow;
        bool down;
        Selection hit;
    } cases[] = {
        // Forward, the caret on row 2 of page 1: the hit on row 1 of page 2.
        {2, true, {1, 1, 7, 1}},
        // Backward, the caret on row 11, past page 2's text: its last hit.
        {11, false, {6, 3, 12, 3}},
    };
    for (const auto& c : cases) {
        std::int32_t status = -1;
        lens.control->FirstPage(&status);
        pane()->moveCursor(c.caretRow, 1);
        lens.control->NextPage(&status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(pane()->cursorRow(), c.caretRow);
        lens.log->clear();
        EXPECT_TRUE(findFirst(u"second", c.down));
        EXPECT_EQ(lens.pageNumber(), 2);
        EXPECT_EQ(pane()->selection(), c.hit);
        EXPECT_TRUE(lens.log->empty()) << "not asked of the server";
    }

    // The caret moved by the user: forward from there, the page holds no further hit.
    pane()->moveCursor(3, 7);
    lens.log->clear();
    EXPECT_FALSE(findFirst(u"second", true));
    EXPECT_EQ(lens.pageNumber(), 2);
    EXPECT_EQ(pane()->selection(), (Selection{6, 3, 12, 3})) << "nothing moved";
}

// A one-character hit at the end of the longest line: the caret cannot stand behind it, and
// searching on still starts after it.
TEST_F(LensPanes, FindNextGoesOnAfterAHitAtTheEndOfTheLongestLine)
{
    lens.version->pages = {u"ABC\r\nLONGEST LINE Q\r\n", u"SEVEN Q\r\n"};
    std::int32_t status = -1;
    lens.control->FirstPage(&status);
    ASSERT_EQ(status, 0);
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    ASSERT_EQ(lens.control->FindFirst(com::Bstr(u"q").get(), com::VARIANT_FALSE,
                                      static_cast<com::VARIANT_BOOL>(1), 0, 0, &found),
              win::S_OK);
    ASSERT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(pane()->selection(), (Selection{14, 2, 15, 2}));
    ASSERT_EQ(lens.control->FindNext(com::Bstr(u"q").get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(lens.pageNumber(), 2);
    EXPECT_EQ(pane()->selection(), (Selection{7, 1, 8, 1}));
    // Backward from there: the hit itself first (the caret stands behind it), then the one
    // on page 1.
    ASSERT_EQ(lens.control->FindPrevious(com::Bstr(u"q").get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(lens.pageNumber(), 2);
    ASSERT_EQ(lens.control->FindPrevious(com::Bstr(u"q").get(), &found), win::S_OK);
    EXPECT_EQ(found, com::VARIANT_TRUE);
    EXPECT_EQ(lens.pageNumber(), 1);
    EXPECT_EQ(pane()->selection(), (Selection{14, 2, 15, 2}));
}

} // namespace
} // namespace lens
