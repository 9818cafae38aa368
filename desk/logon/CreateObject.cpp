/*
 * Creates the client library's COM object and turns a failure into a number and a text.
 * CreateClient gives back nothing on success; on failure it leaves the caller's pointer empty.
 */
#include "desk/logon/CreateObject.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

namespace desk {

namespace {

bool cannotCreate(com::HRESULT hr)
{
    return hr == win::REGDB_E_CLASSNOTREG || hr == win::CO_E_DLLNOTFOUND ||
           hr == win::CO_E_ERRORINDLL || hr == win::CLASS_E_CLASSNOTAVAILABLE;
}

QString errorDescription()
{
    com::ComPtr<com::IErrorInfo> info;
    com::Bstr description;
    // GetErrorInfo answers S_FALSE, itself a success code, when no error object is set, so the
    // test is for S_OK exactly.
    if (com::GetErrorInfo(0, info.out()) == win::S_OK && info &&
        win::SUCCEEDED(info->GetDescription(description.out())) && description.length() > 0) {
        const std::u16string_view text = description.view();
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }
    return QStringLiteral("Automation error");
}

} // namespace

std::optional<CreateError> CreateClient(com::ComPtr<qvlink::IClient>& client)
{
    client.reset();
    const com::HRESULT hr = com::CoCreateInstance(qvlink::CLSID_Client, client);
    if (win::SUCCEEDED(hr) && client) return std::nullopt;
    client.reset();
    if (cannotCreate(hr))
        return CreateError{429, QStringLiteral("ActiveX component can't create object")};
    // The HRESULT is reported as a signed number: 0x80070005 becomes -2147024891.
    return CreateError{static_cast<std::int32_t>(hr), errorDescription()};
}

} // namespace desk
