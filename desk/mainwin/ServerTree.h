#pragma once
// The server tree's model: the root "Report Servers", one node per registered server kept
// in step with mServers, the subtree of a server that has logged on, and the small
// procedures on nodes and keys. A node's kind is its tag; keys are the parent's key, ";",
// the tag and the text, so a node can be found again by what it is.
#include "desk/mainwin/MainState.h"

#include <QString>

namespace ui {
class TreeNode;
class TreeView;
} // namespace ui

namespace desk {

class ServerTree {
public:
    ServerTree(MainState& state, ui::TreeView& tree) : state_(state), Tree_(tree) {}

    // The root: sorted children, tag "#:Network:#", expanded; held in mNetworkNode.
    ui::TreeNode* AddNetworkNode();
    // Lists the registered servers through a new Client and brings mServers and the server
    // nodes in step; "Error creating QVBASE object: " when the Client cannot be created.
    void RefreshNetworkNode();
    // The subtree of a server that has just logged on, as its authority level allows.
    void BuildServerTree(const clsServer& server);
    void ClearServerNode(ui::TreeNode* node);

    // The last kind tag in a node's key, or "".
    [[nodiscard]] static QString KindOfKey(const ui::TreeNode* node);
    // The server of the nearest ancestor server node, from the node's parent up; none for
    // a server node itself and for the root.
    [[nodiscard]] std::shared_ptr<clsServer> ServerOfNode(const ui::TreeNode* node) const;
    // Gives a Group or Report node without a key its key.
    void SetTreenodeKey(ui::TreeNode* node);
    // Removes the node's first child when it is the placeholder. The placeholder is told by
    // its tag: a report profile or group named "Dummy" is a real node.
    void RemoveDummyNode(ui::TreeNode* node);
    // Whether a node has not been filled yet: its first child is the placeholder.
    [[nodiscard]] static bool HoldsPlaceholder(const ui::TreeNode* node);

    // "Report Servers\SERVER1\Report Groups\PAYROLL": the texts from the root down.
    [[nodiscard]] static QString PathOfNode(const ui::TreeNode* node);

    // The longest name the tree gives a node of its own, and that node's depth below the
    // root: a first run makes the tree wide enough for it.
    struct FixedName {
        QString text;
        int depth;
    };
    [[nodiscard]] static FixedName LongestFixedName();
    [[nodiscard]] QString ServerKey(const QString& name) const;
    // The placeholder child that makes a node expandable until it is first filled.
    void AddPlaceholder(ui::TreeNode* parent);

private:
    ui::TreeNode* addChild(ui::TreeNode* parent, const QString& tag, const QString& text,
                           const QString& picture, bool sorted = false);

    MainState& state_;
    ui::TreeView& Tree_;
};

} // namespace desk
