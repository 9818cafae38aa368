/*
 * Reads, adds and replaces one value that an owner holds for a security field. The value is part
 * of its own key, so the write handles two texts: the one the server knows and the one the record
 * brings. The object the read fetched stays in the context for the write, which creates a new one
 * only when there is none.
 */
#include "desk/server/RecordStoreSecurityFieldValue.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace securityvalue {

namespace {
using V = qvlink::ISecurityFieldValue;
constexpr RecordField<V> kValue = textField<V, &V::get_Value, &V::put_Value>({});
} // namespace

FieldValue readValue(V& value)
{
    return kValue.read(value);
}

ServerResult writeValue(V& value, const QString& text)
{
    return kValue.write(value, text);
}

} // namespace securityvalue

QString SecurityFieldValueTraits::what(const Key& key)
{
    return QStringLiteral("The value ") + key.value + QStringLiteral(" of the security field ") +
           key.field;
}

ServerRecord<StoredValues> SecurityFieldValueTraits::read(Context& context, const Key& key)
{
    // Dropped first, so that after a failed lookup the write cannot replace a value fetched for
    // another key.
    context.value.reset();
    qvlink::IClient& client = context.client;
    com::Variant found;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetSecurityFieldValue, toBstr(key.owner).get(),
                   toBstr(key.field).get(), toBstr(key.value).get(), &found);
    const Listing listing = securityObjectListing(lookup);
    // A missing value is not reported straight away: the answer is made with the owner in view,
    // since the value hangs on it.
    if (listing == Listing::Missing) return missingOfOwner<Record>(client, key.owner);
    if (listing != Listing::Listed) return {listing, std::nullopt, lookup.failure()};
    // A value listed but not handed out, or not read, is no answer: the write would add it a
    // second time.
    const auto value = objectOf<Object>(found);
    std::optional<StoredValues> values = value ? readFields<Object>(*value, fields) : std::nullopt;
    if (!values) return {Listing::Unknown, std::nullopt, QString()};
    context.value = handleOf(value);
    return {Listing::Listed, std::move(values), QString()};
}

ServerResult SecurityFieldValueTraits::write(Context& context, const Key& key, const Record& record)
{
    const com::Bstr owner = toBstr(key.owner);
    // Looked up before any server call, so a record without a value creates nothing.
    const QString* given = valueOf(record, captionOf(securityvalue::Value));
    if (!given) return ServerResult(win::E_INVALIDARG);
    // The value the read found, replaced in the Update; one the server did not hold is added,
    // the value itself then the one the Update replaces.
    com::ComPtr<Object> value(objectIn(context.value));
    // The Update gets the old text next to the object holding the new one. With key value "A" and
    // record value "B", a value that was found is set to "B" and updated as the replacement of
    // "A". When none was found, "B" is created and the old text becomes "B" as well, because the
    // server has no "A" to replace.
    QString old = key.value;
    if (!value) {
        com::Variant made;
        ServerResult got =
            serverCall(context.client, &qvlink::IClient::CreateSecurityFieldValue, owner.get(),
                       toBstr(key.field).get(), toBstr(*given).get(), &made);
        if (got.failed()) return got;
        value = objectOf<Object>(made);
        old = *given;
    }
    if (!value) return ServerResult(win::E_POINTER);
    if (ServerResult put = writeFields<Object>(*value, fields, record); put.failed()) return put;
    return recordWrite(value, &Object::Update, owner.get(), toBstr(old).get());
}

// Shows no box and answers Cancel, so that a question raised after all is never taken as consent
// to overwrite.
int noClashToAsk(const ui::MessageBoxRequest&)
{
    return ui::vbCancel;
}

} // namespace desk
