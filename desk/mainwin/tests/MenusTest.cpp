// The pop-up menus and the File menu by kind, authority level and logon; the version menu's
// enabled items and default; the retrieval limit captions; the Users menu of a user and of
// an administrator's own profile; the Help items' topics not seen elsewhere; File > New
// after a press on empty list space.
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QFont>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class MenusTest : public CatalogueTest {
protected:
    MenusTest()
    {
        // The unidentified reports' profile in a case of its own.
        script_->profiles.push_back({"Undef", "Unidentified reports"});
        script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3);
        script_->masterIndexes = {"CUSTNO"};
        script_->importProfiles = {"INVIMP"};
        script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"}};
    }

    // Loads the window with SERVER1 logged on at the level, or not logged on for level 0.
    void start(std::int32_t level)
    {
        if (level > 0) {
            logOn(level);
            return;
        }
        window_ = load();
        server_ = window_->state().mServers.find(QStringLiteral("SERVER1"));
    }

    // Uses a node or a row as the user does and answers the kind it has: "root", "server",
    // a section's text, "group X" and "report X" (tree nodes), "row X" (a profile in All
    // Reports), "user X", "master X", "import X" (rows of their sections), "version" (the
    // newest of PAYROLL's).
    QString use(const QString& what)
    {
        const auto node = [&](ui::TreeNode* n) {
            EXPECT_NE(n, nullptr) << what.toStdString();
            click(n);
            return n ? n->tag : QString();
        };
        const auto rowOf = [&](ui::TreeNode* n, const QString& text) {
            click(n);
            clickRow(text);
            return window_->state().mCurrentItem ? window_->state().mCurrentItem->tag : QString();
        };
        const QString name = what.section(u' ', 1);
        if (what == QLatin1String("root")) return node(window_->state().mNetworkNode);
        if (what == QLatin1String("server")) return node(serverNode());
        if (what.startsWith(QLatin1String("group "))) {
            section("Report Groups")->setExpanded(true);
            return node(child(section("Report Groups"), name));
        }
        if (what.startsWith(QLatin1String("report "))) {
            section("All Reports")->setExpanded(true);
            return node(child(section("All Reports"), name));
        }
        if (what.startsWith(QLatin1String("row "))) return rowOf(section("All Reports"), name);
        if (what.startsWith(QLatin1String("user "))) return rowOf(section("User Profiles"), name);
        if (what.startsWith(QLatin1String("master ")))
            return rowOf(section("Master Indexes"), name);
        if (what.startsWith(QLatin1String("import ")))
            return rowOf(section("Import Profiles"), name);
        if (what == QLatin1String("version")) {
            use(QStringLiteral("report PAYROLL"));
            ui::ListItem* newest = window_->List().item(1);
            window_->List().setSelectedItem(newest);
            window_->treeEvents().ListItemClick(newest);
            return newest->tag;
        }
        if (what == QLatin1String("Page Access Groups"))
            return node(child(section("Security Groups"), what));
        return node(section(what.toLatin1().constData()));
    }

    // The visible items of the kind's pop-up menu, by name without "mnu"; "none" when no
    // menu shows.
    QString popupOf(const QString& kind)
    {
        const std::size_t before = popups_->shown().size();
        // A kind that shows no menu must not leave its dismissal queued.
        const bool shows = !(kinds::same(kind, kinds::UserTree) && !IsAdministrator(level()));
        if (shows) popups_->dismiss();
        window_->ShowPopupMenu(kind);
        if (popups_->shown().size() == before) return QStringLiteral("none");
        QStringList names;
        for (const auto& item : popups_->shown().back().items)
            names << item.name.mid(3);
        return names.join(u' ');
    }
    // The visible File menu items, by name without "mnuFile".
    QString fileMenu() const
    {
        QStringList names;
        for (const ui::MenuItem* item : window_->menus().item(QStringLiteral("mnuFile")).items())
            if (item->visible() && !item->isSeparator()) names << item->name().mid(7);
        return names.join(u' ');
    }
    std::int16_t level() const { return server_ ? server_->AuthorityLevel() : 0; }
    bool enabled(const char* item) const
    {
        for (const auto& offered : popups_->shown().back().items)
            if (offered.name == QLatin1String(item)) return offered.enabled;
        ADD_FAILURE() << item << " is not offered";
        return false;
    }
    // Binds a recorder to an item, which offers it enabled where its rules allow.
    void record(const char* item)
    {
        const QString name = QString::fromLatin1(item);
        window_->menus().item(name).onClick = [this, name] { ran_ << name; };
    }

    QStringList ran_;
};

