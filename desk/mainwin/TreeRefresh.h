#pragma once
// Brings a logged-on server's report profiles and report groups into its tree: one sorted
// merge for the profiles under All Reports, the groups under Report Groups and the
// profiles of one group. Nodes that are still listed stay the same nodes (with their keys,
// expansion and children), new ones are inserted in order and the ones no longer listed
// go. The Refresh... procedures around the merge refresh only what is expanded.
#include "desk/mainwin/MainState.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace ui {
class TreeNode;
class TreeView;
} // namespace ui

namespace desk {

class ServerTree;

class TreeRefresh {
public:
    TreeRefresh(MainState& state, ServerTree& tree, ui::TreeView& view)
        : state_(state), tree_(tree), Tree_(view)
    {
    }

    void RefreshAllReportsNode(const clsServer* server);
    void RefreshReportGroupsNode(const clsServer* server);
    // The number of distinct profiles the group listed; a group that lists none refreshes
    // the whole server and gives 0. A group whose list is not read and that the server no
    // longer lists was deleted or renamed elsewhere: a box says so, and the groups are read
    // again, which takes its node (and the rows it showed) away.
    std::int16_t RefreshReportGroup(const clsServer* server, const QString& groupName);
    // F5 on a report profile: the list that holds its node is read again, so that a profile
    // another user deleted, or took out of the group, leaves the tree; one deleted is said
    // to be. True when the node is still there.
    bool RefreshProfileNode(const clsServer* server, const ui::TreeNode& node);
    void RefreshExpandedAllReportsNode(const clsServer* server);
    void RefreshExpandedReportGroupsNode(const clsServer* server);
    void RefreshExpandedReportGroup(const clsServer* server);
    void RefreshServerNode(const clsServer* server);
    // After a profile was added or taken away: every node of the server that shows its
    // profiles and has been filled, expanded or collapsed (a collapsed node keeps its
    // children and shows them again when expanded or listed). A node that still holds its
    // placeholder reads the server when it is first shown.
    void RefreshFilledAllReportsNode(const clsServer* server);
    void RefreshFilledProfileNodes(const clsServer* server);
    void RefreshExpandedServers();

    // The nodes a server's lists are merged into; null when they are not there.
    [[nodiscard]] ui::TreeNode* AllReportsNode(const clsServer& server) const;
    [[nodiscard]] ui::TreeNode* ReportGroupsNode(const clsServer& server) const;
    [[nodiscard]] ui::TreeNode* GroupNode(const clsServer& server, const QString& group) const;

private:
    // One call of a server list: first or next; fills the name (and a profile's
    // description) and gives the status, negative at the end. A call that fails (the
    // server did not answer) throws ListFailure.
    using ListCall = std::function<std::int32_t(bool first, QString& name, QString& description)>;
    enum class NewNode { Profile, Group };
    using Listed = ProfileDescriptionList::Entry;

    // Merges the names the list delivers into `parent` (which may be null: the list is still
    // read and the descriptions still kept); the number of names listed. When the list
    // cannot be read whole, the user is told and nothing changes: what the tree shows stays
    // until a refresh succeeds. `what` names the list in that box.
    // `gone`, when given, is asked after a list that was not read: true when the server no
    // longer holds what the list is of, which is then said in place of the list's failure.
    std::optional<qsizetype> merge(const clsServer& server, ui::TreeNode* parent,
                                   const ListCall& call, NewNode kind, const QString& what,
                                   const std::function<bool()>& gone = {});
    // New nodes for the names, together, at a place among the parent's children.
    void addNodes(ui::TreeNode* parent, int index, const QStringList& names, NewNode kind);
    // The merge of a list or a parent whose names are not in the tree's order.
    void mergeByName(ui::TreeNode* parent, const std::vector<Listed>& names, NewNode kind);

    MainState& state_;
    ServerTree& tree_;
    ui::TreeView& Tree_;
};

} // namespace desk
