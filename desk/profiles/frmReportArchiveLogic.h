#pragma once
// Report Archive: the description and archive settings of the report profile being
// defined. Either separation only (a number of report file versions kept, no archive) or an
// archive group with the cache limits, whole-report caching and automatic purging by
// versions or days. OK writes the profile object and nothing else; loading trims the
// profile's archive group name in place, which stays after Cancel too.
//
// The form's state is a record the widget shows: the texts, checks and choices the user
// sets, and which controls are enabled. The enabling follows the control clicked, not the
// whole form, so a state reached by clicks stays as those clicks left it.
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/ProfileValuesEdit.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct ArchiveForm {
    QString description;
    bool separateOnly = false;
    QString separationVersions;
    QStringList groups;
    int group = -1; // the entry of `groups` selected, -1 for none
    bool limitCachedVersions = false;
    QString cachedVersions;
    bool limitCachedIndexes = false;
    QString cachedIndexes;
    bool cacheReport = false;
    bool autoPurge = false;
    bool purgeByVersions = false;
    bool purgeByDays = false;
    QString versionsToKeep;
    QString daysToKeep;

    struct Enabled {
        bool separationVersions = false;
        // The archive group list, both frames with their check boxes.
        bool archive = true;
        bool cachedVersions = false;
        bool cachedIndexes = false;
        bool purgeOptions = true;
        bool versionsToKeep = false;
        bool daysToKeep = false;
    } enabled;
};

class frmReportArchiveLogic {
public:
    enum class Box {
        SeparationVersions,
        ArchiveGroup,
        CachedVersions,
        CachedIndexes,
        VersionsToKeep,
        DaysToKeep
    };
    struct Refusal {
        ui::MessageBoxRequest box;
        Box focus = Box::ArchiveGroup;
    };

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    [[nodiscard]] DialogLoad Load();

    // The form as the widget shows it; the widget hands its texts and choices back before
    // each event.
    [[nodiscard]] const ArchiveForm& form() const { return form_; }
    void setForm(const ArchiveForm& form) { form_ = form; }

    void chkSeparateOnly_Click();
    void chkLimitCachedVersions_Click();
    void chkLimitCachedIndexes_Click();
    void chkAutoPurge_Click();
    void optPurge_Click();

    // The first check that fails, or nothing after the profile was written.
    [[nodiscard]] std::optional<Refusal> OK();
    [[nodiscard]] bool Ok() const { return ok_; }
    // Gives the profile back the settings it had when the dialog loaded, wherever an OK
    // that was refused part way wrote; the box when the profile would not take them back.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancel();

private:
    ReportProfileHandle profile_;
    std::shared_ptr<clsServer> server_;
    ProfileValuesEdit values_;
    ArchiveForm form_;
    // The codes loaded from the profile for what the form shows as on: the caching type while
    // "cache the report" stays checked, the purge option while purging stays on with the
    // same choice of versions or days.
    struct Kept {
        std::optional<std::int32_t> cacheType;
        std::optional<QString> purgeOption;
        bool purgeByDays = false;
    } kept_;
    bool ok_ = false;
};

} // namespace desk
