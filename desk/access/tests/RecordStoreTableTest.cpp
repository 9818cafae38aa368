// Every kind of record the record store compares, against the stand-in server with two
// clients: the other client changes the value or deletes the record between the dialog's
// opening and its OK, or the re-read is refused or dropped. The other client's change
// survives or the user is asked, and nothing is stored on a failed re-read; a re-read refused
// once leaves the change to be stored by the next OK. A kind of record the code lists
// (RecordKinds.h) without a row here fails the test.
#include "desk/access/AccessGroupMembersLogic.h"
#include "desk/access/frmCommandSecurityLogic.h"
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/frmSecurityFieldsLogic.h"
#include "desk/access/frmSecurityIndexMaintLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/export/frmExportTemplateDefLogic.h"
#include "desk/export/frmExportTemplateUserListLogic.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/indexdefs/frmMasterIndexDefLogic.h"
#include "desk/logon/frmLogonDefaults.h"
#include "desk/logon/frmNetworkRegisterServer.h"
#include "desk/profiles/frmImportProfileLogic.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/RecordKinds.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/server/RecordStoreCommandSecurity.h"
#include "desk/server/RecordStoreExportTemplate.h"
#include "desk/server/RecordStoreExportUserList.h"
#include "desk/server/RecordStoreGroupProfiles.h"
#include "desk/server/RecordStoreImportProfile.h"
#include "desk/server/RecordStoreLogonPolicy.h"
#include "desk/server/RecordStoreMasterIndex.h"
#include "desk/server/RecordStoreMembership.h"
#include "desk/server/RecordStorePageNote.h"
#include "desk/server/RecordStoreReportProfile.h"
#include "desk/server/RecordStoreSecurityField.h"
#include "desk/server/RecordStoreSecurityFieldValue.h"
#include "desk/server/RecordStoreSecurityIndex.h"
#include "desk/server/RecordStoreServerRegistration.h"
#include "desk/server/RecordStoreUser.h"
#include "desk/server/ReportProfileValues.h"
#include "desk/server/clsServer.h"
#include "desk/users/ReportGroupMembershipLogic.h"
#include "desk/users/UserDialogs.h"
#include "desk/users/frmGroupProfileMaintLogic.h"
#include "desk/users/frmUserUpdateUserLogic.h"

#include "platform/com/SafeArray.h"
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace desk::test {
namespace {

// The stand-in's request numbers the re-reads use, and its refusal.
constexpr std::uint8_t kSecurityIndexListRequest = 148;
constexpr std::uint8_t kSecurityFieldListRequest = 142;
constexpr std::uint8_t kUserProfileRequest = 79;
constexpr std::uint8_t kLogonDefaultsRequest = 116;
constexpr std::uint8_t kSupervisorGroupListRequest = 131;
constexpr std::uint8_t kUserProfileInfoRequest = 78;
constexpr std::uint8_t kReportGroupRequest = 70;
constexpr std::uint8_t kMasterIndexDefRequest = 74;
constexpr std::uint8_t kTemplateListRequest = 154;   // on the report's connection
constexpr std::uint8_t kExportTemplateRequest = 155; // on the report's connection
const QString kInvoiceAmounts = QStringLiteral("Invoice amounts");
// A record the library keeps on this machine: no server reads it again.
constexpr std::uint8_t kNoServerRequest = 0;
constexpr std::uint8_t kImportProfileRequest = 93;
constexpr std::uint8_t kUserDefaultCommandsRequest = 171;
constexpr std::uint8_t kSecurityFieldValueListRequest = 143;
constexpr std::uint8_t kReportDefinitionRequest = 152;
constexpr std::uint8_t kPageNoteRequest = 103; // on the report's connection

// WriteCut: nobody else acts, and the write's reply is cut short after the server stored it.
// OtherMakesAnew: the other client deletes the record and another is made under its key; the
// question it asks is answered No, or Yes (OtherMakesAnewYes).
enum class Meanwhile {
    OtherChanges,
    OtherDeletes,
    RereadRefused,
    RereadDropped,
    WriteCut,
    OtherMakesAnew,
    OtherMakesAnewYes,
};

class RecordStoreTableTest : public AccessDemoTest {
public:
    using AccessDemoTest::demo_;
    using AccessDemoTest::group;
    using AccessDemoTest::server_;
    using AccessDemoTest::valuesOf;
    using DeskTest::boxes_;
    // The other administrator, in a client of his own.
    std::shared_ptr<clsServer> other_ =
        demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    // The questions the dialog asked; each is answered `answer_`: No (keep the other user's
    // values) unless a case says otherwise.
    std::vector<QString> asked_;
    int answer_ = ui::vbNo;
    Ask ask_ = [this](const ui::MessageBoxRequest& box) {
        asked_.push_back(box.text);
        return answer_;
    };

    // PAYVIEW's criteria on PAYROLL:1 as the server holds them: the operator of each.
    std::string criteriaOnServer()
    {
        std::string stored;
        for (const auto& index : indexesOf("PAYVIEW"))
            if (index.profile == "PAYROLL" && index.number == 1)
                for (const auto& c : index.criteria)
                    stored += std::to_string(c.compareOp);
        return stored;
    }
    // A member of the user's profile as the server holds it; "" when the user is gone.
    std::string userStored(const std::string& id,
                           const std::function<std::string(const testserver::User&)>& member)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& u : s.catalogue.users)
                if (u.id == id) stored = member(u);
        });
        return stored;
    }
    // The update dialog's logic opened on the user, its fields shown.
    std::shared_ptr<frmUserUpdateUserLogic> userDialog(const QString& id, UserProfileFields& shown)
    {
        auto logic = std::make_shared<frmUserUpdateUserLogic>();
        logic->setServer(server_);
        logic->setUserID(id);
        UpdateUserOpening opened = logic->Load();
        EXPECT_FALSE(opened.close);
        shown = opened.fields;
        return logic;
    }
    // The other administrator changes the user's profile.
    void otherUpdatesUser(const QString& id,
                          const std::function<void(qvlink::IUserProfile&)>& change)
    {
        com::Variant found;
        std::int32_t istat = -1;
        ASSERT_EQ(connectionOf(other_)->GetUserProfile(toBstr(id).get(), &found, &istat),
                  win::S_OK);
        const auto profile = objectOf<qvlink::IUserProfile>(found);
        ASSERT_TRUE(profile);
        change(*profile);
        ASSERT_EQ(profile->Update(&istat), win::S_OK);
        ASSERT_EQ(istat, 0);
    }
    // The report groups that hold the user, in the server's order ("" when he is gone).
    std::string groupsOf(const std::string& id)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& g : s.catalogue.reportGroups)
                if (std::find(g.users.begin(), g.users.end(), id) != g.users.end())
                    stored += (stored.empty() ? "" : ",") + g.name;
        });
        return stored;
    }
    // The report profiles of the group, in the server's order ("" when it is gone).
    std::string profilesOfGroup(const std::string& name)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& g : s.catalogue.reportGroups)
                if (g.name == name)
                    for (const auto& p : g.profiles)
                        stored += (stored.empty() ? "" : ",") + p;
        });
        return stored;
    }
    // The password expiration of the logon policy, as a dialog opened now shows it.
    std::string expirationStored()
    {
        frmLogonDefaults dialog;
        dialog.setServer(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        EXPECT_TRUE(dialog.Load());
        return dialog.edtExpiration().text().toStdString();
    }
    // The export templates a user has assigned on a report, sorted ("" when none).
    std::string templatesAssigned(const std::string& user, const std::string& profile)
    {
        std::vector<std::string> names;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& a : s.catalogue.templateAssignments)
                if (a.user == user && a.profile == profile) names = a.templates;
        });
        std::sort(names.begin(), names.end());
        std::string stored;
        for (const auto& name : names)
            stored += (stored.empty() ? "" : ",") + name;
        return stored;
    }
    // A master index's assignments as "profile:index/versions", sorted ("" when it is gone).
    std::string masterAssignments(const std::string& name)
    {
        std::vector<std::string> entries;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& m : s.catalogue.masterIndexes)
                if (m.name == name)
                    for (const auto& a : m.assigned)
                        entries.push_back(a.profile + ":" + std::to_string(a.indexNumber) + "/" +
                                          std::to_string(a.versionsToKeep));
        });
        std::sort(entries.begin(), entries.end());
        std::string stored;
        for (const auto& entry : entries)
            stored += (stored.empty() ? "" : ",") + entry;
        return stored;
    }
    // An import profile's file mask as the server holds it ("" when it is gone).
    std::string importMaskStored(const std::string& name)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.importProfiles)
                if (p.name == name) stored = p.fileName;
        });
        return stored;
    }
    // CLERK's own command security: printing locally and exporting remotely, as flags ("" while
    // he has no level of his own).
    std::string commandsOfClerk()
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& c : s.catalogue.security.commandSecurity)
                if (c.user == "CLERK" && c.profile.empty())
                    stored = std::to_string(c.local[0]) + std::to_string(c.remote[5]);
        });
        return stored;
    }
    // The note of a page of INVOICE:24 as the server holds it.
    std::string noteStored(std::uint32_t page)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            stored = s.catalogue.reportContent.of("INVOICE", 24).notes[page];
        });
        return stored;
    }
    // A report profile's description as the server holds it ("" when it is gone).
    std::string profileDescription(const std::string& name)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == name) stored = p.description;
        });
        return stored;
    }
    std::string descriptionStored(const std::string& name)
    {
        std::string stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& f : s.catalogue.security.fields)
                if (f.name == name) stored = f.description;
        });
        return stored;
    }
};

