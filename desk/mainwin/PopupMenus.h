#pragma once
// The main window's pop-up menus (one per kind of node or row) and its File menu: which
// items each offers, by the kind used last, the authority level of the current server's
// user, its logon state, the number of selected rows and the retrieval limit settings;
// the File menu's commands, which run the pop-up items of the current kind (Properties runs
// what the toolbar's Properties button runs, Print List prints the list). Items whose
// commands are not there stay disabled.
#include <QString>

#include <vector>

namespace ui {
class MenuItem;
}

namespace desk {

class frmReportSelMain;

class PopupMenus {
public:
    explicit PopupMenus(frmReportSelMain& window) : window_(window) {}

    // The pop-up menus, kept off the menu bar.
    void Create();
    // The File menu's items before Exit.
    void AddFileItems(ui::MenuItem& file);
    // Enables the pop-up items that have a command and disables the others; run once the
    // commands are connected, and again for a menu each time it is shown.
    void DisableItemsWithoutCommand();

    // Sets the items of the kind's pop-up menu and shows it; kinds without one show nothing.
    void ShowPopupMenu(const QString& tag);
    // Sets the items of the kind's pop-up menu without showing it: the menu, or null for a
    // kind without one. The File menu reads what it offers from there.
    ui::MenuItem* SetPopupMenu(const QString& tag);
    // The File menu's items for the current selection kind.
    void SetFileMenu();
    // A File menu item's command for the current selection kind; nothing where it runs
    // nothing (the toolbar's buttons run them too).
    void RunFileItem(const QString& fileItem);

    // Every item of every pop-up menu, in menu order.
    [[nodiscard]] static std::vector<QString> ItemNames();
    // The pop-up item a File menu item runs for a kind; "" when it runs none there.
    [[nodiscard]] static QString FileCommandOf(const QString& fileItem, const QString& kind);
    // The caption of a retrieval limit item: the server's default (All Reports) or a
    // profile's own limit, falling back on the default.
    [[nodiscard]] static QString RetrievalLimitCaption(const QString& serverName,
                                                       const QString* reportName);

private:
    void fileOpen();
    void setVisible(const QString& item, bool visible);
    void setEnabled(const QString& item, bool enabled);
    [[nodiscard]] QString currentText() const;

    frmReportSelMain& window_;
};

} // namespace desk
