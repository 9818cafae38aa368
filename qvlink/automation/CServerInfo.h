#pragma once
// ServerInfo: copies of one server registration that the registration dialogs edit and
// then add or update through the Client that made the object.
#include "qvlink/automation/QvLinkClient.h"

#include "platform/com/Bstr.h"
#include "platform/com/Object.h"

namespace qvlink {

class CClient;

class CServerInfo
    : public com::Object<CServerInfo, IServerInfo, com::SupportErrorInfoFor<IServerInfo>> {
public:
    CServerInfo();
    ~CServerInfo() override;

    // Binds the object to its Client and, from GetServerInfo, to a registration's values.
    void Bind(com::ComPtr<CClient> client);
    void Bind(com::ComPtr<CClient> client, std::string_view name, std::string_view address,
              std::int32_t logonServerPort, std::int32_t reportServerPort);

    HRESULT get_Name(BSTR* name) override;
    HRESULT put_Name(BSTR name) override;
    HRESULT get_Address(BSTR* address) override;
    HRESULT put_Address(BSTR address) override;
    HRESULT get_LogonServerPort(std::int32_t* port) override;
    HRESULT put_LogonServerPort(std::int32_t port) override;
    HRESULT get_ReportServerPort(std::int32_t* port) override;
    HRESULT put_ReportServerPort(std::int32_t port) override;
    HRESULT Update(std::int32_t* pstat) override;
    HRESULT Add(std::int32_t* pstat) override;

private:
    template <class Write> HRESULT Save(std::int32_t* pstat, Write&& write);

    com::ComPtr<CClient> client_;
    com::Bstr name_{u""};
    com::Bstr address_{u""};
    std::int32_t logonServerPort_ = 0;
    std::int32_t reportServerPort_ = 0;
};

} // namespace qvlink
