#pragma once
// The commands of the Report Groups, Group and Report pop-up menus: a new report group, a
// group's report profiles and users, a profile's report groups (the user family's dialogs,
// through their openers), deleting a report group or a report profile, and a group's
// properties. Edit, Copy, Set Retrieval Limit and Properties of a report profile are
// ProfileCommands'.
#include <QString>
#include <QStringList>

namespace desk {

class clsServer;
class frmReportSelMain;

class ReportCommands {
public:
    explicit ReportCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    void GroupDelete();
    void ProfileDelete();
    void GroupProperties();
    // The tree is brought up to date after each dialog that saved.
    void GroupsNew();
    void AssignReports();
    void AssignUsers();
    void AssignReportGroups();

private:
    // Whether the server's profile of that name is still the one the list showed; when it is
    // not, a box says so and the lists are read again.
    [[nodiscard]] bool profileStillAsListed(const clsServer* server, const QString& name);
    // The groups whose filled nodes list the profile.
    [[nodiscard]] QStringList groupsListing(const clsServer& server, const QString& profile) const;

    frmReportSelMain& window_;
};

} // namespace desk
