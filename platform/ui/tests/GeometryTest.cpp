// Twips at the logical DPI and the program-wide mouse pointer.
#include "platform/gdi/Dpi.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QCursor>
#include <QDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(Twips, ConvertWithTheLogicalDpi)
{
    {
        // Holds for this block only, so the 120 DPI below starts from a clean state.
        gdi::ScopedDpi dpi(96);
        EXPECT_DOUBLE_EQ(twipsPerPixel(), 15.0);
        // There are 1440 twips to the inch. At 96 DPI 6500 / 15 is 433.33, which gives 433; at 120
        // DPI 6500 / 12 is 541.67, which gives 542. Results go to the nearest pixel and are not
        // cut off.
        EXPECT_EQ(twipsToPixels(6500), 433);
        EXPECT_EQ(twipsToPixels(1440), 96);
        EXPECT_DOUBLE_EQ(pixelsToTwips(100), 1500.0);
    }
    gdi::ScopedDpi dpi(120);
    EXPECT_DOUBLE_EQ(twipsPerPixel(), 12.0);
    EXPECT_EQ(twipsToPixels(6500), 542);
    EXPECT_DOUBLE_EQ(pixelsToTwips(100), 1200.0);
    // A resolution passed in wins over the logical DPI: one inch is 1200 pixels here, not 120.
    EXPECT_EQ(twipsToPixels(1440, 1200), 1200) << "a printer's resolution";
}

TEST(Twips, DesignTwipsFollowTheApplicationFontAtAnyResolution)
{
    // The application font is shared by the whole test program, so it is kept here and put back at
    // the end.
    const QFont original = QGuiApplication::font();
    QFont font = original;
    font.setPointSize(9);
    QGuiApplication::setFont(font);
    const int width = designTwipsToPixelsX(9000);
    const int height = designTwipsToPixelsY(6000);
    {
        gdi::ScopedDpi dpi(144);
        EXPECT_EQ(designTwipsToPixelsX(9000), width) << "the font decides, not the DPI";
        EXPECT_EQ(designTwipsToPixelsY(6000), height);
    }
    // 100 design characters take 100 of the font's.
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // 9000 design twips are 100 characters of 90, each as wide as the average of the 52 letters;
    // 19500 are 100 lines of 195. One pixel is allowed for rounding.
    EXPECT_NEAR(designTwipsToPixelsX(9000), metrics.horizontalAdvance(letters) / 52 * 100, 1);
    EXPECT_NEAR(designTwipsToPixelsY(19500), metrics.height() * 100, 1);

    font.setPointSize(18);
    QGuiApplication::setFont(font);
    // Twice the point size gives about twice the pixels. Widths and heights of a font do not scale
    // exactly, hence the tenth of leeway.
    EXPECT_NEAR(designTwipsToPixelsX(9000), 2 * width, 0.1 * width);
    EXPECT_NEAR(designTwipsToPixelsY(6000), 2 * height, 0.1 * height);
    // Pixels saved as design twips come back as the same pixels.
    for (const int pixels : {1, 150, 433, 1601})
        EXPECT_EQ(designTwipsToPixelsX(pixelsToDesignTwipsX(pixels)), pixels);
    for (const int pixels : {1, 150, 433, 999})
        EXPECT_EQ(designTwipsToPixelsY(pixelsToDesignTwipsY(pixels)), pixels);
    QGuiApplication::setFont(original);
}

TEST(WindowPlacement, AWindowAndItsFrameAreKeptInsideTheRoom)
{
    // A screen of 800 x 500 (1600 x 1000 at scale 2) below a 30-pixel panel; a frame with a
    // 24-pixel title bar and 2-pixel borders.
    const QRect room(0, 30, 800, 470);
    // In Qt's order: left, top, right, bottom.
    const QMargins frame(2, 24, 2, 2);
    struct Case {
        QRect inner;
        QRect kept;
    };
    // Rectangles are given without the frame. The frame leaves 800 - 2 - 2 = 796 by 470 - 24 - 2 =
    // 444, starting at (2, 30 + 24 = 54). The third case ends at the lower right: x is 800 - 2 -
    // 400 = 398 and y is 500 - 2 - 300 = 198. The last keeps its width of 790, moves left to 8 and
    // loses height.
    for (const Case& c : {
             Case{{100, 100, 400, 300}, {100, 100, 400, 300}}, // fits: stays
             Case{{100, 100, 1600, 1000}, {2, 54, 796, 444}},  // stored at scale 1: shrinks
             Case{{700, 400, 400, 300}, {398, 198, 400, 300}}, // past the corner: moves in
             Case{{-500, -500, 200, 100}, {2, 54, 200, 100}},  // on a screen now gone
             Case{{10, 40, 790, 460}, {8, 54, 790, 444}},      // the title bar under the panel
         }) {
        const QRect kept = keptInside(c.inner, frame, room);
        EXPECT_EQ(kept, c.kept) << c.inner.x() << "," << c.inner.y();
        EXPECT_TRUE(room.contains(kept.marginsAdded(frame)));
    }
}

TEST(MousePointer, BusyGuardsNestAndPutBackWhatWasThere)
{
    // The pointer is one state for the whole program; a busy one left by an earlier test would
    // spoil every check below.
    ASSERT_EQ(screenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyCursor busy;
        EXPECT_EQ(screenMousePointer(), vbHourglass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // An inner guard may ask for another shape. When it ends, the outer guard's hourglass
            // is back, not the default.
            BusyCursor inner(vbArrowHourglass);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Set directly while the outer guard still lives. The override cursor goes away at once,
        // and the end of the guard must then leave the default and no cursor behind.
        setScreenMousePointer(99); // unknown shapes are the default
        EXPECT_EQ(screenMousePointer(), vbDefault);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(screenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// What the pointer is while a box or dialog is up: services that note it and answer.
bool g_overriddenWhileUp = true;

// Notes the pointer at the moment a box would be up and answers OK, so the test opens no window
// and waits for nobody.
class PointerNotingBoxes final : public MessageBoxService {
public:
    std::int32_t show(const MessageBoxRequest&) override
    {
        g_overriddenWhileUp = QGuiApplication::overrideCursor() != nullptr;
        return vbOK;
    }
};

// Does the same for dialogs: notes the pointer and reports the dialog as accepted without running
// it.
class PointerNotingDialogs final : public ModalDialogRunner {
public:
    int run(QDialog&) override
    {
        g_overriddenWhileUp = QGuiApplication::overrideCursor() != nullptr;
        return QDialog::Accepted;
    }
};

TEST(MousePointer, BoxesAndDialogsShowTheNormalPointerAndTheBusyOneComesBack)
{
    ScopedService<MessageBoxService> boxes(std::make_shared<PointerNotingBoxes>());
    ScopedService<ModalDialogRunner> dialogs(std::make_shared<PointerNotingDialogs>());
    BusyCursor busy;
    MsgBox(QStringLiteral("Failed"));
    EXPECT_FALSE(g_overriddenWhileUp);
    EXPECT_EQ(screenMousePointer(), vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Set back to true, so that the false expected below can only come from runModal reaching the
    // service.
    g_overriddenWhileUp = true;
    QDialog dialog;
    runModal(dialog);
    EXPECT_FALSE(g_overriddenWhileUp);
    EXPECT_EQ(screenMousePointer(), vbHourglass);
}

} // namespace
} // namespace ui
