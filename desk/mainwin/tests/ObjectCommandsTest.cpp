// The object commands of the main window over the kit's fake Client: the deletes of report
// groups, report profiles, versions, master indexes, users, import profiles and access
// groups (what they ask, send, and leave in the tree, the list and the status bar), opening
// several versions at once, the open default, a group's and a custom index's properties and
// the logon policy.
#include "desk/common/AccessOpeners.h"
#include "desk/common/CustomIndexOpener.h"
#include "desk/common/ProfileOpeners.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/UserOpeners.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/mainwin/tests/MenuFixture.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace desk::test {
namespace {

using Box = qvtest::ScriptedMessageBoxes::Box;

// Each test fills script_ with what the fake Client answers, calls start() and picks a node or
// row. It then queues the answers for the message boxes and runs the command. The order matters: a
// box or a pop-up menu is answered while the command is still running, so its answer must be
// waiting beforehand.
class ObjectCommandsTest : public MenuFixture {
protected:
    ObjectCommandsTest()
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
        // One group of each kind gives both access sections a row to click. Tests that need a row
        // left over after a delete add a second group before start().
        script_->securityGroups = {{"PAYCLERKS", "Payroll clerks"}};
        script_->supervisorGroups = {{"LEADS", "Team leads"}};
    }
    // The list of report windows belongs to the program and not to the fixture. Windows left open
    // here would be counted by the next test that checks the number of entries.
    ~ObjectCommandsTest() override
    {
        for (const auto& entry : ReportWindows::Program().entries())
            delete entry.window.data();
        ReportWindows::Program().clear();
        // Objects given to deleteLater() wait for an event loop that a finished test no longer
        // runs. Sending the deferred deletes by name, for every receiver, destroys them now and
        // not in the middle of a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Chooses the item from the pop-up menu of the kind, as the user does.
    void choose(const QString& kind, const char* item)
    {
        // The choice is queued first, because it has to be there when ShowPopupMenu puts the menu
        // up.
        popups_->choose(QString::fromLatin1(item));
        window_->ShowPopupMenu(kind);
    }
    // Shows the kind's pop-up menu and chooses an item of one of its submenus.
    void chooseInSubmenu(const QString& kind, const char* item)
    {
        // The menu is shown and dismissed, so the items are in the state a user would find them
        // in. The submenu's item is then triggered through its own action. A disabled item fails
        // the ASSERT, which leaves only this helper: the calling test runs on.
        popups_->dismiss();
        window_->ShowPopupMenu(kind);
        ui::MenuItem& entry = window_->menus().item(QString::fromLatin1(item));
        ASSERT_TRUE(entry.enabled()) << item;
        entry.action()->trigger();
    }
    // Clicks a row of the list of a node.
    QString useRow(ui::TreeNode* node, const QString& text)
    {
        // Clicking the node fills the list and clicking the row makes it the current item. The tag
        // returned is the kind that choose() takes for the pop-up menu, or an empty string if no
        // item became current.
        EXPECT_NE(node, nullptr) << text.toStdString();
        click(node);
        clickRow(text);
        return window_->state().mCurrentItem ? window_->state().mCurrentItem->tag : QString();
    }
    // The page access groups come from securityGroups in the script and the user access groups
    // from supervisorGroups. Both nodes stand under Security Groups.
    ui::TreeNode* accessSection(const char* text) const
    {
        return child(section("Security Groups"), QString::fromLatin1(text));
    }
    // The delete requests the fake Client was sent.
    std::vector<std::string> deletes() const
    {
        // Requests are matched by their first word and kept whole and in the order sent, so a test
        // can check the order and even trailing blanks in a name.
        std::vector<std::string> sent;
        for (const std::string& call : script_->calls)
            if (call.starts_with("Delete")) sent.push_back(call);
        return sent;
    }
    QString itemCount() const { return window_->Statusbar().panel(2).text(); }
    // Positions count from 1. With versions 5 to 1 listed newest first, {1, 2, 4} selects versions
    // 5, 4 and 2. The selection is cleared first, or the row a test clicked to get here would stay
    // in it.
    void selectRows(std::initializer_list<int> positions)
    {
        window_->List().clearSelection();
        for (int position : positions)
            window_->List().item(position)->setSelected(true);
    }

    // The directory outlives the destructor's body, so it is still there while the report windows
    // are being deleted.
    qvtest::TempDir setup_;
};

// Answering No must leave no trace: one box more, no delete request and the same rows as before.
TEST_F(ObjectCommandsTest, EachDeleteAsksItsQuestionAndAnsweredNoSendsNothing)
{
    struct Case {
        const char* what; // as MenuFixture::use takes it, or "page X" / "supervisor X"
        const char* item;
        const char* question;
        const char* title;
    };
    // The version case names no version, since its question counts the selected rows and names
    // their report. It is also the one case titled with the program's name and not with the kind
    // of object.
    const Case cases[] = {
        {"group FINANCE", "mnuGroupDelete", "Delete Group FINANCE?", "Report Group"},
        {"report PAYROLL", "mnuReportProfileDelete", "Delete Report Profile PAYROLL?",
         "Report Profile"},
        {"version", "mnuVersionDelete", "Are you sure you want to delete 1 item(s) in PAYROLL?",
         "QvDesk"},
        {"master CUSTNO", "mnuMasterIndexDelete", "Delete Master Index definition: CUSTNO?",
         "Master Index"},
        {"user CLERK", "mnuUserDelete", "Delete User Profile: CLERK?", "User Profile"},
        {"import INVIMP", "mnuImportProfileDelete", "Delete import profile INVIMP?",
         "Import Profile"},
        {"page PAYCLERKS", "mnuPageAccessGroupDelete", "Delete Security Group: PAYCLERKS?",
         "Security Group"},
        {"supervisor LEADS", "mnuUserAccessGroupDelete", "Delete Supervisor Group: LEADS?",
         "Supervisor Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case gets a fresh start, so the node and row picked by the case before have no part
        // in it.
        start(1);
        const QString what = QString::fromLatin1(c.what);
        // The text after the first blank is the object's name: "page PAYCLERKS" gives PAYCLERKS.
        // For "version" it is empty, which does no harm because only the two access group branches
        // read it.
        const QString name = what.section(u' ', 1);
        QString kind;
        if (what.startsWith(QLatin1String("page ")))
            kind = useRow(accessSection("Page Access Groups"), name);
        else if (what.startsWith(QLatin1String("supervisor ")))
            kind = useRow(accessSection("User Access Groups"), name);
        else
            kind = use(what);
        const QStringList before = rows();
        // The count is taken before the command, so the check holds however many boxes earlier
        // cases have left in the record.
        const std::size_t boxes = boxes_->boxes().size();
        boxes_->answer(ui::vbNo);
        choose(kind, c.item);
        ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
        const Box& box = boxes_->boxes().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.question));
        EXPECT_EQ(box.style, ui::vbYesNo);
        EXPECT_EQ(box.title, QString::fromLatin1(c.title));
        EXPECT_TRUE(deletes().empty());
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(ObjectCommandsTest, ADeletedGroupLeavesTheTreeAndTheSelectedNodeBecomesCurrent)
{
    start(1);
    // The groups are read when the section is expanded. Until then it holds only a placeholder,
    // and there would be no FINANCE node to use.
    section("Report Groups")->setExpanded(true);
    use(QStringLiteral("group FINANCE"));
    boxes_->answer(ui::vbYes);
    choose(kinds::Group, "mnuGroupDelete");

    EXPECT_EQ(deletes(), std::vector<std::string>{"DeleteReportGroup FINANCE"});
    EXPECT_EQ(texts(section("Report Groups")), QStringList{"HR"});
    // Which node is selected after the delete is left open. What must hold is that the current
    // node, the list key and the window title all follow that same node; if one lagged behind,
    // later commands would act on a node that is gone.
    ui::TreeNode* selected = window_->Tree().selectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(window_->state().mCurrentNode, selected);
    EXPECT_EQ(window_->state().mstrListKey, selected->key());
    EXPECT_EQ(window_->windowTitle(),
              QStringLiteral("Quivra - ") + ServerTree::PathOfNode(selected));
}

// Here the object is picked as a row of the list and not as a tree node, so it is the list that
// must be filled again.
TEST_F(ObjectCommandsTest, GroupAndProfileDeletesFromAListRowRefillTheListWithoutThem)
{
    start(1);
    useRow(section("Report Groups"), QStringLiteral("FINANCE"));
    boxes_->answer(ui::vbYes);
    choose(kinds::Group, "mnuGroupDelete");
    EXPECT_EQ(rows(), QStringList{"HR"});

    use(QStringLiteral("row GLEDGER"));
    boxes_->answer(ui::vbYes);
    choose(kinds::Report, "mnuReportProfileDelete");
    EXPECT_EQ(rows(), (QStringList{"INVOICE", "PAYROLL", "Undef"}));
    // Four profiles less GLEDGER leave three, and the status bar must count the refilled list.
    EXPECT_EQ(itemCount(), QStringLiteral("3 item(s)"));
}

TEST_F(ObjectCommandsTest, AFailedGroupDeleteShowsItsBoxAndRefreshesNothing)
{
    // The status is looked up by the name of the object to delete, so only the delete of FINANCE
    // fails.
    script_->deleteStatuses[QStringLiteral("FINANCE")] = -7;
    start(1);
    section("Report Groups")->setExpanded(true);
    use(QStringLiteral("group FINANCE"));
    const QString listKey = window_->state().mstrListKey;
    // Requests made by starting and by picking the group are dropped, so the exact comparison
    // below covers the command alone.
    script_->calls.clear();
    // The first answer is for the question and the second for the box that reports the failure.
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::Group, "mnuGroupDelete");

    const Box& box = boxes_->boxes().back();
    EXPECT_EQ(box.text, QStringLiteral("Unable to delete report group"));
    EXPECT_EQ(box.style, ui::vbOKOnly);
    EXPECT_EQ(box.title, QStringLiteral("QvDesk"));
    // Whether the group is still there is asked of the list of groups, read whole: the
    // group's own lookup answers a refusal as it answers a group that is gone.
    EXPECT_EQ(script_->calls,
              (std::vector<std::string>{"DeleteReportGroup FINANCE", "GetFirstGroup",
                                        "GetNextGroup", "GetNextGroup"}));
    EXPECT_EQ(texts(section("Report Groups")), (QStringList{"FINANCE", "HR"}));
    // An unchanged list key shows that the current node was not moved by the failed delete.
    EXPECT_EQ(window_->state().mstrListKey, listKey);
}

TEST_F(ObjectCommandsTest, AProfileDeleteTakesItFromEveryFilledNodeExpandedOrNot)
{
    start(1);
    // HR has listed PAYROLL once and is collapsed again; All Reports is expanded; FINANCE
    // was never filled and is not read.
    section("Report Groups")->setExpanded(true);
    ui::TreeNode* hr = child(section("Report Groups"), QStringLiteral("HR"));
    // Expanding reads HR's profiles and collapsing keeps them. That makes HR a filled node out of
    // sight, which a refresh of expanded nodes alone would miss.
    hr->setExpanded(true);
    hr->setExpanded(false);
    use(QStringLiteral("report PAYROLL"));
    boxes_->answer(ui::vbYes);
    choose(kinds::Report, "mnuReportProfileDelete");

    EXPECT_EQ(deletes(), std::vector<std::string>{"DeleteReportProfile PAYROLL"});
    EXPECT_EQ(texts(section("All Reports")), (QStringList{"GLEDGER", "INVOICE", "Undef"}));
    // PAYROLL was the only profile in HR, so the node ends up with no children at all.
    EXPECT_EQ(texts(hr), QStringList{}) << "a collapsed group shows the profile gone too";
    EXPECT_TRUE(
        ServerTree::HoldsPlaceholder(child(section("Report Groups"), QStringLiteral("FINANCE"))));
    EXPECT_EQ(window_->state().mCurrentNode, window_->Tree().selectedItem());
}

// The Delete key on a profile of All Reports while Report Groups was never filled: the
// placeholder under Report Groups is no group, and no list of its profiles is asked for.
TEST_F(ObjectCommandsTest, TheDeleteKeyOnAProfileTakesNoPlaceholderForAGroup)
{
    start(1);
    // The test means something only while Report Groups is unfilled, so it stops here if starting
    // has already read the groups.
    ASSERT_TRUE(ServerTree::HoldsPlaceholder(section("Report Groups")));
    use(QStringLiteral("report PAYROLL"));
    script_->calls.clear();
    boxes_->answer(ui::vbYes);
    ui::KeyCode key = ui::vbKeyDelete;
    window_->treeEvents().TreeKeyDown(key, 0);

    EXPECT_EQ(deletes(), std::vector<std::string>{"DeleteReportProfile PAYROLL"});
    // A request made for the placeholder could fail and raise a second box, so the number of boxes
    // is checked as well as the requests.
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the question alone";
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Delete Report Profile PAYROLL?"));
    for (const std::string& call : script_->calls)
        EXPECT_EQ(call.find("Dummy"), std::string::npos) << call;
    EXPECT_EQ(texts(section("All Reports")), (QStringList{"GLEDGER", "INVOICE", "Undef"}));
}

TEST_F(ObjectCommandsTest, OpenOpensEverySelectedVersionInListOrderPastOneThatFails)
{
    // The newest is 4 GiB less 2 bytes, beyond the report window's 32 bits.
    script_->versions[QStringLiteral("PAYROLL")].back().fileSize = -2;
    // The failing version is the middle one of the three. A loop that stopped at the first error
    // would never ask for version 1.
    script_->openStatuses[2] = -1;
    start(1);
    use(QStringLiteral("version"));
    selectRows({1, 2, 3});
    script_->calls.clear();
    // Opening asks no question, so the one answer queued is for the error box of version 2.
    boxes_->answer(ui::vbOK);
    choose(kinds::Version, "mnuVersionOpen");

    std::vector<std::string> opened;
    for (const std::string& call : script_->calls)
        if (call.starts_with("OpenReport")) opened.push_back(call);
    EXPECT_EQ(opened, (std::vector<std::string>{"OpenReport PAYROLL 3", "OpenReport PAYROLL 2",
                                                "OpenReport PAYROLL 1"}));
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error opening Report"));
    const auto& entries = ReportWindows::Program().entries();
    // Versions 3 and 1 have windows, in the order they were opened, and version 2 left no entry.
    // The size of -2 read as unsigned 32 bits is 4,294,967,294, which the window holds at its
    // largest value, 2,147,483,647, and does not show as negative.
    ASSERT_EQ(entries.size(), 2u);
    const auto* newest = dynamic_cast<frmReportView*>(entries.front().window.data());
    const auto* oldest = dynamic_cast<frmReportView*>(entries.back().window.data());
    // A window of another type would make the cast give null, so both are checked before their
    // sizes are read.
    ASSERT_TRUE(newest && oldest);
    // Sizes tell the windows apart: version 1 is 1000 bytes.
    EXPECT_EQ(newest->VersionSize(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(oldest->VersionSize(), 1000);
}

TEST_F(ObjectCommandsTest, OpenWithFilterOpensTheVersionForTheFilterDialog)
{
    start(1);
    use(QStringLiteral("version"));
    selectRows({1});
    choose(kinds::Version, "mnuVersionOpenWithFilter");
    const auto& entries = ReportWindows::Program().entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto* opened = dynamic_cast<frmReportView*>(entries.front().window.data());
    ASSERT_TRUE(opened);
    // OpenIndex() is what sets this window apart from one opened by the plain Open command.
    EXPECT_TRUE(opened->OpenIndex());
}

TEST_F(ObjectCommandsTest, PrintVersionHandsTheSelectedRowsOnInListOrderWithTheirTexts)
{
    script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(4);
    start(3);
    use(QStringLiteral("version"));
    selectRows({1, 3}); // versions 4 and 2
    std::vector<PrintVersionsRequest> requests;
    // The opener is replaced by one that records its request, so the test sees what would be
    // printed without printing anything.
    printVersions().install([&requests](const PrintVersionsRequest& r) { requests.push_back(r); });
    choose(kinds::Version, "mnuVersionPrint");
    // PrintVersions is installed again before the first ASSERT. A failing ASSERT leaves the test
    // at once, and the opener would be left holding a reference to the local vector.
    printVersions().install(PrintVersions);
    ASSERT_EQ(requests.size(), 1u);
    const PrintVersionsRequest& request = requests[0];
    EXPECT_EQ(request.owner, window_.get());
    EXPECT_EQ(request.server, window_->state().mCurrentServer);
    EXPECT_EQ(request.reportName, "PAYROLL");
    ASSERT_EQ(request.rows.size(), 2u);
    EXPECT_EQ(request.rows[0].version, 4);
    // The text is the one the list shows, right-aligned to ten characters, and not the bare number
    // of the version.
    EXPECT_EQ(request.rows[0].versionText, "         4");
    // rows() counts from 0 while selectRows() counts from 1, so element 0 here is the row selected
    // as 1.
    EXPECT_EQ(request.rows[0].sizeText, rows(versions::kSizeColumn)[0]);
    EXPECT_EQ(request.rows[1].version, 2);
}

// Adjacent rows are the hard case: once version 5 leaves row 1, version 4 moves up into its place,
// and a walk by position would step over it. The three requests checked below show that none was
// skipped.
TEST_F(ObjectCommandsTest, DeleteRemovesAdjacentSelectedVersionsKeepsARefusedOneAndCountsTheRest)
{
    script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(5);
    // A version's delete status is looked up by report name and version number together.
    script_->deleteStatuses[QStringLiteral("PAYROLL 2")] = 44; // the server refuses it
    start(2);
    use(QStringLiteral("version"));
    selectRows({1, 2, 4}); // versions 5 and 4, and 2
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::Version, "mnuVersionDelete");

    EXPECT_EQ(deletes(), (std::vector<std::string>{"DeleteReportVersion PAYROLL 5",
                                                   "DeleteReportVersion PAYROLL 4",
                                                   "DeleteReportVersion PAYROLL 2"}));
    // The question counts the rows selected, three, though only two of them will go.
    EXPECT_EQ(boxes_->boxes().front().text,
              QStringLiteral("Are you sure you want to delete 3 item(s) in PAYROLL?"));
    const Box& failure = boxes_->boxes().back();
    EXPECT_EQ(failure.text, QStringLiteral("Unable to delete report version 2"));
    EXPECT_EQ(failure.style, ui::vbOKOnly);
    // Versions 5 and 4 are gone. Version 2 was refused and stays between 3 and 1, so three of the
    // five rows are left and counted.
    EXPECT_EQ(rows(versions::kVersionColumn),
              (QStringList{"         3", "         2", "         1"}));
    EXPECT_EQ(itemCount(), QStringLiteral("3 item(s)"));
}

TEST_F(ObjectCommandsTest, TheOpenDefaultToggleOffersTheOtherChoiceAndIsStored)
{
    start(1);
    window_->Activate();
    use(QStringLiteral("version"));
    const ui::MenuItem& item = window_->menus().item(QStringLiteral("mnuVersionSetOpenDefault"));
    // The fallback "Empty" is neither of the two choices, so a setting that was never written
    // cannot pass for a stored one.
    const auto stored = [] {
        return ui::GetSetting(QStringLiteral("Settings"), QStringLiteral("VersionOpenDefault"),
                              QStringLiteral("Empty"));
    };
    // The caption names the choice the command would switch to, not the one in force. While "Open"
    // is the default it offers 'Open with Filter', and the other way round.
    EXPECT_EQ(item.caption(), QStringLiteral("Set 'Open with Filter' as default"));
    choose(kinds::Version, "mnuVersionSetOpenDefault");
    EXPECT_EQ(window_->state().mstrVersionOpenDefault, QStringLiteral("OpenFilter"));
    EXPECT_EQ(item.caption(), QStringLiteral("Set 'Open' as default"));
    EXPECT_EQ(stored(), QStringLiteral("OpenFilter"));

    // The next run starts from the stored choice.
    start(1);
    window_->Activate();
    // The item is looked up again in the menus of the new run and not read through the reference
    // taken before the second start.
    EXPECT_EQ(window_->menus().item(QStringLiteral("mnuVersionSetOpenDefault")).caption(),
              QStringLiteral("Set 'Open' as default"));
    use(QStringLiteral("version"));
    choose(kinds::Version, "mnuVersionSetOpenDefault");
    EXPECT_EQ(window_->state().mstrVersionOpenDefault, QStringLiteral("Open"));
    EXPECT_EQ(window_->menus().item(QStringLiteral("mnuVersionSetOpenDefault")).caption(),
              QStringLiteral("Set 'Open with Filter' as default"));
    EXPECT_EQ(stored(), QStringLiteral("Open"));
}

TEST_F(ObjectCommandsTest, AFailedMasterIndexDeleteLeavesTheListAndOneThatWentLeavesIt)
{
    // The refused index comes first in the list, so the check after the failure finds it with
    // GetFirstMasterIndex and needs no further request.
    script_->masterIndexes = {"CUSTNO", "INVNO"};
    script_->deleteStatuses[QStringLiteral("CUSTNO")] = -2;
    start(1);
    use(QStringLiteral("master CUSTNO"));
    script_->calls.clear();
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::MasterIndex, "mnuMasterIndexDelete");
    const Box& failure = boxes_->boxes().back();
    EXPECT_EQ(failure.text, QStringLiteral("Unable to delete master index definition: CUSTNO"));
    // Unlike the boxes for a failed group or version delete, this one carries the exclamation
    // icon.
    EXPECT_EQ(failure.style, ui::vbOKOnly | ui::vbExclamation);
    // The refusal is checked: the server still lists it.
    EXPECT_EQ(script_->calls,
              (std::vector<std::string>{"DeleteMasterIndexDef CUSTNO", "GetFirstMasterIndex"}));
    EXPECT_EQ(rows(), (QStringList{"CUSTNO", "INVNO"}));

    // The same list is then used for a delete that works, which shows that the earlier failure
    // left the rows usable.
    clickRow(QStringLiteral("INVNO"));
    boxes_->answer(ui::vbYes);
    choose(kinds::MasterIndex, "mnuMasterIndexDelete");
    EXPECT_EQ(rows(), QStringList{"CUSTNO"});
    EXPECT_EQ(itemCount(), QStringLiteral("1 item(s)"));
}

// No answers are queued for the first three attempts, because the command must stop before it asks
// anything.
TEST_F(ObjectCommandsTest, DeletingOnesOwnUserIdDoesNothingFromTheMenuFileOrTheDeleteKey)
{
    // The profile is listed as "Admin" and the logon is ADMIN, so the test for one's own id must
    // ignore case. An exact comparison would let users delete themselves.
    script_->users = {{"Admin", "Ada"}, {"CLERK", "Carl"}}; // logged on as ADMIN
    start(1);
    use(QStringLiteral("user Admin"));
    // The same command is reached three ways: its own menu item, Delete on the File menu and the
    // Delete key in the list. Each must be stopped.
    window_->menus().item(QStringLiteral("mnuUserDelete")).click();
    window_->popupMenus().RunFileItem(QStringLiteral("mnuFileDelete"));
    ui::KeyCode key = ui::vbKeyDelete;
    window_->treeEvents().ListKeyDown(key, 0);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(deletes().empty());

    // Another user's profile goes, and the list is filled again without it.
    clickRow(QStringLiteral("CLERK"));
    boxes_->answer(ui::vbYes);
    // The key is set again so that the second press does not depend on what the first call left in
    // the variable.
    key = ui::vbKeyDelete;
    window_->treeEvents().ListKeyDown(key, 0);
    EXPECT_EQ(deletes(), std::vector<std::string>{"DeleteUserProfile CLERK"});
    EXPECT_EQ(rows(), QStringList{"Admin"});
}

TEST_F(ObjectCommandsTest, AnImportProfileIsAskedForTrimmedAndDeletedAsListed)
{
    // Only the first name has trailing blanks, which lets the trimmed question be told from the
    // untrimmed request.
    script_->importProfiles = {"INVIMP  ", "PAYIMP"};
    start(1);
    useRow(section("Import Profiles"), QStringLiteral("INVIMP"));
    // The list shows names without their trailing blanks; the command keeps what it is given.
    window_->state().mstrImportProfileName = QStringLiteral("INVIMP  ");
    boxes_->answer(ui::vbYes);
    choose(kinds::ImportProfile, "mnuImportProfileDelete");
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Delete import profile INVIMP?"));
    EXPECT_EQ(deletes(), std::vector<std::string>{"DeleteImportProfile INVIMP  "});
    EXPECT_EQ(rows(), QStringList{"PAYIMP"});
}

TEST_F(ObjectCommandsTest, ADeletedAccessGroupLeavesTheListAtOnce)
{
    // A second group of each kind is left after its delete, so the check sees a refilled list and
    // not merely an empty one.
    script_->securityGroups.push_back({"AUDIT", "Auditors"});
    script_->supervisorGroups.push_back({"MANAGERS", "Managers"});
    start(1);
    useRow(accessSection("Page Access Groups"), QStringLiteral("PAYCLERKS"));
    boxes_->answer(ui::vbYes);
    choose(kinds::PageAccessGroup, "mnuPageAccessGroupDelete");
    EXPECT_EQ(rows(), QStringList{"AUDIT"});

    useRow(accessSection("User Access Groups"), QStringLiteral("LEADS"));
    boxes_->answer(ui::vbYes);
    choose(kinds::UserAccessGroup, "mnuUserAccessGroupDelete");
    EXPECT_EQ(rows(), QStringList{"MANAGERS"});
    // Each section sends its own kind of request: page access groups go as security groups and
    // user access groups as supervisor groups.
    EXPECT_EQ(deletes(), (std::vector<std::string>{"DeleteSecurityGroup PAYCLERKS",
                                                   "DeleteSupervisorGroup LEADS"}));
}

TEST_F(ObjectCommandsTest, GroupPropertiesShowTheGroupAndItsServer)
{
    start(3);
    use(QStringLiteral("group FINANCE"));
    // With the record emptied here, the last check of the test shows that the dialog works from
    // what the window already knows and asks the server nothing.
    script_->calls.clear();
    QString group, server;
    // This runs while the dialog is up. The texts are copied out because the labels cannot be
    // counted on once the command has returned. The cast to a reference throws if another dialog
    // is shown.
    dialogs_->respond([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmGroupProp&>(d);
        group = dialog.lblGroupName().text();
        server = dialog.lblServerName().text();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Group Properties"));
        EXPECT_TRUE(dialog.btnOK().isDefault());
        dialog.btnOK().click();
        return dialog.result();
    });
    choose(kinds::Group, "mnuGroupProperties");
    EXPECT_EQ(group, QStringLiteral("FINANCE"));
    EXPECT_EQ(server, QStringLiteral("SERVER1"));
    EXPECT_TRUE(script_->calls.empty());
}

TEST_F(ObjectCommandsTest, ACustomIndexShowsItsIdAndDescriptionAndOffersNoDefinitionCommands)
{
    // The script is keyed by report; the values are the index's id and description. The list shows
    // the id, which is why the row is found as "7".
    script_->customIndexes[QStringLiteral("PAYROLL")] = {"7", "Payroll by employee"};
    start(1);
    const QString kind = useRow(section("Custom Indexes"), QStringLiteral("7"));
    boxes_->answer(ui::vbOK);
    choose(kind, "mnuCustomIndexProperties");
    const Box& box = boxes_->boxes().back();
    EXPECT_EQ(box.text, QStringLiteral("Custom Index: 7\r\nDescription: Payroll by employee"));
    EXPECT_EQ(box.style, ui::vbOKOnly | ui::vbInformation);
    EXPECT_EQ(box.title, QStringLiteral("Custom Index"));
    for (const char* item : {"mnuCustomIndexEdit", "mnuCustomIndexDelete"})
        EXPECT_FALSE(enabled(item)) << item;
}

TEST_F(ObjectCommandsTest, CustomIndexSearchOpensTheWindowOverTheServersScript)
{
    script_->customIndexes[QStringLiteral("PAYROLL")] = {"7", "Payroll by employee",
                                                         "Sub Form_Load\r\nEnd Sub\r\n"};
    // The three indexes cover the three outcomes: 7 has a script, 8 has none and 1x has an id that
    // is not a number.
    script_->customIndexes[QStringLiteral("INVOICE")] = {"8", "Invoices"};
    script_->customIndexes[QStringLiteral("Undef")] = {"1x", "Not a number"};
    start(3);
    std::vector<CustomIndexRequest> opened;
    customIndexWindow().install([&](const CustomIndexRequest& r) { opened.push_back(r); });

    const QString kind = useRow(section("Custom Indexes"), QStringLiteral("7"));
    choose(kind, "mnuCustomIndexSearch");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].owner, window_.get());
    EXPECT_EQ(opened[0].server, window_->state().mCurrentServer);
    EXPECT_EQ(opened[0].description, QStringLiteral("Payroll by employee"));
    EXPECT_EQ(opened[0].script, QStringLiteral("Sub Form_Load\r\nEnd Sub\r\n"));
    // This counts requests whose whole text matches, argument included, while callsOf() counts by
    // the name of the request whatever its argument.
    const auto asked = [this](const char* call) {
        return std::count(script_->calls.begin(), script_->calls.end(), std::string(call));
    };
    EXPECT_EQ(asked("GetCIDScript 7"), 1);

    // No script, or an id that is no number (which is not even asked for): the box alone.
    for (const char* id : {"8", "1x"}) {
        SCOPED_TRACE(id);
        useRow(section("Custom Indexes"), QString::fromLatin1(id));
        boxes_->answer(ui::vbOK);
        choose(kind, "mnuCustomIndexSearch");
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Could not get Custom Index script!"));
    }
    // Still the one window from index 7: neither of the failing searches opened another.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(asked("GetCIDScript 8"), 1);
    // One request for 7 and one for 8 make two. A third would mean that 1x had been sent.
    EXPECT_EQ(script_->callsOf("GetCIDScript"), 2) << "an id that is no number asks nothing";
}

