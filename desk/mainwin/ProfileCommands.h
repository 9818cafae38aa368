#pragma once
// The profile administration commands of the pop-up menus: a new report profile and the
// definition of one in a report window (also over a version as sample), the properties of a
// profile and of a version, re-archiving the selected versions, copying a report profile,
// the retrieval limits of a profile and of a server, the import profile dialogs and the
// server's Import File. The dialogs are the profile family's, reached through its openers.
#include <QString>

#include <cstdint>

namespace desk {

class frmReportSelMain;

class ProfileCommands {
public:
    explicit ProfileCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();

    // Re-archives each selected version under the target the dialog returns, reporting
    // each refusal and going on with the next; then the list is read again. Nothing is sent
    // while a chosen number no longer holds the version its row shows.
    void ReArchive();
    // The copy dialog offers every logged-on server; the list is filled again afterwards.
    void Copy();
    void SetRetrievalLimit();
    void SetDefaultRetrievalLimit();
    void ImportProfileNew();
    void ImportProfileEdit();
    void ImportProfileProperties();
    void ServerImportFile();
    // All Reports' New Report Profile, the Report's Edit and Properties, and the Version's
    // New Profile, Edit Profile (after the profile is chosen) and Properties.
    void NewReportProfile();
    void Edit();
    void ReportProperties();
    void VersionNewProfile();
    void VersionEditProfile();
    void VersionProperties();

    // The box of a version whose re-archiving failed.
    [[nodiscard]] static QString ReArchiveFailureText(const QString& source, std::int32_t version,
                                                      const QString& target);

private:
    // versionsStillListed for the version last clicked; a failed lookup shows the failure.
    [[nodiscard]] bool currentVersionStillListed(const QString& failure, std::int32_t style,
                                                 const QString& title = {});
    // The same with the box of a version that could not be opened.
    [[nodiscard]] bool currentVersionStillOpens();
    frmReportSelMain& window_;
};

} // namespace desk
