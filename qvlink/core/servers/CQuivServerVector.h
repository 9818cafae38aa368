#pragma once
// A list of server registrations in registry order.
#include "qvlink/core/servers/CQuivServer.h"

#include <string_view>
#include <vector>

namespace qvlink {

class CQuivServerVector : public std::vector<CQuivServer> {
public:
    using std::vector<CQuivServer>::vector;

    // The first entry whose name equals `name` exactly (case counts), or end().
    iterator FindServer(std::string_view name);
    const_iterator FindServer(std::string_view name) const;
};

} // namespace qvlink
