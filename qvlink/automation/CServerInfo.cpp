/*
 * Holds an editable copy of a server registration and writes it back through the Client it was
 * bound to. The property setters change only the local copy and accept any value. Add and Update
 * both run through Save, which checks the client and the ports, converts the texts and then calls
 * the one client method that differs between them.
 */
#include "qvlink/automation/CServerInfo.h"

#include "qvlink/automation/CClient.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

// Registrations hold 16-bit ports. A value outside them is refused rather than cut to
// its low 16 bits, which would register a different port than the one typed; port 0
// reaches no server.
bool isPort(std::int32_t value)
{
    // For example 65535 passes, while 70000 is refused; its low 16 bits would have been port 4464.
    return value >= 1 && value <= 0xFFFF;
}

// Each call makes a fresh string and detaches it from its wrapper, so the caller owns the result
// and must free it; name_ and address_ keep their own copies.
HRESULT copyString(const com::Bstr& held, BSTR* result)
{
    if (!result) return win::E_POINTER;
    *result = com::Bstr::copyOf(held.get()).detach();
    return win::S_OK;
}

HRESULT copyPort(std::int32_t held, std::int32_t* result)
{
    if (!result) return win::E_POINTER;
    *result = held;
    return win::S_OK;
}

} // namespace

// Defined here rather than in the header because the header only forward-declares CClient, and
// releasing the ComPtr needs the complete type.
CServerInfo::CServerInfo() = default;
CServerInfo::~CServerInfo() = default;

// Sets the client only. On a new object both ports are still 0, so Save refuses it until both have
// been set.
void CServerInfo::Bind(com::ComPtr<CClient> client)
{
    client_ = std::move(client);
}

void CServerInfo::Bind(com::ComPtr<CClient> client, std::string_view name, std::string_view address,
                       std::int32_t logonServerPort, std::int32_t reportServerPort)
{
    client_ = std::move(client);
    name_ = com::Bstr::fromAnsi(name);
    address_ = com::Bstr::fromAnsi(address);
    logonServerPort_ = logonServerPort;
    reportServerPort_ = reportServerPort;
}

HRESULT CServerInfo::get_Name(BSTR* name)
{
    return com::guardedMember(CLSID_ServerInfo, [&] { return copyString(name_, name); });
}

HRESULT CServerInfo::put_Name(BSTR name)
{
    return com::guardedMember(CLSID_ServerInfo, [&] {
        name_ = com::Bstr::copyOf(name);
        return win::S_OK;
    });
}

HRESULT CServerInfo::get_Address(BSTR* address)
{
    return com::guardedMember(CLSID_ServerInfo, [&] { return copyString(address_, address); });
}

HRESULT CServerInfo::put_Address(BSTR address)
{
    return com::guardedMember(CLSID_ServerInfo, [&] {
        address_ = com::Bstr::copyOf(address);
        return win::S_OK;
    });
}

HRESULT CServerInfo::get_LogonServerPort(std::int32_t* port)
{
    return copyPort(logonServerPort_, port);
}

HRESULT CServerInfo::put_LogonServerPort(std::int32_t port)
{
    // Stored unchecked: a value such as 70000 is accepted here and first shows up as a failed
    // status from Add or Update.
    logonServerPort_ = port;
    return win::S_OK;
}

HRESULT CServerInfo::get_ReportServerPort(std::int32_t* port)
{
    return copyPort(reportServerPort_, port);
}

HRESULT CServerInfo::put_ReportServerPort(std::int32_t port)
{
    reportServerPort_ = port;
    return win::S_OK;
}

template <class Write> HRESULT CServerInfo::Save(std::int32_t* pstat, Write&& write)
{
    return istatMember(CLSID_ServerInfo, pstat, kIstatFailed, [&]() -> HRESULT {
        // A missing client or a bad port returns S_OK with the failure status, and nothing reaches
        // the client.
        if (!client_ || !isPort(logonServerPort_) || !isPort(reportServerPort_)) return win::S_OK;
        if (write(*client_, ansiOf(name_.get()), ansiOf(address_.get())) == 1) *pstat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CServerInfo::Add(std::int32_t* pstat)
{
    return Save(pstat, [&](CClient& client, const std::string& name, const std::string& address) {
        // The client takes the report port before the logon port, the reverse of Bind. Both are
        // plain integers, so the compiler would not notice a swap.
        return client.AddRegistration(name, address, reportServerPort_, logonServerPort_);
    });
}

HRESULT CServerInfo::Update(std::int32_t* pstat)
{
    // The same port order applies here as in Add.
    return Save(pstat, [&](CClient& client, const std::string& name, const std::string& address) {
        return client.UpdateRegistration(name, address, reportServerPort_, logonServerPort_);
    });
}

} // namespace qvlink
