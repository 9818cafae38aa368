#pragma once
// A service's record in the registry, under HKEY_LOCAL_MACHINE
// "SYSTEM\CurrentControlSet\Services\<name>": its display name, the program as an argument
// list, its type, start type and error control, the services it depends on, the user it
// runs as and a mark for deletion. Names compare without regard to case, as the
// registry's keys do.
#include "platform/win/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace svc {

struct ServiceRecord {
    std::string name;
    std::string displayName;
    std::vector<std::string> program; // the program's path, then its arguments
    win::DWORD type = 0;
    win::DWORD startType = 0;
    win::DWORD errorControl = 0;
    std::vector<std::string> dependencies;
    std::string account; // the user who installed it and whom it runs as
    bool markedForDelete = false;
    // Made anew for each install: a handle keeps it, so that a service deleted and made
    // again under the same name is not taken for the one the handle was opened on.
    std::string identity;
};

// A fresh identity for a new record.
[[nodiscard]] std::string newServiceIdentity();

// A name the records can hold: 1..256 characters, no "/" or "\" and no control character.
[[nodiscard]] bool isValidServiceName(const std::string& name);

// The record, or nothing with the last error set (ERROR_SERVICE_DOES_NOT_EXIST when
// there is none).
[[nodiscard]] std::optional<ServiceRecord> readServiceRecord(const std::string& name);
// Stores a new record in one registry write; ERROR_SERVICE_EXISTS (or
// ERROR_SERVICE_MARKED_FOR_DELETE) when a record of that name is there by then, which is
// left as it is; ERROR_INVALID_PARAMETER for a list (program or dependencies) holding an
// empty item or a NUL, or a display name holding a NUL, which could not be read back
// whole. A Win32 error number.
[[nodiscard]] win::DWORD writeServiceRecord(const ServiceRecord& record);
// Mark or delete the record of `name` whose identity is `identity`, in one locked write;
// ERROR_SERVICE_DOES_NOT_EXIST when the record there by then is another (or none).
[[nodiscard]] win::DWORD markServiceForDelete(const std::string& name, const std::string& identity);
[[nodiscard]] win::DWORD deleteServiceRecord(const std::string& name, const std::string& identity);

} // namespace svc
