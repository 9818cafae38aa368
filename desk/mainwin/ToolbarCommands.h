#pragma once
// The toolbar's buttons. They act on the kind of the node or row used last and run the
// commands of the File menu and the pop-up menus; the window never disables a button, so a
// button whose command does not apply to the kind, or is not there, does nothing.
#include <QString>

#include <cstdint>

namespace desk {

class frmReportSelMain;

class ToolbarCommands {
public:
    explicit ToolbarCommands(frmReportSelMain& window) : window_(window) {}

    // The toolbar's ButtonClick, by the button's key.
    void ButtonClick(const QString& key);

    // File > New, but only where the kind's pop-up menu offers its New item to the user.
    void New();
    // Selects the parent of the current node and lists it; nothing at the root.
    void UpOneLevel();
    // Sort the list again on its current column; the order remembered for the kind stays.
    void SortAscending();
    void SortDescending();

    // Whether the pop-up menu of a kind offers its New item at a level.
    [[nodiscard]] static bool OffersNew(const QString& kind, std::int16_t level);

private:
    frmReportSelMain& window_;
};

} // namespace desk
