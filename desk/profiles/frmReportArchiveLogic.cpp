#include "desk/profiles/frmReportArchiveLogic.h"

#include "desk/common/BoxRoom.h"

#include "desk/common/AutomationText.h"
#include "desk/common/clsServer.h"
#include "desk/profiles/LeadingNumber.h"
#include "platform/com/Variant.h"

#include <limits>

namespace desk {

namespace {

QString profileText(qvlink::IReportProfile& profile,
                    com::HRESULT (qvlink::IReportProfile::*get)(com::BSTR*))
{
    com::Bstr text;
    (void)(profile.*get)(text.out());
    return fromBstr(text);
}

std::int32_t numberOf(qvlink::IReportProfile& profile,
                      com::HRESULT (qvlink::IReportProfile::*get)(std::int32_t*))
{
    std::int32_t value = 0;
    (void)(profile.*get)(&value);
    return value;
}

void put(qvlink::IReportProfile& profile, com::HRESULT (qvlink::IReportProfile::*set)(com::BSTR),
         const QString& text)
{
    (void)(profile.*set)(toBstr(text).get());
}

// The archive groups in the server's order, trimmed; none when the first request fails.
QStringList archiveGroups(qvlink::IClient* client)
{
    QStringList groups;
    if (!client) return groups;
    com::Variant name;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetFirstArchiveGroup(&name, &istat))) return groups;
    while (istat == 0) {
        groups << textOf(name).trimmed();
        name.clear();
        if (win::FAILED(client->GetNextArchiveGroup(&name, &istat))) break;
    }
    return groups;
}

// A count box holds more than 0 and no more than the profile's 32-bit number takes.
constexpr auto kMostCount = static_cast<std::int32_t>(rooms::ArchiveCount.high);

} // namespace

DialogLoad frmReportArchiveLogic::Load()
{
    ok_ = false;
    if (!profile_ || !server_) return DialogLoad::close();
    qvlink::IReportProfile& p = *profile_;
    form_ = ArchiveForm{};
    form_.groups = archiveGroups(server_->ServerConnection());
    form_.description = profileText(p, &qvlink::IReportProfile::get_Description).trimmed();
    const QString group = profileText(p, &qvlink::IReportProfile::get_ArchGroup).trimmed();
    put(p, &qvlink::IReportProfile::put_ArchGroup, group);
    if (profileText(p, &qvlink::IReportProfile::get_RepSepOnly) == QLatin1String("Y")) {
        form_.separateOnly = true;
        form_.purgeByVersions = true;
        chkSeparateOnly_Click();
        form_.separationVersions =
            QString::number(numberOf(p, &qvlink::IReportProfile::get_MaxRptToKeep));
        return DialogLoad::show();
    }
    form_.group = static_cast<int>(form_.groups.indexOf(group));
    const auto limit = [&](std::int32_t value, bool& check, QString& box, bool& enabled) {
        check = value >= 1;
        enabled = check;
        box = QString::number(check ? value : 0);
    };
    limit(numberOf(p, &qvlink::IReportProfile::get_MaxVerToKeep), form_.limitCachedVersions,
          form_.cachedVersions, form_.enabled.cachedVersions);
    limit(numberOf(p, &qvlink::IReportProfile::get_MaxToKeep), form_.limitCachedIndexes,
          form_.cachedIndexes, form_.enabled.cachedIndexes);
    form_.cacheReport = numberOf(p, &qvlink::IReportProfile::get_CacheType) != 0;
    form_.autoPurge = profileText(p, &qvlink::IReportProfile::get_AutoPurge) == QLatin1String("Y");
    form_.enabled.purgeOptions = form_.autoPurge;
    if (!form_.autoPurge) {
        form_.purgeByVersions = true;
        return DialogLoad::show();
    }
    // An option that is no number (this dialog writes only "0", "1" and "2") purges by
    // versions, as every number but 2 does.
    const bool byDays =
        leadingNumber(profileText(p, &qvlink::IReportProfile::get_AutoPurgeOption)) == 2.0;
    const QString value = QString::number(numberOf(p, &qvlink::IReportProfile::get_AutoPurgeValue));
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
    qvlink::IReportProfile& p = *profile_;
    using P = qvlink::IReportProfile;
    put(p, &P::put_Description, f.description);
    const bool purging = !f.separateOnly && f.autoPurge;
    put(p, &P::put_RepSepOnly, f.separateOnly ? QStringLiteral("Y") : QStringLiteral("N"));
    (void)p.put_MaxRptToKeep(separation.value_or(0));
    put(p, &P::put_ArchGroup, f.separateOnly ? QString() : f.groups.at(f.group));
    (void)p.put_MaxVerToKeep(versions.value_or(0));
    (void)p.put_MaxToKeep(indexes.value_or(0));
    (void)p.put_CacheType(!f.separateOnly && f.cacheReport ? 2 : 0);
    put(p, &P::put_AutoPurge, purging ? QStringLiteral("Y") : QStringLiteral("N"));
    put(p, &P::put_AutoPurgeOption,
        !purging            ? QStringLiteral("0")
        : f.purgeByVersions ? QStringLiteral("1")
                            : QStringLiteral("2"));
    (void)p.put_AutoPurgeValue(purge.value_or(0));
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
