// Toolbars as the report window lays them out: buttons by key and index, two-state
// buttons, and place holders that a form covers with its own control.
#include "platform/ui/ToolBar.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "testing/QtPrinters.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

class ToolBarTest : public ::testing::Test {
protected:
    ToolBarTest()
    {
        bar.setImageList(&images);
        bar.addButton("Print", "Print", "Print Report Page(s)");
        bar.addSeparator("Annotation Sep");
        bar.addButton("Annotation", "Annotation", "Add a Note to Current Page", ButtonStyle::Check);
        bar.addButton("First", "First", "Move to First Page");
        bar.addPlaceholder("Goto", 600);
        bar.addButton("Next", "Next", "Move to Next Page");
    }

    QToolButton* widgetOf(const QString& key)
    {
        return qobject_cast<QToolButton*>(bar.widgetForAction(bar.button(key).action()));
    }

    gdi::ScopedDpi dpi{120};
    ImageList images = ImageList::stock({"Print", "Annotation", "First", "Next"});
    ToolBar bar;
};

TEST_F(ToolBarTest, ButtonsAreFoundByKeyAndIndexAndCarryTheirPictures)
{
    EXPECT_EQ(bar.count(), 6);
    EXPECT_EQ(bar.button("annotation").index(), 3);
    EXPECT_EQ(bar.button(4).key(), "First");
    EXPECT_EQ(bar.button("Print").toolTip(), "Print Report Page(s)");
    EXPECT_FALSE(bar.button("Print").action()->icon().isNull());
    EXPECT_THROW(bar.button("Nothing"), ControlError);
    EXPECT_THROW(bar.button(7), ControlError);
    EXPECT_THROW(bar.addButton("print", "Print"), ControlError);
    EXPECT_THROW(bar.addButton("Email", "Email"), ControlError) << "no picture, no button";
    EXPECT_EQ(bar.count(), 6);
}

TEST_F(ToolBarTest, ClicksRaiseButtonClickAfterATwoStateButtonChangedItsValue)
{
    bar.show();
    QCoreApplication::processEvents();
    std::vector<std::pair<QString, bool>> clicks;
    bar.onButtonClick = [&](ToolButton& button) {
        clicks.emplace_back(button.key(), button.value());
    };
    QTest::mouseClick(widgetOf("Annotation"), Qt::LeftButton);
    QTest::mouseClick(widgetOf("Annotation"), Qt::LeftButton);
    QTest::mouseClick(widgetOf("Print"), Qt::LeftButton);
    bar.button("Next").setEnabled(false);
    QTest::mouseClick(widgetOf("Next"), Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<std::pair<QString, bool>>{
                          {"Annotation", true}, {"Annotation", false}, {"Print", false}}));

    bar.button("Annotation").setValue(true);
    EXPECT_TRUE(widgetOf("Annotation")->isChecked());
    bar.button("Annotation").setToolTip("Add a Note to Current Page Disabled");
    EXPECT_EQ(widgetOf("Annotation")->toolTip(), "Add a Note to Current Page Disabled");
}

TEST_F(ToolBarTest, APlaceholderGivesTheGeometryAControlIsLaidOverAndFollowsHiddenButtons)
{
    bar.show();
    QCoreApplication::processEvents();
    ToolButton& slot = bar.button("Goto");
    // Sized in design twips, which follow the font; placed in the toolbar's own twips.
    EXPECT_DOUBLE_EQ(slot.width(), pixelsToTwips(designTwipsToPixelsX(600)));
    const QRect first = bar.widgetForAction(bar.button("First").action())->geometry();
    EXPECT_GT(slot.left(), first.right() * 12.0);
    EXPECT_DOUBLE_EQ(slot.top(), first.top() * 12.0);

    // A form lays its command button over the slot, in twips.
    QPushButton go("GoTo", &bar);
    go.setGeometry(QRect(static_cast<int>(slot.left() / 12), static_cast<int>(slot.top() / 12),
                         static_cast<int>(slot.width() / 12),
                         static_cast<int>(slot.height() / 12)));
    const QRect next = bar.widgetForAction(bar.button("Next").action())->geometry();
    EXPECT_FALSE(go.geometry().intersects(first));
    EXPECT_FALSE(go.geometry().intersects(next));

    const double before = slot.left();
    bar.button("Print").setVisible(false);
    QCoreApplication::processEvents();
    EXPECT_LT(slot.left(), before) << "the slot moves up when a button before it is hidden";
}

} // namespace
} // namespace ui
