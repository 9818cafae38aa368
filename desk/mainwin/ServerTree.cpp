/*
 * Builds and maintains the nodes of the server tree. AddNetworkNode must run first, because the
 * key of a server node starts with the key of the root held in mNetworkNode. RefreshNetworkNode
 * then compares the registered servers with mServers and adds or removes entries and nodes, and
 * BuildServerTree hangs the fixed branches below one server's node. Two of those branches start
 * with a placeholder child, which HoldsPlaceholder and RemoveDummyNode recognise later by its tag.
 * Nodes are found again by key, so anything that adds a node has to build its key the same way.
 */
#include "desk/mainwin/ServerTree.h"

#include "desk/common/Registry.h"
#include "desk/mainwin/AutoLogonSetting.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/server/MainServers.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"

#include <QSet>

#include <vector>

namespace desk {

namespace {

// Below Command Security, below the server, below the root.
const QString kUserProfileCommand = QStringLiteral("User / Report Profile Command Security");
// Counted with the root at 0: the server is 1, Command Security is 2 and the entry itself is 3.
constexpr int kUserProfileCommandDepth = 3;

// The parent must not be null and should already have its own key, since that key becomes the
// front part of the child's. Two children of one parent can share a text as long as their tags
// differ.
QString keyOf(const ui::TreeNode* parent, const QString& tag, const QString& text)
{
    return parent->key() + u';' + tag + text;
}

} // namespace

ui::TreeNode* ServerTree::AddNetworkNode()
{
    // The root has no parent to take a key from, so its key is just the tag followed by the text.
    // Every key made by keyOf below it begins with this string.
    ui::TreeNode* root =
        Tree_.add(nullptr, ui::Relationship::Last, kinds::Network + kinds::NetworkText,
                  kinds::NetworkText, QStringLiteral("Network"));
    root->setSorted(true);
    root->tag = kinds::Network;
    root->setExpanded(true);
    // ServerKey and RefreshNetworkNode read this pointer without a null check, so it has to be set
    // before either is called.
    state_.mNetworkNode = root;
    return root;
}

QString ServerTree::ServerKey(const QString& name) const
{
    return keyOf(state_.mNetworkNode, kinds::Server, name);
}

void ServerTree::RefreshNetworkNode()
{
    // Without the machine settings, which start-up named, neither QvLink nor the server
    // registrations can be found: that cause has been reported once.
    const bool machineUnreadable = Registry::MachineSettingsUnreadable();
    // A call that fails ends the list, and the list then is no answer: nothing is taken
    // for unregistered (the AutoLogon setting and the servers shown stay).
    const RegisteredServers registered = registeredServers();
    // When the call was not made at all, the function leaves before touching mServers, the nodes
    // or mServersListed, so the previous state stays as it was.
    if (const auto& error = registered.notMade) {
        if (!machineUnreadable)
            ui::MsgBox(QStringLiteral("Error creating QVBASE object: ") +
                       QString::number(error->number) + QStringLiteral("\r\n") +
                       error->description);
        return;
    }
    const std::optional<QString> autoLogon = StoredAutoLogon();
    bool found = false;

    QSet<QString> listed; // lower case: a name listed twice counts once
    if (registered.firstFailure && !machineUnreadable)
        ui::MsgBox(*registered.firstFailure, ui::vbExclamation);
    const bool read = registered.read;
    for (const QString& serverName : registered.names) {
        listed.insert(serverName.toLower());
        const bool isAutoLogon = autoLogon && kinds::same(serverName, *autoLogon);
        // A server that is already known keeps its clsServer object, and with it whatever state
        // that object holds. Only a new name gets a new object and a node.
        if (!state_.mServers.find(serverName)) {
            auto server = std::make_shared<clsServer>();
            server->setName(serverName);
            state_.mServers.add(server);
            try {
                ui::TreeNode* node =
                    Tree_.add(state_.mNetworkNode, ui::Relationship::Child, ServerKey(serverName),
                              serverName, QStringLiteral("Server"));
                node->tag = kinds::Server;
                if (isAutoLogon) {
                    node->setImageKey(QStringLiteral("AutoLogon"));
                    found = true;
                }
            } catch (const ui::ControlError&) {
                // Continue-on-error: a node that cannot be added leaves the server listed.
            }
        } else if (isAutoLogon) {
            // A known server only confirms that the AutoLogon name is still registered; its
            // picture is not changed here.
            found = true;
        }
    }
    // The flag is stored for a partial read too. In that case the names that did arrive have been
    // added above, but the function stops before the removals, because a name missing from a
    // partial list may still be registered.
    state_.mServersListed = read;
    if (!read) return;
    // The setting is dropped only after a full read. If it names SERVER9 and the list holds just
    // SERVER1 and SERVER2, found is still false here and the setting is deleted.
    if (autoLogon && !found) DeleteAutoLogon();

    // The names are gathered first, so that mServers does not change while its entries are being
    // walked. They are copies, and stay valid after the server they came from is removed.
    std::vector<QString> gone;
    for (const auto& server : state_.mServers.entries())
        if (!listed.contains(server->Name().toLower())) gone.push_back(server->Name());
    for (const QString& serverName : gone) {
        state_.mServers.remove(serverName);
        if (ui::TreeNode* node = Tree_.find(ServerKey(serverName))) Tree_.remove(node);
    }
}

// Adding can throw ui::ControlError, which is left to the caller: BuildServerTree catches it
// around its whole run of calls. The tag has to be set here as well as being part of the key,
// because the event code tells nodes apart by tag.
ui::TreeNode* ServerTree::addChild(ui::TreeNode* parent, const QString& tag, const QString& text,
                                   const QString& picture, bool sorted)
{
    ui::TreeNode* node =
        Tree_.add(parent, ui::Relationship::Child, keyOf(parent, tag, text), text, picture);
    node->tag = tag;
    if (sorted) node->setSorted(true);
    return node;
}

void ServerTree::AddPlaceholder(ui::TreeNode* parent)
{
    // The placeholder is added without a key, so it cannot be looked up with find; its tag is the
    // only thing that marks it.
    ui::TreeNode* placeholder =
        Tree_.add(parent, ui::Relationship::Child, QString(), kinds::DummyText);
    placeholder->tag = kinds::Dummy;
}

ServerTree::FixedName ServerTree::LongestFixedName()
{
    // The text is the same constant BuildServerTree uses as the label, so a width measured from it
    // follows any change of the label. A longer fixed label added there would have to be returned
    // here instead.
    return {kUserProfileCommand, kUserProfileCommandDepth};
}

// Does nothing when the server has no node. The keys depend only on parent, tag and text, so
// building twice without ClearServerNode in between would ask for the same keys again.
void ServerTree::BuildServerTree(const clsServer& server)
{
    ui::TreeNode* node = Tree_.find(ServerKey(server.Name()));
    if (!node) return;
    const std::int16_t level = server.AuthorityLevel();
    try {
        ui::TreeNode* allReports = addChild(node, kinds::AllReports, QStringLiteral("All Reports"),
                                            QStringLiteral("AllReports"), true);
        // All Reports and Report Groups get a placeholder because their children are read only
        // when the node is first expanded. The other branches are added without one.
        AddPlaceholder(allReports);
        ui::TreeNode* groups = addChild(node, kinds::ReportGroups, QStringLiteral("Report Groups"),
                                        QStringLiteral("AllReports"), true);
        AddPlaceholder(groups);
        addChild(node, kinds::MasterIndexTree, QStringLiteral("Master Indexes"),
                 QStringLiteral("MasterIndexes"));
        addChild(node, kinds::CustomIndexTree, QStringLiteral("Custom Indexes"),
                 QStringLiteral("MasterIndexes"));
        // This test goes through IsAdministrator, while the security branches below need exactly
        // kSystemAdministrator.
        if (IsAdministrator(level))
            addChild(node, kinds::ImportProfileTree, QStringLiteral("Import Profiles"),
                     QStringLiteral("ImportProfiles"));
        addChild(node, kinds::UserTree, QStringLiteral("User Profiles"), QStringLiteral("Users"));
        if (level == kSystemAdministrator) {
            ui::TreeNode* security =
                addChild(node, kinds::CommandSecurity, QStringLiteral("Command Security"),
                         QStringLiteral("Security Groups"));
            addChild(security, kinds::GeneralDefaultCommand, QStringLiteral("General Default"),
                     QStringLiteral("Data Access Groups"));
            addChild(security, kinds::ProfileDefaultCommand,
                     QStringLiteral("Report Profile Default"),
                     QStringLiteral("Data Access Groups"));
            addChild(security, kinds::UserDefaultCommand, QStringLiteral("User Default"),
                     QStringLiteral("User Access Groups"));
            addChild(security, kinds::UserProfileCommand, kUserProfileCommand,
                     QStringLiteral("User Access Groups"));
            ui::TreeNode* groupsOfSecurity =
                addChild(node, kinds::SecurityGroups, QStringLiteral("Security Groups"),
                         QStringLiteral("Security Groups"));
            addChild(groupsOfSecurity, kinds::PageAccessGroupsTree,
                     QStringLiteral("Page Access Groups"), QStringLiteral("Data Access Groups"));
            addChild(groupsOfSecurity, kinds::UserAccessGroupsTree,
                     QStringLiteral("User Access Groups"), QStringLiteral("User Access Groups"));
        }
    } catch (const ui::ControlError&) {
        // Continue-on-error: what was added stays.
    }
    // Also reached after a failed add. The exception skips the branches that were still to come,
    // and the node opens with those that were made.
    node->setExpanded(true);
}

void ServerTree::ClearServerNode(ui::TreeNode* node)
{
    if (!node) return;
    // The first child is asked for anew on each round, so no pointer to a removed node is used.
    // The server's own node stays.
    while (ui::TreeNode* child = node->firstChild())
        Tree_.remove(child);
}

// Walks the key from left to right and keeps the latest complete tag. For "#:A:#x;#:B:#y" the
// first round finds 0 and 3 and takes "#:A:#", the search goes on from 5, and the second round
// finds 7 and 10 and takes "#:B:#". A node text that itself contains such a pair would be taken
// for a tag too.
QString ServerTree::KindOfKey(const ui::TreeNode* node)
{
    QString result;
    if (!node) return result;
    const QString& key = node->key();
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = key.indexOf(QLatin1String("#:"), from, Qt::CaseInsensitive);
        if (open < 0) break;
        const qsizetype close = key.indexOf(QLatin1String(":#"), open, Qt::CaseInsensitive);
        // An opening mark without a closing one ends the search, and the last complete tag found
        // before it stands.
        if (close < 0) break;
        result = key.mid(open, close + 2 - open);
        from = close + 2;
    }
    return result;
}

