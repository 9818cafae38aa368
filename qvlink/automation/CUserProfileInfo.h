#pragma once
// UserProfileInfo: the report groups assigned to one user. The list is read from the
// server on first use, changed here and sent whole by Update.
#include "qvlink/automation/QvLinkUsers.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivUserProfileInfo.h"

#include <memory>

namespace qvlink {

class CUserProfileInfo : public com::Object<CUserProfileInfo, IUserProfileInfo,
                                            com::SupportErrorInfoFor<IUserProfileInfo>> {
public:
    // The user's object is owned and bound to the session, which the object keeps alive.
    void Bind(SessionRef session, std::unique_ptr<CQuivUserProfileInfo> info);

    HRESULT get_UserID(BSTR* value) override;
    HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) override;
    HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) override;
    HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) override;
    HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;

private:
    // A member that needs the user's object: unbound raises "Object has not been
    // initialized." with HRESULT -1002.
    template <class F> HRESULT InfoMember(std::int32_t* istat, F&& body);

    SessionRef session_;
    std::unique_ptr<CQuivUserProfileInfo> info_;
};

} // namespace qvlink
