// The tree and list events: Delete, F5 and Enter by kind and level, double-clicks, the
// command security entries, expansion and collapse, right presses and their pop-up menus,
// the File menu and the Help items.
#include "desk/mainwin/ContextHelp.h"
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace desk::test {
namespace {

// Drives the main window's tree and list events, by calling the handlers or by sending Qt key
// events to the list, and checks which command, opening or pop-up menu follows. logOnAndRecord()
// first puts recorders in place of the menu handlers and of the two callbacks; a command then
// leaves its name in ran_, an opened version its request in opened_, and a command security dialog
// its mode in security_. Clicks set the current node, kind and row in the window's state, and the
// keys act on that state, so a test clicks before it presses. The beep count tells a refused key
// from an ignored one.
class TreeEventsTest : public CatalogueTest {
protected:
    // Fills the script before logon, so that the sections have rows to act on: UNDEF is the
    // profile that cannot be deleted, and CUSTNO, CLERK and the three PAYROLL versions are the
    // rows the list tests click.
    TreeEventsTest()
    {
        script_->profiles.push_back({"UNDEF", "Unidentified reports"});
        script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3);
        script_->masterIndexes = {"CUSTNO"};
        script_->customIndexes[QStringLiteral("INVOICE")] = {"101", "Invoices"};
        script_->importProfiles = {"INVIMP"};
        script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"}};
        script_->securityGroups = {{"PAYVIEW", "Payroll readers"}};
    }

    // Logs on and then installs the recorders. Just ran_ is emptied here: opened_ and security_
    // keep growing, so a test that logs on repeatedly and counts openings clears opened_ itself.
    // Menu items outside the list keep their own handlers.
    void logOnAndRecord(std::int32_t level)
    {
        ran_.clear();
        logOn(level);
        for (const char* item :
             {"mnuServerRemoveServer", "mnuGroupDelete", "mnuReportProfileDelete",
              "mnuVersionDelete", "mnuMasterIndexDelete", "mnuCustomIndexDelete",
              "mnuImportProfileDelete", "mnuUserDelete", "mnuMasterIndexSearch",
              "mnuCustomIndexSearch", "mnuImportProfileProperties", "mnuUserProperties"}) {
            const QString name = QString::fromLatin1(item);
            window_->menus().item(name).onClick = [this, name] { ran_ << name; };
        }
        window_->treeEvents().OpenReport = [this](const OpenVersionRequest& request) {
            opened_.push_back(request);
        };
        // Keeps the server as well as the mode, so that a test can tell that the dialog was asked
        // for the right one of two servers.
        window_->treeEvents().CommandSecurityDialog =
            [this](const std::shared_ptr<clsServer>& server, const QString& mode) {
                security_ << mode;
                securityServer_ = server;
            };
    }
    ui::TreeNode* profile(const char* name)
    {
        section("All Reports")->setExpanded(true);
        return child(section("All Reports"), QString::fromLatin1(name));
    }
    // The handler can change the key it is given, so the key is returned as the handler left it: 0
    // means consumed, the same code means left for the control to handle.
    ui::KeyCode treeKey(ui::KeyCode key)
    {
        window_->treeEvents().TreeKeyDown(key, 0);
        return key;
    }
    // Calls the handler without going through the list widget, which is how a test can see the
    // returned key; pressEnter() takes the way through the widget instead.
    ui::KeyCode listKey(ui::KeyCode key)
    {
        window_->treeEvents().ListKeyDown(key, 0);
        return key;
    }
    // Enter pressed in the list, as the user presses it.
    void pressEnter() { QTest::keyClick(&window_->List(), Qt::Key_Return); }

    QStringList ran_;
    QStringList security_;
    std::shared_ptr<clsServer> securityServer_;
    std::vector<OpenVersionRequest> opened_;
};

TEST_F(TreeEventsTest, DeleteOnATreeNodeRunsADeleteOnlyWhereItsMenuOffersOne)
{
    struct Case {
        std::int32_t level;
        const char* node;    // "ROOT", "SERVER", a section, "group FINANCE" or "report X"
        const char* command; // null: a beep
    };
    // A group can be deleted at level 1 alone, a report profile at levels 1 and 2, and UNDEF not
    // even at level 1.
    const Case cases[] = {
        {1, "ROOT", nullptr},
        {1, "SERVER", "mnuServerRemoveServer"},
        {1, "All Reports", nullptr},
        {1, "User Profiles", nullptr},
        {1, "group", "mnuGroupDelete"},
        {2, "group", nullptr},
        {3, "group", nullptr},
        {1, "report PAYROLL", "mnuReportProfileDelete"},
        {2, "report PAYROLL", "mnuReportProfileDelete"},
        {3, "report PAYROLL", nullptr},
        {1, "report UNDEF", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " at level " + std::to_string(c.level));
        logOnAndRecord(c.level);
        const QString what = QString::fromLatin1(c.node);
        ui::TreeNode* node = nullptr;
        // Turns the case's word into a node. For a report the first seven characters, "report ",
        // are cut off, so "report PAYROLL" looks up PAYROLL; a word that matches no branch is
        // taken as the name of a section.
        if (what == QLatin1String("ROOT"))
            node = window_->state().mNetworkNode;
        else if (what == QLatin1String("SERVER"))
            node = serverNode();
        else if (what == QLatin1String("group")) {
            section("Report Groups")->setExpanded(true);
            node = child(section("Report Groups"), QStringLiteral("FINANCE"));
        } else if (what.startsWith(QLatin1String("report ")))
            node = profile(what.mid(7).toLatin1().constData());
        else
            node = section(c.node);
        ASSERT_NE(node, nullptr);
        click(node);
        // The count is taken just before the key, since the checks below need the difference this
        // one key makes.
        const int beeps = beeps_->count();
        const ui::KeyCode left = treeKey(ui::vbKeyDelete);
        if (c.command) {
            EXPECT_EQ(ran_, QStringList{QString::fromLatin1(c.command)});
            EXPECT_EQ(beeps_->count(), beeps);
        } else {
            EXPECT_TRUE(ran_.isEmpty());
            EXPECT_EQ(beeps_->count(), beeps + 1);
            EXPECT_EQ(left, 0) << "the key is consumed";
        }
    }
}

TEST_F(TreeEventsTest, DeleteEnterAndF5OnListRows)
{
    logOnAndRecord(2);
    // Before any row was used nothing is handled.
    click(section("User Profiles"));
    // The key comes back unchanged, so the handler left it alone; a refused Delete would come back
    // as 0 with a beep.
    EXPECT_EQ(listKey(ui::vbKeyDelete), ui::vbKeyDelete);
    // Empties the call log, so that the list calls made by the click on User Profiles are not
    // taken for the work of F5.
    script_->calls.clear();
    EXPECT_EQ(listKey(ui::vbKeyF5), ui::vbKeyF5);
    EXPECT_TRUE(script_->calls.empty());

    // Choosing the row stores its user in the state, and from here on Delete, Enter and F5 have
    // something to act on.
    clickRow(QStringLiteral("CLERK"));
    EXPECT_EQ(window_->state().mstrUserID, QStringLiteral("CLERK"));
    listKey(ui::vbKeyDelete);
    pressEnter();
    EXPECT_EQ(ran_, (QStringList{"mnuUserDelete", "mnuUserProperties"}));
    listKey(ui::vbKeyF5);
    // The log was emptied before the ignored F5, so exactly one call means that one relisting was
    // made, by the second F5.
    EXPECT_EQ(script_->callsOf("GetFirstUserID"), 1) << "F5 lists the users again";

    // A department administrator deletes no master index.
    ran_.clear();
    click(section("Master Indexes"));
    clickRow(QStringLiteral("CUSTNO"));
    const int beeps = beeps_->count();
    EXPECT_EQ(listKey(ui::vbKeyDelete), 0);
    EXPECT_EQ(beeps_->count(), beeps + 1);
    pressEnter();
    // A double-click runs the same command as Enter, hence the same name twice in ran_.
    window_->treeEvents().ListDblClick();
    EXPECT_EQ(ran_, (QStringList{"mnuMasterIndexSearch", "mnuMasterIndexSearch"}));

    // A report row in a group's list only beeps; Enter on it opens its node in the tree.
    section("Report Groups")->setExpanded(true);
    click(child(section("Report Groups"), QStringLiteral("HR")));
    clickRow(QStringLiteral("PAYROLL"));
    EXPECT_EQ(listKey(ui::vbKeyDelete), 0);
    pressEnter();
    EXPECT_EQ(window_->state().mCurrentNode->text(), QStringLiteral("PAYROLL"));
    EXPECT_EQ(window_->Tree().selectedItem(), window_->state().mCurrentNode);
    EXPECT_EQ(rows().size(), 3) << "its versions";

    // A version: Delete for administrators, Enter opens it.
    clickRow(rows().front());
    // Versions are listed newest first, so the first of the three rows is version 3.
    EXPECT_EQ(window_->state().mlVersion, 3);
    ran_.clear();
    listKey(ui::vbKeyDelete);
    EXPECT_EQ(ran_, QStringList{"mnuVersionDelete"});
    // The default decides how a version opens: with "Open" the request has openIndex false, with
    // "OpenFilter" it is true. Enter and the double-click are used in turn, so both ways of
    // opening are covered.
    window_->state().mstrVersionOpenDefault = QStringLiteral("Open");
    pressEnter();
    window_->state().mstrVersionOpenDefault = QStringLiteral("OpenFilter");
    window_->treeEvents().ListDblClick();
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].server, server_);
    EXPECT_EQ(opened_[0].reportName, QStringLiteral("PAYROLL"));
    EXPECT_EQ(opened_[0].version, 3);
    EXPECT_EQ(opened_[0].versionSize, 3000);
    EXPECT_FALSE(opened_[0].openIndex);
    EXPECT_TRUE(opened_[1].openIndex);
}

