/*
 * Gives compile-time constants to code that publishes, registers or creates QvLink's COM objects,
 * so that both sides name a class or interface with the same value. Each coclass has a class
 * identifier and an interface identifier that share a number, which lets either be worked out from
 * the other. A few classes also have a ProgID string, the textual route by which COM finds a class
 * identifier at run time. The using declarations bring the basic COM types into the qvlink
 * namespace, so interface declarations there can write them unqualified. The constants are inline,
 * so including the header in many source files still yields one definition of each.
 */
#pragma once
// The identifiers of QvLink's type library: the library, class and interface identifiers
// and the ProgIDs, and the automation names its interfaces are written in. They are
// fixed: they are registered, and callers compile against them.
#include "qvlink/automation/TypeLibraryUse.h"

#include "platform/com/Guid.h"
#include "platform/com/Variant.h"

namespace qvlink {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::IUnknown;
using com::VARIANT;

// The last eight hex digits carry the numbering and everything before them is the same in all the
// identifiers here. The first four of the eight give the kind: 0000 for the library, 0001 for a
// class, 0002 for an interface. The other four are the entry's position in its list, and are zero
// for the library. Thus 00010003 is the third class and 00020003 the third interface.
inline constexpr com::GUID LIBID_QvLinkLib =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00000000}");
// Descriptive text only: COM finds a type library by its identifier and version number, not by
// this string. The 1.0 here is plain text, so editing it does not alter the version under which a
// library is registered.
inline constexpr const char* kQvLinkLibHelpString = "QvLink 1.0 Type Library";

// Coclasses, in type-library order.
inline constexpr com::CLSID CLSID_Client = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010001}");
// The number in the identifier follows the position in the list, here 2 for the second class.
// Inserting an entry in the middle and renumbering the rest would give existing classes new
// identities, and clients already built would then ask for the wrong class. Add new entries at the
// end.
inline constexpr com::CLSID CLSID_ReportVersion =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010002}");
inline constexpr com::CLSID CLSID_IndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010003}");
inline constexpr com::CLSID CLSID_IndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010004}");
inline constexpr com::CLSID CLSID_ReportPage =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010005}");
inline constexpr com::CLSID CLSID_IndexPage =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010006}");
inline constexpr com::CLSID CLSID_IndexVal =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010007}");
inline constexpr com::CLSID CLSID_SearchFldCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010008}");
inline constexpr com::CLSID CLSID_SearchCriteriaCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010009}");
// Positions are written in hexadecimal, so the tenth class is 000A, directly after 0009.
inline constexpr com::CLSID CLSID_IndexValueCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000A}");
inline constexpr com::CLSID CLSID_IndexDefCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000B}");
inline constexpr com::CLSID CLSID_MasterIndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000C}");
inline constexpr com::CLSID CLSID_MasterIndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000D}");
inline constexpr com::CLSID CLSID_MasterIndexReport =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000E}");
inline constexpr com::CLSID CLSID_MasterIndexDefCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001000F}");
// 0010 is hexadecimal for 16 and follows 000F. Reading it as ten would suggest a clash with the
// entry numbered 000A.
inline constexpr com::CLSID CLSID_MasterIndexRptCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010010}");
inline constexpr com::CLSID CLSID_UserProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010011}");
inline constexpr com::CLSID CLSID_ImageMapping =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010012}");
inline constexpr com::CLSID CLSID_ImportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010013}");
inline constexpr com::CLSID CLSID_ExportTemplate =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010014}");
inline constexpr com::CLSID CLSID_ExportField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010015}");
inline constexpr com::CLSID CLSID_ExportTestField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010016}");
inline constexpr com::CLSID CLSID_ReportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010017}");
inline constexpr com::CLSID CLSID_ReportCatalog =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010018}");
inline constexpr com::CLSID CLSID_TestFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010019}");
inline constexpr com::CLSID CLSID_ReportId =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001A}");
inline constexpr com::CLSID CLSID_MasterIndexAssignedProfIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001B}");
inline constexpr com::CLSID CLSID_LogonDefaults =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001C}");
inline constexpr com::CLSID CLSID_ReportGroupInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001D}");
inline constexpr com::CLSID CLSID_ReportProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001E}");
inline constexpr com::CLSID CLSID_UserProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0001001F}");
inline constexpr com::CLSID CLSID_ServerInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010020}");
inline constexpr com::CLSID CLSID_SecurityGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010021}");
inline constexpr com::CLSID CLSID_SupervisorGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010022}");
inline constexpr com::CLSID CLSID_SecurityField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010023}");
inline constexpr com::CLSID CLSID_SecurityFieldValue =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010024}");
// This class and the two after it have similar names and identifiers that differ only in the last
// digit: 25, 26 and 27. All are constants of one type, so the compiler accepts one in place of
// another and the mistake shows up only at run time.
inline constexpr com::CLSID CLSID_SecurityIndexCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010025}");
inline constexpr com::CLSID CLSID_SecurityIndexInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010026}");
inline constexpr com::CLSID CLSID_SecurityIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010027}");
// Hexadecimal 28 is 40, the number of classes in the list. The next unused position is 0029, and a
// class added there needs an interface with the same position.
inline constexpr com::CLSID CLSID_UserExpTempList =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00010028}");

