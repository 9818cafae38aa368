#pragma once
// The two ports a Quivra server listens on.
#include <string_view>

namespace testserver {

enum class Port { Logon, Report };

constexpr std::string_view portName(Port port)
{
    return port == Port::Logon ? "logon port" : "report-server port";
}

} // namespace testserver
