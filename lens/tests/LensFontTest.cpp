// The page font chosen from the profile, the version or the default; the raster faces
// replaced; the overlay rectangle in 1/96 inch at 96 and 120 DPI; the header and footer
// lines; fitting the font to the pane.
#include "lens/CPagePane.h"
#include "lens/tests/LensTestSupport.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Text.h"
#include "platform/ui/StdFont.h"
#include "testing/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace lens {
namespace {

using test::HostedLens;

// Hosts one control at 96 DPI with a single page of text in a shown window, so a test sets the
// profile or version appearance first and then calls openWith. The font and overlay choices are
// read back through font() and doc(), and expected pixel heights come from height(). Tests that
// vary the DPI or the stored font per case build a separate HostedLens inside the loop, because
// the fixture's one takes its DPI at construction.
class LensFonts : public ::testing::Test {
protected:
    LensFonts()
    {
        lens.version->pages = {test::linesOf(60)};
        lens.window()->show();
    }

    // The profile has to be in place before open(), since the font is chosen from it while the
    // report opens. With no profile nothing is put, and the version's appearance or the default
    // decides. FirstPage then brings a page in, so cell sizes and line positions can be measured.
    // A failed assertion here ends this helper but not the calling test.
    void openWith(const com::ComPtr<fake::FakeProfile>& profile = {})
    {
        if (profile) lens.control->put_ReportProfile(profile.get());
        lens.open();
        std::int32_t status = 0;
        lens.control->FirstPage(&status);
        ASSERT_EQ(status, 0);
    }

    const gdi::LOGFONT& font() const { return lens.control->ControlFontDescription(); }
    // Negative because a LOGFONT height below zero asks for character height rather than cell
    // height. MulDiv rounds to nearest: 10 points at 96 DPI is 13.33, giving -13.
    int height(int points) const { return -gdi::MulDiv(points, lens.control->WindowDpiY(), 72); }
    const CQvLensDoc& doc() const { return lens.control->Document(); }

    // A picture file of width x height pixels in one colour.
    std::string picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The file name is fixed, so a second call overwrites the first picture in the same
        // directory.
        const std::string path = dir.file("overlay.png");
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    // Declared ahead of lens because members are built in declaration order: the DPI must be set
    // before the hosted window exists, and it is released after that window is gone.
    gdi::ScopedDpi dpi_{96};
    qvtest::TempDir dir;
    HostedLens lens;
};

TEST_F(LensFonts, AProfileWithoutAFontIsGivenTheDefault)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    openWith(profile);
    // The profile writes into the same log as the host, so its first three entries show that the
    // default font is stored before anything else is logged.
    const std::vector<std::string> first(lens.log->begin(), lens.log->begin() + 3);
    EXPECT_EQ(first, (std::vector<std::string>{"put FontName Courier New", "put FontSize 10",
                                               "put FontBold 0"}));
    EXPECT_EQ(font().lfFaceName, "Courier New");
    EXPECT_EQ(font().lfHeight, height(10));
    EXPECT_EQ(font().lfWeight, gdi::FW_NORMAL);
    // Starts as true so that the check below proves the call wrote false: filling in a missing
    // font does not count as a change by the user.
    com::VARIANT_BOOL changed = com::VARIANT_TRUE;
    lens.control->get_HasChanged(&changed);
    EXPECT_EQ(changed, com::VARIANT_FALSE);
}

TEST_F(LensFonts, TheProfileFontWinsOverTheVersionsInDefinitionMode)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->appearance.fontName = u"DejaVu Sans Mono";
    profile->appearance.fontSize = 12;
    profile->appearance.fontBold = 1;
    // Name and size both differ from the profile's, so a value taken from the version would fail
    // the checks.
    lens.version->appearance.fontName = u"Courier New";
    lens.version->appearance.fontSize = 8;
    openWith(profile);
    EXPECT_EQ(font().lfFaceName, "DejaVu Sans Mono");
    EXPECT_EQ(font().lfHeight, height(12));
    EXPECT_EQ(font().lfWeight, gdi::FW_BOLD);
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    lens.control->get_DefinitionMode(&on);
    EXPECT_EQ(on, com::VARIANT_TRUE);
}

