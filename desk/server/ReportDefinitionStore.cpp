/*
 * Saves a report profile through RecordStore with ReportProfileTraits, and turns the record
 * store's answers into the window's own types. The constructor fills one context with the client
 * and the window's profile object, and storedNow, store and overwrite all work on it. serverHasOne
 * and storedThrough read what that context holds, so they tell about a write only once store or
 * overwrite has run.
 */
#include "desk/server/ReportDefinitionStore.h"

#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStore.h"
#include "desk/server/RecordStoreReportProfile.h"
#include "desk/server/ReportProfileValues.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

DefinitionStoreOutcome definitionOutcomeOf(StoreOutcome outcome)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new StoreOutcome; a value matching no case ends as Refused below.
    switch (outcome) {
    case StoreOutcome::Stored: return DefinitionStoreOutcome::Stored;
    case StoreOutcome::NothingToStore: return DefinitionStoreOutcome::NothingToStore;
    case StoreOutcome::Cancelled: return DefinitionStoreOutcome::Cancelled;
    case StoreOutcome::RereadFailed: return DefinitionStoreOutcome::RereadFailed;
    case StoreOutcome::DeletedElsewhere: return DefinitionStoreOutcome::DeletedElsewhere;
    case StoreOutcome::RulesBroken: return DefinitionStoreOutcome::RulesBroken;
    case StoreOutcome::Refused: return DefinitionStoreOutcome::Refused;
    case StoreOutcome::LogonEnded: return DefinitionStoreOutcome::LogonEnded;
    case StoreOutcome::Unanswered: return DefinitionStoreOutcome::Unanswered;
    }
    return DefinitionStoreOutcome::Refused;
}

DefinitionStoreAnswer definitionAnswerOf(const StoreAnswer& answer)
{
    return {definitionOutcomeOf(answer.outcome), answer.boxParts(), answer.status};
}

} // namespace

std::optional<StoredValues> definedProfileValues(const ReportProfileHandle& profile,
                                                 std::optional<ServerFailure>* failure)
{
    // The handle must hold a profile: its object is dereferenced without a test.
    FieldsRead read = reportProfileValues(*objectIn(profile));
    // A read that succeeded empties `*failure`, so nothing from an earlier call lingers there.
    if (failure) *failure = read.values ? std::nullopt : read.failure;
    return std::move(read.values);
}

std::optional<QString> definedArchiveRuleBroken(const QString& separationOnly,
                                                const QString& archiveGroup)
{
    return archiveRuleBroken(separationOnly, archiveGroup);
}

// No logon and a logon without a connection both leave the client null, which is what overLogon
// tests.
DefinitionStore::DefinitionStore(const clsServer* logon, const ReportProfileHandle& profile)
    : context_(std::make_unique<ReportProfileStore>(ReportProfileStore{
          logon ? logon->ServerConnection() : nullptr,
          com::ComPtr<qvlink::IReportProfile>(objectIn(profile)), nullptr, nullptr}))
{
}

// Defined here, where ReportProfileStore is a complete type: the unique_ptr cannot delete what the
// class header only declares.
DefinitionStore::~DefinitionStore() = default;

bool DefinitionStore::overLogon() const
{
    return context_->client != nullptr;
}

QString DefinitionStore::what(const QString& name)
{
    return ReportProfileTraits::what(name);
}

DefinitionNow DefinitionStore::storedNow(const QString& name)
{
    ServerRecord<StoredValues> now = ReportProfileTraits::read(*context_, name);
    return {now.listing, std::move(now.record), std::move(now.failure)};
}

DefinitionStoreAnswer DefinitionStore::store(const QString& name,
                                             std::optional<StoredValues> loaded,
                                             const StoredValues& edited, const Ask& ask,
                                             const QString& failure)
{
    const auto store = RecordStore<ReportProfileTraits>::opened(name, std::move(loaded));
    return definitionAnswerOf(store.store(*context_, edited, ask, failure));
}

DefinitionStoreAnswer DefinitionStore::overwrite(const QString& name,
                                                 std::optional<StoredValues> loaded, bool adding,
                                                 const StoredValues& edited, const QString& failure)
{
    const auto store = RecordStore<ReportProfileTraits>::opened(name, std::move(loaded));
    // An update without a re-read takes the window's own object as the server's, which is what
    // serverHasOne tests; it is set before the store is handed the context. An add leaves onServer
    // as it was.
    if (!adding) context_->onServer = context_->mine;
    return definitionAnswerOf(store.overwrite(*context_, edited, failure));
}

bool DefinitionStore::serverHasOne() const
{
    return static_cast<bool>(context_->onServer);
}

ReportProfileHandle DefinitionStore::storedThrough() const
{
    return handleOf(context_->stored);
}

} // namespace desk
