#include "desk/logon/tests/FakeClient.h"

#include "desk/logon/tests/ClientStub.h"
#include "platform/com/Variant.h"

namespace desk::test {

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;

QString text(BSTR value)
{
    const std::u16string_view view = com::bstrView(value);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

QString variantText(const VARIANT& value)
{
    // The argument is const and belongs to the caller, so the conversion to BSTR is done on a
    // copy.
    com::Variant copy(value);
    // Automation passes an omitted optional argument as VT_ERROR, so a missing value and an empty
    // one both read as an empty string.
    if (value.vt == com::VT_EMPTY || value.vt == com::VT_ERROR) return {};
    if (win::FAILED(copy.changeType(com::VT_BSTR))) return {};
    return text(copy.bstrVal);
}

BSTR out(const QString& value)
{
    // The length is passed explicitly, so the text does not end at an embedded null. After detach
    // the caller owns the BSTR and has to free it.
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(value.utf16()),
                                         static_cast<std::size_t>(value.size())))
        .detach();
}

// Edits a copy of one registration; the put_ members change nothing in the script until Update or
// Add answers 0. Both store under the current name, creating or replacing the entry alike.
// Fetching "A", setting the name to "B" and calling Update therefore adds "B" and leaves "A" in
// place.
class FakeServerInfo : public com::Object<FakeServerInfo, qvlink::IServerInfo> {
public:
    FakeServerInfo(std::shared_ptr<FakeLogonScript> script, QString name,
                   FakeRegistration registration)
        : script_(std::move(script)), name_(std::move(name)), value_(std::move(registration))
    {
        // Goes through the member because the script parameter has already been moved from. The
        // destructor takes the count down again, so a test can check for 0 once the objects should
        // be released.
        ++script_->serverInfosAlive;
    }
    ~FakeServerInfo() { --script_->serverInfosAlive; }

    HRESULT get_Name(BSTR* name) override
    {
        *name = out(name_);
        return win::S_OK;
    }
    HRESULT put_Name(BSTR name) override
    {
        name_ = text(name);
        return win::S_OK;
    }
    HRESULT get_Address(BSTR* address) override
    {
        *address = out(value_.address);
        return win::S_OK;
    }
    HRESULT put_Address(BSTR address) override
    {
        value_.address = text(address);
        return win::S_OK;
    }
    HRESULT get_LogonServerPort(std::int32_t* port) override
    {
        *port = value_.logonPort;
        return win::S_OK;
    }
    HRESULT put_LogonServerPort(std::int32_t port) override
    {
        value_.logonPort = port;
        return win::S_OK;
    }
    HRESULT get_ReportServerPort(std::int32_t* port) override
    {
        *port = value_.reportPort;
        return win::S_OK;
    }
    HRESULT put_ReportServerPort(std::int32_t port) override
    {
        value_.reportPort = port;
        return win::S_OK;
    }
    HRESULT Update(std::int32_t* istat) override
    {
        *istat = script_->updateStatus;
        if (*istat == 0) script_->registrations[name_] = value_;
        return win::S_OK;
    }
    HRESULT Add(std::int32_t* istat) override
    {
        // Fails the call itself: istat is not written and nothing is stored, unlike a non-zero
        // addStatus, which arrives with S_OK.
        if (script_->addFailsWith) return script_->addFailsWith;
        *istat = script_->addStatus;
        if (*istat == 0) script_->registrations[name_] = value_;
        return win::S_OK;
    }

private:
    std::shared_ptr<FakeLogonScript> script_;
    QString name_;
    FakeRegistration value_;
};

