#pragma once
// A supervisor group (user access group) with the users that belong to it.
#include "qvlink/core/records/NamedServerObject.h"

namespace qvlink {

class CQuivSupervisorGroup : public NamedServerObject {
public:
    using NamedServerObject::NamedServerObject;
};

} // namespace qvlink
