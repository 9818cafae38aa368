/*
 * Reduces the record store's answer to the outcomes the logon dialogs tell apart.
 */
#include "desk/server/LogonStoreAnswer.h"

#include "desk/server/RecordStore.h"

namespace desk {

LogonStoreAnswer logonStoreAnswer(const StoreAnswer& stored)
{
    LogonStoreAnswer answer;
    answer.box = stored.box;
    if (stored.stored()) {
        answer.values = stored.values;
        return answer;
    }
    // A refusal counts as RefusedWithStatus only if the call itself went through; one with a
    // failed hr becomes Failed.
    if (stored.outcome == StoreOutcome::Cancelled)
        answer.outcome = LogonStoreOutcome::Cancelled;
    else if (stored.outcome == StoreOutcome::Refused && !win::FAILED(stored.hr))
        answer.outcome = LogonStoreOutcome::RefusedWithStatus;
    else
        answer.outcome = LogonStoreOutcome::Failed;
    answer.status = stored.status;
    return answer;
}

} // namespace desk
