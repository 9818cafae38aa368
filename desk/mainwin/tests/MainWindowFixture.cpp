#include "desk/mainwin/tests/MainWindowFixture.h"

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
class FakeLogon : public com::Object<FakeLogon, qvlink::IClient> {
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

    HRESULT OnStartPage(com::IUnknown*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstArchiveGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextArchiveGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstDepartment(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextDepartment(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSearchCriteria(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSecurityGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSupervisorGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSupervisorGroupName(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetSupervisorGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSupervisorGroup(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityGroup(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSupervisorGroup(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstSecurityField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextSecurityField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityField(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetSecurityField(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityField(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstSecurityFieldValue(const VARIANT&, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityFieldValue(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityFieldValue(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityFieldValue(BSTR, BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteSecurityFieldValue(BSTR, BSTR, BSTR, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSupervisedUser(BSTR, BSTR*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextSupervisedUser(BSTR*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT AssignSupervisor(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT UnassignSupervisor(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSecurityIndex(BSTR, BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstSecurityIndexInfo(BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextSecurityIndexInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteSecurityIndex(BSTR, BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetSecurityIndex(BSTR, BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetCIDInfoUser(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                           std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetCIDInfoReport(BSTR, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                             std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetCIDScript(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetGenDefaultCmdSecurity(VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetGenDefaultCmdSecurity(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetUserDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetUserDefaultCmdSecurity(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetProfileDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetProfileDefaultCmdSecurity(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SetUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteUserDefaultCmdSecurity(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteProfileDefaultCmdSecurity(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportProfileForUser(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextReportProfileForUser(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteUserRptProfileCmdSecurity(BSTR, BSTR, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT IsClientLocal(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetRemoteGenDefaultCmdSecurity(VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteUserDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteProfileDefaultCmdSecurity(BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetRemoteUserRptProfileCmdSecurity(BSTR, BSTR, VARIANT*, BSTR*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT OnEndPage() override { return win::E_NOTIMPL; }
    HRESULT Logon(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstServer(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextServer(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_PassWord(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT ChangePassword(BSTR, BSTR, BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT RemoveServer(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ServerAddress(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_LogonServerPort(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ReportServerPort(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ServerName(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT GetServerInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateServerInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstGroup(VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstVersion(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextVersion(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT OpenReport(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstReportProfile(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextReportProfile(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstUserID(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextUserID(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastVersion(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevVersion(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstImportFileName(BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextImportFileName(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Index definitions, master indexes and import profiles.
    HRESULT GetFirstIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetMasterIndexDef(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstMasterMatch(BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextMasterMatch(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterMatch(BSTR, BSTR, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevMasterMatch(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetImportProfile(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GoToVersion(BSTR, std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetLastGroup(VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevGroup(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastReportProfile(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevReportProfile(VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GoToGroup(BSTR, VARIANT*, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GoToReportProfile(BSTR, BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT LogonLanClient(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT LogonWebClient(BSTR, BSTR, BSTR, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT ChannelConnect(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_ClientID(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_ClientID(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_ShowLogon(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetUserProfile(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateUserProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteUserProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetImageMapping(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT InsertReportGroup(BSTR, BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteReportGroup(BSTR, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteReportProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteReportVersion(BSTR, std::int32_t, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT DeleteImportProfile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateImportProfile(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportDefinition(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateReportDefinition(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateMasterIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteMasterIndexDef(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT FileExists(BSTR, std::int32_t, std::int32_t*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT ImportFile(BSTR, BSTR, BSTR, std::int32_t, const VARIANT&, const VARIANT&,
                       std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstMasterIndexData(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextMasterIndexData(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastMasterIndexData(BSTR, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPrevMasterIndexData(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLogonDefaults(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateReportGroupInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GoToReportProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstUserProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextUserProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportGroupInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetUserProfileInfo(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT RecycleReport(BSTR, std::int32_t, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }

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
