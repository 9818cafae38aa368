#pragma once
// The index definitions of a report profile object as the index definition dialogs read and
// write them. Nothing reaches the server until the profile's owner stores the profile; a list
// or a definition that could not be read whole is nothing, never fewer than it holds.
#include "desk/server/Handles.h"
#include "desk/server/NamedCollection.h"
#include "desk/server/ServerResult.h"
#include "desk/server/clsIndexField.h"
#include "desk/server/clsIndexTestField.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace desk {

// One definition as the profile lists it.
struct ListedIndexDefinition {
    QString name;
    // "P" or "D" as stored.
    QString type;
};

// A definition read whole: its name as the profile spells it, type and security flag, and its
// fields and test fields in order, each filed under its name and owned by the definition.
struct IndexDefinitionRead {
    QString name;
    QString type;
    bool securityIndex = false;
    NamedCollection<clsIndexField> fields;
    NamedCollection<clsIndexTestField> testFields;
};

// What is written into a definition: the fields and test fields it ends with, in order.
struct IndexDefinitionWrite {
    QString type;
    bool securityIndex = false;
    const NamedCollection<clsIndexField>& fields;
    const NamedCollection<clsIndexTestField>& testFields;
};

// The profile's definitions in its order, each name and type read; nothing when the list broke
// off or one could not be read.
[[nodiscard]] std::optional<std::vector<ListedIndexDefinition>>
listedIndexDefinitions(const ReportProfileHandle& profile);
// The names of the profile's definitions in its order; nothing when they could not all be read.
[[nodiscard]] std::optional<QStringList> indexDefinitionNames(const ReportProfileHandle& profile);
// Deletes the profile's definition of that name.
[[nodiscard]] ServerResult deleteIndexDefinition(const ReportProfileHandle& profile,
                                                 const QString& name);

// The profile's definition of that name, whatever its letter case; nothing when the profile
// holds none or it could not be read whole.
[[nodiscard]] std::optional<IndexDefinitionRead>
readIndexDefinition(const ReportProfileHandle& profile, const QString& name);
// Creates a definition of that name in the profile and writes `values` into it; false when the
// profile refused a new definition or a write failed.
[[nodiscard]] bool addIndexDefinition(const ReportProfileHandle& profile, const QString& name,
                                      const IndexDefinitionWrite& values);
// Writes `values` into the profile's definition of that name; false when there is none or a
// write failed (what was written before it stays).
[[nodiscard]] bool updateIndexDefinition(const ReportProfileHandle& profile, const QString& name,
                                         const IndexDefinitionWrite& values);

} // namespace desk
