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
    kept_ = Kept{};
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
    const QString description = read.text(ProfileText::Description).trimmed();
    const QString group = read.text(ProfileText::ArchGroup).trimmed();
    const bool separateOnly = read.text(ProfileText::RepSepOnly) == QLatin1String("Y");
    const std::int32_t separation = read.value(ProfileNumber::MaxRptToKeep);
    const std::int32_t maxVersions = read.value(ProfileNumber::MaxVerToKeep);
    const std::int32_t maxIndexes = read.value(ProfileNumber::MaxToKeep);
    const std::int32_t cacheType = read.value(ProfileNumber::CacheType);
    const bool autoPurge = read.text(ProfileText::AutoPurge) == QLatin1String("Y");
    const QString purgeOption = read.text(ProfileText::AutoPurgeOption);
    const std::int32_t purgeValue = read.value(ProfileNumber::AutoPurgeValue);
    const QString unread = QStringLiteral("Error reading the archive settings.");
    if (read.failure()) return failed(unread, &*read.failure());
    // The group trimmed in place stays after Cancel too: blanks around it are no part of a
    // group's name, so the trimmed name is the same group, the one the group list offers.
    if (const ServerResult trimmed = values_.writeAsLoaded(ProfileText::ArchGroup, group);
        trimmed.failed())
        return failed(unread, &trimmed);
    form_.description = description;
    if (separateOnly) {
        form_.separateOnly = true;
        form_.purgeByVersions = true;
        chkSeparateOnly_Click();
        form_.separationVersions = QString::number(separation);
        return DialogLoad::show();
    }
    form_.group = static_cast<int>(form_.groups.indexOf(group));
    const auto limit = [&](std::int32_t value, bool& check, QString& box, bool& enabled) {
        check = value >= 1;
        enabled = check;
        box = QString::number(check ? value : 0);
    };
    limit(maxVersions, form_.limitCachedVersions, form_.cachedVersions,
          form_.enabled.cachedVersions);
    limit(maxIndexes, form_.limitCachedIndexes, form_.cachedIndexes, form_.enabled.cachedIndexes);
    form_.cacheReport = cacheType != 0;
    // A code this dialog does not write (caching 1, a purge option "3") goes back as stored
    // while the control showing it stays as loaded: an OK never recodes what it left alone.
    if (form_.cacheReport) kept_.cacheType = cacheType;
    form_.autoPurge = autoPurge;
    form_.enabled.purgeOptions = form_.autoPurge;
    if (!form_.autoPurge) {
        form_.purgeByVersions = true;
        return DialogLoad::show();
    }
    // An option that is no number (this dialog writes only "0", "1" and "2") purges by
    // versions, as every number but 2 does.
    const bool byDays = leadingNumber(purgeOption) == 2.0;
    kept_.purgeOption = purgeOption;
    kept_.purgeByDays = byDays;
    const QString value = QString::number(purgeValue);
    form_.purgeByDays = byDays;
    form_.purgeByVersions = !byDays;
    (byDays ? form_.daysToKeep : form_.versionsToKeep) = value;
    form_.enabled.daysToKeep = byDays;
    form_.enabled.versionsToKeep = !byDays;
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

std::optional<frmReportArchiveLogic::Refusal> frmReportArchiveLogic::OK()
{
    const auto refuse = [](const QString& text, Box box) {
        return Refusal{{text, ui::vbOKOnly, QString()}, box};
    };
    // The box's count into `into`, or its refusal: nothing above 0, or a number too large
    // for the profile, which is named by its range rather than cut.
    const auto count = [&](const QString& text, const char* subject, Box box,
                           std::optional<std::int32_t>& into) -> std::optional<Refusal> {
        const double number = wholeNumberOf(text);
        const QString what = QString::fromLatin1(subject);
        if (number < 1) return refuse(what + QStringLiteral(" must be greater than 0."), box);
        if (number > kMostCount)
            return refuse(what + QStringLiteral(" must be from 1 to %1.").arg(kMostCount), box);
        into = static_cast<std::int32_t>(number);
        return std::nullopt;
    };
    const ArchiveForm& f = form_;
    std::optional<std::int32_t> separation, versions, indexes, purge;
    if (f.separateOnly) {
        if (auto refused = count(f.separationVersions, "Report file versions",
                                 Box::SeparationVersions, separation))
            return refused;
    } else {
        if (f.group < 0 || f.group >= f.groups.size())
            return refuse(QStringLiteral("Archive Group is required."), Box::ArchiveGroup);
        if (f.limitCachedVersions)
            if (auto refused = count(f.cachedVersions, "Report versions in cache",
                                     Box::CachedVersions, versions))
                return refused;
        if (f.limitCachedIndexes)
            if (auto refused =
                    count(f.cachedIndexes, "Index versions in cache", Box::CachedIndexes, indexes))
                return refused;
        if (f.autoPurge && f.purgeByVersions)
            if (auto refused = count(f.versionsToKeep, "Number of versions to keep",
                                     Box::VersionsToKeep, purge))
                return refused;
        if (f.autoPurge && !f.purgeByVersions)
            if (auto refused =
                    count(f.daysToKeep, "Number of days to keep", Box::DaysToKeep, purge))
                return refused;
    }
    FirstFailure writes;
    const auto put = [&](ProfileText member, const QString& text) {
        writes.add(values_.write(member, text));
    };
    const auto number = [&](ProfileNumber member, std::int32_t value) {
        writes.add(values_.write(member, value));
    };
    put(ProfileText::Description, f.description);
    const bool purging = !f.separateOnly && f.autoPurge;
    put(ProfileText::RepSepOnly, f.separateOnly ? QStringLiteral("Y") : QStringLiteral("N"));
    number(ProfileNumber::MaxRptToKeep, separation.value_or(0));
    put(ProfileText::ArchGroup, f.separateOnly ? QString() : f.groups.at(f.group));
    number(ProfileNumber::MaxVerToKeep, versions.value_or(0));
    number(ProfileNumber::MaxToKeep, indexes.value_or(0));
    const bool caching = !f.separateOnly && f.cacheReport;
    number(ProfileNumber::CacheType, caching ? kept_.cacheType.value_or(2) : 0);
    put(ProfileText::AutoPurge, purging ? QStringLiteral("Y") : QStringLiteral("N"));
    const bool optionAsLoaded = kept_.purgeOption && kept_.purgeByDays == !f.purgeByVersions;
    put(ProfileText::AutoPurgeOption, !purging            ? QStringLiteral("0")
                                      : optionAsLoaded    ? *kept_.purgeOption
                                      : f.purgeByVersions ? QStringLiteral("1")
                                                          : QStringLiteral("2"));
    number(ProfileNumber::AutoPurgeValue, purge.value_or(0));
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
