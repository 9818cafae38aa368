#pragma once
// The events of the tree and the list: which node and row are current, when the list is
// refilled, how placeholder nodes load on expansion, what Delete, F5, Enter and a
// double-click do for each kind, which pop-up menu a right press opens, and how a column
// header sorts the list. The commands they start are menu items run by name, so an item
// whose command is not there does nothing.
#include "desk/server/ReportOpeners.h"
#include "platform/ui/KeyCodes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace ui {
struct ColumnHeader;
class ListItem;
class TreeNode;
} // namespace ui

namespace desk {

class clsServer;
class frmReportSelMain;

// What opening a version hands to the report windows.

class TreeEvents {
public:
    explicit TreeEvents(frmReportSelMain& window) : window_(window) {}

    // The Tree's NodeClick handling, also run by commands to refill the list.
    void NodeClick(ui::TreeNode* node);
    void TreeMouseDown(std::int16_t button, double x, double y);
    void TreeDblClick();
    void TreeExpand(ui::TreeNode* node);
    void TreeCollapse(ui::TreeNode* node);
    void TreeKeyDown(ui::KeyCode& keyCode, ui::ShiftState shift);

    void ListMouseDown(std::int16_t button, double x, double y);
    void ListItemClick(ui::ListItem* row);
    void ListDblClick();
    void ListKeyDown(ui::KeyCode& keyCode, ui::ShiftState shift);
    void ListColumnClick(const ui::ColumnHeader& header);

    // The rows of the list that are selected.
    [[nodiscard]] std::int16_t SelectedItemCount() const;
    // The tag of the node or row used last, "List" after a press on empty list space,
    // "unknown" before either.
    [[nodiscard]] QString CurrentSelectionKind() const;
    // Opens the command security dialog of the current server in the entry's mode.
    void ShowCommandSecurity(const QString& entryText);

    // The report windows open a version; the command security dialog takes the server and
    // the name of its mode member. Set by the parts of the window that own them.
    std::function<void(const OpenVersionRequest&)> OpenReport;
    std::function<void(const std::shared_ptr<clsServer>&, const QString& mode)>
        CommandSecurityDialog;

private:
    void navigate(const QString& text);
    // Double-click and Enter open the version as the version items do, and not while they
    // are not offered.
    void openVersion();
    void openChosenVersion();
    void run(const QString& menuItem);
    // Beeps and consumes the key.
    static void refuse(ui::KeyCode& keyCode);
    [[nodiscard]] std::int16_t level() const;

    frmReportSelMain& window_;
};

} // namespace desk
