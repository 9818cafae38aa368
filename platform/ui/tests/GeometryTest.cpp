// Twips at the logical DPI and the program-wide mouse pointer.
#include "platform/gdi/Dpi.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(Twips, ConvertWithTheLogicalDpi)
{
    {
        gdi::ScopedDpi dpi(96);
        EXPECT_DOUBLE_EQ(twipsPerPixel(), 15.0);
        EXPECT_EQ(twipsToPixels(6500), 433);
        EXPECT_EQ(twipsToPixels(1440), 96);
        EXPECT_DOUBLE_EQ(pixelsToTwips(100), 1500.0);
    }
    gdi::ScopedDpi dpi(120);
    EXPECT_DOUBLE_EQ(twipsPerPixel(), 12.0);
    EXPECT_EQ(twipsToPixels(6500), 542);
    EXPECT_DOUBLE_EQ(pixelsToTwips(100), 1200.0);
    EXPECT_EQ(twipsToPixels(1440, 1200), 1200) << "a printer's resolution";
}

TEST(MousePointer, BusyGuardsNestAndPutBackWhatWasThere)
{
    ASSERT_EQ(screenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyCursor busy;
        EXPECT_EQ(screenMousePointer(), vbHourglass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            BusyCursor inner(vbArrowHourglass);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        setScreenMousePointer(99); // unknown shapes are the default
        EXPECT_EQ(screenMousePointer(), vbDefault);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(screenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace ui
