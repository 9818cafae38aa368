#pragma once
// A Client logged on to the stand-in server with the ledger report (see
// ReportServerFixture.h), registered as "TEST", with a cache directory of its own, and
// the helpers the version and export template tests share.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/tests/LastErrorText.h"
#include "qvlink/automation/tests/ServerFixture.h"

#include "platform/com/ErrorInfo.h"
#include "platform/win/Registry.h"
#include "qvlink/core/tests/ReportServerFixture.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

// A string an automation member handed back, as ANSI text.
inline std::string ansiText(com::BSTR b)
{
    return com::Bstr::copyOf(b).toAnsi();
}

// The interface `I` of the object an out VARIANT holds; null when it holds none.
template <class I> com::ComPtr<I> objectIn(const com::VARIANT& v)
{
    com::ComPtr<I> object;
    if (v.vt == com::VT_DISPATCH && v.pdispVal)
        v.pdispVal->QueryInterface(I::kIid, object.outVoid());
    return object;
}

class VersionTest : public ReportServerTest {
protected:
    void SetUp() override { start(testserver::parseCatalogue(ledgerCatalogue())); }
    void start(testserver::Catalogue catalogue, const char16_t* user = u"CLERK",
               const char16_t* password = u"clerk1")
    {
        server = std::make_unique<testserver::TestServer>(std::move(catalogue));
        // The Client's logon is the only one, so that connections can be counted.
        server->start();
        registerServer("SERVER1", "TEST", "127.0.0.1", server->logonPort(), server->reportPort());
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        ASSERT_EQ(key.setString("CacheRes", cache.path()), 0);
        client = com::makeObject<qvlink::CClient>();
        std::int32_t istat = 9;
        ASSERT_EQ(client->LogonLanClient(com::Bstr(u"TEST").get(), com::Bstr(user).get(),
                                         com::Bstr(password).get(), com::Variant::missing(),
                                         com::Variant::missing(), &istat),
                  win::S_OK);
        ASSERT_EQ(istat, 0);
    }
    // Version `number` of LEDGER opened through the Client; null when refused.
    com::ComPtr<qvlink::IReportVersion> openVersion(std::int32_t number = 1)
    {
        com::Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(client->OpenReport(com::Bstr(u"LEDGER").get(), number, &out, &istat), win::S_OK);
        if (istat != 0) return nullptr;
        return objectIn<qvlink::IReportVersion>(out);
    }
    std::size_t countReport(std::uint8_t opcode) const
    {
        std::size_t n = 0;
        for (auto op : reportOpcodes())
            n += op == opcode ? 1 : 0;
        return n;
    }

    TempRegistry registry;
    TempDir cache;
    com::ComPtr<qvlink::CClient> client;
};

} // namespace qvtest
