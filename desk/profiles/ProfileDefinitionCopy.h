#pragma once
// A report profile's whole definition carried from one profile object into another, which
// may be bound to another server: every value, the report identifiers with their sequence
// numbers, the identification criteria, the index definitions with their fields and test
// fields, and the form overlay (its picture fetched from the source's server into the
// cache, so that storing the copy sends it). The copy keeps its own name.
#include "desk/server/Handles.h"

namespace desk {

// False when a part could not be read from the source or written into the copy.
[[nodiscard]] bool copyDefinition(const ReportProfileHandle& from, const ReportProfileHandle& to);

} // namespace desk
