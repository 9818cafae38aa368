#pragma once
// A report profile's definition read off one profile object and written into another, which
// may be bound to another server: every value, the report identifiers with their sequence
// numbers and the identification criteria, and the form overlay (its picture fetched from
// the source's server into the cache, so that storing the copy sends it); and the names of
// its index definitions, which the index definition records copy. The copy keeps its own
// name.
#include "desk/server/Handles.h"

#include <QStringList>

namespace desk {

// False when a value or an identifier could not be read from the source or written into
// the copy; the others are copied all the same.
[[nodiscard]] bool copyDefinitionValues(const ReportProfileHandle& from,
                                        const ReportProfileHandle& to);

// The names of the profile's index definitions, one for each name whatever its letter case
// (a name in another letter case is loaded as the first definition of it). `whole` is false
// when the list broke off or a definition's name could not be read: `names` then holds
// those read before.
struct IndexDefinitionNames {
    QStringList names;
    bool whole = true;
};
[[nodiscard]] IndexDefinitionNames indexDefinitionNamesToCopy(const ReportProfileHandle& profile);

// What a definition dialog that edits the profile's own values and report identifiers can
// change, to tell a change from an OK that changed nothing: every value (texts without
// their trailing blanks, which the server's records do not keep apart) but the form overlay,
// whose reading fetches its picture, and each identifier's name, sequence number and place.
// The index definitions are not part of it.
[[nodiscard]] QStringList definitionValues(const ReportProfileHandle& profile);

} // namespace desk
