#pragma once
// The logon session through which an object reads and saves what it holds on the server.
// The object does not own the session: the session outlives every object bound to it.
namespace qvlink {

class CQuivClient;

class SessionBinding {
public:
    // -1 when no session is given; otherwise binds it and returns 0.
    int Initialize(CQuivClient* session);
    bool Initialized() const { return session_ != nullptr; }

protected:
    SessionBinding() = default;
    SessionBinding(const SessionBinding&) = default;
    SessionBinding& operator=(const SessionBinding&) = default;
    ~SessionBinding() = default;

    CQuivClient* Session() const { return session_; }

private:
    CQuivClient* session_ = nullptr;
};

} // namespace qvlink
