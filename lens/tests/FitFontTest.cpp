// Fitting the page font to a width over a list of fonts a test hands in: scalable faces
// scale with the width per column, raster faces pick the widest size that fits.
#include "lens/FitFont.h"

#include "platform/gdi/MulDiv.h"

#include <gtest/gtest.h>

#include <vector>

namespace lens {
namespace {

struct FakeFont {
    gdi::TEXTMETRIC tm;
    gdi::DWORD type;
};

gdi::TEXTMETRIC metrics(int height, int internalLeading, int average, int maximum, int weight,
                        bool italic = false)
{
    gdi::TEXTMETRIC tm;
    tm.tmHeight = height;
    tm.tmInternalLeading = internalLeading;
    tm.tmAveCharWidth = average;
    tm.tmMaxCharWidth = maximum;
    tm.tmWeight = weight;
    tm.tmItalic = italic ? 1 : 0;
    return tm;
}

FontEnumerator listOf(std::vector<FakeFont> fonts, int* calls = nullptr)
{
    return [fonts, calls](gdi::HDC, std::string_view, const gdi::FontEnumProc& proc) {
        int result = 1;
        for (const FakeFont& font : fonts) {
            if (calls) ++*calls;
            result = proc(gdi::LOGFONT{}, font.tm, font.type);
            if (result == 0) break;
        }
        return result;
    };
}

gdi::LOGFONT request(int weight = gdi::FW_NORMAL)
{
    gdi::LOGFONT lf;
    lf.lfFaceName = "Courier New";
    lf.lfHeight = -13;
    lf.lfWeight = weight;
    return lf;
}

TEST(FitFont, ScalableFaceScalesWithTheWidthPerColumn)
{
    // 256-pixel reference: cell 290 high, 36 leading, 154 wide. 80 columns in 805 pixels
    // leave 10 pixels a column.
    const auto fonts = listOf({{metrics(290, 36, 154, 154, 400), gdi::TRUETYPE_FONTTYPE}});
    gdi::LOGFONT lf = request();
    ASSERT_EQ(FitFont(0, lf, {0, 0, 805, 0}, 80, 66, fonts), 0);
    EXPECT_EQ(lf.lfHeight, gdi::MulDiv(36, 10, 154) - gdi::MulDiv(290, 10, 154));
    EXPECT_LT(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWidth, 0);
    // With a height the lines limit the cell too: 66 lines in 660 pixels give a cell of
    // 10, of which the leading of a 10-pixel cell comes off.
    gdi::LOGFONT tall = request();
    ASSERT_EQ(FitFont(0, tall, {0, 0, 8005, 660}, 80, 66, fonts), 0);
    EXPECT_EQ(tall.lfHeight, gdi::MulDiv(36, 10, 290) - 10);
}

// More lines than the rectangle has pixels: the cell is held to the least there is, a
// pixel a line, for every kind of face; a quotient of 0 was read as no limit, and a long
// narrow page was fitted to its width alone.
TEST(FitFont, MoreLinesThanPixelsStillLimitTheHeight)
{
    const struct {
        const char* label;
        FakeFont font;
        int height; // the lfHeight expected
    } cases[] = {
        {"TrueType", {metrics(290, 36, 154, 154, 400), gdi::TRUETYPE_FONTTYPE}, -1},
        {"device", {metrics(290, 36, 154, 154, 400), gdi::DEVICE_FONTTYPE}, 1},
        // No raster size fits: the smallest it has.
        {"raster", {metrics(12, 0, 8, 8, 400), gdi::RASTER_FONTTYPE}, 12},
    };
    for (const auto& c : cases) {
        gdi::LOGFONT lf = request();
        // One column in 805 pixels, 21,000 lines in 660.
        ASSERT_EQ(FitFont(0, lf, {0, 0, 805, 660}, 1, 21000, listOf({c.font})), 0) << c.label;
        EXPECT_EQ(lf.lfHeight, c.height) << c.label;
    }
}

TEST(FitFont, RasterFaceTakesTheWidestSizeThatFitsElseTheNarrowest)
{
    const auto fonts = listOf({{metrics(12, 0, 8, 8, 400), gdi::RASTER_FONTTYPE},
                               {metrics(15, 0, 10, 10, 400), gdi::RASTER_FONTTYPE},
                               {metrics(18, 0, 12, 12, 400), gdi::RASTER_FONTTYPE}});
    gdi::LOGFONT lf = request();
    ASSERT_EQ(FitFont(0, lf, {0, 0, 5 + 80 * 11, 0}, 80, 1, fonts), 0);
    EXPECT_EQ(lf.lfHeight, 15);
    EXPECT_EQ(lf.lfWidth, 10);

    // Nothing fits 5 pixels a column: the narrowest, ties broken by the lower height.
    const auto tooWide = listOf({{metrics(16, 0, 8, 8, 400), gdi::RASTER_FONTTYPE},
                                 {metrics(13, 0, 8, 8, 400), gdi::RASTER_FONTTYPE},
                                 {metrics(18, 0, 12, 12, 400), gdi::RASTER_FONTTYPE}});
    gdi::LOGFONT narrow = request();
    ASSERT_EQ(FitFont(0, narrow, {0, 0, 5 + 80 * 5, 0}, 80, 1, tooWide), 0);
    EXPECT_EQ(narrow.lfHeight, 13);
    EXPECT_EQ(narrow.lfWidth, 8);
}

TEST(FitFont, BoldRequestOnAFaceWithoutBoldFallsBackToRegularWeight)
{
    int calls = 0;
    const auto fonts = listOf({{metrics(290, 36, 154, 154, 400), gdi::TRUETYPE_FONTTYPE},
                               {metrics(290, 36, 154, 154, 400, true), gdi::TRUETYPE_FONTTYPE}},
                              &calls);
    gdi::LOGFONT lf = request(gdi::FW_BOLD);
    ASSERT_EQ(FitFont(0, lf, {0, 0, 805, 0}, 80, 1, fonts), 0);
    EXPECT_EQ(lf.lfWeight, gdi::FW_NORMAL);
    EXPECT_EQ(calls, 2);

    // A matching style ends the walk at once.
    calls = 0;
    const auto bold = listOf({{metrics(290, 36, 154, 154, 700), gdi::TRUETYPE_FONTTYPE},
                              {metrics(290, 36, 154, 154, 400), gdi::TRUETYPE_FONTTYPE}},
                             &calls);
    gdi::LOGFONT b = request(gdi::FW_BOLD);
    ASSERT_EQ(FitFont(0, b, {0, 0, 805, 0}, 80, 1, bold), 0);
    EXPECT_EQ(b.lfWeight, gdi::FW_BOLD);
    EXPECT_EQ(calls, 1);
}

TEST(FitFont, WithoutExtentOrWidthTheFontStaysAsItWas)
{
    const auto fonts = listOf({{metrics(290, 36, 154, 154, 400), gdi::TRUETYPE_FONTTYPE}});
    const gdi::LOGFONT original = request();
    gdi::LOGFONT lf = original;
    EXPECT_EQ(FitFont(0, lf, {0, 0, 805, 0}, 0, 10, fonts), 1);
    EXPECT_EQ(FitFont(0, lf, {0, 0, 805, 300}, 80, 0, fonts), 1);
    const auto noWidth = listOf({{metrics(290, 36, 0, 0, 400), gdi::TRUETYPE_FONTTYPE}});
    EXPECT_EQ(FitFont(0, lf, {0, 0, 805, 0}, 80, 1, noWidth), 1);
    EXPECT_EQ(FitFont(0, lf, {0, 0, 805, 0}, 80, 1, listOf({})), 1);
    EXPECT_EQ(lf, original);

    // A pane narrower than a column still gets a font of one pixel, not the default size.
    EXPECT_EQ(FitFont(0, lf, {0, 0, 20, 0}, 80, 1, fonts), 0);
    EXPECT_EQ(lf.lfHeight, -1);
}

} // namespace
} // namespace lens