TEST_F(TreeEventsTest, AVersionsNumberAndSizeReachItsOpeningAsTheServerGaveThem)
{
    CatalogueVersion big = versionsUpTo(1).front();
    big.number = 123456789;
    // The size is above the largest signed 32-bit value, 2147483647, so the field holds it as
    // -1073741824. The request must carry 3221225472 again, which fails if the sign is kept when
    // the value is widened to 64 bits.
    big.fileSize = static_cast<std::int32_t>(3221225472u); // 3 GiB, unsigned on the wire
    script_->versions[QStringLiteral("PAYROLL")] = {big};
    logOnAndRecord(3);
    click(profile("PAYROLL"));
    ui::ListItem* row = window_->List().item(1);
    ASSERT_NE(row, nullptr);
    // The texts are only shown: the command takes what the row holds.
    row->setSubItem(3, QStringLiteral("0"));
    row->setSubItem(4, QStringLiteral("        12"));
    // The row is selected and its click handler called by hand, so that the state holds this row
    // before the double-click reads it.
    window_->List().setSelectedItem(row);
    window_->treeEvents().ListItemClick(row);
    window_->treeEvents().ListDblClick();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].version, 123456789);
    EXPECT_EQ(opened_[0].versionSize, std::int64_t{3221225472});
}

