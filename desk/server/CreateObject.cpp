/*
 * Makes a Client through the factory in the shared slot when one is set, otherwise by COM
 * activation, and turns a failed activation into an error number and text. A successful activation
 * also hands showLibraryBox to the loaded library, once per process, so that its boxes go through
 * ui::MsgBox.
 */
#include "desk/server/CreateObject.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/CodePage.h"
#include "qvlink/automation/HostHooks.h"

#include <mutex>
#include <utility>
#include "qvlink/automation/QvLinkLib.h"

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
    // GetErrorInfo answers S_FALSE, itself a success code, when the thread has no error object,
    // hence the exact S_OK test. It also clears the object, so its description can be fetched only
    // once.
    if (com::GetErrorInfo(0, info.out()) == win::S_OK && info &&
        win::SUCCEEDED(info->GetDescription(description.out())) && description.length() > 0) {
        const std::u16string_view text = description.view();
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }
    return QStringLiteral("Automation error");
}

int showLibraryBox(const char* ansiText, int style)
{
    const std::u16string text = win::ansiToUtf16(ansiText ? ansiText : "");
    return ui::MsgBox(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), style);
}

// QvLink shows its few boxes through the host: once its library is loaded for a Client,
// the hook is connected to the message-box service. The library stays loaded for the rest
// of the process, as the automation layer keeps every library it loads.
void connectQvLink()
{
    // The flag is spent even when the export is not found, so later Clients do not look for it
    // again.
    static std::once_flag connected;
    std::call_once(connected, [] {
        if (auto set = reinterpret_cast<decltype(&QvLinkSetMessageBoxHook)>(
                com::LoadedClassSymbol(qvlink::CLSID_Client, qvlink::kSetMessageBoxHookExport)))
            set(&showLibraryBox);
    });
}

ClientFactory& factorySlot()
{
    static ClientFactory factory;
    return factory;
}

} // namespace

ClientFactory SetClientFactory(ClientFactory factory)
{
    return std::exchange(factorySlot(), std::move(factory));
}

std::optional<CreateError> CreateClient(com::ComPtr<qvlink::IClient>& client)
{
    client.reset();
    // A factory's answer is returned as it stands: neither the hook nor the error mapping below
    // applies to it.
    if (const ClientFactory& factory = factorySlot()) return factory(client);
    const com::HRESULT hr = com::CoCreateInstance(qvlink::CLSID_Client, client);
    if (win::SUCCEEDED(hr) && client) {
        connectQvLink();
        return std::nullopt;
    }
    client.reset();
    if (cannotCreate(hr))
        return CreateError{429, QStringLiteral("ActiveX component can't create object")};
    // The cast keeps the bits, so 0x80004005 is reported as -2147467259.
    return CreateError{static_cast<std::int32_t>(hr), errorDescription()};
}

} // namespace desk
