/*
 * Puts a CQuivLgnDefaults record behind plain 32-bit number properties of a COM object. Two
 * private helpers take a pointer to one of the record's getters or setters, so a property only has
 * to name the record member it stands for. Bind supplies the record together with the session, and
 * Save answers with a status number besides its HRESULT.
 */
#pragma once
// LogonDefaults: the server-wide logon policy the Client fetched, carried between the
// server and the desktop program's logon policy dialog.
#include "qvlink/automation/QvLinkUsers.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"

#include <memory>

namespace qvlink {

class CLogonDefaults
    : public com::Object<CLogonDefaults, ILogonDefaults, com::SupportErrorInfoFor<ILogonDefaults>> {
public:
    // Binding again deletes the defaults held before.
    void Bind(SessionRef session, std::unique_ptr<CQuivLgnDefaults> defaults);

    HRESULT get_PasswordMinLength(std::int32_t* value) override;
    HRESULT put_PasswordMinLength(std::int32_t value) override;
    HRESULT get_PasswordDuration(std::int32_t* value) override;
    HRESULT put_PasswordDuration(std::int32_t value) override;
    HRESULT get_PasswordNeverExpires(std::int32_t* value) override;
    HRESULT put_PasswordNeverExpires(std::int32_t value) override;
    HRESULT get_IdleLogoffTime(std::int32_t* value) override;
    HRESULT put_IdleLogoffTime(std::int32_t value) override;
    HRESULT get_LogonAttempts(std::int32_t* value) override;
    HRESULT put_LogonAttempts(std::int32_t value) override;
    HRESULT get_UserIdAsPassword(std::int32_t* value) override;
    HRESULT put_UserIdAsPassword(std::int32_t value) override;
    HRESULT Save(std::int32_t* istat) override;

private:
    using Getter = std::int32_t (CQuivLgnDefaults::*)() const;
    using Setter = void (CQuivLgnDefaults::*)(std::int32_t);
    // The pointer type fixes what can be passed: a const record member without arguments that
    // returns std::int32_t.
    HRESULT Get(std::int32_t* value, Getter get) const;
    HRESULT Put(std::int32_t value, Setter set);

    SessionRef session_;
    // Sole owner of the record, so a pointer to it must not be kept past the next Bind.
    std::unique_ptr<CQuivLgnDefaults> defaults_;
};

} // namespace qvlink
