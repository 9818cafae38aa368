#include "desk/mainwin/MainState.h"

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
    mListSort[kinds::Report.toLower()].SortOrder = 1;
}

ListSortEntry* MainState::SortOf(const QString& tag)
{
    const auto it = mListSort.find(tag.toLower());
    return it == mListSort.end() ? nullptr : &it->second;
}

} // namespace desk
