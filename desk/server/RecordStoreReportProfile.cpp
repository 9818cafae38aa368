/*
 * Reads, checks and writes one report profile for the record store, with its settings, identifiers
 * and index definitions held together as captioned values. A read leaves the server's profile
 * object in the context, and the write picks its path by it: with none there the window's own
 * profile is added, otherwise that profile is filled with the merge and updated. A read on the
 * same context therefore has to come before a write.
 */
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
    // Cleared before anything can fail, so that a read that ends early leaves no profile from an
    // earlier read for the write to copy rows from.
    context.onServer = nullptr;
    if (!context.client)
        return {Listing::Unknown, std::nullopt, QStringLiteral("The server is not logged on.")};
    com::Variant fetched;
    const ServerResult got = serverCall(context.client, &qvlink::IClient::GetReportDefinition,
                                        toBstr(name).get(), &fetched);
    if (got.outcome() == ServerOutcome::NotFoundOrRefused ||
        got.outcome() == ServerOutcome::ServerSaidNo) {
        const Listing listing = reportProfileListing(*context.client, name);
        // A profile the list still names comes back as Unknown and not as Listed, because its
        // values were not read and Listed goes out only together with values.
        return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
                unread};
    }
    // Other outcomes are not looked up in the list: without an object they end as Unknown and
    // carry the call's failure.
    const auto profile = answeredObject<qvlink::IReportProfile>(got, fetched);
    if (!profile) return {Listing::Unknown, std::nullopt, ReadFault(unread, got.failure())};
    FieldsRead read = reportProfileValues(*profile);
    // A profile not read whole is no answer: nothing is compared or stored against it.
    if (!read.values) return {Listing::Unknown, std::nullopt, ReadFault(unread, read.failure)};
    // Set only once the values came back whole, so the write never merges from a half-read
    // profile.
    context.onServer = profile;
    return {Listing::Listed, std::move(read.values), QString()};
}

// With a group named the flag does not matter. Without one, "Y" passes while "N", "y" and an empty
// flag are refused.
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
    // A caption the record lacks counts as empty, so a record with neither of the two is refused.
    return archiveRuleBroken(separation ? *separation : QString(), group ? *group : QString());
}

std::optional<ui::MessageBoxRequest>
ReportProfileTraits::madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& name)
{
    // An identifier or definition is as it was only with its name and all of its value.
    const auto rows = [](std::string_view caption, const StoredValues& values) {
        QStringList items;
        // The control character keeps key and value apart: without it "AB" with "C" and "A" with
        // "BC" would both read "ABC". The keys come from the same values, so the lookup finds each
        // of them.
        for (const QString& key : rowKeys(caption, values))
            items << key + QChar(0x1f) + *valueOf(values, key);
        return items;
    };
    std::vector<IdentityItems> items = identityItemsOf<P>(fields, loaded, onServer);
    // Identifiers and definitions are not entries of the fields table, so their rows join the
    // compared items here.
    items.push_back({QStringLiteral("Report identifiers"), rows(profilefield::Identifier, loaded),
                     rows(profilefield::Identifier, onServer)});
    items.push_back({QStringLiteral("Index definitions"), rows(profilefield::Index, loaded),
                     rows(profilefield::Index, onServer)});
    return identityQuestion(what(name), items, false);
}

ServerResult ReportProfileTraits::write(Context& context, const Key&, const Record& record)
{
    // Stays null unless the server answers the Add or the Update, so a failed write leaves no
    // object of an earlier one here.
    context.stored = nullptr;
    // This path does not use the record: the window's profile is added as it stands.
    if (!context.onServer) {
        // The server refuses a name another client took meanwhile: nothing of theirs is
        // written over.
        ServerResult added =
            storeAction(onLogon(logon(context), context.mine), &qvlink::IReportProfile::Add);
        if (added.answered()) context.stored = context.mine;
        return added;
    }
    // The window's profile takes the other's identifiers and definitions the merge keeps.
    if (!writeReportProfileValues(*context.mine, record, *context.onServer))
        return ServerResult(win::E_FAIL);
    ServerResult updated = recordWrite(context.mine, &qvlink::IReportProfile::Update);
    if (updated.answered()) context.stored = context.mine;
    return updated;
}

} // namespace desk