// One kind of record: its dialog opened and edited in the first client, what the other
// client does meanwhile, and the record as the server holds it ("" when it is gone).
struct KindRow {
    std::string_view kind;
    std::uint8_t rereadRequest;
    // The request its store writes with (on whichever connection it goes over), which the
    // WriteCut case cuts short.
    std::uint8_t writeRequest;
    std::string original;
    std::string others;
    // The dialog opened and edited; what its OK then does, given what happens meanwhile (for
    // a dialog whose boxes the test's scripted boxes answer): the box it shows, or nothing.
    std::function<std::function<std::optional<ui::MessageBoxRequest>(Meanwhile)>(
        RecordStoreTableTest&)>
        openAndEdit;
    std::function<void(qvlink::IClient& other)> otherChanges;
    // Empty for a record the server always holds (nothing can delete it).
    std::function<void(qvlink::IClient& other)> otherDeletes;
    std::function<std::string(RecordStoreTableTest&)> stored;
    // Whether both clients' changes meet in one value the user is asked about; a list of
    // members has none (the other's moves and this dialog's are both kept).
    bool asks = true;
    // The requests of the re-read that a plain store makes: the re-read alone, which the
    // write goes through, so that nothing fetches the record a second time before it writes.
    std::size_t rereadRequests = 1;
};

// What a dialog whose boxes the test's scripted boxes answer shows when `click` stores: the
// question answered No, then the box that reports the outcome; nothing when it said `stored`.
std::optional<ui::MessageBoxRequest> boxOfStore(RecordStoreTableTest& t, Meanwhile meanwhile,
                                                const std::function<void()>& click,
                                                const QString& stored)
{
    if (meanwhile == Meanwhile::OtherChanges) t.boxes_->answer(ui::vbNo);
    t.boxes_->answer(ui::vbOK);
    const std::size_t before = t.boxes_->boxes().size();
    click();
    const auto& boxes = t.boxes_->boxes();
    for (std::size_t i = before; i < boxes.size(); ++i)
        if (boxes[i].style & ui::vbYesNoCancel) t.asked_.push_back(boxes[i].text);
    if (boxes.size() == before || boxes.back().text == stored) return std::nullopt;
    return ui::MessageBoxRequest{boxes.back().text, boxes.back().style, boxes.back().title};
}

// A server's registration as another program reads it (a Client keeps the list it read when
// made): null when there is none.
com::ComPtr<qvlink::IServerInfo> registrationOf(const QString& server)
{
    com::ComPtr<qvlink::IClient> client;
    if (CreateClient(client)) return nullptr;
    com::Variant found;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetServerInfo(toBstr(server).get(), &found, &istat)) || istat != 0)
        return nullptr;
    return objectOf<qvlink::IServerInfo>(found);
}

// Its address; "" when there is none.
std::string registeredAddress(const QString& server)
{
    const auto info = registrationOf(server);
    com::Bstr address;
    if (!info || win::FAILED(info->get_Address(address.out()))) return "";
    return fromBstr(address).toStdString();
}
// The entries of page notes the two clients add.
const std::string kMyEntry = "\r\n\r\nADMIN 16/12/2026 10:00:00\r\nChecked";
const std::string kOtherNote = "\r\n\r\nADMIN 16/12/2026 09:00:00\r\nPaid";

SecurityCriteria oneCriterion(std::int32_t compare)
{
    return {{1, compare, QStringLiteral("EMPLOYEE"), 3}};
}

// The command security dialog on the server, in the user default mode with CLERK chosen;
// its questions go to `ask`, and the last box that is no question and does not say
// that all was stored into `shown`.
std::shared_ptr<frmCommandSecurityLogic>
clerkCommands(const std::shared_ptr<clsServer>& server, const Ask& ask,
              const std::shared_ptr<std::optional<ui::MessageBoxRequest>>& shown)
{
    auto logic = std::make_shared<frmCommandSecurityLogic>();
    logic->setServer(server);
    logic->ask = [ask, shown](const ui::MessageBoxRequest& box) -> std::int32_t {
        const std::int32_t buttons = box.style & 0x0f;
        if (buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel) return ask(box);
        static const QRegularExpression stored(QStringLiteral("^Updated \\d+ Item\\(s\\)$"));
        if (!stored.match(box.text).hasMatch()) *shown = box;
        return ui::vbOK;
    };
    logic->GeneralUserDefault();
    logic->Load();
    auto& users = logic->view().users;
    for (std::size_t at = 0; at < users.size(); ++at)
        if (users[at].name == QLatin1String("CLERK")) {
            users[at].checked = true;
            logic->UserChecked(at, false);
        }
    EXPECT_TRUE(logic->view().saveEnabled);
    return logic;
}

