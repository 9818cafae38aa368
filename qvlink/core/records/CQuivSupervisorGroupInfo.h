#pragma once
// A supervisor group (user access group) as the group list shows it.
#include "qvlink/core/records/GroupInfo.h"

namespace qvlink {

class CQuivSupervisorGroupInfo : public GroupInfo {
public:
    using GroupInfo::GroupInfo;
};

} // namespace qvlink
