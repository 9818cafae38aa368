/*
 * Wraps each entry's body in a handler that tests the payload size (unless variable), then the
 * logon, then the user's authority, and registers it on the logon port. The first test to fail
 * answers with its status and the body does not run.
 */
#include "testserver/AdministratorOnly.h"

#include "testserver/Statuses.h"

namespace testserver {

namespace {

Handler administratorOnly(const cataloguerq::Entry& e)
{
    // The entry is copied in, so the handler never looks back at the caller's span.
    return [e](RequestContext& ctx) {
        if (e.payload != kVariablePayload && ctx.request.fields().size() != e.payload)
            return cataloguerq::refuse(ctx, status::Malformed);
        if (!ctx.connection.loggedOn()) return cataloguerq::refuse(ctx, status::NotLoggedOn);
        const User* user = ctx.server.catalogue.findUser(ctx.connection.userId);
        if (user == nullptr || user->authority > 2)
            return cataloguerq::refuse(ctx, status::NotAuthorised);
        qvlink::WireReader r = ctx.request.reader();
        return e.body(ctx, r);
    };
}

} // namespace

void addAdministratorEntries(HandlerTable& table, std::span<const cataloguerq::Entry> entries)
{
    for (const cataloguerq::Entry& e : entries)
        table.add(Port::Logon, e.opcode, administratorOnly(e));
}

} // namespace testserver
