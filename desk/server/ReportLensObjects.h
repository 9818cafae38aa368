#pragma once
// The library's objects as the viewer control takes them: each as an IDispatch, which the
// control reaches through its own calls. A window hands the control what it holds by handle
// without reaching the object's members itself.
#include "desk/server/Handles.h"

namespace com {
struct IDispatch;
} // namespace com

namespace desk {

// Null for an empty handle. The handle keeps the object: the pointer is good while it lives.
[[nodiscard]] com::IDispatch* lensObjectOf(const ReportVersionHandle& version);
[[nodiscard]] com::IDispatch* lensObjectOf(const SearchCriteriaCollectionHandle& criteria);
[[nodiscard]] com::IDispatch* lensObjectOf(const ReportProfileHandle& profile);
[[nodiscard]] com::IDispatch* lensObjectOf(const ExportTemplateHandle& exportTemplate);

// What the control holds, as the object it is: an empty handle when it holds nothing or
// something else.
[[nodiscard]] ReportProfileHandle reportProfileOfLens(com::IDispatch* lensObject);
[[nodiscard]] ExportTemplateHandle exportTemplateOfLens(com::IDispatch* lensObject);

} // namespace desk
