// The requests behind the security objects that read and save themselves: a security
// field, a security field value and a security index with its criteria, kept with the
// session they go through.
#include "qvlink/core/records/CQuivSecurityField.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityIndex.h"
#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

int CQuivSecurityField::Update()
{
    if (!Initialized()) return 0;
    const std::string name = Name();
    const std::string description = Description();
    return Session()->UpdateSecurityField(name.c_str(), description.c_str());
}

int CQuivSecurityFieldValue::Update(const char* owner, const char* oldValue)
{
    if (!Initialized()) return 0;
    return Session()->UpdateSecurityFieldValue(owner, name_.c_str(), oldValue, value_.c_str());
}

bool CQuivSecurityIndex::Load()
{
    if (criteria_) return true;
    if (!Initialized() || Owner().empty() || ReportName().empty() || IndexNumber() == -1)
        return false;
    criteria_ = Session()->RetrieveSecurityIndexCriteria(Owner(), ReportName(), IndexNumber());
    cursor_ = 0;
    firstCalled_ = false;
    return criteria_.has_value();
}

int CQuivSecurityIndex::Update()
{
    // A list emptied by RemoveAll counts as read even before a session is bound.
    if (!Initialized() || !Load()) return 0;
    const std::string owner = Owner();
    const std::string profile = ReportName();
    return Session()->UpdateSecurityIndex(owner.c_str(), profile.c_str(), IndexNumber(),
                                          &*criteria_);
}

} // namespace qvlink