// 32 flags as the store members take them.
com::Variant flagsVariant(const CommandFlags& flags)
{
    com::Variant out;
    com::SafeArrayPtr array(com::SafeArrayCreateVector(com::VT_I4, 0, 32));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const com::LONG at = static_cast<com::LONG>(i);
        EXPECT_EQ(com::SafeArrayPutElement(array.get(), &at, &flags[i]), win::S_OK);
    }
    out.vt = com::VT_ARRAY | com::VT_I4;
    out.parray = array.release();
    return out;
}

// The position of a command's slot in the dialog's lists.
std::size_t commandAt(std::int32_t slot)
{
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i)
        if (kCommandEntries[i].slot == slot) return i;
    return kCommandEntries.size();
}

std::vector<KindRow> kindRows()
{
    const QString owner = QStringLiteral("PAYVIEW");
    const QString report = QStringLiteral("PAYROLL");
    // A user's export template list is his own: the other client is another session of
    // CLERK, logged on as the dialog opens.
    auto clerkElsewhere = std::make_shared<std::shared_ptr<clsServer>>();
    return {
        {SecurityIndexCriteriaTraits::kind, kSecurityIndexListRequest, 147, "5", "1",
         [=](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmSecurityIndexMaintLogic>();
             logic->setServer(t.server_);
             logic->setSecurityGroup(owner);
             EXPECT_FALSE(logic->Load().close);
             logic->setAsk(t.ask_);
             const SecurityIndexEdit edit = logic->BeginEdit(report, 1);
             EXPECT_TRUE(edit.index && putSecurityCriteria(edit.index, oneCriterion(6)));
             logic->EndEdit(edit, edit.index);
             return [logic](Meanwhile) { return logic->Apply(); };
         },
         [=](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(other.GetSecurityIndex(toBstr(owner).get(), toBstr(report).get(), 1, &found,
                                              &istat),
                       win::S_OK);
             const auto index = objectOf<qvlink::ISecurityIndex>(found);
             ASSERT_TRUE(index && putSecurityCriteria(handleOf(index), oneCriterion(1)));
             ASSERT_EQ(index->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [=](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.DeleteSecurityIndex(toBstr(owner).get(), toBstr(report).get(), 1, &istat),
                 win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.criteriaOnServer(); }},
        {SecurityFieldTraits::kind, kSecurityFieldListRequest, 138, "Sales region", "Badge numbers",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmSecurityFieldsLogic>();
             logic->setServer(t.server_);
             EXPECT_FALSE(logic->Load());
             logic->setAsk(t.ask_);
             const auto& rows = logic->rows();
             for (std::size_t row = 0; row < rows.size(); ++row)
                 if (rows[row].name == QLatin1String("REGION"))
                     logic->Edited(row, QStringLiteral("Staff"));
             return [logic](Meanwhile) { return logic->Apply(); };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetSecurityField(toBstr(QStringLiteral("REGION")).get(), &found, &istat),
                 win::S_OK);
             const auto field = objectOf<qvlink::ISecurityField>(found);
             ASSERT_TRUE(field);
             ASSERT_EQ(field->put_Description(toBstr(QStringLiteral("Badge numbers")).get()),
                       win::S_OK);
             ASSERT_EQ(field->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteSecurityField(toBstr(QStringLiteral("REGION")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.descriptionStored("REGION"); }},
        {UserProfileTraits::kind, kUserProfileRequest, 80, "SALES", "ACCOUNTS",
         [](RecordStoreTableTest& t) {
             auto fields = std::make_shared<UserProfileFields>();
             auto logic = t.userDialog(QStringLiteral("RETIRED"), *fields);
             fields->department = QStringLiteral("HR");
             Ask ask = t.ask_;
             return [logic, fields, ask](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 UserAnswer answer = logic->UpdateUser(*fields, ask);
                 if (answer.done) return std::nullopt;
                 return answer.message ? answer.message : std::optional(ui::MessageBoxRequest{});
             };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetUserProfile(toBstr(QStringLiteral("RETIRED")).get(), &found, &istat),
                 win::S_OK);
             const auto profile = objectOf<qvlink::IUserProfile>(found);
             ASSERT_TRUE(profile);
             ASSERT_EQ(profile->put_Department(toBstr(QStringLiteral("ACCOUNTS")).get()),
                       win::S_OK);
             ASSERT_EQ(profile->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteUserProfile(toBstr(QStringLiteral("RETIRED")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) {
             return t.userStored("RETIRED", [](const testserver::User& u) { return u.department; });
         }},
        {LogonPolicyTraits::kind,
         kLogonDefaultsRequest,
         117,
         "",
         "45",
         [](RecordStoreTableTest& t) {
             auto dialog = std::make_shared<frmLogonDefaults>();
             dialog->setServer(t.server_);
             EXPECT_TRUE(dialog->Load());
             dialog->edtExpiration().setText(QStringLiteral("200"));
             return [dialog, &t](Meanwhile meanwhile) {
                 return boxOfStore(
                     t, meanwhile, [dialog] { dialog->btnApply_Click(); },
                     QStringLiteral("Logon Defaults Saved"));
             };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(other.GetLogonDefaults(&found, &istat), win::S_OK);
             const auto policy = objectOf<qvlink::ILogonDefaults>(found);
             ASSERT_TRUE(policy);
             ASSERT_EQ(policy->put_PasswordDuration(45), win::S_OK);
             ASSERT_EQ(policy->Save(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         {},
         [](RecordStoreTableTest& t) { return t.expirationStored(); },
         true,
         // The dialog shows the policy read again once it is stored.
         2},
        {AccessGroupTraits::kind, kSupervisorGroupListRequest, 135, "Team leads", "Leads of teams",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<AccessGroupMembersLogic>(AccessGroupKind::User);
             logic->setServer(t.server_);
             logic->setGroupName(QStringLiteral("LEADS"));
             EXPECT_FALSE(logic->Load().close);
             Ask ask = t.ask_;
             return [logic, ask](Meanwhile) {
                 return logic->OK(QStringLiteral("Team heads"),
                                  {QStringLiteral("DEPTADM"), QStringLiteral("CLERK")}, ask);
             };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetSupervisorGroup(toBstr(QStringLiteral("LEADS")).get(), &found, &istat),
                 win::S_OK);
             const auto group = objectOf<qvlink::ISupervisorGroup>(found);
             ASSERT_TRUE(group);
             ASSERT_EQ(group->put_Description(toBstr(QStringLiteral("Leads of teams")).get()),
                       win::S_OK);
             ASSERT_EQ(group->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteSupervisorGroup(toBstr(QStringLiteral("LEADS")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.group("LEADS", false).description; }},
        // This dialog takes NEWUSER out of SALES; the other gives him HR: both stay.
        {MembershipTraits::kind, kUserProfileInfoRequest, 121, "FINANCE,SALES", "FINANCE,HR",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<ReportGroupMembershipLogic>(MembershipKind::UserGroups);
             logic->setServer(t.server_);
             logic->setOwner(QStringLiteral("NEWUSER"));
             EXPECT_FALSE(logic->Load().close);
             EXPECT_FALSE(logic->Remove(QStringLiteral("SALES")));
             logic->setAsk(t.ask_);
             return [logic](Meanwhile) { return logic->OK(); };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetUserProfileInfo(toBstr(QStringLiteral("NEWUSER")).get(), &found, &istat),
                 win::S_OK);
             const auto info = objectOf<qvlink::IUserProfileInfo>(found);
             ASSERT_TRUE(info);
             ASSERT_EQ(info->AssignReportGroup(toBstr(QStringLiteral("HR")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(info->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteUserProfile(toBstr(QStringLiteral("NEWUSER")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.groupsOf("NEWUSER"); }, false},
        // This dialog changes WEST's address, and another program changes it too or removes
        // the registration.
        {ServerRegistrationTraits::kind, kNoServerRequest, kNoServerRequest, "", "10.0.0.9",
         [](RecordStoreTableTest& t) {
             registerServer(QStringLiteral("WEST"));
             auto dialog = std::make_shared<frmNetworkRegisterServer>();
             dialog->setServer(QStringLiteral("WEST"));
             EXPECT_TRUE(dialog->Load());
             dialog->edtAddress().setText(QStringLiteral("10.0.0.7"));
             return [dialog, &t](Meanwhile meanwhile) {
                 return boxOfStore(
                     t, meanwhile, [dialog] { dialog->btnUpdate_Click(); },
                     QStringLiteral("Server WEST updated"));
             };
         },
         [](qvlink::IClient&) {
             const auto info = registrationOf(QStringLiteral("WEST"));
             ASSERT_TRUE(info);
             ASSERT_EQ(info->put_Address(toBstr(QStringLiteral("10.0.0.9")).get()), win::S_OK);
             std::int32_t istat = -1;
             ASSERT_EQ(info->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient&) { removeServer(QStringLiteral("WEST")); },
         [](RecordStoreTableTest&) { return registeredAddress(QStringLiteral("WEST")); }},
        // This dialog takes STAFF out of HR; the other gives HR the profile DELIVER: both
        // stay.
        {GroupProfilesTraits::kind, kReportGroupRequest, 118, "PAYROLL,STAFF", "DELIVER,PAYROLL",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmGroupProfileMaintLogic>();
             logic->setServer(t.server_);
             logic->setGroup(QStringLiteral("HR"));
             EXPECT_FALSE(logic->Load().close);
             EXPECT_FALSE(logic->Remove(QStringLiteral("STAFF")));
             logic->setAsk(t.ask_);
             return [logic](Meanwhile) { return logic->OK(); };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(other.GetReportGroupInfo(toBstr(QStringLiteral("HR")).get(), &found, &istat),
                       win::S_OK);
             const auto group = objectOf<qvlink::IReportGroupInfo>(found);
             ASSERT_TRUE(group);
             ASSERT_EQ(group->AssignReportProfile(toBstr(QStringLiteral("DELIVER")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(group->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteReportGroup(toBstr(QStringLiteral("HR")).get(),
                                               com::Variant::missing(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.profilesOfGroup("HR"); }, false},
        // This dialog takes STMTS out of CUSTNO; the other takes GLEDGER: both stay out.
        {MasterIndexTraits::kind, kMasterIndexDefRequest, 108,
         "GLEDGER:1/12,INVOICE:1/24,STMTS:1/12", "INVOICE:1/24",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmMasterIndexDefLogic>();
             logic->setServer(t.server_);
             logic->setMasterIndex(handleOf(
                 handedOut<qvlink::IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
                     return t.server_->ServerConnection()->GetMasterIndexDef(
                         toBstr(QStringLiteral("CUSTNO")).get(), item, istat);
                 })));
             EXPECT_TRUE(logic->Load().boxes.empty());
             logic->setAsk(t.ask_);
             QStringList selected;
             for (const MasterReportRow& report : logic->reports())
                 if (report.selected) selected << report.name;
             for (std::size_t at = 0; at < logic->assigned().size(); ++at)
                 if (logic->assigned()[at].profile == QLatin1String("STMTS")) {
                     EXPECT_TRUE(logic->Remove({at}, selected).empty());
                     break;
                 }
             return [logic](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 const frmMasterIndexDefLogic::OkAnswer ok = logic->OK(QString());
                 // Stored, the dialog closes with its note on purging.
                 if (ok.closes) return std::nullopt;
                 return ok.recreate ? ok.recreate : ok.box;
             };
         },
         [](qvlink::IClient& other) {
             const auto definition =
                 handedOut<qvlink::IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
                     return other.GetMasterIndexDef(toBstr(QStringLiteral("CUSTNO")).get(), item,
                                                    istat);
                 });
             ASSERT_TRUE(definition);
             std::int32_t istat = -1;
             ASSERT_EQ(definition->RemoveAssignedProfileIndex(
                           toBstr(QStringLiteral("GLEDGER")).get(), 1, &istat),
                       win::S_OK);
             ASSERT_EQ(definition->InsertDB(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteMasterIndexDef(toBstr(QStringLiteral("CUSTNO")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.masterAssignments("CUSTNO"); }, false},
        // This dialog and the other client both change INVIMP's file mask.
        {ImportProfileTraits::kind, kImportProfileRequest, 94, "INV*.TXT", "INV9*.TXT",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmImportProfileLogic>();
             logic->setServer(t.server_);
             logic->setImportProfile(QStringLiteral("INVIMP"));
             EXPECT_TRUE(logic->Load().shown);
             ImportProfileEdits edits = logic->Loaded();
             edits.fileName = QStringLiteral("INV2*.TXT");
             Ask ask = t.ask_;
             return [logic, edits, ask](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 const frmImportProfileLogic::OkAnswer ok = logic->OK(edits, ask);
                 return ok.box;
             };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetImportProfile(toBstr(QStringLiteral("INVIMP")).get(), &found, &istat),
                 win::S_OK);
             const auto profile = objectOf<qvlink::IImportProfile>(found);
             ASSERT_TRUE(profile);
             ASSERT_EQ(profile->put_FileName(toBstr(QStringLiteral("INV9*.TXT")).get()), win::S_OK);
             ASSERT_EQ(profile->InsertDB(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteImportProfile(toBstr(QStringLiteral("INVIMP")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.importMaskStored("INVIMP"); }},
        // This dialog takes "Invoice amounts" from CLERK's list; another session of his
        // takes "Customers by region": neither stays.
        {ExportUserListTraits::kind,
         kTemplateListRequest,
         158,
         "Customers by region,Invoice amounts",
         "",
         [clerkElsewhere](RecordStoreTableTest& t) {
             const auto clerk = t.demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
             *clerkElsewhere = t.demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
             EXPECT_TRUE(clerk && *clerkElsewhere);
             auto logic = std::make_shared<frmExportTemplateUserListLogic>();
             logic->setServer(clerk);
             logic->setRptVersion(
                 versionHandle(clerk ? invoiceOf(*clerk->ServerConnection()) : nullptr));
             EXPECT_FALSE(logic->Load().message);
             EXPECT_EQ(logic->Remove({QStringLiteral("Invoice amounts")}).moved.size(), 1);
             return [logic, clerk](Meanwhile) { return logic->OK(); };
         },
         [clerkElsewhere](qvlink::IClient&) {
             ASSERT_TRUE(*clerkElsewhere);
             const auto version = invoiceOf(*(*clerkElsewhere)->ServerConnection());
             ASSERT_TRUE(version);
             com::Variant made;
             std::int32_t istat = -1;
             ASSERT_EQ(version->CreateUserExportTemplateList(&made, &istat), win::S_OK);
             const auto list = objectOf<qvlink::IUserExpTempList>(made);
             ASSERT_TRUE(list);
             com::Variant name;
             com::Variant number;
             ASSERT_EQ(list->GetFirstExportTemplate(&name, &number, &istat), win::S_OK);
             ASSERT_EQ(list->UnassignExportTemplate(
                           toBstr(QStringLiteral("Customers by region")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(list->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         {},
         [](RecordStoreTableTest& t) { return t.templatesAssigned("CLERK", "INVOICE"); },
         false,
         // The list comes in two pages (the second one empty).
         2},
        // This dialog bars printing for CLERK (a level of his own, read through the general
        // defaults); the other bars his remote exports: both stay. Printing locally, then
        // exporting remotely, as stored for CLERK ("" while he has no level of his own).
        {CommandSecurityTraits::kind, kUserDefaultCommandsRequest, 175, "", "00",
         [](RecordStoreTableTest& t) {
             auto shown = std::make_shared<std::optional<ui::MessageBoxRequest>>();
             auto logic = clerkCommands(t.server_, t.ask_, shown);
             logic->view().local[commandAt(0)] = false;
             return [logic, shown](Meanwhile) {
                 shown->reset();
                 logic->Save();
                 return *shown;
             };
         },
         [](qvlink::IClient& other) {
             // The general defaults, with exporting barred remotely.
             CommandFlags local{}, remote{};
             for (std::size_t i = 0; i < 10; ++i)
                 local[i] = remote[i] = 1;
             remote[5] = 0;
             com::Variant l = flagsVariant(local), r = flagsVariant(remote);
             std::int32_t istat = -1;
             ASSERT_EQ(other.SetUserDefaultCmdSecurity(toBstr(QStringLiteral("CLERK")).get(), &l,
                                                       &r, &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteUserProfile(toBstr(QStringLiteral("CLERK")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.commandsOfClerk(); }, false},
        // This dialog makes SALES's region SOUTH; the other makes it WEST meanwhile: the value
        // this dialog changes is no longer there, and the other's stays.
        {SecurityFieldValueTraits::kind, kSecurityFieldValueListRequest, 140, "NORTH", "WEST",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmSecurityFieldValuesLogic>();
             logic->setServer(t.server_);
             logic->setSecurityGroupName(QStringLiteral("SALES"));
             EXPECT_FALSE(logic->Load().close);
             const auto& rows = logic->rows();
             for (std::size_t row = 0; row < rows.size(); ++row)
                 if (rows[row].value == QLatin1String("NORTH"))
                     logic->Changed(row, QStringLiteral("SOUTH"));
             EXPECT_FALSE(logic->pending().empty());
             return [logic](Meanwhile) { return logic->Apply(); };
         },
         [](qvlink::IClient& other) {
             com::Variant found;
             std::int32_t istat = -1;
             const com::Bstr owner = toBstr(QStringLiteral("SALES"));
             ASSERT_EQ(
                 other.GetSecurityFieldValue(owner.get(), toBstr(QStringLiteral("REGION")).get(),
                                             toBstr(QStringLiteral("NORTH")).get(), &found, &istat),
                 win::S_OK);
             const auto value = objectOf<qvlink::ISecurityFieldValue>(found);
             ASSERT_TRUE(value);
             ASSERT_EQ(value->put_Value(toBstr(QStringLiteral("WEST")).get()), win::S_OK);
             ASSERT_EQ(value->Update(owner.get(), toBstr(QStringLiteral("NORTH")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteSecurityFieldValue(toBstr(QStringLiteral("SALES")).get(),
                                                      toBstr(QStringLiteral("REGION")).get(),
                                                      toBstr(QStringLiteral("NORTH")).get(),
                                                      &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) {
             std::string stored;
             for (const std::string& value : t.valuesOf("SALES"))
                 if (value.starts_with("REGION="))
                     stored += (stored.empty() ? "" : ",") + value.substr(7);
             return stored;
         },
         false},
        // The report window adds an entry to page 3's note; the other client adds one of its
        // own meanwhile: both stay, this window's in front. A page is never deleted (a note
        // deleted elsewhere is merged as an emptied one, checked by the report window's tests).
        {PageNoteTraits::kind,
         kPageNoteRequest,
         104,
         "",
         kMyEntry + kOtherNote,
         [](RecordStoreTableTest& t) {
             const auto version = invoiceOf(*t.server_->ServerConnection());
             EXPECT_TRUE(version);
             auto page = version ? pageObject(handleOf(version), 3).take() : ReportPageHandle();
             EXPECT_TRUE(page);
             Ask ask = t.ask_;
             return [version, page, ask](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 PageNoteContext context{page, std::nullopt};
                 const QString entry = QString::fromStdString(kMyEntry);
                 StoreAnswer answer = storePageNote(context, 3, QString(), entry, ask);
                 if (answer.stored()) return std::nullopt;
                 return answer.box ? answer.box : std::optional(ui::MessageBoxRequest{});
             };
         },
         [](qvlink::IClient& other) {
             const auto version = invoiceOf(other);
             ASSERT_TRUE(version);
             const auto page = pageObject(handleOf(version), 3).take();
             ASSERT_TRUE(page);
             std::int32_t istat = -1;
             ASSERT_EQ(objectIn(page)->SaveAnnotation(
                           toBstr(QString::fromStdString(kOtherNote)).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         {},
         [](RecordStoreTableTest& t) { return t.noteStored(3); },
         false},
        // The window names the profile anew; the other administrator does too: asked, and No
        // keeps the other's.
        {ReportProfileTraits::kind, kReportDefinitionRequest, 153, "Stock on hand", "Stock counted",
         [](RecordStoreTableTest& t) {
             qvlink::IClient* client = t.server_->ServerConnection();
             com::Variant fetched;
             std::int32_t istat = -1;
             EXPECT_EQ(client->GetReportDefinition(toBstr(QStringLiteral("STOCK")).get(), &fetched,
                                                   &istat),
                       win::S_OK);
             const auto mine = objectOf<qvlink::IReportProfile>(fetched);
             EXPECT_TRUE(mine);
             const auto loaded = mine ? reportProfileValues(*mine).values : std::nullopt;
             EXPECT_TRUE(loaded);
             if (mine) {
                 EXPECT_EQ(mine->put_Description(toBstr(QStringLiteral("Stock in store")).get()),
                           win::S_OK);
             }
             Ask ask = t.ask_;
             return [client, mine, loaded, ask](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 ReportProfileStore context{client, mine, nullptr, nullptr};
                 const auto edited = reportProfileValues(*mine).values;
                 EXPECT_TRUE(edited);
                 const auto store =
                     RecordStore<ReportProfileTraits>::opened(QStringLiteral("STOCK"), loaded);
                 StoreAnswer answer = store.store(context, edited.value_or(StoredValues()), ask);
                 if (answer.stored()) return std::nullopt;
                 return answer.box ? answer.box : std::optional(ui::MessageBoxRequest{});
             };
         },
         [](qvlink::IClient& other) {
             com::Variant fetched;
             std::int32_t istat = -1;
             ASSERT_EQ(
                 other.GetReportDefinition(toBstr(QStringLiteral("STOCK")).get(), &fetched, &istat),
                 win::S_OK);
             const auto profile = objectOf<qvlink::IReportProfile>(fetched);
             ASSERT_TRUE(profile);
             ASSERT_EQ(profile->put_Description(toBstr(QStringLiteral("Stock counted")).get()),
                       win::S_OK);
             ASSERT_EQ(profile->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             std::int32_t istat = -1;
             ASSERT_EQ(other.DeleteReportProfile(toBstr(QStringLiteral("STOCK")).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) { return t.profileDescription("STOCK"); }},
        // This dialog makes "Invoice amounts" separate by ";", the other by "|": asked, No
        // keeps the other's.
        {ExportTemplateTraits::kind, kExportTemplateRequest, 98, ",", "|",
         [](RecordStoreTableTest& t) {
             auto logic = std::make_shared<frmExportTemplateDefLogic>();
             const auto version = invoiceOf(*connectionOf(t.server_));
             com::Variant found;
             std::int32_t istat = -1;
             EXPECT_TRUE(version && win::SUCCEEDED(version->GetExportTemplate(
                                        toBstr(kInvoiceAmounts).get(), &found, &istat)));
             logic->setRptVersion(versionHandle(version));
             logic->setExpTemplate(templateHandle(objectOf<qvlink::IExportTemplate>(found)));
             auto settings = std::make_shared<ExportTemplateSettings>(logic->Load().settings);
             settings->separator = QStringLiteral(";");
             logic->setAsk(t.ask_);
             return [logic, settings](Meanwhile) -> std::optional<ui::MessageBoxRequest> {
                 const auto reported = logic->SaveTemplate(*settings, nullptr);
                 return logic->Save() ? std::nullopt : reported;
             };
         },
         [](qvlink::IClient& other) {
             const auto version = invoiceOf(other);
             ASSERT_TRUE(version);
             com::Variant found;
             std::int32_t istat = -1;
             ASSERT_EQ(version->GetExportTemplate(toBstr(kInvoiceAmounts).get(), &found, &istat),
                       win::S_OK);
             const auto stored = objectOf<qvlink::IExportTemplate>(found);
             ASSERT_TRUE(stored);
             ASSERT_EQ(stored->put_SepChar(toBstr(QStringLiteral("|")).get()), win::S_OK);
             ASSERT_EQ(stored->Update(&istat), win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](qvlink::IClient& other) {
             const auto version = invoiceOf(other);
             ASSERT_TRUE(version);
             std::int32_t istat = -1;
             ASSERT_EQ(version->DeleteExportTemplate(toBstr(kInvoiceAmounts).get(), &istat),
                       win::S_OK);
             ASSERT_EQ(istat, 0);
         },
         [](RecordStoreTableTest& t) {
             std::string separator;
             t.demo_.server().inspect([&](testserver::ServerState& s) {
                 if (const auto* stored = storedExportTemplate(s, "INVOICE", "Invoice amounts"))
                     separator = stored->separator;
             });
             return separator;
         }},
    };
}

// What each kind declares of a record made anew under its key, and for a kind that tells one
// (its key is given again), the record another client makes under the key of the row's record
// once it has deleted it: a key given to another whose parts are all other than the row's.
// A kind that takes one made anew as changed may be driven so too: `kept` is then what the
// server holds once the dialog's change has gone over the record made anew.
struct MadeAnewRow {
    std::string_view kind;
    MadeAnew declared;
    std::function<void(testserver::ServerState&)> makeAnew{};
    std::string kept{};
    [[nodiscard]] bool asks() const
    {
        return declared == MadeAnew::Merged || declared == MadeAnew::Replaced;
    }
};
template <class T>
MadeAnewRow madeAnewRow(std::function<void(testserver::ServerState&)> makeAnew = {},
                        std::string kept = {})
{
    return {T::kind, T::hooks.madeAnew, std::move(makeAnew), std::move(kept)};
}

// Puts `item` at its place in a list the server keeps sorted by `key`.
template <class T, class Key> void insertSorted(std::vector<T>& list, T item, Key key)
{
    list.insert(std::lower_bound(list.begin(), list.end(), item,
                                 [&](const T& a, const T& b) { return key(a) < key(b); }),
                std::move(item));
}
const auto byName = [](const auto& item) { return item.name; };

// Another person under a user id.
void addUser(testserver::ServerState& s, const char* id, const char* name, const char* department)
{
    testserver::User other;
    other.id = id;
    other.name = name;
    other.department = department;
    s.catalogue.users.add(std::move(other));
}

std::vector<MadeAnewRow> madeAnewRows()
{
    return {
        madeAnewRow<SecurityIndexCriteriaTraits>([](testserver::ServerState& s) {
            testserver::SecurityIndex index{"PAYVIEW", "PAYROLL", 1, {}};
            index.criteria.push_back({2, 1, "REGION", 3, 0});
            insertSorted(s.catalogue.security.indexes, index,
                         [](const auto& i) { return std::tie(i.owner, i.profile, i.number); });
        }),
        madeAnewRow<SecurityFieldTraits>(),
        madeAnewRow<UserProfileTraits>(
            [](testserver::ServerState& s) { addUser(s, "RETIRED", "Someone Else", "ACCOUNTS"); }),
        madeAnewRow<LogonPolicyTraits>(),
        madeAnewRow<AccessGroupTraits>([](testserver::ServerState& s) {
            insertSorted(s.catalogue.security.supervisorGroups,
                         testserver::AccessGroup{"LEADS", "Night shift", {"SALES"}}, byName);
        }),
        // Another person under NEWUSER, in no group: asked before the dialog's moves reach him.
        madeAnewRow<MembershipTraits>(
            [](testserver::ServerState& s) { addUser(s, "NEWUSER", "Nora Next", "SALES"); }),
        madeAnewRow<ServerRegistrationTraits>(),
        // Another HR, with DELIVER and the user SALES: none of the loaded group is left.
        madeAnewRow<GroupProfilesTraits>([](testserver::ServerState& s) {
            insertSorted(s.catalogue.reportGroups,
                         testserver::ReportGroup{"HR", {"DELIVER"}, {"SALES"}}, byName);
        }),
        madeAnewRow<MasterIndexTraits>([](testserver::ServerState& s) {
            testserver::MasterIndex made;
            made.name = "CUSTNO";
            made.fields.push_back({"ORDER NUMBER", 2, 12, 1});
            made.assigned.push_back({"DELIVER", 1, 0});
            insertSorted(s.catalogue.masterIndexes, std::move(made), byName);
        }),
        madeAnewRow<ImportProfileTraits>([](testserver::ServerState& s) {
            testserver::ImportProfile made;
            made.name = "INVIMP";
            made.fileName = "DLV*.TXT";
            made.profile = "DELIVER";
            insertSorted(s.catalogue.importProfiles, std::move(made), byName);
        }),
        madeAnewRow<ExportUserListTraits>(),
        madeAnewRow<CommandSecurityTraits>(),
        madeAnewRow<SecurityFieldValueTraits>(),
        madeAnewRow<PageNoteTraits>(),
        madeAnewRow<ReportProfileTraits>([](testserver::ServerState& s) {
            testserver::Profile made;
            made.name = "STOCK";
            made.description = "Stock taken over";
            made.archiveGroup = "ARCH2019";
            insertSorted(s.catalogue.profiles, std::move(made), byName);
        }),
        // Made anew by its own owner, so that only what it exports tells it.
        madeAnewRow<ExportTemplateTraits>([](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE") {
                    testserver::ExportTemplateDef made;
                    made.name = "Invoice amounts";
                    made.owner = "CLERK";
                    made.separator = "|";
                    made.fields.push_back({});
                    made.fields.back().column = "DUE DATE";
                    p.exportTemplates.push_back(std::move(made));
                }
        }),
    };
}

const MadeAnewRow* madeAnewRowOf(std::string_view kind)
{
    static const std::vector<MadeAnewRow> rows = madeAnewRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const MadeAnewRow& r) { return r.kind == kind; });
    return row == rows.end() ? nullptr : &*row;
}

// The kinds of record the desk stores, as the code lists them.
QSet<QString> declaredKinds()
{
    QSet<QString> kinds;
    RecordKinds::each([&]<class Kind>() { kinds.insert(captionOf(Kind::kind)); });
    return kinds;
}

TEST_F(RecordStoreTableTest, EveryKindOfRecordHasARow)
{
    QSet<QString> rows;
    for (const KindRow& row : kindRows())
        rows.insert(QString::fromLatin1(row.kind.data(), static_cast<qsizetype>(row.kind.size())));
    const QSet<QString> declared = declaredKinds();
    EXPECT_EQ(std::size_t(declared.size()), RecordKinds::size);
    for (const QString& kind : declared)
        EXPECT_TRUE(rows.contains(kind))
            << "no row for the kind of record \"" << kind.toStdString() << "\"";
}

// A kind that tells a record made anew under its key is driven so: its row makes one.
TEST_F(RecordStoreTableTest, EveryKindThatRecognisesARecordMadeAnewHasARowThatMakesOne)
{
    for (const KindRow& row : kindRows()) {
        const MadeAnewRow* made = madeAnewRowOf(row.kind);
        ASSERT_NE(made, nullptr) << "no made-anew row for \"" << row.kind << "\"";
        const bool tells = made->asks();
        EXPECT_TRUE(!tells || made->makeAnew) << row.kind;
        EXPECT_EQ(bool(made->makeAnew), tells || !made->kept.empty())
            << row.kind << ": one taken as changed says what the server then keeps";
        EXPECT_TRUE(!made->makeAnew || row.otherDeletes)
            << row.kind << ": the other client deletes it first";
    }
}

// A merge of two changes each allowed alone must still pass the dialog's rules: the other
// administrator's change meets this dialog's, the merged profile breaks a rule, and nothing
// is stored (the other's change stays).
TEST_F(RecordStoreTableTest, AMergedUserProfileThatBreaksTheDialogsRulesIsNotStored)
{
    ASSERT_TRUE(other_);
    const struct {
        const char* what;
        std::function<void(UserProfileFields&)> mine;
        std::function<void(qvlink::IUserProfile&)> others;
    } cases[] = {
        {"Department Admin meets department None",
         [](UserProfileFields& f) { f.level = UserLevel::DepartmentAdmin; },
         [](qvlink::IUserProfile& p) { (void)p.put_Department(toBstr(QString()).get()); }},
        {"System Admin meets department SALES",
         [](UserProfileFields& f) {
             f.level = UserLevel::SystemAdmin;
             f.department = kNoDepartment;
         },
         [](qvlink::IUserProfile& p) {
             (void)p.put_Department(toBstr(QStringLiteral("ACCOUNTS")).get());
         }},
        {"disabled meets a time limit", [](UserProfileFields& f) { f.enabled = false; },
         [](qvlink::IUserProfile& p) {
             (void)p.SetExpDateMarker();
             (void)p.put_StartDate(dayNumber(QDate::currentDate()));
             (void)p.put_EndDate(dayNumber(QDate::currentDate().addDays(30)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = [&] {
            return userStored("RETIRED", [](const testserver::User& u) {
                return std::to_string(u.authority) + "/" + u.department + "/" +
                       std::to_string(u.disabled) + "/" + std::to_string(u.startDate);
            });
        };
        UserProfileFields fields;
        const auto logic = userDialog(QStringLiteral("RETIRED"), fields);
        c.mine(fields);
        otherUpdatesUser(QStringLiteral("RETIRED"), c.others);
        const std::string others = before();
        const UserAnswer answer = logic->UpdateUser(fields, ask_);
        EXPECT_FALSE(answer.done);
        ASSERT_TRUE(answer.message);
        EXPECT_TRUE(answer.message->text.contains(QStringLiteral("Nothing was stored")))
            << answer.message->text.toStdString();
        EXPECT_EQ(before(), others) << "the other administrator's profile stays";
        // Back as the demo holds it for the next case.
        otherUpdatesUser(QStringLiteral("RETIRED"), [](qvlink::IUserProfile& p) {
            (void)p.put_AuthorityLevel(toBstr(QStringLiteral("3")).get());
            (void)p.put_Department(toBstr(QStringLiteral("SALES")).get());
            (void)p.put_Enabled(1);
            (void)p.put_StartDate(0);
            (void)p.put_EndDate(0);
        });
    }
}

class RecordStoreTableCase
    : public RecordStoreTableTest,
      public ::testing::WithParamInterface<std::tuple<std::size_t, Meanwhile>> {};

TEST_P(RecordStoreTableCase, TheOtherClientsChangeSurvivesAndNothingIsStoredOnAFailedReread)
{
    const KindRow row = kindRows().at(std::get<0>(GetParam()));
    const Meanwhile meanwhile = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(row.kind));
    ASSERT_TRUE(other_);
    qvlink::IClient* other = connectionOf(other_);
    ASSERT_NE(other, nullptr);
    const std::string original = row.stored(*this);
    if (!row.original.empty()) {
        ASSERT_EQ(original, row.original);
    }
    const auto apply = row.openAndEdit(*this);
    const std::vector<FailedRead> failed = failedReads(row.rereadRequest);
    testserver::Catalogue remade;
    std::string remadeStored;
    switch (meanwhile) {
    case Meanwhile::OtherChanges: row.otherChanges(*other); break;
    case Meanwhile::OtherDeletes: row.otherDeletes(*other); break;
    case Meanwhile::RereadRefused: demo_.server().injectFault(failed.at(0).fault); break;
    case Meanwhile::RereadDropped: demo_.server().injectFault(failed.at(1).fault); break;
    case Meanwhile::WriteCut:
        demo_.server().injectFault(
            testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(row.writeRequest));
        break;
    case Meanwhile::OtherMakesAnew:
    case Meanwhile::OtherMakesAnewYes:
        row.otherDeletes(*other);
        demo_.server().inspect([&](testserver::ServerState& s) {
            madeAnewRowOf(row.kind)->makeAnew(s);
            remade = s.catalogue;
        });
        remadeStored = row.stored(*this);
        ASSERT_NE(remadeStored, original) << "made anew other than the record loaded";
        if (meanwhile == Meanwhile::OtherMakesAnewYes) answer_ = ui::vbYes;
        break;
    }
    const std::optional<ui::MessageBoxRequest> box = apply(meanwhile);
    switch (meanwhile) {
    case Meanwhile::OtherChanges:
        // Both changed the one value: the user is asked, and No keeps the other's.
        EXPECT_EQ(asked_.size(), row.asks ? 1u : 0u);
        EXPECT_EQ(row.stored(*this), row.others);
        break;
    case Meanwhile::OtherDeletes:
        // Reported, or asked whether to create it again (No here).
        EXPECT_TRUE(box || !asked_.empty()) << "a store of a record deleted meanwhile is reported";
        EXPECT_EQ(row.stored(*this), "") << "not brought back";
        break;
    case Meanwhile::RereadRefused:
    case Meanwhile::RereadDropped:
        ASSERT_TRUE(box) << "a failed re-read is reported";
        EXPECT_TRUE(asked_.empty());
        EXPECT_EQ(row.stored(*this), original) << "nothing was stored";
        break;
    case Meanwhile::WriteCut:
        // The server stored it before the answer was lost: the box never says it was not.
        ASSERT_TRUE(box) << "a write whose answer never came is reported";
        EXPECT_TRUE(box->text.contains(QStringLiteral("may or may not have been stored")) ||
                    box->text.contains(unansweredStoreSentence()))
            << box->text.toStdString();
        EXPECT_FALSE(box->text.contains(QStringLiteral("Nothing was stored")))
            << box->text.toStdString();
        EXPECT_FALSE(box->text.contains(QStringLiteral("stays to be sent")))
            << box->text.toStdString();
        EXPECT_NE(row.stored(*this), original) << "the server stored it";
        break;
    case Meanwhile::OtherMakesAnew:
        if (!madeAnewRowOf(row.kind)->asks()) {
            // Taken as changed: nothing asked, and the dialog's change goes over it.
            EXPECT_TRUE(asked_.empty()) << asked_.front().toStdString();
            EXPECT_FALSE(box) << box->text.toStdString();
            EXPECT_EQ(row.stored(*this), madeAnewRowOf(row.kind)->kept);
            break;
        }
        // Asked first, and No stores nothing: the server keeps the new record as made.
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_TRUE(asked_.front().contains(QStringLiteral("may not be the")))
            << asked_.front().toStdString();
        demo_.server().inspect([&](testserver::ServerState& s) {
            EXPECT_TRUE(s.catalogue == remade) << "the record made anew was stored over";
        });
        break;
    case Meanwhile::OtherMakesAnewYes:
        // Yes stores: the dialog's change reaches the record made anew, asked once (the other
        // record's values are no change of the loaded one to compare against this dialog's).
        ASSERT_EQ(asked_.size(), 1u) << asked_.back().toStdString();
        EXPECT_TRUE(asked_.front().contains(QStringLiteral("may not be the")))
            << asked_.front().toStdString();
        EXPECT_FALSE(box) << box->text.toStdString();
        if (row.asks) {
            EXPECT_NE(row.stored(*this), remadeStored);
        }
        break;
    }
    // Refused once, the change stays to be stored: the next OK stores it.
    if (meanwhile == Meanwhile::RereadRefused) {
        demo_.server().clearRequestLog();
        (void)apply(meanwhile);
        std::size_t rereads = 0;
        for (const testserver::Request& r : demo_.server().requestLog())
            rereads += r.opcode == row.rereadRequest ? 1 : 0;
        if (row.rereadRequest != kNoServerRequest) {
            EXPECT_EQ(rereads, row.rereadRequests) << "read once, and written through that read";
        }
        EXPECT_NE(row.stored(*this), original) << "stored once the server answers";
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Meanwhile>>& info)
{
    static const char* const cases[] = {"OtherChanges",     "OtherDeletes", "RereadRefused",
                                        "RereadDropped",    "WriteCut",     "OtherMakesAnew",
                                        "OtherMakesAnewYes"};
    std::string kind(kindRows().at(std::get<0>(info.param)).kind);
    std::erase(kind, ' ');
    return kind + "_" + cases[static_cast<int>(std::get<1>(info.param))];
}

// Every kind with every meanwhile that can befall it: a record the server always holds is
// never deleted meanwhile, and what the library reads and keeps on this machine meets no
// failed re-read nor a lost answer.
std::vector<std::tuple<std::size_t, Meanwhile>> possibleCases()
{
    std::vector<std::tuple<std::size_t, Meanwhile>> cases;
    const std::vector<KindRow> rows = kindRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KindRow& row = rows[i];
        const bool local = row.rereadRequest == kNoServerRequest;
        const MadeAnewRow* made = madeAnewRowOf(row.kind);
        const bool remade = made && made->makeAnew && row.otherDeletes;
        for (const Meanwhile meanwhile :
             {Meanwhile::OtherChanges, Meanwhile::OtherDeletes, Meanwhile::RereadRefused,
              Meanwhile::RereadDropped, Meanwhile::WriteCut, Meanwhile::OtherMakesAnew,
              Meanwhile::OtherMakesAnewYes}) {
            if ((meanwhile == Meanwhile::OtherDeletes && !row.otherDeletes) ||
                (meanwhile == Meanwhile::OtherMakesAnew && !remade) ||
                (meanwhile == Meanwhile::OtherMakesAnewYes && !(remade && made->asks())) ||
                ((meanwhile == Meanwhile::RereadRefused || meanwhile == Meanwhile::RereadDropped) &&
                 local) ||
                (meanwhile == Meanwhile::WriteCut && row.writeRequest == kNoServerRequest))
                continue;
            cases.emplace_back(i, meanwhile);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordStoreTableCase, ::testing::ValuesIn(possibleCases()),
                         caseName);

} // namespace
} // namespace desk::test
