#pragma once
// The QvLink members that store on the server (or delete there), by interface and name as
// the type library declares them: the lists the scan of desk/ for stores made outside the
// record store reads, in one place. Members that only build an object in memory
// (CreateSecurityField, AddSecurityCriteria, CreateExportField, ...) store nothing and are
// not listed; the object's Update or Add that sends it is.
//
// A store is of one of two kinds:
// - a record's edit sends values a dialog loaded and changed, which another client may have
//   changed meanwhile: it is called only from a record store's kind (RecordStore*.h/.cpp,
//   desk/server/RecordStore.h), which reads the record again and merges before it writes;
// - an action sends no record (a deletion, a password, a file, a move of one name): there is
//   nothing loaded to compare, and it is called only through storeAction (StoreAction.h).
#include <string_view>

namespace desk {

inline constexpr std::string_view kRecordEditMembers[] = {
    // The command security records: each sets a whole record of permissions another
    // administrator may have changed since the dialog read it.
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
    "IReportProfile::Update",
    "IReportProfileInfo::Update",
    "ISecurityField::Update",
    "ISecurityFieldValue::Update",
    "ISecurityGroup::Update",
    "ISecurityIndex::Update",
    "ISupervisorGroup::Update",
    "IUserExpTempList::Update",
    "IUserProfile::Update",
    "IUserProfileInfo::Update",
    // A server's registration is kept by the library on this machine, not by the server, but
    // every program of the machine shares it: another may have changed it meanwhile.
    "IServerInfo::Update",
    // A page's note: its text replaces the note another user may have written meanwhile.
    "IReportPage::SaveAnnotation",
    "IIndexPage::SaveAnnotation",
};

inline constexpr std::string_view kStoreActionMembers[] = {
    // Moves of one name: each adds or removes one pair, whatever else the record holds.
    "IClient::AssignSupervisor",
    "IClient::UnassignSupervisor",
    // A new report group sends a name and a profile, not a record loaded before.
    "IClient::InsertReportGroup",
    // New records whose name the store itself guards: a user id, a server name or a report
    // profile's name another client took meanwhile is refused ("User Profile already
    // exists"; a profile's with status 45, "Report Profile already exists"), never written
    // over, so there is nothing to compare. A report profile stored over one of its name is an
    // Update, which the report window's record store compares first.
    "IUserProfile::Add",
    "IServerInfo::Add",
    "IReportProfile::Add",
    "IClient::ChangePassword",
    "IClient::ImportFile",
    "IClient::RecycleReport",
    // Deletions.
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
    "IClient::RemoveServer",
    "IReportVersion::DeleteExportTemplate",
    "IReportPage::DeleteAnnotation",
    "IIndexPage::DeleteAnnotation",
};

} // namespace desk
