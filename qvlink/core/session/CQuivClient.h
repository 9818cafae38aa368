#pragma once
// One logged-on session with one Quivra server. Constructing it connects to the server's
// logon port and logs the user on; destroying it closes that connection (there is no
// logoff request). Every request of the session is one transaction on its connection.
#include "qvlink/core/servers/CQuivServer.h"
#include "qvlink/core/transport/CQuivClientSocket.h"
#include "qvlink/core/transport/CRequestState.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class CQuivReport;
class CQuivGroup;
class CQuivProfile;
class CQuivVersion;
class CQuivUserIDName;
class CQuivUserProfile;
class CQuivImageMapping;
class CQuivImportProfile;
class CQuivLgnDefaults;
class CQuivMasterIndex;
class CQuivMasterIndexRpt;
class CIndexDefinition;
class CReportDefinition;
class CQuivExportTemplate;
class CQuivExpTempInfo;
class CSearchFieldCriteria;
class CQuivSecurityGroupInfo;
class CQuivSupervisorGroupInfo;
class CQuivSecurityField;
class CQuivSecurityFieldValue;
class CQuivSecurityIndexInfo;
class CQuivSecurityIndexCriteria;
struct CustomIndexInfo;

// 1 system administrator, 2 department administrator, 3 user; 0 before logon.
using CAuthorityLevel = std::int32_t;

// Opcodes of the session's own requests; the catalogue's are in CatalogueRequests.h.
namespace logonop {
inline constexpr std::uint8_t kLogon = 202;
inline constexpr std::uint8_t kChangePassword = 114; // 'r'
} // namespace logonop

// Codes of CQvIntException raised by the session constructor.
inline constexpr std::int32_t kLogonConnectFailed = 3;
inline constexpr std::int32_t kLogonUnexpected = 6;
inline constexpr std::int32_t kLogonInvalidUser = 7;

// The code a refused logon raises for the server's status (3 and transport failures: 6;
// statuses the table does not name: 7).
std::int32_t logonFailureCode(std::uint16_t status);

// Where a logon's connections note that the server has ended it (0 while it holds, else the
// code a refused logon raises). The report connections opened under the logon hold it too: a
// user disabled while a report is open hears it first there.
using LogonEndedNote = std::shared_ptr<std::int32_t>;
// Notes the status of a final reply on one of the logon's connections: only the two refusals
// that end a logon count, and the first one stays.
void noteLogonEnded(const LogonEndedNote& note, std::uint16_t status);

// The final status of an import the server completed.
inline constexpr std::uint16_t kImportCompleted = 27;

class CQuivClient {
public:
    static constexpr std::size_t kSecurityValues = 37;

    // Connects to the server's logon port and logs on; throws CQvIntException on failure
    // (code 3 with the Windows Sockets error when the connection fails, codes 6 to 15 by
    // the server's status when the logon is refused).
    CQuivClient(std::string userId, std::string password, const CQuivServer& server, bool change,
                std::string newPassword, int clientType);
    // A session that neither connects nor logs on: it carries the user id, a placeholder
    // password that is never sent, client id 0 and the lowest authority level. Its one
    // working operation is OpenReport with a client id the caller obtained from a logon
    // made elsewhere (SetClientID); every other request fails as a transport failure.
    CQuivClient(std::string userId, const CQuivServer& server);
    virtual ~CQuivClient();
    CQuivClient(const CQuivClient&) = delete;
    CQuivClient& operator=(const CQuivClient&) = delete;

    static CAuthorityLevel AuthorityLevel(char level);

    std::string UserID() const { return userId_; }
    std::string Password() const { return password_; }
    std::string Department() const { return department_; }
    CAuthorityLevel AuthorityLevel() const { return authority_; }
    std::uint32_t ClientID() const { return clientId_; }
    void SetClientID(std::uint32_t id) { clientId_ = id; }
    int ShowLogon() const { return showLogon_; }
    const CQuivServer& Server() const { return server_; }

