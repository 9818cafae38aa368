#pragma once
// The QvLink members that store on the server (or delete there), by interface and name as
// the type library declares them: the list the scan of desk/ for stores made outside the
// record store reads, in one place. Members that only build an object in memory
// (CreateSecurityField, AddSecurityCriteria, CreateExportField, ...) store nothing and are
// not listed; the object's Update or Add that sends it is.
#include <string_view>

namespace desk {

inline constexpr std::string_view kStoreMembers[] = {
    // The logon session's own stores and deletions.
    "IClient::AssignSupervisor",
    "IClient::UnassignSupervisor",
    "IClient::ChangePassword",
    "IClient::DeleteImportProfile",
    "IClient::DeleteMasterIndexDef",
    "IClient::DeleteProfileDefaultCmdSecurity",
    "IClient::DeleteReportGroup",
    "IClient::DeleteReportProfile",
    "IClient::DeleteReportVersion",
    "IClient::DeleteSecurityField",
    "IClient::DeleteSecurityFieldValue",
    "IClient::DeleteSecurityGroup",
    "IClient::DeleteSecurityIndex",
    "IClient::DeleteSupervisorGroup",
    "IClient::DeleteUserDefaultCmdSecurity",
    "IClient::DeleteUserProfile",
    "IClient::DeleteUserRptProfileCmdSecurity",
    "IClient::ImportFile",
    "IClient::InsertReportGroup",
    "IClient::RecycleReport",
    "IClient::SetGenDefaultCmdSecurity",
    "IClient::SetProfileDefaultCmdSecurity",
    "IClient::SetUserDefaultCmdSecurity",
    "IClient::SetUserRptProfileCmdSecurity",
    // Records that store themselves.
    "IExportTemplate::Update",
    "IImportProfile::InsertDB",
    "ILogonDefaults::Save",
    "IMasterIndexDef::InsertDB",
    "IReportGroupInfo::Update",
    "IReportProfile::Add",
    "IReportProfile::Update",
    "IReportProfileInfo::Update",
    "IReportVersion::DeleteExportTemplate",
    "ISecurityField::Update",
    "ISecurityFieldValue::Update",
    "ISecurityGroup::Update",
    "ISecurityIndex::Update",
    "ISupervisorGroup::Update",
    "IUserExpTempList::Update",
    "IUserProfile::Add",
    "IUserProfile::Update",
    "IUserProfileInfo::Update",
    // Page notes.
    "IReportPage::SaveAnnotation",
    "IReportPage::DeleteAnnotation",
    "IIndexPage::SaveAnnotation",
    "IIndexPage::DeleteAnnotation",
};

} // namespace desk
