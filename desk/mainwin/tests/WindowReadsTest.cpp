// Every window one family opens for another, and every top window the main window's commands
// open, taken from the openers desk/common and desk/server declare: opened through the program's
// own openers against the stand-in server, first plainly to learn the reads it makes as it opens
// and, where it stores, as it is edited and its OK pressed; then once with each of those reads
// refused and once with its connection dropped. Each time the user is told, by the box the row
// names for that read, and nothing reaches what the server holds. An opener without a row fails.
#include "desk/common/tests/WindowReads.h"
#include "desk/app/Wiring.h"
#include "desk/common/AccessOpeners.h"
#include "desk/common/CustomIndexOpener.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ProfileOpeners.h"
#include "desk/common/UserOpeners.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/TemplateKeepingViewer.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DefinitionOpeners.h"
#include "desk/server/ExportOpeners.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefOpeners.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/SearchOpeners.h"
#include "desk/server/ServerCollection.h"
#include "desk/server/VersionPrintOpeners.h"
#include "platform/com/Variant.h"
#include "qvlink/core/report/ReportRequests.h"
#include "qvlink/core/session/AdministrationRequests.h"
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/CommandSecurityRequests.h"
#include "qvlink/core/session/SecurityFieldRequests.h"
#include "qvlink/core/session/SecurityIndexRequests.h"
#include "qvlink/core/session/SecurityRequests.h"
#include "testing/RecordingPrinter.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempDir.h"
#include "testserver/CatalogueSections.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace desk::test {
namespace {

using testserver::FaultKind;
using testserver::Port;

// A read's failure and the box that reports it: words of its text when the read is refused, and
// when its connection drops (the same words when none are given), on the reads of that port
// and opcode from the nth on (a later entry of the same read takes over from its nth: a
// dialog's OK reads again what its opening read).
struct ReadBox {
    Port port;
    std::uint8_t opcode;
    const char* refused;
    const char* dropped = nullptr;
    std::uint32_t nth = 1;
};

// A request a window makes that is no read of what it shows or stores, and why: every one of
// its port and opcode, or only the nth.
struct NoRead {
    Port port;
    std::uint8_t opcode;
    const char* why;
    std::uint32_t nth = 0;
};

struct Row {
    Row() = default;
    Row(WindowScript s, std::vector<ReadBox> t = {}, const char* nothing = nullptr,
        std::vector<NoRead> no = {})
        : script(std::move(s)), reported(std::move(t)), readsNothing(nothing),
          noReads(std::move(no))
    {
    }
    WindowScript script;
    std::vector<ReadBox> reported;
    // A window that makes no read of its own, and why.
    const char* readsNothing = nullptr;
    std::vector<NoRead> noReads;
    // Its plain run stores what was edited: without it, "nothing stored" would hold of any
    // run.
    bool stores = false;
    // A window of many reads has each read failed in a case of its own, so that they run in
    // parallel: how many reads its plain run makes that are failed.
    std::size_t readCases = 0;
};

// The rows of windows whose folder is being moved onto the checked gateway and that fail
// today only because of code still being moved, with the read that fails them. A row listed
// here that passes fails the test, so the list only shrinks.
const std::map<std::string_view, const char*> kPending = {};

// What every box that reports a lost connection says, whichever connection it was.
constexpr auto kLost = "The connection to the server is lost. ";

// The windows that report a dropped connection in words of their own, which they say once for
// the action, and why those and not kLost.
const std::map<std::string_view, std::pair<const char*, const char*>> kLossShownOwnWay = {
    // The logon is what the dialog makes: no logon stands yet whose loss could be reported, and a
    // logon that could not be made is the status the logon has always been reported by.
    {"logonDialog", {"Unexpected error, rc = -11", "no logon stands yet"}},
};

template <class W> W& child(QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        ADD_FAILURE() << dialog.objectName().toStdString() << " has no " << name;
        static W none;
        return none;
    }
    return *widget;
}

// Types the text over what the box holds, as a user does.
void setText(QDialog& dialog, const char* name, const QString& text)
{
    QLineEdit& box = child<QLineEdit>(dialog, name);
    box.selectAll();
    QTest::keyClicks(&box, text);
    // A box whose key filter wants the focus a hidden dialog lacks takes the text as pasted.
    if (box.text() != text) {
        box.setText(text);
        Q_EMIT box.textEdited(text);
    }
}

int press(QDialog& dialog, const char* button)
{
    QAbstractButton* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(button));
    if (b == nullptr) {
        ADD_FAILURE() << dialog.objectName().toStdString() << " has no " << button;
        return QDialog::Rejected;
    }
    if (b->isEnabled()) b->click();
    return dialog.result();
}

// Moves the first item of the list whose name begins so to the other list.
void moveFirst(QDialog& dialog, const char* list)
{
    QListWidget* found = nullptr;
    for (QListWidget* l : dialog.findChildren<QListWidget*>())
        if (l->objectName().startsWith(QString::fromLatin1(list))) found = l;
    if (found == nullptr) {
        ADD_FAILURE() << dialog.objectName().toStdString() << " has no " << list << "...";
        return;
    }
    QListWidget& from = *found;
    ASSERT_GT(from.count(), 0) << list << "... offers nothing";
    from.setCurrentRow(0);
    from.item(0)->setSelected(true);
    // A double click moves the entry, as the button does once a click chose it.
    Q_EMIT from.itemDoubleClicked(from.item(0));
}

using Server = std::shared_ptr<clsServer>;

// A dialog an opener shows on the server, worked by `work`.
template <class Open> WindowScript onServer(Open open, WorkedDialogs::Work work = {})
{
    WindowScript script;
    script.open = [open](const Server& server) -> WindowScript::Opening {
        return [open, server] { open(server); };
    };
    script.work = std::move(work);
    return script;
}

// The boxes of the user dialogs, as the program has always shown them: the status the server
// answered ("RC = -1": not found, refused or no answer), then what the failure adds.
constexpr auto kRc = "RC = -1";
// The form overlay picture the profile names, refused by the server.
constexpr auto kOverlayRefused = "The server refused the file";
// The report profile list broken off, at its first page or a later one.
constexpr auto kProfilesUnread = "The report profiles could not be read from the server.";

