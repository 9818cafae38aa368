/*
 * Keeps the sort settings of each node kind and the profile descriptions of each server, both
 * under lower-cased keys, so that a tag or server name is found whatever its case.
 */
#include "desk/mainwin/MainState.h"

#include "desk/server/clsServer.h"
#include "desk/mainwin/NodeKinds.h"

namespace desk {

void MainState::ResetListSort()
{
    mListSort.clear();
    for (const QString* kind :
         {&kinds::Network, &kinds::AllReports, &kinds::ReportGroups, &kinds::Group, &kinds::Report,
          &kinds::MasterIndexTree, &kinds::CustomIndexTree, &kinds::ImportProfileTree,
          &kinds::UserTree, &kinds::PageAccessGroupsTree, &kinds::UserAccessGroupsTree})
        mListSort[kind->toLower()] = ListSortEntry{};
    // Must follow the loop, which gives Report a default entry like the others.
    mListSort[kinds::Report.toLower()].SortOrder = 1;
}

// Null for a kind without an entry, such as Server. The pointer leads into the map, so
// ResetListSort makes it invalid.
ListSortEntry* MainState::SortOf(const QString& tag)
{
    const auto it = mListSort.find(tag.toLower());
    return it == mListSort.end() ? nullptr : &it->second;
}

QString MainState::ProfileDescription(const clsServer* server, const QString& profile) const
{
    if (!server) return QString();
    // constFind adds nothing for an unknown server, whereas ProfileDescriptions creates an empty
    // list for one.
    const auto descriptions = mProfileDescs.constFind(server->Name().toLower());
    return descriptions == mProfileDescs.cend() ? QString() : descriptions->find(profile);
}

void MainState::SetProfileDescription(const clsServer& server, const QString& profile,
                                      const QString& description)
{
    ProfileDescriptions(server).set(profile, description);
}

ProfileDescriptionList& MainState::ProfileDescriptions(const clsServer& server)
{
    return mProfileDescs[server.Name().toLower()];
}

} // namespace desk
