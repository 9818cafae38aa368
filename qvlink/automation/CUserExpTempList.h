#pragma once
// UserExpTempList: the export templates the logged-on user has chosen for the report
// profile of an open version, read whole from the server, changed locally and sent back
// whole by Update, which replaces the user's list for that profile on the server.
#include "qvlink/automation/QvLinkUsers.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvlink {

class CQuivReport;

class CUserExpTempList : public com::Object<CUserExpTempList, IUserExpTempList,
                                            com::SupportErrorInfoFor<IUserExpTempList>> {
public:
    // The most entries a list holds (the slots of the request that saves it).
    static constexpr std::size_t kMaxEntries = 1000;
    // Entries per request of the read.
    static constexpr std::int32_t kBatch = 100;

    // False without a report connection.
    bool Bind(SessionRef session, std::shared_ptr<CQuivReport> report, std::string userId);

    HRESULT GetFirstExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                   std::int32_t* piStat) override;
    HRESULT GetNextExportTemplate(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                  std::int32_t* piStat) override;
    HRESULT AssignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) override;
    HRESULT UnassignExportTemplate(BSTR bstrExportTemplateName, std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;

private:
    // The whole list, batch after batch from the last name held until a batch brings no
    // new name or the list is full; nothing when a request fails.
    std::optional<std::vector<CQuivExpTempInfo>> ReadList() const;
    // Stores the entry under the cursor; false when the cursor is past the list.
    bool Give(VARIANT* name, VARIANT* number) const;

    SessionRef session_;
    std::shared_ptr<CQuivReport> report_;
    std::string userId_;
    // Absent until read, or after a failed read: no member then treats it as empty.
    std::optional<std::vector<CQuivExpTempInfo>> list_;
    std::size_t cursor_ = 0;
    bool valid_ = false;
};

} // namespace qvlink