TEST_F(ObjectCommandsTest, LogonDefaultsOpensTheServersLogonPolicy)
{
    start(1);
    const QString kind = use(QStringLiteral("User Profiles"));
    // The dialog is turned away at once, so the test covers only that it opens and that the policy
    // is read for it a single time.
    dialogs_->respond([](QDialog& d) {
        d.reject();
        return d.result();
    });
    choose(kind, "mnuLogonDefaults");
    EXPECT_EQ(dialogs_->shown(), std::vector<QString>{"frmLogonDefaults"});
    EXPECT_EQ(script_->callsOf("GetLogonDefaults"), 1);
}

// A dialog that cannot be made: what a failing load or show lets out.
struct DialogFault : std::runtime_error {
    // This text is what the user must find in the error box when a command lets the fault out.
    DialogFault() : std::runtime_error("The dialog could not be loaded") {}
};

TEST_F(ObjectCommandsTest, TheGuardedAccessGroupCommandsCarryOnPastAFailingDialog)
{
    start(1);
    int refills = 0;
    // These openers take any arguments and only throw. Where a result is expected its type is
    // written out, because a body without a return statement would be deduced as void.
    accessGroupMembersDialog().install([](auto&&...) -> bool { throw DialogFault(); });
    securityFieldValuesDialog().install([](auto&&...) -> bool { throw DialogFault(); });
    securityIndexesDialog().install([](auto&&...) { throw DialogFault(); });
    inheritAccessDialog().install([](auto&&...) { throw DialogFault(); });
    newAccessGroupDialog().install(
        [](auto&&...) -> std::optional<QString> { throw DialogFault(); });

    useRow(accessSection("Page Access Groups"), QStringLiteral("PAYCLERKS"));
    for (const char* item : {"mnuPageAccessGroupMaintenanceAssignUsers",
                             "mnuPageAccessGroupMaintenanceAssignSecurityFields",
                             "mnuPageAccessGroupMaintenanceAssignSecurityIndexes"}) {
        SCOPED_TRACE(item);
        // The list of groups is read again only after a members dialog ended with OK. Comparing
        // the number of reads before and after each command shows whether that happened, and the
        // differences must add up to 0.
        const auto lists = script_->callsOf("GetFirstSecurityGroupName");
        EXPECT_NO_THROW(chooseInSubmenu(kinds::PageAccessGroup, item));
        refills += script_->callsOf("GetFirstSecurityGroupName") - lists;
    }
    EXPECT_EQ(refills, 0) << "a members dialog that failed did not end with OK";

    useRow(accessSection("User Access Groups"), QStringLiteral("LEADS"));
    EXPECT_NO_THROW(
        chooseInSubmenu(kinds::UserAccessGroup, "mnuUserAccessGroupMaintenanceInheritAccess"));
    // The opener throws before it can name a group, so there is nothing new to show and the
    // command simply ends.
    EXPECT_NO_THROW(choose(kinds::UserAccessGroupsTree, "mnuUserAccessGroupNew"));
    EXPECT_TRUE(boxes_->boxes().empty()) << "the dialogs report their own faults";

    // The group was made and its member dialog fails: the list shows the new group.
    newAccessGroupDialog().install([this](auto&&...) -> std::optional<QString> {
        // The group is added to the server's list by the opener itself, as a real dialog would
        // have done before returning its name. The members dialog installed above still throws,
        // and the refill must happen all the same.
        script_->supervisorGroups.push_back({"AUDIT", "Auditors"});
        return QStringLiteral("AUDIT");
    });
    EXPECT_NO_THROW(choose(kinds::UserAccessGroupsTree, "mnuUserAccessGroupNew"));
    EXPECT_TRUE(rows().contains(QStringLiteral("AUDIT")));
    EXPECT_TRUE(boxes_->boxes().empty());
}

