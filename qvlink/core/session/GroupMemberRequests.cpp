// The requests behind a group's member list, kept with the session they go through.
#include "qvlink/core/records/MemberGroup.h"
#include "qvlink/core/session/CQuivClient.h"

#include <limits>

namespace qvlink {

bool MemberGroup::Load()
{
    if (members_) return true;
    if (!Initialized() || Name().empty()) return false;
    // The whole list: the walk continues from the last member until a page brings nothing
    // new, so no page size of the server's can cut it short.
    constexpr std::int32_t kAll = std::numeric_limits<std::int32_t>::max();
    CQuivClient& s = *Session();
    members_ = kind_ == Kind::Security ? s.RetrieveSecurityGroupMembers(Name(), {}, 1, 1, kAll)
                                       : s.RetrieveSupervisorGroupMembers(Name(), {}, 1, 1, kAll);
    cursor_ = 0;
    firstCalled_ = false;
    return members_.has_value();
}

int MemberGroup::Update()
{
    if (!Load()) return 0;
    const std::string name = Name();
    const std::string description = Description();
    CQuivClient& s = *Session();
    return kind_ == Kind::Security
               ? s.UpdateSecurityGroup(name.c_str(), description.c_str(), &*members_)
               : s.UpdateSupervisorGroup(name.c_str(), description.c_str(), &*members_);
}

} // namespace qvlink
