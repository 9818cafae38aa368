#pragma once
// A Client that serves a catalogue the test writes: report profiles with descriptions,
// report groups with their profiles, versions, master indexes, custom index information,
// import profiles, users and access groups, for a user of a given level. It counts the
// list calls it answers, so tests see what a click asked of the server.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace desk::test {

struct CatalogueVersion {
    std::int32_t number = 0;
    QString catalogDate = QStringLiteral("20240105");
    QString catalogTime = QStringLiteral("08300000");
    QString reportDate = QStringLiteral("2024-01-05");
    QString reportTime = QStringLiteral("08:30");
    std::int32_t fileSize = 0;
};

struct FakeCustomIndex {
    QString id;
    QString description;
};

struct Catalogue {
    QString user = QStringLiteral("ADMIN");
    std::int32_t level = 1;
    // In the order the server lists them.
    std::vector<std::pair<QString, QString>> profiles; // name, description
    std::vector<std::pair<QString, std::vector<QString>>> groups;
    std::map<QString, std::vector<CatalogueVersion>> versions; // oldest first
    std::vector<QString> masterIndexes;
    std::map<QString, FakeCustomIndex> customIndexes; // by profile
    std::vector<QString> importProfiles;
    std::vector<std::pair<QString, QString>> users;            // id, name
    std::vector<std::pair<QString, QString>> securityGroups;   // name, description
    std::vector<std::pair<QString, QString>> supervisorGroups; // name, description

    // Calls answered, by member name.
    std::map<QString, int> calls;
    [[nodiscard]] int callsOf(const char* member) const;
    [[nodiscard]] int listCalls() const;
};

com::ComPtr<qvlink::IClient> makeCatalogueClient(std::shared_ptr<Catalogue> catalogue);

// `count` versions 1 .. count of a profile, catalogued on days and with sizes that grow.
std::vector<CatalogueVersion> versionsUpTo(int count);

} // namespace desk::test
