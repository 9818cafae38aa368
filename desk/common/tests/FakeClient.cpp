/*
 * Answers the client interface from a ClientScript held in memory, so that a test sets the
 * server's answers and later reads back what was asked. Most methods pass the call to asked, take
 * a status or record from the script and put it in the caller's VARIANT; a failure of the server
 * is mostly a status in istat with S_OK returned. Lists go through walk, which keeps one position
 * per list name in rowAt_, while versions are walked downwards through versions_ and version_.
 * Deletes change the script's own rows, so a list walked afresh no longer has them.
 * FakeClientFactory puts such clients behind the program's client factory for as long as it lives.
 */
#include "desk/common/tests/FakeClient.h"

#include "desk/common/tests/FakeClientObjects.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/server/AutomationText.h"
#include "platform/com/ErrorInfo.h"
#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {

namespace {

// A row handed out: a name, a name and its description, or a group by its name.
void putRow(VARIANT* first, VARIANT*, const QString& row)
{
    put(first, row);
}
// Writes both VARIANTs, so a list of pairs has to be walked with a real second one. The lists of
// bare names pass null there, and the overload above leaves it alone.
void putRow(VARIANT* first, VARIANT* second, const std::pair<QString, QString>& row)
{
    put(first, row.first);
    put(second, row.second);
}
// The group walks pass a null second VARIANT, so nothing may be written to it here. The members
// are reached by GetFirstReportProfile with the group's name.
void putRow(VARIANT* first, VARIANT*, const std::pair<QString, std::vector<QString>>& group)
{
    put(first, group.first);
}

// A list's rows without the one of the name (as a server compares names, without regard to
// case).
const QString& nameOf(const QString& row)
{
    return row;
}
// Together with the overload for a bare name this lets removeNamed work on names, described names,
// and groups with their members.
template <class Second> const QString& nameOf(const std::pair<QString, Second>& row)
{
    return row.first;
}
// Removes each row that matches, so names that differ only in case go together. A name that is not
// there leaves the list as it is.
template <class Row> void removeNamed(std::vector<Row>& rows, const QString& name)
{
    std::erase_if(
        rows, [&](const Row& row) { return nameOf(row).compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

// Counts by the first word of the noted call: "OpenReport INVOICE 3" counts for "OpenReport". A
// call noted without arguments has no space, so find gives npos and the whole text is compared.
// The word must match in full: "GetFirst" does not count "GetFirstGroup".
int ClientScript::callsOf(std::string_view member) const
{
    int count = 0;
    for (const std::string& call : calls)
        if (std::string_view(call).substr(0, call.find(' ')) == member) ++count;
    return count;
}

// Gives versions in ascending order, which GetLastVersion and GoToVersion rely on. For 3 the
// numbers are 1, 2, 3, the dates 20240001 to 20240003 and the sizes 1000, 2000, 3000. A count of 0
// or less gives an empty list.
std::vector<CatalogueVersion> versionsUpTo(int count)
{
    std::vector<CatalogueVersion> list;
    for (int i = 1; i <= count; ++i) {
        CatalogueVersion v;
        v.number = i;
        v.catalogDate = QString::number(20240000 + i);
        v.fileSize = i * 1000;
        list.push_back(v);
    }
    return list;
}

// The user is read through script_, as the parameter has been moved from by then; script_ must
// therefore be declared before user_ in the class, since members are initialised in that order.
FakeClient::FakeClient(std::shared_ptr<ClientScript> script)
    : script_(std::move(script)), user_(script_->user)
{
    ++script_->clientsMade;
    ++script_->clientsAlive;
}

// Only clientsAlive goes down. clientsMade keeps the total, so a test can tell a client that was
// released from one that was never made.
FakeClient::~FakeClient()
{
    --script_->clientsAlive;
}

// With failWith set the call fails before anything is noted and istat is left untouched. Otherwise
// the logon is recorded whether or not its status accepts it.
HRESULT FakeClient::LogonLanClient(BSTR server, BSTR user, BSTR password, const VARIANT& change,
                                   const VARIANT& newPassword, std::int32_t* istat)
{
    if (script_->failWith) return script_->failWith;
    asked("LogonLanClient");
    // boolVal is read only once the type is known to be VT_BOOL; an omitted argument or another
    // type counts as no change of password.
    LogonCall call{bstrText(server), bstrText(user), bstrText(password), textOf(newPassword),
                   change.vt == com::VT_BOOL && change.boolVal != 0};
    script_->logons.push_back(call);
    *istat = 0;
    // Each logon uses up one status, and once none are left logons succeed. With statuses 5 and 0
    // the first logon gets 5, the second 0, and the third 0 as well.
    if (!script_->statuses.empty()) {
        *istat = script_->statuses.front();
        script_->statuses.pop_front();
    }
    // A refused logon keeps the earlier user, so get_UserName goes on giving the name of the last
    // logon that succeeded, or the script's user before the first.
    if (*istat == 0) user_ = call.user;
    return win::S_OK;
}

HRESULT FakeClient::ChannelConnect(BSTR, BSTR, std::int32_t* istat)
{
    if (script_->failWith) return script_->failWith;
    asked("ChannelConnect");
    return giveNumber(istat, script_->channelStatus);
}

// The number is recorded for the test to read. It does not change what get_ClientID gives, which
// is the script's clientId.
HRESULT FakeClient::put_ClientID(std::int32_t id)
{
    script_->clientIds.push_back(id);
    return win::S_OK;
}

HRESULT FakeClient::get_ClientID(std::int32_t* id)
{
    return giveNumber(id, script_->clientId);
}

HRESULT FakeClient::GetReportVersion(BSTR profile, std::int32_t version, VARIANT* record,
                                     std::int32_t* istat)
{
    const QString name = bstrText(profile);
    asked("GetReportVersion " + name.toStdString() + ' ' + std::to_string(version));
    *istat = -1;
    // The loop takes copies, so a report name filled in below reaches the record but not the
    // script. Indexing with an unknown name adds an empty list to versions; the version walks
    // treat that as a report without versions.
    for (CatalogueVersion v : script_->versions[name]) {
        if (v.number != version) continue;
        if (v.reportName.isEmpty()) v.reportName = name;
        *istat = script_->versionRecordStatus;
        put(record, com::makeObject<FakeReportCatalog>(std::move(v)));
    }
    return win::S_OK;
}

HRESULT FakeClient::get_AuthorityLevel(std::int32_t* level)
{
    return giveNumber(level, script_->level);
}

HRESULT FakeClient::get_UserName(BSTR* name)
{
    return giveText(name, user_);
}

HRESULT FakeClient::get_Department(BSTR* department)
{
    return giveText(department, script_->department);
}

HRESULT FakeClient::get_ServerAddress(BSTR* address)
{
    return giveText(address, script_->address);
}

HRESULT FakeClient::get_LogonServerPort(std::int32_t* port)
{
    return giveNumber(port, script_->logonPort);
}

HRESULT FakeClient::get_ReportServerPort(std::int32_t* port)
{
    return giveNumber(port, script_->reportPort);
}

HRESULT FakeClient::get_ShowLogon(std::int32_t* show)
{
    return giveNumber(show, 1);
}

HRESULT FakeClient::OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                               std::int32_t* istat)
{
    asked("OpenReport " + bstrText(name).toStdString() + " " + std::to_string(version));
    // A status set for this version wins over the general openStatus. Only a negative one
    // withholds the report; a positive status is passed on together with an opened version.
    const auto kept = script_->openStatuses.find(version);
    *istat = kept == script_->openStatuses.end() ? script_->openStatus : kept->second;
    if (*istat < 0) return win::S_OK;
    const auto opened = com::makeObject<FakeVersion>(script_->versionPages);
    // The test's hook changes the version before the caller gets it, so the caller's first read
    // already sees the pages or faults it set.
    if (script_->shapeVersion) script_->shapeVersion(*opened, version);
    put(report, opened);
    return win::S_OK;
}

HRESULT FakeClient::GetReportDefinition(BSTR name, VARIANT* profile, std::int32_t* istat)
{
    asked("GetReportDefinition " + bstrText(name).toStdString());
    *istat = script_->definitionStatus;
    if (*istat < 0) return win::S_OK;
    // A definition is made for whatever name is asked, listed or not; only a negative
    // definitionStatus withholds it. A name missing from the profiles keeps the description
    // FakeProfile starts with.
    const auto fake = com::makeObject<FakeProfile>(bstrText(name).toStdU16String());
    // The definition's description is the one the profile lists show.
    for (const auto& [listed, description] : script_->profiles)
        if (listed == bstrText(name)) fake->texts["Description"] = description.toStdU16String();
    fake->unreadable = script_->unreadableProfileProperty;
    fake->failureCode = script_->unreadableFailureCode;
    fake->failureText = script_->unreadableFailureText;
    put(profile, fake);
    return win::S_OK;
}

// Uses the same definitionStatus as GetReportDefinition, so a status set for one applies to the
// other. The new definition has an empty name.
HRESULT FakeClient::CreateReportDefinition(VARIANT* profile, std::int32_t* istat)
{
    asked("CreateReportDefinition");
    *istat = script_->definitionStatus;
    if (*istat >= 0) put(profile, com::makeObject<FakeProfile>(u""));
    return win::S_OK;
}

HRESULT FakeClient::GetServerInfo(BSTR name, VARIANT* info, std::int32_t* istat)
{
    asked("GetServerInfo");
    *istat = -1;
    const auto found = script_->registrations.find(bstrText(name));
    if (found == script_->registrations.end()) return win::S_OK;
    put(info, com::makeObject<FakeServerInfo>(script_, found->first, found->second));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::GetUserProfile(BSTR id, VARIANT* profile, std::int32_t* istat)
{
    const auto found = script_->userRights.find(bstrText(id));
    // A user without scripted rights is answered as a method that is not implemented, before asked
    // is called and with istat untouched. To have a profile read succeed, a test must put the user
    // in userRights.
    if (found == script_->userRights.end()) return win::E_NOTIMPL;
    asked("GetUserProfile");
    put(profile, com::makeObject<FakeUserProfile>(found->second.first, found->second.second));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::CreateServerInfo(VARIANT* info, std::int32_t* istat)
{
    asked("CreateServerInfo");
    put(info, com::makeObject<FakeServerInfo>(script_, QString(), FakeRegistration{}));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::GetLogonDefaults(VARIANT* defaults, std::int32_t* istat)
{
    asked("GetLogonDefaults");
    *istat = script_->policyStatus;
    // Here only 0 hands out the object; a positive status withholds it, unlike in the definition
    // calls.
    if (*istat == 0) put(defaults, com::makeObject<FakeLogonDefaults>(script_));
    return win::S_OK;
}

HRESULT FakeClient::GetCIDInfoUser(BSTR key, VARIANT* id, VARIANT* description, VARIANT*, VARIANT*,
                                   VARIANT*, std::int32_t* istat)
{
    asked("GetCIDInfoUser");
    // The key is kept before the status is looked at, so refused lookups are recorded too. The
    // last three VARIANTs are not written.
    script_->cidKeys.push_back(bstrText(key));
    *istat = script_->cidStatus;
    if (*istat != 0) return win::S_OK;
    put(id, script_->cidId);
    put(description, script_->cidDescription);
    return win::S_OK;
}

HRESULT FakeClient::GetCIDInfoReport(BSTR key, VARIANT* id, VARIANT* description, VARIANT* table,
                                     VARIANT* fields, VARIANT* orderBy, std::int32_t* istat)
{
    asked("GetCIDInfoReport");
    const auto it = script_->customIndexes.find(bstrText(key));
    *istat = -1;
    // An unknown key leaves istat at -1 and the VARIANTs untouched. The id and description come
    // from the script, while the table, fields and order are the same for each key.
    if (it == script_->customIndexes.end()) return win::S_OK;
    put(id, it->second.id);
    put(description, it->second.description);
    put(table, QStringLiteral("TABLE"));
    put(fields, QStringLiteral("A,B"));
    put(orderBy, QStringLiteral("A"));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::GetCIDScript(std::int32_t id, VARIANT* script, std::int32_t* istat)
{
    asked("GetCIDScript " + std::to_string(id));
    *istat = -1;
    // Ids are kept as text and compared with the number's plain decimal form: 7 finds "7" but not
    // "07". An index whose script is empty is passed over, so it is answered with -1 like an
    // unknown id.
    for (const auto& [profile, index] : script_->customIndexes)
        if (index.id == QString::number(id) && !index.script.isEmpty()) {
            put(script, index.script);
            *istat = 0;
        }
    return win::S_OK;
}

// One step of a list walk. The position is kept by list name, so GetFirst and GetNext of a list
// share it while different lists can be walked side by side. The end of the list is S_OK with
// istat -1, and the position stays there, so further calls give the same answer.
template <class Row>
HRESULT FakeClient::walk(const char* list, const std::vector<Row>& rows, bool fromFirst,
                         VARIANT* first, VARIANT* second, std::int32_t* istat)
{
    asked((fromFirst ? "GetFirst" : "GetNext") + std::string(list));
    std::size_t& at = rowAt_[list];
    if (fromFirst) at = 0;
    *istat = -1;
    // Checked before the end of the list, so a list of 2 rows with a limit of 2 fails instead of
    // ending. With that limit GetFirst gives row 0, GetNext gives row 1 and the next call returns
    // E_FAIL. GetFirst does not fail by this, even with a limit of 0.
    if (const auto fails = script_->listFailsAfter.find(list);
        !fromFirst && fails != script_->listFailsAfter.end() && at >= fails->second)
        return win::E_FAIL;
    if (at >= rows.size()) return win::S_OK;
    putRow(first, second, rows[at++]);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::GetFirstReportProfile(BSTR group, VARIANT* name, VARIANT* description,
                                          std::int32_t* istat)
{
    // The walk runs over profiles_, filled afresh here, and not over the script. Profiles deleted
    // while a walk is under way therefore do not shift the rows still to come.
    profiles_.clear();
    const QString groupName = bstrText(group);
    if (groupName.isEmpty()) {
        profiles_ = script_->profiles;
    } else {
        // Groups are matched without regard to case, and an unknown group gives an empty walk,
        // answered with -1. A member that is not among the profiles is still listed, with an empty
        // description.
        for (const auto& [g, members] : script_->groups) {
            if (g.compare(groupName, Qt::CaseInsensitive) != 0) continue;
            for (const QString& member : members) {
                QString text;
                for (const auto& [profile, description] : script_->profiles)
                    if (profile == member) text = description;
                profiles_.emplace_back(member, text);
            }
        }
    }
    return walk("ReportProfile", profiles_, true, name, description, istat);
}

HRESULT FakeClient::GetNextReportProfile(VARIANT* name, VARIANT* description, std::int32_t* istat)
{
    return walk("ReportProfile", profiles_, false, name, description, istat);
}

// Shares its position with the single-row calls, so a caller can take the first row with
// GetFirstReportProfile and the rest in pages. The rows are cleared first, so a call that fails or
// meets the end leaves them empty.
HRESULT FakeClient::GetNextReportProfiles(qvlink::NameRows* rows, std::int32_t* istat)
{
    asked("GetNextReportProfiles");
    rows->clear();
    std::size_t& at = rowAt_["ReportProfile"];
    *istat = -1;
    // The rows up to the end of the page the walk stands in, and no further than where the
    // list fails: the call after them fails, as a page that does not come.
    std::size_t end = std::min(profiles_.size(), (at / kProfilePage + 1) * kProfilePage);
    // If a page held 10 rows, a walk at row 1 would get rows 1 to 9, as (1 / 10 + 1) * 10 is 10,
    // and then 10 to 19. With a limit of 15 the second page would stop after row 14 and the call
    // after it would return E_FAIL.
    if (const auto fails = script_->listFailsAfter.find("ReportProfile");
        fails != script_->listFailsAfter.end()) {
        if (at >= fails->second) return win::E_FAIL;
        end = std::min(end, fails->second);
    }
    if (at >= end) return win::S_OK;
    for (; at < end; ++at) {
        const auto& [name, description] = profiles_[at];
        // QString keeps UTF-16 units, so the cast changes only the pointer's type, and size() is
        // already the count of units the view needs.
        rows->add(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()),
                                      static_cast<std::size_t>(name.size())),
                  std::u16string_view(reinterpret_cast<const char16_t*>(description.utf16()),
                                      static_cast<std::size_t>(description.size())));
    }
    *istat = 0;
    return win::S_OK;
}

// The second argument is ignored: each group of the script is walked.
HRESULT FakeClient::GetFirstGroup(VARIANT* name, const VARIANT&, std::int32_t* istat)
{
    return walk("Group", script_->groups, true, name, nullptr, istat);
}

HRESULT FakeClient::GetNextGroup(VARIANT* name, std::int32_t* istat)
{
    return walk("Group", script_->groups, false, name, nullptr, istat);
}

HRESULT FakeClient::GetLastVersion(BSTR report, VARIANT* version, std::int32_t* istat)
{
    asked("GetLastVersion");
    const auto it = script_->versions.find(bstrText(report));
    // Points at the script's own list, not at a copy. An unknown report, or one with an empty
    // list, gives -1 as the position, which previousVersion answers as the end.
    versions_ = it == script_->versions.end() ? nullptr : &it->second;
    version_ = versions_ ? static_cast<std::ptrdiff_t>(versions_->size()) - 1 : -1;
    return previousVersion(version, istat);
}

HRESULT FakeClient::GetPrevVersion(VARIANT* version, std::int32_t* istat)
{
    asked("GetPrevVersion");
    return previousVersion(version, istat);
}

// Sets the walk as GetLastVersion does, so GetPrevVersion goes on downwards from the version
// found.
HRESULT FakeClient::GoToVersion(BSTR report, std::int32_t number, VARIANT* version,
                                std::int32_t* istat)
{
    asked("GoToVersion " + bstrText(report).toStdString() + ' ' + std::to_string(number));
    const auto it = script_->versions.find(bstrText(report));
    versions_ = it == script_->versions.end() ? nullptr : &it->second;
    // The highest version not above the number.
    version_ = -1;
    // The last match wins, which is the highest only because the list is in ascending order. With
    // versions 2, 5 and 9, asking for 6 gives 5, and GetPrevVersion then gives 2. Asking for 1
    // finds nothing and istat is -1.
    if (versions_)
        for (std::size_t i = 0; i < versions_->size(); ++i)
            if ((*versions_)[i].number <= number) version_ = static_cast<std::ptrdiff_t>(i);
    return previousVersion(version, istat);
}

// Leaves versions_ and version_ alone, so it can be called in the middle of a downward walk
// without moving it.
HRESULT FakeClient::GetFirstVersion(BSTR report, VARIANT* version, std::int32_t* istat)
{
    asked("GetFirstVersion " + bstrText(report).toStdString());
    *istat = -1;
    const auto it = script_->versions.find(bstrText(report));
    if (it == script_->versions.end() || it->second.empty()) return win::S_OK;
    put(version, com::makeObject<FakeReportCatalog>(it->second.front()));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::GetReportGroupInfo(BSTR group, VARIANT*, std::int32_t* istat)
{
    asked("GetReportGroupInfo " + bstrText(group).toStdString());
    *istat = -1;
    // Only the status is given; the VARIANT is not written. The name has to match in case here,
    // while the group's profile list and its delete disregard case.
    for (const auto& [name, members] : script_->groups)
        if (name == bstrText(group)) *istat = 0;
    return win::S_OK;
}

// Reads the last name in the script's order and does not move the MasterIndex walk.
HRESULT FakeClient::GetLastMasterIndex(VARIANT* name, std::int32_t* istat)
{
    asked("GetLastMasterIndex");
    *istat = -1;
    if (script_->masterIndexes.empty()) return win::S_OK;
    put(name, script_->masterIndexes.back());
    *istat = 0;
    return win::S_OK;
}

// Hands out the version at version_ and then steps down. With versions 1 to 3, GetLastVersion
// gives 3, two calls of GetPrevVersion give 2 and 1, and the next gives -1. At the end version_
// stays below 0, so later calls give -1 too.
HRESULT FakeClient::previousVersion(VARIANT* version, std::int32_t* istat)
{
    *istat = -1;
    if (!versions_ || version_ < 0) return win::S_OK;
    put(version,
        com::makeObject<FakeReportCatalog>((*versions_)[static_cast<std::size_t>(version_)]));
    --version_;
    *istat = 0;
    return win::S_OK;
}

// The lists of names, and of names with a second text, walked with GetFirst<List> and
// GetNext<List>.
#define QV_FAKE_NAMES(List, rows)                                                                  \
    HRESULT FakeClient::GetFirst##List(VARIANT* name, std::int32_t* istat)                         \
    {                                                                                              \
        return walk(#List, script_->rows, true, name, nullptr, istat);                             \
    }                                                                                              \
    HRESULT FakeClient::GetNext##List(VARIANT* name, std::int32_t* istat)                          \
    {                                                                                              \
        return walk(#List, script_->rows, false, name, nullptr, istat);                            \
    }
// As the macro above, but with the second VARIANT passed through, which the rows kept as pairs
// need.
#define QV_FAKE_PAIRS(List, rows)                                                                  \
    HRESULT FakeClient::GetFirst##List(VARIANT* first, VARIANT* second, std::int32_t* istat)       \
    {                                                                                              \
        return walk(#List, script_->rows, true, first, second, istat);                             \
    }                                                                                              \
    HRESULT FakeClient::GetNext##List(VARIANT* first, VARIANT* second, std::int32_t* istat)        \
    {                                                                                              \
        return walk(#List, script_->rows, false, first, second, istat);                            \
    }
// The first argument is at once part of the method names, the key of the position and the key in
// listFailsAfter. These walks read the script's rows directly, so a delete in mid-walk shifts
// them: after A of A, B, C is given and deleted, the next row is C.
QV_FAKE_NAMES(MasterIndex, masterIndexes)
QV_FAKE_NAMES(ImportProfile, importProfiles)
QV_FAKE_NAMES(ArchiveGroup, archiveGroups)
QV_FAKE_PAIRS(UserID, users)
QV_FAKE_PAIRS(SecurityGroupName, securityGroups)
QV_FAKE_PAIRS(SupervisorGroupName, supervisorGroups)
#undef QV_FAKE_NAMES
#undef QV_FAKE_PAIRS

HRESULT FakeClient::CreateImportProfile(VARIANT* profile, std::int32_t* istat)
{
    asked("CreateImportProfile");
    *istat = script_->createImportStatus;
    // A status of 0 or more hands out a profile made from an empty record; a negative one leaves
    // the VARIANT untouched.
    if (*istat >= 0) put(profile, com::makeObject<FakeImportProfile>(script_, FakeImportRecord{}));
    return win::S_OK;
}

HRESULT FakeClient::GetImportProfile(BSTR name, VARIANT* profile, std::int32_t* istat)
{
    asked("GetImportProfile " + bstrText(name).toStdString());
    *istat = -1;
    // Looked up in importRecords, which is apart from the importProfiles names the list walk
    // gives. A test that wants a listed profile to open has to fill both.
    const auto found = script_->importRecords.find(bstrText(name));
    // As QvLink: a profile the server does not hold is an error raised, not a status, of the
    // refused kind.
    if (found == script_->importRecords.end()) {
        (void)com::setErrorInfo(u"QvLink", u"Unable to create Import profile object",
                                com::GUID_NULL,
                                static_cast<com::DWORD>(qvlink::ErrorCode::Refused));
        return win::DISP_E_EXCEPTION;
    }
    put(profile, com::makeObject<FakeImportProfile>(script_, found->second));
    *istat = 0;
    return win::S_OK;
}

// The mask is noted but filters nothing: the script's file names are given as they stand. The work
// is done by GetNextImportFileName, which notes no call, so a whole walk counts as one call.
HRESULT FakeClient::GetFirstImportFileName(BSTR mask, VARIANT* name, std::int32_t* istat)
{
    script_->calls.push_back("GetFirstImportFileName " + bstrText(mask).toStdString());
    rowAt_["ImportFileName"] = 0;
    return GetNextImportFileName(name, istat);
}

// Does not go through walk, so listFailsAfter has no effect on this list.
HRESULT FakeClient::GetNextImportFileName(VARIANT* name, std::int32_t* istat)
{
    std::size_t& at = rowAt_["ImportFileName"];
    *istat = -1;
    if (at >= script_->importFileNames.size()) return win::S_OK;
    put(name, script_->importFileNames[at++]);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeClient::ImportFile(BSTR path, BSTR carriage, BSTR source, std::int32_t lrecl,
                               const VARIANT& profName, const VARIANT& report, std::int32_t* istat)
{
    const FakeImport sent{bstrText(path), bstrText(carriage), bstrText(source),
                          lrecl,          textOf(profName),   textOf(report)};
    asked("ImportFile " + sent.path.toStdString());
    // Recorded before the outcome is chosen, so imports also holds the files whose import fails.
    script_->imports.push_back(sent);
    // Failures and statuses are keyed by the part after the last slash: "/in/day/JOBS.TXT" is
    // looked up as "JOBS.TXT".
    const QString file = sent.path.section(u'/', -1);
    // A failing HRESULT wins over a status set for the same file. An entry that holds a success
    // code is passed over, and the status below decides.
    if (const auto failed = script_->importFailures.find(file);
        failed != script_->importFailures.end() && win::FAILED(failed->second)) {
        *istat = -1;
        return failed->second;
    }
    const auto kept = script_->importStatuses.find(file);
    *istat = kept == script_->importStatuses.end() ? 0 : kept->second;
    return win::S_OK;
}

HRESULT FakeClient::RecycleReport(BSTR profile, std::int32_t version, const VARIANT& target,
                                  std::int32_t* istat)
{
    const QString what = bstrText(profile) + u' ' + QString::number(version);
    // COM passes an optional argument that was left out as VT_ERROR; an empty VARIANT is taken the
    // same way. The noted call then reads "RecycleReport INVOICE 3 (omitted)".
    const bool omitted = target.vt == com::VT_ERROR || target.vt == com::VT_EMPTY;
    asked("RecycleReport " + what.toStdString() + ' ' +
          (omitted ? std::string("(omitted)") : textOf(target).toStdString()));
    // The status is keyed by profile and version, as "INVOICE 3", without the target. The script's
    // versions are not changed by a recycle.
    const auto kept = script_->recycleStatuses.find(what);
    *istat = kept == script_->recycleStatuses.end() ? 0 : kept->second;
    return win::S_OK;
}

// Notes the delete, sets its status and says whether the caller may remove the rows. Only 0 allows
// it; a positive status keeps them as a negative one does. The key holds no method name, so a
// status set for "INVOICE" applies to each kind of delete given just that name.
bool FakeClient::deletes(const char* member, const QString& what, std::int32_t* istat)
{
    asked(std::string(member) + ' ' + what.toStdString());
    const auto kept = script_->deleteStatuses.find(what);
    *istat = kept == script_->deleteStatuses.end() ? 0 : kept->second;
    return *istat == 0;
}

HRESULT FakeClient::DeleteReportGroup(BSTR group, const VARIANT& profile, std::int32_t* istat)
{
    const QString name = bstrText(group);
    // Without a profile the whole group goes; with one, only that membership.
    const bool whole = profile.vt == com::VT_ERROR || profile.vt == com::VT_EMPTY;
    const QString member = whole ? QString() : textOf(profile);
    // A membership's status is keyed by group and profile with a space between, so it can be
    // refused while the delete of the whole group is allowed.
    if (!deletes("DeleteReportGroup", whole ? name : name + u' ' + member, istat)) return win::S_OK;
    if (whole) {
        removeNamed(script_->groups, name);
        return win::S_OK;
    }
    // Only the membership goes; the profile stays in the script's profiles and in its other
    // groups.
    for (auto& [g, members] : script_->groups)
        if (g.compare(name, Qt::CaseInsensitive) == 0) removeNamed(members, member);
    return win::S_OK;
}

HRESULT FakeClient::DeleteReportProfile(BSTR name, std::int32_t* istat)
{
    const QString profile = bstrText(name);
    if (!deletes("DeleteReportProfile", profile, istat)) return win::S_OK;
    removeNamed(script_->profiles, profile);
    // The memberships and versions go with the profile; otherwise a walk of a group would still
    // list it, with an empty description.
    for (auto& [group, members] : script_->groups)
        removeNamed(members, profile);
    script_->versions.erase(profile);
    return win::S_OK;
}

HRESULT FakeClient::DeleteReportVersion(BSTR name, std::int32_t version, std::int32_t* istat)
{
    const QString profile = bstrText(name);
    if (!deletes("DeleteReportVersion", profile + u' ' + QString::number(version), istat))
        return win::S_OK;
    // Deleting the last version leaves an empty list under the name, which the version walks
    // answer with -1, as for an unknown report.
    if (const auto it = script_->versions.find(profile); it != script_->versions.end())
        std::erase_if(it->second, [&](const CatalogueVersion& v) { return v.number == version; });
    return win::S_OK;
}

// The deletes of a name from a list of names, or of names with a second text.
#define QV_FAKE_DELETE(Member, rows)                                                               \
    HRESULT FakeClient::Member(BSTR name, std::int32_t* istat)                                     \
    {                                                                                              \
        if (deletes(#Member, bstrText(name), istat)) removeNamed(script_->rows, bstrText(name));   \
        return win::S_OK;                                                                          \
    }
// Each of these returns S_OK even when the delete is refused; the refusal shows only in istat, and
// the row then stays.
QV_FAKE_DELETE(DeleteMasterIndexDef, masterIndexes)
QV_FAKE_DELETE(DeleteUserProfile, users)
QV_FAKE_DELETE(DeleteImportProfile, importProfiles)
QV_FAKE_DELETE(DeleteSecurityGroup, securityGroups)
QV_FAKE_DELETE(DeleteSupervisorGroup, supervisorGroups)
#undef QV_FAKE_DELETE

FakeClientFactory::FakeClientFactory(std::shared_ptr<ClientScript> script,
                                     std::function<com::ComPtr<qvlink::IClient>()> make)
{
    // Without a maker of its own the factory makes clients that share the one script, so the calls
    // of several clients are gathered in one place. The function holds its own reference to the
    // script.
    if (!make) make = [script] { return makeFakeClient(script); };
    previous_ =
        SetClientFactory([script, make = std::move(make)](com::ComPtr<qvlink::IClient>& client) {
            // Read at each creation, so a test can set or clear the error after the factory is in
            // place. When it is set, no client is made and the caller's pointer is not touched.
            if (script->createError) return script->createError;
            client = make();
            return std::optional<CreateError>();
        });
}

// Puts back the factory that was in place before. Nested factories must therefore end in the
// reverse of the order they were made, or an ended one would be put back.
FakeClientFactory::~FakeClientFactory()
{
    SetClientFactory(std::move(previous_));
}

} // namespace desk::test
