#pragma once
// A report profile's whole definition carried from one profile object into another, which
// may be bound to another server: every value, the report identifiers with their sequence
// numbers, the identification criteria, the index definitions with their fields and test
// fields, and the form overlay (its picture fetched from the source's server into the
// cache, so that storing the copy sends it). The copy keeps its own name.
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

namespace desk {

// False when a part could not be read from the source or written into the copy.
[[nodiscard]] bool copyDefinition(qvlink::IReportProfile& from, qvlink::IReportProfile& to);

// What a definition dialog that edits the profile's own values and report identifiers can
// change, to tell a change from an OK that changed nothing: every value (texts without
// their trailing blanks, which the server's records do not keep apart) but the form overlay,
// whose reading fetches its picture, and each identifier's name, sequence number and place.
// The index definitions are not part of it.
[[nodiscard]] QStringList definitionValues(qvlink::IReportProfile& profile);

} // namespace desk
