// The pop-up menus and the File menu by kind, authority level and logon; the version menu's
// enabled items and default; the retrieval limit captions; the Users menu of a user and of
// an administrator's own profile; the Help items' topics not seen elsewhere; File > New
// after a press on empty list space.
#include "desk/mainwin/PopupMenus.h"
#include "desk/mainwin/tests/MenuFixture.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QFont>
#include <QMenuBar>

#include <algorithm>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class MenusTest : public MenuFixture {};

TEST_F(MenusTest, EachKindOffersItsItemsByLevelAndLogonInThePopUpAndTheFileMenu)
{
    for (const MenuCase& c : kMenuTable) {
        SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(c.level));
        start(c.level);
        const QString kind = use(QString::fromLatin1(c.what));
        EXPECT_EQ(fileMenu().toStdString(), c.file);
        EXPECT_EQ(popupOf(kind).toStdString(), c.popup);
    }
}

// The File menu and the pop-up offer the same commands for the same node: a File item that
// runs a pop-up item is shown enabled exactly when the node's pop-up offers that item enabled,
// for every kind and level of the table.
TEST_F(MenusTest, TheFileMenuOffersWhatThePopUpOffersForTheSameNode)
{
    for (const MenuCase& c : kMenuTable) {
        SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(c.level));
        start(c.level);
        const QString kind = use(QString::fromLatin1(c.what));
        window_->popupMenus().SetFileMenu();
        std::vector<std::pair<QString, bool>> file;
        for (const ui::MenuItem* item : window_->menus().item(QStringLiteral("mnuFile")).items())
            if (!item->isSeparator() && item->items().empty())
                file.emplace_back(item->name(), item->visible() && item->enabled());
        const bool shown = popupOf(kind) != QLatin1String("none");
        for (const auto& [name, offered] : file) {
            const QString command = PopupMenus::FileCommandOf(name, kind);
            if (command.isEmpty()) continue;
            bool inPopup = false;
            if (shown)
                for (const auto& item : popups_->shown().back().items)
                    inPopup = inPopup || (item.name == command && item.enabled);
            EXPECT_EQ(offered, inPopup) << name.toStdString() << " runs " << command.toStdString();
        }
    }
}

TEST_F(MenusTest, TheVersionMenuEnablesSingleRowItemsForOneRowAndShowsItsDefaultInBold)
{
    start(1);
    use(QStringLiteral("version"));
    for (const char* item :
         {"mnuVersionNewProfile", "mnuVersionEditProfile", "mnuVersionProperties"})
        record(item);
    popupOf(kinds::Version);
    EXPECT_TRUE(enabled("mnuVersionNewProfile"));
    EXPECT_TRUE(enabled("mnuVersionEditProfile"));
    EXPECT_TRUE(enabled("mnuVersionProperties"));

    for (int i = 1; i <= window_->List().count(); ++i)
        window_->List().item(i)->setSelected(true);
    window_->state().mstrVersionOpenDefault = QStringLiteral("OPEN");
    popupOf(kinds::Version);
    EXPECT_FALSE(enabled("mnuVersionNewProfile"));
    EXPECT_FALSE(enabled("mnuVersionEditProfile"));
    EXPECT_FALSE(enabled("mnuVersionProperties"));
    const auto bold = [this](const char* item) {
        return window_->menus().item(QString::fromLatin1(item)).action()->font().bold();
    };
    EXPECT_TRUE(bold("mnuVersionOpen"));
    EXPECT_FALSE(bold("mnuVersionOpenWithFilter"));

    window_->state().mstrVersionOpenDefault = QStringLiteral("OpenFilter");
    popupOf(kinds::Version);
    EXPECT_FALSE(bold("mnuVersionOpen"));
    EXPECT_TRUE(bold("mnuVersionOpenWithFilter"));
}

TEST_F(MenusTest, RetrievalLimitCaptionsReadTheProfileThenTheServerThenFifty)
{
    start(2);
    const auto caption = [this](const char* item) {
        return window_->menus().item(QString::fromLatin1(item)).caption();
    };
    const QString profileSection = QStringLiteral("SERVER1\\Reports\\PAYROLL");
    const QString serverSection = QStringLiteral("SERVER1\\AllReports");
    const QString key = QStringLiteral("RetrievalLimit");

    ASSERT_TRUE(ui::SaveSetting(profileSection, key, QStringLiteral("all")));
    ASSERT_TRUE(ui::SaveSetting(serverSection, key, QStringLiteral("20")));
    popupOf(use(QStringLiteral("report PAYROLL")));
    EXPECT_EQ(caption("mnuReportSetRetrievalLimit"), QStringLiteral("Set Retrieval Limit (All)"));
    popupOf(use(QStringLiteral("All Reports")));
    EXPECT_EQ(caption("mnuAllReportsSetRetrievalLimit"),
              QStringLiteral("Set Default Retrieval Limit (20)"));

    ASSERT_TRUE(ui::DeleteSetting(profileSection, key));
    popupOf(use(QStringLiteral("report PAYROLL")));
    EXPECT_EQ(caption("mnuReportSetRetrievalLimit"), QStringLiteral("Set Retrieval Limit (20)"));

    ASSERT_TRUE(ui::DeleteSetting(serverSection, key));
    popupOf(use(QStringLiteral("report PAYROLL")));
    EXPECT_EQ(caption("mnuReportSetRetrievalLimit"), QStringLiteral("Set Retrieval Limit (50)"));
    popupOf(use(QStringLiteral("All Reports")));
    EXPECT_EQ(caption("mnuAllReportsSetRetrievalLimit"),
              QStringLiteral("Set Default Retrieval Limit (50)"));
}

