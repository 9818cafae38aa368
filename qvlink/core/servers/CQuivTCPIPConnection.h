#pragma once
// Where a server is reached: its host (a dotted IPv4 address or a name), the
// report-server port and the logon port.
#include <cstdint>
#include <string>

namespace qvlink {

class CQuivTCPIPConnection {
public:
    CQuivTCPIPConnection() = default;
    CQuivTCPIPConnection(std::string host, std::uint16_t reportServerPort,
                         std::uint16_t logonServerPort)
        : host_(std::move(host)), reportPort_(reportServerPort), logonPort_(logonServerPort)
    {
    }

    const std::string& HostName() const { return host_; }
    void HostName(std::string host) { host_ = std::move(host); }
    std::uint16_t ReportServerPort() const { return reportPort_; }
    void ReportServerPort(std::uint16_t port) { reportPort_ = port; }
    std::uint16_t LogonServerPort() const { return logonPort_; }
    void LogonServerPort(std::uint16_t port) { logonPort_ = port; }

private:
    std::string host_;
    std::uint16_t reportPort_ = 0;
    std::uint16_t logonPort_ = 0;
};

} // namespace qvlink