// These commands do not catch the fault themselves, unlike the access group commands above. Each
// way into them must therefore end in an error box and not in an exception leaving the event
// handler.
TEST_F(ObjectCommandsTest, AnErrorACommandLetsOutIsShownAndTheWindowGoesOn)
{
    script_->importProfiles = {"INVIMP", "PAYIMP"};
    start(1);
    importProfilePropertiesDialog().install([](auto&&...) { throw DialogFault(); });
    useRow(section("Import Profiles"), QStringLiteral("INVIMP"));
    // Each way a user runs Properties on an import profile.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"pop-up menu", [this] { choose(kinds::ImportProfile, "mnuImportProfileProperties"); }},
        {"File menu",
         [this] {
             window_->menus().item(QStringLiteral("mnuFileProperties")).action()->trigger();
         }},
        {"toolbar",
         [this] { window_->Toolbar().button(QStringLiteral("Properties")).action()->trigger(); }},
        {"Enter", [this] { QTest::keyClick(&window_->List(), Qt::Key_Return); }},
        {"double-click", [this] { window_->List().onDblClick(); }},
    };
    // INVIMP is clicked once and stays the current row through all five ways, so each of them runs
    // on the same profile.
    for (const auto& [way, run] : ways) {
        SCOPED_TRACE(way);
        expectErrorShown(run, QStringLiteral("The dialog could not be loaded"));
    }
    // The window goes on: the next command runs.
    clickRow(QStringLiteral("PAYIMP"));
    boxes_->answer(ui::vbYes);
    choose(kinds::ImportProfile, "mnuImportProfileDelete");
    // INVIMP is the row that remains, so the delete acted on PAYIMP and not on the profile whose
    // dialog kept failing.
    EXPECT_EQ(rows(), QStringList{"INVIMP"});
}

