#pragma once
// The access dialogs' fixture: the stand-in server over the demo catalogue, logged on as
// ADMIN through the real QvLink, with what it holds read back.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace desk::test {

// The request kinds the access dialogs' checks count.
inline constexpr std::uint8_t kDeleteSecurityFieldValueRequest = 141;
inline constexpr std::uint8_t kUnassignSupervisorRequest = 146;

class AccessDemoTest : public DeskTest {
protected:
    AccessDemoTest() : server_(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"))) {}

    // "field=value" of each value the owner holds, in the server's order.
    std::vector<std::string> valuesOf(const std::string& owner)
    {
        std::vector<std::string> values;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& v : s.catalogue.security.fieldValues)
                if (v.owner == owner) values.push_back(v.field + "=" + v.value);
        });
        return values;
    }
    void giveValue(const std::string& owner, const std::string& field, const std::string& value)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            auto& values = s.catalogue.security.fieldValues;
            const testserver::SecurityFieldValue added{owner, field, value};
            const auto key = [](const testserver::SecurityFieldValue& v) {
                return std::tie(v.owner, v.field, v.value);
            };
            values.insert(
                std::upper_bound(values.begin(), values.end(), added,
                                 [&](const auto& a, const auto& b) { return key(a) < key(b); }),
                added);
        });
    }
    // The packets of the requests of one kind since the log was last cleared.
    std::vector<std::string> requests(std::uint8_t opcode)
    {
        std::vector<std::string> packets;
        for (const auto& r : demo_.server().requestLog())
            if (r.opcode == opcode) packets.push_back(r.packet);
        return packets;
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

} // namespace desk::test
