#pragma once
// A security group (page access group) with the users that belong to it.
#include "qvlink/core/records/NamedServerObject.h"

namespace qvlink {

class CQuivSecurityGroup : public NamedServerObject {
public:
    using NamedServerObject::NamedServerObject;
};

} // namespace qvlink
