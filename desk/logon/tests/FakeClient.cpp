#include "desk/logon/tests/FakeClient.h"

#include "desk/logon/tests/ClientStub.h"
#include "platform/com/Variant.h"

namespace desk::test {

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;

QString text(BSTR value)
{
    const std::u16string_view view = com::bstrView(value);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

QString variantText(const VARIANT& value)
{
    com::Variant copy(value);
    if (value.vt == com::VT_EMPTY || value.vt == com::VT_ERROR) return {};
    if (win::FAILED(copy.changeType(com::VT_BSTR))) return {};
    return text(copy.bstrVal);
}

BSTR out(const QString& value)
{
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                                         static_cast<std::size_t>(value.size())))
        .detach();
}

class FakeClient : public ClientStub<FakeClient> {
public:
    explicit FakeClient(std::shared_ptr<FakeLogonScript> script) : script_(std::move(script))
    {
        ++script_->clientsMade;
        ++script_->clientsAlive;
    }
    ~FakeClient() { --script_->clientsAlive; }

    HRESULT LogonLanClient(BSTR server, BSTR user, BSTR password, const VARIANT& change,
                           const VARIANT& newPassword, std::int32_t* istat) override
    {
        if (script_->failWith) return script_->failWith;
        LogonCall call{text(server), text(user), text(password), variantText(newPassword),
                       change.vt == com::VT_BOOL && change.boolVal != 0};
        script_->calls.push_back(call);
        *istat = 0;
        if (!script_->statuses.empty()) {
            *istat = script_->statuses.front();
            script_->statuses.pop_front();
        }
        if (*istat == 0) user_ = call.user;
        return win::S_OK;
    }
    HRESULT get_AuthorityLevel(std::int32_t* level) override
    {
        *level = script_->level;
        return win::S_OK;
    }
    HRESULT get_UserName(BSTR* name) override
    {
        *name = out(user_);
        return win::S_OK;
    }
    HRESULT get_Department(BSTR* department) override
    {
        *department = out(QStringLiteral("ACCOUNTS"));
        return win::S_OK;
    }
    HRESULT get_ServerAddress(BSTR* address) override
    {
        *address = out(QStringLiteral("127.0.0.1"));
        return win::S_OK;
    }
    HRESULT get_LogonServerPort(std::int32_t* port) override
    {
        *port = 5559;
        return win::S_OK;
    }
    HRESULT get_ReportServerPort(std::int32_t* port) override
    {
        *port = 5557;
        return win::S_OK;
    }
    HRESULT get_ShowLogon(std::int32_t* show) override
    {
        *show = 1;
        return win::S_OK;
    }
    HRESULT ChannelConnect(BSTR, BSTR, std::int32_t* istat) override
    {
        if (script_->failWith) return script_->failWith;
        *istat = script_->channelStatus;
        return win::S_OK;
    }
    HRESULT put_ClientID(std::int32_t id) override
    {
        script_->clientIds.push_back(id);
        return win::S_OK;
    }
    HRESULT OpenReport(BSTR, std::int32_t, VARIANT* report, std::int32_t* istat) override
    {
        *istat = script_->openStatus;
        if (*istat == 0) {
            com::Variant object(static_cast<com::IDispatch*>(this));
            (void)object.detach(report);
        }
        return win::S_OK;
    }

private:
    std::shared_ptr<FakeLogonScript> script_;
    QString user_;
};

} // namespace

com::ComPtr<qvlink::IClient> makeFakeClient(std::shared_ptr<FakeLogonScript> script)
{
    return com::makeObject<FakeClient>(std::move(script)).template as<qvlink::IClient>();
}

} // namespace desk::test
