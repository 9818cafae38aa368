/*
 * Adds and removes QvLink server registrations for tests, through a COM client created anew for
 * each call. addServer hands its status back so the caller can judge it, while the other two
 * functions turn a bad status into a gtest failure.
 */
#include "desk/common/tests/ServerRegistrations.h"

#include "desk/server/AutomationText.h"
#include "platform/com/Activation.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

namespace desk::test {

namespace {

com::ComPtr<qvlink::IClient> newClient()
{
    com::ComPtr<qvlink::IClient> client;
    // EXPECT, as gtest's ASSERT macros need a function returning void; callers must therefore
    // check the pointer.
    EXPECT_EQ(com::CoCreateInstance(qvlink::CLSID_Client, client), win::S_OK);
    return client;
}

} // namespace

std::int32_t addServer(const QString& name, std::uint16_t logonPort, std::uint16_t reportPort)
{
    const auto client = newClient();
    if (!client) return -100;
    com::Variant created;
    std::int32_t istat = -1;
    if (client->CreateServerInfo(&created, &istat) != win::S_OK || istat != 0) return -101;
    com::ComPtr<qvlink::IServerInfo> info;
    // The || chain stops at the first failure, so Add runs only once the name, address and both
    // ports are set.
    if (created.pdispVal->QueryInterface(com::uuidof<qvlink::IServerInfo>(), info.outVoid()) !=
            win::S_OK ||
        info->put_Name(toBstr(name).get()) != win::S_OK ||
        info->put_Address(toBstr(QStringLiteral("127.0.0.1")).get()) != win::S_OK ||
        info->put_LogonServerPort(logonPort) != win::S_OK ||
        info->put_ReportServerPort(reportPort) != win::S_OK || info->Add(&istat) != win::S_OK)
        return -102;
    return istat;
}

void registerServer(const QString& name, std::uint16_t logonPort, std::uint16_t reportPort)
{
    ASSERT_EQ(addServer(name, logonPort, reportPort), 0) << name.toStdString();
}

void removeServer(const QString& name)
{
    const auto client = newClient();
    ASSERT_TRUE(client);
    std::int32_t istat = -1;
    ASSERT_EQ(client->RemoveServer(toBstr(name).get(), &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
}

} // namespace desk::test
