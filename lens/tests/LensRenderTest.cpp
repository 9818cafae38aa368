// What a pane shows, read back from its pixels (offscreen, Courier New at 96 DPI): text
// rows in their character cells, the overlay at its natural size, the header and footer
// lines, the end of a 100000-line page, and a page with a line of a megabyte.
#include "lens/CPagePane.h"
#include "lens/tests/LensTestSupport.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "testing/TempDir.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lens {
namespace {

using test::HostedLens;

class LensRendering : public ::testing::Test {
protected:
    LensRendering()
    {
        lens.version->appearance.fontName = u"Courier New";
        lens.version->appearance.fontSize = 10;
        lens.window()->show();
    }

    void show(std::u16string page)
    {
        lens.version->pages = {std::move(page)};
        lens.open();
        std::int32_t status = -1;
        lens.control->FirstPage(&status);
        ASSERT_EQ(status, 0);
        gdi::TEXTMETRIC tm;
        ASSERT_TRUE(gdi::GetTextMetrics(pane()->memoryDC(), tm));
        w = tm.tmAveCharWidth;
        h = tm.tmHeight;
    }

    CPagePane* pane() const { return lens.window()->pane(LensWindow::kFirstPane); }
    QImage shot() const { return pane()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Pixels of the area that pass the test.
    template <class F> static int count(const QImage& image, QRect area, F&& test)
    {
        area = area.intersected(image.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(QColor(image.pixel(x, y)))) ++n;
        return n;
    }
    static bool dark(const QColor& c) { return c.lightness() < 100; }
    QRect cell(int row, int column, int scrollY = 0) const
    {
        return QRect(5 + column * w, row * h - scrollY, w, h);
    }
    int inkIn(const QImage& image, QRect area) const { return count(image, area, dark); }

    gdi::ScopedDpi dpi_{96};
    gdi::ScopedDevicePixelRatio ratio_{1};
    HostedLens lens;
    int w = 0;
    int h = 0;
};

TEST_F(LensRendering, TextRowsStandInTheirCells)
{
    show(u"W         W\r\n\r\n   WW\r\nW");
    const QImage image = shot();
    EXPECT_GT(inkIn(image, cell(0, 0)), 0);
    EXPECT_EQ(inkIn(image, cell(0, 1)), 0);
    EXPECT_EQ(inkIn(image, cell(0, 9)), 0);
    EXPECT_GT(inkIn(image, cell(0, 10)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, h, image.width(), h)), 0); // the empty row
    EXPECT_EQ(inkIn(image, cell(2, 2)), 0);
    EXPECT_GT(inkIn(image, cell(2, 3)), 0);
    EXPECT_GT(inkIn(image, cell(2, 4)), 0);
    EXPECT_EQ(inkIn(image, cell(2, 5)), 0);
    EXPECT_GT(inkIn(image, cell(3, 0)), 0);
    // Nothing left of the 5-pixel margin, and white past the page.
    EXPECT_EQ(inkIn(image, QRect(0, 0, 5, 4 * h)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 5 * h, image.width(), image.height())), 0);
}

// A viewer loads its first page before its window is first shown, and a split shows panes
// that were hidden while the page was read: each shows the page, not a blank pane.
TEST_F(LensRendering, APageReadWhileHiddenIsShownWhenThePaneAppears)
{
    lens.window()->hide();
    show(u"W         W");
    lens.window()->show();
    const QImage image = shot();
    EXPECT_GT(inkIn(image, cell(0, 0)), 0);
    EXPECT_GT(inkIn(image, cell(0, 10)), 0);
}

// A lone LF ends a row as CR LF does: an LF-only page shows each line on its own row.
TEST_F(LensRendering, AnLfOnlyPageShowsARowPerLine)
{
    show(u"W\n\n   W\nW\n");
    const QImage image = shot();
    EXPECT_GT(inkIn(image, cell(0, 0)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, h, image.width(), h)), 0); // the empty row
    EXPECT_EQ(inkIn(image, cell(2, 0)), 0);
    EXPECT_GT(inkIn(image, cell(2, 3)), 0);
    EXPECT_GT(inkIn(image, cell(3, 0)), 0);
    EXPECT_EQ(lens.control->Document().LineCount(), 4);
}

