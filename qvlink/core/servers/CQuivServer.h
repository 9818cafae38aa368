#pragma once
// One server registration: its name, the database connect string (kept for INI entries,
// empty for registry entries) and where it is reached. Two entries are the same server
// when their names are equal, compared exactly; entries order by name, byte by byte.
#include "qvlink/core/servers/CQuivTCPIPConnection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qvlink {

class CQuivClient;

class CQuivServer {
public:
    CQuivServer() = default;
    CQuivServer(std::string name, std::string dbConnectString, std::string host,
                std::uint16_t reportServerPort, std::uint16_t logonServerPort, int unused = 0);

    bool operator==(const CQuivServer& other) const
    {
        return this == &other || name_ == other.name_;
    }
    bool operator<(const CQuivServer& other) const { return name_ < other.name_; }

    std::string Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& DBConnectString() const { return dbConnect_; }
    void DBConnectString(std::string text) { dbConnect_ = std::move(text); }
    const std::string& HostName() const { return address_.HostName(); }
    void HostName(std::string host) { address_.HostName(std::move(host)); }
    std::uint16_t ReportServerPort() const { return address_.ReportServerPort(); }
    void ReportServerPort(std::uint16_t port) { address_.ReportServerPort(port); }
    std::uint16_t LogonServerPort() const { return address_.LogonServerPort(); }
    void LogonServerPort(std::uint16_t port) { address_.LogonServerPort(port); }
    const CQuivTCPIPConnection& Address() const { return address_; }

    // There is no database connection; these answer 1.
    int IsDBConnected() const { return 1; }
    int ConnectDB() { return 1; }
    int DisconnectDB() { return 1; }

    // A logged-on session with this server; throws CQvIntException when connecting or
    // logging on fails.
    [[nodiscard]] std::unique_ptr<CQuivClient> Connect(const std::string& userId,
                                                       const std::string& password, bool change,
                                                       const std::string& newPassword,
                                                       int clientType) const;
    // A session that neither connects nor logs on (see CQuivClient).
    [[nodiscard]] std::unique_ptr<CQuivClient> ConnectBypassLogon(const std::string& userId) const;

private:
    std::string name_;
    std::string dbConnect_;
    CQuivTCPIPConnection address_;
};

} // namespace qvlink
