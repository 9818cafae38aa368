#pragma once
// The pop-up and File menus as the user meets them: a main window whose nodes and rows are
// used by name, the items each kind's pop-up menu and the File menu then show, and the one
// table of what they show by kind, level and logon, which the fake catalogue's tests and
// the end-to-end run against the stand-in server both check.
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/Menu.h"

#include <cstdint>

namespace desk::test {

struct MenuCase {
    std::int32_t level; // 0: the server is not logged on
    const char* what;   // as MenuFixture::use takes it
    const char* popup;  // the pop-up menu's visible items without "mnu"; "none": no menu
    const char* file;   // the File menu's visible items without "mnuFile"
};

inline constexpr MenuCase kMenuTable[] = {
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
     "New2 Open Print Exit"},
    {2, "All Reports", "AllReportsSetRetrievalLimit AllReportsRefresh AllReportsHelp",
     "Open Print Exit"},
    {1, "Report Groups", "ReportGroupsNew ReportGroupsRefresh ReportGroupsHelp",
     "New2 Open Print Exit"},
    {3, "Report Groups", "ReportGroupsRefresh ReportGroupsHelp", "Open Print Exit"},
    {1, "group FINANCE", "GroupMaintenance GroupRefresh GroupDelete GroupProperties GroupHelp",
     "Open Maintain Delete Print Properties Exit"},
    {2, "group FINANCE", "GroupMaintenance GroupRefresh GroupProperties GroupHelp",
     "Open Print Properties Exit"},
    {3, "group FINANCE", "GroupRefresh GroupProperties GroupHelp", "Open Print Properties Exit"},
    {1, "report PAYROLL",
     "ReportMaintenance ReportProfileEdit ReportProfileCopy ReportProfileDelete "
     "ReportSetRetrievalLimit ReportRefresh ReportProperties ReportHelp",
     "Edit Copy Delete Print Properties Exit"},
    {2, "report PAYROLL",
     "ReportProfileEdit ReportProfileCopy ReportProfileDelete ReportSetRetrievalLimit "
     "ReportRefresh ReportProperties ReportHelp",
     "Edit Copy Delete Print Properties Exit"},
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
     "Edit Copy Print Properties Exit"},
    {1, "version",
     "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionReArchive VersionDelete "
     "VersionNewProfile VersionEditProfile VersionPrint VersionProperties VersionHelp",
     "Open OpenWithFilter Delete Properties Exit"},
    {2, "version",
     "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionReArchive VersionDelete "
     "VersionNewProfile VersionEditProfile VersionPrint VersionProperties VersionHelp",
     "Open OpenWithFilter Delete Properties Exit"},
    {3, "version",
     "VersionOpen VersionOpenWithFilter VersionSetOpenDefault VersionPrint VersionProperties "
     "VersionHelp",
     "Open OpenWithFilter Properties Exit"},
    {1, "User Profiles", "UserNew UserRefresh LogonDefaults UsersHelp", "New2 Print Exit"},
    {2, "User Profiles", "UserNew UserRefresh UsersHelp", "New2 Print Exit"},
    {3, "User Profiles", "none", "Print Exit"},
    {1, "user CLERK",
     "UserUpdate UserDelete UserChangePassword UserMaintenance UserProperties UserHelp",
     "Update Delete Properties Exit"},
    {2, "user CLERK",
     "UserUpdate UserDelete UserChangePassword UserMaintenance UserProperties UserHelp",
     "Update Delete Properties Exit"},
    {3, "user CLERK", "UserUpdate UserChangePassword UserProperties UserHelp",
     "Update Properties Exit"},
    {1, "Master Indexes", "MasterIndexNew MasterIndexRefresh MasterIndexesHelp", "New2 Print Exit"},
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
     "New2 Print Exit"},
    {1, "import INVIMP",
     "ImportProfileEdit ImportProfileDelete ImportProfileProperties ImportProfileHelp",
     "Edit Delete Properties Exit"},
    {2, "import INVIMP",
     "ImportProfileEdit ImportProfileDelete ImportProfileProperties ImportProfileHelp",
     "Edit Delete Properties Exit"},
    {1, "Page Access Groups",
     "PageAccessGroupNew PageAccessGroupTreeRefresh PageAccessGroupTreeHelp", "New2 Open Exit"},
};

class MenuFixture : public CatalogueTest {
protected:
    MenuFixture()
    {
        // The unidentified reports' profile in a case of its own.
        script_->profiles.push_back({"Undef", "Unidentified reports"});
        script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3);
        script_->masterIndexes = {"CUSTNO"};
        script_->importProfiles = {"INVIMP"};
        script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"}};
        // CLERK is a user of the department every logon of the fake has.
        script_->userRights = {{QStringLiteral("ADMIN"), {1, QStringLiteral("HEAD OFFICE")}},
                               {QStringLiteral("CLERK"), {3, QStringLiteral("ACCOUNTS")}}};
    }

    // Loads the window with SERVER1 logged on at the level, or not logged on for level 0.
    virtual void start(std::int32_t level)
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

} // namespace desk::test
