/*
 * Binds an object to its session; null leaves an earlier binding.
 */
#include "qvlink/core/records/SessionBinding.h"

namespace qvlink {

int SessionBinding::Initialize(CQuivClient* session)
{
    if (session == nullptr) return -1;
    session_ = session;
    return 0;
}

} // namespace qvlink
