/*
 * Reads a security field's description and stores it, creating the field first when the server
 * holds none. The read keeps the fetched object in the context and the write updates that same
 * object, so the two belong together on one context, the read first.
 */
#include "desk/server/RecordStoreSecurityField.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace securityfield {

namespace {
using F = qvlink::ISecurityField;
// The caption is empty because only the read and write of this entry are used; the caption the
// record goes by stands in the traits' own table.
constexpr RecordField<F> kDescription = textField<F, &F::get_Description, &F::put_Description>({});
} // namespace

FieldValue readDescription(F& field)
{
    return kDescription.read(field);
}

ServerResult writeDescription(F& field, const QString& text)
{
    return kDescription.write(field, text);
}

} // namespace securityfield

QString SecurityFieldTraits::what(const Key& name)
{
    return QStringLiteral("The security field ") + name;
}

ServerRecord<StoredValues> SecurityFieldTraits::read(Context& context, const Key& name)
{
    // An empty handle makes the write create a field, so one left from an earlier read must not
    // survive a failed lookup.
    context.field.reset();
    qvlink::IClient& client = context.client;
    com::Variant found;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetSecurityField, toBstr(name).get(), &found);
    const Listing listing = securityObjectListing(lookup);
    if (listing != Listing::Listed) return {listing, std::nullopt, lookup.failure()};
    const auto field = objectOf<Object>(found);
    // Unknown and not Missing: the server does list the field, and Missing would pass it off as
    // one still to be created.
    if (!field) return {Listing::Unknown, std::nullopt, QString()};
    FieldsRead read = readFieldValues<Object>(*field, fields);
    if (!read.values) return {Listing::Unknown, std::nullopt, read.failure};
    context.field = handleOf(field);
    return {Listing::Listed, std::move(read.values), QString()};
}

ServerResult SecurityFieldTraits::write(Context& context, const Key& name, const Record& record)
{
    // The field the read found; one the server did not hold is created.
    com::ComPtr<Object> field(objectIn(context.field));
    if (!field) {
        com::Variant made;
        ServerResult got = serverCall(context.client, &qvlink::IClient::CreateSecurityField,
                                      toBstr(name).get(), &made);
        if (got.failed()) return got;
        field = objectOf<Object>(made);
    }
    // Also reached when the creation succeeded but its answer held no security field object.
    if (!field) return ServerResult(win::E_POINTER);
    // The description is put into the object before the Update sends it; if the put fails, no
    // Update follows.
    if (ServerResult described = writeFields<Object>(*field, fields, record); described.failed())
        return described;
    return recordWrite(field, &Object::Update);
}

} // namespace desk