// Their interfaces, in the same order.
inline constexpr com::IID IID_IClient = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020001}");
// To get from a class to its interface, change 0001 to 0002 and keep the position: class 00010002
// pairs with interface 00020002. Under COM's rules an interface identifier also stands for an
// exact set of methods in an exact order. Changing a published interface's methods therefore calls
// for a new identifier, or old callers would call through the wrong slots.
inline constexpr com::IID IID_IReportVersion =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020002}");
inline constexpr com::IID IID_IIndexDef = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020003}");
inline constexpr com::IID IID_IIndexFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020004}");
inline constexpr com::IID IID_IReportPage = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020005}");
inline constexpr com::IID IID_IIndexPage = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020006}");
inline constexpr com::IID IID_IIndexVal = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020007}");
inline constexpr com::IID IID_ISearchFldCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020008}");
inline constexpr com::IID IID_ISearchCriteriaCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020009}");
// The pairing holds past nine as well: 0002000A here matches class 0001000A.
inline constexpr com::IID IID_IIndexValueCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000A}");
inline constexpr com::IID IID_IIndexDefCollection =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000B}");
inline constexpr com::IID IID_IMasterIndexFld =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000C}");
inline constexpr com::IID IID_IMasterIndexDef =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000D}");
inline constexpr com::IID IID_IMasterIndexReport =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000E}");
inline constexpr com::IID IID_IMasterIndexDefCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002000F}");
inline constexpr com::IID IID_IMasterIndexRptCol =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020010}");
inline constexpr com::IID IID_IUserProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020011}");
inline constexpr com::IID IID_IImageMapping =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020012}");
inline constexpr com::IID IID_IImportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020013}");
inline constexpr com::IID IID_IExportTemplate =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020014}");
inline constexpr com::IID IID_IExportField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020015}");
inline constexpr com::IID IID_IExportTestField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020016}");
inline constexpr com::IID IID_IReportProfile =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020017}");
inline constexpr com::IID IID_IReportCatalog =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020018}");
inline constexpr com::IID IID_ITestFld = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020019}");
inline constexpr com::IID IID_IReportId = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001A}");
inline constexpr com::IID IID_IMasterIndexAssignedProfIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001B}");
inline constexpr com::IID IID_ILogonDefaults =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001C}");
inline constexpr com::IID IID_IReportGroupInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001D}");
// Not the same interface as IID_IReportProfile, which is 0017 while this is 001E. The user profile
// pair is split the same way, 0011 and 001F.
inline constexpr com::IID IID_IReportProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001E}");
inline constexpr com::IID IID_IUserProfileInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E0002001F}");
inline constexpr com::IID IID_IServerInfo = com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020020}");
inline constexpr com::IID IID_ISecurityGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020021}");
inline constexpr com::IID IID_ISupervisorGroup =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020022}");
inline constexpr com::IID IID_ISecurityField =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020023}");
inline constexpr com::IID IID_ISecurityFieldValue =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020024}");
inline constexpr com::IID IID_ISecurityIndexCriteria =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020025}");
inline constexpr com::IID IID_ISecurityIndexInfo =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020026}");
inline constexpr com::IID IID_ISecurityIndex =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020027}");
// Ends at 0028 like the class list. If the two lists ever end at different positions, an entry has
// been added to one and not the other.
inline constexpr com::IID IID_IUserExpTempList =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E00020028}");
// ProgIDs of the classes QvDesk and the tests create.
inline constexpr const char* kProgIdClient = "QVBASE.Client.1";
// The ProgIDs share no common prefix, so one cannot be built from a class name and has to be taken
// from its constant. By COM convention the final .1 is the version of the class, and the same text
// without it is a separate ProgID that needs its own registration.
inline constexpr const char* kProgIdServerInfo = "ServerInfo.ServerInfo.1";
// The underscore spelling differs from the ExportTemplate form used in the identifier names. The
// string has to match the registered ProgID, so bringing it into line with those names would make
// the lookup fail.
inline constexpr const char* kProgIdExportTemplate = "QVLINK.export_template.1";
inline constexpr const char* kProgIdExportField = "QVLINK.export_field.1";
// Five of the forty classes have a ProgID here. For the others this header offers only the class
// identifier. These constants are character pointers, so compare their text and not the pointers
// with ==.
inline constexpr const char* kProgIdExportTestField = "QVLINK.export_test_field.1";

} // namespace qvlink
