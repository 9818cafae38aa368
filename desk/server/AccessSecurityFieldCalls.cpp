/*
 * Lists the server's security fields, tells whether it holds a certain one, and deletes one by
 * name. The lookup takes a pointer and treats a null server like a missing logon; the other two
 * need a server.
 */
#include "desk/server/AccessSecurityFieldCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<std::vector<SecurityFieldRow>> securityFieldRows(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    std::vector<SecurityFieldRow> rows;
    const bool whole = walkObjects<qvlink::ISecurityField>(
        [&](com::VARIANT* f) {
            // Neither step takes a filter or a position: the first starts the list and the next
            // carries on from it.
            return serverCall(client, &qvlink::IClient::GetFirstSecurityField, f);
        },
        [&](com::VARIANT* f) {
            return serverCall(client, &qvlink::IClient::GetNextSecurityField, f);
        },
        [&](qvlink::ISecurityField& field, WholeRead& read) {
            const QString name = read.text(field, &qvlink::ISecurityField::get_Name);
            const QString description = read.text(field, &qvlink::ISecurityField::get_Description);
            rows.push_back({name, description});
        });
    if (!whole) return std::nullopt;
    return rows;
}

SecurityFieldStored securityFieldStored(const clsServer* server, const QString& name)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return {};
    com::Variant found;
    // The outcome is judged before the object is touched: `found` is looked into only when the
    // answer is Listed.
    const Listing listing = securityObjectListing(
        serverCall(client, &qvlink::IClient::GetSecurityField, toBstr(name).get(), &found));
    if (listing != Listing::Listed) return {listing, {}};
    const auto field = objectOf<qvlink::ISecurityField>(found);
    // A field that is listed but hands out no object, or whose description fails below, falls back
    // to Unknown. Listed with an empty description therefore means that the text was read and is
    // empty.
    if (!field) return {};
    const ServerValue<QString> description =
        serverRead(field, &qvlink::ISecurityField::get_Description);
    if (description.failed()) return {};
    return {listing, description.value()};
}

ServerResult deleteSecurityField(const clsServer& server, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    // The converted name is a temporary that lives to the end of this statement, so its pointer
    // holds for the whole call.
    return storeAction(client, &qvlink::IClient::DeleteSecurityField, toBstr(name).get());
}

} // namespace desk
