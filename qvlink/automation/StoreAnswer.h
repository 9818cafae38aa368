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

namespace qvlink {

// `status` is what the member answers when the server answered; `unanswered` whether the
// store's request got no answer, `unsent` whether it was not even sent.
[[nodiscard]] inline com::HRESULT storeAnswer(const ObjectIdentity& who, bool unanswered,
                                              bool unsent, std::int32_t status, std::int32_t* istat)
{
    if (status != kIstatOk && unanswered) return raise(who, unsent ? kNotSent : kNotAnswered);
    *istat = status;
    return win::S_OK;
}

// The same for a store whose request was the last one on `connection` (the session, or a
// version's report connection).
template <class Connection>
[[nodiscard]] com::HRESULT storeAnswer(const ObjectIdentity& who, const Connection& connection,
                                       std::int32_t status, std::int32_t* istat)
{
    return storeAnswer(who, connection.LastRequestUnanswered(), connection.LastRequestUnsent(),
                       status, istat);
}

// The status of a store whose library call answers 1 when the server accepted it.
[[nodiscard]] constexpr std::int32_t acceptedStatus(int accepted)
{
    return accepted == 1 ? kIstatOk : kIstatFailed;
}

} // namespace qvlink
