#pragma once
// ReportGroupInfo: one report group with the report profiles and the users assigned to
// it. Both lists are read from the server on first use, changed here and sent together,
// whole, by Update.
#include "qvlink/automation/AssignedNames.h"
#include "qvlink/automation/QvLinkUsers.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivGroup.h"

#include <memory>

namespace qvlink {

class CReportGroupInfo : public com::Object<CReportGroupInfo, IReportGroupInfo,
                                            com::SupportErrorInfoFor<IReportGroupInfo>> {
public:
    // A group the object owns: one found by name, or (`created`) a new one that is not on
    // the server yet, whose lists start empty without a read.
    void Bind(SessionRef session, std::unique_ptr<CQuivGroup> group, bool created = false);
    // An element of the Client's report group page, which it keeps alive.
    void BindElement(SessionRef session, std::shared_ptr<CQuivGroup> element);

    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT GetFirstReportProfileName(VARIANT* pvarReportProfileName, std::int32_t* istat) override;
    HRESULT GetNextReportProfileName(VARIANT* pvarReportProfileName, std::int32_t* istat) override;
    HRESULT GetFirstUserID(VARIANT* pvarUserID, std::int32_t* istat) override;
    HRESULT GetNextUserID(VARIANT* pvarUserID, std::int32_t* istat) override;
    HRESULT AssignUser(BSTR UserID, std::int32_t* istat) override;
    HRESULT UnassignUser(BSTR UserID, std::int32_t* istat) override;
    HRESULT AssignReportProfile(BSTR ProfileName, std::int32_t* istat) override;
    HRESULT UnassignReportProfile(BSTR ProfileName, std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;

private:
    template <class F> HRESULT GroupMember(std::int32_t* istat, F&& body);
    HRESULT First(AssignedNames& list, VARIANT* out, std::int32_t* istat);
    HRESULT Next(AssignedNames& list, VARIANT* out, std::int32_t* istat);
    HRESULT Assign(AssignedNames& list, BSTR name, std::int32_t* istat);
    HRESULT Unassign(AssignedNames& list, BSTR name, std::int32_t* istat);
    std::optional<std::vector<std::string>> FetchProfiles(const std::string& start);
    std::optional<std::vector<std::string>> FetchUsers(const std::string& start);

    SessionRef session_;
    Wrapped<CQuivGroup> group_;
    AssignedNames profiles_{[this](const std::string& start) { return FetchProfiles(start); }};
    AssignedNames users_{[this](const std::string& start) { return FetchUsers(start); }};
};

} // namespace qvlink
