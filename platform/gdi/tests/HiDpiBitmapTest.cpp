// Memory bitmaps on a HiDPI screen: logical pixels outside, the screen's device pixels
// inside, so a page drawn into one stays sharp on the window.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/Text.h"

#include <gtest/gtest.h>

namespace gdi::test {
namespace {

QImage drawText(double ratio)
{
    ScopedDevicePixelRatio scoped(ratio);
    LOGFONT lf;
    lf.lfFaceName = "Courier New";
    lf.lfHeight = -13;
    Font font(lf);
    Canvas canvas(120, 20);
    SelectObject(canvas.dc(), font.get());
    TextOut(canvas.dc(), 2, 2, "QUIVRA 42");
    return canvas.image();
}

TEST(HiDpiBitmap, CoordinatesStayLogicalWhileTheBitmapHoldsDevicePixels)
{
    ScopedDevicePixelRatio ratio(2);
    Canvas canvas(100, 40);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 100);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), VERTRES), 40);
    const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    ASSERT_TRUE(FillRect(canvas.dc(), RECT{10, 10, 20, 20}, black));
    DeleteObject(black);
    const QImage image = canvas.image();
    ASSERT_EQ(image.size(), QSize(200, 80));
    EXPECT_FALSE(isWhite(image, 20, 20));
    EXPECT_FALSE(isWhite(image, 39, 39));
    EXPECT_TRUE(isWhite(image, 19, 20));
    EXPECT_TRUE(isWhite(image, 40, 39));

    // A copy between two such bitmaps keeps every device pixel.
    Canvas copy(100, 40);
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 100, 40, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(copy.image(), image);
}

TEST(HiDpiBitmap, TextIsDrawnAtTheDeviceResolutionNotScaledUp)
{
    const QImage single = drawText(1);
    const QImage twice = drawText(2);
    ASSERT_EQ(twice.size(), single.size() * 2);
    const QImage scaledUp =
        single.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_NE(twice.convertToFormat(QImage::Format_RGB32),
              scaledUp.convertToFormat(QImage::Format_RGB32));
    // Yet the text lies in the same logical cells: nothing is drawn right of the ninth
    // character in either.
    const int lastColumn = 2 + 9 * 8; // Liberation Mono 13 px advances 8 px
    for (int y = 0; y < single.height(); ++y)
        for (int x = lastColumn + 1; x < single.width(); ++x)
            ASSERT_TRUE(isWhite(single, x, y));
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 2 * (lastColumn + 1); x < twice.width(); ++x)
            ASSERT_TRUE(isWhite(twice, x, y));
}

} // namespace
} // namespace gdi::test
