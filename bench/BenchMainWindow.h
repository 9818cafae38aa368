/*
 * Assembles a populated tree without a real server: the constructor scripts a fake client through
 * catalogue, registers the server in state, then hangs its node under the network node and builds
 * the branches below. serverTree and refresh are given the same state and tree, so a benchmark can
 * drive either one on the finished result.
 */
#pragma once
// The main window's tree and state over a Client in memory, for the main window's
// benchmarks: a server BENCH whose user is a system administrator, its subtree built.
#include "desk/common/tests/FakeClient.h"
#include "desk/mainwin/MainState.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeRefresh.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <memory>

namespace bench {

struct BenchMainWindow {
    BenchMainWindow()
    {
        catalogue->level = 1;
        tree.setImageList(&images);
        // Has to precede tree.add below, which uses state.mNetworkNode as the parent.
        serverTree.AddNetworkNode();
        server->setName(QStringLiteral("BENCH"));
        server->setServerConnection(desk::test::makeFakeClient(catalogue));
        state.mServers.add(server);
        state.ResetListSort();
        ui::TreeNode* node = tree.add(state.mNetworkNode, ui::Relationship::Child,
                                      serverTree.ServerKey(QStringLiteral("BENCH")),
                                      QStringLiteral("BENCH"), QStringLiteral("Server"));
        node->tag = desk::kinds::Server;
        serverTree.BuildServerTree(*server);
    }

    std::shared_ptr<desk::test::ClientScript> catalogue =
        std::make_shared<desk::test::ClientScript>();
    // Declared before tree, which is given its address, so it is destroyed after tree.
    ui::ImageList images = ui::ImageList::stock(
        {"Network", "Server", "AllReports", "Group", "Profile", "Version", "MasterIndexes", "Users",
         "ImportProfiles", "Security Groups", "Data Access Groups", "User Access Groups"});
    desk::MainState state;
    ui::TreeView tree;
    // Members initialise in declaration order, so state and tree must stay above the two that take
    // them.
    desk::ServerTree serverTree{state, tree};
    desk::TreeRefresh refresh{state, serverTree, tree};
    std::shared_ptr<desk::clsServer> server = std::make_shared<desk::clsServer>();
};

} // namespace bench
