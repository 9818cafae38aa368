#pragma once
// ReportProfileInfo: one report profile and the report groups it is assigned to. The
// group list is read from the server page by page and then changed locally; Update sends
// the whole list back, replacing every assignment the profile has on the server.
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivProfile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvlink {

class CReportProfileInfo : public com::Object<CReportProfileInfo, IReportProfileInfo,
                                              com::SupportErrorInfoFor<IReportProfileInfo>> {
public:
    // A fetched copy the object owns, or an element of the Client's profile page.
    void Bind(SessionRef session, std::unique_ptr<CQuivProfile> profile);
    void BindElement(SessionRef session, std::shared_ptr<CQuivProfile> element);

    HRESULT get_Name(BSTR* name) override;
    HRESULT get_Description(BSTR* description) override;
    HRESULT GetFirstGroupName(VARIANT* pvarGroupName, std::int32_t* istat) override;
    HRESULT GetNextGroupName(VARIANT* pvarGroupName, std::int32_t* istat) override;
    HRESULT AssignReportGroup(BSTR GroupName, std::int32_t* istat) override;
    HRESULT UnassignReportGroup(BSTR GroupName, std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;

    // Names per page of the group list request.
    static constexpr std::int32_t kGroupPage = 1000;

private:
    // One page from `start`, inclusive; nothing when the request fails.
    std::optional<std::vector<std::string>> FetchPage(const std::string& start);
    // The first page, as a new list; false (the list as it was) when the request fails.
    bool LoadFirstPage();
    // The page after the list's last name; false when it fails or brings no new name.
    // The names after the last one held: Entries when new names came.
    Fetched LoadNextPage();
    // Every page not read yet; false when a request fails. Changes need the whole list:
    // a list read in part would drop the unread assignments when it is sent back.
    bool LoadWholeList();
    template <class F> HRESULT ProfileMember(std::int32_t* istat, F&& body);

    SessionRef session_;
    Wrapped<CQuivProfile> profile_;
    std::optional<std::vector<std::string>> groups_;
    // The server has no names beyond the list's last one.
    bool complete_ = false;
    std::size_t cursor_ = 0;
    bool started_ = false;
};

} // namespace qvlink
