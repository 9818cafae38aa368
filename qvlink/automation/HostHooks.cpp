// The host's hooks, exported from libqvlink.so itself: the library is built with hidden
// symbols and keeps its static parts private, so this file is part of the shared library
// only.
#include "qvlink/automation/HostHooks.h"

#include "qvlink/core/settings/MessageBoxHook.h"

#include <string>

extern "C" __attribute__((visibility("default"))) void
QvLinkSetMessageBoxHook(QvLinkMessageBoxFn hook)
{
    if (!hook) {
        qvlink::setMessageBoxHook({});
        return;
    }
    qvlink::setMessageBoxHook([hook](std::string_view text, int style) {
        return hook(std::string(text).c_str(), style);
    });
}
