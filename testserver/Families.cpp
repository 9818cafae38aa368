#include "testserver/Families.h"

#include "testserver/SelfRegistry.h"

namespace testserver {

FamilyRegistrar::FamilyRegistrar(std::string_view name, void (*addHandlers)(HandlerTable&))
{
    selfRegistered<Family>().push_back({name, addHandlers});
}

const std::vector<Family>& families()
{
    return selfRegistered<Family>();
}

HandlerTable standardHandlers()
{
    HandlerTable table;
    for (const auto& family : families())
        family.addHandlers(table);
    return table;
}

} // namespace testserver
