#pragma once
// MasterIndexAssignedProfIndex: one report profile index that feeds a master index, held
// counted. Unbound, texts read " " and numbers 0, and puts are ignored.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CMasterIndexAssignedProfileIndex.h"

#include <memory>

namespace qvlink {

class CMasterIndexAssignedProfIndex
    : public com::Object<CMasterIndexAssignedProfIndex, IMasterIndexAssignedProfIndex,
                         com::SupportErrorInfoFor<IMasterIndexAssignedProfIndex>> {
public:
    bool Bind(std::shared_ptr<CMasterIndexAssignedProfileIndex> entry);

    HRESULT get_VersionsToKeep(std::int32_t* value) override;
    HRESULT put_VersionsToKeep(std::int32_t value) override;
    HRESULT get_ProfileName(BSTR* value) override;
    HRESULT put_ProfileName(BSTR value) override;
    HRESULT get_IndexNumber(std::int32_t* value) override;
    HRESULT put_IndexNumber(std::int32_t value) override;

private:
    std::shared_ptr<CMasterIndexAssignedProfileIndex> entry_;
};

} // namespace qvlink
