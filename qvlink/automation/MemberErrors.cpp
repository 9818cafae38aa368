#include "qvlink/automation/MemberErrors.h"

#include "platform/com/ErrorInfo.h"

#include <string>

namespace qvlink {

com::HRESULT raise(const ObjectIdentity& who, const MemberError& error)
{
    return com::reportError(who.clsid, error.text, error.resource ? who.iid : com::GUID_NULL,
                            error.hr, static_cast<com::DWORD>(error.code));
}

com::HRESULT raiseRefused(const ObjectIdentity& who, const MemberError& error, int status)
{
    const std::string text = std::string(error.text) + " (status " + std::to_string(status) + ")";
    return com::reportError(who.clsid, text, error.resource ? who.iid : com::GUID_NULL, error.hr,
                            static_cast<com::DWORD>(error.code));
}

} // namespace qvlink
