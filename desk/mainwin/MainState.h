#pragma once
// The main window's state record: the members that every procedure of the main window
// reads and writes under these names. Strings start empty (but for the version open
// default), references as none, numbers 0.
#include "desk/server/AdministeredUser.h"
#include "desk/server/ListedVersion.h"
#include "desk/server/ServerCollection.h"
#include "desk/common/VersionSize.h"
#include "desk/common/VersionStamp.h"
#include "desk/mainwin/ProfileDescriptionList.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
class ListItem;
class StatusPanel;
class TreeNode;
} // namespace ui

namespace desk {

struct ListSortEntry {
    std::int16_t SortKey = 0;   // 0-based column
    std::int16_t SortOrder = 0; // 0 ascending, 1 descending
};

struct MainState {
    ServerCollection mServers;
    // The last listing of the registered servers was read whole: only then does a server
    // missing from mServers count as no longer registered.
    bool mServersListed = false;
    ui::TreeNode* mNetworkNode = nullptr;
    ui::TreeNode* mCurrentNode = nullptr;
    ui::ListItem* mCurrentItem = nullptr;
    QString mstrClickSource;
    std::shared_ptr<clsServer> mCurrentServer;
    QString mstrGroupName;
    QString mstrRptProfileName;
    QString mstrReportName;
    // The version row last clicked, as its row holds it.
    std::int32_t mlVersion = 0;
    VersionSize mlVersionSize = 0;
    // Which version mlVersion was when its row was clicked.
    versions::VersionStamp mVersionStamp;
    // The versions, by report, a delete or Re-Archive of this window changed without an
    // answer: their rows stay, and one later found gone from its number went by that change.
    std::vector<std::pair<QString, versions::ListedVersion>> mVersionsUnanswered;
    QString mstrMasterIndexName;
    QString mstrCustomIndexID;
    QString mstrCustomIndexDesc;
    QString mstrUserID;
    QString mstrImportProfileName;
    QString mstrPageAccessGroupName;
    QString mstrUserAccessGroupName;
    // Keyed by the kind tag in lower case; the kinds whose list is sorted.
    std::map<QString, ListSortEntry> mListSort;
    QString mstrListKey;
    bool mbExpanding = false;
    bool mbActivated = false;
    ui::StatusPanel* mUserIDPanel = nullptr;
    ui::StatusPanel* mItemCountPanel = nullptr;
    // Keyed by the server's name in lower case: two servers may hold profiles of one name
    // with their own descriptions.
    QHash<QString, ProfileDescriptionList> mProfileDescs;
    std::int16_t mMousePointer = 0;
    // "Open" until the first activation reads the setting, as an absent setting gives: a
    // version opened before then opens without the index filter dialog.
    QString mstrVersionOpenDefault = QStringLiteral("Open");

    // Every kind's sort ascending by the first column, versions newest first.
    void ResetListSort();
    // The entry of a sorted kind; null for a kind whose list is not sorted by kind.
    [[nodiscard]] ListSortEntry* SortOf(const QString& tag);
    // The description the server last listed for its profile; empty when none was listed.
    [[nodiscard]] QString ProfileDescription(const clsServer* server, const QString& profile) const;
    // The descriptions of one server's profiles.
    [[nodiscard]] ProfileDescriptionList& ProfileDescriptions(const clsServer& server);
    void SetProfileDescription(const clsServer& server, const QString& profile,
                               const QString& description);
};

} // namespace desk