ReadBox logon(std::uint8_t opcode, const char* refused, const char* dropped = nullptr,
              std::uint32_t nth = 1)
{
    return {Port::Logon, opcode, refused, dropped, nth};
}

namespace cat = qvlink::catalogue;

// The demo's custom index script, as the main window hands it to the window.
QString customIndexScript()
{
    static QString script;
    if (script.isEmpty()) {
        const testserver::Catalogue demo = testserver::loadCatalogue(QV_DEMO_CATALOGUE);
        script = QString::fromStdString(demo.customIndexes.at(0).script);
    }
    return script;
}
namespace adm = qvlink::administration;
namespace sec = qvlink::securityop;
namespace cmd = qvlink::cmdsecurityop;

// What a window is handed, got ready through QvLink as its caller has it: the object a call
// hands out; null (and the test failed) when it could not be.
template <class I, class Call> com::ComPtr<I> handedOut(const std::string& what, Call call)
{
    com::Variant made;
    std::int32_t istat = -1;
    const win::HRESULT hr = call(&made, &istat);
    EXPECT_TRUE(hr == win::S_OK && istat == 0) << "no " << what;
    return objectOf<I>(made);
}

com::ComPtr<qvlink::IReportProfile> profileOf(const Server& server, const char* name)
{
    return handedOut<qvlink::IReportProfile>(
        std::string("definition of ") + name, [&](com::VARIANT* made, std::int32_t* istat) {
            return server->ServerConnection()->GetReportDefinition(
                toBstr(QString::fromLatin1(name)).get(), made, istat);
        });
}

com::ComPtr<qvlink::IReportVersion> versionOf(const Server& server, const char* name,
                                              std::int32_t number)
{
    return handedOut<qvlink::IReportVersion>(
        std::string("version of ") + name, [&](com::VARIANT* made, std::int32_t* istat) {
            return server->ServerConnection()->OpenReport(toBstr(QString::fromLatin1(name)).get(),
                                                          number, made, istat);
        });
}

com::ComPtr<qvlink::IIndexDef> firstIndexOf(const com::ComPtr<qvlink::IReportVersion>& version)
{
    return handedOut<qvlink::IIndexDef>("index definition",
                                        [&](com::VARIANT* made, std::int32_t* istat) {
                                            return version->GetFirstIndexDef(made, istat);
                                        });
}

com::ComPtr<qvlink::IMasterIndexDef> masterIndexOf(const Server& server, const char* name)
{
    return handedOut<qvlink::IMasterIndexDef>(
        std::string("master index ") + name, [&](com::VARIANT* made, std::int32_t* istat) {
            return server->ServerConnection()->GetMasterIndexDef(
                toBstr(QString::fromLatin1(name)).get(), made, istat);
        });
}

com::ComPtr<qvlink::IExportTemplate> templateOf(const com::ComPtr<qvlink::IReportVersion>& version,
                                                const char* name)
{
    return handedOut<qvlink::IExportTemplate>(
        std::string("export template ") + name, [&](com::VARIANT* made, std::int32_t* istat) {
            return version->GetExportTemplate(toBstr(QString::fromLatin1(name)).get(), made, istat);
        });
}

com::ComPtr<qvlink::IExportField> firstFieldOf(const com::ComPtr<qvlink::IExportTemplate>& made)
{
    return handedOut<qvlink::IExportField>("export field",
                                           [&](com::VARIANT* field, std::int32_t* istat) {
                                               return made->GetFirstExportField(field, istat);
                                           });
}

// A window handed what `ready` gets on the server, opened by `open`, and worked by `work`.
template <class Ready, class Open>
WindowScript handed(Ready ready, Open open, WorkedDialogs::Work work = {})
{
    WindowScript script;
    script.open = [ready, open](const Server& server) -> WindowScript::Opening {
        return [open, server, handed = ready(server)] { open(server, handed); };
    };
    script.work = std::move(work);
    return script;
}

// OK, under whichever name the dialog gives it; a dialog without one is closed.
int pressOk(QDialog& dialog)
{
    for (const char* name : {"btnOK", "cmdOK", "OKButton", "btnOk"})
        if (dialog.findChild<QAbstractButton*>(QString::fromLatin1(name)))
            return press(dialog, name);
    return QDialog::Rejected;
}

