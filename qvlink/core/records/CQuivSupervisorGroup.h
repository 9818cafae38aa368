#pragma once
// A supervisor group (user access group) with the users that belong to it.
#include "qvlink/core/records/MemberGroup.h"

#include <string_view>

namespace qvlink {

class CQuivSupervisorGroup : public MemberGroup {
public:
    CQuivSupervisorGroup() : MemberGroup(Kind::Supervisor) {}
    // The name is trimmed, the description kept as given.
    explicit CQuivSupervisorGroup(std::string_view name, std::string_view description = {})
        : MemberGroup(Kind::Supervisor, name, description)
    {
    }
};

} // namespace qvlink
