#pragma once
// What a member that stores on the server (or deletes there) answers. The server's answer,
// accepted or refused, is the member's status; a request that got no answer (the connection
// failed, or the reply was cut short) raises "The server did not answer", as the reading
// members do: a refusal's status would tell the caller the server said no, and the caller
// would retry against a connection that is gone. One never sent, because an earlier request
// had lost the connection, raises a text of its own: the server cannot have made that one.
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace qvlink {

// What befell a store's request when the server's answer did not come: `unsent` whether it
// was not even sent, `cut` whether its reply came in part.
struct NoAnswer {
    bool unsent = false;
    bool cut = false;
};

// `status` is what the member answers when the server answered; `unanswered` what befell
// the store's request when it got no answer.
[[nodiscard]] inline com::HRESULT storeAnswer(const ObjectIdentity& who,
                                              std::optional<NoAnswer> unanswered,
                                              std::int32_t status, std::int32_t* istat)
{
    if (status != kIstatOk && unanswered)
        return raise(who, unanswered->unsent ? kNotSent : cutWhere(kNotAnswered, unanswered->cut));
    *istat = status;
    return win::S_OK;
}

// The "last request" flags of `connection` as they stand for one call, marked before the call
// asks anything: a call that tried no request (the library refused what it was given before
// sending) met none of the fate of the request an earlier call left last.
template <class Connection> class CallRequests {
public:
    explicit CallRequests(const Connection& connection)
        : connection_(connection), mark_(connection.RequestsTried())
    {
    }
    [[nodiscard]] bool Unanswered() const { return Tried() && connection_.LastRequestUnanswered(); }
    [[nodiscard]] bool Unsent() const { return Tried() && connection_.LastRequestUnsent(); }
    [[nodiscard]] bool Cut() const { return Tried() && connection_.LastReplyCut(); }
    // What befell the call's last request, when it got no answer.
    [[nodiscard]] std::optional<NoAnswer> Fate() const
    {
        if (!Unanswered()) return std::nullopt;
        return NoAnswer{Unsent(), Cut()};
    }
    // Whether the call tried a request at all.
    [[nodiscard]] bool Tried() const { return connection_.RequestsTried() != mark_; }

private:
    const Connection& connection_;
    std::uint64_t mark_;
};

// The same for a store over `connection` (the session, or a version's report connection):
// `store` makes it and gives its status.
template <class Connection, class Store>
requires std::is_invocable_r_v<std::int32_t, Store&>
[[nodiscard]] com::HRESULT storeAnswer(const ObjectIdentity& who, const Connection& connection,
                                       Store&& store, std::int32_t* istat)
{
    const CallRequests<Connection> call(connection);
    const std::int32_t status = store();
    return storeAnswer(who, call.Fate(), status, istat);
}

// A store that sends a list it reads first (a group's members, an index's criteria): `read`
// reads it, `store` sends it and answers 1 when the server accepted it. A read that got no
// answer sent no store: it raises that the list did not come as a store not sent, never as
// one not answered, which a caller would tell as a change that may have been made. One the
// server refused is the status of a store not made.
template <class Connection, class Read, class Store>
[[nodiscard]] com::HRESULT storeAfterRead(const ObjectIdentity& who, const Connection& connection,
                                          Read&& read, Store&& store, std::int32_t* istat)
{
    const CallRequests<Connection> call(connection);
    if (!read()) {
        if (call.Unanswered()) return raise(who, kListBeforeStoreNotReceived);
        *istat = kIstatFailed;
        return win::S_OK;
    }
    return storeAnswer(
        who, connection, [&] { return store() == 1 ? kIstatOk : kIstatFailed; }, istat);
}

// The status of a store whose library call answers 1 when the server accepted it.
[[nodiscard]] constexpr std::int32_t acceptedStatus(int accepted)
{
    return accepted == 1 ? kIstatOk : kIstatFailed;
}

} // namespace qvlink
