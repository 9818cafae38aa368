#pragma once
// What a store of the logon family's dialogs came to, as the dialog reports it: the record
// store's answer (RecordStore.h) without what only the gateway reads. The box is the record
// store's, reported over the connections the store went over.
#include "desk/server/ChangedElsewhere.h"
#include "platform/ui/MessageBox.h"

#include <cstdint>
#include <optional>

namespace desk {

struct StoreAnswer;

enum class LogonStoreOutcome {
    Stored,    // stored, or the server had the record already
    Cancelled, // the user cancelled the clash question: nothing was stored
    // The server refused the write with a status of its own (the call itself went through),
    // which the dialog names.
    RefusedWithStatus,
    Failed, // anything else that stored nothing, or may have: the box says what
};

struct [[nodiscard]] LogonStoreAnswer {
    LogonStoreOutcome outcome = LogonStoreOutcome::Stored;
    // After RefusedWithStatus: the server's status.
    std::int32_t status = 0;
    // The record store's box (none after Stored and Cancelled).
    std::optional<ui::MessageBoxRequest> box;
    // After Stored: the values the server holds by then, when the store compared them.
    std::optional<StoredValues> values;
};

[[nodiscard]] LogonStoreAnswer logonStoreAnswer(const StoreAnswer& stored);

} // namespace desk
