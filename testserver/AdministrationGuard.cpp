#include "testserver/AdministrationGuard.h"

#include "testserver/Statuses.h"

namespace testserver::admin {

namespace {

Handler checked(const Entry& e, bool administrators)
{
    return [e, administrators](RequestContext& ctx) {
        if (e.payload != kVariable && ctx.request.fields().size() != e.payload)
            return refuse(ctx, status::Malformed);
        if (!ctx.connection.loggedOn()) return refuse(ctx, status::NotLoggedOn);
        if (administrators && !isAdministrator(ctx)) return refuse(ctx, status::NotAuthorised);
        qvlink::WireReader r = ctx.request.reader();
        return e.body(ctx, r);
    };
}

} // namespace

bool isAdministrator(const RequestContext& ctx)
{
    const User* user = ctx.server.catalogue.findUser(ctx.connection.userId);
    return user != nullptr && user->authority <= 2;
}

Handler guarded(const Entry& e)
{
    return checked(e, true);
}

Handler loggedOnGuarded(const Entry& e)
{
    return checked(e, false);
}

void addEntries(HandlerTable& table, std::span<const Entry> entries)
{
    for (const Entry& e : entries)
        table.add(Port::Logon, e.opcode, guarded(e));
}

} // namespace testserver::admin