TEST_F(MenusTest, AnAdministratorsOwnProfileOffersItsDeleteDisabled)
{
    start(2); // logged on as ADMIN
    record("mnuUserDelete");
    record("mnuUserMaintenanceAssignGroups");
    const auto assignEnabled = [this] {
        return window_->menus().item(QStringLiteral("mnuUserMaintenanceAssignGroups")).enabled();
    };
    popupOf(use(QStringLiteral("user ADMIN")));
    EXPECT_FALSE(enabled("mnuUserDelete"));
    EXPECT_FALSE(assignEnabled());
    popupOf(use(QStringLiteral("user CLERK")));
    EXPECT_TRUE(enabled("mnuUserDelete"));
    EXPECT_TRUE(assignEnabled());
}

// A department administrator is offered on each user only what the rights table lets it
// do: everything on a user of its department; on its own entry its update and password but
// no Maintenance and no Delete; on an administrator, a user of another department or one
// whose profile cannot be read, no change at all. A system administrator keeps all.
TEST_F(MenusTest, ADepartmentAdministratorIsOfferedOnlyTheUsersItAdministers)
{
    script_->user = QStringLiteral("DEPTADM");
    script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"},    {"DEPTADM", "Derek"},
                      {"SALES", "Sam"}, {"OTHERADM", "Otto"}, {"GHOST", "Gone"}};
    script_->userRights[QStringLiteral("DEPTADM")] = {2, QStringLiteral("ACCOUNTS")};
    script_->userRights[QStringLiteral("SALES")] = {3, QStringLiteral("SALES")};
    script_->userRights[QStringLiteral("OTHERADM")] = {2, QStringLiteral("ACCOUNTS")};
    const char* const items[] = {"mnuUserUpdate", "mnuUserDelete", "mnuUserChangePassword",
                                 "mnuUserMaintenanceAssignSecurityFields", "mnuUserProperties"};
    const struct {
        int level;
        const char* user;
        bool update, remove, password, maintenance;
    } cases[] = {
        {2, "CLERK", true, true, true, true},        {2, "DEPTADM", true, false, true, false},
        {2, "ADMIN", false, false, false, false},    {2, "SALES", false, false, false, false},
        {2, "OTHERADM", false, false, false, false}, {2, "GHOST", false, false, false, false},
        {1, "ADMIN", true, true, true, true},        {1, "DEPTADM", true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " at level " + std::to_string(c.level));
        start(c.level);
        for (const char* item : items)
            record(item);
        popupOf(use(QStringLiteral("user ") + QString::fromLatin1(c.user)));
        EXPECT_EQ(enabled("mnuUserUpdate"), c.update);
        EXPECT_EQ(enabled("mnuUserDelete"), c.remove);
        EXPECT_EQ(enabled("mnuUserChangePassword"), c.password);
        EXPECT_EQ(enabled("mnuUserMaintenance"), c.maintenance);
        EXPECT_TRUE(enabled("mnuUserProperties"));
    }
    // The Delete key on a user it does not administer asks nothing and deletes nothing.
    start(2);
    record("mnuUserProperties");
    use(QStringLiteral("user ADMIN"));
    const std::size_t boxes = boxes_->boxes().size();
    window_->userCommands().Delete();
    EXPECT_EQ(boxes_->boxes().size(), boxes);
    EXPECT_EQ(script_->callsOf("DeleteUserProfile"), 0);
}

