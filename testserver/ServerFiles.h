#pragma once
// Files the server keeps for clients to fetch or ask about: form overlay pictures and the
// files the import functions see. Each has its bytes and the times the server reports.
#include "platform/win/FileTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

struct ServerFile {
    std::string name; // a plain file name
    std::string bytes;
    win::FILETIME created;
    win::FILETIME accessed;
    win::FILETIME written;
    bool operator==(const ServerFile&) const = default;
};

} // namespace testserver
