/*
 * Lends a script the logon's connection and converts text both ways.
 */
#include "desk/server/SearchScriptObjects.h"

#include "desk/server/AutomationText.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

win::HRESULT logonConnectionForScript(const clsServer& server, com::IDispatch** connection)
{
    *connection = nullptr;
    // Logged off, the caller gets S_OK with the pointer nulled above. Otherwise QueryInterface
    // adds a reference that the caller must release.
    if (qvlink::IClient* client = server.ServerConnection())
        return client->QueryInterface(com::IID_IDispatch, reinterpret_cast<void**>(connection));
    return win::S_OK;
}

com::Bstr scriptText(const QString& text)
{
    return toBstr(text);
}

QString scriptTextOf(const com::VARIANT& value)
{
    return textOf(value);
}

} // namespace desk
