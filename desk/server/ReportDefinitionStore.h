#pragma once
// The report window's save of the profile it defines, through the record store
// (RecordStoreReportProfile.h): the server's profile as it is now, the store, and what it came
// to, as the window reports it. The window decides what each end says.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;
struct ReportProfileStore;

// The profile's values as a save compares them; nothing when a call of the read failed, and
// `failure`, when given, then gets the failed call's failure, for the box to report.
[[nodiscard]] std::optional<StoredValues>
definedProfileValues(const ReportProfileHandle& profile,
                     std::optional<ServerFailure>* failure = nullptr);
// The archive settings' rule, which every save checks: the refusal's text, or nothing.
[[nodiscard]] std::optional<QString> definedArchiveRuleBroken(const QString& separationOnly,
                                                              const QString& archiveGroup);

// What a store came to, as the record store reports it (RecordStore.h's StoreOutcome).
enum class DefinitionStoreOutcome {
    Stored,
    NothingToStore,
    Cancelled,
    RereadFailed,
    DeletedElsewhere,
    RulesBroken,
    Refused,
    LogonEnded,
    Unanswered,
};

struct [[nodiscard]] DefinitionStoreAnswer {
    DefinitionStoreOutcome outcome = DefinitionStoreOutcome::Stored;
    // The record store's box in its parts (none after Stored, NothingToStore and Cancelled).
    std::optional<FailureParts> box;
    // After Refused or LogonEnded: the write's status.
    std::int32_t status = 0;
};

// The server's profile of a name as a re-read finds it: Listed with its values, Missing, or
// Unknown with what the read said of itself.
struct DefinitionNow {
    Listing listing = Listing::Unknown;
    std::optional<StoredValues> record;
    ReadFault failure;
};

class DefinitionStore {
public:
    // The window's profile, with its changes, stored over the logon; without one that is
    // logged on there is no server to read again, and the profile object stores itself.
    DefinitionStore(const clsServer* logon, const ReportProfileHandle& profile);
    ~DefinitionStore();
    DefinitionStore(const DefinitionStore&) = delete;
    DefinitionStore& operator=(const DefinitionStore&) = delete;

    // Whether the store goes over a logon, which can read the server's profile again.
    [[nodiscard]] bool overLogon() const;
    // What a box names the profile of this name by.
    [[nodiscard]] static QString what(const QString& name);
    // The server's profile of this name as it is now.
    [[nodiscard]] DefinitionNow storedNow(const QString& name);
    // Compared against `loaded` (nothing: a profile the server did not hold) over the logon,
    // each question asked by `ask`; `failure` the window's text for a refused write.
    [[nodiscard]] DefinitionStoreAnswer store(const QString& name,
                                              std::optional<StoredValues> loaded,
                                              const StoredValues& edited, const Ask& ask,
                                              const QString& failure);
    // Without a logon: written as the window holds it, an update unless `adding`.
    [[nodiscard]] DefinitionStoreAnswer overwrite(const QString& name,
                                                  std::optional<StoredValues> loaded, bool adding,
                                                  const StoredValues& edited,
                                                  const QString& failure);
    // Whether the write went to a profile the server had (an update), not an add.
    [[nodiscard]] bool serverHasOne() const;
    // The object the write went through: the window works on it from then on. Empty when
    // nothing was written.
    [[nodiscard]] ReportProfileHandle storedThrough() const;

private:
    std::unique_ptr<ReportProfileStore> context_;
};

} // namespace desk
