#include "desk/server/RecordStoreReportProfile.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportProfileValues.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

QString ReportProfileTraits::what(const Key& name)
{
    return QStringLiteral("The report profile ") + name;
}

ServerRecord<StoredValues> ReportProfileTraits::read(Context& context, const Key& name)
{
    const QString unread = QStringLiteral("Unable to read the report profile ") + name +
                           QStringLiteral(" from the server.");
    context.onServer = nullptr;
    if (!context.client)
        return {Listing::Unknown, std::nullopt, QStringLiteral("The server is not logged on.")};
    com::Variant fetched;
    const ServerResult got = serverCall(context.client, &qvlink::IClient::GetReportDefinition,
                                        toBstr(name).get(), &fetched);
    if (got.outcome() == ServerOutcome::NotFoundOrRefused ||
        got.outcome() == ServerOutcome::ServerSaidNo) {
        const Listing listing = reportProfileListing(*context.client, name);
        return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
                unread};
    }
    const auto profile = answeredObject<qvlink::IReportProfile>(got, fetched);
    if (!profile) return {Listing::Unknown, std::nullopt, ReadFault(unread, got.failure())};
    FieldsRead read = reportProfileValues(*profile);
    // A profile not read whole is no answer: nothing is compared or stored against it.
    if (!read.values) return {Listing::Unknown, std::nullopt, ReadFault(unread, read.failure)};
    context.onServer = profile;
    return {Listing::Listed, std::move(read.values), QString()};
}

std::optional<QString> archiveRuleBroken(const QString& separationOnly, const QString& archiveGroup)
{
    // Compared exactly: "Y" in upper case.
    if (separationOnly != QLatin1String("Y") && archiveGroup.isEmpty())
        return QStringLiteral("Report Archive information is not correct.");
    return std::nullopt;
}

std::optional<QString> ReportProfileTraits::rules(const Record& record)
{
    const QString* separation = valueOf(record, QStringLiteral("Report Separation Only"));
    const QString* group = valueOf(record, QStringLiteral("Archive Group"));
    return archiveRuleBroken(separation ? *separation : QString(), group ? *group : QString());
}

ServerResult ReportProfileTraits::write(Context& context, const Key&, const Record& record)
{
    context.stored = nullptr;
    if (!context.onServer) {
        // The server refuses a name another client took meanwhile: nothing of theirs is
        // written over.
        ServerResult added =
            storeAction(onLogon(logon(context), context.mine), &qvlink::IReportProfile::Add);
        if (added.answered()) context.stored = context.mine;
        return added;
    }
    // The merge keeps the other's index definitions where they are not this window's.
    const std::optional<StoredValues> mine = reportProfileValues(*context.mine).values;
    if (!mine) return ServerResult(win::E_FAIL);
    const QString* kept = valueOf(record, kProfileIndexes);
    const QString* own = valueOf(*mine, kProfileIndexes);
    const bool theirIndexes = kept && own && *kept != *own;
    const com::ComPtr<qvlink::IReportProfile>& into =
        theirIndexes ? context.onServer : context.mine;
    if (!writeReportProfileValues(*into, record, theirIndexes ? *context.mine : *context.onServer))
        return ServerResult(win::E_FAIL);
    ServerResult updated = recordWrite(into, &qvlink::IReportProfile::Update);
    if (updated.answered()) context.stored = into;
    return updated;
}

} // namespace desk
