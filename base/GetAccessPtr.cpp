/*
 * Builds the descriptor before the record that points at it; both last until exit.
 */
#include "base/GetAccessPtr.h"

namespace qvbase {

SECURITY_ATTRIBUTES* GetAccessPtr()
{
    static const ipc::SecurityDescriptor descriptor{0600};
    static SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), &descriptor, win::TRUE_};
    return &attributes;
}

} // namespace qvbase
