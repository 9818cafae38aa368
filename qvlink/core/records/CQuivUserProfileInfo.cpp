#include "qvlink/core/records/CQuivUserProfileInfo.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CQuivUserProfileInfo::CQuivUserProfileInfo(std::string_view userId) : userId_(trimRight(userId)) {}

CQuivUserProfileInfo& CQuivUserProfileInfo::operator=(const CQuivUserProfileInfo& other)
{
    userId_ = other.userId_;
    return *this;
}

void CQuivUserProfileInfo::UserID(std::string_view v)
{
    userId_ = trimRight(v);
}

} // namespace qvlink
