// Handles, selection and the pixel rules of lines, rectangles and transfers.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/WindowDC.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace gdi::test {
namespace {

TEST(Drawing, MulDivRoundsHalfAwayFromZeroAndRefusesZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // 10 * 96 / 72 is 13.33 and gives 13, while 10 * 120 / 72 is 16.67 and gives 17. The halves
    // 1.5 and -1.5 go to 2 and -2. A zero divisor gives -1, and so does 0x40000000 * 4, whose
    // result of 2^32 does not fit an int.
    for (const Case& c : {Case{10, 96, 72, 13}, Case{10, 120, 72, 17}, Case{9, 96, 72, 12},
                          Case{1058, 96, 2540, 40}, Case{-10, 96, 72, -13}, Case{3, 1, 2, 2},
                          Case{-3, 1, 2, -2}, Case{5, 5, 0, -1}, Case{0x40000000, 4, 1, -1}})
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Drawing, HandlesComeFromOneTableAndStaleOnesAreRefused)
{
    const HPEN pen = CreatePen(PS_SOLID, 0, RGB(1, 2, 3));
    ASSERT_NE(pen, 0);
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    EXPECT_TRUE(DeleteObject(pen));
    // A handle that was deleted has type 0 and cannot be deleted a second time.
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_FALSE(DeleteObject(pen));

    // Stock objects survive deletion and are the same handle each time.
    const HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), OBJ_FONT);

    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_FALSE(DeleteObject(dc)) << "a context is deleted with DeleteDC";
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // Selecting into a deleted context returns 0, the same value as a failed selection.
    EXPECT_EQ(SelectObject(dc, white), 0);
}

TEST(Drawing, SelectReturnsThePreviousObjectAndKeepsADeletedOneAlive)
{
    Canvas canvas(20, 20);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HGDIOBJ original = SelectObject(canvas.dc(), red);
    // A context starts with the stock white brush, and the first selection hands it back. Callers
    // keep this value to restore it later.
    EXPECT_EQ(original, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), red);
    EXPECT_TRUE(DeleteObject(red));
    // Still selected: the context draws with it until it is replaced.
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    ASSERT_TRUE(Rectangle(canvas.dc(), 0, 0, 10, 10));
    EXPECT_EQ(canvas.image().pixel(5, 5), qRgb(255, 0, 0));
    // The deleted brush's handle is still returned as the previous object, though it no longer
    // names a live one.
    EXPECT_EQ(SelectObject(canvas.dc(), original), red);

    // A bitmap lives in one memory context at a time.
    const HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 4, 4);
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(0);
    // Not zero even for the first bitmap, since a new memory context already has one selected that
    // is handed back.
    EXPECT_NE(SelectObject(first, bitmap), 0);
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    DeleteDC(first);
    EXPECT_NE(SelectObject(second, bitmap), 0) << "freed when its context went";
    DeleteDC(second);
    DeleteObject(bitmap);
}

TEST(Drawing, LinesLeaveOutTheirEndAndRectanglesTheirRightAndBottomEdges)
{
    Canvas canvas(40, 40);
    const HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The outline runs from 10 to 19 in both directions, so 19,19 is black and 20,20 stays white.
    ASSERT_TRUE(Rectangle(dc, 10, 10, 20, 20));
    ASSERT_TRUE(MoveToEx(dc, 2, 30, nullptr));
    // Covers x 2 to 11 in row 30. The next line starts at 12,30 and covers rows 30 to 34, which
    // fills the corner but leaves out 12,35.
    ASSERT_TRUE(LineTo(dc, 12, 30));
    ASSERT_TRUE(LineTo(dc, 12, 35));
    POINT position;
    // MoveToEx reports the position it replaces, here the end of the last line, although that
    // pixel was not drawn.
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, 12);
    EXPECT_EQ(position.y, 35);
    const QImage image = canvas.image();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(10, 10), black);
    EXPECT_EQ(image.pixel(19, 19), black);
    EXPECT_EQ(image.pixel(19, 10), black);
    EXPECT_TRUE(isWhite(image, 20, 20));
    EXPECT_TRUE(isWhite(image, 15, 15)) << "the null brush leaves the inside";
    EXPECT_EQ(image.pixel(2, 30), black);
    EXPECT_EQ(image.pixel(11, 30), black);
    EXPECT_EQ(image.pixel(12, 30), black) << "drawn by the second line";
    EXPECT_EQ(image.pixel(12, 34), black);
    EXPECT_TRUE(isWhite(image, 12, 35));
    EXPECT_TRUE(isWhite(image, 13, 30));

    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // The frame is one pixel wide inside the rectangle: columns 25 to 29 and rows 2 to 5, leaving
    // 27,4 white.
    ASSERT_TRUE(FrameRect(dc, RECT{25, 2, 30, 6}, blue));
    const QImage framed = canvas.image();
    EXPECT_EQ(framed.pixel(25, 2), qRgb(0, 0, 255));
    EXPECT_EQ(framed.pixel(29, 5), qRgb(0, 0, 255));
    EXPECT_TRUE(isWhite(framed, 27, 4));
    EXPECT_TRUE(isWhite(framed, 30, 6));
    DeleteObject(blue);
}