TEST_F(ObjectCommandsTest, ImportProfileNewShowsTheProfileItAdded)
{
    start(1);
    // A new profile is asked for with an empty name. Starting from "unset" keeps an opener that
    // was never called from looking the same.
    QString asked = QStringLiteral("unset");
    importProfileDialog().install([&](QWidget*, const auto&, const QString& name) {
        asked = name;
        // The profile appears on the server while the dialog is open, so its row can show only if
        // the list is read again afterwards.
        script_->importProfiles.push_back("STKIMP");
    });
    use(QStringLiteral("Import Profiles"));
    EXPECT_EQ(rows(), QStringList{"INVIMP"});
    choose(kinds::ImportProfileTree, "mnuImportProfileNew");
    EXPECT_TRUE(asked.isEmpty()) << "a new profile";
    EXPECT_EQ(rows(), (QStringList{"INVIMP", "STKIMP"}));
}

TEST_F(ObjectCommandsTest, CustomIndexSearchWithoutALoggedOnServerSaysSo)
{
    script_->customIndexes[QStringLiteral("PAYROLL")] = {"7", "Payroll by employee",
                                                         "Sub Form_Load\r\nEnd Sub\r\n"};
    start(1);
    std::vector<CustomIndexRequest> opened;
    customIndexWindow().install([&](const CustomIndexRequest& r) { opened.push_back(r); });
    useRow(section("Custom Indexes"), QStringLiteral("7"));
    // The command has two ways to lack a logon: no current server at all, and a server that is set
    // but has no connection. Checking only the first would miss the second.
    for (const bool serverKept : {false, true}) {
        SCOPED_TRACE(serverKept ? "a server not logged on" : "no server");
        if (serverKept) {
            // The first pass set the current server to null, so it is put back before its
            // connection is taken away.
            window_->state().mCurrentServer = server_;
            server_->setServerConnection(nullptr);
        } else {
            window_->state().mCurrentServer = nullptr;
        }
        boxes_->answer(ui::vbOK);
        // The command is called directly and not through a menu, so it is its own check that has
        // to stop it, whatever state the menu item is in.
        window_->indexCommands().CustomIndexSearch();
        // The record of boxes grows over both passes, one box each.
        ASSERT_EQ(boxes_->boxes().size(), serverKept ? 2U : 1U);
        const Box& box = boxes_->boxes().back();
        EXPECT_EQ(box.text, QStringLiteral("mnuCustomIndexSearch_Click(): Not logged on!"));
        EXPECT_EQ(box.style, ui::vbOKOnly);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(script_->callsOf("GetCIDScript"), 0);
}

// Runs the layout checks of the group properties dialog once for each screen resolution given as
// the parameter.
class GroupPropertiesFormTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    // As a member this is set up before the test body runs, so the dialog built there is laid out
    // for the resolution from the start.
    gdi::ScopedDpi dpi_{GetParam()};
};