TEST_F(TreeEventsTest, RowsOfTheServerListNavigateIntoTheTree)
{
    logOnAndRecord(1);
    click(serverNode());
    // These two rows must not navigate: after a double-click and after Enter the server is still
    // the current node.
    for (const char* inert : {"Command Security", "Security Groups"}) {
        clickRow(QString::fromLatin1(inert));
        window_->treeEvents().ListDblClick();
        pressEnter();
        EXPECT_EQ(window_->state().mCurrentNode, serverNode()) << inert;
    }
    clickRow(QStringLiteral("User Profiles"));
    pressEnter();
    EXPECT_EQ(window_->state().mCurrentNode, section("User Profiles"));
    EXPECT_EQ(rows(), (QStringList{"ADMIN", "CLERK"}));
    EXPECT_EQ(window_->treeEvents().CurrentSelectionKind(), kinds::UserTree);
}

TEST_F(TreeEventsTest, CommandSecurityEntriesAreKnownByTheirTag)
{
    // A second server with the same name as a command security entry, registered before logon so
    // that the tree gets a node for it.
    registerServer(QStringLiteral("User Default"));
    logOnAndRecord(1);
    // Looked up by its key, because the text "User Default" stands at two places in the tree and
    // would not tell them apart.
    ui::TreeNode* other =
        window_->Tree().find(window_->serverTree().ServerKey(QStringLiteral("User Default")));
    ASSERT_NE(other, nullptr);
    click(other);
    EXPECT_EQ(window_->state().mCurrentNode, other) << "a server of that name is no entry";
    EXPECT_EQ(window_->lblList().text(), QStringLiteral(" Contents of: User Default"));

    ui::TreeNode* security = section("Command Security");
    ui::TreeNode* userDefault = child(security, QStringLiteral("User Default"));
    // A click on an entry makes its parent the current node and lists the four entries there; the
    // dialog waits for a double-click or Enter.
    click(userDefault);
    EXPECT_EQ(window_->state().mCurrentNode, security);
    EXPECT_EQ(window_->state().mCurrentServer, server_);
    EXPECT_EQ(rows().size(), 4);

    // The tree's double-click gives GeneralUserDefault from the selected node. The list's row then
    // gives GeneralDefault twice, once by Enter and once by double-click.
    window_->Tree().setSelectedItem(userDefault);
    window_->treeEvents().TreeDblClick();
    clickRow(QStringLiteral("General Default"));
    pressEnter(); // as a double-click does
    window_->treeEvents().ListDblClick();
    EXPECT_EQ(security_, (QStringList{"GeneralUserDefault", "GeneralDefault", "GeneralDefault"}));
    EXPECT_EQ(securityServer_, server_);
}

