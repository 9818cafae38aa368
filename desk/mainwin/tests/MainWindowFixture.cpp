#include "desk/mainwin/tests/MainWindowFixture.h"

#include "desk/logon/tests/ClientStub.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace desk::test {

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;

// Only the members a window reads of a logon; the rest are not implemented.
class FakeLogon : public ClientStub<FakeLogon> {
public:
    FakeLogon(QString user, std::int32_t level) : user_(std::move(user)), level_(level) {}

    HRESULT get_AuthorityLevel(std::int32_t* level) override
    {
        *level = level_;
        return win::S_OK;
    }
    HRESULT get_UserName(BSTR* name) override
    {
        *name = com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(user_.utf16()),
                                              static_cast<std::size_t>(user_.size())))
                    .detach();
        return win::S_OK;
    }
    HRESULT get_Department(BSTR* department) override
    {
        *department = com::Bstr(u"ACCOUNTS").detach();
        return win::S_OK;
    }

    // Index definitions, master indexes and import profiles.

private:
    QString user_;
    std::int32_t level_;
};

com::Bstr bstr(const QString& text)
{
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

com::ComPtr<qvlink::IClient> newClient()
{
    com::ComPtr<qvlink::IClient> client;
    EXPECT_EQ(com::CoCreateInstance(qvlink::CLSID_Client, client), win::S_OK);
    return client;
}

} // namespace

com::ComPtr<qvlink::IClient> fakeLogon(const QString& user, std::int32_t level)
{
    return com::makeObject<FakeLogon>(user, level).template as<qvlink::IClient>();
}

MainWindowTest::MainWindowTest()
{
    registerLibrary(QVLINK_LIBRARY_PATH);
    registerLibrary(QVSASH_LIBRARY_PATH);
    win::RegKey machine;
    EXPECT_EQ(machine.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32"),
              win::ERROR_SUCCESS);
    EXPECT_EQ(machine.setString("CacheRes", cache_.path()), win::ERROR_SUCCESS);
}

MainWindowTest::~MainWindowTest()
{
    // Windows that closed themselves go now, while the registry is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowTest::registerLibrary(const char* path)
{
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << path;
    auto registerServer =
        reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    EXPECT_EQ(registerServer(), win::S_OK);
    ::dlclose(library);
}

void MainWindowTest::unregisterLibrary(const char* path)
{
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    auto unregister = reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllUnregisterServer"));
    ASSERT_NE(unregister, nullptr);
    EXPECT_EQ(unregister(), win::S_OK);
    ::dlclose(library);
}

std::int32_t MainWindowTest::addServer(const QString& name)
{
    const auto client = newClient();
    if (!client) return -100;
    com::Variant created;
    std::int32_t istat = -1;
    if (client->CreateServerInfo(&created, &istat) != win::S_OK || istat != 0) return -101;
    com::ComPtr<qvlink::IServerInfo> info;
    if (created.pdispVal->QueryInterface(com::uuidof<qvlink::IServerInfo>(), info.outVoid()) !=
            win::S_OK ||
        info->put_Name(bstr(name).get()) != win::S_OK ||
        info->put_Address(com::Bstr(u"127.0.0.1").get()) != win::S_OK ||
        info->put_LogonServerPort(47110) != win::S_OK ||
        info->put_ReportServerPort(47111) != win::S_OK || info->Add(&istat) != win::S_OK)
        return -102;
    return istat;
}

void MainWindowTest::registerServer(const QString& name)
{
    ASSERT_EQ(addServer(name), 0) << name.toStdString();
}

void MainWindowTest::removeServer(const QString& name)
{
    const auto client = newClient();
    ASSERT_TRUE(client);
    std::int32_t istat = -1;
    ASSERT_EQ(client->RemoveServer(bstr(name).get(), &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
}

std::unique_ptr<frmReportSelMain> MainWindowTest::load()
{
    return std::make_unique<frmReportSelMain>();
}

} // namespace desk::test
