#pragma once
// Report Archive: the description and archive settings of the report profile being
// defined. Either separation only (a number of report file versions kept, no archive) or an
// archive group with the cache limits, whole-report caching and automatic purging by
// versions or days. OK writes the profile object and nothing else, and only the values the
// user changed: a value left as shown stays as loaded (blanks around the description or the
// group, a lower-case "y", a count the dialog would show as 0, the archive settings of a
// separation-only profile), so an untouched OK changes no byte and another administrator's
// change to a value this user left alone is no clash. Loading writes nothing, so Cancel leaves
// the group name as stored, blanks and all (trimming it for good would store a name nobody
// chose).
//
// The form's state is a record the widget shows: the texts, checks and choices the user
// sets, and which controls are enabled. The enabling follows the control clicked, not the
// whole form, so a state reached by clicks stays as those clicks left it.
#include "desk/common/NumberBox.h"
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
    // The values the profile holds, as the dialog reads and writes them.
    struct Stored {
        QString description, separateOnly, group, autoPurge, purgeOption;
        std::int32_t separation = 0, cachedVersions = 0, cachedIndexes = 0, cacheType = 0,
                     purgeValue = 0;
    };
    // The counts OK takes from the boxes; none where a box is not read.
    struct Counts {
        std::optional<std::int32_t> separation, versions, indexes, purge;
    };
    // Reads the boxes the form uses into `counts`; the first box refused.
    [[nodiscard]] std::optional<Refusal> readCounts(const ArchiveForm& form, Counts& counts) const;
    [[nodiscard]] static Stored storedFrom(const ArchiveForm& form, const Counts& counts);
    // The boxes' numbers: a box holds the number loaded only where it was in use as loaded.
    struct Boxes {
        NumberBox separation, cachedVersions, cachedIndexes, versionsToKeep, daysToKeep;
    } boxes_;
    Stored loaded_; // as the profile held them
    Stored shown_;  // what the form as loaded stands for
    bool ok_ = false;
};

} // namespace desk
