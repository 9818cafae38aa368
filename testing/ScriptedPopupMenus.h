#pragma once
// Pop-up menus for tests: each pop-up takes the next scripted choice, an item name or a
// dismissal. A pop-up with nothing scripted fails the test and is dismissed; choices
// still queued when the service goes fail the test too. Every pop-up is recorded with
// the items it offered, so tests see which commands a menu showed and enabled.
#include "platform/ui/Menu.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace qvtest {

class ScriptedPopupMenus : public ui::PopupMenuService {
public:
    struct Offered {
        QString name;
        bool enabled;
        std::vector<Offered> items; // a submenu's visible items, as it shows them when opened
    };
    struct Shown {
        QString menu;               // objectName of the menu
        std::vector<Offered> items; // visible items, separators left out
    };

    ~ScriptedPopupMenus() override;
    // The next pop-up chooses the item of that name (which must be offered and enabled); an
    // item of a submenu is reached as a user reaches it, through its enabled submenu.
    ScriptedPopupMenus& choose(const QString& itemName);
    ScriptedPopupMenus& dismiss();

    void popup(QMenu& menu, const QPoint& globalPosition) override;
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::deque<std::optional<QString>> choices_;
    std::vector<Shown> shown_;
};

} // namespace qvtest
