#pragma once
// MasterIndexReport: one match of a master index search. The Client binds it to an entry
// of its cached match page, which it keeps alive. Unbound, texts read " " and numbers 0.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"

#include <memory>

namespace qvlink {

class CMasterIndexReport : public com::Object<CMasterIndexReport, IMasterIndexReport,
                                              com::SupportErrorInfoFor<IMasterIndexReport>> {
public:
    bool Bind(std::shared_ptr<CQuivMasterIndexRpt> match);

    HRESULT get_DateOfCatalog(BSTR* value) override;
    HRESULT get_TimeOfCatalog(BSTR* value) override;
    HRESULT get_ReportDate(BSTR* value) override;
    HRESULT get_ReportTime(BSTR* value) override;
    HRESULT get_profile(BSTR* value) override;
    HRESULT get_Version(std::int32_t* value) override;
    HRESULT get_FileSize(std::int32_t* value) override;
    HRESULT get_MasterXID(BSTR* value) override;
    HRESULT get_IndexNumber(std::int32_t* value) override;
    HRESULT get_PageNo(std::int32_t* value) override;
    HRESULT get_QueryResults(BSTR* value) override;

private:
    using GetText = std::string (CQuivMasterIndexRpt::*)() const;
    HRESULT Get(BSTR* value, GetText get);

    std::shared_ptr<CQuivMasterIndexRpt> match_;
};

} // namespace qvlink