TEST_F(TreeEventsTest, ExpandLoadsPlaceholdersAndCollapseShowsTheCollapsedNode)
{
    logOnAndRecord(1);
    ui::TreeNode* groups = section("Report Groups");
    // Another node is made current first, so that the check after the expansion can show that it
    // did not move.
    click(serverNode());
    groups->setExpanded(true);
    EXPECT_EQ(texts(groups), (QStringList{"FINANCE", "HR"}));
    EXPECT_EQ(window_->state().mCurrentNode, serverNode()) << "expanding changes nothing else";
    EXPECT_FALSE(window_->state().mbExpanding);

    ui::TreeNode* hr = child(groups, QStringLiteral("HR"));
    // HR lies inside the node about to be collapsed. A current node that is no longer visible
    // would not do, so the collapsed Report Groups becomes current and its contents are shown.
    click(hr);
    groups->setExpanded(false);
    EXPECT_EQ(window_->state().mCurrentNode, groups);
    EXPECT_EQ(window_->lblList().text(), QStringLiteral(" Contents of: Report Groups"));

    // A placeholder under a kind that has no loader.
    ui::TreeNode* master = section("Master Indexes");
    window_->serverTree().AddPlaceholder(master);
    // The answer is queued before the expansion, because the message box appears while
    // setExpanded() is still running.
    boxes_->answer(ui::vbOK);
    master->setExpanded(true);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Unsupported tree node"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Program Logic Error"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
}

// A Client whose list of report groups fails with an error while `fails` is set.
class FailingGroupsClient : public FakeClient {
public:
    using FakeClient::FakeClient;
    // Throws in place of returning a failure code, so the error has to pass through the expansion
    // code; with the flag off it behaves as the FakeClient does.
    HRESULT GetFirstGroup(VARIANT* name, const VARIANT& filter, std::int32_t* istat) override
    {
        if (fails) throw std::runtime_error("The report groups could not be read");
        return FakeClient::GetFirstGroup(name, filter, istat);
    }
    // Static, so that the test can switch it without a pointer to the client. It outlives the
    // client, so a test that sets it must set it back.
    static inline bool fails = false;
};

TEST_F(TreeEventsTest, AnErrorWhileExpandingIsShownAndLeavesNoExpansionBehind)
{
    logOnAndRecord(1);
    // Exchanged after logon, so that the logon itself runs with the ordinary client and the
    // failure can come from the expansion alone.
    server_->setServerConnection(fakeClient<FailingGroupsClient>());
    click(serverNode());
    FailingGroupsClient::fails = true;
    expectErrorShown([this] { section("Report Groups")->setExpanded(true); },
                     QStringLiteral("The report groups could not be read"));
    FailingGroupsClient::fails = false;
    // A flag left set by the error would make the window believe that it is still expanding.
    EXPECT_FALSE(window_->state().mbExpanding);
    EXPECT_EQ(ui::screenMousePointer(), window_->state().mMousePointer) << "no hourglass left";
    // The next expansion is handled: a placeholder under a kind without a loader says so.
    ui::TreeNode* master = section("Master Indexes");
    window_->serverTree().AddPlaceholder(master);
    boxes_->answer(ui::vbOK);
    master->setExpanded(true);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Unsupported tree node"));
}