// 96 is the normal 100 percent scale and 144 is 150 percent, where fixed pixel sizes would begin
// to cut text off.
INSTANTIATE_TEST_SUITE_P(Dpi, GroupPropertiesFormTest, ::testing::Values(96, 144));

TEST_P(GroupPropertiesFormTest, TheNameStandsBesideThePictureAndTheServerBesideItsCaption)
{
    // The server is declared before the dialog that is given its address, so it is destroyed after
    // it.
    clsServer server;
    server.setName(QStringLiteral("ACCOUNTS-PRODUCTION"));
    frmGroupProp dialog;
    // Both names are long on purpose, so that a label of too small a fixed width fails the check
    // of the text width below.
    dialog.setGroup(QStringLiteral("QUARTERLY STATEMENTS"));
    dialog.setServer(&server);
    dialog.show();
    dialog.activateWindow();
    // Qt reports a focus widget only while one of its windows is active, so the check of the focus
    // below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("picGroup"));
    const auto* caption = dialog.findChild<QLabel*>(QStringLiteral("lblServerCaption"));
    ASSERT_TRUE(picture && caption);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(caption->text(), QStringLiteral("Server:"));
    // The type is written out for the first pair only; the second is in bare braces and takes its
    // type from the first.
    for (const auto& [left, right] :
         {std::pair<const QWidget*, const QLabel*>{picture, &dialog.lblGroupName()},
          {caption, &dialog.lblServerName()}}) {
        SCOPED_TRACE(right->objectName().toStdString());
        // The left widget must end before the right one starts, the label must be as wide as its
        // text, and it must lie inside the dialog. Together these rule out overlapping, cut-off
        // and overflowing names.
        EXPECT_LT(left->geometry().right(), right->geometry().left());
        EXPECT_GE(right->width(), right->fontMetrics().horizontalAdvance(right->text()));
        EXPECT_TRUE(dialog.rect().contains(right->geometry()));
    }
    EXPECT_LT(dialog.lblServerName().geometry().bottom(), dialog.btnOK().geometry().top());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.btnOK());
    // Equal smallest and largest sizes are what keep a Qt window from being resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed size";
    dialog.btnOK().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace desk::test