    // Element n (0 to 36) of the local and remote command security values; outside that
    // range nothing is stored and 0 is read.
    std::int32_t GetSecurityArrayVal(int n) const;
    void SetSecurityArrayVal(int n, std::int32_t value);
    void SetRemoteSecurityArrayVal(int n, std::int32_t value);

    // 1 for a logon as a local-network client, 0 for a web client; handed to every report
    // the session opens.
    int ClientIsLocal() const { return clientIsLocal_; }
    void SetClientIsLocal(int local) { clientIsLocal_ = local; }

    // 1 when the server accepted the change, else 0. Changing the session's own user id
    // makes the new password the session's.
    int ChangePassword(const std::string& userId, const std::string& oldPassword,
                       const std::string& newPassword, int changeRequired);

    // A new report connection for version `version` of `profile`, presenting this
    // session's client id at the server's report-server port; CQvIntException from the
    // report's constructor passes to the caller. Defined with CQuivReport.
    [[nodiscard]] std::unique_ptr<CQuivReport> OpenReport(const std::string& profile,
                                                          std::uint32_t version, int flag,
                                                          const ProgressFn& progress);

    // Whether the last request on the logon connection had no answer (the connection
    // failed), as opposed to one the server answered, refusal or not.
    [[nodiscard]] bool LastRequestUnanswered() const
    {
        return lastStatus_ == kTransportFailureStatus;
    }
    // The server's status on the last request: 0 when it accepted it, the transport
    // failure's status when no answer came.
    [[nodiscard]] std::uint16_t LastStatus() const { return lastStatus_; }
    // Whether the last request was never sent: an earlier one had already lost the
    // connection. The server cannot have acted on it, unlike one it got and never answered.
    [[nodiscard]] bool LastRequestUnsent() const { return lastUnsent_; }
    // Whether the last request's reply came in part and the connection ended under it.
    [[nodiscard]] bool LastReplyCut() const
    {
        return LastRequestUnanswered() && socket_.LastReplyCut();
    }
    // How many requests this connection has tried, sent or not. A call that tried none (it
    // refused what it was given before sending) met none of the fate the two flags above
    // tell of the last one an earlier call tried.
    [[nodiscard]] std::uint64_t RequestsTried() const { return requestsTried_; }

    // Whether the logon connection stands: a request that got no answer closed it, and
    // nothing opens it again. A server that ended it while the logon was idle is seen at
    // once: the user is told to log on again before a request fails on it.
    [[nodiscard]] bool Connected() const { return socket_.IsOpen() && !socket_.PeerClosed(); }

    // The logon refusal code (14 the user id is disabled, 15 outside its active dates) of a
    // request the server refused as it refuses such a logon: the server has ended the
    // session, and every later request fails until the user logs on again. 0 while no
    // request was refused so.
    [[nodiscard]] std::int32_t LogonEnded() const { return *logonEnded_; }

