/*
 * Reads the logged-on user's details from the held connection on every call and keeps no copy. A
 * failed call gives the same empty text or 0 as being logged off.
 */
#include "desk/logon/clsServer.h"

#include "platform/com/Bstr.h"

namespace desk {

namespace {

QString toQString(const com::Bstr& text)
{
    const std::u16string_view view = text.view();
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

QString clsServer::userID() const
{
    com::Bstr name;
    // LoggedOn comes first so that a null connection is not dereferenced.
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_UserName(name.out()))) return {};
    return toQString(name);
}

std::int16_t clsServer::AuthorityLevel() const
{
    std::int32_t level = 0;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_AuthorityLevel(&level))) return 0;
    return static_cast<std::int16_t>(level);
}

QString clsServer::Department() const
{
    com::Bstr department;
    if (!LoggedOn() || win::FAILED(ServerConnection_->get_Department(department.out()))) return {};
    return toQString(department);
}

} // namespace desk
