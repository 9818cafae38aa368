/*
 * Exposes the logon defaults for reading and change, and saves them through the session. Bind
 * supplies both session and defaults. The property members go through Get and Put and touch only
 * the copy in memory; Save then sends the whole set at once, so changes not followed by Save do
 * not reach the server.
 */
#include "qvlink/automation/CLogonDefaults.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kDefaults{CLSID_LogonDefaults, IID_ILogonDefaults};

} // namespace

// Takes ownership of the defaults and replaces whatever was bound before. Either argument may be
// empty, which is why the members check for themselves.
void CLogonDefaults::Bind(SessionRef session, std::unique_ptr<CQuivLgnDefaults> defaults)
{
    session_ = std::move(session);
    defaults_ = std::move(defaults);
}

// A null pointer is reported before missing defaults. Without defaults this fails with E_FAIL and
// leaves *value as it was, rather than answering 0.
HRESULT CLogonDefaults::Get(std::int32_t* value, Getter get) const
{
    if (!value) return win::E_POINTER;
    if (!defaults_) return win::E_FAIL;
    *value = (defaults_.get()->*get)();
    return win::S_OK;
}

HRESULT CLogonDefaults::Put(std::int32_t value, Setter set)
{
    if (!defaults_) return win::E_FAIL;
    (defaults_.get()->*set)(value);
    return win::S_OK;
}

HRESULT CLogonDefaults::get_PasswordMinLength(std::int32_t* value)
{
    // Reader and writer share one name in the record; the Getter parameter type picks the reader
    // here, and Setter picks the writer in the put members.
    return Get(value, &CQuivLgnDefaults::PasswordMinLength);
}

HRESULT CLogonDefaults::put_PasswordMinLength(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::PasswordMinLength);
}

HRESULT CLogonDefaults::get_PasswordDuration(std::int32_t* value)
{
    return Get(value, &CQuivLgnDefaults::PasswordDuration);
}

HRESULT CLogonDefaults::put_PasswordDuration(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::PasswordDuration);
}

HRESULT CLogonDefaults::get_PasswordNeverExpires(std::int32_t* value)
{
    return Get(value, &CQuivLgnDefaults::PasswordNeverExpires);
}

HRESULT CLogonDefaults::put_PasswordNeverExpires(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::PasswordNeverExpires);
}

HRESULT CLogonDefaults::get_IdleLogoffTime(std::int32_t* value)
{
    return Get(value, &CQuivLgnDefaults::IdleLogoffTime);
}

HRESULT CLogonDefaults::put_IdleLogoffTime(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::IdleLogoffTime);
}

HRESULT CLogonDefaults::get_LogonAttempts(std::int32_t* value)
{
    return Get(value, &CQuivLgnDefaults::LogonAttempts);
}

HRESULT CLogonDefaults::put_LogonAttempts(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::LogonAttempts);
}

HRESULT CLogonDefaults::get_UserIdAsPassword(std::int32_t* value)
{
    return Get(value, &CQuivLgnDefaults::UserIdAsPassword);
}

HRESULT CLogonDefaults::put_UserIdAsPassword(std::int32_t value)
{
    return Put(value, &CQuivLgnDefaults::UserIdAsPassword);
}

HRESULT CLogonDefaults::Save(std::int32_t* istat)
{
    return istatMember(CLSID_LogonDefaults, istat, kIstatFailed, [&] {
        // Made by CLSID it has neither defaults nor a session: nothing to send.
        if (!session_ || !defaults_) return win::S_OK;
        // The check above must come first, since both session_ and defaults_ are dereferenced
        // here.
        return storeAnswer(
            kDefaults, *session_,
            [&] { return acceptedStatus(session_->SaveLogonDefaults(*defaults_)); }, istat);
    });
}

} // namespace qvlink
