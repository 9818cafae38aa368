#include "testserver/HandlerTable.h"

namespace testserver {

void HandlerTable::add(Port port, std::uint8_t opcode, Handler handler)
{
    handlers_[{port, opcode}] = std::move(handler);
}

void HandlerTable::addBoth(std::uint8_t opcode, const Handler& handler)
{
    add(Port::Logon, opcode, handler);
    add(Port::Report, opcode, handler);
}

const Handler* HandlerTable::find(Port port, std::uint8_t opcode) const
{
    const auto it = handlers_.find({port, opcode});
    return it == handlers_.end() ? nullptr : &it->second;
}

} // namespace testserver
