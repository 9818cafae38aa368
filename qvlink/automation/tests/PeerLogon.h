#pragma once
// A Client logged on to a scripted peer registered as "PEER", whose first step answers the
// logon, for tests that hand-build what the server says after it.
#include "qvlink/automation/CClient.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qvtest {

// Logged on as CLERK; null (the test told why) when the logon failed.
inline com::ComPtr<qvlink::CClient> clerkOnPeer()
{
    com::ComPtr<qvlink::CClient> client = com::makeObject<qvlink::CClient>();
    std::int32_t istat = 9;
    const win::HRESULT hr = client->LogonLanClient(
        com::Bstr(u"PEER").get(), com::Bstr(u"CLERK").get(), com::Bstr(u"clerk1").get(),
        com::Variant::missing(), com::Variant::missing(), &istat);
    EXPECT_EQ(hr, win::S_OK);
    EXPECT_EQ(istat, 0);
    if (hr != win::S_OK || istat != 0) return nullptr;
    return client;
}

} // namespace qvtest
