#pragma once
// What the main window's list pane reads of a logon: a list of names (with a second column
// for some), the latest versions of a report and the custom indexes of the report profiles.
// Each is read whole; a call that fails outright read nothing and is no end of the list, so
// the list comes back with that call's failure instead, and none of it is shown.
#include "desk/common/VersionSize.h"
#include "desk/server/ServerFailure.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

template <class Row> struct ListRead {
    std::vector<Row> rows;
    // The failure of a call that failed outright; the rows are then no list.
    std::optional<ServerFailure> failure;
};

// The lists of names the server keeps, each walked from its first name.
enum class NamedList {
    MasterIndexes,
    ImportProfiles,
    UserIds,          // the id, then the user's name
    PageAccessGroups, // the name, then its text
    UserAccessGroups, // the name, then its text
};
struct ListedName {
    QString name;
    QString second;
};
[[nodiscard]] ListRead<ListedName> namesListed(const clsServer& server, NamedList list);

// A version as the catalogue lists it, every value read.
struct ListedVersionRow {
    std::int32_t number = 0;
    QString catalogDate;
    QString catalogTime;
    QString reportDate;
    QString reportTime;
    VersionSize size = 0;
};
// The report's versions from the latest back, at most `limit` of them.
[[nodiscard]] ListRead<ListedVersionRow> versionsListed(const clsServer& server,
                                                        const QString& report, std::int32_t limit);

// The custom index of each report profile that has one: its id and text.
struct ListedCustomIndex {
    QString id;
    QString text;
};
[[nodiscard]] ListRead<ListedCustomIndex> customIndexesListed(const clsServer& server);

} // namespace desk
