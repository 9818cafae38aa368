#pragma once
// The report window's menus as one table: the menu bar, the pop-ups and the items first
// shown checked. The window wires each item to its command; the table says only what the
// menus hold.
#include <QString>

#include <vector>

namespace ui {
class Menus;
} // namespace ui

namespace desk {

// Adds the window's menus and their items to `menus`, hides the pop-ups and checks the
// items shown checked from the start.
void addReportViewMenus(ui::Menus& menus);

// An item of the menus that is neither a top-level menu nor a separator: its name, and
// whether it has a Click of its own (the viewer pop-up's other items have none, see
// CommandGate).
struct ReportViewMenuItem {
    QString name;
    bool hasClick = false;
};
[[nodiscard]] std::vector<ReportViewMenuItem> reportViewMenuItems();

} // namespace desk
