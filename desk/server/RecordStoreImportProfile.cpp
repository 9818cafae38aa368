#include "desk/server/RecordStoreImportProfile.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ImportOptions.h"
#include "desk/server/ServerCall.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

FieldsRead importProfileValues(const ImportProfileHandle& handle)
{
    return readFieldValues<qvlink::IImportProfile>(*objectIn(handle), ImportProfileTraits::fields);
}

QString ImportProfileTraits::what(const Key& name)
{
    return QStringLiteral("The import profile ") + name;
}

ServerRecord<ImportProfileRecord> ImportProfileTraits::read(Context& client, const Key& name)
{
    com::Variant found;
    const ServerResult fetched =
        serverCall(client, &qvlink::IClient::GetImportProfile, toBstr(name).get(), &found);
    const auto profile = answeredObject<qvlink::IImportProfile>(fetched, found);
    if (!profile) {
        // Gone only on the server's word, which the fetch itself gives: asking again could
        // only fail where it answered. A profile it lists that could not be fetched is no
        // answer.
        const Listing listing = importProfileListing(fetched);
        return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
                listing == Listing::Missing ? ReadFault() : ReadFault(fetched.failure())};
    }
    const ImportProfileHandle stored = handleOf(profile);
    FieldsRead read = importProfileValues(stored);
    if (!read.values) return {Listing::Unknown, std::nullopt, read.failure};
    return {Listing::Listed, Record{stored, std::move(*read.values)}, QString()};
}

std::optional<QString> ImportProfileTraits::rules(const Record& record)
{
    const auto text = [&](const QString& key) {
        const QString* value = valueOf(record.values, key);
        return value ? *value : QString();
    };
    return importOptionsRule(text(importkeys::kSource), text(importkeys::kCarriage),
                             text(importkeys::kLength).toInt());
}

ServerResult ImportProfileTraits::write(Context&, const Key&, const Record& record)
{
    if (!record.profile) return ServerResult(win::E_POINTER);
    qvlink::IImportProfile& profile = *objectIn(record.profile);
    // A value the object did not take would be stored as it was before: nothing is sent.
    if (ServerResult written = writeFields<qvlink::IImportProfile>(profile, fields, record.values);
        written.failed())
        return written;
    return recordWrite(profile, &qvlink::IImportProfile::InsertDB);
}

} // namespace desk