TEST_F(LensFonts, RasterFacesEndAsCourierNewOfTheSameHeight)
{
    // The stored face and size go in, and points is the size expected out; the two differ just for
    // the empty face, whose stored size is 0.
    struct Case {
        std::u16string face;
        std::int32_t size;
        int points;
    };
    // An empty version font is FixedSys at 9 points.
    for (const Case& c : {Case{u"", 0, 9}, Case{u"Courier", 11, 11}, Case{u"Terminal", 10, 10}}) {
        HostedLens other;
        other.version->pages = {u"ABC\r\n"};
        other.version->appearance.fontName = c.face;
        other.version->appearance.fontSize = c.size;
        other.open();
        const gdi::LOGFONT& f = other.control->ControlFontDescription();
        EXPECT_EQ(f.lfFaceName, "Courier New");
        EXPECT_EQ(f.lfHeight, -gdi::MulDiv(c.points, other.control->WindowDpiY(), 72));
        com::ComPtr<IDispatch> stock;
        other.control->get_Font(stock.out());
        ui::FontDescription described;
        ASSERT_TRUE(ui::describeFont(stock.get(), described));
        EXPECT_EQ(described.name, QStringLiteral("Courier New"));
        // The stock font keeps the size in tenths of a point of the pixel height.
        const int tenths = gdi::MulDiv(c.points, other.control->WindowDpiY(), 72) * 720 /
                           other.control->WindowDpiY();
        // Rounding to whole pixels shows up here. At 96 DPI, 10 points become 13 pixels, and 13 *
        // 720 / 96 truncates to 97, so 9.7 points are expected; 9 points make exactly 12 pixels
        // and come back as 9.0.
        EXPECT_DOUBLE_EQ(described.points, tenths / 10.0);
    }
}

TEST_F(LensFonts, AFixedFaceTheSystemLacksIsSetMonospaced)
{
    lens.version->appearance.fontName = u"NoSuchFixedFace";
    lens.version->appearance.fontSize = 10;
    openWith();
    EXPECT_EQ(font().lfFaceName, "NoSuchFixedFace");
    const gdi::HDC dc = lens.window()->pane(LensWindow::kFirstPane)->memoryDC();
    gdi::SIZE narrow;
    gdi::SIZE wide;
    ASSERT_TRUE(gdi::GetTextExtentPoint32(dc, "iiiiiiii", narrow));
    ASSERT_TRUE(gdi::GetTextExtentPoint32(dc, "WWWWWWWW", wide));
    // Eight narrow and eight wide letters take the same room only if the substituted face has
    // equal advances.
    EXPECT_EQ(narrow.cx, wide.cx);
    gdi::TEXTMETRIC tm;
    ASSERT_TRUE(gdi::GetTextMetrics(dc, tm));
    EXPECT_EQ(narrow.cx, 8 * tm.tmAveCharWidth);
}

TEST_F(LensFonts, ARasterFaceInAProfileMarksTheProfileChanged)
{
    // Replacing the raster face is written back into the profile, which is what raises the changed
    // flag; a face that is kept leaves the flag down.
    for (const auto& [face, changed] : {std::pair{u"FixedSys", true}, {u"Courier New", false}}) {
        HostedLens other;
        other.version->pages = {u"ABC\r\n"};
        auto profile = com::makeObject<fake::FakeProfile>(other.log);
        profile->appearance.fontName = face;
        profile->appearance.fontSize = 10;
        other.control->put_ReportProfile(profile.get());
        other.open();
        com::VARIANT_BOOL hasChanged = com::VARIANT_FALSE;
        other.control->get_HasChanged(&hasChanged);
        EXPECT_EQ(hasChanged != com::VARIANT_FALSE, changed);
        if (changed) {
            EXPECT_EQ(profile->appearance.fontName, u"Courier New");
        }
    }
}

TEST_F(LensFonts, OverlayRectangleFollowsTheScreensDotsPerInch)
{
    struct Case {
        int dpi;
        gdi::RECT expected;
    };
    // The stored left 96, top 48, width 192 and height 96 scale by dpi / 96. At 120 DPI the factor
    // is 1.25, so left is 120, top 60, right 288 * 1.25 = 360 and bottom 180. The 5 pixel left
    // margin is added after scaling and does not grow with the DPI.
    for (const Case& c :
         {Case{96, {96 + 5, 48, 288 + 5, 144}}, Case{120, {120 + 5, 60, 360 + 5, 180}}}) {
        // Must come before the HostedLens, which picks up the DPI in force when it is built.
        const gdi::ScopedDpi dpi(c.dpi);
        HostedLens other;
        other.window()->show();
        other.version->pages = {u"ABC\r\n"};
        other.version->appearance = {u"Courier New", 10, 0, 96, 48, 192, 96, {}};
        other.version->appearance.formOverlay =
            QString::fromStdString(picture(40, 30)).toStdU16String();
        other.open();
        other.control->put_ViewOverlay(com::VARIANT_TRUE);
        std::int32_t status = 0;
        other.control->FirstPage(&status);
        EXPECT_EQ(other.control->Document().OverlayDisplayRect(), c.expected) << c.dpi;
    }
}

TEST_F(LensFonts, AnOverlayWithoutStoredSizeTakesItsNaturalSize)
{
    for (const int dpi : {96, 120}) {
        const gdi::ScopedDpi scoped(dpi);
        HostedLens other;
        other.window()->show();
        other.version->pages = {u"ABC\r\n"};
        other.version->appearance.fontName = u"Courier New";
        other.version->appearance.fontSize = 10;
        other.version->appearance.formOverlay =
            QString::fromStdString(picture(40, 30)).toStdU16String();
        other.open();
        std::int32_t status = 0;
        other.control->FirstPage(&status);
        // The 40 x 30 picture keeps its pixel size at both DPI values, moved right by the same 5
        // pixels.
        EXPECT_EQ(other.control->Document().OverlayDisplayRect(), (gdi::RECT{5, 0, 45, 30})) << dpi;
    }
}

