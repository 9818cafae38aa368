#include "desk/search/ScriptServer.h"

#include "desk/server/clsServer.h"
#include "desk/search/CustomIndexObjects.h"
#include "desk/server/SearchScriptObjects.h"
#include "platform/script/AllowListDispatch.h"

namespace desk {

namespace {

// The server's members, read when the script asks, so a logoff in between shows.
class ServerObject : public com::Object<ServerObject, ILentObject> {
public:
    explicit ServerObject(std::shared_ptr<clsServer> server) : server_(std::move(server)) {}

    HRESULT get_Name(BSTR* name)
    {
        *name = scriptText(server_->Name()).detach();
        return win::S_OK;
    }
    HRESULT get_userID(BSTR* user)
    {
        *user = scriptText(server_->userID()).detach();
        return win::S_OK;
    }
    // Nothing while logged off, as the server object gives it.
    HRESULT get_ServerConnection(com::IDispatch** connection)
    {
        return logonConnectionForScript(*server_, connection);
    }

private:
    std::shared_ptr<clsServer> server_;
};

QV_DISPATCH_TABLE(ServerObject, com::propget<&ServerObject::get_Name>(1, "Name"),
                  com::propget<&ServerObject::get_userID>(2, "userID"),
                  com::propget<&ServerObject::get_ServerConnection>(3, "ServerConnection"))

std::shared_ptr<const script::AllowList> serverAllowList()
{
    // The short and the long form of the two custom-match queries, nothing else.
    static const auto connection = std::make_shared<const script::AllowList>(
        script::AllowList{{{u"GetFirstCustomMatch", nullptr},
                           {u"GetNextCustomMatch", nullptr},
                           {u"GetFirstCustomMatch2", nullptr},
                           {u"GetNextCustomMatch2", nullptr}}});
    static const auto server = std::make_shared<const script::AllowList>(script::AllowList{
        {{u"Name", nullptr}, {u"userID", nullptr}, {u"ServerConnection", connection}}});
    return server;
}

} // namespace

com::ComPtr<com::IDispatch> makeScriptServer(std::shared_ptr<clsServer> server)
{
    if (!server) return {};
    const com::ComPtr<ServerObject> object = com::makeObject<ServerObject>(std::move(server));
    return script::makeAllowListDispatch(object.get(), serverAllowList());
}

} // namespace desk
