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
#include <map>
#include <memory>
#include <vector>

namespace desk::test {

struct LogonCall {
    QString server, user, password, newPassword;
    bool change = false;
};

struct FakeRegistration {
    QString address;
    std::int32_t reportPort = 0;
    std::int32_t logonPort = 0;
    friend bool operator==(const FakeRegistration&, const FakeRegistration&) = default;
};

// A server's logon policy, as its LogonDefaults object holds it.
struct FakePolicy {
    std::int32_t minLength = 6;
    std::int32_t duration = 90;
    std::int32_t neverExpires = 0;
    std::int32_t idleLogoff = 30;
    std::int32_t attempts = 3;
    std::int32_t userIdAsPassword = 0;
    friend bool operator==(const FakePolicy&, const FakePolicy&) = default;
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

    // Server registrations by name, as GetServerInfo / CreateServerInfo hand them out.
    std::map<QString, FakeRegistration> registrations;
    std::int32_t addStatus = 0;    // Add answers this (0 stores the registration)
    std::int32_t updateStatus = 0; // Update likewise
    com::HRESULT addFailsWith = 0; // Add fails as a call
    int serverInfosAlive = 0;

    // The logon policy: GetLogonDefaults answers policyStatus, Save saveStatus (0 keeps
    // the object's values in `policy` and in `saved`).
    FakePolicy policy;
    std::int32_t policyStatus = 0;
    std::int32_t saveStatus = 0;
    std::vector<FakePolicy> saved;

    // The user's own custom index: GetCIDInfoUser answers cidStatus with these.
    std::int32_t cidStatus = -1;
    QString cidId, cidDescription;
    std::vector<QString> cidKeys;
};

com::ComPtr<qvlink::IClient> makeFakeClient(std::shared_ptr<FakeLogonScript> script);

} // namespace desk::test
