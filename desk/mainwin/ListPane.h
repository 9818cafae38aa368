#pragma once
// The list pane: the columns of a node's kind and the rows of what the node holds (its
// children, or what its server lists on request: versions, master and custom indexes,
// import and user profiles, page and user access groups), the label above the list and
// the two status bar panels that describe it.
#include "desk/mainwin/MainState.h"

#include <QString>

#include <optional>
#include <vector>

class QLabel;

namespace ui {
class ListView;
class RowBatch;
class TreeNode;
} // namespace ui

namespace desk {

class ServerTree;
class TreeRefresh;

class ListPane {
public:
    ListPane(MainState& state, ServerTree& tree, TreeRefresh& refresh, ui::ListView& list,
             QLabel& label)
        : state_(state), tree_(tree), refresh_(refresh), List_(list), lblList_(label)
    {
    }

    // Fills the list, its label and the status panels for the node. A list its server
    // could not send is reported in a box; the node the list shows keeps its rows then.
    void RefreshList(ui::TreeNode* node);
    // The number of rows in the list, in its status panel.
    void ShowItemCount();
    // The columns of a kind; none for a kind without a list.
    void SetColumnHeaders(const QString& tag);

    // The widest kind's columns together, in design twips.
    [[nodiscard]] static double WidestColumns();

    // The retrieval limit of a report profile on a server: its own setting, else the
    // server's default, else 50.
    [[nodiscard]] static std::int32_t RetrievalLimitOf(const QString& serverName,
                                                       const QString& reportName);

private:
    void rowsFromChildren(const ui::TreeNode* node, bool withDescription);
    void sortByKind(const QString& tag);
    void caption(const ui::TreeNode* node);
    // Fills a node that still holds its placeholder: All Reports, Report Groups or a group.
    void fillPlaceholder(ui::TreeNode* node);
    // Whether a kind's rows are what its server lists (versions, master and custom
    // indexes, import and user profiles, page and user access groups), not its children.
    [[nodiscard]] static bool listsFromServer(const QString& tag);
    // The rows the node's server lists, read whole and not yet listed; nothing when the
    // server could not list them, which a box has told the user.
    [[nodiscard]] std::optional<ui::RowBatch> readServerList(const ui::TreeNode& node);
    void setUserPanel(const QString& text);

    MainState& state_;
    ServerTree& tree_;
    TreeRefresh& refresh_;
    ui::ListView& List_;
    QLabel& lblList_;
    // The key of the node whose rows the list shows; none before a fill.
    std::optional<QString> shownKey_;
};

} // namespace desk
