#pragma once
// A security field: a named kind of value (a department, a region, ...) that security
// indexes compare index fields with.
#include "qvlink/core/records/NamedServerObject.h"

namespace qvlink {

class CQuivSecurityField : public NamedServerObject {
public:
    using NamedServerObject::NamedServerObject;

    // Saves the name and description: the server's answer, 1 or 0; 0 when not initialized.
    int Update();
};

} // namespace qvlink
