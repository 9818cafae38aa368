// The server tree: the server list kept in step with the registrations, the subtree of a
// logged-on server by authority level, and the small procedures on nodes and keys.
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/TreeView.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace desk::test {
namespace {

// A key is a chain of parts joined by semicolons, each made of a kind between #: and :# followed
// by the node's text. The root's part has the kind Network and the text Report Servers.
const QString kRootKey = QStringLiteral("#:Network:#Report Servers");

// For ALPHA this gives #:Network:#Report Servers;#:Server:#ALPHA, the root's key with one more
// part.
QString serverKey(const QString& name)
{
    return kRootKey + QStringLiteral(";#:Server:#") + name;
}

// Reads one level only, in sibling order, so a comparison checks the order of the nodes as well as
// their texts.
std::vector<QString> childTexts(const ui::TreeNode* node)
{
    std::vector<QString> texts;
    for (const ui::TreeNode* c = node->firstChild(); c; c = c->nextSibling())
        texts.push_back(c->text());
    return texts;
}

// Gives the order of the collection, which is separate from the sorted order of the tree.
std::vector<QString> serverNames(const MainState& state)
{
    std::vector<QString> names;
    for (const auto& server : state.mServers.entries())
        names.push_back(server->Name());
    return names;
}

// Registers nothing by itself; each test sets up its own servers, before load() where the first
// listing has to include them.
class ServerTreeTest : public MainWindowTest {};

TEST_F(ServerTreeTest, TheRootListsTheRegisteredServersSortedWithTheirKeysAndTags)
{
    // Registered out of alphabetical order, so that the tree's sorting can be told apart from the
    // order of the collection.
    for (const char* name : {"ZULU", "ALPHA", "Mike"})
        registerServer(QString::fromLatin1(name));
    const auto window = load();
    ui::TreeNode* root = window->state().mNetworkNode;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->key(), kRootKey);
    EXPECT_EQ(root->tag, kinds::Network);
    EXPECT_EQ(root->imageKey(), QStringLiteral("Network"));
    EXPECT_TRUE(root->expanded());
    EXPECT_EQ(childTexts(root), (std::vector<QString>{"ALPHA", "Mike", "ZULU"}));
    EXPECT_EQ(serverNames(window->state()), (std::vector<QString>{"ZULU", "ALPHA", "Mike"}))
        << "the collection keeps the order the servers were listed in";
    ui::TreeNode* mike = window->Tree().find(serverKey(QStringLiteral("MIKE")));
    ASSERT_NE(mike, nullptr) << "keys compare without regard to case";
    EXPECT_EQ(mike->tag, kinds::Server);
    EXPECT_EQ(mike->imageKey(), QStringLiteral("Server"));
    EXPECT_EQ(mike->children(), 0);
    // Listing the servers at load raises no message.
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(ServerTreeTest, ARefreshAddsNewServersAndRemovesEveryVanishedOne)
{
    for (const char* name : {"A1", "B2", "C3", "D4"})
        registerServer(QString::fromLatin1(name));
    const auto window = load();
    // The object itself is held, so the check after the refresh can tell the same server from a
    // new one of the same name. A replaced object would lose the logon kept in it.
    auto kept = window->state().mServers.find(QStringLiteral("A1"));
    // B2 and C3 stand next to each other. A loop that removes an entry and then steps on would
    // skip the second, so both have to be gone after one refresh.
    removeServer(QStringLiteral("B2"));
    removeServer(QStringLiteral("C3"));
    registerServer(QStringLiteral("E5"));
    window->serverTree().RefreshNetworkNode();

    EXPECT_EQ(childTexts(window->state().mNetworkNode), (std::vector<QString>{"A1", "D4", "E5"}));
    EXPECT_EQ(serverNames(window->state()), (std::vector<QString>{"A1", "D4", "E5"}));
    EXPECT_EQ(window->state().mServers.find(QStringLiteral("a1")), kept) << "a listed server stays";
    EXPECT_EQ(window->Tree().find(serverKey(QStringLiteral("B2"))), nullptr);

    // With no registration left, the refresh has to empty both the tree and the collection.
    for (const char* name : {"A1", "D4", "E5"})
        removeServer(QString::fromLatin1(name));
    window->serverTree().RefreshNetworkNode();
    EXPECT_EQ(window->state().mNetworkNode->children(), 0);
    EXPECT_EQ(window->state().mServers.count(), 0);
}

TEST_F(ServerTreeTest, TheAutoLogonServerGetsItsPictureAndAnUnlistedOneLosesTheSetting)
{
    registerServer(QStringLiteral("ALPHA"));
    registerServer(QStringLiteral("BRAVO"));
    // Lower case against the registered BRAVO: the picture must be chosen without regard to case.
    ASSERT_TRUE(ui::SaveSetting(QStringLiteral("Settings"), QStringLiteral("AutoLogon"),
                                QStringLiteral("bravo")));
    const auto window = load();
    EXPECT_EQ(window->Tree().find(serverKey(QStringLiteral("BRAVO")))->imageKey(),
              QStringLiteral("AutoLogon"));
    EXPECT_EQ(window->Tree().find(serverKey(QStringLiteral("ALPHA")))->imageKey(),
              QStringLiteral("Server"));

    // Once the refresh finds BRAVO no longer registered, the setting that names it is deleted, so
    // reading it gives the default.
    removeServer(QStringLiteral("BRAVO"));
    window->serverTree().RefreshNetworkNode();
    EXPECT_EQ(ui::GetSetting(QStringLiteral("Settings"), QStringLiteral("AutoLogon"),
                             QStringLiteral("Empty")),
              QStringLiteral("Empty"));
}

TEST_F(ServerTreeTest, WithoutQvLinkTheErrorIsShownAndTheTreeKeepsOnlyTheRoot)
{
    unregisterQvLink();
    // The error box comes up inside load(), so the answer has to be queued before the window is
    // made.
    boxes_->answer(ui::vbOK);
    const auto window = load();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral(
                  "Error creating QVBASE object: 429\r\nActiveX component can't create object"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("QvDesk"));
    // The count covers the whole tree, so 1 means the root alone.
    EXPECT_EQ(window->Tree().count(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quivra - Report Servers"));
}

TEST_F(ServerTreeTest, QvLinksOwnBoxesReachTheProgramsMessageBoxes)
{
    const auto window = load(); // its server list creates the first Client
    // Armed after load(), so that the failure is not used up by a write made while the window
    // loads. Only the next write fails.
    win::failNextRegistryWrites(1);
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(addServer(QStringLiteral("SERVER1")), -1);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // The path and the error number are put in from the registry code, because the file's place
    // depends on where the test runs.
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Cannot create key ServerConfig: the settings file ") +
                  QString::fromStdString(win::hiveFilePath(win::HiveId::LocalMachine)) +
                  QStringLiteral(" cannot be written (error ") +
                  QString::number(win::ERROR_CANTWRITE) + u')');
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
}

TEST_F(ServerTreeTest, ALoggedOnServersSubtreeFollowsItsAuthorityLevel)
{
    // An authority level and the kinds expected under the server, in display order.
    struct Case {
        std::int32_t level;
        std::vector<QString> children;
    };
    const std::vector<QString> user{"All Reports", "Report Groups", "Master Indexes",
                                    "Custom Indexes", "User Profiles"};
    std::vector<QString> department = user;
    // Position 4 is just after Custom Indexes, so Import Profiles stands before User Profiles: six
    // kinds in all.
    department.insert(department.begin() + 4, QStringLiteral("Import Profiles"));
    // The system administrator's list builds on the department's, with two more kinds at the end:
    // eight in all.
    std::vector<QString> system = department;
    system.push_back(QStringLiteral("Command Security"));
    system.push_back(QStringLiteral("Security Groups"));

    registerServer(QStringLiteral("SERVER1"));
    // A level outside 1 and 2 is no administrator, whatever its number.
    for (const Case& c : {Case{3, user}, Case{2, department}, Case{1, system}, Case{0, user}}) {
        SCOPED_TRACE(c.level);
        // A new window for each level, so that no subtree or logon is left over from the round
        // before.
        const auto window = load();
        auto server = window->state().mServers.find(QStringLiteral("SERVER1"));
        // The connection is set directly, without the logon dialog. It must be in place before
        // BuildServerTree, which takes the authority level from it.
        server->setServerConnection(fakeLogon(QStringLiteral("CLERK"), c.level));
        window->serverTree().BuildServerTree(*server);
        ui::TreeNode* node = window->Tree().find(serverKey(QStringLiteral("SERVER1")));
        EXPECT_EQ(childTexts(node), c.children);
        EXPECT_TRUE(node->expanded());
        ui::TreeNode* allReports = node->firstChild();
        EXPECT_EQ(allReports->key(), serverKey(QStringLiteral("SERVER1")) +
                                         QStringLiteral(";#:AllReports:#All Reports"));
        EXPECT_TRUE(allReports->sorted());
        // A newly built All Reports node has a placeholder as its child, the kind of node that
        // RemoveDummyNode takes out.
        EXPECT_TRUE(ServerTree::HoldsPlaceholder(allReports));
        EXPECT_EQ(window->serverTree().ServerOfNode(allReports), server);
        EXPECT_EQ(window->serverTree().ServerOfNode(node), nullptr) << "a server node itself";
        EXPECT_EQ(ServerTree::KindOfKey(allReports), kinds::AllReports);
        if (c.level == 1) {
            // The kind exists only for level 1. Its four children are fixed entries, compared here
            // in order.
            ui::TreeNode* security =
                window->Tree().find(serverKey(QStringLiteral("SERVER1")) +
                                    QStringLiteral(";#:CommandSecurity:#Command Security"));
            ASSERT_NE(security, nullptr);
            EXPECT_EQ(
                childTexts(security),
                (std::vector<QString>{"General Default", "Report Profile Default", "User Default",
                                      "User / Report Profile Command Security"}));
            // The server is found from two levels below its node as well, not just from a direct
            // child.
            EXPECT_EQ(window->serverTree().ServerOfNode(security->firstChild()), server);
        }
        // Only the children go; the server's own node stays and is read again on the next line.
        window->serverTree().ClearServerNode(node);
        EXPECT_EQ(node->children(), 0);
    }
}

TEST_F(ServerTreeTest, ThePlaceholderIsKnownByItsTagAndGroupAndReportNodesGetTheirKeysLate)
{
    registerServer(QStringLiteral("SERVER1"));
    const auto window = load();
    auto server = window->state().mServers.find(QStringLiteral("SERVER1"));
    server->setServerConnection(fakeLogon(QStringLiteral("ADMIN"), 1));
    window->serverTree().BuildServerTree(*server);
    ui::TreeView& tree = window->Tree();
    ui::TreeNode* groups = tree.find(serverKey(QStringLiteral("SERVER1")) +
                                     QStringLiteral(";#:ReportGroups:#Report Groups"));
    ASSERT_NE(groups, nullptr);

    // The placeholder was the only child, so none is left.
    window->serverTree().RemoveDummyNode(groups);
    EXPECT_EQ(groups->children(), 0);
    // A report group really named "DUMMY" first under its parent is a group, not a placeholder.
    ui::TreeNode* dummyGroup = tree.add(groups, ui::Relationship::Child, QString(),
                                        QStringLiteral("DUMMY"), QStringLiteral("Group"));
    dummyGroup->tag = kinds::Group;
    ui::TreeNode* report = tree.add(dummyGroup, ui::Relationship::Child, QString(),
                                    QStringLiteral("PAYROLL"), QStringLiteral("Profile"));
    report->tag = kinds::Report;
    EXPECT_FALSE(ServerTree::HoldsPlaceholder(groups));
    // The same call as before must now do nothing: the first child has the text DUMMY but the tag
    // of a group, and the tag decides.
    window->serverTree().RemoveDummyNode(groups);
    EXPECT_EQ(groups->children(), 1);

    // The parent comes first, because the report's key begins with the key of its parent.
    window->serverTree().SetTreenodeKey(dummyGroup);
    window->serverTree().SetTreenodeKey(report);
    EXPECT_EQ(dummyGroup->key(), groups->key() + QStringLiteral(";#:Group:#DUMMY"));
    EXPECT_EQ(report->key(), dummyGroup->key() + QStringLiteral(";#:RptProfile:#PAYROLL"));
    // The kind is read from the key and not from the tag: this node is tagged Report, while its
    // key part says RptProfile.
    EXPECT_EQ(ServerTree::KindOfKey(report), kinds::RptProfile);
    // The key given late can be used for lookups just like one given when the node was added.
    EXPECT_EQ(tree.find(report->key()), report);
    // The path is made of the node texts from the root down, joined by backslashes, without the
    // kinds that the key carries.
    EXPECT_EQ(ServerTree::PathOfNode(report),
              QStringLiteral("Report Servers\\SERVER1\\Report Groups\\DUMMY\\PAYROLL"));
}

} // namespace
} // namespace desk::test
