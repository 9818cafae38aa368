#pragma once
// What the custom index window lends its script of the logon: the logon's connection, on
// which the script runs the custom-match queries, and text to and from the script's values
// as the desk converts it for QvLink.
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

namespace desk {

class clsServer;

// The logon's connection as the script reaches it, in `connection`; nothing while logged off.
// The result is the connection's answer when asked for its dispatch interface.
[[nodiscard]] win::HRESULT logonConnectionForScript(const clsServer& server,
                                                    com::IDispatch** connection);

// A text handed to the script.
[[nodiscard]] com::Bstr scriptText(const QString& text);
// A value the script handed, as text; "" when it has none that converts.
[[nodiscard]] QString scriptTextOf(const com::VARIANT& value);

} // namespace desk
