#include "desk/server/RecordStoreSecurityFieldValue.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/HandleAccess.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

const QString kValueKey = QStringLiteral("Value");

} // namespace

QString SecurityFieldValueTraits::what(const Key& key)
{
    return QStringLiteral("The value ") + key.value + QStringLiteral(" of the security field ") +
           key.field;
}

Held<SecurityFieldValueRecord> SecurityFieldValueTraits::read(Context& context, const Key& key)
{
    context.value.reset();
    qvlink::IClient& client = context.client;
    com::Variant found;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetSecurityFieldValue, toBstr(key.owner).get(),
                   toBstr(key.field).get(), toBstr(key.value).get(), &found);
    const Listing listing = securityObjectListing(lookup);
    if (listing == Listing::Missing) return missingOfOwner<Record>(client, key.owner);
    if (listing != Listing::Listed) return {listing, std::nullopt, lookup.description()};
    // A value held but not handed out is no answer: the write would add it a second time.
    context.value = handleOf(objectOf<qvlink::ISecurityFieldValue>(found));
    if (!context.value) return {Listing::Unknown, std::nullopt, QString()};
    return {Listing::Listed, Record{key.value}, QString()};
}

StoredValues SecurityFieldValueTraits::values(const Record& record)
{
    return {{kValueKey, record.value}};
}

SecurityFieldValueRecord SecurityFieldValueTraits::merged(const Record& edited,
                                                          const StoredValues& values)
{
    const QString* value = valueOf(values, kValueKey);
    return {value ? *value : edited.value};
}

ServerResult SecurityFieldValueTraits::write(Context& context, const Key& key, const Record& record)
{
    const com::Bstr owner = toBstr(key.owner);
    // The value the read found, replaced in the Update; one the server did not hold is added,
    // the value itself then the one the Update replaces.
    com::ComPtr<qvlink::ISecurityFieldValue> value(objectIn(context.value));
    QString old = key.value;
    if (!value) {
        com::Variant made;
        ServerResult got =
            serverCall(context.client, &qvlink::IClient::CreateSecurityFieldValue, owner.get(),
                       toBstr(key.field).get(), toBstr(record.value).get(), &made);
        if (got.failed()) return got;
        value = objectOf<qvlink::ISecurityFieldValue>(made);
        old = record.value;
    }
    if (!value) return ServerResult(win::E_POINTER);
    ServerResult put =
        serverInvoke(value, &qvlink::ISecurityFieldValue::put_Value, toBstr(record.value).get());
    if (put.failed()) return put;
    return recordWrite(value, &qvlink::ISecurityFieldValue::Update, owner.get(), toBstr(old).get());
}

int noClashToAsk(const ui::MessageBoxRequest&)
{
    return ui::vbCancel;
}

} // namespace desk