// Holds the policy as it stood when the object was made. Save writes all six values, so an object
// fetched at duration 90 and saved after another stored 200 puts 90 back; a caller that wants to
// keep the 200 must fetch again first.
class FakeLogonDefaults : public com::Object<FakeLogonDefaults, qvlink::ILogonDefaults> {
public:
    explicit FakeLogonDefaults(std::shared_ptr<FakeLogonScript> script)
        : script_(std::move(script)), value_(script_->policy)
    {
    }

// Defines a get_/put_ pair over one field of the copy; (PasswordDuration, duration) gives
// get_PasswordDuration and put_PasswordDuration on value_.duration. No range is checked, so -1
// passes through unchanged.
#define QV_FAKE_POLICY_MEMBER(Name, field)                                                         \
    HRESULT get_##Name(std::int32_t* value) override                                               \
    {                                                                                              \
        *value = value_.field;                                                                     \
        return win::S_OK;                                                                          \
    }                                                                                              \
    HRESULT put_##Name(std::int32_t value) override                                                \
    {                                                                                              \
        value_.field = value;                                                                      \
        return win::S_OK;                                                                          \
    }
    QV_FAKE_POLICY_MEMBER(PasswordMinLength, minLength)
    QV_FAKE_POLICY_MEMBER(PasswordDuration, duration)
    QV_FAKE_POLICY_MEMBER(PasswordNeverExpires, neverExpires)
    QV_FAKE_POLICY_MEMBER(IdleLogoffTime, idleLogoff)
    QV_FAKE_POLICY_MEMBER(LogonAttempts, attempts)
    QV_FAKE_POLICY_MEMBER(UserIdAsPassword, userIdAsPassword)
#undef QV_FAKE_POLICY_MEMBER

    HRESULT Save(std::int32_t* istat) override
    {
        *istat = script_->saveStatus;
        // A refused save leaves both the policy and the history alone, so the size of saved counts
        // successful saves only.
        if (*istat == 0) {
            script_->policy = value_;
            script_->saved.push_back(value_);
        }
        return win::S_OK;
    }

private:
    // Must stay declared before value_: members are initialised in declaration order, and value_
    // is read through script_.
    std::shared_ptr<FakeLogonScript> script_;
    FakePolicy value_;
};

// Hands an object out in a VARIANT, as the Client's members do.
template <class T> void handOut(VARIANT* slot, const com::ComPtr<T>& object)
{
    // detach moves the variant's content into the slot, leaving the local variant nothing to
    // release.
    com::Variant value(static_cast<com::IDispatch*>(object.get()));
    (void)value.detach(slot);
}

class FakeClient : public ClientStub<FakeClient> {
public:
    explicit FakeClient(std::shared_ptr<FakeLogonScript> script) : script_(std::move(script))
    {
        // clientsMade only grows, while clientsAlive drops again in the destructor.
        ++script_->clientsMade;
        ++script_->clientsAlive;
    }
    ~FakeClient() { --script_->clientsAlive; }

