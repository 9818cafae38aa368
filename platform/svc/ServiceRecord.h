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
};

// A name the records can hold: 1..256 characters, no "/" or "\" and no control character.
[[nodiscard]] bool isValidServiceName(const std::string& name);

// The record, or nothing with the last error set (ERROR_SERVICE_DOES_NOT_EXIST when
// there is none).
[[nodiscard]] std::optional<ServiceRecord> readServiceRecord(const std::string& name);
// Stores a new record in one registry write; ERROR_SERVICE_EXISTS (or
// ERROR_SERVICE_MARKED_FOR_DELETE) when a record of that name is there by then, which is
// left as it is. A Win32 error number.
[[nodiscard]] win::DWORD writeServiceRecord(const ServiceRecord& record);
[[nodiscard]] win::DWORD markServiceForDelete(const std::string& name);
[[nodiscard]] win::DWORD deleteServiceRecord(const std::string& name);

} // namespace svc
