#pragma once
// A table test that keeps its rows in a map by name runs its suite once for each name, each
// run named for its row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace desk::test {

template <class Row> std::vector<std::string> namesOfRows(const std::map<std::string, Row>& rows)
{
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const auto& [name, row] : rows)
        names.push_back(name);
    return names;
}

inline std::string rowTestName(const ::testing::TestParamInfo<std::string>& info)
{
    return info.param;
}

} // namespace desk::test
