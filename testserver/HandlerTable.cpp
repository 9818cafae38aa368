/*
 * Stores handlers in a fixed array indexed by port and opcode, so registering and looking up are
 * each a single array access.
 */
#include "testserver/HandlerTable.h"

namespace testserver {

void HandlerTable::add(Port port, std::uint8_t opcode, Handler handler, Access access)
{
    handlers_[slot(port, opcode)] = {std::move(handler), access};
}

void HandlerTable::addBoth(std::uint8_t opcode, const Handler& handler, Access access)
{
    add(Port::Logon, opcode, handler, access);
    add(Port::Report, opcode, handler, access);
}

const Handler* HandlerTable::find(Port port, std::uint8_t opcode) const
{
    const HandlerEntry* found = entry(port, opcode);
    return found == nullptr ? nullptr : &found->handler;
}

const HandlerEntry* HandlerTable::entry(Port port, std::uint8_t opcode) const
{
    const HandlerEntry& found = handlers_[slot(port, opcode)];
    // An empty std::function tests false, so a slot nobody filled, or one given an empty handler,
    // comes back as null.
    return found.handler ? &found : nullptr;
}

} // namespace testserver
