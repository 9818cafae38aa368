#pragma once
// SecurityGroup and SupervisorGroup: a page access group or a user access group with its
// description and member user ids. The member list is read from the server on first use
// and changed here; Update sends the whole group. Both objects have the same members and
// differ only in the kind of group they hold.
#include "qvlink/automation/QvLinkSecurity.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivSecurityGroup.h"
#include "qvlink/core/records/CQuivSupervisorGroup.h"

#include <memory>

namespace qvlink {

template <class I, class Group>
class CAccessGroup : public com::Object<CAccessGroup<I, Group>, I, com::SupportErrorInfoFor<I>> {
public:
    // False (nothing bound) without a session.
    [[nodiscard]] bool Bind(SessionRef session, std::unique_ptr<Group> group);

    HRESULT get_Name(BSTR* name) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT put_Description(BSTR description) override;
    HRESULT GetFirstMemberName(VARIANT* Member, std::int32_t* plStat) override;
    HRESULT GetNextMemberName(VARIANT* Member, std::int32_t* plStat) override;
    HRESULT AddMember(BSTR Member, std::int32_t* plStat) override;
    HRESULT RemoveMember(BSTR Member, std::int32_t* plStat) override;
    HRESULT Update(std::int32_t* plStat) override;
    HRESULT RemoveAll(std::int32_t* plStat) override;

    // The group, for tests and the Client; null while unbound.
    Group* group() const { return group_.get(); }

private:
    template <class F> HRESULT GroupMember(std::int32_t* plStat, F&& body);
    template <class T, class F> HRESULT GroupGet(T* result, F&& body);

    SessionRef session_;
    Wrapped<Group> group_;
};

using CSecurityGroup = CAccessGroup<ISecurityGroup, CQuivSecurityGroup>;
using CSupervisorGroup = CAccessGroup<ISupervisorGroup, CQuivSupervisorGroup>;

extern template class CAccessGroup<ISecurityGroup, CQuivSecurityGroup>;
extern template class CAccessGroup<ISupervisorGroup, CQuivSupervisorGroup>;

} // namespace qvlink