TEST_F(TreeEventsTest, RightPressesSelectAndShowTheKindsMenu)
{
    logOnAndRecord(3);
    // Shown so that the rows are laid out and visualItemRect() gives places a press can hit.
    window_->show();
    click(profile("PAYROLL"));
    ui::ListView& list = window_->List();
    ASSERT_EQ(list.count(), 3);
    // Presses the middle of a row. The handler takes twips while Qt gives pixels, so both
    // coordinates are converted.
    const auto press = [&](int row, std::int16_t button) {
        const QRect box = list.visualItemRect(list.item(row));
        window_->treeEvents().ListMouseDown(button, ui::pixelsToTwips(box.center().x()),
                                            ui::pixelsToTwips(box.center().y()));
    };
    // Two of three rows are selected: a right press on row 2 keeps both, and one on row 3, which
    // is not among them, leaves row 3 selected alone.
    list.item(1)->setSelected(true);
    list.item(2)->setSelected(true);
    popups_->dismiss();
    press(2, ui::vbRightButton);
    EXPECT_EQ(window_->treeEvents().SelectedItemCount(), 2) << "a selected row keeps the selection";
    ASSERT_EQ(popups_->shown().size(), 1u);
    EXPECT_EQ(popups_->shown()[0].menu, QStringLiteral("mnuPopupVersion"));
    for (const auto& offered : popups_->shown()[0].items)
        EXPECT_NE(offered.name, QStringLiteral("mnuVersionDelete")) << "not for a user";

    popups_->dismiss();
    press(3, ui::vbRightButton);
    EXPECT_EQ(window_->treeEvents().SelectedItemCount(), 1);
    EXPECT_TRUE(list.item(3)->selected());
    // The third row is the oldest version, so the press also moved the current version to 1.
    EXPECT_EQ(window_->state().mlVersion, 1);

    // A press on empty space.
    window_->treeEvents().ListMouseDown(ui::vbLeftButton, 15, ui::pixelsToTwips(list.height() - 2));
    // Two pixels above the list's lower edge is below the three rows, so the press meets no row
    // and the current item is cleared.
    EXPECT_EQ(window_->treeEvents().CurrentSelectionKind(), QStringLiteral("List"));
    EXPECT_EQ(window_->state().mCurrentItem, nullptr);

    // A user's "User Profiles" has no menu.
    click(section("User Profiles"));
    window_->ShowPopupMenu(kinds::UserTree);
    // Still the two menus from the right presses on rows, so this call added none.
    EXPECT_EQ(popups_->shown().size(), 2u);
}

