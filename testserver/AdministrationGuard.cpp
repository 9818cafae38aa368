#include "testserver/AdministrationGuard.h"

#include "testserver/Statuses.h"

namespace testserver::admin {

Reply refuse(RequestContext& ctx, std::uint16_t status)
{
    return Reply::final(ctx.request.opcode, status);
}

Reply ok(RequestContext& ctx, std::string_view body)
{
    return Reply::final(ctx.request.opcode, status::Ok, body);
}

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

} // namespace testserver::admin
