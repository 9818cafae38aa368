#pragma once
// Request families: each group of requests (logon, catalogue, administration, report
// connection, ...) lives in its own file and registers the function that adds its
// handlers, so a family joins the server by adding its file:
//
//   namespace {
//   void addHandlers(HandlerTable& table) { table.add(Port::Logon, 'F', &reportGroups); }
//   const FamilyRegistrar family{"catalogue", &addHandlers};
//   }
#include "testserver/HandlerTable.h"

#include <string_view>
#include <vector>

namespace testserver {

struct Family {
    std::string_view name;
    void (*addHandlers)(HandlerTable& table);
};

class FamilyRegistrar {
public:
    FamilyRegistrar(std::string_view name, void (*addHandlers)(HandlerTable&));
};

const std::vector<Family>& families();

// A table with the handlers of every registered family.
HandlerTable standardHandlers();

} // namespace testserver