TEST_F(LensFonts, AFontChangeInDefinitionModeRescalesTheOverlayOnce)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->appearance = {u"Courier New", 10, 0, 96, 48, 192, 96, {}};
    profile->appearance.formOverlay = QString::fromStdString(picture(40, 30)).toStdU16String();
    lens.control->put_ViewOverlay(com::VARIANT_TRUE);
    openWith(profile);
    // The first font of a report has no cell before it: nothing is rescaled.
    EXPECT_EQ(doc().OverlayRect(), (gdi::RECT{96, 48, 288, 144}));
    EXPECT_EQ(doc().OverlayDisplayRect(), (gdi::RECT{101, 48, 293, 144}));
    // Read before put_Font, which replaces the cell these ratios are measured against.
    const int oldWidth = doc().CellWidth();
    const int oldHeight = doc().CellHeight();

    ASSERT_EQ(lens.control->put_Font(ui::StdFont::create(QStringLiteral("Courier New"), 20).get()),
              win::S_OK);
    ASSERT_GT(doc().CellWidth(), oldWidth);
    const float fx = static_cast<float>(doc().CellWidth()) / static_cast<float>(oldWidth);
    const double fy = static_cast<double>(doc().CellHeight()) / oldHeight;
    // Edges are scaled separately and truncated, so the float and double types of the two ratios
    // matter: a different precision can move an edge by one pixel.
    const gdi::RECT scaled{static_cast<int>(96 * fx), static_cast<int>(48 * fy),
                           static_cast<int>(288 * fx), static_cast<int>(144 * fy)};
    EXPECT_EQ(doc().OverlayRect(), scaled);
    // Drawn where the rectangle says, not scaled a second time by the layout.
    EXPECT_EQ(doc().OverlayDisplayRect(),
              (gdi::RECT{scaled.left + 5, scaled.top, scaled.right + 5, scaled.bottom}));
    // The rescaled rectangle and the new size also reach the profile, so saving it keeps overlay
    // and text aligned.
    EXPECT_EQ(profile->appearance.overlayX, scaled.left);
    EXPECT_EQ(profile->appearance.fontSize, 20);
    com::VARIANT_BOOL changed = com::VARIANT_FALSE;
    lens.control->get_HasChanged(&changed);
    EXPECT_EQ(changed, com::VARIANT_TRUE);
}

TEST_F(LensFonts, HeaderAndFooterLinesSitAtTheirRows)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->appearance.fontName = u"Courier New";
    profile->appearance.fontSize = 10;
    profile->headerRows = 3;
    profile->footerRows = 2;
    openWith(profile);
    const int line = doc().CellHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(doc().HeaderLineY(), 3 * line);
    // The footer line is counted up from the page's end: 60 rows less 2 footer rows is row 58.
    // Below, 10 rows less 4 gives 6.
    EXPECT_EQ(doc().FooterLineY(), 58 * line);

    // An export template's rows count without a profile, while its fields are shown.
    HostedLens other;
    other.window()->show();
    other.version->pages = {test::linesOf(10)};
    auto exportTemplate = com::makeObject<fake::FakeTemplate>();
    exportTemplate->headerRows = 1;
    exportTemplate->footerRows = 4;
    other.control->put_ExportTemplate(exportTemplate.get());
    other.open();
    std::int32_t status = 0;
    other.control->FirstPage(&status);
    const int cell = other.control->Document().CellHeight();
    EXPECT_EQ(other.control->Document().HeaderLineY(), cell);
    EXPECT_EQ(other.control->Document().FooterLineY(), 6 * cell);
}

TEST_F(LensFonts, FitToPageSizesTheFontToTheFocusedPanesWidth)
{
    lens.version->pages = {std::u16string(132, u'W') + u"\r\n" + test::linesOf(5)};
    openWith();
    CPagePane* pane = lens.window()->pane(LensWindow::kFirstPane);
    // FitToPage measures the focused pane, so focus is set explicitly.
    lens.window()->setCurrentPane(pane);
    // A copy, because font() returns a reference and could show the new font after the call.
    const gdi::LOGFONT before = font();
    ASSERT_EQ(lens.control->FitToPage(), win::S_OK);
    EXPECT_NE(font().lfHeight, before.lfHeight);
    EXPECT_EQ(font().lfFaceName, before.lfFaceName);
    gdi::TEXTMETRIC tm;
    ASSERT_TRUE(gdi::GetTextMetrics(pane->memoryDC(), tm));
    // The longest line fits, and a font one point larger would not.
    EXPECT_LE(132 * tm.tmAveCharWidth + 5, pane->width());
    // Taking off 132 allows one pixel per column of slack. In a pane 1000 pixels wide, cells of 7
    // (929 pixels used) or 6 pass, while 5 would be too small.
    EXPECT_GT(132 * (tm.tmAveCharWidth + 1) + 5, pane->width() - 132);
}

} // namespace
} // namespace lens
