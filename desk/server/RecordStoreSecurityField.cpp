#include "desk/server/RecordStoreSecurityField.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/HandleAccess.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

const QString kDescriptionKey = QStringLiteral("Description");

} // namespace

QString SecurityFieldTraits::what(const Key& name)
{
    return QStringLiteral("The security field ") + name;
}

Held<SecurityFieldRecord> SecurityFieldTraits::read(Context& context, const Key& name)
{
    context.field.reset();
    qvlink::IClient& client = context.client;
    com::Variant found;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetSecurityField, toBstr(name).get(), &found);
    const Listing listing = securityObjectListing(lookup);
    if (listing != Listing::Listed) return {listing, std::nullopt, lookup.description()};
    const auto field = objectOf<qvlink::ISecurityField>(found);
    if (!field) return {Listing::Unknown, std::nullopt, QString()};
    const ServerValue<QString> description =
        serverRead(field, &qvlink::ISecurityField::get_Description);
    if (description.failed()) return {Listing::Unknown, std::nullopt, description.description()};
    context.field = handleOf(field);
    return {Listing::Listed, Record{name, description.value()}, QString()};
}

StoredValues SecurityFieldTraits::values(const Record& record)
{
    return {{kDescriptionKey, record.description}};
}

SecurityFieldRecord SecurityFieldTraits::merged(const Record& edited, const StoredValues& values)
{
    const QString* description = valueOf(values, kDescriptionKey);
    return {edited.name, description ? *description : edited.description};
}

ServerResult SecurityFieldTraits::write(Context& context, const Key& name, const Record& record)
{
    // The field the read found; one the server did not hold is created.
    com::ComPtr<qvlink::ISecurityField> field(objectIn(context.field));
    if (!field) {
        com::Variant made;
        ServerResult got = serverCall(context.client, &qvlink::IClient::CreateSecurityField,
                                      toBstr(name).get(), &made);
        if (got.failed()) return got;
        field = objectOf<qvlink::ISecurityField>(made);
    }
    if (!field) return ServerResult(win::E_POINTER);
    ServerResult described = serverInvoke(field, &qvlink::ISecurityField::put_Description,
                                          toBstr(record.description).get());
    if (described.failed()) return described;
    return recordWrite(field, &qvlink::ISecurityField::Update);
}

} // namespace desk