TEST(Drawing, TheViewportOriginMovesWhatIsDrawnAfterwards)
{
    Canvas canvas(40, 40);
    const HDC dc = canvas.dc();
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Starts with values other than zero, so the zeros checked below prove that the call wrote
    // them.
    POINT previous{7, 7};
    ASSERT_TRUE(SetViewportOrgEx(dc, 10, -20, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    // Logical rows 20 to 29 land on the surface's rows 0 to 9.
    ASSERT_TRUE(FillRect(dc, RECT{0, 20, 5, 30}, red));
    // Row 45 moves up by 20 and the columns right by 10, so the line lies in row 25 from x 10 to
    // 29; x 30 is its left-out end.
    ASSERT_TRUE(MoveToEx(dc, 0, 45, nullptr));
    ASSERT_TRUE(LineTo(dc, 20, 45));
    ASSERT_TRUE(SetViewportOrgEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 10);
    EXPECT_EQ(previous.y, -20);
    // Drawn after the origin is back at 0,0, so it lands on row 35 unshifted, and the earlier
    // drawing stays where it was.
    ASSERT_TRUE(FillRect(dc, RECT{0, 35, 5, 40}, red));
    DeleteObject(red);
    const QImage image = canvas.image();
    EXPECT_EQ(image.pixel(10, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(14, 9), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(image, 9, 0));
    EXPECT_TRUE(isWhite(image, 15, 9));
    EXPECT_TRUE(isWhite(image, 10, 10));
    EXPECT_EQ(image.pixel(10, 25), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(29, 25), qRgb(0, 0, 0));
    EXPECT_TRUE(isWhite(image, 5, 25));
    EXPECT_EQ(image.pixel(0, 35), qRgb(255, 0, 0));
    EXPECT_FALSE(SetViewportOrgEx(0, 1, 1, nullptr));
}

TEST(Drawing, InvertTwiceRestoresAndBitBltCopiesBetweenMemoryContexts)
{
    Canvas source(20, 20);
    Canvas target(20, 20);
    const HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(source.dc(), RECT{0, 0, 10, 10}, green);
    DeleteObject(green);

    // Ten pixels from 5 reach 14, so 14,14 is the last green pixel and 4,4 and 15,15 stay white.
    ASSERT_TRUE(BitBlt(target.dc(), 5, 5, 10, 10, source.dc(), 0, 0, SRCCOPY));
    const QImage copied = target.image();
    EXPECT_EQ(copied.pixel(5, 5), qRgb(0, 128, 0));
    EXPECT_EQ(copied.pixel(14, 14), qRgb(0, 128, 0));
    EXPECT_TRUE(isWhite(copied, 15, 15));
    EXPECT_TRUE(isWhite(copied, 4, 4));

    ASSERT_TRUE(InvertRect(target.dc(), RECT{0, 0, 20, 20}));
    // Each channel becomes 255 minus itself: 0, 128, 0 turns into 255, 127, 255.
    EXPECT_EQ(target.image().pixel(6, 6), qRgb(255, 127, 255));
    EXPECT_EQ(target.image().pixel(0, 0), qRgb(0, 0, 0));
    // DSTINVERT does the same inversion as InvertRect, so the second pass must give back the
    // copied image pixel for pixel.
    ASSERT_TRUE(PatBlt(target.dc(), 0, 0, 20, 20, DSTINVERT));
    EXPECT_EQ(target.image(), copied);
}

TEST(Drawing, SystemColoursAreFixed)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // An index outside the table gives 0, which is also the value of black.
    EXPECT_EQ(GetSysColor(99), 0u);
    // The brush is made at the first request and kept, so both calls return one handle.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW), GetSysColorBrush(COLOR_BTNSHADOW));
}

class TextWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // A local object, so its destructor lays the feedback on top and ends the painter before
        // paintEvent returns.
        PaintDC paint(this);
        const HDC dc = paint.hdc();
        FillRect(dc, RECT{0, 0, width(), height()}, GetStockObject(WHITE_BRUSH));
        TextOut(dc, 2, 2, "HH");
    }
};

TEST(Drawing, WidgetsAreDrawnInTheirPaintEventAndMeasuredOutsideIt)
{
    // Window contexts take their resolution from the logical DPI, so this has to be in place
    // before anything is measured.
    ScopedDpi dpi(120);
    TextWidget widget;
    widget.resize(60, 30);
    const HDC measure = GetDC(&widget);
    EXPECT_EQ(GetDeviceCaps(measure, LOGPIXELSY), 120);
    EXPECT_EQ(GetDeviceCaps(measure, HORZRES), 60);
    TEXTMETRIC tm;
    // The metrics taken here outside the paint event later bound the search for ink in the grabbed
    // picture.
    EXPECT_TRUE(GetTextMetrics(measure, tm));
    EXPECT_FALSE(TextOut(measure, 0, 0, "X")) << "no drawing outside the paint event";
    EXPECT_EQ(ReleaseDC(&widget, measure), 1);

    // grab renders the widget through its paintEvent without it being shown on screen.
    const QImage shot = widget.grab().toImage();
    bool ink = false;
    // Searches the cells of the two letters, from 2,2 over two average widths and one text height,
    // and stops at the first pixel that is not white. The glyph shapes are not checked, since they
    // depend on the installed font.
    for (int y = 2; y < 2 + tm.tmHeight && !ink; ++y)
        for (int x = 2; x < 2 + 2 * tm.tmAveCharWidth && !ink; ++x)
            ink = shot.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink);
}

} // namespace
} // namespace gdi::test
