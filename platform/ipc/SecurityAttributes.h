#pragma once
// The security attributes that creations of named objects accept. Objects live in a
// directory that only the user who runs the program may enter, so a descriptor can only
// narrow the file's permission bits further; it never opens an object to other users.
#include "platform/win/Types.h"

#include <sys/types.h>

namespace ipc {

struct SecurityDescriptor {
    mode_t mode = 0600;
};

struct SecurityAttributes {
    win::DWORD nLength = sizeof(SecurityAttributes);
    const SecurityDescriptor* lpSecurityDescriptor = nullptr;
    // Handles are never inherited across exec: a child could not name the inherited
    // handle, and it would keep the object (and a singleton's "running" mark) alive after
    // its parent ended. The flag is carried for callers that fill it.
    win::BOOL bInheritHandle = win::FALSE_;
};

} // namespace ipc
