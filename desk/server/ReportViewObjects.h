#pragma once
// The library's objects behind the report window's handles, for the code that still passes
// them on as pointers while it moves to the handles. A pointer given here is to a declared
// interface only: its members cannot be called where the library is not included.
#include "desk/server/Handles.h"

namespace desk {

// Null for an empty handle. The handle keeps the object: the pointer is good while it lives.
[[nodiscard]] qvlink::IReportVersion* reportVersionObject(const ReportVersionHandle& version);
[[nodiscard]] qvlink::IReportProfile* reportProfileObject(const ReportProfileHandle& profile);
[[nodiscard]] qvlink::ISearchCriteriaCollection*
searchCriteriaObject(const SearchCriteriaCollectionHandle& criteria);

// The handle of an object given as a pointer; empty for null.
[[nodiscard]] ReportVersionHandle reportVersionHandle(qvlink::IReportVersion* version);
[[nodiscard]] ReportProfileHandle reportProfileHandle(qvlink::IReportProfile* profile);

} // namespace desk
