#pragma once
// A server registration's address and ports stored through the record store: another program
// of this computer may have changed the registration since the dialog read it, and what it
// changed that the dialog did not stays, or the user is asked.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/LogonStoreAnswer.h"

#include <QString>

#include <cstdint>

namespace desk {

// The values as the dialog edited them, as the store compares them: by the captions of the
// registration dialog's boxes.
[[nodiscard]] StoredValues registrationValues(const QString& address, std::int32_t reportPort,
                                              std::int32_t logonPort);

// `edited` over the registration of `name` as stored by then, compared against `loaded` (what
// the dialog read); `failure` begins the box of a write that failed.
[[nodiscard]] LogonStoreAnswer storeRegistration(const QString& name, const StoredValues& loaded,
                                                 const StoredValues& edited, const Ask& ask,
                                                 const QString& failure);

} // namespace desk
