#include "testserver/AdministrationGuard.h"

#include "testserver/Statuses.h"

namespace testserver::admin {

Handler guarded(const Entry& e)
{
    return [e](RequestContext& ctx) {
        if (e.payload != kVariable && ctx.request.fields().size() != e.payload)
            return refuse(ctx, status::Malformed);
        if (!ctx.connection.loggedOn()) return refuse(ctx, status::NotLoggedOn);
        const User* user = ctx.server.catalogue.findUser(ctx.connection.userId);
        if (user == nullptr || user->authority > 2) return refuse(ctx, status::NotAuthorised);
        qvlink::WireReader r = ctx.request.reader();
        return e.body(ctx, r);
    };
}

void addEntries(HandlerTable& table, std::span<const Entry> entries)
{
    for (const Entry& e : entries)
        table.add(Port::Logon, e.opcode, guarded(e));
}

} // namespace testserver::admin
