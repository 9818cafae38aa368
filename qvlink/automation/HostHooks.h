#pragma once
// What a host program hands QvLink beside its automation objects: the message-box hook
// through which the library's own boxes reach the host's message-box service. Besides
// the four automation entry points, libqvlink.so exports this one function; a host finds
// it with dlsym in the library it loaded for the Client class.
#include "qvlink/automation/TypeLibraryUse.h"

extern "C" {
// ANSI text and the classic style (OK 0, OK/Cancel 1, ...); returns the classic answer
// (OK 1, Cancel 2, ...).
using QvLinkMessageBoxFn = int (*)(const char* ansiText, int style);
// Installs the hook for the whole process; null removes it, and the library then takes
// each box's default answer without showing anything.
void QvLinkSetMessageBoxHook(QvLinkMessageBoxFn hook);
}

namespace qvlink {
inline constexpr const char* kSetMessageBoxHookExport = "QvLinkSetMessageBoxHook";
}
