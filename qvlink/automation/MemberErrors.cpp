/*
 * Passes a MemberError to com::reportError; kNotSent, for instance, goes out with GUID_NULL and
 * help context 4.
 */
#include "qvlink/automation/MemberErrors.h"

#include "platform/com/ErrorInfo.h"

namespace qvlink {

com::HRESULT raise(const ObjectIdentity& who, const MemberError& error)
{
    return com::reportError(who.clsid, error.text, error.resource ? who.iid : com::GUID_NULL,
                            error.hr, static_cast<com::DWORD>(error.code));
}

} // namespace qvlink
