#pragma once
// The keys of a master index that match a search, and the versions one key names, walked
// through the one position the logon's connection keeps for each walk.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace desk {

class clsServer;

enum class KeyStepDirection { First, Next, Previous, Last };

// One key from the position in the direction: First and Last place the position with the
// search's criteria, Next and Previous move it. The key's text comes with an answered step.
[[nodiscard]] ServerValue<QString> masterKeyStep(const clsServer& server,
                                                 KeyStepDirection direction, const QString& name,
                                                 const SearchCriteriaCollectionHandle& criteria);

// One version of a key, each property as the server gave it.
struct MasterIndexMatch {
    QString profile;
    QString dateOfCatalog;
    QString timeOfCatalog;
    QString reportDate;
    QString reportTime;
    std::int32_t version = 0;
    std::int32_t indexNumber = 0;
};
struct MasterIndexMatches {
    // The versions read before the walk ended.
    std::vector<MasterIndexMatch> matches;
    // The walk stopped at a version whose properties could not all be read.
    bool matchUnread = false;
};
// The versions of the key, walked from GetFirstMasterMatch while the status holds; the result
// is the step that ended the walk.
[[nodiscard]] ServerValue<MasterIndexMatches>
masterIndexMatches(const clsServer& server, const QString& name, const QString& key);

} // namespace desk
