#include "desk/mainwin/TreeRefresh.h"

#include "desk/mainwin/ListFailure.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MainTreeLists.h"
#include "desk/server/clsServer.h"
#include "platform/ui/CaselessText.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace desk {

namespace {

const QString kAllReports = QStringLiteral("All Reports");
const QString kReportGroups = QStringLiteral("Report Groups");

// What the tree showed was deleted (or renamed) by another user: `what` ("The report group
// HR") and `how` ("deleted it.") say which.
void sayGoneElsewhere(const QString& what, const QString& how, QWidget* owner)
{
    ui::MsgBox(what + QStringLiteral(" no longer exists on the server: another user has ") + how,
               ui::vbOKOnly | ui::vbExclamation, QString(), owner);
}

bool greater(const QString& a, const QString& b)
{
    return ui::compareCaseless(a, b) > 0;
}

// Whether the list and the children both go by the tree's order of names.
bool inOneOrder(const std::vector<ProfileDescriptionList::Entry>& names, const ui::TreeNode& parent)
{
    for (std::size_t i = 1; i < names.size(); ++i)
        if (greater(names[i - 1].name, names[i].name)) return false;
    for (int i = 1; i < parent.children(); ++i)
        if (greater(parent.child(i - 1)->text(), parent.child(i)->text())) return false;
    return true;
}

} // namespace

ui::TreeNode* TreeRefresh::AllReportsNode(const clsServer& server) const
{
    return Tree_.find(tree_.ServerKey(server.Name()) + u';' + kinds::AllReports + kAllReports);
}

ui::TreeNode* TreeRefresh::ReportGroupsNode(const clsServer& server) const
{
    return Tree_.find(tree_.ServerKey(server.Name()) + u';' + kinds::ReportGroups + kReportGroups);
}

ui::TreeNode* TreeRefresh::GroupNode(const clsServer& server, const QString& group) const
{
    return Tree_.find(tree_.ServerKey(server.Name()) + u';' + kinds::ReportGroups + kReportGroups +
                      u';' + kinds::Group + group);
}

void TreeRefresh::addNodes(ui::TreeNode* parent, int index, const QStringList& names, NewNode kind)
{
    if (kind == NewNode::Profile) {
        (void)Tree_.addChildren(parent, index, names, QStringLiteral("Profile"), kinds::Report);
        return;
    }
    for (ui::TreeNode* node :
         Tree_.addChildren(parent, index, names, QStringLiteral("Group"), kinds::Group)) {
        node->setSorted(true);
        tree_.AddPlaceholder(node);
    }
}

void TreeRefresh::mergeByName(ui::TreeNode* parent, const std::vector<Listed>& names, NewNode kind)
{
    // The children by name, each found for one listed name at most.
    struct Child {
        QString text;
        int place = 0;
        bool found = false;
    };
    std::vector<Child> children;
    children.reserve(static_cast<std::size_t>(parent->children()));
    for (int i = 0; i < parent->children(); ++i)
        children.push_back({parent->child(i)->text(), i, false});
    const auto before = [](const Child& a, const Child& b) { return greater(b.text, a.text); };
    std::stable_sort(children.begin(), children.end(), before);
    // A new name goes after the child of the name listed before it (first, when none was).
    struct New {
        int after = -1;
        QString name;
    };
    std::vector<New> added;
    int after = -1;
    for (const Listed& entry : names) {
        auto [at, end] =
            std::equal_range(children.begin(), children.end(), Child{entry.name, 0, false}, before);
        while (at != end && at->found)
            ++at;
        if (at == end) {
            added.push_back({after, entry.name});
            continue;
        }
        at->found = true;
        after = at->place;
    }
    std::stable_sort(added.begin(), added.end(),
                     [](const New& a, const New& b) { return a.after < b.after; });
    // From the last place back, so the places still to fill do not move.
    for (auto end = added.end(); end != added.begin();) {
        auto begin = end - 1;
        while (begin != added.begin() && (begin - 1)->after == end[-1].after)
            --begin;
        QStringList run;
        for (auto it = begin; it != end; ++it)
            run << it->name;
        try {
            addNodes(parent, begin->after + 1, run, kind);
        } catch (const ui::ControlError&) {
            // Continue-on-error: nodes that cannot be added are left out.
        }
        end = begin;
    }
}

