// Toolbars as the report window lays them out: buttons by key and index, two-state
// buttons, place holders, and a form's own controls laid out as items.
#include "platform/ui/ToolBar.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "testing/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

// A form's controls as items: laid out among the buttons, and where the toolbar has no room,
// offered by its overflow menu as entries that do what the controls do, enabled with them.
TEST_F(ToolBarTest, ControlsAreLaidOutAsItemsAndTheOverflowOffersThem)
{
    QPushButton go("GoTo");
    QComboBox modes;
    modes.addItems({"Page Number", "ACCOUNT"});
    int dropped = 0;
    bar.addControl("Go", go, "Goto page...", 600);
    bar.addControl("Modes", modes, "Index Filter", 2500, [&] {
        ++dropped;
        modes.setItemText(1, "ACCOUNT FILTER");
    });
    bar.addButton("Help", "Print", "Help");
    int clicked = 0;
    QObject::connect(&go, &QPushButton::clicked, [&] { ++clicked; });
    std::vector<int> chosen;
    QObject::connect(&modes, &QComboBox::activated, [&](int entry) { chosen.push_back(entry); });

    bar.resize(2000, 40);
    bar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(go.parentWidget(), &bar);
    EXPECT_TRUE(go.isVisible());
    EXPECT_TRUE(modes.isVisible());
    EXPECT_EQ(bar.widgetForAction(bar.button("Go").action()), &go);
    const QRect next = bar.widgetForAction(bar.button("Next").action())->geometry();
    EXPECT_GE(go.geometry().left(), next.right()) << "laid out after the buttons before it";
    EXPECT_LE(modes.geometry().right(), bar.widgetForAction(bar.button("Help").action())->x());

    // Too narrow for the controls: they go out of sight, and the overflow offers them.
    bar.resize(widgetOf("First")->geometry().right() + 30, 40);
    QCoreApplication::processEvents();
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    ASSERT_NE(more->menu(), nullptr);
    const QList<QAction*> offered = more->menu()->actions();
    EXPECT_FALSE(go.isVisible());
    EXPECT_FALSE(modes.isVisible());
    ASSERT_TRUE(offered.contains(bar.button("Go").action()));
    ASSERT_TRUE(offered.contains(bar.button("Modes").action()));
    EXPECT_TRUE(offered.contains(bar.button("Help").action()));
    // A button without a caption is offered by what its tool tip says, not by its key.
    ASSERT_TRUE(offered.contains(bar.button("Next").action()));
    EXPECT_EQ(bar.button("Next").action()->text(), "Move to Next Page");
    EXPECT_EQ(bar.button("Next").action()->iconText(), "Next");
    QAction* goEntry = bar.button("Go").action();
    EXPECT_EQ(goEntry->text(), "Goto page...");
    goEntry->trigger();
    EXPECT_EQ(clicked, 1) << "the entry presses the button";

    QAction* modesEntry = bar.button("Modes").action();
    EXPECT_EQ(modesEntry->text(), "Index Filter");
    QMenu* entries = modesEntry->menu();
    ASSERT_NE(entries, nullptr);
    emit entries->aboutToShow();
    QStringList texts;
    for (QAction* entry : entries->actions())
        texts << entry->text();
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(texts, (QStringList{"Page Number", "ACCOUNT FILTER"})) << "listed as refreshed";
    EXPECT_TRUE(entries->actions().at(0)->isChecked());
    entries->actions().at(1)->trigger();
    EXPECT_EQ(modes.currentIndex(), 1);
    EXPECT_EQ(chosen, std::vector<int>{1}) << "chosen as a user's choice";

    // The entries are enabled with their controls, whoever enables them.
    go.setEnabled(false);
    EXPECT_FALSE(goEntry->isEnabled());
    goEntry->trigger();
    EXPECT_EQ(clicked, 1);
    go.setEnabled(true);
    EXPECT_TRUE(goEntry->isEnabled());
    bar.setEnabled(false);
    EXPECT_FALSE(modesEntry->isEnabled()) << "out of reach with its toolbar";
    bar.setEnabled(true);
    EXPECT_TRUE(modesEntry->isEnabled());
}

// A list beside its caption is one item; the entry acts on the list and is enabled with it.
TEST_F(ToolBarTest, AListBesideItsCaptionIsOneItemEnabledWithTheList)
{
    QWidget item;
    auto* row = new QHBoxLayout(&item);
    row->addWidget(new QLabel("Field:"));
    auto* list = new QComboBox;
    list->addItems({"ACCOUNT", "NAME"});
    row->addWidget(list);
    bar.addControl("Field", item, "Field");
    bar.resize(widgetOf("First")->geometry().right() + 30, 40);
    bar.show();
    QCoreApplication::processEvents();
    QAction* entry = bar.button("Field").action();
    ASSERT_NE(entry->menu(), nullptr);
    emit entry->menu()->aboutToShow();
    ASSERT_EQ(entry->menu()->actions().size(), 2);
    entry->menu()->actions().at(1)->trigger();
    EXPECT_EQ(list->currentText(), "NAME");
    list->setEnabled(false);
    EXPECT_FALSE(entry->isEnabled());
    list->setEnabled(true);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(list->isEnabled());
}

// A line box beside its caption, out of room, is offered as its label and a box of the menu's
// own over the same text: typed there or in the control, both show it; Enter there is Enter
// in the control's box; a hidden item's entry is not shown.
TEST_F(ToolBarTest, ALineBoxOutOfRoomIsEditedFromTheOverflow)
{
    std::vector<QLineEdit*> boxes;
    for (const char* key : {"Region", "Clerk"}) {
        auto* item = new QWidget;
        auto* row = new QHBoxLayout(item);
        row->addWidget(new QLabel(QString::fromLatin1(key) + ':'));
        boxes.push_back(new QLineEdit);
        row->addWidget(boxes.back());
        bar.addControl(key, *item, "Field");
    }
    int entered = 0;
    QObject::connect(boxes[0], &QLineEdit::returnPressed, [&] { ++entered; });
    bar.button("Clerk").setVisible(false);
    bar.resize(widgetOf("First")->geometry().right() + 30, 40);
    bar.show();
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }));
    QMenu* menu = more->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(more->mapToGlobal(QPoint(0, more->height())));
    ASSERT_TRUE(menu->isVisible());
    QLineEdit* entry = nullptr;
    QStringList shown;
    for (QLabel* label : menu->findChildren<QLabel*>())
        if (label->isVisible()) {
            shown << label->text();
            entry = qobject_cast<QLineEdit*>(label->buddy());
        }
    EXPECT_EQ(shown, QStringList{"Region:"});
    ASSERT_NE(entry, nullptr);

    QTest::keyClicks(entry, "NORTH");
    EXPECT_EQ(boxes[0]->text(), "NORTH");
    boxes[0]->clear();
    EXPECT_EQ(entry->text(), "") << "the form's change is shown there too";
    boxes[0]->setEnabled(false);
    EXPECT_FALSE(bar.button("Region").action()->isEnabled());
    boxes[0]->setEnabled(true);
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(menu->isVisible()) << "the menu closes before what Enter does";
}

} // namespace
} // namespace ui
