// Menus by name with the toolkit's captions, check marks and states, and pop-up menus
// chosen by the test's script.
#include "platform/ui/Menu.h"
#include "platform/ui/ControlError.h"
#include "testing/QtPrinters.h"
#include "testing/ScriptedPopupMenus.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ui {
namespace {

// Builds two top-level menus on one bar: an ordinary File menu, and a hidden Server menu that
// serves only as a pop-up. Pop-ups go to a scripted service, so no test waits for a user.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() : menus(&bar)
    {
        MenuItem& file = menus.addTopLevel("mnuFile", "&File");
        file.add("mnuFilePrint", "&Print...", QKeySequence("Ctrl+P"));
        file.add("mnuFileBar1", "-");
        file.add("mnuFileExit", "E&xit Quivra");
        MenuItem& popup = menus.addTopLevel("mnuServer", "Server");
        popup.setVisible(false);
        popup.add("mnuServerLogon", "Log &On");
        popup.add("mnuServerLogoff", "Log O&ff");
        popup.add("mnuServerRefresh", "&Refresh");
    }

    // Declared before the menus, which are built on its address and so must be destroyed first.
    QMenuBar bar;
    Menus menus;
    ScopedService<PopupMenuService> popups{std::make_shared<qvtest::ScriptedPopupMenus>()};
    qvtest::ScriptedPopupMenus& script()
    {
        // The cast holds because the service installed just above is created as this very type.
        return static_cast<qvtest::ScriptedPopupMenus&>(*popups);
    }
};

TEST_F(MenuTest, ItemsByNameWithCaptionsShortcutsAndStates)
{
    // Names are matched without regard to case. They are also unique across all menus, so adding
    // "mnuFilePrint" a second time throws.
    MenuItem& print = menus.item("MNUFILEPRINT");
    EXPECT_EQ(print.caption(), "&Print...");
    EXPECT_EQ(print.action()->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_TRUE(menus.item("mnuFileBar1").isSeparator());
    EXPECT_EQ(menus.item("mnuFileBar1").caption(), "-");
    EXPECT_THROW(menus.item("mnuNothing"), ControlError);
    EXPECT_THROW(menus.item("mnuFile").add("mnuFilePrint", "again"), ControlError);
    EXPECT_EQ(bar.actions().size(), 2);
    EXPECT_FALSE(bar.actions().at(1)->isVisible()) << "a pop-up menu stays off the bar";

    int clicks = 0;
    MenuItem& exit = menus.item("mnuFileExit");
    exit.onClick = [&] { ++clicks; };
    // A checkable action flips its mark when triggered, so the item has to put the mark back. Both
    // starting states are tried, because a flip would show in either.
    exit.setChecked(true);
    exit.action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(exit.checked()) << "a click leaves the check mark to the program";
    EXPECT_TRUE(exit.action()->isChecked());
    exit.setChecked(false);
    exit.action()->trigger();
    EXPECT_FALSE(exit.action()->isChecked());
}

// Draws the menu into an image without popping it up, so two menus can be compared pixel by pixel.
QImage rendered(QMenu& menu)
{
    menu.adjustSize();
    return menu.grab().toImage();
}

TEST_F(MenuTest, SeparatorsDrawAsSeparatorsOnly)
{
    // A plain toolkit menu with the same entries is the reference. A separator that keeps "-" as
    // its caption must look no different from one that has none.
    QMenu plain;
    plain.addAction(QStringLiteral("&Print..."))->setShortcut(QKeySequence("Ctrl+P"));
    plain.addSeparator();
    plain.addAction(QStringLiteral("E&xit Quivra"));
    QMenu& file = *menus.item("mnuFile").menu();
    EXPECT_EQ(file.sizeHint(), plain.sizeHint());
    EXPECT_TRUE(rendered(file) == rendered(plain)) << "a separator drew its caption";
    EXPECT_EQ(menus.item("mnuFileBar1").caption(), QStringLiteral("-"));
}

TEST_F(MenuTest, APopupRunsTheScriptedChoiceBeforeItReturns)
{
    std::vector<QString> ran;
    for (const char* name : {"mnuServerLogon", "mnuServerLogoff", "mnuServerRefresh"})
        menus.item(name).onClick = [&ran, name] { ran.push_back(name); };
    menus.item("mnuServerLogoff").setEnabled(false);
    menus.item("mnuServerRefresh").setVisible(false);

    // Each pop-up uses up one scripted step in order: the first chooses Log On, the second is
    // dismissed and runs nothing.
    script().choose("mnuServerLogon").dismiss();
    PopupMenu(menus.item("mnuServer"));
    EXPECT_EQ(ran, std::vector<QString>{"mnuServerLogon"});
    PopupMenu(menus.item("mnuServer"));
    EXPECT_EQ(ran.size(), 1u);

    ASSERT_EQ(script().shown().size(), 2u);
    // Of the three items, the hidden Refresh is left out, while the disabled Log Off is still
    // offered, marked as disabled.
    const auto& offered = script().shown()[0].items;
    ASSERT_EQ(offered.size(), 2u) << "hidden items are not offered";
    EXPECT_EQ(offered[0].name, "mnuServerLogon");
    EXPECT_TRUE(offered[0].enabled);
    EXPECT_FALSE(offered[1].enabled);
}

TEST_F(MenuTest, EveryClickRunsThroughTheFormsDispatch)
{
    std::vector<QString> ran;
    // The dispatch receives the click as a function and has to call it; a dispatch that returned
    // without doing so would suppress the handler.
    menus.dispatch = [&ran](const std::function<void()>& click) {
        ran.push_back(QStringLiteral("dispatch"));
        click();
    };
    for (const char* name : {"mnuFileExit", "mnuServerLogon"})
        menus.item(name).onClick = [&ran, name] { ran.push_back(name); };
    // A triggered action, a direct click() and a pop-up choice all take the same path: three
    // clicks, each leaving "dispatch" and then its name, make six entries.
    menus.item("mnuFileExit").action()->trigger();
    menus.item("mnuFileExit").click();
    script().choose("mnuServerLogon");
    PopupMenu(menus.item("mnuServer"));
    menus.item("mnuFilePrint").click(); // no Click: nothing to dispatch
    EXPECT_EQ(ran, (std::vector<QString>{"dispatch", "mnuFileExit", "dispatch", "mnuFileExit",
                                         "dispatch", "mnuServerLogon"}));
}

TEST_F(MenuTest, AnUnscriptedPopupFailsTheTestInsteadOfWaiting)
{
    // The macro expects exactly one non-fatal failure containing this text, so the test passes
    // because the service complains and returns.
    EXPECT_NONFATAL_FAILURE(PopupMenu(menus.item("mnuServer")),
                            "unexpected pop-up menu \"mnuServer\"");
    script().choose("mnuServerLogoff");
    // A script that picks a disabled item also fails, since a user could not have chosen it.
    menus.item("mnuServerLogoff").setEnabled(false);
    EXPECT_NONFATAL_FAILURE(PopupMenu(menus.item("mnuServer")), "is not offered");
}

} // namespace
} // namespace ui
