#pragma once
// ReportId: one report identification field of a report profile's definition. It works
// on the profile's own entry, so a change through it is the profile's; it holds the entry
// counted, so an entry the profile has deleted stays a harmless detached copy.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivReportIdentifier.h"

#include <memory>

namespace qvlink {

class CReportId : public com::Object<CReportId, IReportId, com::SupportErrorInfoFor<IReportId>> {
public:
    // False (and the object stays unbound) for no entry.
    bool Bind(std::shared_ptr<CQuivReportIdentifier> entry);

    HRESULT get_IDName(BSTR* value) override;
    HRESULT put_IDName(BSTR value) override;
    HRESULT get_SequenceNum(std::int32_t* value) override;
    HRESULT put_SequenceNum(std::int32_t value) override;
    HRESULT get_Row(std::int32_t* value) override;
    HRESULT put_Row(std::int32_t value) override;
    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Length(std::int32_t* value) override;
    HRESULT put_Length(std::int32_t value) override;

private:
    std::shared_ptr<CQuivReportIdentifier> entry_;
};

} // namespace qvlink
