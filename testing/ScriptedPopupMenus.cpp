/*
 * Plays the user of pop-up menus: each menu shown is logged with its items, then the oldest queued
 * choice is applied. A choice is an item's object name, or empty for a dismissal. A named item is
 * triggered only if a user could reach it; otherwise the test fails and nothing is triggered.
 */
#include "testing/ScriptedPopupMenus.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace qvtest {

ScriptedPopupMenus::~ScriptedPopupMenus()
{
    if (!choices_.empty())
        ADD_FAILURE() << choices_.size() << " scripted pop-up menu choice(s) never used";
}

ScriptedPopupMenus& ScriptedPopupMenus::choose(const QString& itemName)
{
    choices_.emplace_back(itemName);
    return *this;
}

ScriptedPopupMenus& ScriptedPopupMenus::dismiss()
{
    choices_.emplace_back(std::nullopt);
    return *this;
}

namespace {

// Follows submenus recursively. Hidden items and separators are left out, while disabled items
// stay in with their flag false.
std::vector<ScriptedPopupMenus::Offered> offeredItems(const QMenu& menu)
{
    std::vector<ScriptedPopupMenus::Offered> items;
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            items.push_back({action->objectName(), action->isEnabled(),
                             action->menu() ? offeredItems(*action->menu())
                                            : std::vector<ScriptedPopupMenus::Offered>{}});
    return items;
}

// The action of that name, in the menu or inside one of its submenus that a user can open.
// Sets `offered` to whether the user can reach and choose it.
QAction* findAction(const QMenu& menu, const QString& name, bool& offered)
{
    // Searches depth first, and the first matching name ends the search even if that item is
    // hidden or disabled, which lets the caller tell "not offered" from "no item".
    for (QAction* action : menu.actions()) {
        const bool open = action->isVisible() && action->isEnabled();
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            offered = open;
            return action;
        }
        if (!action->menu()) continue;
        if (QAction* inner = findAction(*action->menu(), name, offered)) {
            // Every level on the way up must be open too: an enabled item inside a disabled
            // submenu comes back with offered false.
            offered = offered && open;
            return inner;
        }
    }
    return nullptr;
}

} // namespace

void ScriptedPopupMenus::popup(QMenu& menu, const QPoint&)
{
    // Recorded before the choice is triggered, since the action may change the menu.
    shown_.push_back({menu.objectName(), offeredItems(menu)});

    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected pop-up menu \"" << menu.objectName().toStdString() << "\"";
        return;
    }
    const std::optional<QString> choice = choices_.front();
    choices_.pop_front();
    if (!choice) return;
    bool offered = false;
    if (QAction* action = findAction(menu, *choice, offered)) {
        // An item that opens a submenu cannot be chosen itself, only the items inside it.
        if (!offered || action->menu()) {
            ADD_FAILURE() << "pop-up menu item \"" << choice->toStdString() << "\" is not offered";
            return;
        }
        action->trigger();
        return;
    }
    ADD_FAILURE() << "pop-up menu \"" << menu.objectName().toStdString() << "\" has no item \""
                  << choice->toStdString() << "\"";
}

} // namespace qvtest
