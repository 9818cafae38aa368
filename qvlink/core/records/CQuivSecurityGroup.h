#pragma once
// A security group (page access group) with the users that belong to it.
#include "qvlink/core/records/MemberGroup.h"

#include <string_view>

namespace qvlink {

class CQuivSecurityGroup : public MemberGroup {
public:
    CQuivSecurityGroup() : MemberGroup(Kind::Security) {}
    // The name is trimmed, the description kept as given.
    explicit CQuivSecurityGroup(std::string_view name, std::string_view description = {})
        : MemberGroup(Kind::Security, name, description)
    {
    }
};

} // namespace qvlink
