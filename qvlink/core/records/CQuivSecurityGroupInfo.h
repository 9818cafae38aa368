#pragma once
// A security group (page access group) as the group list shows it.
#include "qvlink/core/records/GroupInfo.h"

namespace qvlink {

class CQuivSecurityGroupInfo : public GroupInfo {
public:
    using GroupInfo::GroupInfo;
};

} // namespace qvlink