TEST_F(LensRendering, TheOverlayIsDrawnAtItsNaturalSizeBehindTheText)
{
    qvtest::TempDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string path = dir.file("form.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    lens.version->appearance.formOverlay = QString::fromStdString(path).toStdU16String();
    lens.control->put_ViewOverlay(com::VARIANT_TRUE);
    show(u"A\r\n");
    const QImage image = shot();
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // Below the text row the overlay shows whole: 40 x 30 from x 5.
    const QRect below(5, h, 40, 30 - h);
    EXPECT_EQ(count(image, below, red), below.width() * below.height());
    EXPECT_EQ(count(image, QRect(0, 0, 5, 30), red), 0);
    EXPECT_EQ(count(image, QRect(45, 0, 20, 30), red), 0);
    EXPECT_EQ(count(image, QRect(5, 30, 40, 10), red), 0);
    // The page takes the overlay's size.
    EXPECT_EQ(lens.control->Document().PageExtent(), (gdi::RECT{0, 0, 45, 30 + h}));
}

// An overlay name another program made a pipe of (or renamed one over the picture) shows the
// page without an overlay, at once: the viewer never reads a pipe, whose writer, here held
// open by the test, may never end it.
TEST_F(LensRendering, AnOverlayNameThatHoldsAPipeShowsNoOverlayWithoutWaiting)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("form.png");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // Ends a read that waits on the pipe (generous, for a loaded machine), so the test ends
    // either way; a viewer that never reads the pipe leaves it nothing to end.
    std::mutex m;
    std::condition_variable done;
    bool shown = false;
    bool ended = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return shown; })) {
            ::close(std::exchange(writer, -1));
            ended = true;
        }
    });
    lens.version->appearance.formOverlay = QString::fromStdString(path).toStdU16String();
    lens.control->put_ViewOverlay(com::VARIANT_TRUE);
    show(u"A\r\n");
    {
        const std::lock_guard lock(m);
        shown = true;
    }
    done.notify_one();
    watchdog.join();
    if (writer >= 0) ::close(writer);
    EXPECT_FALSE(ended) << "the viewer read the pipe and waited for its writer";
    EXPECT_EQ(lens.control->Document().OverlayPicture(), nullptr);
}

// Viewers of one overlay hold one decoded picture between them; a file replaced by another
// picture under the same name gives the new one to the viewer that opens after, while the
// open one keeps drawing its own.
TEST(LensOverlaySharing, ViewersOfOneOverlayShareItsPictureAndAReplacedFileIsReadAnew)
{
    gdi::ScopedDpi dpi{96};
    qvtest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("form.png"));
    const auto write = [&](QColor colour, int width) {
        QImage picture(width, 30, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(path);
    };
    const auto open = [&](HostedLens& lens) {
        lens.version->appearance.formOverlay = path.toStdU16String();
        lens.open();
        return lens.control->Document().OverlayPicture();
    };
    ASSERT_TRUE(write(Qt::red, 40));
    HostedLens first;
    HostedLens second;
    const gdi::Picture* picture = open(first);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(open(second), picture);

    ASSERT_TRUE(write(Qt::blue, 60));
    HostedLens third;
    const gdi::Picture* replaced = open(third);
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, picture);
    EXPECT_EQ(replaced->image().width(), 60);
    EXPECT_EQ(first.control->Document().OverlayPicture(), picture);
    EXPECT_EQ(picture->image().width(), 40);
}

// An index page marks its value's characters; the slots of the index's unused fields, at
// row 0 with length 0 as servers send them, mark nothing.
TEST_F(LensRendering, AnIndexValueIsOutlinedAndAnUnusedFieldSlotDrawsNothing)
{
    fake::IndexPageSpec page;
    // Blank but for a dot on the row below the value's, so the page is wide enough for it.
    page.text = u"\r\n\r\n\r\n" + std::u16string(30, u' ') + u".\r\n";
    page.number = 1;
    page.fields = {fake::IndexField{2, 4, 5}, fake::IndexField{0, 0, 0}, fake::IndexField{0, 0, 0},
                   fake::IndexField{0, 0, 0}, fake::IndexField{0, 0, 0}};
    lens.version->indexPages[1] = {page};
    lens.version->indexDefinitions[1] = {{0, 1}};
    show(u"");
    ASSERT_EQ(lens.showFirstIndexPage(1), 0);
    const QImage image = shot();
    EXPECT_GT(inkIn(image, QRect(5 + 4 * w, 2 * h - 2, 5 * w, h + 4)), 0) << "the value's outline";
    EXPECT_EQ(inkIn(image, QRect(0, 0, image.width(), 2 * h - 3)), 0)
        << "nothing above the value's row";
}

TEST_F(LensRendering, HeaderAndFooterLinesAreDashedInTheShadowColour)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->appearance.fontName = u"Courier New";
    profile->appearance.fontSize = 10;
    profile->headerRows = 2;
    profile->footerRows = 1;
    lens.control->put_ReportProfile(profile.get());
    show(test::linesOf(10, std::u16string(60, u'.') + u" "));
    const QImage image = shot();
    const QColor shadow = gdi::toQColor(gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
    const auto isShadow = [&shadow](const QColor& c) { return c == shadow; };
    const int headerY = 2 * h;
    const int footerY = 9 * h;
    const int stretch = 30; // well inside the dashes left of the label
    const int onHeader = count(image, QRect(0, headerY, stretch, 1), isShadow);
    EXPECT_GT(onHeader, stretch / 3);
    EXPECT_LT(onHeader, stretch); // dashed, not solid
    EXPECT_GT(count(image, QRect(0, footerY, stretch, 1), isShadow), stretch / 3);
    EXPECT_EQ(count(image, QRect(0, headerY + 3, stretch, 1), isShadow), 0);
}