std::optional<qsizetype> TreeRefresh::merge(const clsServer& server, ui::TreeNode* parent,
                                            const ListCall& call, NewNode kind, const QString& what,
                                            const std::function<bool()>& gone)
{
    // The list is read whole before the tree changes: a server that stops answering half
    // way must not be shown as one that lists nothing.
    std::vector<Listed> names;
    // A refresh of a node lists about the children it has: room for them is taken at once
    // rather than moved to larger blocks as the list grows.
    if (parent) names.reserve(static_cast<std::size_t>(parent->children()));
    try {
        QString name;
        QString description;
        for (std::int32_t rc = call(true, name, description); rc >= 0;
             rc = call(false, name, description)) {
            names.push_back({std::move(name), std::move(description)});
            name.clear();
            description.clear();
        }
    } catch (const ListFailure& failure) {
        // "Not found" is an answer of its own: what the list is of is gone, which the caller
        // says, rather than a list that did not come.
        if (!gone || !gone()) ShowListFailure(server, what, failure, &Tree_);
        return std::nullopt;
    }

    const auto listed = static_cast<qsizetype>(names.size());
    // The descriptions take the list over once the tree no longer reads it.
    const auto keepDescriptions = [&] {
        if (kind == NewNode::Profile) state_.ProfileDescriptions(server).take(std::move(names));
    };
    if (!parent) {
        keepDescriptions();
        return listed;
    }

    tree_.RemoveDummyNode(parent);
    // The merge places every node itself.
    parent->setSorted(false);
    // Children whose name the server no longer lists go.
    const auto removeUnlisted = [&] {
        std::vector<QString> sorted;
        sorted.reserve(names.size());
        for (const Listed& entry : names)
            sorted.push_back(entry.name);
        const auto before = [](const QString& a, const QString& b) { return greater(b, a); };
        if (!std::is_sorted(sorted.begin(), sorted.end(), before))
            std::sort(sorted.begin(), sorted.end(), before);
        for (int i = 0; i < parent->children();) {
            ui::TreeNode* child = parent->child(i);
            if (std::binary_search(sorted.begin(), sorted.end(), child->text(), before)) {
                ++i;
                continue;
            }
            // The current node must not outlive its node: it falls back on the parent.
            for (const ui::TreeNode* n = state_.mCurrentNode; n; n = n->parentNode())
                if (n == child) state_.mCurrentNode = parent;
            Tree_.remove(child);
        }
    };
    if (!inOneOrder(names, *parent)) {
        // A server orders names by its own code ("_" after the capitals), so the walk below,
        // which takes both the list and the children in the tree's order, would pass a child
        // by and add its name again: each name is looked up instead.
        removeUnlisted();
        mergeByName(parent, names, kind);
        keepDescriptions();
        return listed;
    }
    // The walk goes through the children by place. New nodes due at one place wait there as
    // a run and join the tree together when the walk moves past the place (or ends): a run
    // is added in one step, and the places of the children after it move on by its length.
    int cur = 0;      // place of the current child among the children in the tree
    QString prevText; // none yet: every name may go before the first child
    bool havePrev = false;
    QStringList run;
    // A first expansion adds every name in one run.
    run.reserve(static_cast<qsizetype>(names.size()));
    qsizetype matched = 0; // children found for a name or added for one
    const auto addRun = [&] {
        if (run.isEmpty()) return;
        try {
            addNodes(parent, cur, run, kind);
            cur += static_cast<int>(run.size());
            matched += run.size();
        } catch (const ui::ControlError&) {
            // Continue-on-error: nodes that cannot be added are left out.
        }
        run.clear();
    };
    const auto follow = [&](const QString& text) {
        prevText = text;
        havePrev = true;
    };
    for (const Listed& entry : names) {
        const QString& name = entry.name;
        bool placed = false;
        while (cur < parent->children() && !placed) {
            const QString& childText = parent->child(cur)->text();
            const int order = ui::compareCaseless(childText, name);
            if (order > 0 && (!havePrev || greater(name, prevText))) {
                // Before the current child, which stays current.
                run << name;
                follow(name);
                placed = true;
            } else {
                addRun();
                if (order == 0) {
                    placed = true;
                    ++matched;
                }
                follow(childText);
                ++cur;
            }
        }
        if (!placed) {
            // After the last child.
            run << name;
            follow(name);
        }
    }
    addRun();
    // When every child was found for a name or added for one, none can be without a listed
    // name; otherwise each child's name is looked up.
    if (matched < parent->children()) removeUnlisted();
    keepDescriptions();
    return listed;
}

namespace {

// The report profiles of a group ("" for every profile of the server), as the merge asks for
// them.
auto profileList(const clsServer& server, const QString& group)
{
    const auto list = std::make_shared<ReportProfileList>(server, group);
    return [list](bool first, QString& name, QString& description) -> std::int32_t {
        auto step = list->step(first);
        const std::int32_t rc = listStatus(step);
        if (rc >= 0) {
            ProfileListRow row = step.take();
            name = std::move(row.name);
            description = std::move(row.description);
        }
        return rc;
    };
}

} // namespace

void TreeRefresh::RefreshAllReportsNode(const clsServer* server)
{
    if (!server) return;
    (void)merge(*server, AllReportsNode(*server), profileList(*server, QString()), NewNode::Profile,
                QStringLiteral("report profiles"));
}

void TreeRefresh::RefreshReportGroupsNode(const clsServer* server)
{
    if (!server) return;
    const auto groups = [server](bool first, QString& name, QString&) -> std::int32_t {
        auto step = reportGroupStep(*server, first);
        const std::int32_t rc = listStatus(step);
        if (rc >= 0) name = step.take();
        return rc;
    };
    (void)merge(*server, ReportGroupsNode(*server), groups, NewNode::Group,
                QStringLiteral("report groups"));
}

