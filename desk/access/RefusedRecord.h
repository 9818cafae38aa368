#pragma once
// The box of a pending change the server refused at OK: the dialog's message for the phase,
// then what became of the row (the list shows it again as the server holds it, or no longer
// shows it) and whether other changes are still to be sent.
#include "desk/access/PendingChangeSet.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/RecordStore.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <optional>

#include <utility>

namespace desk {

// Why a pending record was not stored: what to report, and whether its store never reached the
// server (its record could not be read again first), so that it stays to be sent.
struct PendingFailure {
    PendingFailure(FailureParts failure, bool unsent = false, bool mayBeStored = false)
        : failure(std::move(failure)), unsent(unsent), mayBeStored(mayBeStored)
    {
    }
    // The dialog's own text, which the box shows over the logon's connection.
    PendingFailure(const QString& text, bool unsent = false, bool mayBeStored = false)
        : PendingFailure(FailureParts{.first = text}, unsent, mayBeStored)
    {
    }
    FailureParts failure;
    bool unsent = false;
    // Its store was sent and its answer never came: the server may hold it already.
    bool mayBeStored = false;
};

// What a record store's answer files as the failure of a pending record: nothing once the
// record is stored (or the server holds it already); `failure`, the dialog's own text, when
// the server refused it or another client deleted it; the store's own text when the record
// could not be read again or would break a rule; a Cancel of the clash question stores
// nothing of the record (the records sent before it stay stored), its row then showing what
// the server holds.
[[nodiscard]] std::optional<PendingFailure> pendingFailure(const StoreAnswer& answer,
                                                           const QString& failure);

// `what` names the row ("The security field EMPLOYEE"); `onServer`: whether the server has it
// (Unknown: the server could not be asked, and the change stays pending as the list shows it;
// `mayBeStored`: the box does not say it stays to be sent, the server may hold it already).
// The box ends by saying so when the server has ended the logon the changes went over
// (`route`: the logon's connection).
[[nodiscard]] ui::MessageBoxRequest refusedRecordBox(CallRoute route, FailureParts failure,
                                                     const QString& what, Listing onServer,
                                                     bool morePending, bool mayBeStored = false);

// A refused change the server could not be asked about, or one never sent: its record goes
// back into the pending set for the next OK, and the box says so.
template <class Record>
[[nodiscard]] ui::MessageBoxRequest
unaskedRecordBox(CallRoute route, PendingChangeSet<Record>& pending,
                 typename PendingChangeSet<Record>::template Refusal<PendingFailure> refusal,
                 const QString& what)
{
    FailureParts failure = refusal.failure.failure;
    const bool mayBeStored = refusal.failure.mayBeStored;
    pending.Restore(std::move(refusal));
    return refusedRecordBox(route, std::move(failure), what, Listing::Unknown, true, mayBeStored);
}

} // namespace desk
