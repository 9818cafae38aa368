/*
 * Steps through a master index's keys one call at a time, and gathers the versions filed under one
 * key in a single walk. Both use the client connection of the server object and hand back the
 * server's result beside the data, so the caller can tell an end or a refusal from a lost reply.
 * The key steps share a position kept on the server's side, not here.
 */
#include "desk/server/SearchMasterKeys.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"

#include <optional>
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// A version whose every property was read, or none: a row read in part would open, print or
// mail version 0, or another index.
std::optional<MasterIndexMatch> matchOf(qvlink::IMasterIndexReport& hit)
{
    using R = qvlink::IMasterIndexReport;
    auto profile = serverRead(hit, &R::get_profile);
    auto date = serverRead(hit, &R::get_DateOfCatalog);
    auto time = serverRead(hit, &R::get_TimeOfCatalog);
    auto reportDate = serverRead(hit, &R::get_ReportDate);
    auto reportTime = serverRead(hit, &R::get_ReportTime);
    const auto version = serverRead(hit, &R::get_Version);
    const auto index = serverRead(hit, &R::get_IndexNumber);
    if (!allAnswered({&profile, &date, &time, &reportDate, &reportTime, &version, &index}))
        return std::nullopt;
    // Filled by position, so this order has to follow the members of MasterIndexMatch.
    return MasterIndexMatch{profile.take(),    date.take(),     time.take(),  reportDate.take(),
                            reportTime.take(), version.value(), index.value()};
}

} // namespace

ServerValue<QString> masterKeyStep(const clsServer& server, KeyStepDirection direction,
                                   const QString& name,
                                   const SearchCriteriaCollectionHandle& criteria)
{
    qvlink::IClient* client = server.ServerConnection();
    // A missing connection looks like a call that went through and was refused, so callers need no
    // separate case for it.
    if (!client) return {ServerResult(win::S_OK, kStatusNotFoundOrRefused), QString()};
    com::Variant key;
    com::Variant searched(static_cast<com::IDispatch*>(objectIn(criteria)));
    ServerResult result = [&]() -> ServerResult {
        switch (direction) {
        case KeyStepDirection::First:
            return serverCall(client, &qvlink::IClient::GetFirstMasterIndexData, toBstr(name).get(),
                              &key, &searched);
        case KeyStepDirection::Last:
            return serverCall(client, &qvlink::IClient::GetLastMasterIndexData, toBstr(name).get(),
                              &key, &searched);
        // Next and Previous send neither name nor criteria: they rely on an earlier First or Last
        // having given them.
        case KeyStepDirection::Next:
            return serverCall(client, &qvlink::IClient::GetNextMasterIndexData, &key);
        case KeyStepDirection::Previous:
            return serverCall(client, &qvlink::IClient::GetPrevMasterIndexData, &key);
        }
        return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    }();
    // The text goes back whatever the step's result, which the caller has to check first.
    return {std::move(result), textOf(key)};
}

ServerValue<MasterIndexMatches> masterIndexMatches(const clsServer& server, const QString& name,
                                                   const QString& key)
{
    MasterIndexMatches read;
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::S_OK, kStatusNotFoundOrRefused), std::move(read)};
    com::Variant hit;
    ServerResult step = serverCall(client, &qvlink::IClient::GetFirstMasterMatch,
                                   toBstr(name).get(), toBstr(key).get(), &hit);
    // A negative status ends the walk, so a list read to its end comes back with a negative step,
    // not a successful one.
    while (step.outcome() != ServerOutcome::NotReceived && step.istat() >= 0) {
        if (const auto found = objectOf<qvlink::IMasterIndexReport>(hit)) {
            std::optional<MasterIndexMatch> match = matchOf(*found);
            if (!match) {
                // The step still holds this hit's good status, so the flag alone tells that the
                // list is partial: with the third hit unreadable, two matches come back.
                read.matchUnread = true;
                break;
            }
            read.matches.push_back(std::move(*match));
        }
        // Without this, a step that left the variant unfilled would add the previous version
        // again.
        hit.clear();
        step = serverCall(client, &qvlink::IClient::GetNextMasterMatch, &hit);
    }
    return {std::move(step), std::move(read)};
}

} // namespace desk