const std::map<std::string_view, Row>& rows()
{
    static const std::map<std::string_view, Row> table = [] {
        std::map<std::string_view, Row> t;
        // The logon is the dialog's read: a refusal is the server's answer to the user id and
        // password, a dropped connection an error of its own.
        t["logonDialog"] = {[] {
                                WindowScript s;
                                s.open = [](const Server&) -> WindowScript::Opening {
                                    return [] {
                                        (void)logonDialog()(nullptr, DemoServer::name(),
                                                            QStringLiteral("CLERK"));
                                    };
                                };
                                s.work = [](QDialog& d) {
                                    setText(d, "edtPassword", QStringLiteral("CLERK1"));
                                    return press(d, "btnLogon");
                                };
                                return s;
                            }(),
                            {logon(qvlink::logonop::kLogon, "Invalid User ID or Password.",
                                   "Unexpected error, rc = -11")}};
        t["registerServerDialog"] = {
            onServer([](const Server&) {
                ServerCollection servers;
                registerServerDialog()(nullptr, DemoServer::name(), servers);
            }),
            {},
            "a registration is a machine setting; the dialog asks no server"};
        t["serverPropertiesDialog"] = {
            onServer([](const Server& s) { serverPropertiesDialog()(nullptr, s); }),
            {},
            "it shows the logon the server object holds, read when the user logged on"};
        t["logonDefaultsDialog"] = {
            onServer([](const Server& s) { logonDefaultsDialog()(nullptr, s); },
                     [](QDialog& d) {
                         setText(d, "edtLogonAttempts", QStringLiteral("7"));
                         return press(d, "btnOK");
                     }),
            {logon(adm::kRetrieveLogonDefaults,
                   "The logon policy could not be read from the server."),
             logon(adm::kRetrieveLogonDefaults,
                   "The logon policy could not be read again from the server", nullptr, 2)}};
        t["newUserDialog"] = {onServer([](const Server& s) { newUserDialog()(nullptr, s); },
                                       [](QDialog& d) {
                                           setText(d, "edtUserID", QStringLiteral("JUNIOR"));
                                           setText(d, "edtPassword", QStringLiteral("JUNIOR1"));
                                           setText(d, "edtConfirmPassword",
                                                   QStringLiteral("JUNIOR1"));
                                           (void)press(d, "btnAdd");
                                           return QDialog::Rejected;
                                       }),
                              {logon(cat::kDepartments, "Unable to get department list.")}};
        t["updateUserDialog"] = {
            onServer(
                [](const Server& s) { updateUserDialog()(nullptr, s, QStringLiteral("CLERK")); },
                [](QDialog& d) {
                    setText(d, "edtPhoneNumber", QStringLiteral("555-0199"));
                    return press(d, "btnUpdate");
                }),
            {logon(adm::kRetrieveUserProfile, "Unable to get user profile.", kLost),
             // OK reads the profile again, once, and stores through what that read brought.
             logon(adm::kRetrieveUserProfile, "Unable to get user profile.", nullptr, 2),
             logon(adm::kRetrieveLogonDefaults, kRc),
             logon(cat::kDepartments, "Unable to get department list.")}};
        t["passwordDialog"] = {
            onServer([](const Server& s) { passwordDialog()(nullptr, s, QStringLiteral("CLERK")); },
                     [](QDialog& d) {
                         setText(d, "edtNewPassword", QStringLiteral("CLERK2"));
                         setText(d, "edtConfirmPassword", QStringLiteral("CLERK2"));
                         return press(d, "btnOK");
                     }),
            {logon(adm::kRetrieveLogonDefaults, kRc)}};
        const auto membership = [](QDialog& d) {
            moveFirst(d, "Available");
            return press(d, "btnOK");
        };
        // The reads of the opening are reported by their status; those OK makes again before it
        // stores, by the dialog's failure to store.
        constexpr auto kUserGroups = "Assign Groups to User Update Failure";
        constexpr auto kGroupUsers = "Assign Users to Group Update Failure";
        constexpr auto kProfileGroups = "Assign Groups to Profile Update Failure";
        constexpr auto kGroupProfiles = "Assign Profiles to Group Update Failure";
        t["userGroupsDialog"] = {
            onServer(
                [](const Server& s) { userGroupsDialog()(nullptr, s, QStringLiteral("CLERK")); },
                membership),
            {logon(cat::kUserIds, kRc), logon(cat::kUserIds, kUserGroups, nullptr, 2),
             logon(cat::kReportGroups, kRc), logon(cat::kReportGroups, kUserGroups, nullptr, 5),
             // What tells the user, read as the dialog opens and again before it stores.
             logon(adm::kRetrieveUserProfile, kRc),
             logon(adm::kRetrieveUserProfile, kUserGroups, nullptr, 2)}};
        t["groupUsersDialog"] = {
            onServer([](const Server& s) { groupUsersDialog()(nullptr, s, QStringLiteral("HR")); },
                     membership),
            {logon(cat::kReportGroups, kRc), logon(cat::kReportGroups, kGroupUsers, nullptr, 2),
             logon(cat::kUserIds, kRc), logon(cat::kUserIds, kGroupUsers, nullptr, 3),
             logon(cat::kUserIdNames, kRc), logon(cat::kReportProfiles, kRc),
             logon(cat::kReportProfiles, kGroupUsers, nullptr, 3)}};
        t["profileGroupsDialog"] = {onServer(
                                        [](const Server& s) {
                                            (void)profileGroupsDialog()(nullptr, s,
                                                                        QStringLiteral("PAYROLL"));
                                        },
                                        membership),
                                    {logon(cat::kReportProfiles, kRc),
                                     logon(cat::kReportProfiles, kProfileGroups, nullptr, 2),
                                     logon(cat::kGroupsOfProfile, kRc),
                                     logon(cat::kGroupsOfProfile, kProfileGroups, nullptr, 3),
                                     logon(cat::kReportGroups, kRc)}};
        t["groupProfilesDialog"] = {
            onServer(
                [](const Server& s) {
                    (void)groupProfilesDialog()(nullptr, s, QStringLiteral("HR"));
                },
                membership),
            {logon(cat::kReportGroups, kRc), logon(cat::kReportGroups, kGroupProfiles, nullptr, 2),
             logon(cat::kReportProfiles, kRc),
             logon(cat::kReportProfiles, "Unable to get the report profiles of the group.", nullptr,
                   2),
             logon(cat::kReportProfiles, "Unable to get report profile list.", nullptr, 3),
             logon(cat::kReportProfiles, kGroupProfiles, nullptr, 5),
             logon(cat::kUserIds, "Unable to get the report profiles of the group."),
             logon(cat::kUserIds, kGroupProfiles, nullptr, 3)}};
        t["userPropertiesDialog"] = {
            onServer([](const Server& s) {
                userPropertiesDialog()(nullptr, s, QStringLiteral("CLERK"));
            }),
            {logon(adm::kRetrieveUserProfile, "Unable to get user profile.", kLost)}};
        t["masterIndexSearchDialog"] = {
            onServer(
                [](const Server& s) {
                    masterIndexSearchDialog()(nullptr, s, QStringLiteral("CUSTNO"));
                },
                [](QDialog& d) { return press(d, "btnOK"); }),
            {logon(cat::kMasterIndexDef, "Error getting Master Index Definition")}};
        // A dropped connection is reported by the next read of the version that fails.
        constexpr auto kRightsUnread = "Your rights on this report version could not be read.";
        constexpr auto kVersionUnread = "could not be read.";
        constexpr auto kPdfKindUnread =
            "Whether this report version is a PDF document could not be read.";
        constexpr auto kFirstPageRefused = "Unable to go to page 1: the server refused it.";
        constexpr auto kFirstPageUnsent = "Unable to go to page 1: the server did not send it.";
        constexpr auto kNoteRefused = "The server refused the page's note";
        constexpr auto kNoteUnsent = "The server did not send the page's note";
        // The reads of a version as its window opens, in view mode and in definition mode
        // over a sample.
        const std::vector<ReadBox> versionReads = {
            {Port::Report, qvlink::reportop::kOpen, "Error opening Report"},
            {Port::Report, qvlink::reportop::kIndexDescriptors, "Error opening Report"},
            {Port::Report, qvlink::reportop::kCommandSecurityLan, kRightsUnread, kVersionUnread},
            {Port::Report, qvlink::reportop::kReportIsPdf, kPdfKindUnread},
            {Port::Report, qvlink::reportop::kGetPage, kFirstPageRefused, kFirstPageUnsent},
            {Port::Report, qvlink::reportop::kGetAnnotation, kNoteRefused, kNoteUnsent}};
        const auto withVersionReads = [&versionReads](std::vector<ReadBox> more) {
            more.insert(more.begin(), versionReads.begin(), versionReads.end());
            return more;
        };
        const std::vector<NoRead> closing = {{Port::Report, qvlink::reportop::kClose,
                                              "the window closing ends the version's connection"}};
        constexpr auto kOverlayUnread =
            "The form overlay of this report version could not be read.";
        t["openReportWindow"] = {
            onServer([](const Server& s) {
                OpenVersionRequest request;
                request.server = s;
                request.reportName = QStringLiteral("INVOICE");
                request.version = 14;
                // Opened in an index, as a search hit opens it: the index and its first page
                // are read as it opens.
                request.indexNumber = 1;
                openReportWindow()(request);
            }),
            withVersionReads({{Port::Report, qvlink::reportop::kFileInfo, kOverlayUnread},
                              {Port::Report, qvlink::reportop::kOpenIndex, "Error opening index"},
                              {Port::Report, qvlink::reportop::kIndexPage,
                               "Unable to go to the first index page: the server refused it.",
                               "The server did not send the page"},
                              {Port::Report, qvlink::reportop::kDownloadOverlay, kOverlayUnread,
                               kVersionUnread}}),
            nullptr, closing};
        // The search the demo's custom index script makes when Search is pressed.
        t["customIndexWindow"] = {
            [] {
                WindowScript s;
                s.open = [](const Server& server) -> WindowScript::Opening {
                    return [server] {
                        CustomIndexRequest request;
                        request.server = server;
                        request.description = QStringLiteral("Invoices by customer and amount");
                        request.script = customIndexScript();
                        customIndexWindow()(request);
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* window = qobject_cast<QDialog*>(w);
                                window && window->objectName() == QLatin1String("frmCustomIndex") &&
                                window->isVisible()) {
                                setText(*window, "Text1_0", QStringLiteral("1000000042"));
                                (void)press(*window, "btnSearch");
                            }
                    };
                };
                return s;
            }(),
            // The script's request refused is reported in the library's words; dropped, as the
            // lost connection under the script's failure, without the request's number.
            {logon(cat::kCustomMatches, "The server did not send the list",
                   "Error running Custom Index Script!")}};

        // The folders being moved onto the checked gateway.
        const auto named = [](auto& opener, const char* name) {
            return onServer(
                [&opener, name](const Server& s) {
                    (void)opener(nullptr, s, QString::fromLatin1(name));
                },
                pressOk);
        };
        t["pageAccessGroupPropertiesDialog"] = {
            named(pageAccessGroupPropertiesDialog(), "PAYVIEW"),
            {logon(sec::kSecurityGroups, "Error Getting Security Group")}};
        t["userAccessGroupPropertiesDialog"] = {
            named(userAccessGroupPropertiesDialog(), "LEADS"),
            {logon(sec::kSupervisorGroups, "Error Getting Supervisor Group")}};
        t["inheritAccessDialog"] = {
            named(inheritAccessDialog(), "DEPTADM"),
            {logon(cat::kUserIdNames,
                   "The server could not list whom DEPTADM may inherit access from."),
             logon(sec::kSecurityGroups,
                   "The server could not list whom DEPTADM may inherit access from."),
             logon(sec::kSupervisedUsers,
                   "The server could not be asked whom DEPTADM inherits access from.")}};
        constexpr auto kPayviewAgain =
            "The page access group PAYVIEW could not be read again from the server";
        t["accessGroupMembersDialog"] = {
            onServer(
                [](const Server& s) {
                    (void)accessGroupMembersDialog()(nullptr, s, AccessGroupKind::Page,
                                                     QStringLiteral("PAYVIEW"));
                },
                [](QDialog& d) {
                    setText(d, "edtDescription", QStringLiteral("Payroll auditors"));
                    return press(d, "btnOK");
                }),
            {logon(cat::kUserIdNames, "Error getting first userId"),
             logon(cat::kUserIdNames, "Error getting the list of userIds", nullptr, 2),
             logon(sec::kSecurityGroups, "Error getting SecurityGroup"),
             logon(sec::kSecurityGroupMembers, "Error getting SecurityGroup"),
             // OK reads the group again before it stores, and stores through what it read.
             logon(sec::kSecurityGroups, kPayviewAgain, nullptr, 2),
             logon(sec::kSecurityGroupMembers, kPayviewAgain, nullptr, 2)}};
        t["newAccessGroupDialog"] = {
            onServer(
                [](const Server& s) {
                    (void)newAccessGroupDialog()(nullptr, s, AccessGroupKind::Page);
                },
                [](QDialog& d) {
                    setText(d, "edtGroupName", QStringLiteral("AUDIT"));
                    return press(d, "btnOK");
                }),
            // The name is checked against the users' ids, then the group made; OK reads the
            // new group again before it stores; the group object reads its members as the store
            // fills it, a step of the store.
            {logon(cat::kUserIdNames,
                   "The server could not be asked whether a user or group named AUDIT already "
                   "exists"),
             logon(sec::kSecurityGroups, "Error creating Security Group."),
             logon(sec::kSecurityGroups,
                   "The page access group AUDIT could not be read again from the server", nullptr,
                   2),
             logon(sec::kSecurityGroupMembers, "Error updating Security group")}};
        t["securityFieldValuesDialog"] = {
            onServer(
                [](const Server& s) {
                    (void)securityFieldValuesDialog()(nullptr, s, FieldValueOwner::PageAccessGroup,
                                                      QStringLiteral("PAYVIEW"));
                },
                pressOk),
            {logon(sec::kSecurityFieldValues, "Unable to get security field value list."),
             // What tells the group, read as the dialog opens.
             logon(sec::kSecurityGroups, "Unable to get security field value list."),
             logon(sec::kSecurityGroupMembers, "Unable to get security field value list.")}};
        t["securityIndexesDialog"] = {
            onServer(
                [](const Server& s) {
                    securityIndexesDialog()(nullptr, s, FieldValueOwner::PageAccessGroup,
                                            QStringLiteral("PAYVIEW"));
                },
                pressOk),
            {logon(sec::kSecurityIndexes, "Unable to get security index list.")}};
        t["commandSecurityDialog"] = {
            onServer(
                [](const Server& s) {
                    commandSecurityDialog()(s, QStringLiteral("GeneralDefault"));
                },
                // The server's built-in general default allows every command the dialog
                // offers: Allow All would leave nothing to store.
                [](QDialog& d) {
                    (void)press(d, "bntAllowNone");
                    (void)press(d, "btnSave");
                    return QDialog::Rejected;
                }),
            {logon(cmd::kRetrieveGeneralDefault,
                   "Unable to access General Default Command Security settings"),
             logon(cmd::kRetrieveRemoteGeneralDefault,
                   "Unable to access Remote General Default Command Security settings"),
             // Save reads both again before it stores.
             logon(cmd::kRetrieveGeneralDefault,
                   "The general default command security could not be read again", nullptr, 2),
             logon(cmd::kRetrieveRemoteGeneralDefault,
                   "The general default command security could not be read again", nullptr, 2)}};
        t["reArchiveDialog"] = {onServer(
                                    [](const Server& s) {
                                        (void)reArchiveDialog()(nullptr, s,
                                                                QStringLiteral("INVOICE"), 1);
                                    },
                                    pressOk),
                                {logon(cat::kReportProfiles, kProfilesUnread)}};
        t["selectReportProfileDialog"] = {named(selectReportProfileDialog(), "INVOICE"),
                                          {logon(cat::kReportProfiles, kProfilesUnread)}};
        t["importProfileDialog"] = {
            onServer(
                [](const Server& s) {
                    importProfileDialog()(nullptr, s, QStringLiteral("INVIMP"));
                },
                [](QDialog& d) {
                    (void)press(d, "chkAutoImport");
                    return press(d, "btnOK");
                }),
            {
                logon(adm::kRetrieveImportProfile, "Error loading import profile definition."),
                logon(adm::kRetrieveImportProfile,
                      "The import profile INVIMP could not be read again from the server", nullptr,
                      2),
            }};
        t["importProfilePropertiesDialog"] = {
            named(importProfilePropertiesDialog(), "INVIMP"),
            {logon(adm::kRetrieveImportProfile, "Get Import Profile Definition Failure")}};
        t["serverImportDialog"] = {
            onServer([](const Server& s) { serverImportDialog()(nullptr, s); }, pressOk),
            {logon(cat::kReportProfiles,
                   "The report profiles of server DEMO could not be listed.")}};
        t["reportProfileCopyDialog"] = {
            onServer(
                [](const Server& s) {
                    reportProfileCopyDialog()(nullptr, s, {}, QStringLiteral("INVOICE"));
                },
                pressOk),
            {logon(cat::kReportDefinition, "Error retrieving Report Profile Definition")}};
        t["retrievalLimitDialog"] = {
            named(retrievalLimitDialog(), "INVOICE"),
            {},
            "the limit is a setting of this program, kept by server and report"};
        t["reportProfilePropertiesDialog"] = {
            named(reportProfilePropertiesDialog(), "INVOICE"),
            // A dropped fetch is reported as the lost connection, not by the library's words.
            {logon(cat::kReportDefinition, "Get Report Definition Failure"),
             logon(cat::kFileInformation, kOverlayRefused, "Get Report Definition Failure"),
             logon(cat::kDownloadFile, kOverlayRefused, "Get Report Definition Failure")}};
        t["reportProfileSaveAsDialog"] = {
            named(reportProfileSaveAsDialog(), "INVOICE"),
            {logon(cat::kReportProfiles,
                   "The server could not be asked whether a Report Profile named ")}};
        t["versionPropertiesDialog"] = {onServer(
                                            [](const Server& s) {
                                                VersionPropertiesRequest request;
                                                request.server = s;
                                                request.profile = QStringLiteral("INVOICE");
                                                request.description = QStringLiteral("Invoices");
                                                request.version = 14;
                                                versionPropertiesDialog()(request);
                                            },
                                            pressOk),
                                        {logon(cat::kReportVersions, "GetReportVersion Failure")}};
        const auto onProfile = [](auto& opener) {
            return handed([](const Server& s) { return profileOf(s, "INVOICE"); },
                          [&opener](const Server&, const com::ComPtr<qvlink::IReportProfile>& p) {
                              // An opener behind the gateway takes the profile's handle.
                              if constexpr (std::is_invocable_v<decltype(opener), QWidget*,
                                                                const ReportProfileHandle&>)
                                  (void)opener(nullptr, handleOf(p));
                              else
                                  (void)opener(nullptr, p);
                          },
                          pressOk);
        };
        const auto onProfileHandle = [](auto& opener) {
            return handed([](const Server& s) { return profileOf(s, "INVOICE"); },
                          [&opener](const Server&, const com::ComPtr<qvlink::IReportProfile>& p) {
                              (void)opener(nullptr, handleOf(p));
                          },
                          pressOk);
        };
        constexpr auto kOnTheProfile =
            "it changes the profile object it is handed; the profile reaches the server only "
            "when the definition is saved";
        t["reportIdentificationDialog"] = {
            onProfileHandle(reportIdentificationDialog()), {}, kOnTheProfile};
        t["headerFooterDialog"] = {onProfileHandle(headerFooterDialog()), {}, kOnTheProfile};
        t["reportInformationDialog"] = {
            onProfileHandle(reportInformationDialog()), {}, kOnTheProfile};
        t["formOverlayDialog"] = {
            handed([](const Server& s) { return profileOf(s, "INVOICE"); },
                   [](const Server& s, const com::ComPtr<qvlink::IReportProfile>& p) {
                       (void)formOverlayDialog()(nullptr, handleOf(p), s);
                   },
                   pressOk),
            {logon(cat::kDownloadFile, "The form overlay could not be read."),
             logon(cat::kFileInformation, "The form overlay could not be read.")}};
        t["indexDefinitionsDialog"] = {onProfile(indexDefinitionsDialog()), {}, kOnTheProfile};
        t["reportArchiveDialog"] = {
            handed([](const Server& s) { return profileOf(s, "INVOICE"); },
                   [](const Server& s, const com::ComPtr<qvlink::IReportProfile>& p) {
                       (void)reportArchiveDialog()(nullptr, handleOf(p), s);
                   },
                   pressOk),
            {logon(cat::kArchiveGroups, "The archive groups of server DEMO could not be listed.")}};
        t["reportIdentifierDialog"] = {
            onServer([](const Server&) { (void)reportIdentifierDialog()(nullptr, {}); }, pressOk),
            {},
            "it edits one identifier's place on the page and gives it back"};
        const auto fieldEntry = [](auto& opener) {
            return handed([](const Server& s) { return profileOf(s, "INVOICE"); },
                          [&opener](const Server&, const com::ComPtr<qvlink::IReportProfile>& p) {
                              IndexFieldEntryRequest request;
                              request.profile = handleOf(p);
                              request.selection =
                                  PageSelection{QStringLiteral("1000000042"), 10, 1, 10, true};
                              (void)opener(request);
                          },
                          pressOk);
        };
        t["indexFieldDialog"] = {fieldEntry(indexFieldDialog()), {}, kOnTheProfile};
        t["indexTestFieldDialog"] = {fieldEntry(indexTestFieldDialog()), {}, kOnTheProfile};
        t["masterIndexPropertiesDialog"] = {
            named(masterIndexPropertiesDialog(), "CUSTNO"),
            {logon(cat::kMasterIndexDef, "Get Master Index Definition Failure")}};
        t["masterIndexDefinitionDialog"] = {
            handed([](const Server& s) { return masterIndexOf(s, "CUSTNO"); },
                   [](const Server& s, const com::ComPtr<qvlink::IMasterIndexDef>& m) {
                       masterIndexDefinitionDialog()(nullptr, s, handleOf(m));
                   },
                   pressOk),
            {logon(cat::kReportDefinition, "Error getting Report Profile"),
             logon(cat::kReportProfiles, kProfilesUnread)}};
        const auto onVersion = [](auto open) {
            return handed([](const Server& s) { return versionOf(s, "INVOICE", 14); }, open,
                          pressOk);
        };
        t["exportTemplateListDialog"] = {
            onVersion([](const Server& s, const com::ComPtr<qvlink::IReportVersion>& v) {
                (void)exportTemplateListDialog()(nullptr, s, versionHandle(v));
            }),
            {{Port::Report, qvlink::reportop::kExpTempList,
              "The export templates of the report could not be read from the server."}}};
        t["exportTemplateUserListDialog"] = {
            onVersion([](const Server& s, const com::ComPtr<qvlink::IReportVersion>& v) {
                exportTemplateUserListDialog()(nullptr, s, versionHandle(v));
            }),
            {{Port::Report, qvlink::reportop::kExpTempList,
              "The export templates assigned to you could not be read from the server."},
             {Port::Report, qvlink::reportop::kExpTempList,
              "The export templates of the report could not be read from the server.", nullptr,
              2}}};
        t["indexBrowseDialog"] = {
            onVersion([](const Server&, const com::ComPtr<qvlink::IReportVersion>& v) {
                IndexBrowseRequest request;
                request.version = versionHandle(v);
                request.index = handleOf(firstIndexOf(v));
                (void)indexBrowseDialog()(request);
            }),
            {{Port::Report, qvlink::reportop::kIndexListEx,
              "The index values could not be read."}}};
        t["indexFilterDialog"] = {
            onVersion([](const Server&, const com::ComPtr<qvlink::IReportVersion>& v) {
                IndexFilterRequest request;
                request.version = versionHandle(v);
                (void)indexFilterDialog()(request);
            }),
            {},
            "it edits filters over the index definitions read with the version it is handed"};
        // The export template "Invoice amounts" of the version, CLERK's, as the template list
        // hands it on.
        const auto onTemplate = [](auto open) {
            WindowScript script = handed(
                [](const Server& s) {
                    const auto version = versionOf(s, "INVOICE", 14);
                    return std::pair{version, templateOf(version, "Invoice amounts")};
                },
                open,
                [](QDialog& d) {
                    // The definition dialog stores at Save; the field editors end with OK.
                    if (d.findChild<QAbstractButton*>(QStringLiteral("btnSave")))
                        return press(d, "btnSave");
                    return pressOk(d);
                });
            script.user = QStringLiteral("CLERK");
            script.password = QStringLiteral("CLERK1");
            return script;
        };
        t["exportTemplateDefDialog"] = {
            onTemplate([](const Server&, const auto& handed) {
                (void)exportTemplateDefDialog()(nullptr, versionHandle(handed.first),
                                                templateHandle(handed.second), {});
            }),
            {{Port::Report, qvlink::reportop::kExpTempList,
              "The export template Invoice amounts could not be read again from the server"},
             {Port::Report, qvlink::reportop::kExpTempDef,
              "The export template Invoice amounts could not be read again from the server"}}};
        constexpr auto kOnTheTemplate =
            "it changes the template object it is handed; the template reaches the server only "
            "when its definition is saved";
        t["exportFieldDialog"] = {onTemplate([](const Server&, const auto& handed) {
                                      ExportFieldEditRequest request;
                                      request.field = fieldHandle(firstFieldOf(handed.second));
                                      request.templateName = QStringLiteral("Invoice amounts");
                                      (void)exportFieldDialog()(request);
                                  }),
                                  {},
                                  kOnTheTemplate};
        t["exportTestFieldDialog"] = {
            onTemplate([](const Server&, const auto& handed) {
                ExportTestFieldEditRequest request;
                const auto field = firstFieldOf(handed.second);
                request.field = testFieldHandle(handedOut<qvlink::IExportTestField>(
                    "export test field", [&](com::VARIANT* made, std::int32_t* istat) {
                        return field->CreateExportTestField(made, istat);
                    }));
                request.templateName = QStringLiteral("Invoice amounts");
                (void)exportTestFieldDialog()(request);
            }),
            {},
            kOnTheTemplate};
        t["openProfileDefinition"] = {
            onServer([](const Server& s) {
                ProfileDefinitionRequest request;
                request.server = s;
                request.sampleName = QStringLiteral("INVOICE");
                request.sampleVersion = 14;
                request.profileName = QStringLiteral("INVOICE");
                openProfileDefinition()(request);
            }),
            withVersionReads(
                {logon(cat::kReportDefinition, "Error creating Report Profile"),
                 // The profile's overlay, read with the profile's values as the window opens.
                 logon(cat::kFileInformation, "The report profile could not be read."),
                 logon(cat::kDownloadFile, "The report profile could not be read.")}),
            nullptr, closing};
        constexpr auto kNotPrinted = "These versions were not printed:";
        t["printVersions"] = {
            onServer(
                [](const Server& s) {
                    PrintVersionsRequest request;
                    request.server = s;
                    request.reportName = QStringLiteral("INVOICE");
                    request.rows.push_back({14, QStringLiteral("14"), QStringLiteral("1")});
                    printVersions()(request);
                },
                [](QDialog& d) { return press(d, "btnPrint"); }),
            {{Port::Report, qvlink::reportop::kOpen, "Error opening Report: INVOICE, 14"},
             {Port::Report, qvlink::reportop::kIndexDescriptors,
              "Error opening Report: INVOICE, 14"},
             {Port::Report, qvlink::reportop::kCommandSecurityLan,
              "Whether printing is allowed for INVOICE, 14 could not be read."},
             {Port::Report, qvlink::reportop::kFileInfo, kNotPrinted},
             {Port::Report, qvlink::reportop::kDownloadOverlay, kNotPrinted},
             {Port::Report, qvlink::reportop::kGetPage, kNotPrinted},
             {Port::Report, qvlink::reportop::kReportIsPdf, kNotPrinted}},
            nullptr,
            {{Port::Report, qvlink::reportop::kClose,
              "the version's connection ends once it is printed"},
             {Port::Report, qvlink::reportop::kFileInfo,
              "the PDF file of a version that is no PDF, which the server refuses; whether the "
              "version is one is asked next",
              2},
             {Port::Report, qvlink::reportop::kGetPage,
              "the hidden viewer's page shown again once the document went out whole: the "
              "versions were printed, and no window shows that page",
              41}}};
        t["printBatchStatusWindow"] = {onServer([](const Server& s) {
                                           PrintBatchOptions options;
                                           options.Ok = true;
                                           (void)printBatchStatusWindow()(s, options);
                                       }),
                                       {},
                                       "it prints the versions its caller opened and hands it"};
        // Its templates dropped down, then closed: its export is the viewer's, which reads as
        // the report window does.
        t["exportDialog"] = {
            handed([](const Server& s) { return versionOf(s, "INVOICE", 14); },
                   [](const Server&, const com::ComPtr<qvlink::IReportVersion>& v) {
                       TemplateKeepingViewer viewer;
                       ExportRequest request;
                       request.version = versionHandle(v);
                       request.viewer = &viewer;
                       request.serverName = DemoServer::name();
                       exportDialog()(request);
                   },
                   [](QDialog& d) {
                       // The list of templates is read as it drops down.
                       child<DropDownCombo>(d, "cbExportTemplate").onDropDown();
                       return QDialog::Rejected;
                   }),
            {{Port::Report, qvlink::reportop::kExpTempList,
              "CreateUserExportTemplateList Failure"}}};
        t["printBatchDialog"] = {
            onServer([](const Server&) { (void)printBatchDialog()(nullptr); }, pressOk),
            {},
            "it asks how versions are printed; the versions are read by its caller"};
        for (const char* storing :
             {"logonDefaultsDialog", "newUserDialog", "updateUserDialog", "passwordDialog",
              "userGroupsDialog", "groupUsersDialog", "profileGroupsDialog", "groupProfilesDialog",
              "newAccessGroupDialog", "exportTemplateDefDialog", "accessGroupMembersDialog",
              "importProfileDialog", "commandSecurityDialog"})
            t[storing].stores = true;
        // A version's pages are read one by one: each read is a case.
        t["printVersions"].readCases = 46;
        return t;
    }();
    return table;
}

