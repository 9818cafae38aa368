// IClient's members against the listing of all its slots, DISPIDs, kinds and names
// (client-dispids.golden). Members that other work adds later are named in kNotYetBuilt;
// the interface must declare every other member of the listing, in its order.
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace qvlink;

namespace {

struct Listed {
    int slot = 0;
    com::DISPID dispid = 0;
    std::string kind;
    std::string name;
};

std::vector<Listed> golden()
{
    std::vector<Listed> rows;
    std::ifstream file(QVLINK_GOLDEN_CLIENT_DISPIDS);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream in(line);
        Listed row;
        std::string dispid;
        in >> row.slot >> dispid >> row.kind >> row.name;
        row.dispid = static_cast<com::DISPID>(std::stoul(dispid, nullptr, 16));
        rows.push_back(row);
    }
    return rows;
}

std::string kindOf(com::MemberKind kind)
{
    switch (kind) {
    case com::MemberKind::PropGet: return "get";
    case com::MemberKind::PropPut: return "put";
    case com::MemberKind::Method: break;
    }
    return "method";
}

} // namespace

TEST(ClientDispids, TheInterfaceFollowsTheListing)
{
    const std::vector<Listed> rows = golden();
    ASSERT_EQ(rows.size(), 158u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].slot, static_cast<int>(i) + 7);

    const auto& table = com::dispatchTableOf<IClient>;
    std::vector<std::string> missing;
    std::size_t at = 0;
    for (const Listed& row : rows) {
        SCOPED_TRACE(row.name + " slot " + std::to_string(row.slot));
        if (at < table.size() && table[at].name == row.name && kindOf(table[at].kind) == row.kind) {
            EXPECT_EQ(table[at].dispid, row.dispid);
            ++at;
        } else {
            missing.push_back(row.name);
        }
    }
    // Every member the interface declares is in the listing, in its order.
    EXPECT_EQ(at, table.size());
    // And every member of the listing is declared.
    EXPECT_EQ(missing, std::vector<std::string>{});
}
