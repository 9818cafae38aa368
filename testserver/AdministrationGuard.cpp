#include "testserver/AdministrationGuard.h"

#include "testserver/ReadRights.h"
#include "testserver/Statuses.h"

#include <algorithm>
#include <iterator>

namespace testserver::admin {

namespace {

// The requests behind what the desktop offers a system administrator alone: report groups
// made or removed and a profile's report groups, the logon policy, master index
// definitions, page and user access groups, security fields (every department's values and
// indexes name them, so a field is the whole server's), and command security. A department
// administrator sending one straight on the wire is refused as well. Command security is
// shown to a system administrator alone, so it is read by one alone too.
constexpr std::uint8_t kSystemAdministratorOnly[] = {
    85,  86,                           // insert, delete report group
    117,                               // save the logon defaults
    108, 109,                          // insert, delete master index definition
    120,                               // a report profile's report groups
    134, 135, 136, 137,                // update, delete security and supervisor groups
    138, 139,                          // update, delete security fields
    168, 169, 170, 171,                // read local command security
    172, 173, 174, 175, 176, 177, 178, // update, delete command security
    182, 183, 184, 185                 // read remote command security
};

// The reads of the access rules of one owner (a user or an access group), named by the
// first 9 bytes of the payload: security field values, the users and groups it inherits
// access from, security indexes and their criteria. They go only to readers of that owner,
// as the administration commands are offered only on the users one administers.
constexpr std::uint8_t kOwnerReads[] = {143, 144, 148, 150};

bool listed(std::span<const std::uint8_t> opcodes, std::uint8_t opcode)
{
    return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
}

Handler checked(const Entry& e, bool administrators)
{
    return [e, administrators](RequestContext& ctx) {
        if (e.payload != kVariable && ctx.request.fields().size() != e.payload)
            return refuse(ctx, status::Malformed);
        if (!ctx.connection.loggedOn()) return refuse(ctx, status::NotLoggedOn);
        if (administrators && !isAdministrator(ctx)) return refuse(ctx, status::NotAuthorised);
        if (administrators && listed(kSystemAdministratorOnly, e.opcode) &&
            caller(ctx)->authority != 1)
            return refuse(ctx, status::NotAuthorised);
        qvlink::WireReader r = ctx.request.reader();
        if (listed(kOwnerReads, e.opcode)) {
            const User* reader = caller(ctx);
            if (reader == nullptr) return refuse(ctx, status::NotLoggedOn);
            if (!mayReadOwner(ctx.server.catalogue, *reader, r.text(0, 9)))
                return refuse(ctx, status::NotAuthorised);
        }
        return e.body(ctx, r);
    };
}

} // namespace

const User* caller(const RequestContext& ctx)
{
    return ctx.server.catalogue.findUser(ctx.connection.userId);
}

bool isAdministrator(const RequestContext& ctx)
{
    const User* user = caller(ctx);
    return user != nullptr && user->authority <= 2;
}

bool administers(const User& caller, const User& target)
{
    if (&caller == &target) return false;
    if (caller.authority == 1) return true;
    return caller.authority == 2 && target.authority == 3 && !caller.department.empty() &&
           caller.department == target.department;
}

bool administersName(const RequestContext& ctx, std::string_view name)
{
    const User* by = caller(ctx);
    if (by == nullptr) return false;
    if (const User* target = ctx.server.catalogue.findUser(name))
        return by->authority == 1 || administers(*by, *target);
    return by->authority == 1;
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