// The row the keys move to is the row Enter, the Menu key and the version commands act on,
// not the row clicked before: click the oldest version, go up twice, and the newest opens.
TEST_F(TreeEventsTest, KeysActOnTheRowTheyMoveTo)
{
    struct Case {
        const char* name;
        std::function<void(ui::ListView&)> keys;
        std::int32_t version; // the version the keys leave current
    };
    // The start is the last of three rows, version 1. One step up gives version 2; two steps up,
    // or Home, give the first row, version 3.
    const Case cases[] = {
        {"up twice",
         [](ui::ListView& l) {
             QTest::keyClick(&l, Qt::Key_Up);
             QTest::keyClick(&l, Qt::Key_Up);
         },
         3},
        {"home", [](ui::ListView& l) { QTest::keyClick(&l, Qt::Key_Home); }, 3},
        {"up", [](ui::ListView& l) { QTest::keyClick(&l, Qt::Key_Up); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logOnAndRecord(3);
        window_->show();
        click(profile("PAYROLL"));
        ui::ListView& list = window_->List();
        ASSERT_EQ(list.count(), 3);
        list.setFocus();
        clickRow(rows().back());
        ASSERT_EQ(window_->state().mlVersion, 1);
        c.keys(list);
        ASSERT_NE(list.selectedItem(), nullptr);
        EXPECT_TRUE(list.selectedItem()->selected()) << "the row moved to is selected";
        EXPECT_EQ(window_->state().mlVersion, c.version) << "what Version Properties reads";
        // logOnAndRecord() does not empty the requests, so those of the earlier cases are removed
        // before one is counted.
        opened_.clear();
        pressEnter();
        ASSERT_EQ(opened_.size(), 1u);
        EXPECT_EQ(opened_[0].version, c.version);
        // Two dismissals, one for the Menu key's pop-up and one for that of Shift+F10.
        popups_->dismiss();
        popups_->dismiss();
        // The record of shown menus grows over the cases, so the two new ones are counted from
        // here.
        const std::size_t before = popups_->shown().size();
        QTest::keyClick(&list, Qt::Key_Menu);
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(popups_->shown().size(), before + 2) << "the Menu key and Shift+F10 each";
        EXPECT_EQ(popups_->shown().back().menu, QStringLiteral("mnuPopupVersion"));
        EXPECT_EQ(window_->state().mlVersion, c.version);
    }
}

// Tabbing into a list chooses the row it draws as current: Enter then opens it.
TEST_F(TreeEventsTest, TabbingIntoTheListChoosesItsCurrentRow)
{
    logOnAndRecord(3);
    window_->show();
    click(profile("PAYROLL"));
    ui::ListView& list = window_->List();
    ASSERT_EQ(list.count(), 3);
    // The focus event is sent to the list directly, so the reason is certain to be Tab and the
    // result does not depend on whether the test's window gets the focus from the desktop.
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&list, &tabbedIn);
    ASSERT_NE(list.selectedItem(), nullptr);
    EXPECT_TRUE(list.selectedItem()->selected());
    pressEnter();
    ASSERT_EQ(opened_.size(), 1u);
    // No row was clicked before, so the version comes from the row the list had as its current
    // one, the first.
    EXPECT_EQ(opened_[0].version, 3);
}

TEST_F(TreeEventsTest, MenusFollowTheLevel)
{
    // Level 2 is the telling one: edit and delete are offered here, while report maintenance is
    // not.
    logOnAndRecord(2);
    click(profile("PAYROLL"));
    popups_->dismiss();
    window_->ShowPopupMenu(kinds::Report);
    QStringList offered;
    for (const auto& item : popups_->shown().back().items)
        offered << item.name;
    EXPECT_TRUE(offered.contains(QStringLiteral("mnuReportProfileEdit")));
    EXPECT_TRUE(offered.contains(QStringLiteral("mnuReportProfileDelete")));
    EXPECT_FALSE(offered.contains(QStringLiteral("mnuReportMaintenance")));
    EXPECT_TRUE(offered.contains(QStringLiteral("mnuReportSetRetrievalLimit")));
    // The caption carries the limit itself, so it has to be set again when the limit or the
    // current report changes.
    EXPECT_EQ(window_->menus().item(QStringLiteral("mnuReportSetRetrievalLimit")).caption(),
              QStringLiteral("Set Retrieval Limit (50)"));

    // The File menu offers a department administrator what the pop-up offers it.
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFileCopy")).visible());
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFileEdit")).visible());
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFileDelete")).visible());
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFilePrint")).visible());

    // The Help items' topics by level.
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuServerHelp"), false, 0), 904);
    // The topic follows the last argument, the level, as well as the item: mnuVersionHelp gives
    // 950 at level 1 and 952 at level 3.
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuServerHelp"), true, 2), 906);
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuVersionHelp"), true, 3), 952);
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuVersionHelp"), true, 1), 950);
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuCustomIndexHelp2"), true, 2), 956);
    EXPECT_EQ(HelpContextOf(QStringLiteral("mnuUserAccessGroupHelp"), true, 1), 973);
}

TEST_F(TreeEventsTest, FileOpenExpandsAContainerAndHelpShowsTheKindsTopic)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    // Puts the recorder in the place of the help service until the end of the test, so no help
    // window opens.
    const ui::ScopedService<ui::HelpService> helpService(help);
    logOnAndRecord(2);
    ui::TreeNode* groups = section("Report Groups");
    click(groups);
    ASSERT_TRUE(window_->menus().item(QStringLiteral("mnuFileOpen")).visible());
    EXPECT_FALSE(window_->menus().item(QStringLiteral("mnuFileNew2")).visible())
        << "New is for system administrators";
    // Collapsed after the click, so that File > Open has something to expand.
    groups->setExpanded(false);
    window_->menus().item(QStringLiteral("mnuFileOpen")).click();
    EXPECT_TRUE(groups->expanded());

    // The choice is set before the menu is shown, because the chosen item's command runs within
    // ShowPopupMenu().
    popups_->choose(QStringLiteral("mnuReportGroupsHelp"));
    window_->ShowPopupMenu(kinds::ReportGroups);
    popups_->choose(QStringLiteral("mnuServerHelp"));
    window_->ShowPopupMenu(kinds::Server);
    ASSERT_EQ(help->requests().size(), 2u);
    EXPECT_EQ(help->requests()[0].command, ui::cdlHelpContext);
    EXPECT_EQ(help->requests()[0].context, 916);
    // The same topic HelpContextOf() gives for mnuServerHelp at level 2, so the pop-up's command
    // passes on the level of the logon.
    EXPECT_EQ(help->requests()[1].context, 906);

    // Every item a menu offers has a command and is enabled.
    popups_->dismiss();
    window_->ShowPopupMenu(kinds::PageAccessGroupsTree);
    // With no items the loop below would pass without having checked anything.
    ASSERT_FALSE(popups_->shown().back().items.empty());
    for (const auto& item : popups_->shown().back().items)
        EXPECT_TRUE(item.enabled) << item.name.toStdString();
}

} // namespace
} // namespace desk::test
