/*
 * Passes library objects between handles and the viewer control. Outward, the pointer a handle
 * holds is given as its IDispatch base; inward, the object is asked for its interface, since an
 * IDispatch does not tell what it is.
 */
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

template <class Object> Handle<Object> lensObjectAs(com::IDispatch* lensObject)
{
    com::ComPtr<Object> object;
    // The result can be dropped: a failed query leaves `object` null, as a null `lensObject` does,
    // and either gives the empty handle.
    if (lensObject) (void)lensObject->QueryInterface(com::uuidof<Object>(), object.outVoid());
    return handleOf(object);
}

} // namespace

ReportProfileHandle reportProfileOfLens(com::IDispatch* lensObject)
{
    return lensObjectAs<qvlink::IReportProfile>(lensObject);
}

ExportTemplateHandle exportTemplateOfLens(com::IDispatch* lensObject)
{
    return lensObjectAs<qvlink::IExportTemplate>(lensObject);
}

} // namespace desk
