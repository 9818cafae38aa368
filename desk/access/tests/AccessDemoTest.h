#pragma once
// The access dialogs' fixture: the stand-in server over the demo catalogue, logged on as
// ADMIN through the real QvLink, with what it holds read back.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace desk::test {

// The request kinds the access dialogs' checks count.
inline constexpr std::uint8_t kUserIdListRequest = 122;
inline constexpr std::uint8_t kDeleteSecurityFieldValueRequest = 141;
inline constexpr std::uint8_t kAssignSupervisorRequest = 145;
inline constexpr std::uint8_t kUnassignSupervisorRequest = 146;
inline constexpr std::uint8_t kSecurityGroupListRequest = 130;
inline constexpr std::uint8_t kUpdateSecurityGroupRequest = 134;
inline constexpr std::uint8_t kUpdateSecurityIndexRequest = 147;
inline constexpr std::uint8_t kDeleteSecurityIndexRequest = 149;

// The names of a list, in its order.
QStringList namesOf(const QListWidget& list);
// Selects exactly these names of a list.
void select(QListWidget& list, const QStringList& names);
// An INVOICE version opened in the client (null when that failed).
com::ComPtr<qvlink::IReportVersion> invoiceOf(qvlink::IClient& client);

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
    // The index definition of the profile becomes (or stops being) a security index.
    void markSecurityIndex(const std::string& profile, int number, bool security = true)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == profile)
                    for (auto& i : p.indexes)
                        if (i.number == number) i.security = security;
        });
    }
    // The owner's security indexes as the server holds them.
    std::vector<testserver::SecurityIndex> indexesOf(const std::string& owner)
    {
        std::vector<testserver::SecurityIndex> stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& i : s.catalogue.security.indexes)
                if (i.owner == owner) stored.push_back(i);
        });
        return stored;
    }
    // The packets of the requests of one kind since the log was last cleared.
    std::vector<std::string> requests(std::uint8_t opcode)
    {
        std::vector<std::string> packets;
        for (const auto& r : demo_.server().requestLog())
            if (r.opcode == opcode) packets.push_back(r.packet);
        return packets;
    }

    // The page access group (false: the user access group) as the server holds it.
    testserver::AccessGroup group(const std::string& name, bool page = true)
    {
        testserver::AccessGroup found;
        demo_.server().inspect([&](testserver::ServerState& s) {
            auto& groups =
                page ? s.catalogue.security.securityGroups : s.catalogue.security.supervisorGroups;
            if (auto* g = testserver::findGroup(groups, name)) found = *g;
        });
        return found;
    }
    // Who `supervisor` supervises, as the server holds it.
    std::vector<std::string> supervised(const std::string& supervisor)
    {
        std::vector<std::string> users;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& v : s.catalogue.security.supervisions)
                if (v.supervisor == supervisor) users = v.users;
        });
        return users;
    }

    // Another administrator, in a client of his own, deletes a user (or a page access group)
    // as the server deletes it, with what it stored under the name: whether the server took it.
    [[nodiscard]] bool deletedElsewhere(const QString& name, bool pageAccessGroup = false);

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

} // namespace desk::test
