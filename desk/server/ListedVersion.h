#pragma once
// Whether a version a list shows is still the version its number names on the server. A
// list row keeps the number and the catalogue stamp the server listed; a command that acts
// on the number looks the number up first, so that it never opens, prints, mails, moves or
// deletes another version that took the number meanwhile.
#include "desk/common/VersionStamp.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

namespace versions {

struct ListedVersion {
    std::int32_t number = 0;
    VersionStamp stamp;
    // The stamp was written by a script, in whatever form it chose: it tells another version
    // only when it has the form the server gives; in any other form it cannot be compared.
    bool writtenByScript = false;
};

enum class ServerVersion {
    Listed,    // the number still holds the version the row showed
    OutOfDate, // it holds another version
    Gone,      // the server holds no version of that number: another user deleted it
    Unanswered // the lookup failed: nothing is known about it
};

[[nodiscard]] ServerVersion lookUpListedVersion(const clsServer* server, const QString& report,
                                                const ListedVersion& version);

// "The list of versions of <report> is out of date: version <number> is no longer the
// version it shows."; the caller adds what it did about it.
[[nodiscard]] QString outOfDateText(const QString& report, std::int32_t number);
// "Version <number> of <report> no longer exists on the server: another user has deleted it."
[[nodiscard]] QString deletedElsewhereText(const QString& report, std::int32_t number);

} // namespace versions
} // namespace desk
