/*
 * Collects the functions that register request handlers in one fixed list and runs them in turn
 * over an empty table to build the complete one.
 */
#include "testserver/Families.h"

namespace testserver {

std::span<const Family> families()
{
    // Static storage keeps the array alive after the return, which the span needs.
    static constexpr Family list[] = {
        {"logon", &addLogonHandlers},
        {"catalogue lists", &addCatalogueListHandlers},
        {"catalogue master indexes", &addCatalogueMasterIndexHandlers},
        {"catalogue definitions", &addCatalogueDefinitionHandlers},
        {"catalogue files", &addCatalogueFileHandlers},
        {"report connection", &addReportConnectionHandlers},
        {"report indexes", &addReportIndexHandlers},
        {"report files", &addReportFileHandlers},
        {"administration", &addAdministrationHandlers},
        {"definition store", &addDefinitionStoreHandlers},
        {"security", &addSecurityHandlers},
        {"command security", &addCommandSecurityHandlers},
        {"security fields", &addSecurityFieldHandlers},
        {"security indexes", &addSecurityIndexHandlers},
    };
    return list;
}

HandlerTable standardHandlers()
{
    HandlerTable table;
    // Order matters if two families register the same port and opcode: the later one's handler
    // stays.
    for (const auto& family : families())
        family.addHandlers(table);
    return table;
}

} // namespace testserver
