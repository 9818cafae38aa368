// The object map and the type library of libqvlink.so, and its four exports.
//
// Module start-up: the object map and the lock count are static data of this library,
// and POSIX sockets need no start-up, so loading the library cannot fail the way the
// socket initialisation of the original platform could. The MFC profile settings the
// original start-up prepared are read by nothing in this library and are not kept.
#include "qvlink/automation/AccessGroup.h"
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CExportField.h"
#include "qvlink/automation/CExportTemplate.h"
#include "qvlink/automation/CImageMapping.h"
#include "qvlink/automation/CIndexDefCollection.h"
#include "qvlink/automation/CIndexPage.h"
#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/CIndexValueCollection.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CMasterIndexAssignedProfIndex.h"
#include "qvlink/automation/CMasterIndexDef.h"
#include "qvlink/automation/CMasterIndexFld.h"
#include "qvlink/automation/CMasterIndexReport.h"
#include "qvlink/automation/CReportGroupInfo.h"
#include "qvlink/automation/CReportId.h"
#include "qvlink/automation/CReportPage.h"
#include "qvlink/automation/CReportProfile.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CSearchFldCriteria.h"
#include "qvlink/automation/CSecurityField.h"
#include "qvlink/automation/CSecurityFieldValue.h"
#include "qvlink/automation/CSecurityIndex.h"
#include "qvlink/automation/CSecurityIndexCriteria.h"
#include "qvlink/automation/CSecurityIndexInfo.h"
#include "qvlink/automation/CServerInfo.h"
#include "qvlink/automation/CTestFld.h"
#include "qvlink/automation/CUserProfile.h"
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Server.h"