TEST_F(LensRendering, AHundredThousandLinePageScrollsToItsEnd)
{
    show(test::linesOf(100000));
    QScrollBar* bar = lens.window()->verticalBar();
    ASSERT_TRUE(bar->isEnabled());
    const int pageHeight = lens.control->Document().PageExtent().bottom;
    EXPECT_EQ(pageHeight, 100001 * h);
    EXPECT_EQ(bar->maximum(), pageHeight - pane()->height() + 1);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(pane()->scrollY(), bar->maximum());
    const QImage image = shot();
    const int scrollY = pane()->scrollY();
    // "LINE 100000" has 11 characters, the line before it 10.
    EXPECT_GT(inkIn(image, cell(99999, 10, scrollY)), 0);
    EXPECT_EQ(inkIn(image, cell(99999, 11, scrollY)), 0);
    EXPECT_GT(inkIn(image, cell(99998, 9, scrollY)), 0);
    EXPECT_EQ(inkIn(image, cell(99998, 10, scrollY)), 0);
    EXPECT_EQ(inkIn(image, QRect(0, 100000 * h - scrollY, image.width(), h)), 0);
}

TEST_F(LensRendering, ABarsArrowPageAndThumbMovesStepThePaneByItsCodes)
{
    show(test::linesOf(500));
    QScrollBar* bar = lens.window()->verticalBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pane()->scrollY(), h) << "a line: code 1";
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(pane()->scrollY(), h + pane()->height()) << "a page: code 3";
    bar->setSliderDown(true);
    bar->setSliderPosition(7 * h + 3);
    EXPECT_EQ(pane()->scrollY(), 7 * h + 3) << "the thumb dragged: code 5";
    bar->setSliderDown(false);
    EXPECT_EQ(bar->value(), 7 * h + 3);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(pane()->scrollY(), 6 * h + 3);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(pane()->scrollY(), 0);
    EXPECT_EQ(bar->value(), 0);
}

class WideLensRendering : public LensRendering, public ::testing::WithParamInterface<double> {};

INSTANTIATE_TEST_SUITE_P(Scales, WideLensRendering, ::testing::Values(1.0, 2.0));

TEST_P(WideLensRendering, APageOf132ColumnsScrolledFullyRightShowsItsLastColumnWhole)
{
    const gdi::ScopedDevicePixelRatio ratio(GetParam());
    // A report's line: the page number in its last column, the same digit first.
    const std::u16string line = u"8" + std::u16string(126, u' ') + u"PAGE8";
    ASSERT_EQ(line.size(), 132u);
    show(line + u"\r\n" + line + u"\r\n");
    QScrollBar* bar = lens.window()->horizontalBar();
    ASSERT_TRUE(bar->isEnabled()) << "the page is wider than the pane";
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const int scrollX = pane()->scrollX();
    const QImage image = shot();
    const QRect last = cell(1, 131).translated(-scrollX, 0);
    EXPECT_LE(last.right(), image.width() - 1) << "the last column lies past the pane";
    // The last column shows all of its digit: as much ink as the same digit in the first.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    const int whole = inkIn(shot(), cell(1, 0));
    ASSERT_GT(whole, 0);
    EXPECT_EQ(inkIn(image, last), whole);
}

TEST_F(LensRendering, AMegabyteLineCostsNoMoreThanTheWidestBitmap)
{
    show(std::u16string(1 << 20, u'W') + u"\r\nEND\r\n");
    EXPECT_EQ(lens.control->Document().LongestLine(), 1 << 20);
    EXPECT_LE(pane()->bitmapSize().width(), 16384);
    const QImage image = shot();
    EXPECT_GT(inkIn(image, cell(0, 0)), 0);
    EXPECT_GT(inkIn(image, cell(1, 2)), 0);
    EXPECT_EQ(inkIn(image, cell(1, 3)), 0);
}

TEST_F(LensRendering, MouseClicksReportPagePoints)
{
    show(test::linesOf(300, std::u16string(200, u'x')));
    pane()->setScrollX(100);
    pane()->setScrollY(200);
    lens.log->clear();
    QTest::mouseClick(pane(), Qt::RightButton, {}, QPoint(10, 20));
    QTest::mouseDClick(pane(), Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(*lens.log, (std::vector<std::string>{"RightClick 110,220", "DblClick"}));
}

} // namespace
} // namespace lens