// Every submenu of the pop-up menus opens where its menu offers it: it is shown enabled,
// each of its items is offered inside it, and choosing one through the submenu runs that
// item's command. A submenu has no command of its own; it is enabled by its items'. A
// submenu added to a pop-up menu without a row here fails the test.
TEST_F(MenusTest, EverySubmenuOpensAndItsItemsRunTheirCommands)
{
    const struct {
        const char* submenu;
        const char* what; // as use() takes it, or a kind shown directly
        const char* items;
    } rows[] = {
        {"mnuGroupMaintenance", "group FINANCE",
         "mnuGroupMaintenanceAssignReports mnuGroupMaintenanceAssignUsers"},
        {"mnuReportMaintenance", "report PAYROLL", "mnuReportMaintenanceAssignRptGroups"},
        {"mnuUserMaintenance", "user CLERK",
         "mnuUserMaintenanceAssignGroups mnuUserMaintenanceAssignSecurityFields "
         "mnuUserMaintenanceAssignSecurityIndexes mnuUserMaintenanceInheritAccess"},
        {"mnuPageAccessGroupMaintenance", "#:PageAccessGroup:#",
         "mnuPageAccessGroupMaintenanceAssignUsers "
         "mnuPageAccessGroupMaintenanceAssignSecurityFields "
         "mnuPageAccessGroupMaintenanceAssignSecurityIndexes"},
        {"mnuUserAccessGroupMaintenance", "#:UserAccessGroup:#",
         "mnuUserAccessGroupMaintenanceAssignUsers mnuUserAccessGroupMaintenanceInheritAccess"},
    };
    start(1); // logged on as ADMIN
    QStringList submenus;
    for (const QAction* menu : window_->menus().bar()->actions()) {
        if (!menu->objectName().startsWith(QLatin1String("mnuPopup"))) continue;
        for (const ui::MenuItem* item : window_->menus().item(menu->objectName()).items())
            if (!item->items().empty()) submenus << item->name();
    }
    QStringList covered;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.submenu);
        covered << QString::fromLatin1(row.submenu);
        const QString what = QString::fromLatin1(row.what);
        const QStringList items = QString::fromLatin1(row.items).split(u' ');
        for (const QString& item : items)
            record(item.toLatin1().constData());
        for (const QString& item : items) {
            SCOPED_TRACE(item.toStdString());
            const QString kind = what.startsWith(QLatin1String("#:")) ? what : use(what);
            popups_->choose(item);
            ran_.clear();
            window_->ShowPopupMenu(kind);
            const auto& shown = popups_->shown().back().items;
            const auto submenu = std::find_if(shown.begin(), shown.end(), [&](const auto& offered) {
                return offered.name == QLatin1String(row.submenu);
            });
            ASSERT_NE(submenu, shown.end()) << "the submenu is offered";
            EXPECT_TRUE(submenu->enabled) << "the submenu opens";
            QStringList inside;
            for (const auto& offered : submenu->items)
                if (offered.enabled) inside << offered.name;
            EXPECT_EQ(inside.join(u' '), QString::fromLatin1(row.items));
            EXPECT_EQ(ran_, QStringList{item});
        }
    }
    submenus.sort();
    covered.sort();
    EXPECT_EQ(submenus, covered) << "every submenu of a pop-up menu has a row";
}

TEST_F(MenusTest, AUserSeesNoUsersMenuAndNoDeleteOnTheirOwnProfile)
{
    script_->user = QStringLiteral("CLERK");
    start(3);
    const std::size_t shown = popups_->shown().size();
    use(QStringLiteral("User Profiles"));
    window_->ShowPopupMenu(kinds::UserTree);
    EXPECT_EQ(popups_->shown().size(), shown);
    EXPECT_EQ(popupOf(use(QStringLiteral("user CLERK"))),
              QStringLiteral("UserUpdate UserChangePassword UserProperties UserHelp"));
}

TEST_F(MenusTest, TheHelpItemsOfTheIndexAndAccessGroupSectionsOpenTheirTopics)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    std::vector<std::int32_t> expected;
    for (const auto& [level, topic] : {std::pair{3, 932}, std::pair{2, 931}, std::pair{1, 930}}) {
        start(level);
        popups_->choose(QStringLiteral("mnuCustomIndexHelp"));
        window_->ShowPopupMenu(use(QStringLiteral("Custom Indexes")));
        expected.push_back(topic);
    }
    // The access groups are a system administrator's (the last window's); their topics are
    // one for every level.
    popups_->choose(QStringLiteral("mnuPageAccessGroupTreeHelp"));
    window_->ShowPopupMenu(use(QStringLiteral("Page Access Groups")));
    popups_->choose(QStringLiteral("mnuUserAccessGroupTreeHelp"));
    window_->ShowPopupMenu(kinds::UserAccessGroupsTree);
    expected.insert(expected.end(), {501, 511});

    std::vector<std::int32_t> topics;
    for (const ui::HelpRequest& request : help->requests()) {
        EXPECT_EQ(request.command, ui::cdlHelpContext);
        topics.push_back(request.context);
    }
    EXPECT_EQ(topics, expected);
}

TEST_F(MenusTest, FileNewDoesNothingAfterAPressOnEmptyListSpace)
{
    start(1);
    record("mnuNetworkAddServer");
    window_->show();
    use(QStringLiteral("root"));
    ui::ListView& list = window_->List();
    window_->treeEvents().ListMouseDown(ui::vbLeftButton, 15, ui::pixelsToTwips(list.height() - 2));
    ASSERT_EQ(window_->CurrentSelectionKind(), QStringLiteral("List"));
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFileNew2")).visible())
        << "the File menu stays as it was";
    window_->menus().item(QStringLiteral("mnuFileNew2")).click();
    EXPECT_TRUE(ran_.isEmpty());

    use(QStringLiteral("root"));
    window_->menus().item(QStringLiteral("mnuFileNew2")).click();
    EXPECT_EQ(ran_, QStringList{"mnuNetworkAddServer"});
}

} // namespace
} // namespace desk::test
