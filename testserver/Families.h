#pragma once
// Request families: each group of requests (logon, catalogue lists, report connection,
// ...) lives in its own file with a function that adds its handlers; families() lists
// them all, so a family joins the server by adding its file and its line there.
#include "testserver/HandlerTable.h"

#include <span>
#include <string_view>

namespace testserver {

struct Family {
    std::string_view name;
    void (*addHandlers)(HandlerTable& table);
};

void addLogonHandlers(HandlerTable& table);
void addCatalogueListHandlers(HandlerTable& table);
void addCatalogueMasterIndexHandlers(HandlerTable& table);
void addCatalogueDefinitionHandlers(HandlerTable& table);
void addCatalogueFileHandlers(HandlerTable& table);
void addReportConnectionHandlers(HandlerTable& table); // ReportPortHandlers.cpp
void addReportIndexHandlers(HandlerTable& table);
void addReportFileHandlers(HandlerTable& table);
void addAdministrationHandlers(HandlerTable& table);
void addDefinitionStoreHandlers(HandlerTable& table);
void addSecurityHandlers(HandlerTable& table);
void addCommandSecurityHandlers(HandlerTable& table);
void addSecurityFieldHandlers(HandlerTable& table);
void addSecurityIndexHandlers(HandlerTable& table);

// Every family the server serves.
std::span<const Family> families();

// A table with the handlers of every family.
HandlerTable standardHandlers();

} // namespace testserver