    // ---- Catalogue (CQuivClientCatalogue.cpp, CQuivClientMasterIndex.cpp,
    // CQuivClientDefinitions.cpp, CQuivClientFiles.cpp) ----
    // Lists walk the server's pages themselves: `direction` is sent (1 ascending from the
    // start key, 0 descending), `order` is the order wanted (the list is turned round when
    // it differs), `maximum` bounds the entries. Nothing when any request fails or an
    // argument does not fit its slot; nothing is sent then.
    std::optional<std::vector<CQuivGroup>>
    RetrieveReportGroups(std::string_view startGroup, std::int32_t direction, std::int32_t order,
                         std::int32_t maximum, std::string_view userId = {});
    std::optional<std::vector<CQuivProfile>>
    RetrieveReportProfiles(std::string_view group, std::string_view startProfile,
                           std::int32_t direction, std::int32_t order, std::int32_t maximum);
    std::optional<std::vector<CQuivProfile>>
    RetrieveReportProfilesForUser(std::string_view group, std::string_view userId,
                                  std::string_view startProfile, std::int32_t direction,
                                  std::int32_t order, std::int32_t maximum);
    std::optional<std::vector<CQuivVersion>>
    RetrieveReportVersions(std::string_view profile, std::uint32_t startVersion,
                           std::int32_t direction, std::int32_t order, std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<std::string>>
    RetrieveMasterIndexes(std::string_view startName, std::int32_t direction, std::int32_t order,
                          std::int32_t maximum);
    // At most nine assigned profile indexes from the start position.
    [[nodiscard]] std::unique_ptr<CQuivMasterIndex>
    RetrieveMasterIndexDef(std::string_view id, std::string_view startProfile,
                           std::int32_t startIndexNumber);
    std::optional<std::vector<CQuivMasterIndexRpt>>
    RetrieveMasterMatches(std::string_view id, std::string_view key, std::string_view startProfile,
                          std::uint32_t startVersion, std::int32_t startIndexNumber,
                          std::int32_t direction, std::int32_t order, std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<CIndexDefinition>>
    RetrieveIndexDefinitions(std::string_view profile);
    // In the server's order. An empty group lists every user.
    std::optional<std::vector<std::string>>
    RetrieveUserIDs(std::string_view group, std::string_view startUserId, std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<CQuivUserIDName>>
    RetrieveUserIDNames(std::string_view firstText, std::string_view startUserId,
                        std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<std::string>>
    RetrieveImportProfiles(std::string_view startName, std::int32_t direction, std::int32_t order,
                           std::int32_t maximum);
    std::optional<std::vector<CQuivGroup>>
    RetrieveReportGroupsAssignedToProfile(std::string_view startGroup, std::string_view profile,
                                          std::int32_t direction, std::int32_t order,
                                          std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<std::string>>
    RetrieveArchiveGroups(std::string_view startName, std::int32_t direction, std::int32_t order,
                          std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<std::string>>
    RetrieveDepartments(std::string_view startName, std::int32_t direction, std::int32_t order,
                        std::int32_t maximum);
    // Nothing at once when either text is null.
    std::optional<std::vector<std::string>>
    RetrieveMasterIndexData(const char* id, const char* startKey, std::int32_t direction,
                            std::int32_t order, std::int32_t maximum);
    // One page each, from the position the server keeps for the session. Nothing without a
    // request for a null id, a count above 1000 or more than 20 criteria.
    std::optional<std::vector<std::string>>
    GetFirstMasterIndexData(const char* id, std::int32_t count,
                            const std::vector<CSearchFieldCriteria>& criteria);
    std::optional<std::vector<std::string>>
    GetNextMasterIndexData(const char* id, std::int32_t count,
                           const std::vector<CSearchFieldCriteria>& criteria);
    std::optional<std::vector<std::string>>
    GetLastMasterIndexData(const char* id, std::int32_t count,
                           const std::vector<CSearchFieldCriteria>& criteria);
    std::optional<std::vector<std::string>>
    GetPrevMasterIndexData(const char* id, std::int32_t count,
                           const std::vector<CSearchFieldCriteria>& criteria);
    // Requests 161, 186 and 187: the same query with narrower or wider texts.
    [[nodiscard]] std::optional<std::vector<CQuivMasterIndexRpt>> RetrieveCustomMatches(
        std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
        std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
        std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<CQuivMasterIndexRpt>> RetrieveCustomMatches2(
        std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
        std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
        std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum);
    [[nodiscard]] std::optional<std::vector<CQuivMasterIndexRpt>> RetrieveCustomMatches3(
        std::string_view criteria, std::string_view fieldDefinitions, std::string_view orderBy,
        std::string_view startProfile, std::uint32_t startVersion, std::uint32_t startPage,
        std::uint32_t startLine, std::int32_t direction, std::int32_t order, std::int32_t maximum);
    // Selector non-zero: the custom index of a report profile (162); 0: of a user (163).
    // `info` is left as it was on failure.
    bool GetCIDInfo(int selector, std::string_view key, CustomIndexInfo& info);
    // The script text of a custom index, or nothing.
    [[nodiscard]] std::optional<std::string> GetCIDScript(std::int32_t id);
    // Every file name the server matches with the mask, in its order, as sent.
    [[nodiscard]] std::optional<std::vector<std::string>>
    RetrieveImportFileNames(std::string_view fileMask);
    // Whether a file exists on the server: 1 with the server's answer, else 0 (answer 0).
    int TransferFile(std::string_view fileName, int fileType, int& answer);
    [[nodiscard]] std::unique_ptr<CReportDefinition>
    RetrieveReportDefinition(std::string_view profile);
    [[nodiscard]] std::unique_ptr<CQuivExportTemplate>
    RetrieveExportTemplate(std::string_view profile, std::string_view templateName);
    // Fetches the overlay picture into the cache directory unless the copy there is current
    // and sets `path` to it (at most 260 characters). `path` stays as it was when the name
    // is empty or unusable or no cache directory is set, and is cleared when the server
    // holds no such overlay; both answer true. False: the overlay could not be fetched (a
    // refusal of another kind, no answer and no copy in the cache, a download that broke
    // off), and `path` is cleared.
    [[nodiscard]] bool GetFormOverlay(std::string_view overlayName, std::string& path);
    // Whether the server holds the overlay picture of that name; nothing when it did not say
    // (no answer, a refusal, or a name that is no plain file name).
    [[nodiscard]] std::optional<bool> HoldsFormOverlay(std::string_view overlayName);

    // ---- Administration (CQuivClientAdministration.cpp) ----
    // Statuses: 0 success, 3 transport failure, else the server's status. Arguments that do
    // not fit their fields send nothing and give 0 (the int results) or null.
    std::unique_ptr<CQuivUserProfile> RetrieveUserProfile(std::string_view userId);
    // `insert` 1 adds a new user, 0 updates one; a user id too long gives status 3 unsent.
    std::uint16_t InsertUserProfile(const CQuivUserProfile& profile, std::int32_t insert);
    int DeleteUserProfile(std::string_view userId);
    std::unique_ptr<CQuivImageMapping> RetrieveImageMapping(std::string_view profile);
    int InsertImageMapping(const CQuivImageMapping& mapping);
    int DeleteImageMapping(std::string_view profile);
    std::unique_ptr<CQuivImportProfile> RetrieveImportProfile(std::string_view name);
    int InsertImportProfile(const CQuivImportProfile& profile);
    int DeleteImportProfile(std::string_view name);
    std::unique_ptr<CQuivLgnDefaults> RetrieveLogonDefaults();
    int SaveLogonDefaults(const CQuivLgnDefaults& defaults);
    int DeleteReportDefinition(std::string_view profile);
    int DeleteReportVersion(std::string_view profile, std::uint32_t version);
    // Moves a version to another report profile: the server's second reply decides.
    std::uint16_t RecycleReport(std::string_view profile, std::uint32_t version,
                                std::string_view newProfile);
    // Sends the local file `localFile` (a path as the file system names it) to the server
    // in chunks, under `fileName` (ANSI, what the header carries): 0 when every reply
    // examined accepted it (the server's final status, 27 for a completed import,
    // otherwise), 3 for a transport failure or arguments that do not fit, 501 when the file
    // cannot be read or is too large for the protocol's 32-bit size, 502 when it changed
    // while it was sent (not completed), 503 when the server completed the import of a file
    // that changed after its last chunk was read.
    std::uint16_t ImportFile(const std::string& localFile, std::string_view fileName,
                             std::string_view carriageControl, std::string_view sourceData,
                             std::int32_t recordLength, std::string_view importProfile,
                             std::string_view reportProfile);
    int InsertReportGroup(std::string_view group, std::string_view profile);
    // A null profile removes the whole group (an empty name is sent).
    int DeleteReportGroup(std::string_view group, const char* profile);
    // Replaces the group's report profiles and users. Nothing is sent, and 0 returned,
    // for a null profile list; a null user list counts as empty.
    int UpdateReportGroupInfo(std::string_view group, const std::vector<std::string>* profiles,
                              const std::vector<std::string>* users);
    // Replaces the report groups of a report profile, and of a user.
    int UpdateReportProfileGroupsInfo(std::string_view profile,
                                      const std::vector<std::string>& groups);
    int UpdateUserProfileGroupsInfo(std::string_view userId,
                                    const std::vector<std::string>& groups);
    // ---- Definitions stored whole (CQuivClientDefinitionStore.cpp) ----
    // Stores a report definition (`insert` 1 adds, 0 updates), first uploading its form
    // overlay picture unless the profile was renamed: 0 success, 3 transport failure or a
    // profile name that does not fit, 501 when the picture cannot be read (or, for a name
    // without a directory, when no cache directory is set), else the server's status (45
    // exists, 46 not found). Nothing is stored when the upload fails.
    std::uint16_t InsertReportDefinition(const CReportDefinition& definition, std::int32_t insert);
    // Adds or replaces a master index definition; 0 without a request for more than nine
    // assigned profile indexes or fields.
    int InsertMasterIndexDef(const CQuivMasterIndex& index);
    int DeleteMasterIndexDef(std::string_view id);
    // Adds or replaces an export template of the template's report profile.
    int InsertExportTemplate(const CQuivExportTemplate& exportTemplate);
    // Replaces the user's export template list for the report profile with the names of
    // `list`; 0 without a request for more than 1000 entries.
    int InsertUserExportTemplateList(std::string_view userId, std::string_view profile,
                                     const std::vector<CQuivExpTempInfo>& list);

    // ---- Security (CQuivClientSecurity.cpp) ----
    // Lists walk the server's pages as the catalogue lists do. Updates and deletes: 1 when
    // the server accepts the request, else 0; a null argument sends nothing and gives 0.
    std::optional<std::vector<CQuivSecurityGroupInfo>>
    RetrieveSecurityGroups(std::string_view startName, std::int32_t direction, std::int32_t order,
                           std::int32_t maximum);
    std::optional<std::vector<CQuivSupervisorGroupInfo>>
    RetrieveSupervisorGroups(std::string_view startName, std::int32_t direction, std::int32_t order,
                             std::int32_t maximum);
    std::optional<std::vector<std::string>>
    RetrieveSecurityGroupMembers(std::string_view group, std::string_view startUserId,
                                 std::int32_t direction, std::int32_t order, std::int32_t maximum);
    std::optional<std::vector<std::string>>
    RetrieveSupervisorGroupMembers(std::string_view group, std::string_view startUserId,
                                   std::int32_t direction, std::int32_t order,
                                   std::int32_t maximum);
    int UpdateSecurityGroup(const char* name, const char* description,
                            const std::vector<std::string>* members);
    int UpdateSupervisorGroup(const char* name, const char* description,
                              const std::vector<std::string>* members);
    int DeleteSecurityGroup(std::string_view name);
    int DeleteSupervisorGroup(std::string_view name);
    std::optional<std::vector<std::string>>
    RetrieveSupervisedUsers(std::string_view supervisor, std::string_view startUserId,
                            std::int32_t direction, std::int32_t order, std::int32_t maximum);
    int AssignSupervisor(std::string_view supervisor, std::string_view userId);
    int UnassignSupervisor(std::string_view supervisor, std::string_view userId);

    // ---- Security fields and indexes (CQuivClientSecurityAccess.cpp) ----
    // An owner is a user id or a page access group. Lists walk the server's pages as the
    // catalogue lists do; a field value list continues from the last entry's field name
    // and value, an index list from the last entry's profile and index number. Updates and
    // deletes: 1 when the server accepts the request, else 0; a null argument named below
    // sends nothing and gives 0.
    std::optional<std::vector<CQuivSecurityField>>
    RetrieveSecurityFields(std::string_view startName, std::int32_t direction, std::int32_t order,
                           std::int32_t maximum);
    // Either null: nothing sent.
    int UpdateSecurityField(const char* name, const char* description);
    int DeleteSecurityField(std::string_view name);
    std::optional<std::vector<CQuivSecurityFieldValue>>
    RetrieveSecurityFieldValues(std::string_view owner, std::string_view fieldName,
                                std::string_view startValue, std::int32_t direction,
                                std::int32_t order, std::int32_t maximum);
    // A null owner or field name: nothing sent; null values are sent empty.
    int UpdateSecurityFieldValue(const char* owner, const char* fieldName, const char* oldValue,
                                 const char* newValue);
    int DeleteSecurityFieldValue(std::string_view owner, std::string_view fieldName,
                                 std::string_view value);
    std::optional<std::vector<CQuivSecurityIndexInfo>>
    RetrieveSecurityIndexInfo(std::string_view owner, std::string_view startProfile,
                              std::int32_t startIndexNumber, std::int32_t direction,
                              std::int32_t order, std::int32_t maximum);
    // Any null, or more criteria than a reply can carry back (100): nothing sent.
    int UpdateSecurityIndex(const char* owner, const char* profile, std::int32_t indexNumber,
                            const std::vector<CQuivSecurityIndexCriteria>* criteria);
    // The index number travels in one byte: a number outside 0 to 255 is refused unsent.
    int DeleteSecurityIndex(std::string_view owner, std::string_view profile,
                            std::int32_t indexNumber);
    // One request; the criteria in the server's order.
    std::optional<std::vector<CQuivSecurityIndexCriteria>>
    RetrieveSecurityIndexCriteria(std::string_view owner, std::string_view profile,
                                  std::int32_t indexNumber);

    // ---- Command security (CQuivClientCommandSecurity.cpp) ----
    // Retrieves copy the server's whole block into the local array and its level's name
    // into `level`; updates send positions 0 to 31 of the local and the remote array.
    // 1 when the server accepts the request, else 0 (and nothing is changed).
    int RetrieveCmdSecurity(std::string_view userId, std::string_view profile, std::string& level,
                            std::uint8_t opcode);
    int UpdateCmdSecurity(std::string_view userId, std::string_view profile, std::uint8_t opcode);
    int DeleteCmdSecurity(std::string_view userId, std::string_view profile, std::uint8_t opcode);
    int RetrieveGeneralDefaultCmdSecurity(std::string& level);
    int RetrieveUserDefaultCmdSecurity(std::string_view userId, std::string& level);
    int RetrieveProfileDefaultCmdSecurity(std::string_view profile, std::string& level);
    int RetrieveUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile,
                                          std::string& level);
    int RetrieveRemoteGeneralDefaultCmdSecurity(std::string& level);
    int RetrieveRemoteUserDefaultCmdSecurity(std::string_view userId, std::string& level);
    int RetrieveRemoteProfileDefaultCmdSecurity(std::string_view profile, std::string& level);
    int RetrieveRemoteUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile,
                                                std::string& level);
    int UpdateGeneralDefaultCmdSecurity();
    int UpdateUserDefaultCmdSecurity(std::string_view userId);
    int UpdateProfileDefaultCmdSecurity(std::string_view profile);
    int UpdateUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile);
    int DeleteUserDefaultCmdSecurity(std::string_view userId);
    int DeleteProfileDefaultCmdSecurity(std::string_view profile);
    int DeleteUserRptProfileCmdSecurity(std::string_view userId, std::string_view profile);

protected:
    // One request on the logon connection: the byte count of the final reply's data.
    [[nodiscard]] SocketStatus Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply);
    // The same with long-frame replies of at most `size` bytes (downloads).
    [[nodiscard]] SocketStatus Transact(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                        std::size_t size);
    // Counts a request about to be tried and notes whether it can go out at all.
    void NoteTried();
    // Notes a refusal that ends the logon (LogonEnded); hands `received` back.
    SocketStatus NoteEndingRefusal(const IPC_RQ_PACKET32& request, SocketStatus received,
                                   const IPC_RS_PACKET& reply);
    // 0 when the final reply to the request accepts it, 3 for a transport failure, else
    // the server's status.
    std::uint16_t Request(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply);
    CQuivClientSocket& Socket() { return socket_; }
    CRequestState& State() { return state_; }
    const ProgressFn& Progress() const { return progress_; }

private:
    [[nodiscard]] SocketStatus ConnectToLogonServer();
    std::uint16_t Logon(int clientType);
    static bool ValidIndex(int n) { return n >= 0 && n < static_cast<int>(kSecurityValues); }
    // One catalogue request: the data of its successful reply, or nothing (also when the
    // payload could not be built, in which case nothing is sent).
    [[nodiscard]] std::optional<std::string>
    CatalogueReply(std::uint8_t opcode, const std::optional<std::string>& payload);
    // The same data read where it was received, in `reply`, which a walk keeps for all its
    // pages; it lasts until the next request into `reply`.
    [[nodiscard]] std::optional<std::string_view>
    CatalogueReply(std::uint8_t opcode, const std::optional<std::string>& payload,
                   IPC_RS_PACKET& reply);
    // A record list of up to `maximum` entries in pages of `pageSize` from `start`, turned
    // round when `reverse`: each page is the reply to `opcode` with the payload
    // `payload(start, count)`, read by `append(data, repeats, list)` in the one reply buffer
    // of the walk (a later page's first entry left out when `repeats` says it is the one
    // held); the next page starts at `keyOf(last entry)`.
    template <class T, class Key, class Payload, class Append, class KeyOf>
    std::optional<std::vector<T>> WalkRecords(std::uint8_t opcode, std::int32_t pageSize,
                                              std::int32_t maximum, bool reverse, Key start,
                                              Payload&& payload, Append&& append, KeyOf&& keyOf);
    // One request whose answer is its status alone (administration, security): 1 when it
    // was sent and accepted, else 0.
    int Accepted(std::uint8_t opcode, const std::optional<std::string>& payload);
    // A download on the logon connection: sends the request and reads its first reply, true
    // when the server accepts it.
    bool BeginDownload(std::uint8_t opcode, std::string_view payload, IPC_RS_PACKET& reply);
    // Sends a form overlay picture in chunks until it is all sent or the server needs no
    // more; the status of the first refusal, 3 or 501, else 0.
    std::uint16_t UploadOverlay(const std::string& path, std::string_view name,
                                std::int32_t directoryFlag);
    std::optional<std::vector<std::string>>
    MasterIndexDataAt(std::uint8_t opcode, const char* id, std::int32_t count,
                      const std::vector<CSearchFieldCriteria>& criteria);
    template <class Info>
    std::optional<std::vector<Info>> GroupWalk(std::uint8_t opcode, std::string_view startName,
                                               std::int32_t direction, std::int32_t order,
                                               std::int32_t maximum);
    std::optional<std::vector<std::string>> UserIdWalk(std::uint8_t opcode, std::string_view owner,
                                                       std::string_view startUserId,
                                                       std::int32_t direction, std::int32_t order,
                                                       std::int32_t maximum);
    std::optional<std::vector<CQuivMasterIndexRpt>>
    CustomMatches(std::uint8_t opcode, std::string_view criteria, std::string_view fieldDefinitions,
                  std::string_view orderBy, std::string_view startProfile,
                  std::uint32_t startVersion, std::uint32_t startPage, std::uint32_t startLine,
                  std::int32_t direction, std::int32_t order, std::int32_t maximum);

    std::uint32_t clientId_ = 0;
    std::string userId_;
    std::string password_;
    std::string newPassword_;
    std::string department_;
    bool change_ = false;
    CAuthorityLevel authority_ = 0;
    int showLogon_ = 0;
    // A copy of the registration: the session does not depend on the list it came from.
    CQuivServer server_;
    CRequestState state_;
    std::uint16_t lastStatus_ = 0;
    bool lastUnsent_ = false;
    std::uint64_t requestsTried_ = 0;
    LogonEndedNote logonEnded_ = std::make_shared<std::int32_t>(0);
    CQuivClientSocket socket_;
    ProgressFn progress_;
    std::array<std::int32_t, kSecurityValues> security_{};
    std::array<std::int32_t, kSecurityValues> remoteSecurity_{};
    int clientIsLocal_ = 0;
};

} // namespace qvlink
