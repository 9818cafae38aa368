// Definition mode as the user works it: header and footer separators dragged in a pane,
// with a profile, with only a template and with neither; stored rows beyond the control's
// range; the overlay dragged and placed on a 120-DPI screen; a changed overlay file; a
// double-click on a field frame.
#include "lens/CPagePane.h"
#include "lens/ExportFrames.h"
#include "lens/tests/FieldFrameBuilders.h"
#include "lens/tests/LensTestSupport.h"

#include "platform/gdi/Dpi.h"
#include "platform/ui/StdFont.h"
#include "testing/TempDir.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace lens {
namespace {

using test::HostedLens;

class DefinitionMode : public ::testing::Test {
protected:
    DefinitionMode()
    {
        lens.version->pages = {test::linesOf(60)};
        lens.window()->show();
    }

    void openWith(const com::ComPtr<fake::FakeProfile>& profile)
    {
        if (profile) lens.control->put_ReportProfile(profile.get());
        lens.open();
        std::int32_t status = 0;
        lens.control->FirstPage(&status);
        ASSERT_EQ(status, 0);
        lens.log->clear();
    }

    com::ComPtr<fake::FakeProfile> profile()
    {
        auto p = com::makeObject<fake::FakeProfile>(lens.log);
        p->appearance.fontName = u"Courier New";
        p->appearance.fontSize = 10;
        return p;
    }

    CPagePane* pane() const { return lens.window()->pane(LensWindow::kFirstPane); }
    const CQvLensDoc& doc() const { return lens.control->Document(); }
    int cell() const { return doc().CellHeight(); }

    // A press at `from`, a move and a release at `to`, in the pane's client coordinates.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(), to);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    }

    bool hasChanged() const
    {
        com::VARIANT_BOOL changed = com::VARIANT_FALSE;
        lens.control->get_HasChanged(&changed);
        return changed != com::VARIANT_FALSE;
    }

    bool logged(const std::string& line) const
    {
        return std::find(lens.log->begin(), lens.log->end(), line) != lens.log->end();
    }

