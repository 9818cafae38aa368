/*
 * Runs one edit of a registration through the record store, over registrations opened for this
 * call alone, and reduces the answer to what the logon dialogs report.
 */
#include "desk/server/LogonRegistrationStore.h"

#include "desk/server/RecordStore.h"
#include "desk/server/RecordStoreServerRegistration.h"

namespace desk {

LogonStoreAnswer storeRegistration(const QString& name, const StoredValues& loaded,
                                   const StoredValues& edited, const Ask& ask,
                                   const QString& failure)
{
    StoredRegistrations registrations;
    return logonStoreAnswer(RecordStore<ServerRegistrationTraits>::opened(name, loaded)
                                .store(registrations, edited, ask, failure));
}

} // namespace desk
