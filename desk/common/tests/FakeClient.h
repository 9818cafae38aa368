#pragma once
// The desk's scriptable fake Client. Every Client a test makes (directly, or through
// FakeClientFactory when a dialog makes its own) answers from one ClientScript the test
// shares: the user it logs on, the statuses it answers, the server's registrations, logon
// policy and catalogue, and it writes down what it was asked. A window's tests extend it
// by deriving from FakeClient and overriding what they need (what several windows need
// goes here):
//
//   class RefusingClient : public FakeClient {
//   public:
//       using FakeClient::FakeClient;
//       HRESULT GetFirstIndexDef(BSTR, VARIANT*, std::int32_t* istat) override { ... }
//   };
//   server->setServerConnection(fakeClient<RefusingClient>());    // in a DeskTest
//   FakeClientFactory dialogs(script_, [this] { return fakeClient<RefusingClient>(); });
#include "desk/common/tests/ClientStub.h"
#include "desk/server/CreateObject.h"
#include "qvlink/automation/ReportProfilePage.h"

#include <QString>

#include "qvlink/automation/QvLinkLib.h"
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desk::test {

class FakeVersion;

struct LogonCall {
    QString server, user, password, newPassword;
    bool change = false;
};

struct FakeRegistration {
    QString address;
    std::int32_t reportPort = 0;
    std::int32_t logonPort = 0;
    friend bool operator==(const FakeRegistration&, const FakeRegistration&) = default;
};

// A server's logon policy, as its LogonDefaults object holds it.
struct FakePolicy {
    std::int32_t minLength = 6;
    std::int32_t duration = 90;
    std::int32_t neverExpires = 0;
    std::int32_t idleLogoff = 30;
    std::int32_t attempts = 3;
    std::int32_t userIdAsPassword = 0;
    friend bool operator==(const FakePolicy&, const FakePolicy&) = default;
};

struct CatalogueVersion {
    std::int32_t number = 0;
    QString catalogDate = QStringLiteral("20240105");
    QString catalogTime = QStringLiteral("08300000");
    QString reportDate = QStringLiteral("2024-01-05");
    QString reportTime = QStringLiteral("08:30");
    std::int32_t fileSize = 0;
    QString archiveLabel{};
    QString reportName{};               // GetReportVersion gives the profile asked for when empty
    bool catalogTimeUnreadable = false; // the record's catalogue time cannot be read
};

// An import profile as the server stores it.
struct FakeImportRecord {
    QString profName, fileName, pcRptName, sourceData, crrtCntl, autoImp;
    std::int32_t lrecl = 0;
    friend bool operator==(const FakeImportRecord&, const FakeImportRecord&) = default;
};

// A file sent with ImportFile, with the values it was sent with.
struct FakeImport {
    QString path, carriage, source;
    std::int32_t lrecl = 0;
    QString profName, report;
    friend bool operator==(const FakeImport&, const FakeImport&) = default;
};

struct FakeCustomIndex {
    QString id;
    QString description;
    // What GetCIDScript answers for the id; "" answers a status of -1.
    QString script = {};
};

// What a test's fake Clients answer and what they were asked; the test sets it up before
// and between the calls it makes.
struct ClientScript {
    // The user a Client answers for until a logon through it succeeds, then that logon's.
    QString user = QStringLiteral("CLERK");
    std::int32_t level = 3;
    QString department = QStringLiteral("ACCOUNTS");
    // The registration a logged-on Client reports.
    QString address = QStringLiteral("127.0.0.1");
    std::int32_t logonPort = 5559;
    std::int32_t reportPort = 5557;

    // Logons: the statuses still to answer (then 0) and the logons asked for.
    std::deque<std::int32_t> statuses;
    std::vector<LogonCall> logons;
    com::HRESULT failWith = 0; // logons and channels fail as calls
    // FakeClientFactory fails with this instead of making a Client.
    std::optional<CreateError> createError;
    int clientsMade = 0;
    int clientsAlive = 0;
    // A further channel of a logon, and the client ids it was given.
    std::int32_t channelStatus = 0;
    std::vector<std::int32_t> clientIds;

    // OpenReport answers openStatus (or the status kept for the version's number) and, when
    // not negative, a FakeVersion of versionPages pages; GetReportDefinition and
    // CreateReportDefinition answer definitionStatus and a FakeProfile.
    std::int32_t openStatus = 0;
    std::map<std::int32_t, std::int32_t> openStatuses;
    int versionPages = 5;
    // Given each version OpenReport hands out, with its number, to make it what a test needs.
    std::function<void(FakeVersion&, std::int32_t)> shapeVersion;
    std::int32_t definitionStatus = 0;

    // Server registrations by name, as GetServerInfo / CreateServerInfo hand them out.
    std::map<QString, FakeRegistration> registrations;
    std::int32_t addStatus = 0;            // Add answers this (0 stores the registration)
    std::int32_t updateStatus = 0;         // Update likewise
    com::HRESULT addFailsWith = 0;         // Add fails as a call
    com::HRESULT addressReadFailsWith = 0; // reading a registration's address fails as a call
    int serverInfosAlive = 0;

    // The logon policy: GetLogonDefaults answers policyStatus, Save saveStatus (0 keeps
    // the object's values in `policy` and in `saved`).
    FakePolicy policy;
    std::int32_t policyStatus = 0;
    std::int32_t saveStatus = 0;
    std::vector<FakePolicy> saved;

    // The user's own custom index: GetCIDInfoUser answers cidStatus with these.
    std::int32_t cidStatus = -1;
    QString cidId, cidDescription;
    std::vector<QString> cidKeys;

    // The catalogue, in the order the server lists it.
    std::vector<std::pair<QString, QString>> profiles; // name, description
    // A list (by the name in its calls, "ReportProfile") whose GetNext fails as a call once
    // this many rows were given, as a page that never came.
    std::map<std::string, std::size_t> listFailsAfter;
    std::vector<std::pair<QString, std::vector<QString>>> groups;
    std::map<QString, std::vector<CatalogueVersion>> versions; // oldest first
    std::vector<QString> masterIndexes;
    std::map<QString, FakeCustomIndex> customIndexes; // by profile
    std::vector<QString> importProfiles;
    std::vector<std::pair<QString, QString>> users; // id, name
    // GetUserProfile hands out a profile with the authority level and department kept for
    // the id; for an id without them the call fails outright, as one the fake cannot give.
    std::map<QString, std::pair<int, QString>> userRights;
    std::vector<std::pair<QString, QString>> securityGroups;   // name, description
    std::vector<std::pair<QString, QString>> supervisorGroups; // name, description
    // The Delete... members answer the status kept for what they delete, by its name as sent
    // ("FINANCE", a version as "PAYROLL 3"), else 0; 0 takes it out of the catalogue.
    std::map<QString, std::int32_t> deleteStatuses;

    // Import profiles by name, as GetImportProfile hands them out (a name it does not hold
    // raises an error, as QvLink does); CreateImportProfile answers createImportStatus.
    // InsertDB answers insertStatus and, when 0, keeps the profile here and in `inserted`.
    std::map<QString, FakeImportRecord> importRecords;
    // The property of the report definitions handed out whose read fails.
    std::string unreadableProfileProperty;
    // The property of the import profiles handed out whose read fails ("LRecl", "FileName").
    QString unreadableImportProperty;
    // How the unreadable property of a report definition or import profile handed out fails:
    // the library's error code and text; 0 for a failure with no error of the library's.
    std::uint32_t unreadableFailureCode = 0;
    std::u16string unreadableFailureText;
    std::int32_t createImportStatus = 0;
    std::int32_t insertStatus = 0;
    std::vector<FakeImportRecord> inserted;
    // The server's import files, whatever the mask (the mask goes into the call's text).
    std::vector<QString> importFileNames;
    // ImportFile keeps what was sent and answers the status kept for the file's name, else 0.
    std::vector<FakeImport> imports;
    std::map<QString, std::int32_t> importStatuses;
    // By file name: the upload fails as a call (the connection lost) with that HRESULT.
    std::map<QString, com::HRESULT> importFailures;
    // RecycleReport answers the status kept for "PROFILE version", else 0, and writes the
    // request down as "RecycleReport PROFILE version TARGET", "(omitted)" for no target.
    std::map<QString, std::int32_t> recycleStatuses;
    // GetReportVersion answers the record of `versions` with this status (-1 and no record
    // for a version it does not hold); ClientID reads clientId.
    std::int32_t versionRecordStatus = 0;
    std::int32_t clientId = 0;
    // The server's archive groups, in its order.
    std::vector<QString> archiveGroups;

    // The requests answered, in order (properties are no requests): the member's name,
    // with the profile (and version) it opens ("OpenReport PAYROLL 12").
    std::vector<std::string> calls;
    [[nodiscard]] int callsOf(std::string_view member) const;
};

// `count` versions 1 .. count of a profile, catalogued on days and with sizes that grow.
std::vector<CatalogueVersion> versionsUpTo(int count);

// It hands out its report profiles a page at a time too, as QvLink's Client does (pages of
// kProfilePage rows, a page that fails where the list is set to fail).
class FakeClient : public ClientStub<FakeClient, qvlink::IReportProfilePage> {
public:
    explicit FakeClient(std::shared_ptr<ClientScript> script);
    ~FakeClient() override;

    HRESULT LogonLanClient(BSTR server, BSTR user, BSTR password, const VARIANT& change,
                           const VARIANT& newPassword, std::int32_t* istat) override;
    HRESULT ChannelConnect(BSTR server, BSTR user, std::int32_t* istat) override;
    HRESULT put_ClientID(std::int32_t id) override;
    HRESULT get_ClientID(std::int32_t* id) override;
    HRESULT GetReportVersion(BSTR profile, std::int32_t version, VARIANT* record,
                             std::int32_t* istat) override;
    HRESULT GetFirstArchiveGroup(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetNextArchiveGroup(VARIANT* name, std::int32_t* istat) override;
    HRESULT get_AuthorityLevel(std::int32_t* level) override;
    HRESULT get_UserName(BSTR* name) override;
    HRESULT get_Department(BSTR* department) override;
    HRESULT get_ServerAddress(BSTR* address) override;
    HRESULT get_LogonServerPort(std::int32_t* port) override;
    HRESULT get_ReportServerPort(std::int32_t* port) override;
    HRESULT get_ShowLogon(std::int32_t* show) override;

    HRESULT OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                       std::int32_t* istat) override;
    HRESULT GetReportDefinition(BSTR name, VARIANT* profile, std::int32_t* istat) override;
    HRESULT CreateReportDefinition(VARIANT* profile, std::int32_t* istat) override;

    HRESULT GetServerInfo(BSTR name, VARIANT* info, std::int32_t* istat) override;
    HRESULT CreateServerInfo(VARIANT* info, std::int32_t* istat) override;
    HRESULT GetLogonDefaults(VARIANT* defaults, std::int32_t* istat) override;
    HRESULT GetCIDInfoUser(BSTR key, VARIANT* id, VARIANT* description, VARIANT*, VARIANT*,
                           VARIANT*, std::int32_t* istat) override;
    HRESULT GetCIDInfoReport(BSTR key, VARIANT* id, VARIANT* description, VARIANT* table,
                             VARIANT* fields, VARIANT* orderBy, std::int32_t* istat) override;
    // The script of the custom index of that id; written down as "GetCIDScript <id>".
    HRESULT GetCIDScript(std::int32_t id, VARIANT* script, std::int32_t* istat) override;

    HRESULT GetFirstReportProfile(BSTR group, VARIANT* name, VARIANT* description,
                                  std::int32_t* istat) override;
    HRESULT GetNextReportProfile(VARIANT* name, VARIANT* description, std::int32_t* istat) override;
    // Written down as GetNextReportProfiles.
    HRESULT GetNextReportProfiles(qvlink::NameRows* rows, std::int32_t* istat) override;
    static constexpr std::size_t kProfilePage = 1000;
    HRESULT GetFirstGroup(VARIANT* name, const VARIANT& filter, std::int32_t* istat) override;
    HRESULT GetNextGroup(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetLastVersion(BSTR report, VARIANT* version, std::int32_t* istat) override;
    HRESULT GetPrevVersion(VARIANT* version, std::int32_t* istat) override;
    // The lookups a refused delete asks whether the object is still there with.
    HRESULT GoToVersion(BSTR report, std::int32_t number, VARIANT* version,
                        std::int32_t* istat) override;
    HRESULT GetFirstVersion(BSTR report, VARIANT* version, std::int32_t* istat) override;
    HRESULT GetReportGroupInfo(BSTR group, VARIANT* info, std::int32_t* istat) override;
    HRESULT GetLastMasterIndex(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetFirstMasterIndex(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetNextMasterIndex(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetFirstImportProfile(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetNextImportProfile(VARIANT* name, std::int32_t* istat) override;
    HRESULT GetFirstUserID(VARIANT* id, VARIANT* name, std::int32_t* istat) override;
    HRESULT GetNextUserID(VARIANT* id, VARIANT* name, std::int32_t* istat) override;
    HRESULT GetFirstSecurityGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override;
    HRESULT GetNextSecurityGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override;
    HRESULT GetFirstSupervisorGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override;
    HRESULT GetNextSupervisorGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override;

    HRESULT CreateImportProfile(VARIANT* profile, std::int32_t* istat) override;
    HRESULT GetImportProfile(BSTR name, VARIANT* profile, std::int32_t* istat) override;
    HRESULT GetFirstImportFileName(BSTR mask, VARIANT* name, std::int32_t* istat) override;
    HRESULT GetNextImportFileName(VARIANT* name, std::int32_t* istat) override;
    HRESULT ImportFile(BSTR path, BSTR carriage, BSTR source, std::int32_t lrecl,
                       const VARIANT& profName, const VARIANT& report,
                       std::int32_t* istat) override;
    HRESULT RecycleReport(BSTR profile, std::int32_t version, const VARIANT& target,
                          std::int32_t* istat) override;

    HRESULT DeleteReportGroup(BSTR group, const VARIANT& profile, std::int32_t* istat) override;
    HRESULT DeleteReportProfile(BSTR name, std::int32_t* istat) override;
    HRESULT DeleteReportVersion(BSTR name, std::int32_t version, std::int32_t* istat) override;
    HRESULT DeleteMasterIndexDef(BSTR name, std::int32_t* istat) override;
    HRESULT DeleteUserProfile(BSTR id, std::int32_t* istat) override;
    HRESULT GetUserProfile(BSTR id, VARIANT* profile, std::int32_t* istat) override;
    HRESULT DeleteImportProfile(BSTR name, std::int32_t* istat) override;
    HRESULT DeleteSecurityGroup(BSTR name, std::int32_t* istat) override;
    HRESULT DeleteSupervisorGroup(BSTR name, std::int32_t* istat) override;

protected:
    // Writes the request down.
    void asked(std::string call) { script_->calls.push_back(std::move(call)); }

    std::shared_ptr<ClientScript> script_;

private:
    // Answers the list's first or next row, then -1, and writes the request down as
    // GetFirst<list> or GetNext<list>.
    template <class Row>
    HRESULT walk(const char* list, const std::vector<Row>& rows, bool fromFirst, VARIANT* first,
                 VARIANT* second, std::int32_t* istat);
    HRESULT previousVersion(VARIANT* version, std::int32_t* istat);
    // Writes the delete down as "<member> <what>" and answers the status kept for `what`;
    // true when it is 0 and the catalogue is to lose it.
    bool deletes(const char* member, const QString& what, std::int32_t* istat);

    QString user_;
    std::map<std::string, std::size_t> rowAt_; // where each list stands, by its name
    std::vector<std::pair<QString, QString>> profiles_;
    const std::vector<CatalogueVersion>* versions_ = nullptr;
    std::ptrdiff_t version_ = -1;
};

// A new FakeClient (or a test's own kind of it) over the script.
template <class Client = FakeClient>
[[nodiscard]] com::ComPtr<qvlink::IClient> makeFakeClient(std::shared_ptr<ClientScript> script)
{
    return com::makeObject<Client>(std::move(script)).template as<qvlink::IClient>();
}

// While it lives, the Clients the program makes (CreateClient) are made by `make`, by
// default FakeClients over the script, and fail with the script's createError; the factory
// before comes back afterwards.
class FakeClientFactory {
public:
    explicit FakeClientFactory(std::shared_ptr<ClientScript> script,
                               std::function<com::ComPtr<qvlink::IClient>()> make = {});
    ~FakeClientFactory();
    FakeClientFactory(const FakeClientFactory&) = delete;
    FakeClientFactory& operator=(const FakeClientFactory&) = delete;

private:
    ClientFactory previous_;
};

} // namespace desk::test
