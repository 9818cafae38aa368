#include "desk/server/ReportLensObjects.h"

#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

com::IDispatch* lensObjectOf(const ReportVersionHandle& version)
{
    return objectIn(version);
}

com::IDispatch* lensObjectOf(const SearchCriteriaCollectionHandle& criteria)
{
    return objectIn(criteria);
}

com::IDispatch* lensObjectOf(const ReportProfileHandle& profile)
{
    return objectIn(profile);
}

com::IDispatch* lensObjectOf(const ExportTemplateHandle& exportTemplate)
{
    return objectIn(exportTemplate);
}

namespace {

template <class Object> Handle<Object> heldAs(com::IDispatch* held)
{
    com::ComPtr<Object> object;
    if (held) (void)held->QueryInterface(com::uuidof<Object>(), object.outVoid());
    return handleOf(object);
}

} // namespace

ReportProfileHandle reportProfileOfLens(com::IDispatch* held)
{
    return heldAs<qvlink::IReportProfile>(held);
}

ExportTemplateHandle exportTemplateOfLens(com::IDispatch* held)
{
    return heldAs<qvlink::IExportTemplate>(held);
}

} // namespace desk