namespace qvlink {

namespace {

// Registration and factory lookup run in this order.
constexpr com::ClassEntry kObjectMap[] = {
    com::coclass<CSecurityIndex>(CLSID_SecurityIndex, "QVLINK.SecurityIndex.1",
                                 "SecurityIndex Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CSecurityIndexInfo>(CLSID_SecurityIndexInfo, "QVLINK.SecurityIndexInfo.1",
                                     "SecurityIndexInfo Class", "both",
                                     com::VersionIndependent::Clsid),
    com::coclass<CSecurityIndexCriteria>(
        CLSID_SecurityIndexCriteria, "QVLINK.SecurityIndexCriteria.1",
        "SecurityIndexCriteria Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CSecurityFieldValue>(CLSID_SecurityFieldValue, "QVLINK.SecurityFieldValue.1",
                                      "SecurityFieldValue Class", "both",
                                      com::VersionIndependent::Clsid),
    com::coclass<CSecurityField>(CLSID_SecurityField, "QVLINK.SecurityField.1",
                                 "SecurityField Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CSupervisorGroup>(CLSID_SupervisorGroup, "QVLINK.SupervisorGroup.1",
                                   "SupervisorGroup Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CSecurityGroup>(CLSID_SecurityGroup, "QVLINK.SecurityGroup.1",
                                 "SecurityGroup Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CReportProfileInfo>(CLSID_ReportProfileInfo, "QVLINK.ReportProfileInfo.1",
                                     "ReportProfileInfo Class", "both",
                                     com::VersionIndependent::Clsid),
    com::coclass<CReportGroupInfo>(CLSID_ReportGroupInfo, "QVLINK.ReportGroupInfo.1",
                                   "ReportGroupInfo Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CMasterIndexAssignedProfIndex>(
        CLSID_MasterIndexAssignedProfIndex, "QVLINK.QV_MstrinxAssignedProfInx.1",
        "QV_MstrinxAssignedProfInx Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CReportId>(CLSID_ReportId, "QVLINK.report_identifier.1", "report_identifier Class",
                            "both", com::VersionIndependent::Clsid),
    com::coclass<CTestFld>(CLSID_TestFld, "QVLINK.test_field.1", "test_field Class", "both",
                           com::VersionIndependent::Clsid),
    com::coclass<CReportProfile>(CLSID_ReportProfile, "QVLINK.ReportProfile.1",
                                 "ReportProfile Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CImageMapping>(CLSID_ImageMapping, "QVLINK.image_mapping.1", "image_mapping Class",
                                "both", com::VersionIndependent::Clsid),
    com::coclass<CExportTestField>(CLSID_ExportTestField, kProgIdExportTestField,
                                   "export_test_field Class", "both",
                                   com::VersionIndependent::Clsid),
    com::coclass<CExportField>(CLSID_ExportField, kProgIdExportField, "export_field Class", "both",
                               com::VersionIndependent::Clsid),
    com::coclass<CExportTemplate>(CLSID_ExportTemplate, kProgIdExportTemplate,
                                  "export_template Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CUserProfile>(CLSID_UserProfile, "QVLINK.user_profile.1", "user_profile Class",
                               "both", com::VersionIndependent::Clsid),
    com::coclass<CMasterIndexReport>(CLSID_MasterIndexReport, "QVLINK.master_index_report.1",
                                     "master_index_report Class", "both",
                                     com::VersionIndependent::Clsid),
    com::coclass<CMasterIndexDef>(CLSID_MasterIndexDef, "QVLINK.master_index_def.1",
                                  "master_index_def Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CMasterIndexFld>(CLSID_MasterIndexFld, "QVBASE.master_index_field.1",
                                  "master_index_field Class", "Apartment",
                                  com::VersionIndependent::Clsid),
    com::coclass<CIndexValueCollection>(CLSID_IndexValueCollection, "QVBASE.IndexValueCollection.1",
                                        "IndexValueCollection Class", "Apartment",
                                        com::VersionIndependent::Clsid),
    com::coclass<CIndexDefCollection>(CLSID_IndexDefCollection, "QVBASE.IndexDefCollection.1",
                                      "IndexDefCollection Class", "Apartment",
                                      com::VersionIndependent::Clsid),
    com::coclass<CSearchCriteriaCollection>(
        CLSID_SearchCriteriaCollection, "QVBASE.SearchCriteriaCollection.1",
        "SearchCriteriaCollection Class", "both", com::VersionIndependent::Clsid),
    com::coclass<CSearchFldCriteria>(CLSID_SearchFldCriteria, "QVBASE.search_field_criteria.1",
                                     "search_field_criteria Class", "Apartment",
                                     com::VersionIndependent::Clsid),
    com::coclass<CIndexVal>(CLSID_IndexVal, "QVBASE.index_value.1", "index_value Class",
                            "Apartment", com::VersionIndependent::Clsid),
    com::coclass<CIndexPage>(CLSID_IndexPage, "QVBASE.index_page.1", "index_page Class",
                             "Apartment", com::VersionIndependent::Clsid),
    com::coclass<CReportPage>(CLSID_ReportPage, "QVBASE.report_page.1", "report_page Class",
                              "Apartment", com::VersionIndependent::Clsid),
    com::coclass<CClient>(CLSID_Client, "QVBASE.Client.1", "Client Class", "Apartment",
                          com::VersionIndependent::CurVer),
    com::coclass<CLogonDefaults>(CLSID_LogonDefaults, "LogonDefaults.LogonDefaults.1",
                                 "LogonDefaults Class", "Apartment",
                                 com::VersionIndependent::CurVer),
    com::coclass<CServerInfo>(CLSID_ServerInfo, "ServerInfo.ServerInfo.1", "ServerInfo Class",
                              "Apartment", com::VersionIndependent::CurVer),
};

// Names each interface of the type library beside its IID. The order is independent of kObjectMap,
// so an index into one array means nothing in the other: IClient stands first here, while CClient
// is near the end there. The list is also longer, 40 interfaces against 31 classes, because some
// interfaces have no class entry of their name. IImportProfile is one: the map above offers no
// CLSID for it, so a program has to reach such an object through another one. A new interface
// therefore needs its line here even when no class entry is added above.
constexpr com::InterfaceEntry kInterfaces[] = {
    {IID_IClient, "IClient"},
    {IID_IReportVersion, "IReportVersion"},
    {IID_IIndexDef, "IIndexDef"},
    {IID_IIndexFld, "IIndexFld"},
    {IID_IReportPage, "IReportPage"},
    {IID_IIndexPage, "IIndexPage"},
    {IID_IIndexVal, "IIndexVal"},
    {IID_ISearchFldCriteria, "ISearchFldCriteria"},
    {IID_ISearchCriteriaCollection, "ISearchCriteriaCollection"},
    {IID_IIndexValueCollection, "IIndexValueCollection"},
    {IID_IIndexDefCollection, "IIndexDefCollection"},
    {IID_IMasterIndexFld, "IMasterIndexFld"},
    {IID_IMasterIndexDef, "IMasterIndexDef"},
    {IID_IMasterIndexReport, "IMasterIndexReport"},
    {IID_IMasterIndexDefCol, "IMasterIndexDefCol"},
    {IID_IMasterIndexRptCol, "IMasterIndexRptCol"},
    {IID_IUserProfile, "IUserProfile"},
    {IID_IImageMapping, "IImageMapping"},
    {IID_IImportProfile, "IImportProfile"},
    {IID_IExportTemplate, "IExportTemplate"},
    {IID_IExportField, "IExportField"},
    {IID_IExportTestField, "IExportTestField"},
    {IID_IReportProfile, "IReportProfile"},
    {IID_IReportCatalog, "IReportCatalog"},
    {IID_ITestFld, "ITestFld"},
    {IID_IReportId, "IReportId"},
    {IID_IMasterIndexAssignedProfIndex, "IMasterIndexAssignedProfIndex"},
    {IID_ILogonDefaults, "ILogonDefaults"},
    {IID_IReportGroupInfo, "IReportGroupInfo"},
    {IID_IReportProfileInfo, "IReportProfileInfo"},
    {IID_IUserProfileInfo, "IUserProfileInfo"},
    {IID_IServerInfo, "IServerInfo"},
    {IID_ISecurityGroup, "ISecurityGroup"},
    {IID_ISupervisorGroup, "ISupervisorGroup"},
    {IID_ISecurityField, "ISecurityField"},
    {IID_ISecurityFieldValue, "ISecurityFieldValue"},
    {IID_ISecurityIndexCriteria, "ISecurityIndexCriteria"},
    {IID_ISecurityIndexInfo, "ISecurityIndexInfo"},
    {IID_ISecurityIndex, "ISecurityIndex"},
    {IID_IUserExpTempList, "IUserExpTempList"},
};

// Joins the library's id, its help text and the interface list into one constant. The initialiser
// is positional, so two neighbouring numbers put in the wrong order would still compile; check
// them against the members of com::TypeLibraryEntry before changing any. 0x409 is the Windows
// language identifier of US English. The interface array is passed without a count beside it, so a
// line added to kInterfaces needs no second number changed here. The array has to be declared
// before this line and must keep static storage, since a constexpr object may refer only to
// objects with a fixed address.
constexpr com::TypeLibraryEntry kTypeLibrary{LIBID_QvLinkLib, kQvLinkLibHelpString, 1, 0,
                                             0x409,           kInterfaces};

// The root of the library's static description: the class array on one side, the type library on
// the other. The type library goes in by address, so kTypeLibrary must live as long as this
// object; both are constants at namespace scope and exist before any code of the library runs.
// Nothing here is built at run time, so there is no start-up order to keep between these tables
// and the static objects of other source files. A class or interface is added in the arrays above,
// and this line stays as it is.
constexpr com::ServerDescription kServer{kObjectMap, &kTypeLibrary};

} // namespace

} // namespace qvlink

// Stands at global scope, outside both namespaces, and so has to spell out qvlink::kServer. The
// name is found although kServer sits in an unnamed namespace, because the members of one are
// visible in the enclosing namespace within the same source file. It would not be found from
// another source file, so this line must stay in the file that holds the tables. Use the macro
// once in the library: a second use would define the same exports again and the link would fail.
// The line takes no semicolon here.
QV_COM_SERVER(qvlink::kServer)
