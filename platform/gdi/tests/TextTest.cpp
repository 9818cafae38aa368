// Text on a memory context: fonts of the fixed test faces, integer metrics, and glyphs
// on the exact grid those metrics promise, at 96 and at 120 DPI.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/gdi/Text.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace gdi::test {
namespace {

struct GridCase {
    int dpi;
    const char* face;
    int cellWidth; // the face's advance at 10 points, rounded
};

void PrintTo(const GridCase& c, std::ostream* out)
{
    *out << c.face << " at " << c.dpi << " DPI";
}

class TextGrid : public ::testing::TestWithParam<GridCase> {};

LOGFONT tenPoint(const char* face, int dpi)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    lf.lfHeight = -MulDiv(10, dpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    return lf;
}

// The image of the cell that begins at x.
QImage cell(const QImage& image, int x, int width, int height)
{
    return image.copy(x, 0, width, height);
}

TEST_P(TextGrid, GlyphsStartAtWholeCellsFromTheMargin)
{
    const GridCase param = GetParam();
    ScopedDpi dpi(param.dpi);
    Canvas canvas(400, 60);
    ASSERT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), param.dpi);
    ASSERT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), param.dpi);
    Font font(tenPoint(param.face, GetDeviceCaps(canvas.dc(), LOGPIXELSY)));
    SelectObject(canvas.dc(), font.get());

    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), tm));
    EXPECT_EQ(tm.tmAveCharWidth, param.cellWidth);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - MulDiv(10, param.dpi, 72));
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), "HEIL1NH", extent));
    EXPECT_EQ(extent.cx, 7 * tm.tmAveCharWidth);
    EXPECT_EQ(extent.cy, tm.tmHeight);

    // One line of glyphs against each glyph drawn alone at 5 + k * width.
    const std::string line = "HEIL1NH";
    SetBkMode(canvas.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOut(canvas.dc(), 5, 0, line));
    const QImage together = canvas.image();
    const int w = tm.tmAveCharWidth;
    for (std::size_t k = 0; k < line.size(); ++k) {
        canvas.clear();
        const int x = 5 + static_cast<int>(k) * w;
        ASSERT_TRUE(TextOut(canvas.dc(), x, 0, line.substr(k, 1)));
        EXPECT_EQ(cell(together, x, w, tm.tmHeight), cell(canvas.image(), x, w, tm.tmHeight))
            << "glyph " << k << " is off its cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, TextGrid,
                         ::testing::Values(GridCase{96, "Courier New", 8},
                                           GridCase{120, "Courier New", 10},
                                           GridCase{96, "DejaVu Sans Mono", 8},
                                           GridCase{120, "DejaVu Sans Mono", 10}),
                         [](const auto& info) {
                             std::string name = info.param.face;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name + std::to_string(info.param.dpi);
                         });

