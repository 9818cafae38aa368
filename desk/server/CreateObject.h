#pragma once
// Creating QvLink's objects from the registry, with the error number and description a
// failure is reported with.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace desk {

struct CreateError {
    std::int32_t Number = 0;
    QString Description;
};

// A new Client; nothing when it was created, else why not. A class that is not registered
// or whose library cannot be loaded is error 429, "ActiveX component can't create object";
// any other failure is its HRESULT with the error information the library left. The first
// Client connects QvLink's message boxes to the program's message-box service.
[[nodiscard]] std::optional<CreateError> CreateClient(com::ComPtr<qvlink::IClient>& client);

// How CreateClient makes a Client; tests put in their own and get the previous one back
// (an empty factory is the registry's).
using ClientFactory =
    std::function<std::optional<CreateError>(com::ComPtr<qvlink::IClient>& client)>;
ClientFactory SetClientFactory(ClientFactory factory);

} // namespace desk