std::vector<std::string> openerRows()
{
    // The openers live in desk/common, and those whose requests hold handles beside the
    // gateway that defines the handles.
    const std::filesystem::path desk = std::filesystem::path(QVDESK_SOURCE_DIR) / "desk";
    std::set<std::string> names = declaredOpeners(desk / "common");
    names.merge(declaredOpeners(desk / "server"));
    return {names.begin(), names.end()};
}

// An opener's window with each of its reads failed in turn, or one of those reads alone.
struct ReadCase {
    std::string opener;
    std::optional<std::size_t> read;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.opener;
    if (c.read) *out << ", read " << *c.read;
}

std::vector<ReadCase> readCases()
{
    std::vector<ReadCase> cases;
    for (const std::string& name : openerRows()) {
        const auto found = rows().find(name);
        const std::size_t split = found == rows().end() ? 0 : found->second.readCases;
        if (split == 0) cases.push_back({name, std::nullopt});
        for (std::size_t read = 0; read < split; ++read)
            cases.push_back({name, read});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ReadCase>& info)
{
    const ReadCase& c = info.param;
    return c.read ? c.opener + "_read" + std::to_string(*c.read) : c.opener;
}

const char* boxFor(const Row& row, const WindowRequest& read, FaultKind kind)
{
    const ReadBox* reported = nullptr;
    for (const ReadBox& t : row.reported)
        if (t.port == read.port && t.opcode == read.opcode && t.nth <= read.nth &&
            (!reported || t.nth >= reported->nth))
            reported = &t;
    if (!reported) return nullptr;
    return kind == FaultKind::Drop && reported->dropped ? reported->dropped : reported->refused;
}

std::string seen(const WindowRun& run)
{
    std::string text;
    for (const QString& box : run.boxes)
        text += "\n    box: " + box.toStdString();
    if (run.boxes.isEmpty()) text += "\n    no box";
    return text;
}

class WindowReadsTest : public DeskTest, public ::testing::WithParamInterface<ReadCase> {
protected:
    static void SetUpTestSuite() { installOpeners(); }

    WindowReadsTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
        setSetting("CacheRes", cache_.path());
    }

    qvtest::TempDir setup_;
    qvtest::TempDir cache_;
    qvtest::RecordingPrinter printer_;
    DemoServer demo_;
};

