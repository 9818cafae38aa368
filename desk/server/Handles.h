/*
 * Gives windows a distinct handle type for each QvLink interface, so that a handle of one kind
 * can't be passed where another is expected, though each keeps its object as the same IUnknown
 * pointer. An incomplete interface is enough to make, copy, compare and reset a handle, because
 * nothing in Handle needs the interface's size or members. Taking the object out is different:
 * HandleAccess casts from IUnknown down to the interface, so a source that does so has to include
 * the type library first.
 */
#pragma once
// The handles a window holds QvLink's objects by, one a kind of object. The interfaces are
// declared here, never defined: a window can keep and pass an object but not call it.
#include "desk/server/Handle.h"

namespace qvlink {
// Declared like the others but given no handle alias below: CallRoute carries the logon as a plain
// pointer to it.
struct IClient;
struct IServerInfo;
struct IReportProfileInfo;
// The namespace has to match the type library's. Declared elsewhere, the name would be another
// type, and objectIn() would give a pointer that the gateway's calls don't accept.
struct IReportProfile;
struct IReportId;
struct IIndexDef;
struct IIndexFld;
struct ITestFld;
struct IIndexDefCollection;
struct IImageMapping;
struct IImportProfile;
struct IMasterIndexFld;
struct IMasterIndexAssignedProfIndex;
struct IMasterIndexReport;
struct IMasterIndexDef;
struct IMasterIndexDefCol;
struct IMasterIndexRptCol;
struct IExportTemplate;
struct IExportField;
struct IExportTestField;
// FailureBox.h declares this one too. Repeating a forward declaration is harmless, so neither
// header has to include the other.
struct IReportVersion;
struct IReportPage;
struct IIndexPage;
struct IIndexVal;
struct IIndexValueCollection;
struct ISearchFldCriteria;
// A window passes this collection's handle to identificationCriteriaOf() and
// addIdentificationCriterion(), which take the object out and make the calls.
struct ISearchCriteriaCollection;
struct IReportCatalog;
struct ISecurityGroup;
struct ISupervisorGroup;
struct ISecurityField;
struct ISecurityFieldValue;
struct ISecurityIndex;
struct ISecurityIndexCriteria;
struct ISecurityIndexInfo;
struct IUserProfile;
struct IUserProfileInfo;
struct IReportGroupInfo;
struct ILogonDefaults;
struct IUserExpTempList;
} // namespace qvlink

namespace desk {

using ServerInfoHandle = Handle<qvlink::IServerInfo>;
using ReportProfileInfoHandle = Handle<qvlink::IReportProfileInfo>;
using ReportProfileHandle = Handle<qvlink::IReportProfile>;
using ReportIdHandle = Handle<qvlink::IReportId>;
using IndexDefHandle = Handle<qvlink::IIndexDef>;
using IndexFldHandle = Handle<qvlink::IIndexFld>;
using TestFldHandle = Handle<qvlink::ITestFld>;
using IndexDefCollectionHandle = Handle<qvlink::IIndexDefCollection>;
using ImageMappingHandle = Handle<qvlink::IImageMapping>;
using ImportProfileHandle = Handle<qvlink::IImportProfile>;
using MasterIndexFldHandle = Handle<qvlink::IMasterIndexFld>;
using MasterIndexAssignedProfIndexHandle = Handle<qvlink::IMasterIndexAssignedProfIndex>;
using MasterIndexReportHandle = Handle<qvlink::IMasterIndexReport>;
using MasterIndexDefHandle = Handle<qvlink::IMasterIndexDef>;
using MasterIndexDefColHandle = Handle<qvlink::IMasterIndexDefCol>;
using MasterIndexRptColHandle = Handle<qvlink::IMasterIndexRptCol>;
using ExportTemplateHandle = Handle<qvlink::IExportTemplate>;
using ExportFieldHandle = Handle<qvlink::IExportField>;
using ExportTestFieldHandle = Handle<qvlink::IExportTestField>;
using ReportVersionHandle = Handle<qvlink::IReportVersion>;
using ReportPageHandle = Handle<qvlink::IReportPage>;
using IndexPageHandle = Handle<qvlink::IIndexPage>;
using IndexValHandle = Handle<qvlink::IIndexVal>;
using IndexValueCollectionHandle = Handle<qvlink::IIndexValueCollection>;
using SearchFldCriteriaHandle = Handle<qvlink::ISearchFldCriteria>;
using SearchCriteriaCollectionHandle = Handle<qvlink::ISearchCriteriaCollection>;
using ReportCatalogHandle = Handle<qvlink::IReportCatalog>;
using SecurityGroupHandle = Handle<qvlink::ISecurityGroup>;
using SupervisorGroupHandle = Handle<qvlink::ISupervisorGroup>;
using SecurityFieldHandle = Handle<qvlink::ISecurityField>;
using SecurityFieldValueHandle = Handle<qvlink::ISecurityFieldValue>;
using SecurityIndexHandle = Handle<qvlink::ISecurityIndex>;
using SecurityIndexCriteriaHandle = Handle<qvlink::ISecurityIndexCriteria>;
using SecurityIndexInfoHandle = Handle<qvlink::ISecurityIndexInfo>;
using UserProfileHandle = Handle<qvlink::IUserProfile>;
using UserProfileInfoHandle = Handle<qvlink::IUserProfileInfo>;
using ReportGroupInfoHandle = Handle<qvlink::IReportGroupInfo>;
using LogonDefaultsHandle = Handle<qvlink::ILogonDefaults>;
using UserExpTempListHandle = Handle<qvlink::IUserExpTempList>;

} // namespace desk
