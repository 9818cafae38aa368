#include "desk/profiles/frmReportArchiveLogic.h"

#include "desk/common/BoxWidth.h"

#include "desk/server/FailureBox.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileArchiveGroups.h"
#include "desk/server/ProfileMembers.h"
#include "desk/server/clsServer.h"

#include <limits>

namespace desk {

namespace {

// Reads the profile's values, every one of them: once one could not be read, the whole read
// has failed, and a setting that cannot be read is not shown as the profile's. The first
// failure is kept for the box.
class ProfileRead {
public:
    explicit ProfileRead(ProfileValuesEdit& values) : values_(values) {}
    [[nodiscard]] const std::optional<ServerResult>& failure() const { return failure_; }
    QString text(ProfileText member)
    {
        auto read = values_.read(member);
        if (read.failed() && !failure_) failure_.emplace(std::move(read));
        return failure_ ? QString() : read.take();
    }
    std::int32_t value(ProfileNumber member)
    {
        auto read = values_.read(member);
        if (read.failed() && !failure_) failure_.emplace(std::move(read));
        return failure_ ? 0 : read.value();
    }

private:
    ProfileValuesEdit& values_;
    std::optional<ServerResult> failure_;
};

// A count box holds more than 0 and no more than the profile's 32-bit number takes.
constexpr auto kMostCount = static_cast<std::int32_t>(widths::ArchiveCount.high);

} // namespace

DialogLoad frmReportArchiveLogic::Load()
{
    ok_ = false;
    if (!profile_ || !server_) return DialogLoad::close();
    const auto client = server_->ServerConnection();
    const auto failed = [client](const QString& text, const ServerResult* result = nullptr) {
        return DialogLoad::close(ui::MessageBoxRequest{failureText(text, result, client),
                                                       ui::vbOKOnly | ui::vbCritical, QString()});
    };
    form_ = ArchiveForm{};
    // Groups the server did not send would leave the profile's own group unoffered, and
    // "Archive Group is required." would leave only separation, which drops the archive
    // settings: a list that broke off closes the dialog with a box.
    std::optional<QStringList> groups = listArchiveGroups(*server_);
    if (!groups)
        return failed(QStringLiteral("The archive groups of server %1 could not be listed.")
                          .arg(server_->Name()));
    form_.groups = std::move(*groups);
    // A setting that cannot be read is not shown as the profile's, nor written back as read.
    values_.setProfile(profile_);
    ProfileRead read(values_);
    Stored& l = loaded_;
    l.description = read.text(ProfileText::Description);
    l.group = read.text(ProfileText::ArchGroup);
    l.separateOnly = read.text(ProfileText::RepSepOnly);
    l.separation = read.value(ProfileNumber::MaxRptToKeep);
    l.cachedVersions = read.value(ProfileNumber::MaxVerToKeep);
    l.cachedIndexes = read.value(ProfileNumber::MaxToKeep);
    l.cacheType = read.value(ProfileNumber::CacheType);
    l.autoPurge = read.text(ProfileText::AutoPurge);
    l.purgeOption = read.text(ProfileText::AutoPurgeOption);
    l.purgeValue = read.value(ProfileNumber::AutoPurgeValue);
    if (read.failure())
        return failed(QStringLiteral("Error reading the archive settings."), &*read.failure());
    // Blanks around the description and the group are shown trimmed, as the group list
    // offers the name; left so, they are stored back as loaded.
    form_.description = l.description.trimmed();
    form_.separateOnly = l.separateOnly == QLatin1String("Y");
    form_.separationVersions = QString::number(l.separation);
    boxes_ = Boxes{};
    if (form_.separateOnly) boxes_.separation = NumberBox(l.separation);
    // The archive settings are shown for a separation-only profile too, disabled: unticking
    // separation then shows what the profile holds.
    form_.group = static_cast<int>(form_.groups.indexOf(l.group.trimmed()));
    // A group the server does not list (stored by another program, or gone since) is offered
    // as stored, so that an OK that leaves it keeps it rather than refusing the dialog.
    if (form_.group < 0 && !l.group.trimmed().isEmpty()) {
        form_.groups << l.group;
        form_.group = static_cast<int>(form_.groups.size()) - 1;
    }
    const auto limit = [](std::int32_t value, bool& check, QString& text, NumberBox& box) {
        check = value >= 1;
        text = QString::number(check ? value : 0);
        if (check) box = NumberBox(value);
    };
    limit(l.cachedVersions, form_.limitCachedVersions, form_.cachedVersions, boxes_.cachedVersions);
    limit(l.cachedIndexes, form_.limitCachedIndexes, form_.cachedIndexes, boxes_.cachedIndexes);
    form_.cacheReport = l.cacheType != 0;
    form_.autoPurge = l.autoPurge == QLatin1String("Y");
    // An option that is no number (this dialog writes only "0", "1" and "2") purges by
    // versions, as every number but 2 does.
    const bool byDays = form_.autoPurge && leadingNumber(l.purgeOption) == 2.0;
    form_.purgeByDays = byDays;
    form_.purgeByVersions = !byDays;
    if (form_.autoPurge) {
        const QString value = QString::number(l.purgeValue);
        (byDays ? form_.daysToKeep : form_.versionsToKeep) = value;
        (byDays ? boxes_.daysToKeep : boxes_.versionsToKeep) = NumberBox(l.purgeValue);
    }
    ArchiveForm::Enabled& e = form_.enabled;
    if (form_.separateOnly) {
        chkSeparateOnly_Click();
    } else {
        e.cachedVersions = form_.limitCachedVersions;
        e.cachedIndexes = form_.limitCachedIndexes;
        e.purgeOptions = form_.autoPurge;
        e.versionsToKeep = form_.autoPurge && !byDays;
        e.daysToKeep = byDays;
    }
    Counts counts;
    (void)readCounts(form_, counts); // every box read is as loaded, so none is refused
    shown_ = storedFrom(form_, counts);
    return DialogLoad::show();
}

void frmReportArchiveLogic::chkSeparateOnly_Click()
{
    const bool s = form_.separateOnly;
    ArchiveForm::Enabled& e = form_.enabled;
    e.separationVersions = s;
    e.archive = !s;
    e.cachedVersions = !s && form_.limitCachedVersions;
    e.cachedIndexes = !s && form_.limitCachedIndexes;
    e.purgeOptions = !s && form_.autoPurge;
    e.versionsToKeep = !s && form_.purgeByVersions;
    e.daysToKeep = !s && form_.purgeByDays;
}

void frmReportArchiveLogic::chkLimitCachedVersions_Click()
{
    form_.enabled.cachedVersions = form_.limitCachedVersions;
}

void frmReportArchiveLogic::chkLimitCachedIndexes_Click()
{
    form_.enabled.cachedIndexes = form_.limitCachedIndexes;
}

void frmReportArchiveLogic::chkAutoPurge_Click()
{
    const bool on = form_.autoPurge;
    form_.enabled.purgeOptions = on;
    form_.enabled.versionsToKeep = on && form_.purgeByVersions;
    form_.enabled.daysToKeep = on && !form_.purgeByVersions;
}

void frmReportArchiveLogic::optPurge_Click()
{
    form_.enabled.versionsToKeep = form_.purgeByVersions;
    form_.enabled.daysToKeep = !form_.purgeByVersions;
}

std::optional<frmReportArchiveLogic::Refusal>
frmReportArchiveLogic::readCounts(const ArchiveForm& f, Counts& counts) const
{
    const auto refuse = [](const QString& text, Box box) {
        return Refusal{{text, ui::vbOKOnly, QString()}, box};
    };
    // The box's count into `into`, or its refusal: a typed 0, or what is no whole number
    // from 1 to the most the profile's 32-bit number takes. A number left as loaded is
    // taken whatever it is.
    const auto count = [&](const NumberBox& box, const QString& text, const char* subject,
                           Box focus, std::optional<std::int32_t>& into) {
        const QString what = QString::fromLatin1(subject);
        const BoxNumber read = box.read(
            text, {0, kMostCount, what + QStringLiteral(" must be from 1 to %1.").arg(kMostCount)});
        if (!read.value) return std::optional<Refusal>(refuse(read.refusal, focus));
        if (read.touched && *read.value < 1)
            return std::optional<Refusal>(
                refuse(what + QStringLiteral(" must be greater than 0."), focus));
        into = read.value;
        return std::optional<Refusal>();
    };
    if (f.separateOnly)
        return count(boxes_.separation, f.separationVersions, "Report file versions",
                     Box::SeparationVersions, counts.separation);
    if (f.group < 0 || f.group >= f.groups.size())
        return refuse(QStringLiteral("Archive Group is required."), Box::ArchiveGroup);
    if (f.limitCachedVersions)
        if (auto refused = count(boxes_.cachedVersions, f.cachedVersions,
                                 "Report versions in cache", Box::CachedVersions, counts.versions))
            return refused;
    if (f.limitCachedIndexes)
        if (auto refused = count(boxes_.cachedIndexes, f.cachedIndexes, "Index versions in cache",
                                 Box::CachedIndexes, counts.indexes))
            return refused;
    if (f.autoPurge && f.purgeByVersions)
        return count(boxes_.versionsToKeep, f.versionsToKeep, "Number of versions to keep",
                     Box::VersionsToKeep, counts.purge);
    if (f.autoPurge && !f.purgeByVersions)
        return count(boxes_.daysToKeep, f.daysToKeep, "Number of days to keep", Box::DaysToKeep,
                     counts.purge);
    return std::nullopt;
}

frmReportArchiveLogic::Stored frmReportArchiveLogic::storedFrom(const ArchiveForm& f,
                                                                const Counts& counts)
{
    const bool archive = !f.separateOnly;
    const bool purging = archive && f.autoPurge;
    Stored s;
    s.description = f.description;
    s.separateOnly = f.separateOnly ? QStringLiteral("Y") : QStringLiteral("N");
    s.separation = counts.separation.value_or(0);
    s.group =
        archive && f.group >= 0 && f.group < f.groups.size() ? f.groups.at(f.group) : QString();
    s.cachedVersions = counts.versions.value_or(0);
    s.cachedIndexes = counts.indexes.value_or(0);
    s.cacheType = archive && f.cacheReport ? 2 : 0;
    s.autoPurge = purging ? QStringLiteral("Y") : QStringLiteral("N");
    s.purgeOption = !purging            ? QStringLiteral("0")
                    : f.purgeByVersions ? QStringLiteral("1")
                                        : QStringLiteral("2");
    s.purgeValue = counts.purge.value_or(0);
    return s;
}

std::optional<frmReportArchiveLogic::Refusal> frmReportArchiveLogic::OK()
{
    const ArchiveForm& f = form_;
    Counts counts;
    if (auto refused = readCounts(f, counts)) return refused;
    const Stored now = storedFrom(f, counts);
    // Each value the form gives as it gave when loaded is the loaded one (a code this dialog
    // does not write, caching 1 or a purge option "3", included); only a changed one is
    // written, and one written by an OK refused before is written back as loaded.
    FirstFailure writes;
    const auto put = [&](auto member, auto Stored::*value) {
        writes.add(values_.writeIfOther(member,
                                        now.*value == shown_.*value ? loaded_.*value : now.*value));
    };
    put(ProfileText::Description, &Stored::description);
    put(ProfileText::RepSepOnly, &Stored::separateOnly);
    put(ProfileNumber::MaxRptToKeep, &Stored::separation);
    put(ProfileText::ArchGroup, &Stored::group);
    put(ProfileNumber::MaxVerToKeep, &Stored::cachedVersions);
    put(ProfileNumber::MaxToKeep, &Stored::cachedIndexes);
    put(ProfileNumber::CacheType, &Stored::cacheType);
    put(ProfileText::AutoPurge, &Stored::autoPurge);
    put(ProfileText::AutoPurgeOption, &Stored::purgeOption);
    put(ProfileNumber::AutoPurgeValue, &Stored::purgeValue);
    // A setting the profile did not take leaves the dialog unconfirmed, and says so: OK again
    // once the cause is gone, or Cancel to give the profile back what it had when the dialog
    // loaded.
    if (const ServerResult written = writes.take(); written.failed())
        return Refusal{failureBox(QStringLiteral("Error writing the archive settings."), written,
                                  server_ ? server_->ServerConnection() : nullptr,
                                  ui::vbOKOnly | ui::vbCritical),
                       f.separateOnly ? Box::SeparationVersions : Box::ArchiveGroup};
    ok_ = true;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmReportArchiveLogic::Cancel()
{
    if (ok_) return std::nullopt;
    if (const ServerResult given = values_.giveBack(); given.failed())
        return failureBox(QStringLiteral("The archive settings could not be given back to the "
                                         "profile as they were before this dialog. The report "
                                         "window shows the profile as it is now."),
                          given, server_ ? server_->ServerConnection() : nullptr,
                          ui::vbOKOnly | ui::vbCritical);
    return std::nullopt;
}

} // namespace desk