TEST_P(WindowReadsTest, EachFailedReadIsReportedAndNothingIsStored)
{
    const std::string& name = GetParam().opener;
    const auto found = rows().find(name);
    ASSERT_NE(found, rows().end()) << "the opener " << name << " has no row";
    const Row& row = found->second;

    WindowReadRunner runner(demo_);
    // Each run finds the cache directory empty, as a window opened afresh would.
    runner.beforeRun = [this] {
        for (const auto& entry : std::filesystem::directory_iterator(cache_.path()))
            std::filesystem::remove_all(entry.path());
    };
    const WindowRun plain = runner.plain(row.script);
    const std::vector<WindowRequest> reads = WindowReadRunner::readsOf(plain);
    if (row.readsNothing) {
        EXPECT_TRUE(reads.empty()) << name << " is named as reading nothing (" << row.readsNothing
                                   << ") and reads " << describe(reads.front());
        return;
    }
    ASSERT_FALSE(reads.empty()) << name << " made no read; boxes:" << seen(plain);
    EXPECT_EQ(plain.stored, row.stores)
        << name << (row.stores ? " stored nothing when nothing failed" : " stored") << seen(plain);

    std::vector<WindowRequest> failing;
    std::copy_if(
        reads.begin(), reads.end(), std::back_inserter(failing), [&](const WindowRequest& read) {
            return std::none_of(row.noReads.begin(), row.noReads.end(), [&](const NoRead& n) {
                return n.port == read.port && n.opcode == read.opcode &&
                       (n.nth == 0 || n.nth == read.nth);
            });
        });
    if (const std::optional<std::size_t> one = GetParam().read) {
        ASSERT_EQ(failing.size(), row.readCases)
            << name << " makes " << failing.size() << " reads to fail, and its row has "
            << row.readCases << " cases for them";
        failing = {failing.at(*one)};
    }

    std::vector<std::string> failures;
    for (const WindowRequest& read : failing) {
        for (const FailedRead& f : failedReads(read.opcode)) {
            const char* kind = f.fault.kind == FaultKind::Drop ? "dropped" : "refused";
            const WindowRun run = runner.failed(row.script, read, f.fault);
            const std::string where = describe(read) + " " + kind;
            if (!run.faultReached) {
                failures.push_back(where + ": the read was not made again" + seen(run));
                continue;
            }
            if (run.stored) failures.push_back(where + ": the server's records changed");
            const char* box = boxFor(row, read, f.fault.kind);
            const bool reported =
                box != nullptr &&
                std::any_of(run.boxes.begin(), run.boxes.end(),
                            [&](const QString& b) { return b.contains(QString::fromLatin1(box)); });
            if (!reported)
                failures.push_back(where + ": not reported" +
                                   (box ? std::string(" \"") + box + "...\"" : std::string()) +
                                   seen(run));
            // No failure shows the call's HRESULT or the server's status as a bare number.
            const bool number =
                std::any_of(run.boxes.begin(), run.boxes.end(), [](const QString& b) {
                    return b.contains(QStringLiteral("-2147")) ||
                           b.contains(QStringLiteral("(status "));
                });
            if (number) failures.push_back(where + ": a box shows a raw number" + seen(run));
            if (f.fault.kind != FaultKind::Drop) continue;
            // The action the drop fell on reports the lost connection once, in the words every
            // window uses (or the window's own, where it has no connection yet).
            const auto own = kLossShownOwnWay.find(name);
            const QString lost =
                QString::fromLatin1(own == kLossShownOwnWay.end() ? kLost : own->second.first);
            const auto lossShown =
                std::count_if(run.boxes.begin(), run.boxes.end(),
                              [&](const QString& b) { return b.contains(lost); });
            if (lossShown != 1)
                failures.push_back(where + ": the lost connection reported " +
                                   std::to_string(lossShown) + " times" + seen(run));
            // Its advice is what works from where the user is: a lost logon is mended by logging
            // off and on; a lost version by opening the report again, which the logon serves.
            if (own != kLossShownOwnWay.end()) continue;
            const bool logonLost = read.port == testserver::Port::Logon;
            const auto advised = [&](const QString& b) {
                return logonLost ? b.contains(QStringLiteral("Log off and log on to the server "
                                                             "again."))
                                 : b.contains(QStringLiteral("pen the report again.")) &&
                                       !b.contains(QStringLiteral("Log off"));
            };
            if (std::none_of(run.boxes.begin(), run.boxes.end(), advised))
                failures.push_back(where + ": the lost " + (logonLost ? "logon" : "version") +
                                   " is not advised as it is mended" + seen(run));
        }
    }
    const auto pending = kPending.find(name);
    if (pending != kPending.end()) {
        EXPECT_FALSE(failures.empty())
            << name << " passes: take it off the pending list (" << pending->second << ")";
        return;
    }
    if (failures.empty()) return;
    std::string requests;
    for (const WindowRequest& r : plain.requests)
        requests += "\n    " + describe(r) + (r.stored ? " (stored)" : "");
    for (const std::string& f : failures)
        ADD_FAILURE() << name << ": " << f;
    ADD_FAILURE() << name << " made these requests when nothing failed:" << requests;
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, WindowReadsTest, ::testing::ValuesIn(readCases()), caseName);

// The lists name only openers there are: a row or a pending entry for an opener nobody
// declares any more is a mistake of the table.
TEST(WindowReads, TheTableNamesOnlyDeclaredOpeners)
{
    const std::vector<std::string> declared = openerRows();
    const std::set<std::string> names(declared.begin(), declared.end());
    ASSERT_TRUE(names.contains("logonDialog") && names.contains("customIndexWindow") &&
                names.contains("printBatchStatusWindow"))
        << "the scan of the openers misses some";
    for (const auto& [name, row] : rows())
        EXPECT_TRUE(names.contains(std::string(name))) << name;
    for (const auto& [name, read] : kPending)
        EXPECT_TRUE(names.contains(std::string(name))) << name;
    for (const auto& [name, words] : kLossShownOwnWay)
        EXPECT_TRUE(names.contains(std::string(name))) << name;
}

} // namespace
} // namespace desk::test