TEST_F(MenusTest, EachKindOffersItsItemsByLevelAndLogonInThePopUpAndTheFileMenu)
{
    struct Case {
        std::int32_t level; // 0: the server is not logged on
        const char* what;
        const char* popup;
        const char* file;
    };
    const Case cases[] = {
        {1, "root", "NetworkAddServer NetworkRefresh NetworkHelp", "New2 Open Exit"},
        {0, "server",
         "ServerLogon ServerAutologon ServerUpdateServer ServerRemoveServer ServerProperties "
         "ServerHelp",
         "Logon Update Remove Properties Exit"},
        {2, "server",
         "ServerLogoff ServerImportFile ServerRefresh ServerAutologon ServerUpdateServer "
         "ServerRemoveServer ServerProperties ServerHelp",
         "Open Logoff Update Remove Properties Exit"},
        {3, "server",
         "ServerLogoff ServerRefresh ServerAutologon ServerUpdateServer ServerRemoveServer "
         "ServerProperties ServerHelp",
         "Open Logoff Update Remove Properties Exit"},
        {1, "All Reports",
         "ReportProfileNew AllReportsSetRetrievalLimit AllReportsRefresh AllReportsHelp",
         "Open Print Exit"},
        {2, "All Reports", "AllReportsSetRetrievalLimit AllReportsRefresh AllReportsHelp",
         "Open Print Exit"},
        {1, "Report Groups", "ReportGroupsNew ReportGroupsRefresh ReportGroupsHelp",
         "New2 Open Print Exit"},
        {3, "Report Groups", "ReportGroupsRefresh ReportGroupsHelp", "Open Print Exit"},
        {1, "group FINANCE", "GroupMaintenance GroupRefresh GroupDelete GroupProperties GroupHelp",
         "Open Maintain Delete Print Exit"},
        {2, "group FINANCE", "GroupMaintenance GroupRefresh GroupProperties GroupHelp",
         "Open Print Exit"},
        {3, "group FINANCE", "GroupRefresh GroupProperties GroupHelp", "Open Print Exit"},
        {1, "report PAYROLL",
         "ReportMaintenance ReportProfileEdit ReportProfileCopy ReportProfileDelete "
         "ReportSetRetrievalLimit ReportRefresh ReportProperties ReportHelp",
         "Edit Copy Delete Print Properties Exit"},
        {2, "report PAYROLL",
         "ReportProfileEdit ReportProfileCopy ReportProfileDelete ReportSetRetrievalLimit "
         "ReportRefresh ReportProperties ReportHelp",
         "Copy Print Properties Exit"},
        {3, "report PAYROLL", "ReportSetRetrievalLimit ReportRefresh ReportProperties ReportHelp",
         "Print Properties Exit"},
        {1, "report Undef",
         "ReportMaintenance ReportProfileEdit ReportProfileCopy ReportSetRetrievalLimit "
         "ReportRefresh ReportProperties ReportHelp",
         "Edit Copy Print Properties Exit"},
        {1, "row Undef",
         "ReportMaintenance ReportProfileEdit ReportProfileCopy ReportSetRetrievalLimit "
         "ReportRefresh ReportProperties ReportHelp",
         "Edit Copy Print Properties Exit"},
        {2, "row Undef",
         "ReportProfileEdit ReportProfileCopy ReportSetRetrievalLimit ReportRefresh "
         "ReportProperties ReportHelp",
         "Copy Print Properties Exit"},
        {1, "version",
         "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionReArchive VersionDelete "
         "VersionNewProfile VersionEditProfile VersionPrint VersionProperties VersionHelp",
         "Open OpenWithFilter Delete Properties Exit"},
        {2, "version",
         "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionReArchive VersionDelete "
         "VersionNewProfile VersionEditProfile VersionPrint VersionProperties VersionHelp",
         "Open OpenWithFilter Properties Exit"},
        {3, "version",
         "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionPrint VersionProperties "
         "VersionHelp",
         "Open OpenWithFilter Properties Exit"},
        {1, "User Profiles", "UserNew UserRefresh LogonDefaults UsersHelp", "New2 Print Exit"},
        {2, "User Profiles", "UserNew UserRefresh UsersHelp", "Print Exit"},
        {3, "User Profiles", "none", "Print Exit"},
        {1, "user CLERK",
         "UserUpdate UserDelete UserChangePassword UserMaintenance UserProperties UserHelp",
         "Update Delete Properties Exit"},
        {2, "user CLERK",
         "UserUpdate UserDelete UserChangePassword UserMaintenance UserProperties UserHelp",
         "Properties Exit"},
        {3, "user CLERK", "UserUpdate UserChangePassword UserProperties UserHelp",
         "Properties Exit"},
        {1, "Master Indexes", "MasterIndexNew MasterIndexRefresh MasterIndexesHelp",
         "New2 Print Exit"},
        {2, "Master Indexes", "MasterIndexRefresh MasterIndexesHelp", "Print Exit"},
        {1, "master CUSTNO",
         "MasterIndexSearch MasterIndexEdit MasterIndexDelete MasterIndexProperties "
         "MasterIndexHelp",
         "Edit Delete Properties Exit"},
        {3, "master CUSTNO", "MasterIndexSearch MasterIndexProperties MasterIndexHelp",
         "Properties Exit"},
        {1, "Import Profiles", "ImportProfileNew ImportProfileRefresh ImportProfilesHelp",
         "New2 Print Exit"},
        {2, "Import Profiles", "ImportProfileNew ImportProfileRefresh ImportProfilesHelp",
         "Print Exit"},
        {1, "import INVIMP",
         "ImportProfileEdit ImportProfileDelete ImportProfileProperties ImportProfileHelp",
         "Edit Delete Properties Exit"},
        {2, "import INVIMP",
         "ImportProfileEdit ImportProfileDelete ImportProfileProperties ImportProfileHelp",
         "Properties Exit"},
        {1, "Page Access Groups",
         "PageAccessGroupNew PageAccessGroupTreeRefresh PageAccessGroupTreeHelp", "New2 Open Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at level " + std::to_string(c.level));
        start(c.level);
        const QString kind = use(QString::fromLatin1(c.what));
        EXPECT_EQ(fileMenu(), QString::fromLatin1(c.file));
        EXPECT_EQ(popupOf(kind), QString::fromLatin1(c.popup));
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
