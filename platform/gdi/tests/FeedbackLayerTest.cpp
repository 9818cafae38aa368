// Drawing on a window outside its paint event: inverted rectangles, halftone bands and
// drag frames over a page bitmap that the paint event copies to the window.
#include "platform/gdi/FeedbackLayer.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/tests/Canvas.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace gdi {
namespace {

// A pane that paints its page bitmap, as the viewer's panes do.
class Pane : public QWidget {
public:
    // The page holds a blue block over x 20..139 and y 20..59 on the bitmap's own background, so
    // an inversion can be checked against two different colours.
    Pane() : page(160, 120)
    {
        resize(160, 120);
        const HBRUSH blue = CreateSolidBrush(RGB(30, 60, 200));
        FillRect(page.dc(), RECT{20, 20, 140, 60}, blue);
        DeleteObject(blue);
    }
    // One fixed pixel format lets the images be compared directly and gives pixel() values that
    // the XOR with 0x00FFFFFF fits.
    QImage shown() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

    test::Canvas page;

protected:
    void paintEvent(QPaintEvent*) override
    {
        PaintDC dc(this);
        BitBlt(dc.hdc(), 0, 0, width(), height(), page.dc(), 0, 0, SRCCOPY);
    }
};

class FeedbackLayerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the pane exists before its context is taken, and
    // the snapshot is made before a test draws.
    FeedbackLayerTest() : dc(GetDC(&pane)), original(pane.shown()) {}
    // The body runs before the members are destroyed, so the pane is still alive when its context
    // is released.
    ~FeedbackLayerTest() override { ReleaseDC(&pane, dc); }

    Pane pane;
    HDC dc;
    QImage original;
};

TEST_F(FeedbackLayerTest, AnInvertedRectangleDrawnTwiceLeavesThePixelsAsTheyWere)
{
    ASSERT_TRUE(InvertRect(dc, RECT{10, 10, 50, 30}));
    const QImage inverted = pane.shown();
    // Right and bottom edges are exclusive: (49,29) is the last pixel inside, (50,20) the first
    // one past the right edge. (25,25) lies on the blue block, and the XOR flips the colour bits
    // but leaves the top byte.
    for (const QPoint p : {QPoint(10, 10), QPoint(25, 25), QPoint(49, 29)})
        EXPECT_EQ(inverted.pixel(p), original.pixel(p) ^ 0x00FFFFFFu) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(9, 10), QPoint(50, 20), QPoint(30, 30)})
        EXPECT_EQ(inverted.pixel(p), original.pixel(p)) << p.x() << "," << p.y();

    ASSERT_TRUE(InvertRect(dc, RECT{10, 10, 50, 30}));
    EXPECT_EQ(pane.shown(), original);
}

TEST_F(FeedbackLayerTest, AHalftoneBandInvertsEveryOtherPixelAndGoesWhenDrawnAgain)
{
    const HBRUSH halftone = CreateHalftoneBrush();
    const HGDIOBJ previous = SelectObject(dc, halftone);
    ASSERT_TRUE(PatBlt(dc, 0, 40, 160, 5, PATINVERT));
    const QImage band = pane.shown();
    int inverted = 0;
    for (int x = 0; x < 160; ++x) {
        for (int y = 40; y < 45; ++y) {
            const bool flipped = band.pixel(x, y) == (original.pixel(x, y) ^ 0x00FFFFFFu);
            EXPECT_TRUE(flipped || band.pixel(x, y) == original.pixel(x, y));
            inverted += flipped;
            // Horizontal neighbours must differ, so each row of 160 has exactly 80 flipped pixels
            // and the five rows have 400.
            if (x > 0) {
                EXPECT_NE(flipped,
                          band.pixel(x - 1, y) == (original.pixel(x - 1, y) ^ 0x00FFFFFFu));
            }
        }
    }
    EXPECT_EQ(inverted, 160 * 5 / 2);
    EXPECT_EQ(band.copy(0, 0, 160, 40), original.copy(0, 0, 160, 40));

    // The second pass restores the page only if the brush pattern falls on the same pixels as in
    // the first.
    ASSERT_TRUE(PatBlt(dc, 0, 40, 160, 5, PATINVERT));
    EXPECT_EQ(pane.shown(), original);
    SelectObject(dc, previous);
    DeleteObject(halftone);
}

TEST_F(FeedbackLayerTest, ADragFrameMovesInOneStepAndARepaintWipesWhatIsLeft)
{
    const RECT first{10, 10, 70, 50};
    const RECT second{30, 20, 100, 80};
    const SIZE thick{2, 2};
    ASSERT_TRUE(DrawDragRect(dc, first, thick, nullptr, {}));
    // Passing the first frame and its thickness makes this call erase the old frame while drawing
    // the new one.
    ASSERT_TRUE(DrawDragRect(dc, second, thick, &first, thick));
    const QImage moved = pane.shown();

    // A second pane that only ever got the second frame serves as the reference, so any remnant of
    // the first would show up as a difference.
    Pane fresh;
    const HDC freshDc = GetDC(&fresh);
    ASSERT_TRUE(DrawDragRect(freshDc, second, thick, nullptr, {}));
    EXPECT_EQ(moved, fresh.shown()) << "nothing of the first frame is left";
    ReleaseDC(&fresh, freshDc);
    EXPECT_NE(moved, original);

    ASSERT_TRUE(InvalidateRect(&pane, nullptr));
    EXPECT_EQ(pane.shown(), original);
}

TEST_F(FeedbackLayerTest, AWindowContextOutsideThePaintEventDrawsNothingButInversions)
{
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The refusal must show both in the return value and in the pane's unchanged pixels.
    EXPECT_FALSE(FillRect(dc, RECT{0, 0, 50, 50}, red));
    DeleteObject(red);
    EXPECT_EQ(pane.shown(), original);
}

} // namespace
} // namespace gdi
