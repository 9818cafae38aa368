/*
 * Reads and writes one value that an owner holds for a security field, in the form the record
 * store works with. Reading only establishes whether the server lists the value, since the record
 * is nothing but the key's own text. Writing fetches the value's object or creates one, sets the
 * new text on it and sends it with Update, stopping at the first call that fails.
 */
#include "desk/access/RecordStoreSecurityFieldValue.h"

#include "desk/access/SecurityObjects.h"
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"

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

Held<SecurityFieldValueRecord> SecurityFieldValueTraits::read(Context& client, const Key& key)
{
    com::Variant found;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetSecurityFieldValue, toBstr(key.owner).get(),
                   toBstr(key.field).get(), toBstr(key.value).get(), &found);
    const Listing listing = securityObjectListing(lookup);
    if (listing == Listing::Missing) return missingOfOwner<Record>(client, key.owner);
    // A lookup that settled nothing goes back with the server's description and no record, so that
    // it is not mistaken for a missing value.
    if (listing != Listing::Listed) return {listing, std::nullopt, lookup.description()};
    return {Listing::Listed, Record{key.value}, QString()};
}

StoredValues SecurityFieldValueTraits::values(const Record& record)
{
    return {{kValueKey, record.value}};
}

SecurityFieldValueRecord SecurityFieldValueTraits::merged(const Record& edited,
                                                          const StoredValues& values)
{
    // When the store passes no entry for the value, the edited text stands.
    const QString* value = valueOf(values, kValueKey);
    return {value ? *value : edited.value};
}

ServerResult SecurityFieldValueTraits::write(Context& client, const Key& key, const Record& record)
{
    const com::Bstr owner = toBstr(key.owner);
    const com::Bstr field = toBstr(key.field);
    com::Variant made;
    ServerResult got = serverCall(client, &qvlink::IClient::GetSecurityFieldValue, owner.get(),
                                  field.get(), toBstr(key.value).get(), &made);
    // The value the Update replaces: the one held, or for a new one the value itself.
    QString old = key.value;
    // Only this outcome leads to a creation; any other failure is returned below. The variant is
    // emptied first so that nothing from the lookup remains in it.
    if (got.outcome() == ServerOutcome::NotFoundOrRefused) {
        made = com::Variant();
        got = serverCall(client, &qvlink::IClient::CreateSecurityFieldValue, owner.get(),
                         field.get(), toBstr(record.value).get(), &made);
        old = record.value;
    }
    if (got.failed()) return got;
    const auto value = objectOf<qvlink::ISecurityFieldValue>(made);
    // A call may succeed without yielding an object of this type, and the calls below need one.
    if (!value) return ServerResult(win::E_POINTER);
    ServerResult put =
        serverInvoke(value, &qvlink::ISecurityFieldValue::put_Value, toBstr(record.value).get());
    if (put.failed()) return put;
    // Update names the value being replaced. Changing 100 to 200 puts 200 and passes 100 as old;
    // if the server holds no 100, 200 is created and passed as old too.
    return serverCall(value, &qvlink::ISecurityFieldValue::Update, owner.get(), toBstr(old).get());
}

int noClashToAsk(const ui::MessageBoxRequest&)
{
    // Cancel is the answer that stores nothing, should a question come up after all.
    return ui::vbCancel;
}

} // namespace desk
