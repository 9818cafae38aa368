/*
 * Gives each test a server of its own, loaded with the users below. SetUp starts the server before
 * registering it, because the registration stores the ports the running server reports; TearDown
 * stops it. registerServer works without the fixture class, so a test can add further
 * registrations under other subkeys.
 */
#pragma once
// A temporary registry with server registrations, and the stand-in server on loopback
// registered in it as "TEST".
#include "platform/win/Registry.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

inline constexpr const char* kServerConfig = "SOFTWARE\\Velmora\\QvDesk32\\ServerConfig";

// Writes ServerConfig\<subkey>; an empty name leaves ServerName out.
inline void registerServer(const std::string& subkey, const std::string& name,
                           const std::string& address, win::DWORD logonPort, win::DWORD reportPort)
{
    win::RegKey key;
    // ASSERT_EQ leaves only this function, so after a failed create no values are written but the
    // caller runs on.
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, std::string(kServerConfig) + "\\" + subkey), 0);
    if (!name.empty()) key.setString("ServerName", name);
    key.setString("ServerAddress", address);
    key.setDword("LgnPort", logonPort);
    key.setDword("RSPort", reportPort);
}

inline const char* const kUsers = R"({"users": [
    {"id": "CLERK", "password": "clerk1", "authority": 3, "department": "ACCOUNTS",
     "showLogon": true},
    {"id": "ADMIN", "password": "admin1", "authority": 1, "department": "IT"},
    {"id": "OLD", "password": "old1", "authority": 3, "expired": true},
    {"id": "OFF", "password": "off1", "authority": 3, "disabled": true},
    {"id": "LATER", "password": "later1", "authority": 3, "activeFrom": "20990101"}
]})";

class StandInServerTest : public TempRegistryTest {
protected:
    void SetUp() override
    {
        server.start();
        // The subkey and the ServerName differ: SERVER1 names the registry key, TEST is the name
        // stored in it.
        registerServer("SERVER1", "TEST", "127.0.0.1", server.logonPort(), server.reportPort());
    }
    void TearDown() override { server.stop(); }

    testserver::TestServer server{testserver::parseCatalogue(kUsers)};
};

} // namespace qvtest
