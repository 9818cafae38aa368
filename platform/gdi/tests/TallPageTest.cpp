// A page bitmap taller than one image can be (thousands of lines): drawn whole, read
// part by part, with the same pixels a small bitmap gets.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/Text.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace gdi::test {
namespace {

std::string lineText(int line)
{
    return QStringLiteral("LINE %1 OF THE PAYROLL REPORT")
        .arg(line, 5, 10, QLatin1Char('0'))
        .toStdString();
}

TEST(TallPage, APageOfTwentyThousandLinesDrawsItsLastLine)
{
    ScopedDpi dpi(96);
    LOGFONT lf;
    lf.lfFaceName = "Courier New";
    lf.lfHeight = -13;
    Font font(lf);
    constexpr int kLines = 20000;
    constexpr int kWidth = 400;

    const HDC page = CreateCompatibleDC(0);
    SelectObject(page, font.get());
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(page, tm));
    const int height = kLines * tm.tmHeight;
    ASSERT_GT(height, 32767);
    const HBITMAP bitmap = CreateCompatibleBitmap(page, kWidth, height);
    ASSERT_NE(bitmap, 0);
    const HGDIOBJ previous = SelectObject(page, bitmap);
    EXPECT_EQ(GetDeviceCaps(page, VERTRES), height);
    ASSERT_TRUE(FillRect(page, RECT{0, 0, kWidth, height}, GetStockObject(WHITE_BRUSH)));
    for (int line = 1; line <= kLines; ++line)
        ASSERT_TRUE(TextOut(page, 5, (line - 1) * tm.tmHeight, lineText(line)));
    // The selection of the last line, inverted on the page.
    ASSERT_TRUE(InvertRect(page, RECT{5, height - tm.tmHeight, 5 + 4 * tm.tmAveCharWidth, height}));

    // The last three lines as a pane shows them, and the same lines on a small bitmap.
    Canvas shown(kWidth, 3 * tm.tmHeight);
    ASSERT_TRUE(BitBlt(shown.dc(), 0, 0, kWidth, 3 * tm.tmHeight, page, 0, height - 3 * tm.tmHeight,
                       SRCCOPY));
    Canvas expected(kWidth, 3 * tm.tmHeight);
    SelectObject(expected.dc(), font.get());
    for (int i = 0; i < 3; ++i)
        TextOut(expected.dc(), 5, i * tm.tmHeight, lineText(kLines - 2 + i));
    InvertRect(expected.dc(), RECT{5, 2 * tm.tmHeight, 5 + 4 * tm.tmAveCharWidth, 3 * tm.tmHeight});
    EXPECT_EQ(shown.image(), expected.image());
    EXPECT_NE(shown.image(), Canvas(kWidth, 3 * tm.tmHeight).image()) << "something was drawn";

    SelectObject(page, previous);
    DeleteObject(bitmap);
    DeleteDC(page);
}

TEST(TallPage, BitmapsBeyondTheLimitsAreRefused)
{
    EXPECT_EQ(CreateCompatibleBitmap(0, 100, (1 << 24) + 1), 0);
    EXPECT_EQ(CreateCompatibleBitmap(0, 16385, 100), 0);
    const HBITMAP tall = CreateCompatibleBitmap(0, 100, 1 << 20);
    EXPECT_NE(tall, 0);
    DeleteObject(tall);
}

} // namespace
} // namespace gdi::test
