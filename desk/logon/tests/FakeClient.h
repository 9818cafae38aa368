#pragma once
// A Client for the logon tests: its logon answers with the statuses a test queues and
// records what it was sent; once logged on it reports a user. Members no test needs
// answer E_NOTIMPL.
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace desk::test {

struct LogonCall {
    QString server, user, password, newPassword;
    bool change = false;
};

// What every Client the test makes shares: the statuses still to answer and the calls.
struct FakeLogonScript {
    std::deque<std::int32_t> statuses; // empty: 0
    std::vector<LogonCall> calls;
    com::HRESULT failWith = 0; // a call that fails as a call
    std::int32_t level = 3;
    std::int32_t channelStatus = 0;
    std::int32_t openStatus = 0;
    int clientsMade = 0;
    int clientsAlive = 0;
    std::vector<std::int32_t> clientIds;
};

com::ComPtr<qvlink::IClient> makeFakeClient(std::shared_ptr<FakeLogonScript> script);

} // namespace desk::test