TEST(Text, HeightsAreEmOrCellAndWeightsAndFacesMap)
{
    LOGFONT em;
    em.lfFaceName = "Liberation Mono";
    em.lfHeight = -20;
    const RealizedFont byEm(em);
    EXPECT_EQ(byEm.font().pixelSize(), 20);
    EXPECT_EQ(byEm.metrics().tmInternalLeading, byEm.metrics().tmHeight - 20);

    LOGFONT cellHeight = em;
    cellHeight.lfHeight = 30;
    cellHeight.lfWeight = FW_BOLD;
    cellHeight.lfItalic = 1;
    const RealizedFont byCell(cellHeight);
    EXPECT_NEAR(byCell.metrics().tmHeight, 30, 1);
    EXPECT_EQ(byCell.metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(byCell.metrics().tmItalic, 1);

    // The face the viewer asks for draws with its metric-compatible stand-in, and an
    // unknown face asked for in fixed pitch still gets a fixed-pitch face.
    LOGFONT courier = em;
    courier.lfFaceName = "Courier New";
    EXPECT_EQ(RealizedFont(courier).family(), QStringLiteral("Liberation Mono"));
    LOGFONT unknown = em;
    unknown.lfFaceName = "FixedSys";
    unknown.lfPitchAndFamily = FIXED_PITCH;
    EXPECT_TRUE(QFontInfo(RealizedFont(unknown).font()).fixedPitch());
    EXPECT_EQ(RealizedFont(unknown).metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
}

TEST(Text, OpaqueModeFillsTheCellsWithTheBackgroundColour)
{
    Canvas canvas(100, 30);
    Font font(tenPoint("Courier New", 96));
    SelectObject(canvas.dc(), font.get());
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    SetTextColor(canvas.dc(), RGB(0, 0, 255));
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc(), tm);

    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 10, 2, " ");
    EXPECT_TRUE(isWhite(canvas.image(), 12, 4));

    EXPECT_EQ(SetBkMode(canvas.dc(), OPAQUE), TRANSPARENT);
    TextOut(canvas.dc(), 10, 2, "  ");
    const QImage image = canvas.image();
    EXPECT_EQ(image.pixel(10, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10 + 2 * tm.tmAveCharWidth - 1, 2 + tm.tmHeight - 1), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(image, 10 + 2 * tm.tmAveCharWidth, 2));
    EXPECT_TRUE(isWhite(image, 9, 2));

    EXPECT_EQ(GetTextFace(canvas.dc()), "Courier New");
}

// Texts drawn in one PolyTextOutW call make the same picture as TextOutW draws them one
// after another, whether drawn over each other, with a background or underlined, and on a
// context whose origin is moved.
TEST(Text, PolyTextOutDrawsWhatTextOutDrawsTextByText)
{
    struct Case {
        const char* what;
        int mode;
        bool underline;
        POINT origin;
    };
    const Case cases[] = {
        {"transparent", TRANSPARENT, false, {0, 0}},
        {"opaque", OPAQUE, false, {0, 0}},
        {"underlined", TRANSPARENT, true, {0, 0}},
        {"moved origin", TRANSPARENT, false, {7, -11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LOGFONT lf = tenPoint("Courier New", 96);
        lf.lfUnderline = c.underline ? 1 : 0;
        Font font(lf);
        TEXTMETRIC tm;
        std::vector<PolyText> texts;
        const auto draw = [&](bool together) {
            Canvas canvas(160, 90);
            SelectObject(canvas.dc(), font.get());
            GetTextMetrics(canvas.dc(), tm);
            SetBkMode(canvas.dc(), c.mode);
            SetBkColor(canvas.dc(), RGB(255, 255, 0));
            SetTextColor(canvas.dc(), RGB(0, 0, 160));
            SetViewportOrgEx(canvas.dc(), c.origin.x, c.origin.y, nullptr);
            // Three lines, the third one cell to the right of the second and half a row
            // over it, and an empty text between.
            texts = {{5, 10, u"ACCT00001 Wq"},
                     {5, 10 + tm.tmHeight, u"gjy|_"},
                     {5, 10 + tm.tmHeight, u""},
                     {5 + tm.tmAveCharWidth, 10 + tm.tmHeight * 3 / 2, u"OVER@#"}};
            if (together) {
                EXPECT_TRUE(PolyTextOutW(canvas.dc(), texts));
            } else {
                for (const PolyText& t : texts)
                    EXPECT_TRUE(TextOutW(canvas.dc(), t.x, t.y, t.text));
            }
            return canvas.image().convertToFormat(QImage::Format_RGB32);
        };
        const QImage oneByOne = draw(false);
        const QImage together = draw(true);
        EXPECT_EQ(together, oneByOne);
        int inked = 0;
        for (int y = 0; y < oneByOne.height(); ++y)
            for (int x = 0; x < oneByOne.width(); ++x)
                inked += isWhite(oneByOne, x, y) ? 0 : 1;
        EXPECT_GT(inked, 100);
    }
}

} // namespace
} // namespace gdi::test