std::shared_ptr<clsServer> ServerTree::ServerOfNode(const ui::TreeNode* node) const
{
    // The search stops at the first ancestor tagged as a server, even if mServers has no entry for
    // its text.
    for (const ui::TreeNode* n = node ? node->parentNode() : nullptr; n; n = n->parentNode())
        if (kinds::same(n->tag, kinds::Server)) return state_.mServers.find(n->text());
    return nullptr;
}

void ServerTree::SetTreenodeKey(ui::TreeNode* node)
{
    // A node that already has a key keeps it, and the root is left out because the new key needs a
    // parent.
    if (!node || !node->key().isEmpty() || !node->parentNode()) return;
    QString tag;
    if (kinds::same(node->tag, kinds::Group))
        tag = kinds::Group;
    else if (kinds::same(node->tag, kinds::Report))
        tag = kinds::RptProfile;
    else
        return;
    try {
        node->setKey(keyOf(node->parentNode(), tag, node->text()));
    } catch (const ui::ControlError&) {
        // Continue-on-error: a node whose key is taken keeps none.
    }
}

bool ServerTree::HoldsPlaceholder(const ui::TreeNode* node)
{
    // Only the first child is looked at, so a placeholder standing behind a real child would not
    // be noticed. A null node or one without children gives false.
    const ui::TreeNode* first = node ? node->firstChild() : nullptr;
    return first && kinds::same(first->tag, kinds::Dummy);
}

void ServerTree::RemoveDummyNode(ui::TreeNode* node)
{
    if (HoldsPlaceholder(node)) Tree_.remove(node->firstChild());
}

QString ServerTree::PathOfNode(const ui::TreeNode* node)
{
    // Each text is put in front with its own backslash, so SERVER1 below the root grows from
    // "\SERVER1" to "\Report Servers\SERVER1", and mid(1) drops the leading one. A null node gives
    // an empty path.
    QString path;
    for (const ui::TreeNode* n = node; n; n = n->parentNode())
        path.prepend(u'\\' + n->text());
    return path.mid(1);
}

} // namespace desk