    HRESULT LogonLanClient(BSTR server, BSTR user, BSTR password, const VARIANT& change,
                           const VARIANT& newPassword, std::int32_t* istat) override
    {
        // Comes before the recording, so a call failed this way adds nothing to calls and uses up
        // no queued status.
        if (script_->failWith) return script_->failWith;
        // The change flag counts only as a VT_BOOL; an integer 1 is recorded as false.
        LogonCall call{text(server), text(user), text(password), variantText(newPassword),
                       change.vt == com::VT_BOOL && change.boolVal != 0};
        script_->calls.push_back(call);
        *istat = 0;
        // With 5 and 0 queued, the first logon answers 5, the second 0, and later ones 0 from the
        // empty queue.
        if (!script_->statuses.empty()) {
            *istat = script_->statuses.front();
            script_->statuses.pop_front();
        }
        // A refused logon keeps the user of the last successful one, or an empty name if there was
        // none.
        if (*istat == 0) user_ = call.user;
        return win::S_OK;
    }
    HRESULT get_AuthorityLevel(std::int32_t* level) override
    {
        *level = script_->level;
        return win::S_OK;
    }
    HRESULT get_UserName(BSTR* name) override
    {
        *name = out(user_);
        return win::S_OK;
    }
    HRESULT get_Department(BSTR* department) override
    {
        *department = out(QStringLiteral("ACCOUNTS"));
        return win::S_OK;
    }
    HRESULT get_ServerAddress(BSTR* address) override
    {
        *address = out(QStringLiteral("127.0.0.1"));
        return win::S_OK;
    }
    HRESULT get_LogonServerPort(std::int32_t* port) override
    {
        *port = 5559;
        return win::S_OK;
    }
    HRESULT get_ReportServerPort(std::int32_t* port) override
    {
        *port = 5557;
        return win::S_OK;
    }
    HRESULT get_ShowLogon(std::int32_t* show) override
    {
        *show = 1;
        return win::S_OK;
    }
    HRESULT ChannelConnect(BSTR, BSTR, std::int32_t* istat) override
    {
        if (script_->failWith) return script_->failWith;
        *istat = script_->channelStatus;
        return win::S_OK;
    }
    HRESULT put_ClientID(std::int32_t id) override
    {
        script_->clientIds.push_back(id);
        return win::S_OK;
    }
    HRESULT OpenReport(BSTR, std::int32_t, VARIANT* report, std::int32_t* istat) override
    {
        *istat = script_->openStatus;
        // The Client hands itself out as the report, so clientsMade does not rise. A non-zero
        // status leaves the report slot untouched.
        if (*istat == 0) {
            com::Variant object(static_cast<com::IDispatch*>(this));
            (void)object.detach(report);
        }
        return win::S_OK;
    }

    HRESULT GetServerInfo(BSTR name, VARIANT* info, std::int32_t* istat) override
    {
        *istat = -1;
        // The name must match exactly, case included; an unknown one answers S_OK with istat -1
        // and leaves info untouched.
        const auto found = script_->registrations.find(text(name));
        if (found == script_->registrations.end()) return win::S_OK;
        handOut(info, com::makeObject<FakeServerInfo>(script_, found->first, found->second));
        *istat = 0;
        return win::S_OK;
    }
    HRESULT CreateServerInfo(VARIANT* info, std::int32_t* istat) override
    {
        // Starts with no name and zero ports, and is not in registrations until Add succeeds. The
        // caller sets the name first, or the entry is stored under an empty one.
        handOut(info, com::makeObject<FakeServerInfo>(script_, QString(), FakeRegistration{}));
        *istat = 0;
        return win::S_OK;
    }
    HRESULT GetLogonDefaults(VARIANT* defaults, std::int32_t* istat) override
    {
        *istat = script_->policyStatus;
        if (*istat == 0) handOut(defaults, com::makeObject<FakeLogonDefaults>(script_));
        return win::S_OK;
    }
    HRESULT GetCIDInfoUser(BSTR key, VARIANT* id, VARIANT* description, VARIANT*, VARIANT*,
                           VARIANT*, std::int32_t* istat) override
    {
        // Recorded before the status is looked at, so refused lookups leave their key too.
        // cidStatus starts at -1, so a test must set 0 to get the id and description.
        script_->cidKeys.push_back(text(key));
        *istat = script_->cidStatus;
        if (*istat != 0) return win::S_OK;
        (void)com::Variant(std::u16string_view(script_->cidId.toStdU16String())).detach(id);
        (void)com::Variant(std::u16string_view(script_->cidDescription.toStdU16String()))
            .detach(description);
        return win::S_OK;
    }

private:
    std::shared_ptr<FakeLogonScript> script_;
    QString user_;
};

} // namespace

// Clients made from the same script draw on one status queue, so a logon on one uses up the answer
// the next would get; the logged-on user is kept per Client.
com::ComPtr<qvlink::IClient> makeFakeClient(std::shared_ptr<FakeLogonScript> script)
{
    return com::makeObject<FakeClient>(std::move(script)).template as<qvlink::IClient>();
}

} // namespace desk::test