    std::string picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const std::string path = dir.file("form" + std::to_string(width) + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    gdi::ScopedDpi dpi_{96};
    qvtest::TempDir dir;
    HostedLens lens;
};

TEST_F(DefinitionMode, HeaderDraggedBelowTheFooterStopsAtIt)
{
    auto p = profile();
    p->footerRows = 5;
    openWith(p);
    ASSERT_GT(cell(), 0);
    // The header line lies at the page's top; dragged down to line 59.
    drag({40, 1}, {40, 58 * cell() + 1});
    EXPECT_EQ(p->headerRows, 55);
    EXPECT_TRUE(logged("put HeaderRows 55"));
    EXPECT_TRUE(logged("HeaderChanged 55"));
    EXPECT_TRUE(hasChanged());
    EXPECT_TRUE(pane()->dragFrame().isNull());
}

TEST_F(DefinitionMode, FooterDraggedUpSetsTheRowsBelowIt)
{
    auto p = profile();
    p->headerRows = 2;
    p->footerRows = 5;
    openWith(p);
    const int footerY = doc().FooterLineY();
    ASSERT_EQ(footerY, 55 * cell());
    drag({40, footerY}, {40, 50 * cell()});
    EXPECT_EQ(p->footerRows, 10);
    EXPECT_TRUE(logged("FooterChanged 10"));
}

TEST_F(DefinitionMode, AFooterLargerThanThePageWritesNoNegativeHeader)
{
    auto p = profile();
    p->footerRows = 70;
    openWith(p);
    drag({40, 1}, {40, 10 * cell()});
    EXPECT_EQ(p->headerRows, 0);
    EXPECT_TRUE(logged("HeaderChanged 0"));
}

// Header 5 and footer 5 on a sample page of 6 lines: a drag never moves a separator against
// its direction nor loses the stored rows; on a page shorter still both lines stay on the
// page, where they can be grabbed, and go where the user drags them.
TEST_F(DefinitionMode, ASeparatorOnAShortSamplePageKeepsItsRowsAndCanBeGrabbed)
{
    for (const int lines : {6, 3}) {
        SCOPED_TRACE(lines);
        lens.version->pages = {test::linesOf(lines)};
        auto p = profile();
        p->headerRows = 5;
        p->footerRows = 5;
        openWith(p);
        ASSERT_GT(cell(), 0);
        const int page = lines * cell();
        EXPECT_GE(doc().HeaderLineY(), 0);
        EXPECT_LE(doc().HeaderLineY(), page);
        EXPECT_GE(doc().FooterLineY(), 0);
        EXPECT_LE(doc().FooterLineY(), page);
        // The header dragged down a row, the footer up a row: neither moves back.
        drag({40, doc().HeaderLineY()}, {40, doc().HeaderLineY() + cell()});
        EXPECT_EQ(p->headerRows, 5);
        drag({40, doc().FooterLineY()}, {40, doc().FooterLineY() - cell()});
        EXPECT_EQ(p->footerRows, 5);
        EXPECT_EQ(p->headerRows, 5);
        // Dragged toward their edges they go where the user takes them.
        std::int32_t status = -1;
        lens.control->FirstPage(&status);
        const int header = lines == 6 ? 2 : 1;
        drag({40, doc().HeaderLineY()}, {40, header * cell()});
        EXPECT_EQ(p->headerRows, header);
        lens.control->FirstPage(&status);
        drag({40, doc().FooterLineY()}, {40, (lines - 2) * cell()});
        EXPECT_EQ(p->footerRows, 2);
        lens.control->put_ReportProfile(nullptr);
    }
}

// The header and footer lines stand on the rows they count, whatever the page's line
// ends: a CR-only or CR CR LF page draws its rows and its separators by one rule.
TEST_F(DefinitionMode, SeparatorsStandOnTheirRowsForEveryKindOfLineEnd)
{
    for (const std::u16string_view end : {u"\r\n", u"\n", u"\r", u"\r\r\n"}) {
        SCOPED_TRACE(std::string(end.begin(), end.end()).size());
        std::u16string text;
        for (int line = 1; line <= 8; ++line)
            text += u"LINE " + std::u16string(1, static_cast<char16_t>(u'0' + line)) +
                    std::u16string(end);
        lens.version->pages = {text};
        auto p = profile();
        p->headerRows = 2;
        p->footerRows = 1;
        openWith(p);
        EXPECT_EQ(doc().LineCount(), 8);
        EXPECT_EQ(doc().HeaderLineY(), 2 * cell());
        EXPECT_EQ(doc().FooterLineY(), 7 * cell());
        lens.control->put_ReportProfile(nullptr);
    }
}

// In definition mode Shift+Up and Shift+Down keep the selection on its anchor's row, as a
// drag does and as the highlight shows; the read-out is that row's text.
TEST_F(DefinitionMode, ShiftUpAndDownKeepTheSelectionOnItsRow)
{
    openWith(profile());
    pane()->setFocus();
    QTest::keyClick(pane(), Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(pane(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(pane(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(pane(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(pane()->selection().anchorRow, 2);
    EXPECT_EQ(pane()->selection().endRow, 2);
    const auto selected = doc().GetSelectedText();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->text, u"LINE");
    EXPECT_EQ(selected->row, 2);
    EXPECT_EQ(selected->length, 4);
}

TEST_F(DefinitionMode, StoredRowsOutsideTheControlsRangeReadAsTheNearerBoundNeverWrapped)
{
    auto p = profile();
    openWith(p);
    const struct {
        std::int32_t stored;
        int read;
    } cases[] = {
        {0, 0}, {3, 3}, {kMaxPageRows, kMaxPageRows}, {40000, kMaxPageRows}, {65536, kMaxPageRows},
        {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        p->headerRows = c.stored;
        p->footerRows = c.stored;
        EXPECT_EQ(doc().HeaderRowCount(), c.read);
        EXPECT_EQ(doc().FooterRowCount(), c.read);
        // Drawn again: the page shown anew.
        std::int32_t status = -1;
        lens.control->FirstPage(&status);
        ASSERT_EQ(status, 0);
        // The lines stay on the page of 60 lines.
        EXPECT_EQ(doc().HeaderLineY(), std::min(c.read, 60) * cell());
        EXPECT_EQ(doc().FooterLineY(), std::max(0, 60 - c.read) * cell());
    }
}

TEST_F(DefinitionMode, AClickOnTheHeaderLineChangesNothing)
{
    auto p = profile();
    p->headerRows = 3;
    openWith(p);
    QTest::mouseClick(pane(), Qt::LeftButton, {}, {40, 3 * cell()});
    EXPECT_EQ(p->headerRows, 3);
    EXPECT_FALSE(logged("HeaderChanged 3"));
    EXPECT_TRUE(pane()->dragFrame().isNull());
    EXPECT_FALSE(hasChanged());
}

TEST_F(DefinitionMode, OnlyATemplateTakesTheRowsWithoutChangingTheProfile)
{
    auto exportTemplate = test::exportTemplate({});
    exportTemplate->headerRows = 3;
    lens.control->put_ExportTemplate(exportTemplate.get());
    openWith({});
    ASSERT_EQ(doc().HeaderLineY(), 3 * cell());
    drag({40, 3 * cell()}, {40, 6 * cell() + 1});
    EXPECT_EQ(exportTemplate->headerRows, 6);
    EXPECT_TRUE(logged("HeaderChanged 6"));
    EXPECT_FALSE(hasChanged());
}

// The export frames follow a separator drag at once, without a Refresh.
TEST_F(DefinitionMode, TheExportFramesFollowATemplatesRowsAtOnce)
{
    auto exportTemplate = test::exportTemplate({test::exportField(u"AMOUNT", 0, 0, 0, 5, 0, u"1")});
    exportTemplate->headerRows = 3;
    exportTemplate->footerRows = 2;
    lens.control->put_ExportTemplate(exportTemplate.get());
    openWith({});
    const auto detail = [this]() -> std::pair<std::int64_t, std::int64_t> {
        for (const auto& frame : doc().Frames())
            if (frame->Kind() == frame_kind::ExportTemplate) {
                const auto& layout = static_cast<const CExportLayout&>(*frame);
                return {layout.Fields().at(0)->FirstLine(), layout.Fields().at(0)->LastLine()};
            }
        return {0, 0};
    };
    const std::int64_t lines = doc().LineCount();
    ASSERT_EQ(detail(), std::make_pair(std::int64_t{4}, lines - 2));
    drag({40, 3 * cell()}, {40, 6 * cell() + 1});
    EXPECT_EQ(detail(), std::make_pair(std::int64_t{7}, lines - 2));
    drag({40, static_cast<int>(lines - 2) * cell()},
         {40, static_cast<int>(lines - 5) * cell() + 1});
    ASSERT_TRUE(logged("FooterChanged 5"));
    EXPECT_EQ(detail(), std::make_pair(std::int64_t{7}, lines - 5));
}

TEST_F(DefinitionMode, WithNeitherObjectADragOnlyTellsTheHost)
{
    openWith({});
    EXPECT_EQ(doc().HeaderLineY(), 0);
    drag({40, 1}, {40, 4 * cell() + 1});
    EXPECT_TRUE(logged("HeaderChanged 4"));
    EXPECT_FALSE(hasChanged());
}

TEST_F(DefinitionMode, OverlayIsStoredIn96DpiUnitsFromA120DpiScreen)
{
    const gdi::ScopedDpi dpi(120);
    HostedLens screen;
    screen.window()->show();
    screen.version->pages = {test::linesOf(20)};
    auto p = com::makeObject<fake::FakeProfile>(screen.log);
    p->appearance = {u"Courier New", 10, 0, 0, 0, 96, 96, {}};
    p->appearance.formOverlay = QString::fromStdString(picture(40, 30)).toStdU16String();
    screen.control->put_ReportProfile(p.get());
    screen.control->put_ViewOverlay(com::VARIANT_TRUE);
    screen.open();
    std::int32_t status = 0;
    screen.control->FirstPage(&status);
    screen.control->put_ResizeOverlay(com::VARIANT_TRUE);
    const CQvLensDoc& document = screen.control->Document();
    // 96 by 96 units at 120 DPI: 120 by 120 pixels, 5 pixels in for the text margin.
    ASSERT_EQ(document.OverlayDisplayRect(), (gdi::RECT{5, 0, 125, 120}));

    // The whole overlay dragged by its middle 120 pixels to the right: x = 125 on the pane.
    CPagePane* pane = screen.window()->pane(LensWindow::kFirstPane);
    EXPECT_EQ(pane->dragHitTest({60, 60}), 9);
    EXPECT_EQ(pane->dragHitTest({7, 60}), 1);
    EXPECT_EQ(pane->dragHitTest({123, 118}), 8);
    QTest::mousePress(pane, Qt::LeftButton, {}, {60, 60});
    QTest::mouseMove(pane, {120, 80});
    EXPECT_FALSE(pane->dragFrame().isNull());
    QTest::mouseMove(pane, {180, 84});
    QTest::mouseRelease(pane, Qt::LeftButton, {}, {180, 84});
    EXPECT_EQ(document.OverlayDisplayRect(), (gdi::RECT{125, 24, 245, 144}));
    EXPECT_EQ(p->appearance.overlayX, 96);
    EXPECT_EQ(p->appearance.overlayY, 19);
    EXPECT_EQ(p->appearance.overlayWidth, 96);
    EXPECT_EQ(p->appearance.overlayHeight, 96);
    com::VARIANT_BOOL changed = com::VARIANT_FALSE;
    screen.control->get_HasChanged(&changed);
    EXPECT_EQ(changed, com::VARIANT_TRUE);

    // The host places it the same way, in page pixels without the margin.
    screen.control->SetOverlaySize(240, 0, 60, 120);
    EXPECT_EQ(document.OverlayDisplayRect(), (gdi::RECT{245, 0, 305, 120}));
    EXPECT_EQ(p->appearance.overlayX, 192);
    EXPECT_EQ(p->appearance.overlayWidth, 48);
}

TEST_F(DefinitionMode, ANewOverlayFileStartsAtItsNaturalSize)
{
    auto p = profile();
    p->appearance.overlayX = 10;
    p->appearance.overlayY = 20;
    p->appearance.overlayWidth = 30;
    p->appearance.overlayHeight = 40;
    p->appearance.formOverlay = QString::fromStdString(picture(40, 30)).toStdU16String();
    openWith(p);
    p->appearance.formOverlay = QString::fromStdString(picture(50, 30)).toStdU16String();
    lens.control->Refresh();
    EXPECT_EQ(p->appearance.overlayX, 0);
    EXPECT_EQ(p->appearance.overlayY, 0);
    EXPECT_EQ(p->appearance.overlayWidth, 0);
    EXPECT_EQ(p->appearance.overlayHeight, 0);
}

TEST_F(DefinitionMode, ADoubleClickOnAFieldSelectsIt)
{
    auto p = profile();
    auto definition =
        test::indexDefinition(u"BY LINE", {test::indexField(u"LINENO", 1, 6, 2, 1, u"D")});
    p->lists[1].push_back(com::ComPtr<com::IDispatch>(definition.get()));
    openWith(p);
    ASSERT_EQ(doc().Frames().size(), 1u);
    const int w = doc().CellWidth();
    QTest::mouseDClick(pane(), Qt::LeftButton, {}, {5 + 5 * w + 2, 4 * cell() + 2});
    EXPECT_TRUE(logged("SelectField 8 LINENO BY LINE"));
    EXPECT_FALSE(logged("DblClick"));
    QTest::mouseDClick(pane(), Qt::LeftButton, {}, {5 + 30 * w, 4 * cell() + 2});
    EXPECT_TRUE(logged("DblClick"));
}

TEST_F(DefinitionMode, WithResizeOverlayOnAFontChangeKeepsTheOverlaysPixels)
{
    auto p = profile();
    p->appearance.overlayWidth = 96;
    p->appearance.overlayHeight = 48;
    p->appearance.formOverlay = QString::fromStdString(picture(40, 30)).toStdU16String();
    lens.control->put_ViewOverlay(com::VARIANT_TRUE);
    openWith(p);
    lens.control->put_ResizeOverlay(com::VARIANT_TRUE);
    const gdi::RECT before = doc().OverlayRect();
    ASSERT_EQ(lens.control->put_Font(ui::StdFont::create(QStringLiteral("Courier New"), 16).get()),
              win::S_OK);
    EXPECT_EQ(doc().OverlayRect(), before);
    EXPECT_EQ(p->appearance.fontSize, 16);
    EXPECT_FALSE(logged("put OverlayX 0"));
    EXPECT_TRUE(hasChanged());
}

TEST_F(DefinitionMode, ThePaneShowsTheFramesItsSwitchesSelect)
{
    auto p = profile();
    auto definition =
        test::indexDefinition(u"BY LINE", {test::indexField(u"LINENO", 1, 6, 2, 1, u"D")});
    p->lists[1].push_back(com::ComPtr<com::IDispatch>(definition.get()));
    openWith(p);
    const auto greenPixels = [this] {
        const QImage shot = pane()->grab().toImage();
        int green = 0;
        for (int y = 0; y < std::min(shot.height(), 10 * cell()); ++y)
            for (int x = 0; x < std::min(shot.width(), 200); ++x)
                if (shot.pixelColor(x, y) == QColor(0, 128, 0)) ++green;
        return green;
    };
    EXPECT_GT(greenPixels(), 0);
    lens.control->put_ViewIndexFields(com::VARIANT_FALSE);
    lens.control->Refresh();
    EXPECT_EQ(greenPixels(), 0);
}

// The "(Header)" label stands above its line, inside the header it names: the first detail
// row below the line looks as it does with no profile's lines drawn at all.
TEST_F(DefinitionMode, TheHeaderLabelCoversNoDetailRow)
{
    auto p = profile();
    p->headerRows = 3;
    openWith(p);
    const QImage framed = pane()->grab().toImage();
    lens.control->put_ReportProfile(nullptr);
    lens.control->Refresh();
    const QImage plain = pane()->grab().toImage();
    ASSERT_EQ(framed.size(), plain.size());
    const int line = 3 * cell();
    int differ = 0, labelled = 0;
    for (int x = 0; x < plain.width(); ++x) {
        for (int y = line + 1; y < std::min(line + cell(), plain.height()); ++y)
            if (framed.pixel(x, y) != plain.pixel(x, y)) ++differ;
        for (int y = line - cell(); y < line; ++y)
            if (framed.pixel(x, y) != plain.pixel(x, y)) ++labelled;
    }
    EXPECT_GT(labelled, 0) << "the label, in the header's last row";
    EXPECT_EQ(differ, 0) << "the first detail row";
}

} // namespace
} // namespace lens
