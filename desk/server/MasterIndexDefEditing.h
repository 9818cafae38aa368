#pragma once
// The master index definition editor's reads and writes: the server's report profiles, a
// profile's index definitions and their keys, the definition's assignments and master
// fields. Each answers what it read or did; the editor decides what to show.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

[[nodiscard]] ServerValue<QString> masterIndexNameOf(const MasterIndexDefHandle& definition);
// The number of master fields the definition holds.
[[nodiscard]] ServerValue<std::int32_t>
masterIndexFieldCountOf(const MasterIndexDefHandle& definition);
// Names the definition.
[[nodiscard]] bool nameMasterIndex(const MasterIndexDefHandle& definition, const QString& name);

// The server's report profiles in its order, name (untrimmed) and description each; `whole`
// false when the list broke off (none then) or a name or description could not be read.
struct ReportProfileInfos {
    struct Info {
        QString name;
        QString description;
    };
    std::vector<Info> infos;
    bool whole = true;
};
[[nodiscard]] ReportProfileInfos reportProfileInfos(const clsServer& server);

// The profile of that name; none when it was not handed out.
[[nodiscard]] ReportProfileHandle reportDefinitionNamed(const clsServer& server,
                                                        const QString& name);
// The profile's description and report name (untrimmed); nothing when either is unread.
struct ReportProfileTexts {
    QString description;
    QString reportName;
};
[[nodiscard]] std::optional<ReportProfileTexts>
reportProfileTexts(const ReportProfileHandle& profile);
[[nodiscard]] ServerValue<QString> reportProfileDescription(const ReportProfileHandle& profile);
// The count of index definitions and the report name; nothing when either is unread.
struct ReportIndexCount {
    std::int32_t count = 0;
    QString reportName;
};
[[nodiscard]] std::optional<ReportIndexCount> reportIndexCount(const ReportProfileHandle& profile);

// The profile's index definitions in its order; nothing when the list broke off.
[[nodiscard]] std::optional<std::vector<IndexDefHandle>>
indexDefinitionsOf(const ReportProfileHandle& profile);
// The profile's index definition of that number; none when it was not handed out.
[[nodiscard]] IndexDefHandle indexDefinitionNumbered(const ReportProfileHandle& profile,
                                                     std::int32_t number);
// Whether the profile holds an index of that number; nothing when its list could not be read
// whole, which says nothing either way.
[[nodiscard]] std::optional<bool> profileHasIndex(const ReportProfileHandle& profile,
                                                  std::int32_t number);
// An index definition's name, type and number; nothing when one could not be read.
struct IndexDefinitionSummary {
    QString name;
    QString type;
    std::int32_t number = 0;
};
[[nodiscard]] std::optional<IndexDefinitionSummary>
indexDefinitionSummary(const IndexDefHandle& definition);
// An index definition's name and type; nothing when either is unread.
[[nodiscard]] std::optional<IndexDefinitionSummary>
indexDefinitionNameAndType(const IndexDefHandle& definition);
// An index definition's field count, number and the length of its key (its fields' lengths
// added up); nothing when one could not be read.
struct IndexKeyShape {
    std::int32_t fields = 0;
    std::int32_t number = 0;
    std::int64_t keyLength = 0;
};
[[nodiscard]] std::optional<IndexKeyShape> indexKeyShape(const IndexDefHandle& definition);
[[nodiscard]] ServerValue<std::int32_t> indexFieldCountOf(const IndexDefHandle& definition);
// Whether the index's fields and the master fields are of the same type and length pair by
// pair, as far as both lists go (the reads stop at the first pair that differs).
enum class FieldShapes { Same, Different, IndexFieldsUnread, MasterFieldsUnread };
[[nodiscard]] FieldShapes compareFieldShapes(const IndexDefHandle& definition,
                                             const MasterIndexDefHandle& master);

// The definition's first assignment, as profile and number; nothing when none was handed out
// or it could not be read. `firstAssignmentHandedOut` only asks for it.
struct FirstAssignment {
    QString profile;
    std::int32_t number = 0;
};
[[nodiscard]] bool firstAssignmentHandedOut(const MasterIndexDefHandle& definition);
[[nodiscard]] std::optional<FirstAssignment>
firstAssignment(const MasterIndexDefHandle& definition);

// A new assignment of the profile's index: not handed out, or handed out and not written
// whole (the caller takes it out again).
enum class AssignmentMade { Made, NotHandedOut, NotWritten };
[[nodiscard]] AssignmentMade newAssignment(const MasterIndexDefHandle& definition,
                                           const QString& profile, std::int32_t number,
                                           std::int32_t versions);
// Takes the first assignment of the profile's index out of the definition.
[[nodiscard]] ServerResult removeAssignment(const MasterIndexDefHandle& definition,
                                            const QString& profile, std::int32_t number);
// The master fields made from the fields of the profile's index of that number, each named
// and prompted as its field; what failed first otherwise.
enum class MasterFieldsMade { Made, IndexDefinitionUnread, IndexFieldsUnread, FieldNotMade };
[[nodiscard]] MasterFieldsMade makeMasterFields(const MasterIndexDefHandle& definition,
                                                const ReportProfileHandle& profile,
                                                std::int32_t number);

} // namespace desk
