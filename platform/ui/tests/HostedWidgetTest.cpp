// Containment: a form's widgets placed by name through the automation layer, in twips,
// as the splitter places the tree and the list pane.
#include "platform/ui/HostedWidget.h"
#include "platform/com/DispatchDriver.h"
#include "platform/com/Variant.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/MousePointer.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(HostedWidgetTest, ByNameMoveAndExtentInTwipsAt120Dpi)
{
    // At 120 DPI a pixel is 12 twips, so the 400 pixels of the container read as 4800 and the
    // tree's 100 as 1200.
    gdi::ScopedDpi dpi(120);
    HostContainer sash;
    sash.resize(400, 300);
    auto* tree = new QWidget;
    tree->setObjectName("Tree");
    tree->resize(100, 50);
    // Makes the container the parent, which then deletes the tree with itself.
    sash.takeIn(tree);
    EXPECT_EQ(tree->parentWidget(), &sash);
    EXPECT_DOUBLE_EQ(sash.scaleWidth(), 4800);

    const com::ComPtr<IHostedWidget> hosted = hostedWidget(tree);
    const com::DispatchDriver driver(hosted.get());
    const auto width = driver.get<double>(u"Width");
    ASSERT_TRUE(width.ok());
    EXPECT_DOUBLE_EQ(width.value, 1200);

    // Left, top, width and height: 600 / 12 = 50, 120 / 12 = 10, 2400 / 12 = 200 and 1200 / 12 =
    // 100.
    ASSERT_TRUE((driver.call(u"Move", 600.0, 120.0, 2400.0, 1200.0)).ok());
    EXPECT_EQ(tree->geometry(), QRect(50, 10, 200, 100));
    // Arguments left out keep the widget's present top, width and height.
    ASSERT_TRUE((driver.call(u"Move", 0.0)).ok());
    EXPECT_EQ(tree->geometry(), QRect(0, 10, 200, 100)) << "left alone moves";
    ASSERT_TRUE((driver.call(u"Move", 0.0, 0.0, -30.0, 600.0)).ok());
    EXPECT_EQ(tree->width(), 0) << "no negative size is passed on";
}

TEST(HostedWidgetTest, AGoneWidgetFailsItsMembersWithoutCrashing)
{
    auto* widget = new QWidget;
    const com::ComPtr<IHostedWidget> hosted = hostedWidget(widget);
    // The wrapper outlives its widget here. Its members must find that out and fail, for reading
    // as well as for writing.
    delete widget;
    double left = 0;
    EXPECT_EQ(hosted->get_Left(&left), win::E_UNEXPECTED);
    EXPECT_EQ(hosted->put_Width(100), win::E_UNEXPECTED);
}

TEST(HostedWidgetTest, MousePointerCodesGiveAWidgetItsCursor)
{
    QWidget bar;
    setMousePointer(&bar, vbSizeNS);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeVerCursor);
    setMousePointer(&bar, vbSizeWE);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeHorCursor);
    // The default code gives the arrow back after a sizing shape.
    setMousePointer(&bar, vbDefault);
    EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace ui
