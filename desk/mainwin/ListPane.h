#pragma once
// The list pane: the columns of a node's kind and the rows of what the node holds, the
// label above the list and the two status bar panels that describe it.
#include "desk/mainwin/MainState.h"

#include <QString>

class QLabel;

namespace ui {
class ListView;
class TreeNode;
} // namespace ui

namespace desk {

class ServerTree;

class ListPane {
public:
    ListPane(MainState& state, ServerTree& tree, ui::ListView& list, QLabel& label)
        : state_(state), tree_(tree), List_(list), lblList_(label)
    {
    }

    // Fills the list, its label and the status panels for the node.
    void RefreshList(ui::TreeNode* node);
    // The columns of a kind; none for a kind without a list.
    void SetColumnHeaders(const QString& tag);

private:
    void rowsFromChildren(const ui::TreeNode* node);
    void sortByKind(const QString& tag);
    void caption(const ui::TreeNode* node);

    MainState& state_;
    ServerTree& tree_;
    ui::ListView& List_;
    QLabel& lblList_;
};

} // namespace desk