std::int16_t TreeRefresh::RefreshReportGroup(const clsServer* server, const QString& groupName)
{
    if (!server) return 0;
    bool gone = false;
    const auto askGone = [&] {
        qvlink::IClient* client = server->ServerConnection();
        gone = client && reportGroupListing(*client, groupName) == Listing::Missing;
        return gone;
    };
    const std::optional<qsizetype> listed =
        merge(*server, GroupNode(*server, groupName), profileList(*server, groupName),
              NewNode::Profile, QStringLiteral("report profiles of group ") + groupName, askGone);
    if (gone) {
        sayGoneElsewhere(QStringLiteral("The report group ") + groupName,
                         QStringLiteral("deleted or renamed it."), &Tree_);
        RefreshReportGroupsNode(server);
        return 0;
    }
    // Not read: the group and the server stay as shown.
    if (!listed) return 0;
    if (*listed == 0) {
        RefreshServerNode(server);
        return 0;
    }
    return static_cast<std::int16_t>(*listed);
}

bool TreeRefresh::RefreshProfileNode(const clsServer* server, const ui::TreeNode& node)
{
    ui::TreeNode* parent = node.parentNode();
    if (!server || !parent) return true;
    const QString key = node.key();
    const QString name = node.text();
    // The list that holds the node is read quietly: where it cannot be read, the read of the
    // versions that follows says what failed, once.
    const auto quiet = [] { return true; };
    const QString group = kinds::same(parent->tag, kinds::Group) ? parent->text() : QString();
    if (!group.isEmpty() || kinds::same(parent->tag, kinds::AllReports))
        (void)merge(*server, parent, profileList(*server, group), NewNode::Profile, QString(),
                    quiet);
    if (Tree_.find(key)) return true;
    // The node left its list: the profile was taken out of the group, or deleted, which is
    // said, and which takes it away from every list of the server's that shows it.
    qvlink::IClient* client = server->ServerConnection();
    if (client && reportProfileListing(*client, name) == Listing::Missing) {
        sayGoneElsewhere(QStringLiteral("The report profile ") + name,
                         QStringLiteral("deleted it."), &Tree_);
        RefreshFilledProfileNodes(server);
    }
    return false;
}

void TreeRefresh::RefreshExpandedAllReportsNode(const clsServer* server)
{
    if (!server) return;
    if (const ui::TreeNode* node = AllReportsNode(*server); node && node->expanded())
        RefreshAllReportsNode(server);
}

void TreeRefresh::RefreshExpandedReportGroupsNode(const clsServer* server)
{
    if (!server) return;
    if (const ui::TreeNode* node = ReportGroupsNode(*server); node && node->expanded())
        RefreshReportGroupsNode(server);
}

void TreeRefresh::RefreshExpandedReportGroup(const clsServer* server)
{
    if (!server) return;
    const ui::TreeNode* groups = ReportGroupsNode(*server);
    if (!groups) return;
    // By text, not by node: a group's refresh may take nodes away.
    QStringList expanded;
    for (int i = 0; i < groups->children(); ++i)
        if (groups->child(i)->expanded()) expanded << groups->child(i)->text();
    for (const QString& group : expanded)
        (void)RefreshReportGroup(server, group);
}

void TreeRefresh::RefreshFilledAllReportsNode(const clsServer* server)
{
    if (!server) return;
    if (const ui::TreeNode* node = AllReportsNode(*server);
        node && !ServerTree::HoldsPlaceholder(node))
        RefreshAllReportsNode(server);
}

void TreeRefresh::RefreshFilledProfileNodes(const clsServer* server)
{
    RefreshFilledAllReportsNode(server);
    const ui::TreeNode* groups = server ? ReportGroupsNode(*server) : nullptr;
    if (!groups) return;
    // By text, not by node: a group's refresh may take nodes away. A Report Groups node never
    // filled holds the placeholder, which is no group.
    QStringList filled;
    for (int i = 0; i < groups->children(); ++i) {
        const ui::TreeNode* group = groups->child(i);
        if (!kinds::same(group->tag, kinds::Dummy) && !ServerTree::HoldsPlaceholder(group))
            filled << group->text();
    }
    for (const QString& group : filled)
        (void)RefreshReportGroup(server, group);
}

void TreeRefresh::RefreshServerNode(const clsServer* server)
{
    RefreshExpandedAllReportsNode(server);
    RefreshExpandedReportGroupsNode(server);
}

void TreeRefresh::RefreshExpandedServers()
{
    const ui::TreeNode* root =
        state_.mNetworkNode ? Tree_.find(state_.mNetworkNode->key()) : nullptr;
    if (!root) return;
    QStringList expanded;
    for (int i = 0; i < root->children(); ++i)
        if (root->child(i)->expanded()) expanded << root->child(i)->text();
    for (const QString& name : expanded)
        if (const auto server = state_.mServers.find(name)) RefreshServerNode(server.get());
}

} // namespace desk
